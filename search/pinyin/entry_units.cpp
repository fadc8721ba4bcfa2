// Turning an entry's bytes into the characters that consume a query.
#include "search/pinyin/entry_units.h"

#include "search/pinyin/readings_table.h"

namespace pinyin {
namespace {

// An ASCII letter or digit reads as itself: "a\0", "b\0", ... "9\0".
constexpr char kAsciiReadings[] =
    "a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0k\0l\0m\0n\0o\0p\0q\0r\0s\0t\0u\0v\0w\0x\0y\0z\0"
    "0\0" "1\0" "2\0" "3\0" "4\0" "5\0" "6\0" "7\0" "8\0" "9\0";

// Gathers one bit per distinct first letter, so a polyphone read "chong zhong" gets bits 2 and 25.
std::uint64_t InitialsOf(const char* readings) {
    std::uint64_t initials = 0;
    for (const char* p = readings; *p != '\0';) {
        initials |= InitialBit(*p);
        while (*p != '\0' && *p != ' ') ++p;
        // Steps over one blank only: a second in a row would be taken for a first letter and set
        // bit 10, that of 'k'.
        if (*p == ' ') ++p;
    }
    return initials;
}

const char* AsciiReadings(char ch) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch >= 'a' && ch <= 'z') return kAsciiReadings + 2 * (ch - 'a');
    // Each reading takes two bytes, itself and its NUL, so '7' is at offset 2 * (26 + 7) = 66.
    if (ch >= '0' && ch <= '9') return kAsciiReadings + 2 * (26 + (ch - '0'));
    return nullptr;
}

}  // namespace

bool CharacterBoundaryAt(std::string_view text, std::size_t pos) {
    // Stepping starts at 0 because a trail byte can look like a letter or a lead byte; inside a
    // two-byte character, at passes pos.
    std::size_t at = 0;
    while (at < pos) at += CharacterLength(text, at);
    return at == pos;
}

int AppendUnits(std::string_view entry, std::vector<CUnit>& units) {
    int nCharacters = 0;
    for (std::size_t pos = 0; pos < entry.size(); ++nCharacters) {
        const std::size_t length = CharacterLength(entry, pos);
        const char* readings = length == 1 ? AsciiReadings(entry[pos])
                                           : ReadingsOf(static_cast<unsigned char>(entry[pos]),
                                                        static_cast<unsigned char>(entry[pos + 1]));
        // A character without readings adds no unit but is still counted, so unit indexes can lag
        // behind character positions.
        if (readings != nullptr) units.push_back({readings, InitialsOf(readings)});
        pos += length;
    }
    return nCharacters;
}

}  // namespace pinyin
