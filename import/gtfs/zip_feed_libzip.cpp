// Zip feeds through libzip: each table is decompressed as it is read.
#include <zip.h>

#include "import/gtfs/gtfs_error.h"
#include "import/gtfs/zip_feed.h"

namespace {

std::string ZipErrorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "";
}

class CZipTableStream : public CTableStream {
public:
    CZipTableStream(zip_file_t* file, std::string name) : m_file(file), m_name(std::move(name)) {}
    ~CZipTableStream() override { zip_fclose(m_file); }

    std::size_t Read(char* buffer, std::size_t size) override {
        const zip_int64_t got = zip_fread(m_file, buffer, size);
        if (got < 0) {
            CGtfsError error(CGtfsError::tableUnreadable, m_name, 0, ZipErrorText(zip_file_get_error(m_file)));
            error.m_cause = CFileException::readError;
            throw error;
        }
        return static_cast<std::size_t>(got);
    }

private:
    zip_file_t* m_file;
    std::string m_name;
};

class CZipFeed : public CFeedSource {
public:
    explicit CZipFeed(zip_t* archive) : m_archive(archive) {}
    ~CZipFeed() override { zip_discard(m_archive); }

    std::unique_ptr<CTableStream> OpenTable(const std::string& name) override {
        if (zip_name_locate(m_archive, name.c_str(), 0) < 0) return nullptr;
        zip_file_t* file = zip_fopen(m_archive, name.c_str(), 0);
        if (file == nullptr) {
            CGtfsError error(CGtfsError::tableUnreadable, name, 0, ZipErrorText(zip_get_error(m_archive)));
            error.m_cause = CFileException::readError;
            throw error;
        }
        return std::make_unique<CZipTableStream>(file, name);
    }

private:
    zip_t* m_archive;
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

bool Available() { return true; }

std::unique_ptr<CFeedSource> Open(const std::string& path) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive != nullptr) return std::make_unique<CZipFeed>(archive);
    const CFileException::Cause cause = CauseOfZipOpenError(code);
    if (cause == CFileException::genericException) throw CGtfsError(CGtfsError::notZip, path);
    throw CGtfsError::FromFileException(CGtfsError::feedUnreadable, path, CFileException(cause, code, path));
}

}  // namespace zip_feed
