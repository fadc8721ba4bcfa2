// Conversion of UTF-8 and UTF-16 data files as they are read.
#include "framework/core/unicode_read_stream.h"

#include <algorithm>
#include <cstring>

#include "framework/encoding/utf.h"

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}

CUnicodeReadStream::CUnicodeReadStream(std::unique_ptr<CReadStream> source, TextEncoding encoding, std::string head)
    : m_source(std::move(source)), m_encoding(encoding), m_raw(std::move(head)) {}

std::size_t CUnicodeReadStream::Read(void* pBuffer, std::size_t nSize) {
    while (m_nDelivered == m_converted.size()) {
        if (m_bMalformed) throw CMalformedTextException(TextEncodingName(m_encoding), 0);
        if (m_bSourceAtEnd) return 0;
        ConvertNextBlock();
    }
    const std::size_t count = std::min(nSize, m_converted.size() - m_nDelivered);
    std::memcpy(pBuffer, m_converted.data() + m_nDelivered, count);
    m_nDelivered += count;
    return count;
}

void CUnicodeReadStream::ConvertNextBlock() {
    m_converted.clear();
    m_nDelivered = 0;
    if (m_raw.size() < kBlockSize) {
        const std::size_t held = m_raw.size();
        WithLibraryOutOfMemory([&] { m_raw.resize(held + kBlockSize); });
        std::size_t got = 0;
        try {
            got = m_source->Read(&m_raw[held], kBlockSize);
        } catch (const CFileException&) {
            m_raw.resize(held);
            throw;
        }
        m_raw.resize(held + got);
        m_bSourceAtEnd = got == 0;
    }

    CUtfCheck check;
    std::string_view valid;
    if (m_encoding == TextEncoding::utf8) {
        check = CheckUtf8(m_raw.data(), m_raw.size());
        valid = std::string_view(m_raw.data(), check.nValid);
    } else {
        m_utf8.clear();
        check = AppendUtf16AsUtf8(m_raw.data(), m_raw.size(), m_encoding == TextEncoding::utf16be, m_utf8);
        valid = m_utf8;
    }
    // ASCII is the same bytes in GB18030; only text beyond it is converted.
    // A character the system refuses ends the data as malformed text does:
    // the text before it is delivered, and the load ends at its line.
    if (!check.bNonAscii) {
        WithLibraryOutOfMemory([&] { m_converted.assign(valid.data(), valid.size()); });
    } else if (!WithLibraryOutOfMemory([&] { return m_encoder.AppendUtf8(valid, m_converted); })) {
        m_bMalformed = true;
        return;
    }
    m_raw.erase(0, check.nValid);
    if (check.bMalformed || (m_bSourceAtEnd && !m_raw.empty())) m_bMalformed = true;
}
