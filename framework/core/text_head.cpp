// The first block of a stream, read for the encoding rules.
#include "framework/core/text_head.h"

#include "framework/encoding/encoding_detection.h"

namespace {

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

// When the head ends inside a UTF-8 character, reads the bytes that would
// complete it.
void CompleteLastCharacter(CReadStream& stream, std::string& head, bool& atEnd) {
    if (atEnd) return;
    const std::size_t missing = BytesToCompleteLastCharacter(head);
    if (missing == 0) return;
    const std::size_t size = head.size();
    head.resize(size + missing);
    head.resize(size + FillBlock(stream, &head[size], missing, atEnd));
}

}  // namespace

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
    head.bytes.erase(0, ByteOrderMarkLength(head.bytes, head.encoding));
    return head;
}
