// The progress line: "kelvaro-query: 正在导入… 37%" after a carriage return.
#include "cli/progress_line.h"

#include <string>

#include "cli/output.h"

#ifdef _WIN32
#include "cli/console.h"
#else
#include <unistd.h>
#endif

namespace {

// Wider than the line, so that blanks wipe it out.
constexpr char kBlankLine[] = "\r                                        \r";

// Keeps one progress line on a terminal by rewriting it in place. Show draws it and Clear wipes
// it, with m_shown telling Clear whether there is anything to wipe.
bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return CConsoleText(stream, false, "GBK").IsConsole();
#else
    return ::isatty(::fileno(stream)) != 0;
#endif
}

}  // namespace

CProgressLine::CProgressLine(std::FILE* stream, std::chrono::milliseconds quietStart)
    : m_stream(stream), m_terminal(IsTerminal(stream)), m_quietStart(quietStart) {}

void CProgressLine::Show(int percent) {
    if (!m_terminal || !m_quietStart.IsOver()) return;
    CTextOutput out(m_stream, false, "GBK");
    // The carriage return puts the new text over the old; as the percentage only grows, the text
    // never gets shorter and leaves no stray characters.
    out.Write("\rkelvaro-query: 正在导入… " + std::to_string(percent) + "%");
    std::fflush(m_stream);
    m_shown = true;
}

void CProgressLine::Clear() {
    if (!m_shown) return;
    CTextOutput(m_stream, false, "GBK").WritePlain(kBlankLine);
    std::fflush(m_stream);
    m_shown = false;
}
