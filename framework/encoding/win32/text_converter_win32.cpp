// Conversion through UTF-16 with the system's code pages; GB18030 through
// the program's own codec (gb18030_codec.h), which needs no code page 54936.
#include "framework/encoding/text_converter.h"

#include <windows.h>

#include "framework/encoding/encoding_names.h"
#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/gb18030_encoder.h"

namespace {

constexpr UINT kGb18030 = 54936;

}  // namespace

// Converts through UTF-16 with the system's tables. Where the terminal is
// concerned (an empty name) bytes pass through: a console is written wide
// (by the command-line tool), a file or a pipe takes the data's bytes.
struct CTextConverter::Impl {
    bool passThrough = false;
    UINT from = 0;
    UINT to = 0;

    bool Convert(std::string_view text, std::string& out) const {
        out.clear();
        if (text.empty()) return true;
        std::wstring wide;
        if (!ToWide(text, wide)) return false;
        if (to == kGb18030) {
            // Through UTF-8 and the loader's own encoder, which needs no
            // code page 54936 (Wine has none).
            std::string utf8;
            CGb18030Encoder encoder;
            return FromWide(CP_UTF8, wide, utf8) && encoder.AppendUtf8(utf8, out);
        }
        return FromWide(to, wide, out);
    }

    bool ToWide(std::string_view text, std::wstring& wide) const {
        if (from == kGb18030) {
            if (!gb18030::IsValid(text)) return false;
            const std::u16string units = gb18030::ToUtf16(text);
            wide.assign(units.begin(), units.end());
            return true;
        }
        const int inLength = static_cast<int>(text.size());
        const int wideLength = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), inLength, nullptr, 0);
        if (wideLength <= 0) return false;
        wide.assign(static_cast<std::size_t>(wideLength), L'\0');
        MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), inLength, &wide[0], wideLength);
        return true;
    }

    static bool FromWide(UINT codePage, const std::wstring& wide, std::string& out) {
        // UTF-8 encodes every character and takes no flags.
        const bool lossless = codePage == CP_UTF8;
        const DWORD flags = lossless ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        BOOL* usedDefaultPtr = lossless ? nullptr : &usedDefault;
        const int wideLength = static_cast<int>(wide.size());
        const int outLength =
            WideCharToMultiByte(codePage, flags, wide.data(), wideLength, nullptr, 0, nullptr, usedDefaultPtr);
        if (outLength <= 0 || usedDefault) return false;
        out.resize(static_cast<std::size_t>(outLength));
        WideCharToMultiByte(codePage, flags, wide.data(), wideLength, &out[0], outLength, nullptr, usedDefaultPtr);
        return !usedDefault;
    }
};

CTextConverter::CTextConverter(const std::string& from, const std::string& to) : m_impl(new Impl) {
    if (from.empty() || to.empty() || EncodingNameKey(from) == EncodingNameKey(to)) {
        m_impl->passThrough = true;
        return;
    }
    m_impl->from = WindowsCodePageOf(from);
    m_impl->to = WindowsCodePageOf(to);
}

CTextConverter::~CTextConverter() = default;

// GB18030 is converted by the program itself where the system lacks it.
bool CTextConverter::IsValid() const {
    auto known = [](UINT codePage) { return codePage == kGb18030 || (codePage != 0 && IsValidCodePage(codePage)); };
    return m_impl->passThrough || (known(m_impl->from) && known(m_impl->to));
}

// Text that cannot be converted whole is written as it stands.
std::string CTextConverter::ConvertLenient(const std::string& text) const {
    std::string converted;
    if (m_impl->passThrough || !m_impl->Convert(text, converted)) return text;
    return converted;
}

bool CTextConverter::ConvertStrict(std::string_view text, std::string& converted) const {
    if (m_impl->passThrough) {
        converted.assign(text);
        return true;
    }
    return m_impl->Convert(text, converted);
}

std::string TerminalEncoding() { return ""; }
