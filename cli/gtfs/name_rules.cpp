// The naming rules for stations and lines.
#include "cli/gtfs/name_rules.h"

#include "cli/gtfs/utf8.h"

namespace {

// Makes names fit for the data file: NormalizeName tidies UTF-8 text, and EncodeName turns a name
// into the output encoding through the caller's encoder, with '?' for what it cannot take. Both
// step through the text with utf8::Next and copy whole steps, so a multi-byte character is not
// cut.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

constexpr char kFullWidthDollar[] = "\xEF\xBC\x84";  // U+FF04 in UTF-8

}  // namespace

std::string NormalizeName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    bool pendingBlank = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::Next(text, pos);
        if (IsWhiteSpace(c)) {
            // A blank run is held back until another character follows, so the ends lose theirs: "
            // A  B " gives "A_B".
            pendingBlank = !name.empty();
            continue;
        }
        if (pendingBlank) name += '_';
        pendingBlank = false;
        if (c == '$') {
            name += kFullWidthDollar;
        } else {
            name.append(text, start, pos - start);
        }
    }
    return name;
}

std::string EncodeName(const std::string& utf8Name, const EncodeFunction& encode, long& replaced) {
    std::string encoded;
    if (encode(utf8Name, encoded)) return encoded;
    encoded.clear();
    std::string one;
    std::string oneEncoded;
    // Only a name that fails as a whole is tried piece by piece; replaced is added to, not reset.
    for (std::size_t pos = 0; pos < utf8Name.size();) {
        const std::size_t start = pos;
        utf8::Next(utf8Name, pos);
        one.assign(utf8Name, start, pos - start);
        if (encode(one, oneEncoded)) {
            encoded += oneEncoded;
        } else {
            encoded += '?';
            ++replaced;
        }
    }
    return encoded;
}
