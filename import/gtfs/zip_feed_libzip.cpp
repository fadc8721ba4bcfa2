// Zip feeds through libzip: each table is decompressed as it is read. The
// tables are found once, when the zip is opened: at its top, or else in the
// one folder that holds them (agencies often zip the folder itself). A
// table the zip holds twice is refused: which copy a reader takes differs
// from one unzip program to another.
#include <zip.h>

#include <map>
#include <memory>
#include <vector>

#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/zip_feed.h"

namespace {

const char* const kTableNames[] = {"stops.txt", "routes.txt", "trips.txt", "stop_times.txt"};

bool IsTableName(const std::string& name) {
    for (const char* table : kTableNames) {
        if (name == table) return true;
    }
    return false;
}

std::string ZipErrorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "";
}

// A table that cannot be opened or read, by libzip's reason: the causes a
// rider can act on get their own message, the rest keep libzip's text.
CGtfsError TableError(const std::string& table, zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_ENCRNOTSUPP: return CGtfsError(CGtfsError::tableEncrypted, table);
        case ZIP_ER_COMPNOTSUPP: return CGtfsError(CGtfsError::compressionUnsupported, table);
        case ZIP_ER_CRC:
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_ZLIB:
        case ZIP_ER_EOF: return CGtfsError(CGtfsError::tableDamaged, table);
        default: {
            CGtfsError gtfsError(CGtfsError::tableUnreadable, table, 0, ZipErrorText(error));
            gtfsError.m_cause = CFileException::readError;
            return gtfsError;
        }
    }
}

class CZipTableStream : public CTableStream {
public:
    CZipTableStream(zip_file_t* file, std::string name) : m_file(file), m_name(std::move(name)) {}
    ~CZipTableStream() override { zip_fclose(m_file); }

    std::size_t Read(char* buffer, std::size_t size) override {
        const zip_int64_t got = zip_fread(m_file, buffer, size);
        if (got < 0) throw TableError(m_name, zip_file_get_error(m_file));
        return static_cast<std::size_t>(got);
    }

private:
    zip_file_t* m_file;
    std::string m_name;
};

struct CArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using CArchive = std::unique_ptr<zip_t, CArchiveCloser>;

class CZipFeed : public CFeedSource {
public:
    explicit CZipFeed(CArchive archive) : m_archive(std::move(archive)) { FindTables(); }

    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override {
        const auto found = m_tables.find(name);
        if (found == m_tables.end()) return nullptr;
        if (found->second.size() > 1) throw CGtfsError(CGtfsError::duplicateTable, name);
        zip_file_t* file = zip_fopen_index(m_archive.get(), found->second.front(), 0);
        if (file == nullptr) throw TableError(name, zip_get_error(m_archive.get()));
        return std::make_unique<CZipTableStream>(file, name);
    }

    std::uint64_t TableSize(const std::string& name) override {
        const auto found = m_tables.find(name);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (found == m_tables.end() || zip_stat_index(m_archive.get(), found->second.front(), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            return 0;
        }
        return stat.size;
    }

private:
    // The entries of each table, in the folder chosen: the top when a table
    // is there, else the only folder that holds one.
    void FindTables() {
        std::map<std::string, std::map<std::string, std::vector<zip_uint64_t>>> byFolder;
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            const char* entry = zip_get_name(m_archive.get(), static_cast<zip_uint64_t>(index), 0);
            if (entry == nullptr) continue;
            const std::string path = entry;
            const std::size_t slash = path.rfind('/');
            const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
            const std::string table = slash == std::string::npos ? path : path.substr(slash + 1);
            if (IsTableName(table)) byFolder[folder][table].push_back(static_cast<zip_uint64_t>(index));
        }
        if (byFolder.count(std::string())) {
            m_tables = byFolder[std::string()];
        } else if (byFolder.size() == 1) {
            m_tables = byFolder.begin()->second;
        }
    }

    CArchive m_archive;
    std::map<std::string, std::vector<zip_uint64_t>> m_tables;  // table name to its entries
};

CFileException::Cause CauseOfZipOpenError(int code) {
    switch (code) {
        case ZIP_ER_NOENT: return CFileException::fileNotFound;
        case ZIP_ER_OPEN: return CFileException::accessDenied;
        case ZIP_ER_READ:
        case ZIP_ER_SEEK: return CFileException::readError;
        default: return CFileException::genericException;
    }
}

}  // namespace

namespace zip_feed {

std::unique_ptr<CFeedSource> Open(const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive != nullptr) return std::make_unique<CZipFeed>(CArchive(archive));
    const CFileException::Cause cause = CauseOfZipOpenError(code);
    if (cause == CFileException::genericException) throw CGtfsError(CGtfsError::notZip, path);
    throw CGtfsError::FromFileException(CGtfsError::feedUnreadable, path, CFileException(cause, code, path));
}

}  // namespace zip_feed
