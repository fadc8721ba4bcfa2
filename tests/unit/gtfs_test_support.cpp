// Converting the tests' small feeds.
#include "tests/unit/gtfs_test_support.h"

#include <gtest/gtest.h>

#include "import/gtfs/feed_source.h"

std::map<std::string, std::string> TestFeed::Tables() const {
    return {{"stops.txt", stops}, {"routes.txt", routes}, {"trips.txt", trips}, {"stop_times.txt", stopTimes}};
}

// Returning true reports the text as encodable, so with this function no character is replaced for
// want of an encoding.
bool KeepUtf8(const std::string& utf8, std::string& encoded) {
    encoded = utf8;
    return true;
}

TestImport ImportTestTables(const std::map<std::string, std::string>& tables, const EncodeFunction& encode) {
    CMemoryFeed feed(tables);
    TestImport result;
    std::string bytes;
    result.summary = ImportGtfsFeed(feed, encode, bytes);
    std::size_t start = 0;
    // Each step jumps past the CR LF just found; text after the last CR LF is not added to the
    // lines.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a line end inside a line: " << line;
        result.lines.push_back(line);
    }
    // The start equals the size only if nothing follows the last CR LF. Empty output passes as
    // well, with no lines.
    EXPECT_EQ(start, bytes.size()) << "the last line ends in CR LF";
    return result;
}

TestImport ImportTestFeed(const TestFeed& feed) { return ImportTestTables(feed.Tables(), KeepUtf8); }
