// The shared fixture of the tests that drive one Kelvaro.exe.
#include "tests/window/open_show/program_test.h"

#include "tests/window/program/window_driver.h"

namespace open_show {

void ExpectExitCodeZero(CKelvaroProcess& program) {
    DWORD dwExitCode = 12345;
    ASSERT_TRUE(program.WaitForExit(15000, dwExitCode)) << "still running";
    EXPECT_EQ(dwExitCode, 0u);
}

void ExitAndExpectCodeZero(CKelvaroProcess& program) {
    ::PostMessageW(program.MainWindow(), WM_COMMAND, MAKEWPARAM(kExitCommand, 0), 0);
    ExpectExitCodeZero(program);
}

void RunningProgramTest::SetUp() {
    std::string strError;
    ASSERT_TRUE(m_program.Start(strError)) << strError;
}

void RunningProgramTest::OpenAndWaitForLoad(const std::string& windowsPath) {
    ASSERT_TRUE(OpenDataFile(m_program, windowsPath)) << windowsPath;
    WaitForLoadToSettle(m_program, 700);
}

}  // namespace open_show
