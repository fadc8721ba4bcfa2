// The program's multibyte text (GB18030, of which GBK is a part): which
// bytes start a two-byte character. Every scan of text steps by whole
// characters, so a trail byte is never taken for a blank, a "$" or a letter.
// A four-byte character (lead byte, digit, lead byte, digit) steps as two
// two-byte ones, which never splits it either.
#pragma once

#include <cstddef>
#include <string_view>

namespace mbcs {

// True when the byte starts a two-byte character: 0x81 to 0xFE, by the GBK
// rules on every system, never the system's ANSI code page (an English
// Windows has no lead bytes at all). The only place this rule is written.
inline bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Length in bytes of the character that starts at text[pos]: 2 for a lead
// byte followed by another byte, else 1 (a lone lead byte at the end counts
// as one character of its own).
inline std::size_t CharLength(const char* text, std::size_t length, std::size_t pos) {
    return (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < length) ? 2 : 1;
}
inline std::size_t CharLength(std::string_view text, std::size_t pos) { return CharLength(text.data(), text.size(), pos); }

// Whitespace as the loader trims it: blank, TAB, LF, VT, FF, CR. A byte of a
// multibyte character never counts.
inline bool IsWhitespaceByte(unsigned char byte) {
    return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

}  // namespace mbcs
