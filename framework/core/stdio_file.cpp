// Text-mode line reading over the platform's byte stream.
#include "framework/core/stdio_file.h"

#include <cstring>

#include "framework/core/text_head.h"
#include "framework/core/unicode_read_stream.h"

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;

// Appends the bytes, leaving out every NUL, a run at a time.
void AppendWithoutNul(std::string& line, const char* bytes, std::size_t count) {
    while (count > 0) {
        const void* nul = std::memchr(bytes, '\0', count);
        const std::size_t run = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : count;
        line.append(bytes, run);
        const std::size_t used = nul ? run + 1 : run;
        bytes += used;
        count -= used;
    }
}
}  // namespace

CStdioFile::CStdioFile(const CString& strPathName, TextEncoding encoding)
    : CStdioFile(CReadStream::OpenForReading(strPathName), encoding) {}

CStdioFile::CStdioFile(std::unique_ptr<CReadStream> stream, TextEncoding encoding)
    : m_stream(std::move(stream)) {
    WithLibraryOutOfMemory([&] { m_buffer.resize(kBufferSize); });
    CTextHead head = ReadTextHead(*m_stream, encoding);
    m_encoding = head.encoding;
    if (m_encoding == TextEncoding::gbk) {
        // The lines start in the bytes the check read.
        if (head.bytes.size() > m_buffer.size()) WithLibraryOutOfMemory([&] { m_buffer.resize(head.bytes.size()); });
        std::memcpy(m_buffer.data(), head.bytes.data(), head.bytes.size());
        m_end = head.bytes.size();
    } else {
        m_stream = std::make_unique<CUnicodeReadStream>(std::move(m_stream), m_encoding, std::move(head.bytes));
    }
}

bool CStdioFile::FillBuffer() {
    if (m_atEndOfData) return false;
    m_pos = 0;
    m_end = m_stream->Read(m_buffer.data(), m_buffer.size());
    if (m_end == 0) m_atEndOfData = true;
    return m_end > 0;
}

bool CStdioFile::ReadString(CString& rString) {
    try {
        if (!ReadLine(rString)) return false;
    } catch (const CMalformedTextException& error) {
        throw CMalformedTextException(error.m_pszEncoding, m_nLinesRead + 1);
    }
    ++m_nLinesRead;
    return true;
}

bool CStdioFile::ReadLine(CString& rString) {
    std::string line;
    for (;;) {
        if (m_pos == m_end && !FillBuffer()) break;
        const char* chunk = m_buffer.data() + m_pos;
        const std::size_t available = m_end - m_pos;
        std::size_t stop = 0;
        while (stop < available && chunk[stop] != '\n' && chunk[stop] != kEndOfData) ++stop;
        WithLibraryOutOfMemory([&] { AppendWithoutNul(line, chunk, stop); });
        m_pos += stop;
        if (stop == available) continue;
        if (chunk[stop] == kEndOfData) {
            m_atEndOfData = true;
            m_pos = m_end;
            break;
        }
        ++m_pos;  // the LF
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rString = CString(std::move(line));
        return true;
    }
    // After the last line end, bytes that were all dropped (NUL bytes) make
    // no line: the end of the data stands where they began. Before a line
    // end the same bytes make an empty line, as nothing at all does.
    if (line.empty()) return false;
    rString = CString(std::move(line));
    return true;
}
