// The naming rules for stations and lines.
#include "import/common/name_rules.h"

#include <algorithm>

#include "framework/encoding/utf.h"

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The length of a character that is neither white space nor "$", told by
// its first byte alone; 0 when the character must be decoded to tell. No
// white space character is written with a lead byte of C3-DF or E4 and
// above, so most Chinese characters are passed over without decoding.
std::size_t PlainCharacterLength(unsigned char lead) {
    if (lead < 0x80) return (lead >= 0x09 && lead <= 0x0D) || lead == ' ' || lead == '$' ? 0 : 1;
    if (lead >= 0xC3 && lead <= 0xDF) return 2;
    if (lead >= 0xE4 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

constexpr char kFullWidthDollar[] = "\xEF\xBC\x84";  // U+FF04 in UTF-8

// Bytes the data file cannot carry inside a name: its reader drops NUL and
// takes 0x1A for the end of the data, so either would lose text on reading.
bool IsUnreadableInDataFile(char32_t c) { return c == 0x00 || c == 0x1A; }

bool HasUnreadableByte(const std::string& text) {
    return text.find_first_of(std::string("\0\x1A", 2)) != std::string::npos;
}

}  // namespace

// Characters other than blanks and '$' are copied a run at a time.
std::string NormalizeName(std::string_view text) {
    std::string name;
    NormalizeName(text, name);
    return name;
}

void NormalizeName(std::string_view text, std::string& name) {
    name.clear();
    name.reserve(text.size());
    bool pendingBlank = false;
    std::size_t runStart = 0;  // the first character not yet copied
    auto copyRun = [&](std::size_t end) {
        if (end == runStart) return;
        if (pendingBlank) name += '_';
        pendingBlank = false;
        name.append(text.data() + runStart, end - runStart);
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t skipped = PlainCharacterLength(static_cast<unsigned char>(text[pos]));
        if (skipped != 0) {
            pos += skipped;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = utf8::Next(text, pos);
        pos = std::min(pos, text.size());  // a sequence cut by the end of the text
        if (IsWhiteSpace(c)) {
            copyRun(start);
            pendingBlank = !name.empty();
            runStart = pos;
        } else if (c == '$') {
            copyRun(start);
            if (pendingBlank) name += '_';
            pendingBlank = false;
            name += kFullWidthDollar;
            runStart = pos;
        }
    }
    copyRun(text.size());
}

bool IsBlankName(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (PlainCharacterLength(static_cast<unsigned char>(text[pos])) != 0) return false;
        if (text[pos] == '$' || !IsWhiteSpace(utf8::Next(text, pos))) return false;
    }
    return true;
}

std::string EncodeName(const std::string& utf8Name, const EncodeFunction& encode, long& replaced,
                       std::string* asWritten) {
    std::string encoded;
    if (asWritten != nullptr) *asWritten = utf8Name;
    if (!HasUnreadableByte(utf8Name) && encode(utf8Name, encoded)) return encoded;
    encoded.clear();
    if (asWritten != nullptr) asWritten->clear();
    std::string one;
    std::string oneEncoded;
    for (std::size_t pos = 0; pos < utf8Name.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::Next(utf8Name, pos);
        one.assign(utf8Name, start, pos - start);
        const bool kept = !IsUnreadableInDataFile(c) && encode(one, oneEncoded);
        if (kept) {
            encoded += oneEncoded;
        } else {
            encoded += '?';
            ++replaced;
        }
        if (asWritten != nullptr) *asWritten += kept ? one : std::string("?");
    }
    return encoded;
}
