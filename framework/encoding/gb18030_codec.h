// GB18030, the program's text encoding, to and from Unicode. GBK text is
// GB18030 text with the same bytes; GB18030 holds every Unicode character,
// in one, two or four bytes (four: lead byte, digit, lead byte, digit). The
// mapping is GB18030-2005's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gb18030 {

// The character that starts at text[pos]: answers its length in bytes and
// sets codePoint; answers 0 when no valid character starts there (a byte
// 0x80 or 0xFF, a lead byte that nothing valid follows, a four-byte code
// that stands for no character).
std::size_t Decode(std::string_view text, std::size_t pos, char32_t& codePoint);

// Appends the bytes of a Unicode scalar value (U+0000 to U+10FFFF, not a
// surrogate); false, and nothing appended, for anything else.
bool AppendEncoded(char32_t codePoint, std::string& out);

// True when every byte belongs to a valid character.
bool IsValid(std::string_view text);

// What ToUtf16 makes of a byte that starts no valid character.
enum class InvalidByte {
    keep,     // the lone surrogate U+DC00 + byte: FromUtf16 gives it back
    replace,  // U+FFFD, for text that is only shown
};

// A whole text as UTF-16: the one conversion for the window, the console and
// the system's converters. With InvalidByte::keep FromUtf16 gives every text
// back byte for byte, also one that is not valid GB18030.
std::u16string ToUtf16(std::string_view text, InvalidByte invalid = InvalidByte::keep);
// The reverse: the lone surrogates U+DC80 to U+DCFF become their bytes again,
// any other lone surrogate becomes "?".
std::string FromUtf16(std::u16string_view text);

}  // namespace gb18030
