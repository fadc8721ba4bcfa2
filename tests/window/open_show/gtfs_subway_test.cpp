// New York's subway, from the shared data's GTFS feed to an answer in the
// window: the Windows build's kelvaro-query.exe converts the feed (from the
// folder the test set-up extracts it to, as this build reads no zip files),
// Kelvaro.exe opens the result and answers one question, and a screenshot
// shows it to a person.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/window_driver.h"
#include "tests/window/program/program_windows.h"

namespace open_show {
namespace {

constexpr DWORD kConversionDeadlineMs = 120000;

// Runs a command line and waits for it; answers its exit code, or -1 when
// it could not start or did not end in time.
long RunToEnd(std::string commandLine, DWORD dwTimeoutMs) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        return -1;
    }
    DWORD dwExitCode = STILL_ACTIVE;
    if (::WaitForSingleObject(process.hProcess, dwTimeoutMs) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.hProcess, &dwExitCode)) {
        ::TerminateProcess(process.hProcess, 1);
        dwExitCode = static_cast<DWORD>(-1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<long>(dwExitCode);
}

class GtfsSubwayTest : public RunningProgramTest {};

TEST_F(GtfsSubwayTest, ConvertedFeedOpensAndAnswersAQuestion) {
    const std::string feed = OutputPath("nyc_subway");
    if (!std::ifstream(feed + "\\stop_times.txt").good()) {
        GTEST_SKIP() << "the subway feed was not extracted to " << feed << " (the shared data is absent)";
    }
    const std::string data = OutputPath("nyc_subway.txt");
    const std::string command = "\"" + WindowsPathOf(KELVARO_QUERY_EXE) + "\" --import-gtfs \"" + feed + "\" -o \"" +
                                data + "\"";
    ASSERT_EQ(RunToEnd(command, kConversionDeadlineMs), 0) << command;

    OpenAndWaitForLoad(data);
    EXPECT_EQ(TextOf(m_program.MainWindow()), L"Kelvaro nyc_subway");
    EXPECT_EQ(PickerCount(m_program, kEnd), 29 + 446) << "29 lines and 446 stations";
    const std::wstring answer = Ask(m_program, L"Flushing-Main_St", L"Coney_Island-Stillwell_Av");
    EXPECT_NE(answer.find(L"7 路到 Times_Sq-42_St 转 Q 路可达\r\n"), std::wstring::npos) << Gbk(answer);
    EXPECT_FALSE(SaveScreenshot(m_program.MainWindow(), "gtfs_nyc_subway").empty());
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
