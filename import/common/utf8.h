// UTF-8 as the feed's tables hold it: checking that bytes are well-formed
// and stepping through them by code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace utf8 {

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF).
bool IsValid(std::string_view text);

// Decodes the code point that starts at text[pos] of valid UTF-8 and moves
// pos past it.
char32_t Next(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point.
void Append(std::string& out, char32_t codePoint);

}  // namespace utf8
