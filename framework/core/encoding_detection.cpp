// The encoding rules over a stream, a block at a time.
#include "framework/core/encoding_detection.h"

#include <cstring>
#include <vector>

#include "framework/core/utf_check.h"

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kEndOfData = 0x1A;
constexpr std::size_t kLongestCarry = 3;  // a four-byte UTF-8 character less its last byte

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

// Rule 2 over the data a block at a time.
class CUtf8Rule {
public:
    // bytes: the bytes carried from the last block, then the new ones;
    // atEnd: the stream has no more. Answers how many bytes at the end
    // begin a character that the next block must complete.
    std::size_t Feed(const char* bytes, std::size_t count, bool atEnd) {
        if (const void* end = std::memchr(bytes, kEndOfData, count)) {
            count = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
            atEnd = true;
        }
        const CUtfCheck check = CheckUtf8(bytes, count);
        m_bNonAscii = m_bNonAscii || check.bNonAscii;
        // A character cut by the end of the data is not valid either.
        m_bInvalid = check.bMalformed || (atEnd && check.nValid < count);
        m_bEnded = atEnd;
        return m_bInvalid ? 0 : count - check.nValid;
    }
    bool Decided() const { return m_bInvalid || m_bEnded; }
    // Where the data did not end, what was seen so far decides.
    TextEncoding Verdict() const { return !m_bInvalid && m_bNonAscii ? TextEncoding::utf8 : TextEncoding::gbk; }

private:
    bool m_bInvalid = false;
    bool m_bEnded = false;
    bool m_bNonAscii = false;
};

// Applies the rule to the rest of the stream, one block held at a time.
void CheckRest(CReadStream& stream, CUtf8Rule& rule, std::string carry, const std::function<bool()>& shouldStop) {
    // Room for a block after the carried bytes, at most a character's three.
    std::vector<char> block;
    WithLibraryOutOfMemory([&] { block.resize(kBlockSize + kLongestCarry); });
    while (!rule.Decided() && !(shouldStop && shouldStop())) {
        std::memcpy(block.data(), carry.data(), carry.size());
        bool atEnd = false;
        const std::size_t count = carry.size() + FillBlock(stream, block.data() + carry.size(), kBlockSize, atEnd);
        const std::size_t kept = rule.Feed(block.data(), count, atEnd);
        carry.assign(block.data() + count - kept, kept);
    }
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

CTextHead ReadTextHead(CReadStream& stream, TextEncoding requested, const std::function<bool()>& shouldStop) {
    CTextHead head;
    WithLibraryOutOfMemory([&] { head.bytes.resize(kBlockSize); });
    bool atEnd = false;
    head.bytes.resize(FillBlock(stream, &head.bytes[0], kBlockSize, atEnd));

    const TextEncoding mark = ByteOrderMark(head.bytes);
    head.encoding = requested;
    if (requested == TextEncoding::utf16) {
        head.encoding = mark == TextEncoding::utf16be ? TextEncoding::utf16be : TextEncoding::utf16le;
    } else if (requested == TextEncoding::detect && mark != TextEncoding::detect) {
        head.encoding = mark;
    } else if (requested == TextEncoding::detect) {
        CUtf8Rule rule;
        const std::size_t kept = rule.Feed(head.bytes.data(), head.bytes.size(), atEnd);
        if (!rule.Decided() && stream.CanRewind()) {
            CheckRest(stream, rule, head.bytes.substr(head.bytes.size() - kept), shouldStop);
            stream.Rewind();
            head.bytes.clear();
        }
        head.encoding = rule.Verdict();
    }
    DropByteOrderMark(head);
    return head;
}
