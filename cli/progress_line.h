// An import's progress on the terminal: one line on standard error,
// rewritten in place, from the first percentage after the import's quiet
// start (import_progress.h); nothing when standard error is redirected to a
// file or a pipe, so scripts and logs see only the import's own message.
#pragma once

#include <chrono>
#include <cstdio>

#include "import/common/import_progress.h"

class CProgressLine {
public:
    // quietStart: how long an import runs before its line appears.
    explicit CProgressLine(std::FILE* stream,
                           std::chrono::milliseconds quietStart = CProgressQuietStart::kQuietTime);
    ~CProgressLine() { Clear(); }
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    // Shows the percentage read (import_progress.h tells it only when it grows).
    void Show(int percent);
    // Removes the line, when one is shown, before the import's message.
    void Clear();

private:
    std::FILE* m_stream;
    bool m_terminal;
    CProgressQuietStart m_quietStart;
    bool m_shown = false;
};
