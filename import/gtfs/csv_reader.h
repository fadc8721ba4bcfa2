// A streaming reader of CSV as GTFS feeds really are: UTF-8 with or without
// a byte-order mark, lines ending in LF, CR LF or CR alone, fields quoted
// with "" escapes and with commas or line breaks inside the quotes. A table
// of any size is read through one buffer that grows only to the longest row
// (at most kMaxRowBytes); fields are views into it, valid until the next row
// is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "import/gtfs/feed_source.h"

class CCsvReader {
public:
    // tableName names the table in messages.
    CCsvReader(CTableStream& stream, std::string tableName);

    // Reads the next row that has a non-empty field. False at the end of
    // the table. Throws CGtfsError for an unterminated quote, for bytes that
    // are not UTF-8, for a row past kMaxRowBytes or kMaxRowFields and for a
    // row that begins with a second byte-order mark.
    bool ReadRow();

    std::size_t FieldCount() const { return m_fields.size(); }
    // The field's value, or empty for a column the row does not reach.
    std::string_view Field(std::size_t index) const {
        return index < m_fields.size() ? m_fields[index] : std::string_view();
    }
    // The line of the table on which the current row begins (1-based).
    long RowLine() const { return m_rowLine; }
    const std::string& TableName() const { return m_tableName; }

private:
    struct FieldSpan {
        std::size_t start;         // where the field's bytes begin in the buffer
        std::size_t end;           // one past its last byte (no delimiter, no line break)
        bool quoted;               // starts with a quote: needs unquoting
    };
    enum class Scan { row, needMore, endOfTable };

    Scan ScanRow();
    Scan EndRow(std::size_t pos, std::size_t newlines);
    bool ScanQuotedField(std::size_t& pos, std::size_t& newlines);
    bool ScanUnquotedField(std::size_t& pos);
    void ReadMore();
    std::string_view Unquote(const FieldSpan& span);
    void SkipByteOrderMark();

    CTableStream& m_stream;
    std::string m_tableName;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;  // first byte of the row being read
    std::size_t m_end = 0;    // end of the bytes read so far
    bool m_atEndOfStream = false;
    bool m_startChecked = false;
    long m_nextLine = 1;      // line on which the byte at m_begin stands
    long m_rowLine = 0;
    std::vector<FieldSpan> m_spans;
    std::vector<std::string_view> m_fields;
};
