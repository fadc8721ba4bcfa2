// The loader thread and its hand-off against real combo boxes that find no
// room for one station: however the batches fall, the load ends with one
// "内存不足" and one Exit request, and both pickers empty.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "framework/win32/controls.h"
#include "route/win32/loader_handoff.h"

namespace {

// The station that neither picker has room for.
const char kNoRoomText[] = "FULL";
WNDPROC g_pfnComboProc = nullptr;

LRESULT CALLBACK ComboWithoutRoomFor(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == CB_ADDSTRING && std::strcmp(reinterpret_cast<const char*>(lParam), kNoRoomText) == 0) {
        return CB_ERRSPACE;
    }
    return ::CallWindowProcA(g_pfnComboProc, hWnd, nMessage, wParam, lParam);
}

CLoaderHandoff* g_pHandoff = nullptr;

// The main dialog's part: carry out a batch when asked.
LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_LOADER_PICKER_BATCH && g_pHandoff != nullptr) {
        g_pHandoff->CarryOutBatch();
        return 0;
    }
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

// The loader's owner as the window is, counting its reports; it runs out of
// memory itself before line nFailAtLine when that is not -1.
class CountingOwner : public CRouteLoaderOwner {
public:
    explicit CountingOwner(CLoaderHandoff& handoff) : m_handoff(handoff) {}

    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_handoff.StartPicker(); }
    CPickerList& LoaderEndPicker() override { return m_handoff.EndPicker(); }
    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }
    void ReportFileError(const CFileException&) override { ++m_nFileErrors; }
    void RequestExit() override { ++m_nExitRequests; }
    bool LoadShouldStop() override {
        if (m_nLinesAsked++ == m_nFailAtLine) throw std::bad_alloc();
        return m_handoff.StopRequested();
    }

    CLoaderHandoff& m_handoff;
    CRouteTable m_table;
    int m_nFailAtLine = -1;
    int m_nLinesAsked = 0;   // loader thread only
    std::atomic<int> m_nOutOfMemoryReports{0};
    std::atomic<int> m_nFileErrors{0};
    std::atomic<int> m_nExitRequests{0};
};

class LoaderThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::InitCommonControls();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KelvaroLoaderThreadWindow";
        ::RegisterClassA(&windowClass);
        HWND hWindow = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 300, 200, nullptr,
                                         nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(hWindow, nullptr);
        m_window.Attach(hWindow);
        m_start.Attach(MakeComboWithoutRoom());
        m_end.Attach(MakeComboWithoutRoom());
        g_pHandoff = &m_handoff;
    }
    void TearDown() override {
        m_handoff.StopLoader();
        g_pHandoff = nullptr;
        m_start.Detach();
        m_end.Detach();
        ::DestroyWindow(m_window.Detach());
        if (!m_strPath.empty()) std::remove(m_strPath.c_str());
    }

    HWND MakeComboWithoutRoom() {
        HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0, 0, 150,
                                        150, m_window.m_hWnd, nullptr, nullptr, nullptr);
        g_pfnComboProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hCombo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboWithoutRoomFor)));
        return hCombo;
    }

    // Writes the data file, loads it on a loader thread while this thread
    // runs the windows, and returns when the thread has finished.
    void Load(const std::string& bytes, CountingOwner& owner) {
        char szFolder[MAX_PATH];
        char szPath[MAX_PATH];
        ASSERT_NE(::GetTempPathA(MAX_PATH, szFolder), 0u);
        ASSERT_NE(::GetTempFileNameA(szFolder, "klt", 0, szPath), 0u);
        m_strPath = szPath;
        FILE* pFile = std::fopen(szPath, "wb");
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), pFile), bytes.size());
        std::fclose(pFile);

        DWORD dwError = 0;
        ASSERT_TRUE(m_handoff.StartLoader(owner, szPath, dwError)) << dwError;
        const ULONGLONG deadline = ::GetTickCount64() + 120000;
        while (m_handoff.IsLoaderRunning() && ::GetTickCount64() < deadline) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        }
        ASSERT_FALSE(m_handoff.IsLoaderRunning()) << "the load did not end";
    }

    CWnd m_window;
    CComboBox m_start;
    CComboBox m_end;
    CLoaderHandoff m_handoff{m_window, m_start, m_end};
    std::string m_strPath;
};

// A line with the station no picker has room for, then enough lines that
// several batches are carried out after it. Every later line serves the
// station X, which only the first of them adds, and new stations as asked.
std::string NetworkAfterFullStation(int nNewStationsPerLine) {
    std::string text = "R0 FULL\n";
    for (int nLine = 1; nLine <= 5000; ++nLine) {
        text += "R" + std::to_string(nLine) + " X";
        for (int nStation = 0; nStation < nNewStationsPerLine; ++nStation) {
            text += " S" + std::to_string(nLine) + "_" + std::to_string(nStation);
        }
        text += "\n";
    }
    return text;
}

TEST_F(LoaderThreadTest, APickerWithoutRoomEndsTheLoadWithOneReport) {
    const struct {
        const char* name;
        int nNewStationsPerLine;
        int nFailAtLine;
    } cases[] = {
        // The additions after the failure are route entries only: their
        // answers are not looked at, and the thread's end must report.
        {"route entries only after the failure", 0, -1},
        // The next station added ends the load, once for both pickers. (With
        // two stations a line, a batch carried out because it is full is
        // followed by a station's addition.)
        {"new stations after the failure", 2, -1},
        // The loader runs out of memory itself before any station comes:
        // its own report is the only one.
        {"the loader's own end after the failure", 0, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingOwner owner(m_handoff);
        owner.m_nFailAtLine = c.nFailAtLine;
        Load(NetworkAfterFullStation(c.nNewStationsPerLine), owner);
        EXPECT_EQ(owner.m_nOutOfMemoryReports, 1);
        EXPECT_EQ(owner.m_nExitRequests, 1);
        EXPECT_EQ(owner.m_nFileErrors, 0);
        if (c.nFailAtLine == -1) {
            EXPECT_EQ(m_start.GetCount(), 0) << "the start picker was not emptied";
            EXPECT_EQ(m_end.GetCount(), 0) << "the end picker was not emptied";
        }
        owner.m_table.DeleteRoutesFromEnd();
        m_start.ResetContent();
        m_end.ResetContent();
    }
}

}  // namespace
