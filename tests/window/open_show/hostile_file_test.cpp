// Data files that are not what a data file should be, opened in the window:
// NUL bytes inside names, lone lead bytes, 0x1A first and random bytes. The
// window answers in full or says nothing is there, and ends in order.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const wchar_t kNoRoute[] = L"无法查到合适的路线！";

class HostileFileTest : public RunningProgramTest {
protected:
    void Open(const std::string& path) {
        OpenAndWaitForLoad(path);
        EXPECT_EQ(WaitForWindow(m_program, L"系统错误", 500), nullptr) << "a readable file gives no message";
    }
};

// The result box shows text up to its first NUL; names never hold one, so
// an answer through a name read with NUL bytes in it is shown whole.
TEST_F(HostileFileTest, NulBytesAndLoneLeadBytesLeaveAnswersWhole) {
    const std::string bytes = Gbk(L"7") + std::string(1, '\0') + Gbk(L"8 甲") + std::string(1, '\0') +
                              Gbk(L"乙 丙\r\n2 丙 丁 ") + "\xB0\r\n" + Gbk(L"3 丁 戊") + "\xB0";
    Open(WriteTestFile("nul_and_lead_bytes.txt", bytes));
    EXPECT_EQ(Ask(m_program, L"甲乙", L"丙"), L"78 路可直达\r\n");
    EXPECT_EQ(Ask(m_program, L"甲乙", L"丁"), L"78 路到 丙 转 2 路可达\r\n");
    EXPECT_EQ(Ask(m_program, L"甲乙", L"$3"), L"在本站乘坐 78 路到 丙 站转乘 2 路到 丁 站转乘 3 路\r\n");
    ExitAndExpectCodeZero(m_program);
}

TEST_F(HostileFileTest, EndOfDataMarkFirstLoadsNothing) {
    Open(WriteTestFile("ctrl_z_first.txt", "\x1A" + Gbk(L"1 甲 乙\r\n")));
    EXPECT_EQ(PickerCount(m_program, kStart), 0);
    EXPECT_EQ(Ask(m_program, L"甲", L"乙"), kNoRoute);
    ExitAndExpectCodeZero(m_program);
}

// 256 KB of bytes from a fixed generator: whatever it reads as, the window
// lists it, answers Show and ends with code 0.
TEST_F(HostileFileTest, RandomBytesAreReadAndAnswered) {
    std::string bytes(256 * 1024, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    Open(WriteTestFile("random_bytes.bin", bytes));
    EXPECT_GT(PickerCount(m_program, kStart), 0);
    const std::wstring answer = Ask(m_program, L"甲", L"乙");
    EXPECT_FALSE(answer.empty());
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
