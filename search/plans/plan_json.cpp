// Writing the ranked answer as JSON with nlohmann/json. Every value is
// dumped by it, compactly (no spaces, as a whole dump writes), and the
// members are joined here in their order, so that a line written in pieces
// reads as one dumped whole.
#include "search/plans/plan_json.h"

#include <sstream>

#include <nlohmann/json.hpp>

namespace ranked_plans {

namespace {

using Json = nlohmann::ordered_json;

// Lenient conversion writes what it cannot convert as \xHH, so the text is
// valid UTF-8; replace only guards the line against a converter fault.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json LegJson(const CPlanLeg& leg, const CTextConverter& toUtf8) {
    Json routes = Json::array();
    for (const CString& route : leg.routes) routes.push_back(toUtf8.ConvertLenient(route.Bytes()));
    return Json{{"routes", std::move(routes)},
                {"from", toUtf8.ConvertLenient(leg.strFrom.Bytes())},
                {"to", toUtf8.ConvertLenient(leg.strTo.Bytes())},
                {"stops", leg.nStops},
                {"seconds", leg.nSeconds}};
}

Json WalkJson(const CPlanWalk& walk, const CTextConverter& toUtf8) {
    return Json{{"walk", walk.nMetres},
                {"from", toUtf8.ConvertLenient(walk.from.strName.Bytes())},
                {"to", toUtf8.ConvertLenient(walk.to.strName.Bytes())},
                {"seconds", walk.nSeconds}};
}

std::string EntryJson(const CPlanEntry& entry, const CTextConverter& toUtf8) {
    Json legs = Json::array();
    for (const CPlanLeg& leg : entry.legs) {
        if (leg.walkBefore) legs.push_back(WalkJson(*leg.walkBefore, toUtf8));
        legs.push_back(LegJson(leg, toUtf8));
    }
    if (entry.walkAfter) legs.push_back(WalkJson(*entry.walkAfter, toUtf8));
    return Dump(Json{{"stops", entry.nStops},
                     {"changes", entry.nChanges},
                     {"walk", entry.nWalk},
                     {"seconds", entry.nSeconds},
                     {"minutes", entry.Minutes()},
                     {"legs", std::move(legs)}});
}

const char* OrderName(PlanOrder order) {
    switch (order) {
    case PlanOrder::time:
        return "time";
    case PlanOrder::walk:
        return "walk";
    case PlanOrder::changes:
        break;
    }
    return "changes";
}

}  // namespace

std::string CPlanJsonLine::Begin(const CString& strStart, const CString& strEnd, PlanOrder order, int nChanges) {
    return "{\"start\":" + Dump(m_toUtf8.ConvertLenient(strStart.Bytes())) +
           ",\"end\":" + Dump(m_toUtf8.ConvertLenient(strEnd.Bytes())) + ",\"by\":" + Dump(Json(OrderName(order))) +
           ",\"changes\":" + Dump(nChanges >= 0 ? Json(nChanges) : Json(nullptr)) + ",\"plans\":[";
}

std::string CPlanJsonLine::Entry(const CPlanEntry& entry, const CString& strLine) {
    AddText(strLine);
    std::string json = m_bFirst ? "" : ",";
    m_bFirst = false;
    return json + EntryJson(entry, m_toUtf8);
}

void CPlanJsonLine::End(int nMore, const CString& strLastText, std::ostream& out) {
    AddText(strLastText);
    out << "],\"more\":" << Dump(Json(nMore)) << ",\"text\":\"";
    for (const std::string& piece : m_text) out << piece;
    out << "\"}";
}

// Lines are whole characters, and JSON escapes character by character, so
// the escaped lines joined are the whole text escaped.
void CPlanJsonLine::AddText(const CString& strText) {
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    const std::string quoted = Dump(Json(m_toUtf8.ConvertLenient(strText.Bytes())));
    if (m_text.empty() || m_text.back().size() >= kPieceBytes) m_text.emplace_back();
    m_text.back().append(quoted, 1, quoted.size() - 2);
}

std::string PlanJson(const CPlanAnswer& answer, const CString& strStart, const CString& strEnd,
                     const CString& strText, const CTextConverter& toUtf8) {
    CPlanJsonLine line(toUtf8);
    std::ostringstream json;
    json << line.Begin(strStart, strEnd, answer.order, answer.nChanges);
    for (const CPlanEntry& entry : answer.entries) json << line.Entry(entry, CString());
    line.End(answer.nMore, strText, json);
    return json.str();
}

}  // namespace ranked_plans

namespace ranked_plans {

std::string BatchErrorJson(long nLine, const std::string& message) {
    return Dump(Json{{"line", nLine}, {"error", message}});
}

}  // namespace ranked_plans
