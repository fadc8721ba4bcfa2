// The ranked answer of one query as one line of JSON in UTF-8:
// {"start", "end", "by", "changes", "plans": [{"stops", "changes", "walk",
// "seconds", "minutes", "legs": [...]}], "more", "text"}. "by" is the order
// (changes, time or walk); "changes" is the first plan's, null with "plans"
// empty when there is no plan. "legs" holds in riding order the rides
// {"routes", "from", "to", "stops", "seconds"} and the walks {"walk" (metres),
// "from", "to", "seconds"}; a plan on foot is one walk; "text" is the result text as shown. The line
// is written whole (PlanJson) or in pieces as the entries come (CPlanJsonLine),
// the same bytes either way.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "search/plans/plan_data.h"

namespace ranked_plans {

// toUtf8 converts from the names' encoding; the line has no line end.
std::string PlanJson(const CPlanAnswer& answer, const CString& strStart, const CString& strEnd,
                     const CString& strText, const CTextConverter& toUtf8);

// One answer's line piece by piece: Begin, then Entry for each entry in
// order, then End. The text of the entries is kept (escaped, for the line's
// last member) rather than the entries.
class CPlanJsonLine {
public:
    explicit CPlanJsonLine(const CTextConverter& toUtf8) : m_toUtf8(toUtf8) {}

    // Up to the "plans" array's opening bracket; nChanges -1 for null.
    std::string Begin(const CString& strStart, const CString& strEnd, PlanOrder order, int nChanges);
    // An entry, with the comma before it after the first.
    std::string Entry(const CPlanEntry& entry, const CString& strLine);
    // Writes the rest of the line, after strLastText (the last line of the
    // text, or the whole text when there was no entry) is added to the text.
    void End(int nMore, const CString& strLastText, std::ostream& out);

private:
    void AddText(const CString& strText);

    const CTextConverter& m_toUtf8;
    bool m_bFirst = true;
    // The text so far, escaped, without its quotes: in pieces of about a
    // megabyte rather than one string, which would double as it grows.
    std::vector<std::string> m_text;
};

}  // namespace ranked_plans

namespace ranked_plans {

// The line that stands in a batch's JSON answers for an input line that is
// not a query: {"line": nLine, "error": message}; message is UTF-8 (bytes
// that are not become U+FFFD).
std::string BatchErrorJson(long nLine, const std::string& message);

}  // namespace ranked_plans
