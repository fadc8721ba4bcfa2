// CString: multibyte-aware searching and trimming, byte-exact comparison.
#include <gtest/gtest.h>

#include "framework/core/arrays.h"
#include "framework/core/text.h"

namespace {

// "\x81\x20" and "\x81\x24" are malformed GBK whose second byte is a blank's
// or a "$"'s code: stepping by characters keeps them inside the character.
TEST(CStringTest, FindStepsByWholeCharacters) {
    struct Case { const char* text; char ch; int expected; } cases[] = {
        {"12 A", ' ', 2},
        {"\x81\x20 A", ' ', 2},
        {"\x81\x24$", '$', 2},
        {"甲乙$丙", '$', 4},
        {"\xB0\x24", '$', -1},
        {"", '$', -1},
        {"ab\x81", ' ', -1},   // a lone lead byte at the end
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.text).Find(c.ch), c.expected) << c.text;
    EXPECT_EQ(CString("a\x81\x20 b").Find(CString(" b")), 3);
}

TEST(CStringTest, TrimUsesTheWhitespaceSetAndKeepsTrailBytes) {
    struct Case { const char* text; const char* expected; } cases[] = {
        {" \t\r\n\v\fA B\t \r", "A B"},
        {"\xA1\xA1", "\xA1\xA1"},          // the ideographic space is an ordinary character
        {"x\x81 ", "x\x81 "},             // the blank is the lead byte's second byte
        {"   ", ""},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.Trim(), CString(c.expected)) << c.text;
    }
}

TEST(CStringTest, ComparisonIsByteExactAndPartsAreClamped) {
    EXPECT_NE(CString("Abc"), CString("abc"));
    EXPECT_NE(CString("abc "), CString("abc"));
    EXPECT_EQ(CString("甲乙丙").Left(2), CString("甲"));
    EXPECT_EQ(CString("12 A").Mid(2), CString(" A"));
    EXPECT_EQ(CString("abc").Mid(5), CString(""));
    EXPECT_EQ(CString("abc").Left(-1), CString(""));
    CString marked("$$1$2");
    EXPECT_EQ(marked.TrimLeft('$'), CString("1$2"));
    EXPECT_THROW(CString("a").GetAt(1), CInvalidArgException);
}

TEST(CArraysTest, IndexOutsideBoundsThrows) {
    CStringArray stops;
    stops.Add("A");
    EXPECT_EQ(stops.GetAt(0), CString("A"));
    EXPECT_THROW(stops.GetAt(1), CInvalidArgException);
    EXPECT_THROW(stops.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(stops.RemoveAt(1), CInvalidArgException);
    CObArray objects;
    EXPECT_THROW(objects.GetAt(0), CInvalidArgException);
}

}  // namespace
