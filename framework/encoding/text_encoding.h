// The encodings a data file is read in. Text is held in GB18030 once read:
// a GBK file keeps its bytes (GBK is a subset of GB18030), a UTF-8 or UTF-16
// file is converted as it is read, so names compare byte for byte alike
// whichever encoding the file was saved in.
#pragma once

enum class TextEncoding {
    detect,   // decided from the file itself (see encoding_detection.h)
    gbk,      // bytes kept as they are: GBK, or a multibyte encoding the user named
    utf8,     // a leading byte-order mark is skipped
    utf16,    // the byte-order mark decides; little-endian without one
    utf16le,
    utf16be,
};

// The byte that ends a data file's text wherever it stands (0x1A, the old
// end-of-file mark); what follows it is never read.
constexpr char kEndOfData = 0x1A;

// "GBK", "UTF-8" or "UTF-16", for messages (encoding_detection.cpp).
const char* TextEncodingName(TextEncoding encoding);
