// CString's multibyte-aware searches and trimming.
#include "framework/core/text.h"

#include <algorithm>

#include "framework/core/exceptions.h"
#include "framework/core/mbcs.h"

namespace {

std::size_t ClampIndex(int nIndex, std::size_t length) {
    if (nIndex < 0) return 0;
    return std::min(static_cast<std::size_t>(nIndex), length);
}

}  // namespace

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) throw CInvalidArgException();
    return m_text[static_cast<std::size_t>(nIndex)];
}

int CString::Find(char ch, int nStart) const {
    const std::size_t length = m_text.size();
    const char* text = m_text.data();
    for (std::size_t pos = ClampIndex(nStart, length); pos < length;) {
        const std::size_t charLength = mbcs::CharLength(text, length, pos);
        if (charLength == 1 && text[pos] == ch) return static_cast<int>(pos);
        pos += charLength;
    }
    return -1;
}

int CString::Find(const CString& strSub, int nStart) const {
    const std::size_t length = m_text.size();
    const std::size_t subLength = strSub.m_text.size();
    const char* text = m_text.data();
    for (std::size_t pos = ClampIndex(nStart, length); pos + subLength <= length;) {
        if (m_text.compare(pos, subLength, strSub.m_text) == 0) return static_cast<int>(pos);
        if (pos == length) break;
        pos += mbcs::CharLength(text, length, pos);
    }
    return -1;
}

CString CString::Left(int nCount) const {
    return CString(m_text.substr(0, ClampIndex(nCount, m_text.size())));
}

CString CString::Mid(int nFirst) const {
    return CString(m_text.substr(ClampIndex(nFirst, m_text.size())));
}

CString CString::Mid(int nFirst, int nCount) const {
    const std::size_t first = ClampIndex(nFirst, m_text.size());
    return CString(m_text.substr(first, ClampIndex(nCount, m_text.size() - first)));
}

CString CString::Right(int nCount) const {
    const std::size_t count = ClampIndex(nCount, m_text.size());
    return CString(m_text.substr(m_text.size() - count));
}

CString& CString::TrimRight() {
    // Walk forward by whole characters so that the trail byte of a
    // multibyte character is never taken for whitespace.
    const std::size_t length = m_text.size();
    const char* text = m_text.data();
    std::size_t trailingStart = length;
    for (std::size_t pos = 0; pos < length;) {
        const std::size_t charLength = mbcs::CharLength(text, length, pos);
        const bool isSpace = charLength == 1 && mbcs::IsWhitespaceByte(static_cast<unsigned char>(text[pos]));
        if (!isSpace) {
            trailingStart = length;
        } else if (trailingStart == length) {
            trailingStart = pos;
        }
        pos += charLength;
    }
    m_text.erase(trailingStart);
    return *this;
}

CString& CString::TrimLeft() {
    // A lead byte is never whitespace, so a byte-wise scan stops correctly.
    std::size_t pos = 0;
    while (pos < m_text.size() && mbcs::IsWhitespaceByte(static_cast<unsigned char>(m_text[pos]))) ++pos;
    m_text.erase(0, pos);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    std::size_t pos = 0;
    while (pos < m_text.size() && m_text[pos] == ch) ++pos;
    m_text.erase(0, pos);
    return *this;
}

CString& CString::operator=(const char* psz) {
    WithLibraryOutOfMemory([&] { m_text = psz ? psz : ""; });
    return *this;
}

CString& CString::operator+=(const CString& str) {
    WithLibraryOutOfMemory([&] { m_text += str.m_text; });
    return *this;
}

CString& CString::operator+=(const char* psz) {
    WithLibraryOutOfMemory([&] { m_text += psz ? psz : ""; });
    return *this;
}

CString& CString::operator+=(char ch) {
    WithLibraryOutOfMemory([&] { m_text += ch; });
    return *this;
}

CString CString::FromInt(long long nValue) { return CString(std::to_string(nValue)); }

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}
