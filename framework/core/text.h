// CString: multibyte text in the ANSI code page, held as raw bytes. Searches
// step by whole multibyte characters; comparison is byte for byte, so letter
// case counts and nothing is trimmed or normalised.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class CString {
public:
    CString() = default;
    CString(const char* psz) : m_text(psz ? psz : "") {}  // NOLINT: implicit, as literals are used freely
    CString(const char* pch, int nLength) : m_text(pch, static_cast<std::size_t>(nLength)) {}
    explicit CString(std::string text) : m_text(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // Byte at an index; an index outside the text throws CInvalidArgException.
    char GetAt(int nIndex) const;

    const char* GetString() const { return m_text.c_str(); }
    const std::string& Bytes() const { return m_text; }

    // Index of the first character ch (a single-byte character), or of the
    // first occurrence of a substring, at or after nStart; -1 when absent.
    int Find(char ch, int nStart = 0) const;
    int Find(const CString& strSub, int nStart = 0) const;

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Whitespace as mbcs::IsWhitespaceByte defines it.
    CString& TrimRight();
    CString& TrimLeft();
    CString& Trim() { return TrimRight().TrimLeft(); }
    // Removes every leading occurrence of ch.
    CString& TrimLeft(char ch);

    CString& operator=(const char* psz);
    CString& operator+=(const CString& str);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    int Compare(const CString& str) const { return m_text.compare(str.m_text); }

    // Decimal text of an integer.
    static CString FromInt(long long nValue);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& str) const noexcept {
        return std::hash<std::string>()(str.Bytes());
    }
};
