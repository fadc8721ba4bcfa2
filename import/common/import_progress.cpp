// The percentage of an import's input read.
#include "import/common/import_progress.h"

// Turns bytes read into a percentage, passed on only when it rises. Consume stops at 99, so 100
// takes a direct call of Report.
void CImportProgress::Consume(std::uint64_t bytes) {
    m_consumed += bytes;
    if (m_total == 0) return;
    const std::uint64_t percent = m_consumed >= m_total ? 99 : m_consumed * 100 / m_total;
    Report(static_cast<int>(percent > 99 ? 99 : percent));
}

void CImportProgress::Report(int percent) {
    if (percent <= m_percent) return;
    m_percent = percent;
    if (m_report) m_report(percent);
}
