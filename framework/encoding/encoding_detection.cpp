// The encoding rules over the first block of a file.
#include "framework/encoding/encoding_detection.h"

#include <cstring>

#include "framework/encoding/utf.h"

namespace {

bool StartsWith(const std::string& bytes, const char* mark) { return bytes.compare(0, std::strlen(mark), mark) == 0; }

// Characters beyond ASCII in valid UTF-8: their lead bytes.
std::size_t NonAsciiCharacters(const char* bytes, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < count; ++i) characters += static_cast<unsigned char>(bytes[i]) >= 0xC0;
    return characters;
}

}  // namespace

const char* TextEncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::utf8: return "UTF-8";
        case TextEncoding::utf16:
        case TextEncoding::utf16le:
        case TextEncoding::utf16be: return "UTF-16";
        default: return "GBK";
    }
}

TextEncoding ByteOrderMark(const std::string& bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::utf8;
    if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::utf16le;
    if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::utf16be;
    return TextEncoding::detect;
}

std::size_t ByteOrderMarkLength(const std::string& bytes, TextEncoding encoding) {
    const TextEncoding mark = ByteOrderMark(bytes);
    if (mark != encoding) return 0;
    if (mark == TextEncoding::utf8) return 3;
    if (mark == TextEncoding::utf16le || mark == TextEncoding::utf16be) return 2;
    return 0;
}

TextEncoding DetectFromHead(const char* bytes, std::size_t count, bool atEnd) {
    if (const void* end = std::memchr(bytes, kEndOfData, count)) {
        count = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
        atEnd = true;
    }
    const CUtfCheck check = CheckUtf8(bytes, count);
    // A character cut by the end of the data can never be completed; one
    // cut by the end of the head is completed by the bytes after it.
    const bool malformed = check.bMalformed || (atEnd && check.nValid < count);
    if (!malformed) return check.bNonAscii ? TextEncoding::utf8 : TextEncoding::gbk;
    return NonAsciiCharacters(bytes, check.nValid) >= kUtf8CharactersBeforeMalformed ? TextEncoding::utf8
                                                                                      : TextEncoding::gbk;
}

std::size_t BytesToCompleteLastCharacter(const std::string& head) {
    std::size_t start = head.size();
    while (start > 0 && head.size() - start < 4 && (static_cast<unsigned char>(head[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return 0;
    const auto lead = static_cast<unsigned char>(head[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t have = head.size() - (start - 1);
    return length <= have ? 0 : length - have;
}
