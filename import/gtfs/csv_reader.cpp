// The CSV reader. A row is first scanned without changing the buffer; only
// once it lies whole in the buffer are its quoted fields unquoted in place
// (an unquoted field is never longer than its quoted form). A row cut off by
// the end of the buffer is scanned again after more bytes are read.
#include "import/gtfs/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "import/gtfs/gtfs_error.h"
#include "import/common/utf8.h"

namespace {

constexpr std::size_t kInitialBuffer = 1 << 16;

}  // namespace

CCsvReader::CCsvReader(CTableStream& stream, std::string tableName)
    : m_stream(stream), m_tableName(std::move(tableName)), m_buffer(kInitialBuffer) {}

void CCsvReader::ReadMore() {
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
    const std::size_t got = m_stream.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got == 0) m_atEndOfStream = true;
    m_end += got;
}

void CCsvReader::SkipByteOrderMark() {
    while (m_end < 3 && !m_atEndOfStream) ReadMore();
    if (m_end >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0) m_begin = 3;
    m_startChecked = true;
}

// A quoted field: pos stands on the opening quote and ends after the
// closing one. False when the buffer ends before the field does.
bool CCsvReader::ScanQuotedField(std::size_t& pos, std::size_t& newlines) {
    const long quoteLine = m_nextLine + static_cast<long>(newlines);
    const char* data = m_buffer.data();
    ++pos;
    for (;;) {
        const void* found = std::memchr(data + pos, '"', m_end - pos);
        const std::size_t quote = found ? static_cast<const char*>(found) - data : m_end;
        newlines += static_cast<std::size_t>(std::count(data + pos, data + quote, '\n'));
        if (found == nullptr) {
            if (m_atEndOfStream) throw CGtfsError(CGtfsError::unterminatedQuote, m_tableName, quoteLine);
            return false;
        }
        if (quote + 1 >= m_end && !m_atEndOfStream) return false;  // "" may be cut in two
        if (quote + 1 < m_end && data[quote + 1] == '"') {
            pos = quote + 2;
            continue;
        }
        pos = quote + 1;
        return true;
    }
}

// The rest of a field up to its delimiter (a quote there is a plain byte).
// False when the buffer ends before the delimiter and more may follow.
bool CCsvReader::ScanUnquotedField(std::size_t& pos) {
    const char* data = m_buffer.data();
    while (pos < m_end && data[pos] != ',' && data[pos] != '\n') ++pos;
    return pos < m_end || m_atEndOfStream;
}

CCsvReader::Scan CCsvReader::ScanRow() {
    m_spans.clear();
    std::size_t pos = m_begin;
    std::size_t newlines = 0;
    if (pos == m_end) return m_atEndOfStream ? Scan::endOfTable : Scan::needMore;
    const char* data = m_buffer.data();
    for (;;) {
        FieldSpan span{pos, pos, false};
        if (pos < m_end && data[pos] == '"') {
            span.quoted = true;
            if (!ScanQuotedField(pos, newlines)) return Scan::needMore;
        }
        if (!ScanUnquotedField(pos)) return Scan::needMore;
        span.end = pos;
        const bool rowEnds = pos == m_end || data[pos] == '\n';
        if (rowEnds && span.end > span.start && data[span.end - 1] == '\r') --span.end;
        m_spans.push_back(span);
        if (rowEnds) {
            if (pos < m_end) ++newlines;
            m_rowLine = m_nextLine;
            m_nextLine += static_cast<long>(newlines);
            if (!utf8::IsValid(std::string_view(data + m_begin, pos - m_begin))) {
                throw CGtfsError(CGtfsError::invalidUtf8, m_tableName, m_rowLine);
            }
            m_begin = pos < m_end ? pos + 1 : pos;
            return Scan::row;
        }
        ++pos;  // past the comma
    }
}

// The value of a quoted field, "" turned into one quote; bytes after the
// closing quote are kept as written.
std::string_view CCsvReader::Unquote(const FieldSpan& span) {
    char* data = m_buffer.data();
    std::size_t read = span.start + 1;
    std::size_t write = span.start;
    bool inQuotes = true;
    while (read < span.end) {
        const char byte = data[read++];
        if (inQuotes && byte == '"') {
            if (read < span.end && data[read] == '"') {
                ++read;
            } else {
                inQuotes = false;
                continue;
            }
        }
        data[write++] = byte;
    }
    return std::string_view(data + span.start, write - span.start);
}

bool CCsvReader::ReadRow() {
    if (!m_startChecked) SkipByteOrderMark();
    for (;;) {
        const Scan scan = ScanRow();
        if (scan == Scan::endOfTable) return false;
        if (scan == Scan::needMore) {
            ReadMore();
            continue;
        }
        m_fields.clear();
        bool anyValue = false;
        for (const FieldSpan& span : m_spans) {
            const std::string_view value = span.quoted ? Unquote(span)
                                                       : std::string_view(m_buffer.data() + span.start,
                                                                          span.end - span.start);
            anyValue = anyValue || !value.empty();
            m_fields.push_back(value);
        }
        if (anyValue) return true;
    }
}
