// The class library's helpers that need the system: the boundary's
// conversions, error texts, string resources, file-name arithmetic of the
// file dialog, a window's menu bar and its check marks, and worker threads.
#include <gtest/gtest.h>

#include <atomic>

#include "framework/win32/api/kernel_handle.h"
#include "framework/win32/api/resource_string.h"
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/api/window_text.h"
#include "framework/win32/file_dialog.h"
#include "framework/win32/menu.h"
#include "framework/win32/win_app.h"
#include "framework/win32/win_thread.h"
#include "framework/win32/wnd.h"
#include "tests/window/library/library_test_ids.h"

namespace {

TEST(SystemErrorTest, SystemTextIsOneTrimmedLineAndTheCodeIsNamed) {
    const CString strText = SystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(strText.IsEmpty());
    const char last = strText.GetAt(strText.GetLength() - 1);
    EXPECT_FALSE(last == '\n' || last == '\r' || last == ' ') << strText.GetString();

    const CString strMessage = DescribeSystemError("无法打开", ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(strMessage.Find(CString("无法打开：")), 0) << strMessage.GetString();
    EXPECT_GE(strMessage.Find(strText), 0);
    EXPECT_GE(strMessage.Find(CString("错误代码 2")), 0) << strMessage.GetString();
}

// Texts of the program (GB18030) and paths (UTF-8) to UTF-16 and back,
// characters outside GBK and every code page of a Chinese, Western or
// Japanese system included, whatever the system's own code page is.
TEST(WideTextTest, TextsAndPathsCrossTheBoundaryBothWays) {
    const struct {
        std::string text;   // GB18030
        std::wstring wide;
    } cases[] = {
        {"人民广场", L"人民广场"},
        {"\x81\x5C", L"乗"},                                     // trail byte "\\"
        {"don\x6E\xA8\xA6" "es_\xB0\xCD\xCA\xBF\xD9\x59\xC1\xCF_\x83\x36\x84\x33", L"données_巴士資料_한"},
        {"\x95\x32\x90\x31", L"\U00020087"},                    // beyond the plane
        {"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFromText(CString(c.text)), c.wide) << c.text;
        EXPECT_EQ(TextFromWide(c.wide).Bytes(), c.text);
    }
    // Bytes that are no character come back as they were.
    const std::string invalid = "a\x80\xFF\x81";
    EXPECT_EQ(TextFromWide(WideFromText(CString(invalid))).Bytes(), invalid);

    // Named outside the checks, whose own text must be GBK.
    const CString strPath(u8"C:\\données_巴士資料_한\\线路.txt");
    const std::wstring widePath = L"C:\\données_巴士資料_한\\线路.txt";
    EXPECT_EQ(WideFromPath(strPath), widePath);
    EXPECT_EQ(PathFromWide(widePath), strPath);
    EXPECT_EQ(TextFromPath(strPath).Bytes(), TextFromWide(widePath).Bytes());
}

// A window holds the text as UTF-16, and gives back the very bytes.
TEST(WideTextTest, WindowTextIsUnicodeAndComesBackByteForByte) {
    HWND hEdit = ::CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hEdit, nullptr);
    const CString strText("\xB0\xCD\xCA\xBF_\x83\x36\x84\x33_\x81");   // 巴士_한 and a lone lead byte
    ASSERT_TRUE(WriteWindowText(hEdit, strText));
    wchar_t shown[16] = {};
    ::GetWindowTextW(hEdit, shown, 16);
    const std::wstring expected = std::wstring(L"巴士_한_") + wchar_t(0xDC81);
    EXPECT_EQ(std::wstring(shown), expected);
    EXPECT_EQ(ReadWindowText(hEdit), strText);
    ::DestroyWindow(hEdit);
}

// A menu item added with a text of the program holds it in UTF-16 and
// gives the same bytes back.
TEST(WideTextTest, MenuItemsHoldTheirUnicodeText) {
    CMenu menu;
    menu.m_hMenu = ::CreatePopupMenu();
    ASSERT_NE(menu.m_hMenu, nullptr);
    const CString strItem("\xB9\xD8\xD3\xDA Kelvaro(&A)... \x83\x36\x84\x33");   // 关于 ... 한
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, strItem.GetString()));
    wchar_t shown[64] = {};
    ::GetMenuStringW(menu.m_hMenu, 100, shown, 64, MF_BYCOMMAND);
    const std::wstring expected = L"关于 Kelvaro(&A)... 한";
    EXPECT_EQ(std::wstring(shown), expected);
    EXPECT_EQ(menu.GetMenuString(100, MF_BYCOMMAND), strItem);
    ::DestroyMenu(menu.m_hMenu);
}

// The window's menu bar is found, and an item of one of its popups, named by
// its command, takes and loses its check mark, each call answering the state
// before; an item that is not there answers -1.
TEST(MenuTest, CheckMarkOfAnItemInTheWindowsMenuBar) {
    constexpr UINT kItem = 200;
    HMENU hBar = ::CreateMenu();
    HMENU hPopup = ::CreatePopupMenu();
    ASSERT_TRUE(hBar && hPopup);
    ASSERT_TRUE(::AppendMenuW(hPopup, MF_STRING, kItem, L"推荐方案"));
    ASSERT_TRUE(::AppendMenuW(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), L"设置"));
    // The window owns the menu bar and destroys it with itself.
    HWND hWnd = ::CreateWindowExW(0, L"Static", L"", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, hBar, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CWnd window;
    window.Attach(hWnd);
    CMenu* pMenu = window.GetMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->m_hMenu, hBar);
    EXPECT_EQ(pMenu->CheckMenuItem(kItem, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(::GetMenuState(hPopup, kItem, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(pMenu->CheckMenuItem(kItem, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(::GetMenuState(hPopup, kItem, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(pMenu->CheckMenuItem(kItem + 1, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    window.Detach();
    ::DestroyWindow(hWnd);

    HWND hBare = ::CreateWindowExW(0, L"Static", L"", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hBare, nullptr);
    CWnd bare;
    bare.Attach(hBare);
    EXPECT_EQ(bare.GetMenu(), nullptr) << "a window without a menu bar";
    bare.Detach();
    ::DestroyWindow(hBare);
}

TEST(ResourceStringTest, LoadsWholeStringsAsTheProgramsText) {
    EXPECT_EQ(LoadResourceString(AfxGetResourceHandle(), IDS_TEST_STRING), "公交换乘(&T)...");
    EXPECT_TRUE(LoadResourceString(AfxGetResourceHandle(), 4711).IsEmpty());
}

// A wide literal's characters, NULs inside it included.
template <std::size_t N>
std::wstring WideOf(const wchar_t (&literal)[N]) {
    return std::wstring(literal, N - 1);
}

TEST(FileDialogNamesTest, FilterBarsBecomeSeparatorsButNotInsideCharacters) {
    EXPECT_EQ(FilterToSystemForm("文本文档 (*.txt)|*.txt||"), WideOf(L"文本文档 (*.txt)\0*.txt\0\0\0"));
    // 0x81 0x7C: a GBK character whose second byte is "|".
    EXPECT_EQ(FilterToSystemForm("\x81\x7C|*.a||"), WideOf(L"\u4E85\0*.a\0\0\0"));
}

TEST(FileDialogNamesTest, NameAndTitleOfAPath) {
    struct Case {
        std::string path;
        std::string name;
        std::string title;
    };
    const Case cases[] = {
        // Paths in UTF-8, as the dialog answers them.
        {u8"C:\\数据\\bus.txt", "bus.txt", "bus"},
        {"C:\\data\\a.b.txt", "a.b.txt", "a.b"},
        {u8"D:/mixed\\sep/线路.TXT", u8"线路.TXT", u8"线路"},
        {"C:\\data\\noext", "noext", "noext"},
        {"C:\\data\\.txt", ".txt", ".txt"},
        {"C:\\dir.d\\file", "file", "file"},
        {u8"C:\\données_巴士資料_한\\乗.车.txt", u8"乗.车.txt", u8"乗.车"},
    };
    for (const Case& c : cases) {
        const CString strName = FileNameOfPath(CString(c.path));
        EXPECT_EQ(strName.Bytes(), c.name) << c.path;
        EXPECT_EQ(FileTitleOfName(strName).Bytes(), c.title) << c.path;
    }
}

std::atomic<int> g_nWorkerObjectsAlive{0};

class CCountingWorker : public CWinThread {
public:
    CCountingWorker() { ++g_nWorkerObjectsAlive; }
    ~CCountingWorker() override { --g_nWorkerObjectsAlive; }
    BOOL InitInstance() override {
        m_bRanOnOwnThread = ::GetCurrentThreadId() == m_nThreadID;
        return FALSE;
    }
    int ExitInstance() override { return m_bRanOnOwnThread ? 5 : 6; }

private:
    bool m_bRanOnOwnThread = false;
};

TEST(WinThreadTest, WorkerRunsOnItsThreadEndsThroughExitInstanceAndIsDeleted) {
    auto* pWorker = new CCountingWorker;   // deletes itself: m_bAutoDelete
    ASSERT_TRUE(pWorker->CreateThread(CREATE_SUSPENDED));
    HANDLE hDuplicate = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), pWorker->m_hThread, ::GetCurrentProcess(), &hDuplicate, 0,
                                  FALSE, DUPLICATE_SAME_ACCESS));
    CKernelHandle thread(hDuplicate);
    EXPECT_EQ(g_nWorkerObjectsAlive.load(), 1);
    pWorker->ResumeThread();
    ASSERT_EQ(::WaitForSingleObject(thread.Get(), 10000), WAIT_OBJECT_0);
    DWORD dwExitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(thread.Get(), &dwExitCode));
    EXPECT_EQ(dwExitCode, 5u);
    EXPECT_EQ(g_nWorkerObjectsAlive.load(), 0);
}

}  // namespace
