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

CString PlanLine(int nNumber, const CPlanEntry& entry) {
    CString text = "方案";
    text += CString::FromInt(nNumber);
    text += "：";
    const CPlanLeg& first = entry.legs.front();
    if (entry.legs.size() == 1) {
        text += JoinedRoutes(first) + " 路可直达，共 " + CString::FromInt(first.nStops) + " 站\r\n";
        return text;
    }
    text += JoinedRoutes(first) + " 路（" + CString::FromInt(first.nStops) + " 站）";
    for (std::size_t i = 1; i < entry.legs.size(); ++i) {
        const CPlanLeg& leg = entry.legs[i];
        text += "到 " + leg.strFrom + (i + 1 == entry.legs.size() ? " 再转 " : " 转 ");
        text += JoinedRoutes(leg) + " 路（" + CString::FromInt(leg.nStops) + " 站）";
    }
    text += "可达，共 " + CString::FromInt(entry.nStops) + " 站\r\n";
    return text;
}

CString MoreLine(int nMore) {
    return nMore > 0 ? "另有 " + CString::FromInt(nMore) + " 个方案未列出。\r\n" : CString();
}

CString PlanText(const CPlanAnswer& answer) {
    CString text;
    for (std::size_t i = 0; i < answer.entries.size(); ++i) text += PlanLine(static_cast<int>(i) + 1, answer.entries[i]);
    text += MoreLine(answer.nMore);
    return text;
}

}  // namespace ranked_plans
