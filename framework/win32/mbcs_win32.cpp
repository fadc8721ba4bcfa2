// Lead-byte test answered by the system for its ANSI code page.
#include <windows.h>

#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace mbcs

// UTF-8 to GB18030 through UTF-16 with the system's tables (code page
// 54936), never the ANSI code page: the held text is GB18030 in every locale.
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/gb18030.h"
#include "framework/core/utf_check.h"

namespace {
constexpr UINT kGb18030CodePage = 54936;
}

struct CGb18030Encoder::Impl {};

CGb18030Encoder::CGb18030Encoder() : m_impl(new Impl) {}

CGb18030Encoder::~CGb18030Encoder() = default;

bool CGb18030Encoder::AppendUtf8(std::string_view utf8, std::string& gb18030) {
    if (utf8.empty()) return true;
    const int inLength = static_cast<int>(utf8.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide;
    WithLibraryOutOfMemory([&] { wide.resize(static_cast<std::size_t>(wideLength)); });
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), inLength, &wide[0], wideLength);
    const int outLength =
        WideCharToMultiByte(kGb18030CodePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (outLength <= 0) return false;
    const std::size_t start = gb18030.size();
    WithLibraryOutOfMemory([&] { gb18030.resize(start + static_cast<std::size_t>(outLength)); });
    WideCharToMultiByte(kGb18030CodePage, 0, wide.data(), wideLength, &gb18030[start], outLength, nullptr, nullptr);
    return true;
}

// A path that is not valid UTF-8 came from an A function in the ANSI code
// page (see file_stream_win32.cpp) and is shown as it stands.
std::string PathAsText(const std::string& path) {
    const CUtfCheck check = CheckUtf8(path.data(), path.size());
    if (check.bMalformed || check.nValid < path.size()) return path;
    std::string text;
    CGb18030Encoder encoder;
    return encoder.AppendUtf8(path, text) ? text : path;
}
