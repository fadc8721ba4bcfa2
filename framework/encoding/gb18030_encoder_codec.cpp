// UTF-8 to GB18030 through the program's own codec (gb18030_codec.h), never
// the system's tables: Wine has no code page 54936, and the ANSI code page is
// the wrong one in most locales. One codec for the loader, the console and
// the window means a character reads back as the same character wherever it
// is shown. The Windows build takes this file in place of the iconv one.
#include <string>

#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/gb18030_encoder.h"
#include "framework/encoding/utf.h"

struct CGb18030Encoder::Impl {};

CGb18030Encoder::CGb18030Encoder() : m_impl(new Impl) {}

CGb18030Encoder::~CGb18030Encoder() = default;

bool CGb18030Encoder::AppendUtf8(std::string_view utf8, std::string& gb18030) {
    if (!utf8::IsValid(utf8)) return false;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (!gb18030::AppendEncoded(utf8::Next(utf8, pos), gb18030)) return false;
    }
    return true;
}

// A path that is not valid UTF-8 came from an A function in the ANSI code
// page (see file_stream_win32.cpp) and is shown as it stands.
std::string PathAsText(const std::string& path) {
    if (!utf8::IsValid(path)) return path;
    std::string text;
    CGb18030Encoder encoder;
    return encoder.AppendUtf8(path, text) ? text : path;
}
