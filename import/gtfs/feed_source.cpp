// Folder and in-memory feeds, and the choice between folder and zip.
#include "import/gtfs/feed_source.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/zip_feed.h"
#include "framework/core/file_stream.h"

namespace {

// Supplies a feed's tables as byte streams from a folder or from memory, and can wrap another feed
// so that its reads are stoppable and counted. OpenFeed tries the path as a file and so chooses
// between the folder feed and the zip reader. File exceptions met on the way are turned into
// CGtfsError under the table's name or the path. Memory streams and stoppable streams hold
// references into the feed that made them, so that feed must outlive their use.
class CFileTableStream : public CTableStream {
public:
    CFileTableStream(std::unique_ptr<CReadStream> stream, std::string name)
        : m_stream(std::move(stream)), m_name(std::move(name)) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        try {
            return m_stream->Read(buffer, size);
        } catch (const CFileException& error) {
            throw CGtfsError::FromFileException(CGtfsError::tableUnreadable, m_name, error);
        }
    }

private:
    std::unique_ptr<CReadStream> m_stream;
    std::string m_name;
};

class CFolderFeed : public CFeedSource {
public:
    explicit CFolderFeed(std::string folder) : m_folder(std::move(folder)) {}

    // A separator is always added: doubled separators are harmless on every
    // platform, while testing for a trailing one would have to step through
    // multibyte file names.
    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override {
        try {
            return std::make_unique<CFileTableStream>(CReadStream::OpenForReading(CString(m_folder + "/" + name)),
                                                      name);
        } catch (const CFileException& error) {
            // Only a file that is not found means the feed lacks the table, which a caller may
            // accept. Other causes throw, so that an unreadable table is not taken for an absent
            // one.
            if (error.m_cause == CFileException::fileNotFound) return nullptr;
            throw CGtfsError::FromFileException(CGtfsError::tableUnreadable, name, error);
        }
    }

    std::uint64_t TableSize(const std::string& name) override {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(m_folder + "/" + name), error);
        // With an error_code, file_size does not throw on failure but returns the largest
        // uintmax_t, which would swamp a progress total; 0 stands for unknown or absent instead.
        return error ? 0 : size;
    }

private:
    std::string m_folder;
};

class CMemoryTableStream : public CTableStream {
public:
    explicit CMemoryTableStream(const std::string& bytes) : m_bytes(bytes) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        // Bounded by what is left, so 10 bytes read through a buffer of 4 come as 4, 4, 2 and then
        // 0, the mark of the end.
        const std::size_t count = std::min(size, m_bytes.size() - m_pos);
        std::memcpy(buffer, m_bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    const std::string& m_bytes;
    std::size_t m_pos = 0;
};

class CStoppableTableStream : public CTableStream {
public:
    CStoppableTableStream(std::unique_ptr<CTableStream> stream, const StopFunction& shouldStop,
                          CImportProgress* progress)
        : m_stream(std::move(stream)), m_shouldStop(shouldStop), m_progress(progress) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        // Asked before the bytes are fetched, so a stop takes effect at the next read and not at
        // the end of a long table.
        ThrowIfStopped(m_shouldStop);
        const std::size_t got = m_stream->Read(buffer, size);
        // Counts what arrived rather than what was asked for, since a read may be short.
        ConsumeInput(m_progress, got);
        return got;
    }

private:
    std::unique_ptr<CTableStream> m_stream;
    const StopFunction& m_shouldStop;  // the feed's, which outlives its streams' use
    CImportProgress* m_progress;
};

// The tables an import reads, for its progress's total.
const char* const kReadTables[] = {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt"};

class CStoppableFeed : public CFeedSource {
public:
    CStoppableFeed(std::unique_ptr<CFeedSource> feed, StopFunction shouldStop, CImportProgress* progress)
        : m_feed(std::move(feed)), m_shouldStop(std::move(shouldStop)), m_progress(progress) {
        if (m_progress == nullptr) return;
        // The whole total is added before any table is opened. It asks m_feed because the
        // parameter feed was emptied by the move above; a table of unknown size adds 0.
        for (const char* table : kReadTables) m_progress->AddTotal(m_feed->TableSize(table));
    }

    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override {
        ThrowIfStopped(m_shouldStop);
        std::unique_ptr<CTableStream> table = m_feed->OpenTable(name);
        // Null is passed on unwrapped, so an absent table still looks absent through the wrapper.
        if (!table) return nullptr;
        return std::make_unique<CStoppableTableStream>(std::move(table), m_shouldStop, m_progress);
    }
    std::uint64_t TableSize(const std::string& name) override { return m_feed->TableSize(name); }

private:
    std::unique_ptr<CFeedSource> m_feed;
    StopFunction m_shouldStop;
    CImportProgress* m_progress;
};

}  // namespace

std::unique_ptr<CFeedSource> StoppableFeed(std::unique_ptr<CFeedSource> feed, StopFunction shouldStop,
                                           CImportProgress* progress) {
    return std::make_unique<CStoppableFeed>(std::move(feed), std::move(shouldStop), progress);
}

std::unique_ptr<CTableStream> CMemoryFeed::OpenTable(const std::string& name) {
    const auto table = m_tables.find(name);
    if (table == m_tables.end()) return nullptr;
    return std::make_unique<CMemoryTableStream>(table->second);
}

std::uint64_t CMemoryFeed::TableSize(const std::string& name) {
    const auto table = m_tables.find(name);
    return table == m_tables.end() ? 0 : table->second.size();
}

std::unique_ptr<CFeedSource> OpenFeed(const std::string& path) {
    try {
        // Opened only to see whether it fails: the result is discarded at the end of the
        // statement, before the zip reader is given the path. A folder makes itself known by the
        // isDirectory cause.
        CReadStream::OpenForReading(CString(path));
    } catch (const CFileException& error) {
        if (error.m_cause == CFileException::isDirectory) return std::make_unique<CFolderFeed>(path);
        throw CGtfsError::FromFileException(CGtfsError::feedUnreadable, path, error);
    }
    return zip_feed::Open(path);
}
