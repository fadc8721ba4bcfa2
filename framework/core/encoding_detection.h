// Deciding a data file's encoding as it is opened, before any line is read:
//   1. a byte-order mark: UTF-8, UTF-16 little- or big-endian;
//   2. else, when the data (up to the first 0x1A, which ends it) is valid
//      UTF-8 throughout and holds a character beyond ASCII: UTF-8;
//   3. else GBK, read as it always was.
// The check streams over the file in blocks and holds one block at a time,
// so a 100 MB file costs no more memory than a small one. The first block is
// handed on to the reader; only when it is valid UTF-8 to its last byte is
// the rest of the file checked and the stream taken back to its start. A GBK
// file is almost always decided by its first Chinese character, which is
// almost never valid UTF-8, so it costs a scan of one block at most.
#pragma once

#include <functional>
#include <string>

#include "framework/core/file_stream.h"
#include "framework/core/text_encoding.h"

struct CTextHead {
    TextEncoding encoding = TextEncoding::gbk;  // gbk, utf8, utf16le or utf16be
    // The bytes read from the start that the reader takes before the
    // stream's own, without a byte-order mark of the chosen encoding.
    std::string bytes;
};

// Reads the start of the stream and settles the encoding: requested when it
// is not detect (utf16 then still takes its byte order from the mark).
// A read error ends the check as the end of the file would; the reader meets
// the error again where the stream stands. When the rest of a file must be
// checked and the stream cannot go back to its start (a pipe), the first
// block alone decides. shouldStop is asked between blocks; once it says
// stop, the answer no longer matters.
CTextHead ReadTextHead(CReadStream& stream, TextEncoding requested, const std::function<bool()>& shouldStop);
