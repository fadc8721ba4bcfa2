// UTF-8 and UTF-16: the one reader and writer of each. Checking UTF-8 and
// decoding UTF-16 work a block at a time for the data-file reader: both stop
// at the first malformed sequence, and both tell a sequence cut by the end
// of the block (more bytes may complete it) from one that can never be
// valid. Valid UTF-8 is the shortest form of a scalar value: no overlong
// forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct CUtfCheck {
    std::size_t nValid = 0;   // bytes from the start that make whole valid characters
    bool bMalformed = false;  // the bytes after them begin a malformed sequence
    bool bNonAscii = false;   // the valid part holds a character beyond ASCII
};

CUtfCheck CheckUtf8(const char* bytes, std::size_t count);

// Decodes UTF-16 code units (little- or big-endian) and appends them as
// UTF-8. A high surrogate must be followed by a low one and a low one must
// follow a high one.
CUtfCheck AppendUtf16AsUtf8(const char* bytes, std::size_t count, bool bBigEndian, std::string& utf8);

namespace utf8 {

// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsValid(std::string_view text);

// Decodes the code point that starts at text[pos] of valid UTF-8 and moves
// pos past it.
char32_t Next(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point.
void Append(std::string& out, char32_t codePoint);

// A whole text as UTF-16; a byte that starts no valid sequence becomes
// U+FFFD.
std::u16string ToUtf16(std::string_view text);

}  // namespace utf8

namespace utf16 {

// Appends a scalar value as one code unit or a surrogate pair.
void Append(std::u16string& out, char32_t codePoint);

// The scalar value of a surrogate pair.
inline char32_t FromSurrogates(char32_t high, char32_t low) { return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00); }

// A whole text as UTF-8; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace utf16
