// The ranked plans of a query written as the search hands them over: each
// entry's line of text, or its piece of the JSON line, goes out at once, so
// nothing holds the whole answer.
#pragma once

#include <optional>
#include <ostream>

#include "cli/query_codec.h"
#include "search/plans/plan_json.h"
#include "search/plans/plan_sink.h"

// What the runner asks of either stream around one query.
class CPlanStream : public ranked_plans::CPlanSink {
public:
    // Before each query.
    void Reset() { m_bBegun = m_bOpen = false; }
    // Whether this query's entries were written here (its answer then is).
    bool WasBegun() const { return m_bBegun; }
    // Ends an answer that the search left halfway (memory ran out).
    void Close() {
        if (m_bOpen) EndEntries(0);
    }

protected:
    void MarkBegun() { m_bBegun = m_bOpen = true; }
    void MarkEnded() { m_bOpen = false; }

private:
    bool m_bBegun = false;
    bool m_bOpen = false;
};

// The entries' lines, as the result text would be written.
class CPlanTextStream : public CPlanStream {
public:
    CPlanTextStream(const CQueryCodec& codec, std::ostream& out) : m_codec(codec), m_out(out) {}

    void BeginEntries(int) override { MarkBegun(); }
    void Entry(int nNumber, const CPlanEntry& entry) override;
    void EndEntries(int nMore) override;

private:
    const CQueryCodec& m_codec;
    std::ostream& m_out;
};

// The answer's JSON line (search/plans/plan_json.h), ended by a line end.
class CPlanJsonStream : public CPlanStream {
public:
    CPlanJsonStream(const CTextConverter& toUtf8, std::ostream& out) : m_toUtf8(toUtf8), m_out(out) {}

    // The query's texts, in the data's encoding, and the order of its
    // plans, before it is answered.
    void SetQuery(const CString& strStart, const CString& strEnd, PlanOrder order) {
        m_strStart = strStart;
        m_strEnd = strEnd;
        m_order = order;
    }

    void BeginEntries(int nChanges) override;
    void Entry(int nNumber, const CPlanEntry& entry) override;
    void EndEntries(int nMore) override;

private:
    const CTextConverter& m_toUtf8;
    std::ostream& m_out;
    CString m_strStart;
    CString m_strEnd;
    PlanOrder m_order = PlanOrder::changes;
    std::optional<ranked_plans::CPlanJsonLine> m_line;
};
