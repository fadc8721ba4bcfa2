// Plans that walk and take time, on towns small enough to answer by hand.
// Every located station stands on one meridian, given in metres north of a
// base point, so the distance between two stations is the difference of
// their metres. A hop between located stations takes round(24 × metres /
// 100) seconds, one with an unlocated end 180; a change waits 300; a walk
// takes round(4 × metres / 5). Each case's comment works its answer out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/encoding/text_converter.h"
#include "search/plans/plan_json.h"
#include "tests/unit/search_test_host.h"

namespace {

// Metres along the meridian in one degree of latitude, on the sphere the
// distances are measured on.
const double kMetresPerDegree = 6371000.0 * std::acos(-1.0) / 180.0;

struct WalkingCase {
    const char* what;
    const char* routes;
    // Metres north of the base point; a station not listed has no location.
    std::map<std::string, int> metresNorth;
    const char* start;
    const char* end;
    PlanOrder order;
    int walkLimit;
    std::string text;
    // How the JSON line starts (up to "more" at most, as the text is checked
    // as text), in the source's text, converted to UTF-8 to compare; empty
    // where the text says enough.
    const char* json;
};

CStationLocations LocationsOf(const CRouteTable& table, const std::map<std::string, int>& metresNorth) {
    std::unordered_map<std::string, CGeoPoint> located;
    for (const auto& [name, metres] : metresNorth) located[name] = {23.0 + metres / kMetresPerDegree, 113.0};
    return CStationLocations(table, located);
}

// A town to ride through unlocated stations or to walk across, for the
// orders (S 甲, T 戊):
//   A: 1 路 甲 → 戊 through 7 unlocated stations: 8 stops, 8 × 180 = 1440 s
//      (24 min), no change, no walk.
//   B: 2 路 甲 → 丙 (3 stops, 540 s), change at 丙 (300 s), 3 路 丙 → 戊
//      (3 stops, 540 s): 1380 s (23 min), no walk.
//   C: 4 路 甲 → 辛 (2000 m, 480 s), walk 辛 → 庚 300 m (240 s, part of the
//      change: 300 s), 5 路 庚 → 戊 (700 m, 168 s): 1188 s (19.8, so 20 min).
// No other pair of stations is within 400 m, and no route meets another
// but at 甲, 丙 and 戊, so these are every plan.
const char* const kThreeWaysTown =
    "1 甲 子 丑 寅 卯 辰 巳 午 戊\n"
    "2 甲 未 申 丙\n"
    "3 丙 酉 戌 戊\n"
    "4 甲 辛\n"
    "5 庚 戊\n";
const std::map<std::string, int> kThreeWaysPlaces = {
    {"甲", 0}, {"丙", 1500}, {"辛", 2000}, {"庚", 2300}, {"戊", 3000}};
const char* const kPlanA = "1 路可直达，共 8 站，约 24 分钟";
const char* const kPlanB = "2 路（3 站）到 丙 再转 3 路（3 站）可达，共 6 站，约 23 分钟";
const char* const kPlanC = "4 路（1 站）到 辛 步行 300 米到 庚 再转 5 路（1 站）可达，共 2 站，步行 300 米，约 20 分钟";

// 乙 is 300 m from 甲, 1 路 rides 乙 → 丙 (1000 m, 240 s); 2 路 only makes
// 甲 a station. 甲 → 丙 walks first (240 s): 480 s, 8 minutes.
const char* const kStartWalkTown = "1 乙 丙\n2 甲 丁\n";
const std::map<std::string, int> kStartWalkPlaces = {{"甲", 0}, {"乙", 300}, {"丙", 1300}, {"丁", -3000}};

std::string Line(const std::string& prefix, const char* plan) { return prefix + plan + "\r\n"; }

const WalkingCase kCases[] = {
    {"a walk at the start", kStartWalkTown, kStartWalkPlaces, "甲", "丙", PlanOrder::changes, 400,
     Lines({"方案1：步行 300 米到 乙 乘 1 路（1 站）可达，共 1 站，步行 300 米，约 8 分钟"}),
     R"({"start":"甲","end":"丙","by":"changes","changes":0,"plans":[{"stops":1,"changes":0,"walk":300,)"
     R"("seconds":480,"minutes":8,"legs":[{"walk":300,"from":"甲","to":"乙","seconds":240},)"
     R"({"routes":["1"],"from":"乙","to":"丙","stops":1,"seconds":240}]}],"more":0)"},
    {"a walk at the end, the same plan the other way", kStartWalkTown, kStartWalkPlaces, "丙", "甲",
     PlanOrder::changes, 400, Lines({"方案1：1 路（1 站）到 乙 步行 300 米可达，共 1 站，步行 300 米，约 8 分钟"}),
     R"({"start":"丙","end":"甲","by":"changes","changes":0,"plans":[{"stops":1,"changes":0,"walk":300,)"
     R"("seconds":480,"minutes":8,"legs":[{"routes":["1"],"from":"丙","to":"乙","stops":1,"seconds":240},)"
     R"({"walk":300,"from":"乙","to":"甲","seconds":240}]}],"more":0)"},
    {"walking turned off leaves no plan", kStartWalkTown, kStartWalkPlaces, "甲", "丙", PlanOrder::changes, 0,
     "无法查到合适的路线！", R"({"start":"甲","end":"丙","by":"changes","changes":null,"plans":[],"more":0)"},
    {"a limit below the walk leaves no plan either", kStartWalkTown, kStartWalkPlaces, "甲", "丙", PlanOrder::time,
     299, "无法查到合适的路线！", ""},
    // 1 路 甲 → 丙 (2 × 500 m, 240 s), walk 丙 → 丁 300 m (240 s), change
    // (300 s), 2 路 丁 → 戊 (1000 m, 240 s): 1020 s, 17 minutes.
    {"a walk between legs is the change", "1 甲 乙 丙\n2 丁 戊\n",
     {{"甲", 0}, {"乙", 500}, {"丙", 1000}, {"丁", 1300}, {"戊", 2300}}, "甲", "戊", PlanOrder::changes, 400,
     Lines({"方案1：1 路（2 站）到 丙 步行 300 米到 丁 再转 2 路（1 站）可达，共 3 站，步行 300 米，约 17 分钟"}), ""},
    // 甲 and 乙 are 350 m apart: 3 路 rides it in round(84) = 84 s (2 min),
    // on foot takes 280 s (4.67, so 5 min); both have no change.
    {"on foot, after the faster ride", "1 甲 丙\n2 乙 丁\n3 甲 乙\n",
     {{"甲", 0}, {"乙", 350}, {"丙", -3000}, {"丁", 4000}}, "甲", "乙", PlanOrder::changes, 400,
     Lines({"方案1：3 路可直达，共 1 站，约 2 分钟", "方案2：步行 350 米可达，约 5 分钟"}),
     R"({"start":"甲","end":"乙","by":"changes","changes":0,"plans":[{"stops":1,"changes":0,"walk":0,)"
     R"("seconds":84,"minutes":2,"legs":[{"routes":["3"],"from":"甲","to":"乙","stops":1,"seconds":84}]},)"
     R"({"stops":0,"changes":0,"walk":350,"seconds":280,"minutes":5,"legs":[{"walk":350,"from":"甲","to":"乙",)"
     R"("seconds":280}]}],"more":0)"},
    // 乙 and 丙 stand at one point: 240 s + 0 s + 300 s + 240 s = 780 s.
    {"a walk of 0 m between two names at one point", "1 甲 乙\n2 丙 丁\n",
     {{"甲", 0}, {"乙", 1000}, {"丙", 1000}, {"丁", 2000}}, "甲", "丁", PlanOrder::changes, 400,
     Lines({"方案1：1 路（1 站）到 乙 步行 0 米到 丙 再转 2 路（1 站）可达，共 2 站，约 13 分钟"}), ""},
    // 少换乘 keeps only the plans without a change.
    {"fewest changes first", kThreeWaysTown, kThreeWaysPlaces, "甲", "戊", PlanOrder::changes, 400,
     Line("方案1：", kPlanA), ""},
    // 时间短 and 少步行 keep plans with up to one change more.
    {"shortest time first", kThreeWaysTown, kThreeWaysPlaces, "甲", "戊", PlanOrder::time, 400,
     Line("方案1：", kPlanC) + Line("方案2：", kPlanB) + Line("方案3：", kPlanA),
     R"({"start":"甲","end":"戊","by":"time","changes":1,"plans":[{"stops":2,"changes":1,"walk":300,)"
     R"("seconds":1188,"minutes":20,"legs":[{"routes":["4"],"from":"甲","to":"辛","stops":1,"seconds":480},)"
     R"({"walk":300,"from":"辛","to":"庚","seconds":240},{"routes":["5"],"from":"庚","to":"戊","stops":1,)"
     R"("seconds":168}]},{"stops":6,"changes":1,"walk":0,"seconds":1380,"minutes":23,"legs":[{"routes":["2"],)"
     R"("from":"甲","to":"丙","stops":3,"seconds":540},{"routes":["3"],"from":"丙","to":"戊","stops":3,)"
     R"("seconds":540}]},{"stops":8,"changes":0,"walk":0,"seconds":1440,"minutes":24,"legs":[{"routes":["1"],)"
     R"("from":"甲","to":"戊","stops":8,"seconds":1440}]}],"more":0)"},
    {"least walking first, then time", kThreeWaysTown, kThreeWaysPlaces, "甲", "戊", PlanOrder::walk, 400,
     Line("方案1：", kPlanB) + Line("方案2：", kPlanA) + Line("方案3：", kPlanC),
     R"({"start":"甲","end":"戊","by":"walk","changes":1,"plans":[{"stops":6,"changes":1,"walk":0,)"},
    {"no walks: the walking plan is gone, still timed", kThreeWaysTown, kThreeWaysPlaces, "甲", "戊",
     PlanOrder::time, 0, Line("方案1：", kPlanB) + Line("方案2：", kPlanA), ""},
};

TEST(WalkingPlansTest, HandComputedTowns) {
    const CTextConverter toUtf8("GBK", "UTF-8");
    for (const WalkingCase& c : kCases) {
        TestSearch search(c.routes);
        search.SetStationLocations(LocationsOf(search, c.metresNorth));
        search.m_bRankedPlans = true;
        search.m_planOrder = c.order;
        search.m_nWalkMetres = c.walkLimit;
        search.m_strStart = c.start;
        search.m_strEnd = c.end;
        search.AnswerChangedQuery();
        EXPECT_EQ(search.m_strResult.Bytes(), c.text) << c.what;
        if (*c.json == '\0') continue;
        const std::string json =
            ranked_plans::PlanJson(search.GetPlanAnswer(), c.start, c.end, search.m_strResult, toUtf8);
        const std::string expected = toUtf8.ConvertLenient(c.json);
        EXPECT_EQ(json.substr(0, expected.size()), expected) << c.what;
    }
}

}  // namespace
