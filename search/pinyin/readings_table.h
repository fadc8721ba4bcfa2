// The toneless pinyin readings of every hanzi with a two-byte GBK/GB18030
// code, looked up by that code, so that text is matched in its own bytes.
// The table is generated (tools/make_pinyin_table.py) from Unicode's Unihan
// data; see UNICODE-LICENSE.txt beside it.
#pragma once

namespace pinyin {

extern const char kReadingPool[];
extern const unsigned short kReadingOffsets[];

constexpr unsigned char kFirstLead = 0x81;
constexpr unsigned char kLastLead = 0xFE;
constexpr unsigned char kFirstTrail = 0x40;
constexpr unsigned char kLastTrail = 0xFE;

// The readings of the character lead, trail: lower-case letters, separated
// by blanks and ended by NUL; null when the character has none (not a
// hanzi, or a hanzi without a reading, or the half of a four-byte character).
inline const char* ReadingsOf(unsigned char lead, unsigned char trail) {
    if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) return nullptr;
    const int nTrails = kLastTrail - kFirstTrail + 1;
    const unsigned short offset = kReadingOffsets[(lead - kFirstLead) * nTrails + (trail - kFirstTrail)];
    return offset == 0 ? nullptr : kReadingPool + offset;
}

}  // namespace pinyin
