// Case folding for the pickers' duplicate test.
#include "route/letter_case.h"

#include <string_view>

#include "framework/encoding/mbcs.h"

namespace letter_case {
namespace {

// A GBK two-byte capital range and the distance to its small form.
struct FoldRange {
    unsigned char lead;
    unsigned char firstTrail;
    unsigned char lastTrail;
    int offset;
};

constexpr FoldRange kFoldRanges[] = {
    {0xA3, 0xC1, 0xDA, 0x20},  // full-width A-Z
    {0xA6, 0xA1, 0xB8, 0x20},  // Greek capitals
    {0xA7, 0xA1, 0xC1, 0x30},  // Cyrillic capitals
    {0xA2, 0xF1, 0xFA, -0x50}, // Roman numerals I to X
};

}  // namespace

std::string FoldKey(const CString& strText) {
    const std::string_view bytes = strText.View();
    std::string key(bytes);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = mbcs::CharLength(bytes.data(), bytes.size(), pos);
        const auto first = static_cast<unsigned char>(bytes[pos]);
        if (length == 1) {
            if (first >= 'A' && first <= 'Z') key[pos] = static_cast<char>(first + 0x20);
        } else {
            const auto trail = static_cast<unsigned char>(bytes[pos + 1]);
            for (const FoldRange& range : kFoldRanges) {
                if (first == range.lead && trail >= range.firstTrail && trail <= range.lastTrail) {
                    key[pos + 1] = static_cast<char>(trail + range.offset);
                }
            }
        }
        pos += length;
    }
    return key;
}

}  // namespace letter_case
