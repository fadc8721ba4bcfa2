// Hand-made plans for the picture's tests.
#include "picture_test_plans.h"

namespace {

// Gives the picture's tests one fixed trip, a copy of it lacking one location, and the names both
// must label; the three have to be changed together.
CFigureStation At(const char* name, double latitude, double longitude) {
    return {name, CGeoPoint{latitude, longitude}};
}

}  // namespace

CPlanFigureInput LocatedTestPlan() {
    CPlanFigureInput plan;
    // The figures are the steps' sums: 2+3+2 stops, 300+320+280 metres, and 28 minutes riding plus
    // 13 walking.
    plan.strTitle = "共 7 站，步行 900 米，约 41 分钟";
    plan.legs.push_back({"1路(A--C)/3", {At("甲", 23.1020, 113.2620), At("乙", 23.1050, 113.2700), At("丙", 23.1100, 113.2800)}, 2, 8});
    plan.legs.push_back({"2", {At("丁", 23.1110, 113.2830), At("戊", 23.1200, 113.2850), At("己", 23.1300, 113.2900), At("庚", 23.1350, 113.3000)}, 3, 12});
    plan.legs.push_back({"7", {At("庚", 23.1350, 113.3000), At("辛", 23.1300, 113.3100), At("壬站前路口", 23.1250, 113.3200)}, 2, 8});
    // A walk's last number counts the legs ridden before it: 0, 1 and 3.
    plan.walks.push_back({At("火车站", 23.1000, 113.2600), At("甲", 23.1020, 113.2620), 300, 4, 0});
    plan.walks.push_back({At("丙", 23.1100, 113.2800), At("丁", 23.1110, 113.2830), 320, 5, 1});
    plan.walks.push_back({At("壬站前路口", 23.1250, 113.3200), At("大学城", 23.1240, 113.3230), 280, 4, 3});
    return plan;
}

CPlanFigureInput PartlyLocatedTestPlan() {
    CPlanFigureInput plan = LocatedTestPlan();
    // 戊 lies inside its leg, so the labelled names stay the same.
    plan.legs[1].stations[1].location.reset();
    return plan;
}

std::vector<CString> TestPlanLabelledNames() {
    return {"火车站", "甲", "丙", "丁", "庚", "壬站前路口", "大学城"};
}
