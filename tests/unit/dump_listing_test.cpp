// kelvaro-query --dump and --stations: what a data maintainer sees of a file,
// with the bytes that would make a line ambiguous escaped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/dump.h"
#include "tests/unit/test_support.h"

namespace {

// Runs a listing into a temporary stream with raw output and answers it.
template <typename Listing>
std::string ListRaw(const std::string& fileBytes, Listing listing) {
    TestLoaderOwner owner;
    owner.LoadBytes(fileBytes);
    std::FILE* stream = std::tmpfile();
    EXPECT_NE(stream, nullptr);
    {
        CTextOutput out(stream, true, "GBK");
        listing(owner.m_table, out);
    }
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, got);
    std::fclose(stream);
    return text;
}

TEST(DumpListingTest, RawDumpShowsEveryLoaderRuleUnambiguously) {
    const std::string file =
        "1 A B\r\n"                      // (a byte-order mark would make this UTF-8)
        "\r\n"                          // empty line: a route without name or stations
        "   \n"                         // blanks only: the same
        "12\tA B\\C\n"                  // tab in the name, backslash in a station
        "12 A\t B\x0B" "C\r\n"          // tab before a blank, VT inside a station
        "x A\rB\n"                      // a lone CR stays
        "$12 12 $12 a A\n"              // marked station text, case variants
        "\x81\x5C \x95\x5C\x81\x20\n"   // GBK trail bytes 0x5C and 0x20 are not escaped
        "last Z\x1A" "ignored after Ctrl+Z\n";
    const std::string expected =
        "1\tA\tB\n"
        "\n"
        "\n"
        "12\\tA\tB\\\\C\n"
        "12\tA\\t\tB\\vC\n"
        "x\tA\\rB\n"
        "$12\t12\t$12\ta\tA\n"
        "\x81\x5C\t\x95\x5C\x81\x20\n"
        "last\tZ\n";
    EXPECT_EQ(ListRaw(file, DumpRoutes), expected);
}

TEST(DumpListingTest, StationsAreListedOnceInOrderOfFirstAppearance) {
    const std::string file = "1 B A B\n2 a A C\n";
    EXPECT_EQ(ListRaw(file, DumpStations), "B\nA\na\nC\n");
}

TEST(DumpListingTest, OtherControlBytesAreWrittenAsHex) {
    EXPECT_EQ(ListRaw("1 A\x01" "B\x1F\n", DumpRoutes), "1\tA\\x01B\\x1F\n");
}

}  // namespace
