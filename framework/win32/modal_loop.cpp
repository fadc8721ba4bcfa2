// The modal loop: the one place where the program's messages are taken from
// the queue while a dialog runs.
#include "framework/win32/modal_loop.h"

#include <cstdlib>

#include "framework/win32/api/system_error.h"
#include "framework/win32/app_services.h"
#include "framework/win32/fatal_error.h"
#include "framework/win32/standard_ids.h"
#include "framework/win32/wnd.h"

namespace {

// How deeply this thread's modal loops are nested, and the quit message
// that ended the outermost one. Per thread, since every thread that runs a
// dialog has its own queue and loops.
struct CModalLoopState {
    int nDepth = 0;
    bool bQuitSeen = false;
    int nQuitCode = 0;
};

thread_local CModalLoopState tModalLoop;

class CLoopDepth {
public:
    CLoopDepth() { ++tModalLoop.nDepth; }
    ~CLoopDepth() { --tModalLoop.nDepth; }
    CLoopDepth(const CLoopDepth&) = delete;
    CLoopDepth& operator=(const CLoopDepth&) = delete;
};

bool AnyModifierDown() {
    return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
}

// Answers true when the message was the help key and has been handled.
bool TranslateHelpKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1 || AnyModifierDown()) return false;
    RouteHelpRequest();
    return true;
}

// Answers true when the message was a shortcut of the main window and its
// command has been sent. Only keys typed into the main window or one of its
// controls count: a dialog open over it keeps its keys, as the main window
// takes no commands from the user while it is disabled.
bool TranslateMainWindowShortcut(MSG& msg) {
    const CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr || pMainWnd->m_hWnd == nullptr || pMainWnd->m_hAccelTable == nullptr) return false;
    if (msg.hwnd == nullptr || ::GetAncestor(msg.hwnd, GA_ROOT) != pMainWnd->m_hWnd) return false;
    return ::TranslateAcceleratorW(pMainWnd->m_hWnd, pMainWnd->m_hAccelTable, &msg) != 0;
}

void NoteQuitMessage(int nExitCode) {
    if (tModalLoop.nDepth > 1) {
        ::PostQuitMessage(nExitCode);
        return;
    }
    tModalLoop.bQuitSeen = true;
    tModalLoop.nQuitCode = nExitCode;
}

}  // namespace

// The loop takes and hands on messages in their wide form. Typed characters
// then reach the controls (wide windows) as they were typed; in the narrow
// form they would pass through the code page of the keyboard's input
// language, which loses Chinese characters under a Western layout. The
// dialogs are Unicode dialogs, so their procedures get the wide form too.
bool RunModalLoop(HWND hDialog, const bool& bEnd) {
    CLoopDepth depth;
    if (tModalLoop.nDepth == 1) tModalLoop.bQuitSeen = false;
    MSG msg{};
    while (!bEnd) {
        // A dialog whose window went away some other way has nothing left
        // to run.
        if (!::IsWindow(hDialog)) return true;
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot == -1) {
            // Only an invalid argument makes GetMessage fail; nothing more
            // can be read, so the program ends rather than spin.
            AfxReportFatalError(DescribeSystemError("无法读取窗口消息", ::GetLastError()));
            NoteQuitMessage(EXIT_FAILURE);
            return false;
        }
        if (bGot == 0) {
            NoteQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (TranslateHelpKey(msg)) continue;
        if (TranslateMainWindowShortcut(msg)) continue;
        if (!::IsDialogMessageW(hDialog, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

bool AfxQuitMessageSeen(int* pnExitCode) {
    if (!tModalLoop.bQuitSeen) return false;
    if (pnExitCode) *pnExitCode = tModalLoop.nQuitCode;
    return true;
}

void RouteHelpRequest() {
    if (AnyModifierDown()) return;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd == nullptr || pMainWnd->m_hWnd == nullptr) return;
    ::SendMessageW(pMainWnd->m_hWnd, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
}
