// GB18030 by table: the two-byte codes from gb18030_two_byte.inc; the
// four-byte codes of the Basic Multilingual Plane stand, in order, for the
// characters that one and two bytes do not hold; those beyond it run from
// 0x90308130 on, one per code point.
#include "framework/encoding/gb18030_codec.h"

#include <array>
#include <cstdint>
#include <memory>

#include "framework/encoding/mbcs.h"
#include "framework/encoding/utf.h"

namespace gb18030 {
namespace {

// Converts between GB18030 bytes and Unicode with tables built on first use. Decode and
// AppendEncoded each handle one character, and the whole-text functions loop over them. Four-byte
// codes are worked on as a linear index counted from 0x81308130, so only those of the BMP need a
// table and the rest are arithmetic. Decode reports failure as length 0, so every loop has to
// handle that case itself or it would never advance.
constexpr int kTrailCount = 190;   // 0x40-0x7E, 0x80-0xFE
constexpr int kLeadCount = 126;    // 0x81-0xFE
// What is left of 65536 code points after 2048 surrogates, 128 ASCII characters and 126 * 190 =
// 23940 two-byte ones. The last index, 39419, is 0x8431A439.
constexpr std::uint32_t kFourByteBmpCount = 39420;
// Each lead byte covers 10 * 126 * 10 = 12600 codes, so this is 15 * 12600 = 189000.
constexpr std::uint32_t kSupplementaryStart = (0x90 - 0x81) * 12600;   // linear index of 0x90308130

constexpr std::array<std::uint16_t, kLeadCount * kTrailCount> kTwoByteUnits = {
#include "framework/encoding/gb18030_two_byte.inc"
};

// GB18030-2005 gave 0xA8BC the character U+1E3F that 2000 had as the
// four-byte 0x8135F437 (linear index 7457), and 0x8135F437 the private-use
// U+E7C7 that 0xA8BC had; the table holds the 2000 mapping.
constexpr std::uint32_t kSwappedTwoByteIndex = (0xA8 - 0x81) * kTrailCount + (0xBC - 0x41);
// From 0x8135F437: 5 * 1260 + 115 * 10 + 7 = 7457.
constexpr std::uint32_t kSwappedFourByteIndex = 7457;

// The kind sits above the low 24 bits, which hold any two-byte code or BMP index. No kind is 0, so
// a filled entry is never 0, not even that of U+0000.
constexpr std::uint32_t kOneByte = 1u << 24;
constexpr std::uint32_t kTwoBytes = 2u << 24;
constexpr std::uint32_t kFourBytes = 4u << 24;

// The first two tables serve decoding, the third encoding; BuildTables must keep them exact
// inverses, or text would not survive a round trip. Together they take nearly 390,000 bytes, so
// they are built on the heap.
struct CTables {
    std::array<std::uint16_t, kLeadCount * kTrailCount> twoByte{};
    std::array<std::uint16_t, kFourByteBmpCount> fourByte{};
    // For each BMP code point: its kind (bytes) in the top byte, then the
    // two-byte code or the four-byte linear index; 0 for a surrogate.
    std::array<std::uint32_t, 0x10000> encoded{};
};

// Closes the gap at 0x7F: 0x7E gives 62 and 0x80 gives 63. A digit gives -1, which is how Decode
// tells a four-byte code from a two-byte one.
int TrailIndex(unsigned char trail) {
    if (trail >= 0x40 && trail <= 0x7E) return trail - 0x40;
    if (trail >= 0x80 && trail <= 0xFE) return trail - 0x41;
    return -1;
}

// Undoes the index arithmetic of Decode: 7533 is lead 0x81 + 39 and trail index 123, which lies
// past the gap, so the code is 0xA8BC.
unsigned TwoByteCode(std::uint32_t index) {
    const unsigned lead = 0x81 + index / kTrailCount;
    const unsigned trailIndex = index % kTrailCount;
    return (lead << 8) | (trailIndex < 0x3F ? 0x40 + trailIndex : 0x41 + trailIndex);
}

std::unique_ptr<CTables> BuildTables() {
    auto pTables = std::make_unique<CTables>();
    CTables& t = *pTables;
    t.twoByte = kTwoByteUnits;
    for (std::uint32_t cp = 0; cp < 0x80; ++cp) t.encoded[cp] = kOneByte | cp;
    // The two-byte characters must be entered before the four-byte ones are numbered, because the
    // loop below skips every code point that already has an entry.
    for (std::uint32_t i = 0; i < t.twoByte.size(); ++i) t.encoded[t.twoByte[i]] = kTwoBytes | TwoByteCode(i);
    std::uint32_t nFour = 0;
    for (std::uint32_t cp = 0x80; cp < 0x10000 && nFour < kFourByteBmpCount; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || t.encoded[cp] != 0) continue;
        t.fourByte[nFour] = static_cast<std::uint16_t>(cp);
        t.encoded[cp] = kFourBytes | nFour;
        ++nFour;
    }
    // The swap has to come after the numbering. With U+1E3F already among the two-byte characters,
    // the loop would have skipped it and every later index up to U+E7C7 would be off by one.
    const std::uint16_t wasTwoByte = t.twoByte[kSwappedTwoByteIndex];
    const std::uint16_t wasFourByte = t.fourByte[kSwappedFourByteIndex];
    t.twoByte[kSwappedTwoByteIndex] = wasFourByte;
    t.fourByte[kSwappedFourByteIndex] = wasTwoByte;
    t.encoded[wasFourByte] = kTwoBytes | TwoByteCode(kSwappedTwoByteIndex);
    t.encoded[wasTwoByte] = kFourBytes | kSwappedFourByteIndex;
    return pTables;
}

// Built on first use, once, also when two threads come at once.
const CTables& Tables() {
    static const std::unique_ptr<CTables> pTables = BuildTables();
    return *pTables;
}

bool IsDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

// Splits the index into digits of base 10, 126 and 10 below the lead byte: 7457 gives 0, 5, 115
// and 7, hence 81 35 F4 37.
void AppendFourBytes(std::uint32_t linear, std::string& out) {
    const char bytes[4] = {static_cast<char>(0x81 + linear / 12600), static_cast<char>(0x30 + linear / 1260 % 10),
                           static_cast<char>(0x81 + linear / 10 % 126), static_cast<char>(0x30 + linear % 10)};
    out.append(bytes, 4);
}

}  // namespace

// pos must lie inside text. When the answer is 0, codePoint keeps its old value.
std::size_t Decode(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(pos);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    if (!mbcs::IsLeadByte(first) || pos + 1 >= text.size()) return 0;
    const int trailIndex = TrailIndex(byte(pos + 1));
    if (trailIndex >= 0) {
        codePoint = Tables().twoByte[(first - 0x81) * kTrailCount + trailIndex];
        return 2;
    }
    if (!IsDigit(byte(pos + 1)) || pos + 3 >= text.size() || !mbcs::IsLeadByte(byte(pos + 2)) || !IsDigit(byte(pos + 3))) {
        return 0;
    }
    // The reverse of AppendFourBytes: 0x90308130 gives ((15 * 10 + 0) * 126 + 0) * 10 + 0 =
    // 189000.
    const std::uint32_t linear =
        ((static_cast<std::uint32_t>(first - 0x81) * 10 + (byte(pos + 1) - 0x30)) * 126 + (byte(pos + 2) - 0x81)) * 10 +
        (byte(pos + 3) - 0x30);
    if (linear < kFourByteBmpCount) {
        codePoint = Tables().fourByte[linear];
        return 4;
    }
    // Indexes 39420 to 188999 stand for no character. The first test also keeps the unsigned
    // subtraction in the second from wrapping round.
    if (linear < kSupplementaryStart || linear - kSupplementaryStart > 0x10FFFF - 0x10000) return 0;
    codePoint = 0x10000 + (linear - kSupplementaryStart);
    return 4;
}

bool AppendEncoded(char32_t codePoint, std::string& out) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    if (codePoint >= 0x10000) {
        AppendFourBytes(kSupplementaryStart + (codePoint - 0x10000), out);
        return true;
    }
    // Surrogates and larger values have returned by now, so the index is in range and the entry is
    // filled; the default case below is therefore always a four-byte one.
    const std::uint32_t encoded = Tables().encoded[codePoint];
    const std::uint32_t value = encoded & 0xFFFFFF;
    switch (encoded & 0xFF000000) {
        case kOneByte: out.push_back(static_cast<char>(value)); break;
        case kTwoBytes: out.push_back(static_cast<char>(value >> 8)); out.push_back(static_cast<char>(value & 0xFF)); break;
        default: AppendFourBytes(value, out); break;
    }
    return true;
}

bool IsValid(std::string_view text) {
    char32_t codePoint = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t nLength = Decode(text, pos, codePoint);
        if (nLength == 0) return false;
        pos += nLength;
    }
    return true;
}

std::u16string ToUtf16(std::string_view text, InvalidByte invalid) {
    std::u16string wide;
    // Enough for any text: a character gives one unit, and only a four-byte one can give two.
    wide.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const std::size_t nLength = Decode(text, pos, codePoint);
        if (nLength == 0) {
            const auto byte = static_cast<unsigned char>(text[pos]);
            // ASCII always decodes, so a failing byte is 0x80 or more and the kept unit falls in
            // U+DC80 to U+DCFF, the range FromUtf16 turns back. Only this one byte is skipped, and
            // decoding is tried again at the next.
            wide.push_back(invalid == InvalidByte::keep ? static_cast<char16_t>(0xDC00 + byte) : char16_t{0xFFFD});
            ++pos;
            continue;
        }
        utf16::Append(wide, codePoint);
        pos += nLength;
    }
    return wide;
}

std::string FromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char16_t unit = text[pos];
        // Pairs are tested first, since a low surrogate after a high one belongs to a character
        // even when it lies in the range of the kept bytes.
        if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size() && text[pos + 1] >= 0xDC00 &&
            text[pos + 1] <= 0xDFFF) {
            AppendEncoded(utf16::FromSurrogates(unit, text[pos + 1]), bytes);
            ++pos;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            bytes.push_back(static_cast<char>(unit - 0xDC00));
        } else if (!AppendEncoded(unit, bytes)) {
            bytes.push_back('?');
        }
    }
    return bytes;
}

}  // namespace gb18030
