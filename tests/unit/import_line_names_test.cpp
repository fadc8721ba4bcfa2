// The line naming rules every importer shares. Names are UTF-8 there.
#include <gtest/gtest.h>

#include "import/common/line_names.h"

TEST(ImportLineNameTest, OneRoadMarkerBeforeTheParenthesisOrAtTheEndGoes) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {u8"655路(客村--新港西)", u8"655(客村--新港西)"},
        {u8"655路（客村--新港西）", u8"655（客村--新港西）"},
        {u8"夜31路", u8"夜31"},
        {u8"广州路(A--B)路", u8"广州(A--B)路"},          // only before the first parenthesis
        {u8"12(路口--B)", u8"12(路口--B)"},               // no 路 right before it
        {u8"路", u8"路"},                                 // nothing would be left
        {u8"路(A--B)", u8"(A--B)"},
        {u8"B1（环线)路(x)", u8"B1（环线)路(x)"},          // the first parenthesis is the full-width one
        {u8"高速路路", u8"高速路"},                        // one only
        {u8"Route 7", u8"Route 7"},
        {u8"", u8""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutRoadMarker(c.name), c.expected) << c.name;
}

TEST(ImportLineNameTest, SharedNamesTakeTheirSuffixUnlessTheyHaveNone) {
    std::vector<std::string> names = {"1", "2", "1", "1", "3"};
    MakeLineNamesDistinct(names, {std::string("a"), std::string("b"), std::string("c"), std::nullopt, std::string("")});
    EXPECT_EQ(names, (std::vector<std::string>{"1_a", "2", "1_c", "1", "3"}));
}
