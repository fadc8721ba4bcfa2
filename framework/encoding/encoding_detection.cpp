// The encoding rules over the first block of a file.
#include "framework/encoding/encoding_detection.h"

#include <cstring>

#include "framework/encoding/utf.h"

namespace {

bool StartsWith(const std::string& bytes, const char* mark) { return bytes.compare(0, std::strlen(mark), mark) == 0; }

unsigned char Byte(const char* bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// --- UTF-16 without a byte-order mark -----------------------------------------

// GBK and UTF-8 text holds no NUL byte; UTF-16 holds one in every ASCII
// character, at odd offsets in little-endian, at even ones in big-endian.
// A file is UTF-16 when its blanks or line ends are there as UTF-16 units,
// no unit is 0x0000, and most NUL bytes stand where ASCII characters put
// them (a few stand on the other side: the low byte of 一, U+4E00, and its
// like), in at least one unit of kUtf16AsciiShare: a data file's blanks and
// line ends give far more, bytes of any other kind about one in 256.
constexpr std::size_t kUtf16AsciiShare = 16;

TextEncoding Utf16WithoutMark(const char* bytes, std::size_t count) {
    count -= count % 2;
    std::size_t nulAtEven = 0, nulAtOdd = 0;
    bool leSeparator = false, beSeparator = false;
    for (std::size_t i = 0; i < count; i += 2) {
        const unsigned char first = Byte(bytes, i), second = Byte(bytes, i + 1);
        if (first == 0 && second == 0) return TextEncoding::detect;
        nulAtEven += first == 0;
        nulAtOdd += second == 0;
        leSeparator |= second == 0 && (first == ' ' || (first == '\r' && i + 3 < count && Byte(bytes, i + 2) == '\n' &&
                                                         Byte(bytes, i + 3) == 0));
        beSeparator |= first == 0 && (second == ' ' || (second == '\r' && i + 3 < count && Byte(bytes, i + 2) == 0 &&
                                                         Byte(bytes, i + 3) == '\n'));
    }
    const std::size_t units = count / 2;
    if (leSeparator && nulAtOdd > nulAtEven && nulAtOdd * kUtf16AsciiShare >= units) return TextEncoding::utf16le;
    if (beSeparator && nulAtEven > nulAtOdd && nulAtEven * kUtf16AsciiShare >= units) return TextEncoding::utf16be;
    return TextEncoding::detect;
}

// --- UTF-8 against GBK ---------------------------------------------------------

// Chinese text in UTF-8 is made of 3-byte sequences; GBK text almost never
// forms them, though many GBK characters (路 C2 B7, 站 D5 BE) are valid
// 2-byte sequences.
std::size_t LongSequences(const char* bytes, std::size_t count) {
    std::size_t sequences = 0;
    for (std::size_t i = 0; i < count; ++i) sequences += Byte(bytes, i) >= 0xE0;
    return sequences;
}

// The script a 2-byte sequence's code point (U+0080 to U+07FF) belongs to.
int ScriptOf(unsigned codePoint) {
    static const unsigned kScriptStarts[] = {0x80,  0xC0,  0x250, 0x300, 0x370, 0x400,
                                             0x530, 0x590, 0x600, 0x700, 0x750, 0x780};
    int script = 0;
    for (unsigned start : kScriptStarts) script += codePoint >= start;
    return script;
}

// Valid UTF-8 without a 3- or 4-byte sequence can still be GBK: every
// 2-byte sequence is then a GBK character of the common range (trail byte
// 0xA1 or more), and read as UTF-8 they mix scripts, which real text does
// not (沙头 would be IPA then Greek; 1路 站1, a Latin-1 sign then Armenian).
// Text in one script (Latin with its accents, Greek, Cyrillic) stays UTF-8.
bool TwoByteTextIsGbk(const char* bytes, std::size_t count) {
    int firstScript = -1;
    bool mixed = false;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char lead = Byte(bytes, i);
        if (lead < 0x80) continue;
        const unsigned char trail = Byte(bytes, i + 1);
        if (trail < 0xA1) return false;
        const int script = ScriptOf((lead & 0x1Fu) << 6 | (trail & 0x3Fu));
        mixed |= firstScript >= 0 && script != firstScript;
        if (firstScript < 0) firstScript = script;
        ++i;
    }
    return mixed;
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
    // What follows a 0x1A is never read as GBK, so it decides nothing. A
    // UTF-16 file is judged up to its first 0x1A byte too: one in a unit
    // (业 is U+4E1A) cuts its head short, but the blanks and line ends
    // before it still tell it.
    if (const void* end = std::memchr(bytes, kEndOfData, count)) {
        count = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
        atEnd = true;
    }
    const TextEncoding utf16 = Utf16WithoutMark(bytes, count);
    if (utf16 != TextEncoding::detect) return utf16;
    const CUtfCheck check = CheckUtf8(bytes, count);
    // A character cut by the end of the data can never be completed; one
    // cut by the end of the head is completed by the bytes after it.
    const bool malformed = check.bMalformed || (atEnd && check.nValid < count);
    const std::size_t longSequences = LongSequences(bytes, check.nValid);
    if (malformed) return longSequences >= kUtf8LongSequencesBeforeMalformed ? TextEncoding::utf8 : TextEncoding::gbk;
    if (!check.bNonAscii) return TextEncoding::gbk;
    if (longSequences == 0 && TwoByteTextIsGbk(bytes, check.nValid)) return TextEncoding::gbk;
    return TextEncoding::utf8;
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
