// The ranked answer of one query as one line of JSON in UTF-8:
// {"start", "end", "changes", "plans": [{"stops", "legs": [{"routes",
// "from", "to", "stops"}]}], "more", "text"}. "changes" is null and "plans"
// empty when there is no plan; "text" is the result text as shown.
#pragma once

#include <string>

#include "framework/encoding/text_converter.h"
#include "search/plans/plan_data.h"

namespace ranked_plans {

// toUtf8 converts from the names' encoding; the line has no line end.
std::string PlanJson(const CPlanAnswer& answer, const CString& strStart, const CString& strEnd,
                     const CString& strText, const CTextConverter& toUtf8);

}  // namespace ranked_plans
