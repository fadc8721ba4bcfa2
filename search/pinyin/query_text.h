// What a typed text asks of the pinyin search: the query with blanks removed
// and letters made small, and whether it is a pinyin query at all.
#pragma once

#include <string>
#include <string_view>

namespace pinyin {

// The typed text without its blanks (U+0020), ASCII letters lowered.
std::string NormaliseQuery(std::string_view typed);
// True when the normalised query is not empty and holds only ASCII letters
// and digits: only such a query is matched by readings.
bool IsPinyinQuery(std::string_view normalised);

// True when the entry begins with the typed text, ASCII letter case ignored.
// Steps by whole characters, so a trail byte is compared only as it stands.
bool BeginsWithTyped(std::string_view entry, std::string_view typed);

}  // namespace pinyin
