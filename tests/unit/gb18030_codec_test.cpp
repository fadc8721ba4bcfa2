// GB18030 to and from Unicode: known characters of each length, every
// code point there and back, agreement with the C library's converter where
// the two follow the same edition, and texts that are not valid GB18030
// coming back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "framework/encoding/gb18030_codec.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

std::string Encoded(char32_t codePoint) {
    std::string bytes;
    EXPECT_TRUE(gb18030::AppendEncoded(codePoint, bytes)) << std::hex << codePoint;
    return bytes;
}

TEST(Gb18030Test, KnownCharactersOfEveryLength) {
    const struct {
        char32_t codePoint;
        const char* bytes;
    } cases[] = {
        {U'A', "A"},
        {U'\0', ""},                           // NUL, one byte
        {U'人', "\xC8\xCB"},                     // GB2312
        {U'乗', "\x81\x5C"},                     // GBK, trail byte "\"
        {U'€', "\xA2\xE3"},
        {U'é', "\xA8\xA6"},
        {U'\u1E3F', "\xA8\xBC"},                 // 2005 swapped these two
        {U'\uE7C7', "\x81\x35\xF4\x37"},
        {U'\u0080', "\x81\x30\x81\x30"},         // first four-byte code
        {U'한', "\x83\x36\x84\x33"},
        {U'\uFFFF', "\x84\x31\xA4\x39"},         // last of the plane
        {U'\U00010000', "\x90\x30\x81\x30"},
        {U'\U00020087', "\x95\x32\x90\x31"},
        {U'\U0010FFFF', "\xE3\x32\x9A\x35"},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.codePoint == 0 ? std::string(1, '\0') : std::string(c.bytes);
        EXPECT_EQ(Encoded(c.codePoint), bytes) << std::hex << c.codePoint;
        char32_t decoded = 0;
        EXPECT_EQ(gb18030::Decode(bytes, 0, decoded), bytes.size()) << std::hex << c.codePoint;
        EXPECT_EQ(decoded, c.codePoint);
    }
    EXPECT_EQ(gb18030::ToUtf16("人民广场"), u"人民广场");
    // Named outside the check, whose own text must be GBK.
    const std::u16string folder = u"données_巴士資料_한";
    EXPECT_EQ(gb18030::FromUtf16(folder), "donn\xA8\xA6" "es_\xB0\xCD\xCA\xBF\xD9\x59\xC1\xCF_\x83\x36\x84\x33");
}

// Every scalar value has its own bytes, which decode to it again: the
// mapping is one to one, so a text shown and read back is the same text.
TEST(Gb18030Test, EveryCodePointThereAndBack) {
    std::set<std::string> seen;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        std::string bytes;
        const bool bEncoded = gb18030::AppendEncoded(cp, bytes);
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            ASSERT_FALSE(bEncoded) << "a surrogate has no bytes";
            continue;
        }
        ASSERT_TRUE(bEncoded) << std::hex << cp;
        char32_t decoded = 0;
        ASSERT_EQ(gb18030::Decode(bytes, 0, decoded), bytes.size()) << std::hex << cp;
        ASSERT_EQ(decoded, cp);
        if (cp < 0x10000) {
            ASSERT_TRUE(seen.insert(bytes).second) << std::hex << cp;
        }
    }
    std::string beyond;
    EXPECT_FALSE(gb18030::AppendEncoded(0x110000, beyond));
    EXPECT_TRUE(beyond.empty());
}

#ifndef _WIN32
// The C library's converter follows a later edition for 24 two-byte codes
// (vertical forms and a few ideographs that Unicode added after 2005 had
// put them in private use) and refuses the four-byte codes of 18 of those
// characters; all else agrees.
TEST(Gb18030Test, AgreesWithTheCLibraryBesideTheLaterEditionsChanges) {
    iconv_t cd = iconv_open("UTF-32LE", "GB18030");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    const auto systemDecode = [&](std::string bytes) {
        char32_t out = 0;
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* outPtr = reinterpret_cast<char*>(&out);
        std::size_t outLeft = sizeof(out);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A code it refuses stands apart from every character.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return char32_t{0xFFFFFFFF};
        return out;
    };
    std::set<std::pair<char32_t, char32_t>> differences;
    const auto compare = [&](const std::string& bytes) {
        char32_t ours = 0;
        ASSERT_EQ(gb18030::Decode(bytes, 0, ours), bytes.size());
        const char32_t theirs = systemDecode(bytes);
        if (ours != theirs) differences.insert({std::min(ours, theirs), std::max(ours, theirs)});
    };
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) compare({static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    for (std::uint32_t linear = 0; linear < 39420; ++linear) {
        compare({static_cast<char>(0x81 + linear / 12600), static_cast<char>(0x30 + linear / 1260 % 10),
                 static_cast<char>(0x81 + linear / 10 % 126), static_cast<char>(0x30 + linear % 10)});
    }
    iconv_close(cd);
    EXPECT_LE(differences.size(), 24u + 18u);
    for (const auto& [low, high] : differences) {
        const bool bLaterAddition = (low >= 0x9FB4 && low <= 0x9FBB) || (low >= 0xE78D && low <= 0xE864) ||
                                    (low >= 0xFE10 && low <= 0xFE19) || high >= 0x20000;
        EXPECT_TRUE(bLaterAddition) << std::hex << low << " " << high;
    }
}
#endif

// Bytes that start no character come back through UTF-16 unchanged: the
// window hands such names back to the searches exactly as the file had them.
TEST(Gb18030Test, InvalidBytesComeBackUnchanged) {
    const char* cases[] = {
        "\x80", "\xFF", "a\x81", "\x81\x7F", "\x81\x30", "\x81\x30\x81", "\x81\x30\x20\x30",
        "\x84\x31\xA5\x30",    // between the plane's codes and the supplementary ones
        "\xE3\x32\x9A\x36",    // beyond U+10FFFF
        "\xFE\x39\xFE\x39",
    };
    for (const char* bytes : cases) {
        const std::u16string wide = gb18030::ToUtf16(bytes);
        EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [](char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }))
            << bytes;
        EXPECT_EQ(gb18030::FromUtf16(wide), bytes);
        // Text only shown (the console) has U+FFFD in their place instead.
        EXPECT_FALSE(gb18030::IsValid(bytes)) << bytes;
        const std::u16string shown = gb18030::ToUtf16(bytes, gb18030::InvalidByte::replace);
        EXPECT_NE(shown.find(u'\xFFFD'), std::u16string::npos) << bytes;
        EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }))
            << bytes;
    }
    EXPECT_TRUE(gb18030::IsValid("a\xD6\xD0\x81\x30\x81\x30\x95\x32\x82\x36"));
    std::mt19937 random(7);
    std::string noise(1 << 16, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    EXPECT_EQ(gb18030::FromUtf16(gb18030::ToUtf16(noise)), noise);
    // A lone surrogate the program did not make has no bytes of its own.
    EXPECT_EQ(gb18030::FromUtf16(std::u16string{u'a', 0xD800, u'b', 0xDC20}), "a?b?");
}

}  // namespace
