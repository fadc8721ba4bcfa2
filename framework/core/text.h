// CString: the program's multibyte text (GB18030, of which GBK is a part;
// see mbcs.h), or a path in its UTF-8 form, held as raw bytes. Searches
// step by whole multibyte characters; comparison is byte for byte, so letter
// case counts and nothing is trimmed or normalised.
//
// Copies share one buffer: a copy costs a pointer and a count, and the bytes
// are copied only when a holder changes a shared text (copy on write). The
// count is atomic because the loader thread and the UI thread hold copies of
// the same names; changing one CString object from two threads at once is
// still the caller's to prevent, as for any object.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

class CString {
public:
    CString() noexcept = default;
    CString(const char* psz);  // NOLINT: implicit, as literals are used freely
    CString(const char* pch, int nLength);
    explicit CString(std::string_view text);
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept : m_pBuffer(other.m_pBuffer) { other.m_pBuffer = nullptr; }
    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    ~CString() { Release(); }

    // The longest text: lengths and positions are ints. Room for more is
    // refused with CMemoryException.
    static constexpr std::size_t kMaxLength = static_cast<std::size_t>(std::numeric_limits<int>::max());

    int GetLength() const { return m_pBuffer ? static_cast<int>(m_pBuffer->nLength) : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() { Release(); }
    // Byte at an index; an index outside the text throws CInvalidArgException.
    char GetAt(int nIndex) const;

    const char* GetString() const { return m_pBuffer ? m_pBuffer->text : ""; }
    // The bytes without copying them, valid while this object is unchanged.
    std::string_view View() const { return {GetString(), static_cast<std::size_t>(GetLength())}; }
    // The bytes as a standard string of their own.
    std::string Bytes() const { return std::string(View()); }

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
    CString& operator+=(const CString& str) { return Append(str.View()); }
    CString& operator+=(const char* psz) { return Append(psz ? std::string_view(psz) : std::string_view()); }
    CString& operator+=(char ch) { return Append(std::string_view(&ch, 1)); }
    CString& Append(std::string_view text);
    // Room for nLength bytes in all, so that appending up to there copies
    // nothing; the text stays as it is.
    void Preallocate(std::size_t nLength);

    int Compare(const CString& str) const { return View().compare(str.View()); }

    // Decimal text of an integer.
    static CString FromInt(long long nValue);

    friend bool operator==(const CString& a, const CString& b) {
        return a.m_pBuffer == b.m_pBuffer || a.View() == b.View();
    }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator==(const CString& a, const char* b) { return a.View() == (b ? b : ""); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.View() < b.View(); }

private:
    // The shared bytes: a count of holders, the length, the room, and the
    // text with a terminating NUL. The empty text has no buffer at all.
    struct CBuffer {
        std::atomic<unsigned> nRefs;
        unsigned nLength;
        unsigned nCapacity;
        char text[1];
    };

    static CBuffer* Allocate(std::size_t nCapacity);
    void Release() noexcept;
    // Makes this object the only holder of a buffer with room for nCapacity
    // bytes, keeping the text.
    void MakeUniqueWithRoom(std::size_t nCapacity);
    // Replaces the text with the bytes (which may lie in this very text).
    void Assign(std::string_view text);

    CBuffer* m_pBuffer = nullptr;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& str) const noexcept { return std::hash<std::string_view>()(str.View()); }
};
