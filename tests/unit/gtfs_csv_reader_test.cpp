// The feed's CSV reader against the forms real feeds take: byte-order mark,
// line ends, quoting, empty and short rows; its line numbers and its errors;
// and the same rows whether the bytes arrive at once or one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/gtfs/csv_reader.h"
#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/table_header.h"

namespace {

// Hands out its bytes in pieces of at most chunk bytes.
class CChunkedStream : public CTableStream {
public:
    // The chunk must be above zero: with 0 the first Read would return 0, just as it does when the
    // bytes have run out.
    CChunkedStream(std::string bytes, std::size_t chunk) : m_bytes(std::move(bytes)), m_chunk(chunk) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // The smallest of three bounds: the caller's buffer, the piece size and what is left.
        // Seven bytes in chunks of 3 come as 3, 3, 1 and then 0, which is how the end shows.
        const std::size_t count = std::min({size, m_chunk, m_bytes.size() - m_pos});
        m_bytes.copy(buffer, count, m_pos);
        m_pos += count;
        return count;
    }

private:
    std::string m_bytes;
    std::size_t m_chunk;
    std::size_t m_pos = 0;
};

// Every row as "line:field|field|...".
std::vector<std::string> ReadAll(const std::string& bytes, std::size_t chunk) {
    CChunkedStream stream(bytes, chunk);
    CCsvReader reader(stream, "t.txt");
    std::vector<std::string> rows;
    while (reader.ReadRow()) {
        std::string row = std::to_string(reader.RowLine()) + ":";
        for (std::size_t i = 0; i < reader.FieldCount(); ++i) {
            if (i > 0) row += "|";
            row += std::string(reader.Field(i));
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GtfsCsvReaderTest, ReadsTheFormsRealFeedsTake) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"LF", "a,b\n1,2\n", {"1:a|b", "2:1|2"}},
        {"CR LF", "a,b\r\n1,2\r\n", {"1:a|b", "2:1|2"}},
        {"no line end at the end", "a,b\n1,2", {"1:a|b", "2:1|2"}},
        {"CR at the very end", "a\r", {"1:a"}},
        {"byte-order mark", "\xEF\xBB\xBF" "a,b\n", {"1:a|b"}},
        {"a mark inside a field is data", "a\nb\xEF\xBB\xBF\n", {"1:a", "2:b\xEF\xBB\xBF"}},
        {"quoted comma", "\"x,y\",z\n", {"1:x,y|z"}},
        {"doubled quote", "\"say \"\"hi\"\"\",z\n", {"1:say \"hi\"|z"}},
        {"empty quoted field", "\"\",z\n", {"1:|z"}},
        {"line break inside quotes", "\"two\r\nlines\",z\nnext\n", {"1:two\r\nlines|z", "3:next"}},
        {"quote inside an unquoted field is a byte", "ab\"c,d\n", {"1:ab\"c|d"}},
        {"bytes after a closing quote stay", "\"ab\"cd,e\n", {"1:abcd|e"}},
        {"rows of empty fields are skipped", "a\n\n,,\n\r\n\"\",\n b\n", {"1:a", "6: b"}},
        {"blanks are kept", " a , b \n", {"1: a | b "}},
        {"empty last field", "a,\n", {"1:a|"}},
        {"CR alone ends a line", "a\rb,c\r", {"1:a", "2:b|c"}},
        {"CR alone, CR LF and LF mixed", "a\r\r\nb\nc\r\rd", {"1:a", "3:b", "4:c", "6:d"}},
        {"CR alone inside quotes", "\"two\rlines\",z\rnext\r", {"1:two\rlines|z", "3:next"}},
        {"UTF-8 text", "\xE4\xB8\xAD,\xF0\x9F\x9A\x8C\n", {"1:\xE4\xB8\xAD|\xF0\x9F\x9A\x8C"}},
        {"empty table", "", {}},
    };
    for (const auto& c : cases) {
        // Chunks of 1, 2 and 3 bytes make reads end inside a CR LF, a doubled quote, a byte-order
        // mark or a UTF-8 character, so the reader must carry its state across them. The last size
        // delivers each case whole.
        for (const std::size_t chunk : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(1) << 20}) {
            EXPECT_EQ(ReadAll(c.bytes, chunk), c.rows) << c.what << ", chunks of " << chunk;
        }
    }
}

// The long row arrives in pieces of at most 4,096 bytes, so it takes at least 74 reads; the short
// row after it shows that the reader finds its place again.
TEST(GtfsCsvReaderTest, RowsLongerThanTheBufferAreReadWhole) {
    const std::string longField(300000, 'x');
    const std::vector<std::string> rows = ReadAll("a,\"" + longField + "\"\nb\n", 4096);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "1:a|" + longField);
    EXPECT_EQ(rows[1], "2:b");
}

TEST(GtfsCsvReaderTest, RowsUpToTheLimitsAreRead) {
    // 4,095 commas separate 4,096 fields. The x in the last one matters: a row of only empty
    // fields would be skipped and not counted.
    std::string fields(4095, ',');
    EXPECT_EQ(ReadAll("a\n" + fields + "x\n", 1 << 16).size(), 2u) << "4,096 fields";
    const std::string mebibyte(std::size_t{1} << 20, 'x');
    EXPECT_EQ(ReadAll("a\n" + mebibyte + "\r\n", 1 << 16).size(), 2u) << "a row of 1 MiB and its CR LF";
}

TEST(GtfsCsvReaderTest, BadBytesAndOpenQuotesNameTheTableAndLine) {
    const struct {
        const char* what;
        std::string bytes;
        CGtfsError::Kind kind;
        long line;
    } cases[] = {
        {"quote open at the end", "a\nb\n\"c,d\ne\n", CGtfsError::unterminatedQuote, 3},
        {"quote opened in a later field", "a\nb,\"c\n", CGtfsError::unterminatedQuote, 2},
        {"quote opened after a line break inside quotes", "\"x\ny\",\"z\n", CGtfsError::unterminatedQuote, 2},
        {"lone continuation byte", "a\nb\x80\n", CGtfsError::invalidUtf8, 2},
        {"Latin-1 text", "caf\xE9\n", CGtfsError::invalidUtf8, 1},
        {"GBK text", "\xD6\xD0\xCE\xC4\n", CGtfsError::invalidUtf8, 1},
        {"overlong slash", "\xC0\xAF\n", CGtfsError::invalidUtf8, 1},
        {"surrogate", "\xED\xA0\x80\n", CGtfsError::invalidUtf8, 1},
        {"above U+10FFFF", "\xF4\x90\x80\x80\n", CGtfsError::invalidUtf8, 1},
        {"cut sequence at the end", "a\n\xE4\xB8", CGtfsError::invalidUtf8, 2},
        {"bad byte inside quotes", "a\n\"x\n\xFF\"\n", CGtfsError::invalidUtf8, 2},
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n", CGtfsError::strayByteOrderMark, 1},
        {"a table joined after another", "\xEF\xBB\xBF" "a\nb\n\xEF\xBB\xBF" "a\n", CGtfsError::strayByteOrderMark, 3},
        {"4,097 fields", "a\r" + std::string(4096, ',') + "\r", CGtfsError::tooManyFields, 2},
        {"a row past 1 MiB", "a\n" + std::string((std::size_t{1} << 20) + 1, 'x'), CGtfsError::rowTooLong, 2},
        {"a quoted field past 1 MiB", "a\n\"" + std::string(std::size_t{1} << 20, 'x') + "\"\n",
         CGtfsError::rowTooLong, 2},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t(1), std::size_t(1) << 20}) {
            try {
                ReadAll(c.bytes, chunk);
                // Reached only if ReadAll returned normally; without it a case that raises no
                // error would pass unnoticed.
                ADD_FAILURE() << c.what << ": no error";
            } catch (const CGtfsError& error) {
                EXPECT_EQ(error.m_kind, c.kind) << c.what;
                EXPECT_EQ(error.m_file, "t.txt") << c.what;
                EXPECT_EQ(error.m_line, c.line) << c.what << ", chunks of " << chunk;
            }
        }
    }
}

TEST(GtfsTableHeaderTest, FindsColumnsByTrimmedNameInAnyOrder) {
    // The reader keeps blanks in fields, so trimming " stop_name " and the tab before stop_id is
    // the header's work. Pieces of 7 bytes also cut the first name in two.
    CChunkedStream stream("\xEF\xBB\xBF stop_name ,\tstop_id,stop_id,extra\n", 7);
    CCsvReader reader(stream, "stops.txt");
    // The header takes its names from the reader's first row itself, so no row may be read before
    // it is built.
    const CTableHeader header(reader);
    EXPECT_EQ(header.Find("stop_name"), 0u);
    EXPECT_EQ(header.Require("stop_id"), 1u) << "the first of two equal names counts";
    // Find suits optional columns and returns kAbsent for a missing one; Require throws instead,
    // with the column's name in m_detail.
    EXPECT_EQ(header.Find("stop_lat"), CTableHeader::kAbsent);
    try {
        header.Require("stop_lat");
        ADD_FAILURE() << "no error for a missing column";
    } catch (const CGtfsError& error) {
        EXPECT_EQ(error.m_kind, CGtfsError::missingColumn);
        EXPECT_EQ(error.m_file, "stops.txt");
        EXPECT_EQ(error.m_detail, "stop_lat");
    }
}

}  // namespace
