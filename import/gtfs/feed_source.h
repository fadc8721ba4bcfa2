// Where a feed's tables come from: a folder of .txt files, a zip of them, or
// memory (tests and fuzzing). Tables are read as byte streams, so a large
// stop_times.txt is never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "import/common/import_progress.h"
#include "import/common/import_stop.h"

class CTableStream {
public:
    virtual ~CTableStream() = default;
    // Reads up to size bytes; 0 at the end. A failure throws CGtfsError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class CFeedSource {
public:
    virtual ~CFeedSource() = default;
    // The table's stream, or null when the feed has no such table. A table
    // that is there but cannot be opened throws CGtfsError.
    virtual std::unique_ptr<CTableStream> OpenTable(const std::string& name) = 0;
    // The bytes the table holds (uncompressed), 0 when unknown or absent.
    virtual std::uint64_t TableSize(const std::string& /*name*/) { return 0; }
};

// Opens the feed at path: a folder, or a zip file. Throws CGtfsError when
// it cannot be opened.
std::unique_ptr<CFeedSource> OpenFeed(const std::string& path);

// The feed with a stop: every read of one of its tables first asks
// shouldStop and throws CImportStopped when it answers true. Reading the
// tables is where an import's time goes, stop_times above all, so that is
// also where progress (when given) counts the bytes read, out of the sizes
// of the tables an import reads.
std::unique_ptr<CFeedSource> StoppableFeed(std::unique_ptr<CFeedSource> feed, StopFunction shouldStop,
                                           CImportProgress* progress = nullptr);


// A feed held in memory: table name to the table's bytes.
class CMemoryFeed : public CFeedSource {
public:
    explicit CMemoryFeed(std::map<std::string, std::string> tables) : m_tables(std::move(tables)) {}
    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override;
    std::uint64_t TableSize(const std::string& name) override;

private:
    std::map<std::string, std::string> m_tables;
};
