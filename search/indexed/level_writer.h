// Writes one level's answer lines. The level is walked twice: once to count
// its bytes and once to write them into storage of exactly that size, so a
// level of millions of lines is never copied while it grows and holds no
// more memory than its own text.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/core/text.h"

namespace indexed_search {

class CLineCounter {
public:
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        ((m_nBytes += Length(pieces)), ...);
    }
    std::size_t Bytes() const { return m_nBytes; }

private:
    static std::size_t Length(const CString& str) { return static_cast<std::size_t>(str.GetLength()); }
    template <std::size_t N>
    static std::size_t Length(const char (&)[N]) { return N - 1; }

    std::size_t m_nBytes = 0;
};

class CLineWriter {
public:
    explicit CLineWriter(CString& text) : m_text(text) {}
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        (Append(pieces), ...);
    }

private:
    void Append(const CString& str) { m_text.Append(str.View()); }
    template <std::size_t N>
    void Append(const char (&literal)[N]) { m_text.Append(std::string_view(literal, N - 1)); }

    CString& m_text;
};

// walk(sink) calls sink.Line(pieces...) once for each line of the level, in
// order, and must call it the same way each time.
template <typename Walk>
void WriteLevel(CString& strResult, Walk&& walk) {
    CLineCounter counter;
    walk(counter);
    if (counter.Bytes() == 0) return;
    strResult.Preallocate(static_cast<std::size_t>(strResult.GetLength()) + counter.Bytes());
    CLineWriter writer(strResult);
    walk(writer);
}

}  // namespace indexed_search
