// Writing the data file's text to the terminal: escaping for --dump and
// conversion to the terminal's encoding unless --raw (on Windows: to a
// console as UTF-16, see cli/console.h).
#pragma once

#include <cstdio>
#include <string>

#include "cli/console.h"
#include "framework/encoding/text_converter.h"
#include "framework/core/text.h"

class CTextOutput {
public:
    // raw: bytes are written unchanged; otherwise converted from the data
    // encoding to the terminal's.
    CTextOutput(std::FILE* stream, bool raw, const std::string& dataEncoding);

    bool IsValid() const { return m_converter.IsValid(); }

    // Writes text as it stands (converted unless raw).
    void Write(const std::string& text);
    // Writes a name with the bytes that would make a dump line ambiguous
    // escaped: TAB \t, CR \r, VT \v, FF \f, backslash \\, other bytes below
    // 0x20 as \xHH. Steps by whole characters, so a trail byte 0x5C stays.
    void WriteEscaped(const CString& text);
    void WritePlain(const char* ascii) { m_stream.Write(ascii); }

private:
    CConsoleText m_stream;
    CTextConverter m_converter;
};
