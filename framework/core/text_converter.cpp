// iconv-based conversion where the platform has it.
#include "framework/core/text_converter.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <cstdlib>
#include <cstring>
#include <windows.h>

#include "framework/core/gb18030.h"
#else
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#endif

// Uppercases by hand because toupper follows the locale. Only case is evened out: "utf-8" equals
// "UTF-8", but "UTF8" stays a different key.
std::string EncodingNameKey(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

// Two digits are kept even for small values, so byte 5 gives \x05.
std::string HexEscape(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

#ifdef _WIN32

namespace {

constexpr UINT kGb18030 = 54936;

}  // namespace

UINT WindowsCodePageOf(const std::string& name) {
    const std::string upper = EncodingNameKey(name);
    if (upper == "GBK" || upper == "GB2312" || upper == "CP936") return 936;
    if (upper == "GB18030") return 54936;
    if (upper == "BIG5" || upper == "CP950") return 950;
    if (upper == "UTF-8" || upper == "UTF8") return CP_UTF8;
    if (upper == "SHIFT_JIS" || upper == "CP932") return 932;
    if (upper == "EUC-KR" || upper == "CP949") return 949;
    // Other names are read by their number: "windows-1251" gives 1251. A prefix with no digits, or
    // with anything else after it, falls through to 0.
    for (const char* prefix : {"CP", "WINDOWS-"}) {
        const std::size_t length = std::strlen(prefix);
        if (upper.compare(0, length, prefix) == 0 && upper.size() > length &&
            upper.find_first_not_of("0123456789", length) == std::string::npos) {
            return static_cast<UINT>(std::strtoul(upper.c_str() + length, nullptr, 10));
        }
    }
    return 0;
}

// Converts through UTF-16 with the system's tables. Where the terminal is
// concerned (an empty name) bytes pass through: a console is written wide
// (by the command-line tool), a file or a pipe takes the data's bytes.
struct CTextConverter::Impl {
    bool passThrough = false;
    UINT from = 0;
    UINT to = 0;

    bool Convert(const std::string& text, std::string& out) const {
        out.clear();
        // Empty text is answered here because the system calls report 0 for it, which the helpers
        // below take as failure.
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

    bool ToWide(const std::string& text, std::wstring& wide) const {
        if (from == kGb18030) return WideFromGb18030(text, wide);
        const int inLength = static_cast<int>(text.size());
        // The first call only measures and the second fills. MB_ERR_INVALID_CHARS makes a
        // malformed sequence fail the call instead of being replaced silently.
        const int wideLength = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), inLength, nullptr, 0);
        if (wideLength <= 0) return false;
        wide.assign(static_cast<std::size_t>(wideLength), L'\0');
        MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), inLength, &wide[0], wideLength);
        return true;
    }

    static bool FromWide(UINT codePage, const std::wstring& wide, std::string& out) {
        // UTF-8 encodes every character and takes no flags.
        const bool lossless = codePage == CP_UTF8;
        // Without this flag the system may put a similar-looking character in place of one the
        // code page lacks, and the loss would go unreported.
        const DWORD flags = lossless ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        // The system accepts no used-default pointer for UTF-8, so null is passed there. For other
        // code pages the flag it sets turns a replaced character into a failure.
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
    // An unknown name leaves 0 here, which IsValid() then reports.
    m_impl->to = WindowsCodePageOf(to);
}

CTextConverter::~CTextConverter() = default;

// GB18030 is converted by the program itself where the system lacks it.
bool CTextConverter::IsValid() const {
    // 54936 counts as known without asking the system, since Convert() handles it with the
    // program's own code in both directions.
    auto known = [](UINT codePage) { return codePage == kGb18030 || (codePage != 0 && IsValidCodePage(codePage)); };
    return m_impl->passThrough || (known(m_impl->from) && known(m_impl->to));
}

// Text that cannot be converted whole is written as it stands.
std::string CTextConverter::ConvertLenient(const std::string& text) const {
    std::string converted;
    if (m_impl->passThrough || !m_impl->Convert(text, converted)) return text;
    return converted;
}

bool CTextConverter::ConvertStrict(const std::string& text, std::string& converted) const {
    if (m_impl->passThrough) {
        converted = text;
        return true;
    }
    return m_impl->Convert(text, converted);
}

std::string TerminalEncoding() { return ""; }

#else

struct CTextConverter::Impl {
    // -1 is the value iconv_open answers on failure, so a converter that was never opened looks
    // the same as one that failed to open.
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    bool passThrough = false;

    // Converts as much as it can; answers the index of the first byte that
    // cannot be converted, or text.size().
    std::size_t Convert(const std::string& text, std::size_t start, std::string& out) const {
        // Returns the handle to its initial shift state, since it is reused and an earlier call
        // may have stopped midway.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data()) + start;
        std::size_t inLeft = text.size() - start;
        std::vector<char> buffer(4096);
        while (inLeft > 0) {
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t rc = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            // E2BIG only says that the 4096-byte block is full, so the loop goes on with it
            // emptied. Other errors stop with in at the offending sequence; a character cut off at
            // the end of the text stops here too.
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // A null input writes out whatever closing shift sequence a stateful target encoding
        // needs.
        iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        // With 10 bytes given and 4 left unread, the answer is index 6.
        return text.size() - inLeft;
    }
};

CTextConverter::CTextConverter(const std::string& from, const std::string& to) : m_impl(new Impl) {
    // Only an empty target passes bytes through here; an empty source name goes to iconv_open.
    if (to.empty() || EncodingNameKey(from) == EncodingNameKey(to)) {
        m_impl->passThrough = true;
        return;
    }
    m_impl->handle = iconv_open(to.c_str(), from.c_str());
}

CTextConverter::~CTextConverter() {
    // Only a handle that was really opened may be closed; pass-through leaves it at -1.
    if (!m_impl->passThrough && m_impl->handle != reinterpret_cast<iconv_t>(-1)) iconv_close(m_impl->handle);
}

bool CTextConverter::IsValid() const {
    return m_impl->passThrough || m_impl->handle != reinterpret_cast<iconv_t>(-1);
}

// Alternates between converting a run and escaping the one byte that stopped it, so each round
// advances and the loop ends. For "ab", byte FF, "cd" in UTF-8, Convert stops at 2, \xFF is added,
// and the next round starts at 3. Neither this method nor ConvertStrict tests the handle, so
// IsValid() comes first.
std::string CTextConverter::ConvertLenient(const std::string& text) const {
    if (m_impl->passThrough) return text;
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        pos = m_impl->Convert(text, pos, out);
        if (pos < text.size()) out += HexEscape(static_cast<unsigned char>(text[pos++]));
    }
    return out;
}

bool CTextConverter::ConvertStrict(const std::string& text, std::string& converted) const {
    // Cleared before text is read, so the two arguments must not be the same string. After a false
    // answer it holds what was converted before the stop.
    converted.clear();
    if (m_impl->passThrough) {
        converted = text;
        return true;
    }
    return m_impl->Convert(text, 0, converted) == text.size();
}

std::string TerminalEncoding() {
    // A program starts in the "C" locale, so the environment's locale must be adopted before the
    // codeset is asked for. This changes LC_CTYPE for the whole process.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? codeset : "";
}

#endif
