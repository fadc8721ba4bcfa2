// The one table of encoding names and the UTF-8 and UTF-16 conversions: what
// --encoding, a layer's .cpg and the importers' output make of a name, and
// texts between UTF-8 and UTF-16 with the bytes that make no character.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/encoding/encoding_names.h"
#include "framework/encoding/utf.h"
#include "import/cptond/code_page.h"

namespace {

// Each name as the three readers take it: the Windows code page, how the
// loader reads a file in it, and what a .cpg naming it decodes as.
TEST(EncodingNamesTest, OneTableForEveryReader) {
    const struct {
        const char* name;
        unsigned codePage;
        TextEncoding reading;
        std::optional<std::string> layer;
    } cases[] = {
        {"utf-8", 65001, TextEncoding::utf8, "UTF-8"},
        {"Utf8", 65001, TextEncoding::utf8, "UTF-8"},
        {"65001", 0, TextEncoding::gbk, "UTF-8"},  // a .cpg may give the number
        {"utf-16le", 0, TextEncoding::utf16le, std::nullopt},
        {"UTF16", 0, TextEncoding::utf16, std::nullopt},
        {"gbk", 936, TextEncoding::gbk, "GBK"},
        {"GB2312", 936, TextEncoding::gbk, "GBK"},
        {"ms936", 936, TextEncoding::gbk, "GBK"},
        {"936", 0, TextEncoding::gbk, "GBK"},
        {"0936", 0, TextEncoding::gbk, std::nullopt},
        {"GB18030", 54936, TextEncoding::gbk, "GB18030"},
        {"54936", 0, TextEncoding::gbk, "GB18030"},
        {"Big5", 950, TextEncoding::gbk, "CP950"},
        {"950", 0, TextEncoding::gbk, "CP950"},
        {"SHIFT_JIS", 932, TextEncoding::gbk, std::nullopt},  // converted, never a layer's
        {"932", 0, TextEncoding::gbk, std::nullopt},
        {"cp1252", 1252, TextEncoding::gbk, std::nullopt},
        {"windows-1250", 1250, TextEncoding::gbk, std::nullopt},
        {"KOI8-R", 0, TextEncoding::gbk, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsCodePageOf(c.name), c.codePage) << c.name;
        const CEncodingName* row = FindEncodingName(c.name);
        EXPECT_EQ(row ? row->reading : TextEncoding::gbk, c.reading) << c.name;
        EXPECT_EQ(EncodingOfCodePage(c.name), c.layer) << c.name;
    }
}

// Well-formed text goes to UTF-16 and back unchanged, surrogate pairs
// included; a byte that starts no sequence, and a lone surrogate, become
// U+FFFD.
TEST(EncodingNamesTest, Utf8AndUtf16BothWays) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x8C";  // a, é, 中, a bus
    const std::u16string wide = utf8::ToUtf16(text);
    EXPECT_EQ(wide, (std::u16string{u'a', 0xE9, 0x4E2D, 0xD83D, 0xDE8C}));
    EXPECT_EQ(utf16::ToUtf8(wide), text);

    const struct {
        const char* bytes;
        std::u16string wide;
    } invalid[] = {
        {"\x80z", {0xFFFD, u'z'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},        // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xE4\xB8", {0xFFFD, 0xFFFD}},        // cut at the end
    };
    for (const auto& c : invalid) {
        EXPECT_FALSE(utf8::IsValid(c.bytes)) << c.bytes;
        EXPECT_EQ(utf8::ToUtf16(c.bytes), c.wide) << c.bytes;
    }
    EXPECT_EQ(utf16::ToUtf8(std::u16string{u'x', 0xDC00, 0xD800}), "x\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
