// UTF-8 and UTF-16 by the Unicode rules.
#include "framework/encoding/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Bytes 0x00 to 0x7F, eight at a time: text is mostly ASCII blanks, digits
// and Latin names, and this run is where a check spends its time.
std::size_t AsciiRun(const unsigned char* bytes, std::size_t count) {
    std::size_t pos = 0;
    for (; pos + 8 <= count; pos += 8) {
        std::uint64_t word;
        // Copying avoids an unaligned read, since bytes + pos may stand at any address.
        std::memcpy(&word, bytes + pos, 8);
        // The mask tests the top bit of all eight bytes at once, whatever the byte order; the loop
        // below then finds the exact byte.
        if (word & 0x8080808080808080ULL) break;
    }
    while (pos < count && bytes[pos] < 0x80) ++pos;
    return pos;
}

// The length of the UTF-8 sequence that starts at bytes[0] and the range its
// second byte must lie in (narrower than 0x80..0xBF after E0, ED, F0 and F4,
// which is what rules out overlong forms, surrogates and values beyond
// U+10FFFF); 0 for a byte no sequence may start with.
std::size_t SequenceLength(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    // 80 to BF are continuation bytes, and C0 and C1 could only begin overlong forms, so neither
    // group may lead.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        return 4;
    }
    return 0;
}

}  // namespace

CUtfCheck CheckUtf8(const char* text, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    CUtfCheck check;
    std::size_t pos = 0;
    while (pos < count) {
        if (bytes[pos] < 0x80) {  // Chinese text runs from one sequence to the next
            pos += AsciiRun(bytes + pos, count - pos);
            continue;
        }
        unsigned char low;
        unsigned char high;
        const std::size_t length = SequenceLength(bytes[pos], low, high);
        if (length == 0) {
            check.bMalformed = true;
            break;
        }
        std::size_t i = 1;
        // The loop ends at the sequence's end, the block's end or a bad byte; i then tells which
        // it was.
        for (; i < length && pos + i < count; ++i) {
            const unsigned char byte = bytes[pos + i];
            if (i == 1 ? (byte < low || byte > high) : (byte < 0x80 || byte > 0xBF)) break;
        }
        if (i < length) {
            // With E4 B8 at the end of a block, i is 2 and pos + i equals count, so the sequence
            // is merely cut. With E4 41, i stays 1 and falls inside the block, so it is malformed.
            // Either way pos remains on the lead byte.
            check.bMalformed = pos + i < count;  // else cut by the end of the block
            break;
        }
        check.bNonAscii = true;
        pos += length;
    }
    check.nValid = pos;
    return check;
}

CUtfCheck AppendUtf16AsUtf8(const char* text, std::size_t count, bool bBigEndian, std::string& utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    auto unitAt = [&](std::size_t pos) -> std::uint32_t {
        return bBigEndian ? (bytes[pos] << 8 | bytes[pos + 1]) : (bytes[pos + 1] << 8 | bytes[pos]);
    };
    CUtfCheck check;
    std::size_t pos = 0;
    // An odd last byte is half a unit: it stays outside nValid without being marked malformed, so
    // the caller can present it again with the next block.
    while (pos + 2 <= count) {
        std::uint32_t value = unitAt(pos);
        std::size_t length = 2;
        if (value >= 0xDC00 && value <= 0xDFFF) {
            check.bMalformed = true;
            break;
        }
        if (value >= 0xD800 && value <= 0xDBFF) {
            // Leaving before pos moves keeps the high surrogate out of nValid, so both halves can
            // be decoded together later.
            if (pos + 4 > count) break;  // the low surrogate is in the next block
            const std::uint32_t low = unitAt(pos + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                check.bMalformed = true;
                break;
            }
            value = utf16::FromSurrogates(value, low);
            length = 4;
        }
        if (value >= 0x80) check.bNonAscii = true;
        utf8::Append(utf8, value);
        pos += length;
    }
    // This counts input bytes consumed, not UTF-8 bytes written; characters decoded before a stop
    // stay appended.
    check.nValid = pos;
    return check;
}

namespace utf8 {

// A sequence cut at the end is invalid here too: it leaves nValid short although bMalformed is
// false.
bool IsValid(std::string_view text) { return CheckUtf8(text.data(), text.size()).nValid == text.size(); }

char32_t Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The shift keeps only the lead byte's payload bits: for length 3 the mask is 0x0F. E4 B8 AD
    // gives 0x4, then 0x138, then 0x4E2D.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && pos + i < text.size(); ++i) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    pos += length;
    return codePoint;
}

// Picks the shortest form by range but does not reject surrogates; the UTF-16 decoders here filter
// them out before calling.
void Append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string wide;
    // No UTF-8 sequence yields more UTF-16 units than it has bytes, and a bad byte yields one, so
    // this reserve suffices.
    wide.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // Four bytes hold the longest sequence, which keeps each check short. The valid part may
        // span several characters, hence the inner loop.
        const std::size_t length = CheckUtf8(text.data() + pos, std::min<std::size_t>(4, text.size() - pos)).nValid;
        if (length == 0) {
            wide.push_back(char16_t{0xFFFD});
            // Only one byte is skipped, so E4 B8 followed by a letter gives two U+FFFD and keeps
            // the letter.
            ++pos;
            continue;
        }
        const std::size_t end = pos + length;
        while (pos < end) utf16::Append(wide, Next(text, pos));
    }
    return wide;
}

}  // namespace utf8

namespace utf16 {

void Append(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // U+1F600 leaves offset 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
    // give DE00.
    const char32_t offset = codePoint - 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char32_t unit = text[pos];
        // The bound is tested before the next unit is read, so a high surrogate at the end counts
        // as lone.
        const bool highThenLow = unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 &&
                                 text[pos + 1] <= 0xDFFF;
        if (highThenLow) {
            // The increment consumes the low surrogate; the loop's own step then passes the pair.
            utf8::Append(bytes, FromSurrogates(unit, text[++pos]));
        } else {
            utf8::Append(bytes, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
        }
    }
    return bytes;
}

}  // namespace utf16
