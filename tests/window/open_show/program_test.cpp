// The shared fixture of the tests that drive one Kelvaro.exe, and the run's locale.
#include "tests/window/open_show/program_test.h"

#include <cstdlib>

#include "tests/window/program/window_driver.h"

namespace open_show {

// Starts a fresh Kelvaro.exe for each test, loads a data file into it and ends it with a checked
// exit code. The locale name is LC_ALL cut at its first dot, so "zh_CN.UTF-8" gives "zh_CN", and
// "default" when LC_ALL is unset or empty.
std::string LocaleName() {
    const char* pszLocale = std::getenv("LC_ALL");
    std::string name = pszLocale && *pszLocale ? pszLocale : "default";
    return name.substr(0, name.find('.'));
}

void ExpectExitCodeZero(CKelvaroProcess& program) {
    // Starts as something other than 0, so a code that was never filled in cannot pass.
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
