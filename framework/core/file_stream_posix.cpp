// POSIX implementation of the byte stream: open(2) and read(2), with the
// causes of failure mapped to the portable file-exception causes.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/file_stream.h"

namespace {

// Opens a path with POSIX calls and hands back a stream that owns the descriptor until its
// destruction. Failures to open pass through this errno table, while a failed read is reported as
// isDirectory or readError only. The exceptions carry the path and the original errno, or EISDIR
// when a directory is found after opening.
CFileException::Cause CauseOfErrno(int error) {
    switch (error) {
        case ENOENT: return CFileException::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG: return CFileException::badPath;
        case EACCES:
        case EPERM: return CFileException::accessDenied;
        case EISDIR: return CFileException::isDirectory;
        case EBUSY:
        case ETXTBSY: return CFileException::sharingViolation;
        case EIO: return CFileException::readError;
        default: return CFileException::genericException;
    }
}

class CPosixReadStream : public CReadStream {
public:
    CPosixReadStream(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}
    ~CPosixReadStream() override { ::close(m_fd); }

    std::size_t Read(void* pBuffer, std::size_t nSize) override {
        for (;;) {
            const ssize_t got = ::read(m_fd, pBuffer, nSize);
            if (got >= 0) return static_cast<std::size_t>(got);
            // A signal interrupted the call before any byte arrived, so the same read is simply
            // repeated.
            if (errno == EINTR) continue;
            // Saved first, since copying the name for the exception may change errno.
            const int error = errno;
            throw CFileException(error == EISDIR ? CFileException::isDirectory : CFileException::readError,
                                 error, m_name);
        }
    }

    std::uint64_t SizeHint() const override {
        struct stat info {};
        // Only a regular file's st_size tells how many bytes to expect.
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return 0;
        return static_cast<std::uint64_t>(info.st_size);
    }

private:
    int m_fd;
    std::string m_name;
};

}  // namespace

std::unique_ptr<CReadStream> CReadStream::OpenForReading(const CString& strPathName) {
    const int fd = ::open(strPathName.GetString(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw CFileException(CauseOfErrno(error), error, strPathName.Bytes());
    }
    // Opening a directory with O_RDONLY succeeds, so it must be caught here rather than at the
    // first read.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        // No call has failed, so errno holds nothing useful and EISDIR is given explicitly.
        throw CFileException(CFileException::isDirectory, EISDIR, strPathName.Bytes());
    }
    return std::make_unique<CPosixReadStream>(fd, strPathName.Bytes());
}
