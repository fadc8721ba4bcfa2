// Deciding a data file's encoding as it is opened, before any line is read:
//   1. a byte-order mark: UTF-8, UTF-16 little- or big-endian;
//   2. else, judged on the file's first 64 KB (the whole file when shorter,
//      up to a first 0x1A, which ends the data): UTF-8 when that text holds
//      no malformed UTF-8 sequence and a character beyond ASCII, or when at
//      least 8 valid characters beyond ASCII come before its first
//      malformed sequence (GBK text practically never forms 8 in a row);
//   3. else GBK, read as it always was.
// The file is read once (framework/core/text_head.h): the bytes judged are
// handed on to the reader, and a malformed sequence later in a UTF-8 file
// ends the load at its line.
#pragma once

#include <cstddef>
#include <string>

#include "framework/encoding/text_encoding.h"

// How much of a file's start decides between UTF-8 and GBK.
constexpr std::size_t kEncodingHeadSize = 64 * 1024;
// The valid characters beyond ASCII before a malformed sequence that still
// make a file UTF-8.
constexpr std::size_t kUtf8CharactersBeforeMalformed = 8;

// The encoding a byte-order mark at the start names (rule 1); detect when
// there is none.
TextEncoding ByteOrderMark(const std::string& bytes);

// The length of the byte-order mark of the encoding at the start of bytes;
// 0 when they do not start with it.
std::size_t ByteOrderMarkLength(const std::string& bytes, TextEncoding encoding);

// Rule 2 on the head of a file: atEnd when the head is the whole file (a
// character cut at its end is then malformed; else the next bytes may
// complete it).
TextEncoding DetectFromHead(const char* bytes, std::size_t count, bool atEnd);

// When the head ends inside a UTF-8 character, the bytes still to read to
// complete it, so that a character across the head's end is judged whole.
std::size_t BytesToCompleteLastCharacter(const std::string& head);
