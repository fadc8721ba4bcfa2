// The encoding rules over the first block of a stream.
#include "framework/core/encoding_detection.h"

#include <cstring>

#include "framework/core/utf_check.h"

namespace {

constexpr char kEndOfData = 0x1A;

bool StartsWith(const std::string& bytes, const char* mark) { return bytes.compare(0, std::strlen(mark), mark) == 0; }

// The encoding a byte-order mark names; detect when there is none.
TextEncoding ByteOrderMark(const std::string& bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::utf8;
    if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::utf16le;
    if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::utf16be;
    return TextEncoding::detect;
}

void DropByteOrderMark(CTextHead& head) {
    const TextEncoding mark = ByteOrderMark(head.bytes);
    if (mark != head.encoding) return;
    if (mark == TextEncoding::utf8) head.bytes.erase(0, 3);
    if (mark == TextEncoding::utf16le || mark == TextEncoding::utf16be) head.bytes.erase(0, 2);
}

// Reads until the block is full or the stream ends. A read error ends it as
// the end of the stream would: the rules judge the data that could be read.
std::size_t FillBlock(CReadStream& stream, char* block, std::size_t size, bool& atEnd) {
    std::size_t filled = 0;
    try {
        while (filled < size) {
            const std::size_t got = stream.Read(block + filled, size - filled);
            if (got == 0) {
                atEnd = true;
                break;
            }
            filled += got;
        }
    } catch (const CFileException&) {
        atEnd = true;
    }
    return filled;
}

// Characters beyond ASCII in valid UTF-8: their lead bytes.
std::size_t NonAsciiCharacters(const char* bytes, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < count; ++i) characters += static_cast<unsigned char>(bytes[i]) >= 0xC0;
    return characters;
}

// When the head ends inside a UTF-8 character, reads the bytes that would
// complete it, so that a character across the head's end is judged whole.
void CompleteLastCharacter(CReadStream& stream, std::string& head, bool& atEnd) {
    if (atEnd) return;
    std::size_t start = head.size();
    while (start > 0 && head.size() - start < 4 && (static_cast<unsigned char>(head[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    const auto lead = static_cast<unsigned char>(head[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t have = head.size() - (start - 1);
    if (length <= have) return;
    const std::size_t size = head.size();
    head.resize(size + length - have);
    head.resize(size + FillBlock(stream, &head[size], length - have, atEnd));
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

CTextHead ReadTextHead(CReadStream& stream, TextEncoding requested) {
    CTextHead head;
    WithLibraryOutOfMemory([&] { head.bytes.resize(kEncodingHeadSize); });
    bool atEnd = false;
    head.bytes.resize(FillBlock(stream, &head.bytes[0], kEncodingHeadSize, atEnd));

    const TextEncoding mark = ByteOrderMark(head.bytes);
    head.encoding = requested;
    if (requested == TextEncoding::utf16) {
        head.encoding = mark == TextEncoding::utf16be ? TextEncoding::utf16be : TextEncoding::utf16le;
    } else if (requested == TextEncoding::detect && mark != TextEncoding::detect) {
        head.encoding = mark;
    } else if (requested == TextEncoding::detect) {
        CompleteLastCharacter(stream, head.bytes, atEnd);
        head.encoding = DetectFromHead(head.bytes.data(), head.bytes.size(), atEnd);
    }
    DropByteOrderMark(head);
    return head;
}
