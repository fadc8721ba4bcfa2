// Streaming the ranked plans to the terminal.
#include "cli/plan_streams.h"

#include "search/plans/plan_text.h"

// Writes each plan as soon as it arrives. The text stream keeps nothing between entries, while the
// JSON stream needs BeginEntries first, which creates the line object that Entry and EndEntries
// use.
void CPlanTextStream::Entry(int nNumber, const CPlanEntry& entry) {
    m_out << m_codec.ToTerminal(ResultToLines(ranked_plans::PlanLine(nNumber, entry).View()));
}

void CPlanTextStream::EndEntries(int nMore) {
    m_out << m_codec.ToTerminal(ResultToLines(ranked_plans::MoreLine(nMore).View()));
    MarkEnded();
}

void CPlanJsonStream::BeginEntries(int nChanges) {
    MarkBegun();
    m_line.emplace(m_toUtf8);
    m_out << m_line->Begin(m_strStart, m_strEnd, m_order, nChanges);
}

void CPlanJsonStream::Entry(int nNumber, const CPlanEntry& entry) {
    m_out << m_line->Entry(entry, ranked_plans::PlanLine(nNumber, entry));
}

void CPlanJsonStream::EndEntries(int nMore) {
    m_line->End(nMore, ranked_plans::MoreLine(nMore), m_out);
    m_out << '\n';
    m_line.reset();
    // From here Close does nothing, so the line is not ended twice.
    MarkEnded();
}
