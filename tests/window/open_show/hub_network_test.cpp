// A hub-heavy network in the window: 30,000 routes of three stations over
// 100 stations, so that every station is served by some 900 routes and any
// two routes meeting there make a pair (over 32 million pairs in all). A
// route-to-route query at limit 3 must be answered within the usual wait
// for Show, with the lines and the order the rules give.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "tests/window/open_show/program_test.h"
#include "tests/window/open_show/test_files.h"
#include "tests/window/program/limit_dialog_driver.h"
#include "tests/window/program/program_windows.h"
#include "tests/window/program/window_driver.h"

namespace open_show {
namespace {

constexpr int kRoutes = 30000;
constexpr int kStations = 100;

using CStops = std::array<int, 3>;

// Route 1 serves H1 H2 H3 and route 2 H4 H5 H6, so they share no station
// and the answer has two changes; the other routes draw three different
// stations each.
std::vector<CStops> HubRoutes() {
    std::vector<CStops> routes = {{1, 2, 3}, {4, 5, 6}};
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pick(1, kStations);
    while (static_cast<int>(routes.size()) < kRoutes) {
        CStops stops{};
        for (int i = 0; i < 3; ++i) {
            do stops[static_cast<std::size_t>(i)] = pick(rng);
            while (std::find(stops.begin(), stops.begin() + i, stops[static_cast<std::size_t>(i)]) != stops.begin() + i);
        }
        routes.push_back(stops);
    }
    return routes;
}

std::string HubFileBytes(const std::vector<CStops>& routes) {
    std::string bytes;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        bytes += "R" + std::to_string(i + 1);
        for (int stop : routes[i]) bytes += " H" + std::to_string(stop);
        bytes += "\r\n";
    }
    return bytes;
}

// The first station of a, in a's order, that b serves; 0 when none.
int FirstShared(const CStops& a, const CStops& b) {
    for (int stop : a) {
        if (std::find(b.begin(), b.end(), stop) != b.end()) return stop;
    }
    return 0;
}

// Route 1 to route 2 with two changes, worked out here directly: every
// route K in file order that meets both, named with the station where the
// rider leaves route 1 and the station of route 2 where K meets it.
std::wstring TwoChangeAnswer(const std::vector<CStops>& routes) {
    std::wstring answer;
    for (std::size_t k = 0; k < routes.size(); ++k) {
        const int t1 = FirstShared(routes[0], routes[k]);
        const int t2 = FirstShared(routes[1], routes[k]);
        if (t1 == 0 || t2 == 0) continue;
        answer += L"在 H" + std::to_wstring(t1) + L" 转 R" + std::to_wstring(k + 1) + L" 路到 H" +
                  std::to_wstring(t2) + L" 再转\r\n";
    }
    return answer;
}

class HubNetworkTest : public RunningProgramTest {};

TEST_F(HubNetworkTest, RouteToRouteAtLimitThreeIsAnsweredInTime) {
    const std::vector<CStops> routes = HubRoutes();
    const std::string path = WriteTestFile("hub_network.txt", HubFileBytes(routes));
    ASSERT_TRUE(OpenDataFile(m_program, path));
    ASSERT_EQ(WaitForLoadToSettle(m_program, 1500, 300000), kRoutes + kStations);
    ConfirmLimit(m_program, 3);

    const ULONGLONG started = ::GetTickCount64();
    const std::wstring answer = Ask(m_program, L"$R1", L"$R2");
    const double seconds = static_cast<double>(::GetTickCount64() - started) / 1000.0;
    EXPECT_TRUE(::IsWindowEnabled(m_program.Control(kShow))) << "Show has not ended";
    const std::wstring expected = TwoChangeAnswer(routes);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(answer, expected);
    std::printf("hub network: route to route at limit 3 answered in %.2f s (%zu lines)\n", seconds,
                static_cast<std::size_t>(std::count(expected.begin(), expected.end(), L'\n')));
    // The answer as a person sees it in the result box.
    EXPECT_FALSE(SaveScreenshot(m_program.MainWindow(), "hub_network_answer").empty());
    ExitAndExpectCodeZero(m_program);
}

}  // namespace
}  // namespace open_show
