// The wording of the ranked answer.
#include "search/plans/plan_text.h"

namespace ranked_plans {

// Builds the Chinese text of a ranked answer from its entries, without keeping any state between
// calls. PlanText numbers the entries from 1 in the order they stand and ends with the count left
// out. PlanLine picks the wording by the entry's bTimed flag, and both wordings build a ride from
// LegText, which joins interchangeable routes through JoinedRoutes.
CString JoinedRoutes(const CPlanLeg& leg) {
    CString joined;
    for (std::size_t i = 0; i < leg.routes.size(); ++i) {
        if (i > 0) joined += "/";
        joined += leg.routes[i];
    }
    return joined;
}

namespace {

CString Number(std::int64_t n) { return CString::FromInt(n); }

CString LegText(const CPlanLeg& leg) { return JoinedRoutes(leg) + " 路（" + CString::FromInt(leg.nStops) + " 站）"; }

// The line of a network without locations: stops only.
CString StopsLine(const CPlanEntry& entry) {
    // An untimed entry must have at least one leg, since front() is taken unchecked.
    const CPlanLeg& first = entry.legs.front();
    if (entry.legs.size() == 1) return JoinedRoutes(first) + " 路可直达，共 " + CString::FromInt(first.nStops) + " 站";
    CString text = LegText(first);
    for (std::size_t i = 1; i < entry.legs.size(); ++i) {
        const CPlanLeg& leg = entry.legs[i];
        // The last change reads "再转" and earlier ones "转", so three legs give one of each. The
        // boarding station alone names the change, as this wording has no walks.
        text += "到 " + leg.strFrom + (i + 1 == entry.legs.size() ? " 再转 " : " 转 ") + LegText(leg);
    }
    return text + "可达，共 " + CString::FromInt(entry.nStops) + " 站";
}

// The line with walks and the time.
CString TimedLine(const CPlanEntry& entry) {
    const CString minutes = "，约 " + Number(entry.Minutes()) + " 分钟";
    // An entry without legs is a plan wholly on foot; its walkAfter must be set, because it is
    // read here unchecked.
    if (entry.legs.empty()) return "步行 " + CString::FromInt(entry.walkAfter->nMetres) + " 米可达" + minutes;
    const CPlanLeg& first = entry.legs.front();
    // One leg counts as direct only with no walk at either end; otherwise the longer wording below
    // has to mention the walk.
    if (entry.legs.size() == 1 && !first.walkBefore && !entry.walkAfter) {
        return JoinedRoutes(first) + " 路可直达，共 " + CString::FromInt(first.nStops) + " 站" + minutes;
    }
    CString text;
    if (first.walkBefore) text += "步行 " + CString::FromInt(first.walkBefore->nMetres) + " 米到 " + first.strFrom + " 乘 ";
    text += LegText(first);
    for (std::size_t i = 1; i < entry.legs.size(); ++i) {
        const CPlanLeg& leg = entry.legs[i];
        // The station left is taken from the previous leg, because after a walk this leg boards at
        // a different one.
        text += "到 " + entry.legs[i - 1].strTo + " ";
        if (leg.walkBefore) text += "步行 " + CString::FromInt(leg.walkBefore->nMetres) + " 米到 " + leg.strFrom + " ";
        text += (i + 1 == entry.legs.size() ? "再转 " : "转 ") + LegText(leg);
    }
    if (entry.walkAfter) {
        text += "到 " + entry.legs.back().strTo + " 步行 " + CString::FromInt(entry.walkAfter->nMetres) + " 米";
    }
    text += "可达，共 " + CString::FromInt(entry.nStops) + " 站";
    if (entry.nWalk > 0) text += "，步行 " + CString::FromInt(entry.nWalk) + " 米";
    return text + minutes;
}

}  // namespace

CString PlanLine(int nNumber, const CPlanEntry& entry) {
    return "方案" + CString::FromInt(nNumber) + "：" + (entry.bTimed ? TimedLine(entry) : StopsLine(entry)) + "\r\n";
}

CString MoreLine(int nMore) {
    return nMore > 0 ? "另有 " + CString::FromInt(nMore) + " 个方案未列出。\r\n" : CString();
}

CString PlanText(const CPlanAnswer& answer) {
    CString text;
    // The same PlanLine and MoreLine serve a writer that streams entries, so both ways give
    // identical text.
    for (std::size_t i = 0; i < answer.entries.size(); ++i) text += PlanLine(static_cast<int>(i) + 1, answer.entries[i]);
    text += MoreLine(answer.nMore);
    return text;
}

}  // namespace ranked_plans
