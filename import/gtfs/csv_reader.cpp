// The CSV reader. A row is first scanned without changing the buffer; only
// once it lies whole in the buffer are its quoted fields unquoted in place
// (an unquoted field is never longer than its quoted form). A row cut off by
// the end of the buffer is scanned again after more bytes are read; the
// limits of import/common/input_limits.h keep the buffer and the fields of
// one row bounded, whatever the table holds.
#include "import/gtfs/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "import/gtfs/gtfs_error.h"
#include "import/common/input_limits.h"
#include "framework/encoding/utf.h"

namespace {

constexpr std::size_t kInitialBuffer = 1 << 16;

// Line breaks in data[from, to): LF, CR LF and CR alone each count once
// (bytes up to end may be looked at to see whether an LF follows a CR).
std::size_t CountLineBreaks(const char* data, std::size_t from, std::size_t to, std::size_t end) {
    std::size_t breaks = static_cast<std::size_t>(std::count(data + from, data + to, '\n'));
    for (std::size_t pos = from; pos < to; ++pos) {
        const void* cr = std::memchr(data + pos, '\r', to - pos);
        if (cr == nullptr) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        if (pos + 1 >= end || data[pos + 1] != '\n') ++breaks;
    }
    return breaks;
}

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
    // The free room is filled whole, however short the stream's reads: a
    // row cut off is scanned again from its start, so it must be cut off
    // only as often as the buffer doubles.
    while (m_end < m_buffer.size()) {
        const std::size_t got = m_stream.Read(m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (got == 0) {
            m_atEndOfStream = true;
            break;
        }
        m_end += got;
    }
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
        newlines += CountLineBreaks(data, pos, quote, m_end);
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
// False when the buffer ends before the delimiter and more may follow, and
// when it ends just after a CR, which an LF may follow.
bool CCsvReader::ScanUnquotedField(std::size_t& pos) {
    const char* data = m_buffer.data();
    while (pos < m_end && data[pos] != ',' && data[pos] != '\n' && data[pos] != '\r') ++pos;
    if (pos + 1 == m_end && data[pos] == '\r') return m_atEndOfStream;
    return pos < m_end || m_atEndOfStream;
}

CCsvReader::Scan CCsvReader::ScanRow() {
    m_spans.clear();
    std::size_t pos = m_begin;
    std::size_t newlines = 0;
    if (pos == m_end) return m_atEndOfStream ? Scan::endOfTable : Scan::needMore;
    const char* data = m_buffer.data();
    for (;;) {
        if (m_spans.size() == kMaxRowFields) throw CGtfsError(CGtfsError::tooManyFields, m_tableName, m_nextLine);
        FieldSpan span{pos, pos, false};
        if (pos < m_end && data[pos] == '"') {
            span.quoted = true;
            if (!ScanQuotedField(pos, newlines)) return Scan::needMore;
        }
        if (!ScanUnquotedField(pos)) return Scan::needMore;
        span.end = pos;
        m_spans.push_back(span);
        if (pos == m_end || data[pos] != ',') return EndRow(pos, newlines);
        ++pos;  // past the comma
    }
}

// The row ends at pos: at a line break (LF, CR LF or CR) or at the end of
// the table.
CCsvReader::Scan CCsvReader::EndRow(std::size_t pos, std::size_t newlines) {
    const char* data = m_buffer.data();
    std::size_t next = pos;
    if (pos < m_end) {
        ++newlines;
        next = pos + (data[pos] == '\r' && pos + 1 < m_end && data[pos + 1] == '\n' ? 2 : 1);
    }
    m_rowLine = m_nextLine;
    if (pos - m_begin > kMaxRowBytes) throw CGtfsError(CGtfsError::rowTooLong, m_tableName, m_rowLine);
    if (pos - m_begin >= 3 && std::memcmp(data + m_begin, "\xEF\xBB\xBF", 3) == 0) {
        throw CGtfsError(CGtfsError::strayByteOrderMark, m_tableName, m_rowLine);
    }
    if (!utf8::IsValid(std::string_view(data + m_begin, pos - m_begin))) {
        throw CGtfsError(CGtfsError::invalidUtf8, m_tableName, m_rowLine);
    }
    m_nextLine += static_cast<long>(newlines);
    m_begin = next;
    return Scan::row;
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
            // The bytes from m_begin on are all one unfinished row.
            if (m_end - m_begin > kMaxRowBytes) throw CGtfsError(CGtfsError::rowTooLong, m_tableName, m_nextLine);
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
