// Fuzz target: any bytes as a GTFS feed. The input holds stops.txt,
// routes.txt, trips.txt and stop_times.txt in that order, separated by the
// byte 0xFF (never part of UTF-8, so every table can still hold any UTF-8
// and any other byte); a table the input does not reach is missing. Each
// feed is converted twice, its tables read whole and in short reads, and
// the two must agree: the same file, or the same error. A file must hold one
// line per route written, each with a name and at least two stations and
// ending in CR LF; with an encoding that lacks every non-ASCII character,
// the file must be ASCII.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/gtfs_import.h"

namespace {

const char* const kTables[] = {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt"};

// A table handed out a few bytes at a time.
class CShortReads : public CTableStream {
public:
    CShortReads(const std::string& bytes, std::size_t step) : m_bytes(bytes), m_step(step) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        std::size_t count = m_bytes.size() - m_pos;
        if (count > size) count = size;
        if (count > m_step) count = m_step;
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        m_step = m_step % 7 + 1;  // 1 to 7 bytes, varying
        return count;
    }

private:
    const std::string& m_bytes;
    std::size_t m_step;
    std::size_t m_pos = 0;
};

class CFuzzFeed : public CFeedSource {
public:
    CFuzzFeed(const std::map<std::string, std::string>& tables, bool shortReads)
        : m_tables(tables), m_shortReads(shortReads) {}
    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override {
        const auto table = m_tables.find(name);
        if (table == m_tables.end()) return nullptr;
        if (m_shortReads) return std::make_unique<CShortReads>(table->second, 3);
        return std::make_unique<CShortReads>(table->second, SIZE_MAX);
    }

private:
    const std::map<std::string, std::string>& m_tables;
    bool m_shortReads;
};

bool KeepUtf8(const std::string& utf8, std::string& encoded) {
    encoded = utf8;
    return true;
}

bool AsciiOnly(const std::string& utf8, std::string& encoded) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    encoded = utf8;
    return true;
}

// The file, or the error as text, so that two runs can be compared.
std::string Convert(const std::map<std::string, std::string>& tables, bool shortReads, const EncodeFunction& encode,
                    CImportSummary& summary, bool& converted) {
    CFuzzFeed feed(tables, shortReads);
    std::string output;
    try {
        summary = ImportGtfsFeed(feed, encode, output);
        converted = true;
        return output;
    } catch (const CGtfsError& error) {
        converted = false;
        return std::to_string(error.m_kind) + " " + error.m_file + ":" + std::to_string(error.m_line) + " " +
               error.m_detail;
    }
}

void CheckFile(const std::string& file, const CImportSummary& summary) {
    long lines = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = file.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();  // names hold no line break
        std::size_t blanks = 0;
        for (const char c : line) blanks += c == ' ';
        if (blanks < 2) std::abort();  // a name and two stations at least
        ++lines;
    }
    if (start != file.size() || lines != summary.routesWritten) std::abort();
    if (summary.stations < (lines > 0 ? 1 : 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> tables;
    std::size_t start = 0;
    for (const char* table : kTables) {
        if (start > input.size()) break;
        const std::size_t end = std::min(input.find('\xFF', start), input.size());
        tables[table] = input.substr(start, end - start);
        start = end + 1;
    }

    CImportSummary whole;
    CImportSummary pieces;
    bool converted = false;
    bool convertedInPieces = false;
    const std::string file = Convert(tables, false, KeepUtf8, whole, converted);
    if (Convert(tables, true, KeepUtf8, pieces, convertedInPieces) != file || converted != convertedInPieces) {
        std::abort();
    }
    if (!converted) return 0;
    CheckFile(file, whole);

    CImportSummary ascii;
    const std::string asciiFile = Convert(tables, false, AsciiOnly, ascii, converted);
    if (!converted) std::abort();
    for (const char c : asciiFile) {
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();
    }
    CheckFile(asciiFile, ascii);
    return 0;
}
