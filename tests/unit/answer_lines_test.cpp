// Counting a level's bytes: an answer longer than any text can hold is
// refused while it is counted, before it is walked to its end.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/exceptions.h"
#include "search/common/answer_lines.h"

namespace {

TEST(LineCounterTest, StopsAtTheMostATextCanHold) {
    const CString name(std::string(1 << 20, 'x'));   // a line of 1 MiB and 11 bytes
    CLineCounter counter;
    const std::size_t linesThatFit = CString::kMaxLength / (static_cast<std::size_t>(name.GetLength()) + 11);
    for (std::size_t i = 0; i < linesThatFit; ++i) answer_lines::StopToStopDirect(counter, name);
    EXPECT_LE(counter.Bytes(), CString::kMaxLength);
    EXPECT_THROW(answer_lines::StopToStopDirect(counter, name), CMemoryException);
}

}  // namespace
