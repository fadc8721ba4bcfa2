// The help command of Kelvaro.exe: the help document is found beside the
// program whatever the current directory is, its absence is reported in an
// error box owned by the main window, and F1 runs the command from each of
// the program's windows. Editors that the tests cause are closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "res/resource.h"
#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/text_editor.h"

namespace {

constexpr int kHelpCommand = 57670;
constexpr int kAboutCommand = ID_ABOUT;
constexpr int kSetMaxChgTimeCommand = 32784;
constexpr int kStart = IDC_START;
const wchar_t kErrorCaption[] = L"系统错误";
const wchar_t kNoDocument[] = L"帮助文档不存在";

// Paths here are plain ASCII (the build folder, the temporary folder).
std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }
std::string Narrowed(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The folder that holds the program under test, and with it ReadMe.txt.
std::wstring ProgramFolder() {
    const std::wstring program = Widened(WindowsPathOf(TestConfig().strKelvaroPath));
    return program.substr(0, program.find_last_of(L'\\'));
}

// A fresh empty folder under the system's temporary folder, removed with
// whatever the test put in it.
class CTempFolder {
public:
    CTempFolder() {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        static int s_nCount = 0;
        m_path = std::wstring(temp) + L"kelvaro-help-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(s_nCount++);
        ::CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~CTempFolder() {
        for (const std::wstring& file : m_files) ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(m_path.c_str());
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // Copies a file in; answers its path here, empty when that failed.
    std::wstring CopyIn(const std::wstring& source, const std::wstring& name) {
        const std::wstring target = m_path + L"\\" + name;
        if (!::CopyFileW(source.c_str(), target.c_str(), FALSE)) return std::wstring();
        m_files.push_back(target);
        return target;
    }
    std::string Path() const { return Narrowed(m_path); }

private:
    std::wstring m_path;
    std::vector<std::wstring> m_files;
};

class HelpCommandTest : public ::testing::Test {
protected:
    // Starts a copy of the program in a folder without the help document,
    // with the current directory in the program's own folder, which holds
    // one: the program must not find it there.
    void StartWithoutDocument() {
        const std::wstring copy =
            m_programFolder.CopyIn(Widened(WindowsPathOf(TestConfig().strKelvaroPath)), L"Kelvaro.exe");
        ASSERT_FALSE(copy.empty()) << "cannot copy the program";
        std::string strError;
        ASSERT_TRUE(m_program.Start(strError, Narrowed(copy), Narrowed(ProgramFolder()))) << strError;
        m_hMain = m_program.MainWindow();
    }

    HWND WaitForErrorBox() { return WaitForProcessWindow(m_program.ProcessId(), kErrorCaption); }

    // The error box says the document is missing, with the error icon, over
    // the main window; answers it for the test to close.
    HWND ExpectNoDocumentBox() {
        HWND hBox = WaitForErrorBox();
        EXPECT_NE(hBox, nullptr) << "no message box captioned 系统错误";
        if (hBox == nullptr) return nullptr;
        const std::vector<std::wstring> texts = StaticTexts(hBox);
        EXPECT_NE(std::find(texts.begin(), texts.end(), kNoDocument), texts.end());
        EXPECT_EQ(::GetWindow(hBox, GW_OWNER), m_hMain) << "owned by the main window";
        EXPECT_TRUE(WaitUntil([&] { return RedPixelCount(hBox) > 30; })) << "the error icon";
        return hBox;
    }

    void CloseErrorBox(HWND hBox) {
        ClickButton(hBox, IDOK);
        EXPECT_TRUE(WaitForNoProcessWindow(m_program.ProcessId(), kErrorCaption));
    }

    // Declared first, so they go after the program has ended.
    CTempFolder m_programFolder;
    CTempFolder m_emptyFolder;
    CKelvaroProcess m_program;
    HWND m_hMain = nullptr;
};

TEST_F(HelpCommandTest, OpensTheDocumentBesideTheProgramWhateverTheCurrentDirectory) {
    CTextFileEditVerb editVerb;
    std::string strError;
    ASSERT_TRUE(m_program.Start(strError, "", m_emptyFolder.Path())) << strError;
    m_hMain = m_program.MainWindow();

    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kHelpCommand, 0), 0);
    HWND hEditor = nullptr;
    const bool bOpened = WaitUntil([&] { return (hEditor = FindEditorWindow(m_program.ProcessId())) != nullptr; },
                                   15000);
    EXPECT_EQ(FindProcessWindow(m_program.ProcessId(), kErrorCaption), nullptr) << "the help command failed";
    if (hEditor) CloseEditor(hEditor);
    ASSERT_TRUE(bOpened) << "no editor showed ReadMe.txt; windows:" << VisibleCaptions();
    // The program does not wait for the editor.
    EXPECT_TRUE(::IsWindowEnabled(m_hMain));
    EXPECT_EQ(TextOf(m_hMain), L"Kelvaro");
}

TEST_F(HelpCommandTest, WithoutTheDocumentBesideTheProgramSaysItIsMissing) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutDocument());
    ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(kHelpCommand, 0), 0);
    HWND hBox = ExpectNoDocumentBox();
    ASSERT_NE(hBox, nullptr);
    const std::string strPath = SaveScreenshot(hBox, "kelvaro-help-missing");
    EXPECT_FALSE(strPath.empty());
    ::testing::Test::RecordProperty("screenshot", strPath);
    EXPECT_FALSE(::IsWindowEnabled(m_hMain)) << "the box is modal over the main window";
    CloseErrorBox(hBox);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(m_hMain) != FALSE; }));
    EXPECT_EQ(FindEditorWindow(m_program.ProcessId()), nullptr);
}

struct HelpKeyWindow {
    const char* name;
    int nOpenCommand;        // 0: the main window itself
    const wchar_t* caption;  // of the window that gets F1
    int nFocusControl;       // the control of that window that F1 is typed into
};

class HelpKeyTest : public HelpCommandTest, public ::testing::WithParamInterface<HelpKeyWindow> {};

TEST_P(HelpKeyTest, F1RunsTheHelpCommandAndTheWindowStaysOpen) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutDocument());
    const HelpKeyWindow& where = GetParam();
    if (where.nOpenCommand != 0) ::PostMessageW(m_hMain, WM_COMMAND, MAKEWPARAM(where.nOpenCommand, 0), 0);
    HWND hWindow = WaitForProcessWindow(m_program.ProcessId(), where.caption);
    ASSERT_NE(hWindow, nullptr) << "the window did not open";
    HWND hControl = ::GetDlgItem(hWindow, where.nFocusControl);
    if (where.nOpenCommand == 0) hControl = m_program.PickerEdit(kStart);
    ASSERT_NE(hControl, nullptr);

    PostKeyPress(hControl, VK_F1);
    HWND hBox = ExpectNoDocumentBox();
    ASSERT_NE(hBox, nullptr);
    CloseErrorBox(hBox);
    ::Sleep(300);
    EXPECT_TRUE(::IsWindowVisible(hWindow)) << "F1 closed the window";
    EXPECT_EQ(FindProcessWindow(m_program.ProcessId(), where.caption), hWindow);
    if (where.nOpenCommand != 0) {
        ::PostMessageW(hWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        EXPECT_TRUE(WaitForNoProcessWindow(m_program.ProcessId(), where.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpKeyTest,
    ::testing::Values(HelpKeyWindow{"MainWindow", 0, L"Kelvaro", kStart},
                      HelpKeyWindow{"AboutBox", kAboutCommand, L"关于 Kelvaro软件", IDOK},
                      HelpKeyWindow{"LimitDialog", kSetMaxChgTimeCommand, L"设置最大转车次数", 1010}),
    [](const ::testing::TestParamInfo<HelpKeyWindow>& info) { return info.param.name; });

}  // namespace
