// Deciding a data file's encoding as it is opened, before any line is read:
//   1. a byte-order mark: UTF-8, UTF-16 little- or big-endian;
//   2. else, judged on the file's first 64 KB (the whole file when shorter,
//      up to a first 0x1A, which ends the data): UTF-16 without a mark when
//      its blanks or line ends are UTF-16 units (20 00, 0D 00 0A 00
//      little-endian; 00 20, 00 0D 00 0A big-endian), no unit is 0000 and
//      most NUL bytes stand on the side ASCII puts them, in one unit of 16
//      at least;
//   3. else, on the same bytes: UTF-8 when that text holds no malformed
//      UTF-8 sequence and a character beyond ASCII
//      (unless it is all 2-byte sequences that read as GBK, see the .cpp),
//      or when at least 8 valid sequences of 3 or 4 bytes come before its
//      first malformed sequence (Chinese in UTF-8 is made of them; GBK text
//      practically never forms them, though many GBK characters are valid
//      2-byte sequences);
//   4. else GBK, read as it always was.
// The file is read once (framework/core/text_head.h): the bytes judged are
// handed on to the reader, and a malformed sequence later in a UTF-8 file
// ends the load at its line.
#pragma once

#include <cstddef>
#include <string>

#include "framework/encoding/text_encoding.h"

// How much of a file's start decides between UTF-8 and GBK.
constexpr std::size_t kEncodingHeadSize = 64 * 1024;
// The valid 3- and 4-byte sequences before a malformed sequence that still
// make a file UTF-8.
constexpr std::size_t kUtf8LongSequencesBeforeMalformed = 8;

// The encoding a byte-order mark at the start names (rule 1); detect when
// there is none.
TextEncoding ByteOrderMark(const std::string& bytes);

// The length of the byte-order mark of the encoding at the start of bytes;
// 0 when they do not start with it.
std::size_t ByteOrderMarkLength(const std::string& bytes, TextEncoding encoding);

// Rules 2 and 3 on the head of a file: atEnd when the head is the whole file (a
// character cut at its end is then malformed; else the next bytes may
// complete it).
TextEncoding DetectFromHead(const char* bytes, std::size_t count, bool atEnd);

// When the head ends inside a UTF-8 character, the bytes still to read to
// complete it, so that a character across the head's end is judged whole.
std::size_t BytesToCompleteLastCharacter(const std::string& head);
