// How far an import has gone, for a line on the terminal and the window's
// title: the bytes of its input consumed out of their total, as a whole
// percentage. The importers count bytes where they read their input (beside
// the stop function of import_stop.h, at the same points); the display is
// told only when the percentage grows, so it hears at most 101 times however
// large the input, and never sees it go back. A total that the reading
// passes (a table read twice) holds at 99% until the import has finished.
#pragma once

#include <cstdint>
#include <functional>

// Told each new percentage, 0 to 100.
using ProgressFunction = std::function<void(int percent)>;

class CImportProgress {
public:
    explicit CImportProgress(ProgressFunction report = {}) : m_report(std::move(report)) {}

    // Adds bytes the import will read to the total.
    void AddTotal(std::uint64_t bytes) { m_total += bytes; }
    // Counts bytes read.
    void Consume(std::uint64_t bytes);
    // The import has read all it reads: 100%.
    void Finish() { Report(100); }

private:
    void Report(int percent);

    ProgressFunction m_report;
    std::uint64_t m_total = 0;
    std::uint64_t m_consumed = 0;
    int m_percent = -1;
};

// Counts bytes on a progress that may be absent.
inline void ConsumeInput(CImportProgress* progress, std::uint64_t bytes) {
    if (progress != nullptr) progress->Consume(bytes);
}
