// Query normalisation and the plain "begins with" test of the finder.
#include "search/pinyin/query_text.h"

#include "search/pinyin/entry_units.h"

namespace pinyin {
namespace {

char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool IsAsciiAlnum(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); }

}  // namespace

std::string NormaliseQuery(std::string_view typed) {
    // A blank byte is never part of a multibyte character (trail bytes start
    // at 0x30), and a pinyin query is ASCII throughout, so bytes will do.
    std::string query;
    query.reserve(typed.size());
    for (char ch : typed) {
        if (ch != ' ') query += LowerAscii(ch);
    }
    return query;
}

bool IsPinyinQuery(std::string_view normalised) {
    if (normalised.empty()) return false;
    for (char ch : normalised) {
        if (!IsAsciiAlnum(ch)) return false;
    }
    return true;
}

bool BeginsWithTyped(std::string_view entry, std::string_view typed) {
    if (entry.size() < typed.size()) return false;
    for (std::size_t pos = 0; pos < typed.size();) {
        const std::size_t length = CharacterLength(typed, pos);
        if (length == 1) {
            if (LowerAscii(entry[pos]) != LowerAscii(typed[pos])) return false;
        } else if (entry.compare(pos, length, typed, pos, length) != 0) {
            return false;
        }
        pos += length;
    }
    // The entry's character at the end of the text must end there too.
    return typed.empty() || CharacterBoundaryAt(entry, typed.size());
}

}  // namespace pinyin
