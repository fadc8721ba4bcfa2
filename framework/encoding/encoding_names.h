// The encoding names the program knows, in one table: what --encoding names
// on Windows, what a layer's .cpg may name, and how the loader reads a file
// in each. iconv (on POSIX) knows more names than these and is given the
// name as it was written.
#pragma once

#include <string>

#include "framework/encoding/text_encoding.h"

struct CEncodingName {
    const char* name;       // as written, ASCII letters upper case
    const char* encoding;   // the converters' name for text so labelled
    unsigned codePage;      // the Windows code page; 0 for none
    TextEncoding reading;   // how the loader reads a file in it
};

// The row for a name, letter case ignored; null for a name not in the table.
const CEncodingName* FindEncodingName(const std::string& name);

// The first row with the code page; null when none has it.
const CEncodingName* FindCodePage(unsigned codePage);

// The Windows code page for a name: the table's, else the number of a
// "CPnnn" or "WINDOWS-nnn" name; 0 when there is none.
unsigned WindowsCodePageOf(const std::string& name);

// The name in the form names are compared in: ASCII letters uppercased.
std::string EncodingNameKey(std::string name);
