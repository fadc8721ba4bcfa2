// The wording of the ranked answer.
#include "search/plans/plan_text.h"

namespace ranked_plans {

CString JoinedRoutes(const CPlanLeg& leg) {
    CString joined;
    for (std::size_t i = 0; i < leg.routes.size(); ++i) {
        if (i > 0) joined += "/";
        joined += leg.routes[i];
    }
    return joined;
}

namespace {

void AppendEntry(CString& text, int nNumber, const CPlanEntry& entry) {
    text += "方案";
    text += CString::FromInt(nNumber);
    text += "：";
    const CPlanLeg& first = entry.legs.front();
    if (entry.legs.size() == 1) {
        text += JoinedRoutes(first) + " 路可直达，共 " + CString::FromInt(first.nStops) + " 站\r\n";
        return;
    }
    text += JoinedRoutes(first) + " 路（" + CString::FromInt(first.nStops) + " 站）";
    for (std::size_t i = 1; i < entry.legs.size(); ++i) {
        const CPlanLeg& leg = entry.legs[i];
        text += "到 " + leg.strFrom + (i + 1 == entry.legs.size() ? " 再转 " : " 转 ");
        text += JoinedRoutes(leg) + " 路（" + CString::FromInt(leg.nStops) + " 站）";
    }
    text += "可达，共 " + CString::FromInt(entry.nStops) + " 站\r\n";
}

}  // namespace

CString PlanText(const CPlanAnswer& answer) {
    CString text;
    for (std::size_t i = 0; i < answer.entries.size(); ++i) {
        AppendEntry(text, static_cast<int>(i) + 1, answer.entries[i]);
    }
    if (answer.nMore > 0) text += "另有 " + CString::FromInt(answer.nMore) + " 个方案未列出。\r\n";
    return text;
}

}  // namespace ranked_plans
