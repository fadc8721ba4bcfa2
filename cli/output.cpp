// Terminal output of data text.
#include "cli/output.h"

#include <string_view>

#include "framework/encoding/mbcs.h"

// Data text reaches the terminal in two stages: the converter changes its encoding, then the
// stream writes the result. Escaping works on the bytes before conversion, so WriteEscaped sends
// unescaped runs through Write and the ASCII escapes straight to the stream.
CTextOutput::CTextOutput(std::FILE* stream, bool raw, const std::string& dataEncoding)
    : m_stream(stream, raw, dataEncoding), m_converter(dataEncoding, raw ? std::string() : TerminalEncoding()) {}

void CTextOutput::Write(const std::string& text) { m_stream.Write(m_converter.ConvertLenient(text)); }

namespace {

const char* EscapeOf(unsigned char byte) {
    switch (byte) {
        case '\t': return "\\t";
        case '\r': return "\\r";
        case '\v': return "\\v";
        case '\f': return "\\f";
        case '\\': return "\\\\";
        default: return nullptr;
    }
}

}  // namespace

void CTextOutput::WriteEscaped(const CString& text) {
    const std::string_view bytes = text.View();
    std::string run;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = mbcs::CharLength(bytes.data(), bytes.size(), pos);
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        const char* escape = length == 1 ? EscapeOf(byte) : nullptr;
        if (escape == nullptr && length == 1 && byte < 0x20) {
            // The pending run goes out first to keep the order: "a", TAB, "b" becomes three
            // writes, a, \t and b.
            Write(run);
            run.clear();
            WritePlain(HexEscape(byte).c_str());
        } else if (escape != nullptr) {
            Write(run);
            run.clear();
            WritePlain(escape);
        } else {
            run.append(bytes.substr(pos, length));
        }
        pos += length;
    }
    // Writes what follows the last escape, or the whole text if nothing was escaped.
    Write(run);
}
