// How long the largest real network takes to load in the window: measured
// and printed, never asserted (a busy machine is no fault of the program).
// The count of the picker entries is checked instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

const char kLargestNetwork[] = KELVARO_SHARED_DATA_DIR "/guangzhou_bus.txt";
// Its routes, and its stations with names that differ only in letter case
// counted once (the data's README lists one such pair).
constexpr int kRouteCount = 2639;
constexpr int kStationsCaseIgnored = 11557 - 1;

// The clock starts when the title names the file: the open command sets it
// right after it has started the loader thread. (Under Wine without a window
// manager, the file dialog's own closing takes about two seconds more.)
TEST(LoadTimeTest, LargestRealNetworkLoadsWithEveryPickerEntry) {
    if (!std::ifstream(WindowsPathOf(kLargestNetwork)).good()) {
        GTEST_SKIP() << "the real networks are not here: " << kLargestNetwork;
    }
    CKelvaroProcess program;
    std::string strError;
    ASSERT_TRUE(program.Start(strError)) << strError;
    HWND hFileDialog = ShowFileDialog(program);
    ASSERT_NE(hFileDialog, nullptr);
    ASSERT_TRUE(ConfirmFileDialog(program, hFileDialog, WindowsPathOf(kLargestNetwork)));

    ULONGLONG started = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (TextOf(program.MainWindow()) != L"Kelvaro guangzhou_bus") return false;
            started = ::GetTickCount64();
            return true;
        },
        15000));
    const int nExpected = kRouteCount + kStationsCaseIgnored;
    ULONGLONG finished = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (PickerCount(program, kStart) != nExpected || PickerCount(program, kEnd) != nExpected) return false;
            finished = ::GetTickCount64();
            return true;
        },
        600000))
        << "entries: " << PickerCount(program, kStart) << ", " << PickerCount(program, kEnd);
    // Nothing more arrives afterwards.
    ::Sleep(1000);
    EXPECT_EQ(PickerCount(program, kStart), nExpected);

    const double seconds = static_cast<double>(finished - started) / 1000.0;
    std::printf("guangzhou_bus.txt loaded in the window in %.2f s (%d entries in each picker)\n", seconds, nExpected);
    ::testing::Test::RecordProperty("load_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace open_show
