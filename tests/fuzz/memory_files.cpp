// CReadStream over the one file served from memory.
#include "tests/fuzz/memory_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "framework/core/file_stream.h"

namespace memory_files {
namespace {

// The one slot that Serve fills, OpenForReading looks up and Forget resets to its defaults.
struct Served {
    bool present = false;
    std::string path;
    MemoryFile file;
};

// The harness is single-threaded: one input at a time.
Served& CurrentFile() {
    static Served served;
    return served;
}

class CMemoryReadStream : public CReadStream {
public:
    // The stream refers to the served file and does not copy it, so Serve and Forget must not run
    // while a stream is open.
    CMemoryReadStream(const MemoryFile& file, std::string path) : m_file(file), m_path(std::move(path)) {}

    std::size_t Read(void* pBuffer, std::size_t nSize) override {
        if (m_pos >= m_file.failAt) throw CFileException(CFileException::readError, EIO, m_path);
        std::size_t count = std::min(nSize, m_file.bytes.size() - m_pos);
        if (!m_file.readSizes.empty()) {
            // A listed size of 0 counts as 1, so a read into a non-empty buffer moves on while
            // bytes remain: sizes {3, 0} give reads of 3, 1, 3, 1.
            const std::size_t wanted = m_file.readSizes[m_nextSize++ % m_file.readSizes.size()];
            count = std::min(count, std::max<std::size_t>(wanted, 1));
        }
        // The read before the failure stops exactly at failAt: with 10 bytes, failAt 4 and a
        // buffer of 8, the first read returns 4 bytes and the second throws.
        if (m_file.failAt != kNever) count = std::min(count, m_file.failAt - m_pos);
        std::memcpy(pBuffer, m_file.bytes.data() + m_pos, count);
        m_pos += count;
        return count;
    }

private:
    const MemoryFile& m_file;
    std::string m_path;
    std::size_t m_pos = 0;
    std::size_t m_nextSize = 0;
};

}  // namespace

void Serve(const std::string& path, MemoryFile file) {
    Served& served = CurrentFile();
    served.present = true;
    served.path = path;
    served.file = std::move(file);
}

void Forget() { CurrentFile() = Served(); }

}  // namespace memory_files

std::unique_ptr<CReadStream> CReadStream::OpenForReading(const CString& strPathName) {
    const memory_files::Served& served = memory_files::CurrentFile();
    if (!served.present || served.path != strPathName.Bytes()) {
        throw CFileException(CFileException::fileNotFound, ENOENT, strPathName.Bytes());
    }
    return std::make_unique<memory_files::CMemoryReadStream>(served.file, served.path);
}
