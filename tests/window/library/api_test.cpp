// The class library's helpers that need the system: error texts, string
// resources, file-name arithmetic of the file dialog, and worker threads.
#include <gtest/gtest.h>

#include <atomic>

#include "framework/core/mbcs.h"
#include "framework/win32/api/kernel_handle.h"
#include "framework/win32/api/resource_string.h"
#include "framework/win32/api/system_error.h"
#include "framework/win32/file_dialog.h"
#include "framework/win32/win_app.h"
#include "framework/win32/win_thread.h"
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

TEST(ResourceStringTest, LoadsWholeStringsInTheAnsiCodePage) {
    EXPECT_EQ(LoadResourceString(AfxGetResourceHandle(), IDS_TEST_STRING), "公交换乘(&T)...");
    EXPECT_TRUE(LoadResourceString(AfxGetResourceHandle(), 4711).IsEmpty());
}

// A literal's bytes, NULs inside it included.
template <std::size_t N>
std::string BytesOf(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// A GBK character whose second byte is the given ASCII byte.
std::string GbkCharEndingIn(char trail) { return std::string("\x81") + trail; }

TEST(FileDialogNamesTest, FilterBarsBecomeSeparatorsButNotInsideCharacters) {
    EXPECT_EQ(FilterToSystemForm("文本文档 (*.txt)|*.txt||"), BytesOf("文本文档 (*.txt)\0*.txt\0\0\0"));
    ASSERT_TRUE(mbcs::IsLeadByte(0x81));
    const std::string withTrailBar = GbkCharEndingIn('|') + "|*.a||";
    EXPECT_EQ(FilterToSystemForm(withTrailBar.c_str()), GbkCharEndingIn('|') + BytesOf("\0*.a\0\0\0"));
}

TEST(FileDialogNamesTest, NameAndTitleOfAPath) {
    struct Case {
        std::string path;
        std::string name;
        std::string title;
    };
    const Case cases[] = {
        {"C:\\数据\\bus.txt", "bus.txt", "bus"},
        {"C:\\data\\a.b.txt", "a.b.txt", "a.b"},
        {"D:/mixed\\sep/线路.TXT", "线路.TXT", "线路"},
        {"C:\\data\\noext", "noext", "noext"},
        {"C:\\data\\.txt", ".txt", ".txt"},
        {"C:\\dir.d\\file", "file", "file"},
        {"C:\\" + GbkCharEndingIn('\\') + ".txt", GbkCharEndingIn('\\') + ".txt", GbkCharEndingIn('\\')},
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
