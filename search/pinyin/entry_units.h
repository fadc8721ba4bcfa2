// An entry as the pinyin matcher sees it: its characters stepped as the
// pickers step GB18030/GBK text (framework/encoding/mbcs.h), and of those
// only the ones that consume part of a query, each with its readings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/encoding/mbcs.h"

namespace pinyin {

// Length of the character at text[pos]: 2 for a lead byte with a byte after
// it, else 1.
inline std::size_t CharacterLength(std::string_view text, std::size_t pos) { return mbcs::CharLength(text, pos); }

// True when stepping through the text by characters lands on pos.
bool CharacterBoundaryAt(std::string_view text, std::size_t pos);

// A character that consumes: a hanzi with readings, or an ASCII letter or
// digit (which reads as itself, letter case ignored).
struct CUnit {
    const char* readings;     // blank-separated, NUL-ended, lower case
    std::uint64_t initials;   // bit InitialBit(c) for each reading's first letter c
};

// The bit of a query character (a-z, 0-9) in CUnit::initials.
inline std::uint64_t InitialBit(char ch) {
    return std::uint64_t{1} << (ch >= 'a' ? ch - 'a' : 26 + (ch - '0'));
}

// Appends the entry's consuming characters to units; answers the entry's
// length in characters (every character, consuming or not).
int AppendUnits(std::string_view entry, std::vector<CUnit>& units);

}  // namespace pinyin
