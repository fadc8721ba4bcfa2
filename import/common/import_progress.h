// How far an import has gone, for a line on the terminal and the window's
// title: the bytes of its input consumed out of their total, as a whole
// percentage. The importers count bytes where they read their input (beside
// the stop function of import_stop.h, at the same points); the display is
// told only when the percentage grows, so it hears at most 101 times however
// large the input, and never sees it go back. A total that the reading
// passes (a table read twice) holds at 99% until the import has finished.
// Both displays stay quiet for the import's first second (CProgressQuietStart).
#pragma once

#include <chrono>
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

// The display's rule: nothing is shown until the import has run a while, a
// second unless told otherwise, so a quick import leaves the terminal and
// the window's title alone. Made as the import starts.
class CProgressQuietStart {
public:
    static constexpr std::chrono::milliseconds kQuietTime = std::chrono::seconds(1);

    explicit CProgressQuietStart(std::chrono::milliseconds quietTime = kQuietTime)
        : m_start(std::chrono::steady_clock::now()), m_quietTime(quietTime) {}

    // True once the quiet time has passed: percentages may be shown.
    bool IsOver() const { return std::chrono::steady_clock::now() - m_start >= m_quietTime; }

private:
    std::chrono::steady_clock::time_point m_start;
    std::chrono::milliseconds m_quietTime;
};
