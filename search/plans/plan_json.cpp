// Writing the ranked answer as JSON with nlohmann/json, whose ordered object
// keeps the keys in the order written.
#include "search/plans/plan_json.h"

#include <nlohmann/json.hpp>

namespace ranked_plans {

namespace {

using Json = nlohmann::ordered_json;

Json LegJson(const CPlanLeg& leg, const CTextConverter& toUtf8) {
    Json routes = Json::array();
    for (const CString& route : leg.routes) routes.push_back(toUtf8.ConvertLenient(route.Bytes()));
    return Json{{"routes", std::move(routes)},
                {"from", toUtf8.ConvertLenient(leg.strFrom.Bytes())},
                {"to", toUtf8.ConvertLenient(leg.strTo.Bytes())},
                {"stops", leg.nStops}};
}

}  // namespace

std::string PlanJson(const CPlanAnswer& answer, const CString& strStart, const CString& strEnd,
                     const CString& strText, const CTextConverter& toUtf8) {
    Json plans = Json::array();
    for (const CPlanEntry& entry : answer.entries) {
        Json legs = Json::array();
        for (const CPlanLeg& leg : entry.legs) legs.push_back(LegJson(leg, toUtf8));
        plans.push_back(Json{{"stops", entry.nStops}, {"legs", std::move(legs)}});
    }
    const Json line{{"start", toUtf8.ConvertLenient(strStart.Bytes())},
                    {"end", toUtf8.ConvertLenient(strEnd.Bytes())},
                    {"changes", answer.nChanges >= 0 ? Json(answer.nChanges) : Json(nullptr)},
                    {"plans", std::move(plans)},
                    {"more", answer.nMore},
                    {"text", toUtf8.ConvertLenient(strText.Bytes())}};
    // Lenient conversion writes what it cannot convert as \xHH, so the text
    // is valid UTF-8; replace only guards the line against a converter fault.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ranked_plans
