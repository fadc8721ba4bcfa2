// The table of encoding names.
#include "framework/encoding/encoding_names.h"

#include <cstdlib>
#include <cstring>

namespace {

// Answers lookups of encoding names and code pages from one constant table, searched from the top
// so that the first matching row wins. Names are compared through EncodingNameKey, which levels
// letter case but leaves punctuation alone: "utf8" and "utf-8" are both found only because each
// spelling has a row. The rows handed out live in the static table, so callers never free them.
constexpr unsigned kUtf8CodePage = 65001;

// Names of one encoding stand together, its usual name first. GB2312 is read
// as GBK: files so labelled often hold GBK's further characters, and GBK
// reads every GB2312 text alike.
const CEncodingName kNames[] = {
    {"UTF-8", "UTF-8", kUtf8CodePage, TextEncoding::utf8},
    {"UTF8", "UTF-8", kUtf8CodePage, TextEncoding::utf8},
    {"UTF-16", "UTF-16", 0, TextEncoding::utf16},
    {"UTF16", "UTF-16", 0, TextEncoding::utf16},
    {"UTF-16LE", "UTF-16LE", 0, TextEncoding::utf16le},
    {"UTF16LE", "UTF-16LE", 0, TextEncoding::utf16le},
    {"UTF-16BE", "UTF-16BE", 0, TextEncoding::utf16be},
    {"UTF16BE", "UTF-16BE", 0, TextEncoding::utf16be},
    {"GBK", "GBK", 936, TextEncoding::gbk},
    {"CP936", "GBK", 936, TextEncoding::gbk},
    {"MS936", "GBK", 936, TextEncoding::gbk},
    {"WINDOWS-936", "GBK", 936, TextEncoding::gbk},
    {"GB2312", "GBK", 936, TextEncoding::gbk},
    {"GB18030", "GB18030", 54936, TextEncoding::gbk},
    {"BIG5", "CP950", 950, TextEncoding::gbk},
    {"CP950", "CP950", 950, TextEncoding::gbk},
    {"SHIFT_JIS", "SHIFT_JIS", 932, TextEncoding::gbk},
    {"CP932", "CP932", 932, TextEncoding::gbk},
    {"EUC-KR", "EUC-KR", 949, TextEncoding::gbk},
    {"CP949", "CP949", 949, TextEncoding::gbk},
};

}  // namespace

std::string EncodingNameKey(std::string name) {
    for (char& c : name) {
        // Only a to z change, whatever the locale; digits, punctuation and bytes beyond ASCII pass
        // as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

const CEncodingName* FindEncodingName(const std::string& name) {
    const std::string key = EncodingNameKey(name);
    for (const CEncodingName& row : kNames) {
        if (key == row.name) return &row;
    }
    return nullptr;
}

const CEncodingName* FindCodePage(unsigned codePage) {
    for (const CEncodingName& row : kNames) {
        // Zero marks a row without a code page, so asking for 0 must find nothing rather than the
        // UTF-16 row.
        if (codePage != 0 && row.codePage == codePage) return &row;
    }
    return nullptr;
}

unsigned WindowsCodePageOf(const std::string& name) {
    if (const CEncodingName* row = FindEncodingName(name); row && row->codePage != 0) return row->codePage;
    const std::string upper = EncodingNameKey(name);
    for (const char* prefix : {"CP", "WINDOWS-"}) {
        const std::size_t length = std::strlen(prefix);
        // "cp1252" has no row, but its key "CP1252" is the prefix and digits alone, giving 1252; a
        // bare "CP" or "CP12A" is refused here.
        if (upper.compare(0, length, prefix) == 0 && upper.size() > length &&
            upper.find_first_not_of("0123456789", length) == std::string::npos) {
            return static_cast<unsigned>(std::strtoul(upper.c_str() + length, nullptr, 10));
        }
    }
    return 0;
}
