// GB18030's four-byte characters by the standard's arithmetic, for systems
// whose own tables lack GB18030 (Wine has no code page 54936): the two-byte
// part is GBK's, which every system has.
#pragma once

#include <cstdint>
#include <string>

// Appends the four bytes that encode the code point, when it is one of the
// characters GB18030 encodes in four bytes; false otherwise (ASCII, a
// character of the two-byte part, a surrogate, beyond U+10FFFF).
bool AppendGb18030FourByte(std::uint32_t codePoint, std::string& out);

// The code point of a four-byte sequence; false when the bytes are not one
// or stand for no character.
bool DecodeGb18030FourByte(const unsigned char* bytes, std::uint32_t& codePoint);
