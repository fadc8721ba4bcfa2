// Reading the start of a data file and settling its encoding by the rules of
// framework/encoding/encoding_detection.h, so that the file is read once:
// the bytes judged are handed on to the reader.
#pragma once

#include <string>

#include "framework/core/file_stream.h"
#include "framework/encoding/text_encoding.h"

struct CTextHead {
    TextEncoding encoding = TextEncoding::gbk;  // gbk, utf8, utf16le or utf16be
    // The bytes read from the start that the reader takes before the
    // stream's own, without a byte-order mark of the chosen encoding.
    std::string bytes;
};

// Reads the start of the stream and settles the encoding: requested when it
// is not detect (utf16 then still takes its byte order from the mark).
// A read error ends the check as the end of the file would; the reader meets
// the error again where the stream stands.
CTextHead ReadTextHead(CReadStream& stream, TextEncoding requested);
