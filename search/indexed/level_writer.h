// Writes one level's answer lines. The level is walked twice: once to count
// its bytes and once to write them into room of exactly that size, so a
// level of millions of lines is never copied while it grows and holds no
// more memory than its own text.
#pragma once

#include <cstddef>
#include <string_view>

#include "search/common/answer_lines.h"

namespace indexed_search {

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
