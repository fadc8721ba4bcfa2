// CString's shared buffers, multibyte-aware searches and trimming.
#include "framework/core/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "framework/core/exceptions.h"
#include "framework/encoding/mbcs.h"

namespace {

// Brings an index into 0..length, so the substr calls below cannot throw. With length 5, -1
// becomes 0 and 9 becomes 5.
std::size_t ClampIndex(int nIndex, std::size_t length) {
    if (nIndex < 0) return 0;
    return std::min(static_cast<std::size_t>(nIndex), length);
}

}  // namespace

// Header and text share one block, with a byte beyond nCapacity for the terminating NUL. The
// buffer comes back with length 0 and a count of 1, which belongs to the caller.
CString::CBuffer* CString::Allocate(std::size_t nCapacity) {
    if (nCapacity > kMaxLength) throw CTextTooLongException();
    void* memory = ::operator new(offsetof(CBuffer, text) + nCapacity + 1, std::nothrow);
    if (!memory) throw CMemoryException();
    CBuffer* buffer = static_cast<CBuffer*>(memory);
    // Raw memory holds no object yet, so the counter is constructed in place; Release() destroys
    // it by hand before freeing the block.
    new (&buffer->nRefs) std::atomic<unsigned>(1);
    buffer->nLength = 0;
    buffer->nCapacity = static_cast<unsigned>(nCapacity);
    buffer->text[0] = '\0';
    return buffer;
}

void CString::Release() noexcept {
    CBuffer* buffer = m_pBuffer;
    m_pBuffer = nullptr;
    // fetch_sub answers the count before the subtraction, so 1 means this was the last holder. The
    // acquire-release order makes the other holders' use of the buffer finish before it is freed.
    if (buffer && buffer->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        buffer->nRefs.~atomic();
        ::operator delete(buffer);
    }
}

CString::CString(const char* psz) {
    if (psz) Assign(psz);
}

CString::CString(const char* pch, int nLength) { Assign(std::string_view(pch, static_cast<std::size_t>(nLength))); }

CString::CString(std::string_view text) { Assign(text); }

CString::CString(const CString& other) noexcept : m_pBuffer(other.m_pBuffer) {
    // Relaxed order is enough: other already holds a reference, so the buffer cannot go away
    // during the copy.
    if (m_pBuffer) m_pBuffer->nRefs.fetch_add(1, std::memory_order_relaxed);
}

CString& CString::operator=(const CString& other) noexcept {
    // other may be this very text: its buffer is taken before Release()
    // clears m_pBuffer, and the added reference keeps it alive meanwhile.
    CBuffer* buffer = other.m_pBuffer;
    if (buffer) buffer->nRefs.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_pBuffer = buffer;
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    // Without this test a self-move would release the buffer and then take back the null that
    // Release() leaves, losing the text.
    if (this != &other) {
        Release();
        m_pBuffer = other.m_pBuffer;
        other.m_pBuffer = nullptr;
    }
    return *this;
}

void CString::Assign(std::string_view text) {
    if (text.empty()) {
        Release();
        return;
    }
    // The bytes may be part of this very text, so the old buffer goes last.
    CBuffer* buffer = Allocate(text.size());
    std::memcpy(buffer->text, text.data(), text.size());
    buffer->text[text.size()] = '\0';
    buffer->nLength = static_cast<unsigned>(text.size());
    Release();
    m_pBuffer = buffer;
}

// Returns early only for a sole holder with enough room; otherwise the text moves to a new buffer.
// Allocation comes before Release(), so a throw leaves the text as it was. On an empty text this
// may leave a buffer of length 0, which IsEmpty() still reports as empty.
void CString::MakeUniqueWithRoom(std::size_t nCapacity) {
    const bool bShared = m_pBuffer && m_pBuffer->nRefs.load(std::memory_order_acquire) != 1;
    if (m_pBuffer && !bShared && m_pBuffer->nCapacity >= nCapacity) return;
    const std::size_t length = static_cast<std::size_t>(GetLength());
    // The larger of the two, so that a small request on a shared text does not cut it. The copy of
    // length + 1 bytes takes the NUL too.
    CBuffer* buffer = Allocate(std::max(nCapacity, length));
    std::memcpy(buffer->text, GetString(), length + 1);
    buffer->nLength = static_cast<unsigned>(length);
    Release();
    m_pBuffer = buffer;
}

CString& CString::Append(std::string_view text) {
    if (text.empty()) return *this;
    const std::size_t length = static_cast<std::size_t>(GetLength());
    const std::size_t needed = length + text.size();
    // Writing in place needs a buffer, no other holder and enough room; a write to a shared buffer
    // would change the other holders' text.
    if (!m_pBuffer || m_pBuffer->nRefs.load(std::memory_order_acquire) != 1 || m_pBuffer->nCapacity < needed) {
        // The appended bytes may lie in this text: keep the old buffer
        // alive until they are copied.
        CString keep(*this);
        // keep raises the count to at least 2, so an existing buffer is replaced, not reused. Room
        // grows by half to spare repeated copying: one byte added to 100 gives max(101, 150) =
        // 150. The cap applies to the spare room only; a needed length above kMaxLength still
        // throws in Allocate().
        MakeUniqueWithRoom(std::max(needed, std::min(length + length / 2, kMaxLength)));
        std::memcpy(m_pBuffer->text + length, text.data(), text.size());
    } else {
        std::memmove(m_pBuffer->text + length, text.data(), text.size());
    }
    m_pBuffer->nLength = static_cast<unsigned>(needed);
    m_pBuffer->text[needed] = '\0';
    return *this;
}

void CString::Preallocate(std::size_t nLength) { MakeUniqueWithRoom(nLength); }

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) throw CInvalidArgException();
    return GetString()[nIndex];
}

// Steps by whole characters from nStart, which must therefore be a character boundary. A trail
// byte can equal an ASCII character, and the test for length 1 keeps it from matching.
int CString::Find(char ch, int nStart) const {
    const std::size_t length = static_cast<std::size_t>(GetLength());
    const char* text = GetString();
    for (std::size_t pos = ClampIndex(nStart, length); pos < length;) {
        const std::size_t charLength = mbcs::CharLength(text, length, pos);
        if (charLength == 1 && text[pos] == ch) return static_cast<int>(pos);
        pos += charLength;
    }
    return -1;
}

int CString::Find(const CString& strSub, int nStart) const {
    const std::string_view text = View();
    const std::string_view sub = strSub.View();
    const std::size_t length = text.size();
    // A match can begin only where the walk stops, not at a trail byte. An empty substring is
    // found at once at the clamped start: in a text of 5 bytes, nStart 9 answers 5.
    for (std::size_t pos = ClampIndex(nStart, length); pos + sub.size() <= length;) {
        if (text.compare(pos, sub.size(), sub) == 0) return static_cast<int>(pos);
        if (pos == length) break;
        pos += mbcs::CharLength(text.data(), length, pos);
    }
    return -1;
}

// Left, Mid and Right count bytes, not characters, so a count that falls inside a multibyte
// character splits it.
CString CString::Left(int nCount) const { return CString(View().substr(0, ClampIndex(nCount, View().size()))); }

CString CString::Mid(int nFirst) const { return CString(View().substr(ClampIndex(nFirst, View().size()))); }

CString CString::Mid(int nFirst, int nCount) const {
    const std::size_t first = ClampIndex(nFirst, View().size());
    // The count is clamped to what remains after first: Mid(3, 9) of "abcde" gives "de".
    return CString(View().substr(first, ClampIndex(nCount, View().size() - first)));
}

CString CString::Right(int nCount) const {
    const std::size_t count = ClampIndex(nCount, View().size());
    return CString(View().substr(View().size() - count));
}

CString& CString::TrimRight() {
    // Walk forward by whole characters so that the trail byte of a
    // multibyte character is never taken for whitespace.
    const std::size_t length = static_cast<std::size_t>(GetLength());
    const char* text = GetString();
    // Start of the current run of whitespace, or length when there is none. In "a b  " the space
    // at 1 sets it to 1, the b resets it to 5, and the space at 3 sets it to 3, leaving "a b".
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
    // Assign() runs only when something is cut, so an untrimmed text goes on sharing its buffer.
    if (trailingStart < length) Assign(View().substr(0, trailingStart));
    return *this;
}

CString& CString::TrimLeft() {
    // A lead byte is never whitespace, so a byte-wise scan stops correctly.
    const std::string_view text = View();
    std::size_t pos = 0;
    while (pos < text.size() && mbcs::IsWhitespaceByte(static_cast<unsigned char>(text[pos]))) ++pos;
    // The view points into this object's own buffer, which Assign() allows by copying before it
    // releases.
    if (pos > 0) Assign(text.substr(pos));
    return *this;
}

CString& CString::TrimLeft(char ch) {
    const std::string_view text = View();
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ch) ++pos;
    if (pos > 0) Assign(text.substr(pos));
    return *this;
}

CString& CString::operator=(const char* psz) {
    // A null pointer gives the empty text, as in the constructor.
    Assign(psz ? std::string_view(psz) : std::string_view());
    return *this;
}

CString CString::FromInt(long long nValue) { return CString(std::to_string(nValue)); }

CString operator+(const CString& a, const CString& b) {
    CString result;
    // With room for both parts reserved, the two appends write into one buffer without a further
    // allocation.
    result.Preallocate(static_cast<std::size_t>(a.GetLength()) + static_cast<std::size_t>(b.GetLength()));
    result += a;
    result += b;
    return result;
}

// The C string becomes a CString first, so a null pointer adds nothing.
CString operator+(const CString& a, const char* b) { return a + CString(b); }

CString operator+(const char* a, const CString& b) { return CString(a) + b; }
