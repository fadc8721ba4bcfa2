// Deciding a data file's encoding as it is opened, before any line is read:
//   1. a byte-order mark: UTF-8, UTF-16 little- or big-endian;
//   2. else, judged on the file's first 64 KB (the whole file when shorter,
//      up to a first 0x1A, which ends the data): UTF-8 when that text holds
//      no malformed UTF-8 sequence and a character beyond ASCII, or when at
//      least 8 valid characters beyond ASCII come before its first
//      malformed sequence (GBK text practically never forms 8 in a row);
//   3. else GBK, read as it always was.
// The file is read once: the bytes judged are handed on to the reader, and
// a malformed sequence later in a UTF-8 file ends the load at its line.
#pragma once

#include <cstddef>
#include <string>

#include "framework/core/file_stream.h"
#include "framework/core/text_encoding.h"

struct CTextHead {
    TextEncoding encoding = TextEncoding::gbk;  // gbk, utf8, utf16le or utf16be
    // The bytes read from the start that the reader takes before the
    // stream's own, without a byte-order mark of the chosen encoding.
    std::string bytes;
};

// How much of a file's start decides between UTF-8 and GBK.
constexpr std::size_t kEncodingHeadSize = 64 * 1024;
// The valid characters beyond ASCII before a malformed sequence that still
// make a file UTF-8.
constexpr std::size_t kUtf8CharactersBeforeMalformed = 8;

// Rule 2 on the head of a file: atEnd when the head is the whole file (a
// character cut at its end is then malformed; else the next bytes may
// complete it).
TextEncoding DetectFromHead(const char* bytes, std::size_t count, bool atEnd);

// Reads the start of the stream and settles the encoding: requested when it
// is not detect (utf16 then still takes its byte order from the mark).
// A read error ends the check as the end of the file would; the reader meets
// the error again where the stream stands.
CTextHead ReadTextHead(CReadStream& stream, TextEncoding requested);
