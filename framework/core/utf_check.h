// Checking UTF-8 and decoding UTF-16 a block at a time, for the data-file
// reader. Both stop at the first malformed sequence, and both tell a
// sequence cut by the end of the block (more bytes may complete it) from one
// that can never be valid.
#pragma once

#include <cstddef>
#include <string>

struct CUtfCheck {
    std::size_t nValid = 0;   // bytes from the start that make whole valid characters
    bool bMalformed = false;  // the bytes after them begin a malformed sequence
    bool bNonAscii = false;   // the valid part holds a character beyond ASCII
};

// Valid UTF-8 is the shortest form of a scalar value: no overlong forms, no
// surrogates, nothing above U+10FFFF.
CUtfCheck CheckUtf8(const char* bytes, std::size_t count);

// Decodes UTF-16 code units (little- or big-endian) and appends them as
// UTF-8. A high surrogate must be followed by a low one and a low one must
// follow a high one.
CUtfCheck AppendUtf16AsUtf8(const char* bytes, std::size_t count, bool bBigEndian, std::string& utf8);
