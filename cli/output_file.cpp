// The output file, one implementation per platform.
#include "cli/output_file.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "framework/core/mbcs.h"
#else
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {

// Writes a whole file under a temporary name beside its target and renames it over the target only
// once all bytes are written and the file is closed, so a failed write leaves an earlier file in
// place. Only one of the two platform sections is compiled, and both define the same four
// functions. System error codes pass through ErrorOf, which sorts them into a few causes and keeps
// the raw code. The same-file check compares what the system knows of the files, not the spelling
// of their paths.
COutputFileError ErrorOf(DWORD code) {
    COutputFileError error;
    error.osError = static_cast<long>(code);
    switch (code) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE: error.cause = COutputFileError::badPath; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: error.cause = COutputFileError::accessDenied; break;
        case ERROR_DIRECTORY: error.cause = COutputFileError::isDirectory; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: error.cause = COutputFileError::diskFull; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: error.cause = COutputFileError::inUse; break;
        default: error.cause = COutputFileError::other; break;
    }
    return error;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        // WriteFile takes a 32-bit count, so one call asks for at most 1 GiB: 2.5 GiB goes out as
        // 1, 1 and 0.5 GiB when each call writes all it was asked to.
        const DWORD wanted = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, wanted, &written, nullptr)) return false;
        done += written;
    }
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, const std::string& bytes, COutputFileError& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A directory is refused before any temporary file is made, with an error code chosen here
    // because no system call has failed yet.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = ErrorOf(ERROR_DIRECTORY);
        return false;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + ".tmp" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
        // CREATE_NEW fails on an existing name instead of opening it, so a leftover file is never
        // overwritten. For out.txt in process 1234 the names tried are out.txt.tmp1234-0, then
        // out.txt.tmp1234-1, and so on.
        file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another attempt; other errors would come back for each
        // number.
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = ErrorOf(GetLastError());
        return false;
    }
    const bool written = WriteAll(file, bytes);
    // Kept now because CloseHandle may change the last error.
    const DWORD writeError = GetLastError();
    // The close comes first in the condition so that it runs even after a failed write; an open
    // handle that shares nothing would also block the delete below.
    if (!CloseHandle(file) || !written) {
        error = ErrorOf(written ? GetLastError() : writeError);
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ErrorOf(GetLastError());
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

namespace {

bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 is enough to query the file's information without asking to read its data, and
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a directory be opened too.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
}

}  // namespace

bool IsSameExistingFile(const std::string& first, const std::string& second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    // The volume's serial number and both halves of the file index must agree. A path that cannot
    // be opened makes the answer false, as for an output file that does not exist yet.
    return IdentityOf(first, a) && IdentityOf(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// Separators are found by whole characters: 0x5C is also a GBK trail byte.
std::string FileNameOf(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < path.size(); pos += mbcs::CharLength(path.data(), path.size(), pos)) {
        // The name starts after the last separator: in C:\data\a.txt start moves to 1, 3 and then
        // 8, which leaves a.txt.
        if (path[pos] == '\\' || path[pos] == '/' || path[pos] == ':') start = pos + 1;
    }
    return path.substr(start);
}

// In text mode the C runtime would write each LF as CR LF.
void SetStandardOutputBinary() { _setmode(_fileno(stdout), _O_BINARY); }

#else

namespace {

COutputFileError ErrorOf(int code) {
    COutputFileError error;
    error.osError = code;
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG: error.cause = COutputFileError::badPath; break;
        case EACCES:
        case EPERM:
        case EROFS: error.cause = COutputFileError::accessDenied; break;
        case EISDIR: error.cause = COutputFileError::isDirectory; break;
        case ENOSPC:
        case EDQUOT: error.cause = COutputFileError::diskFull; break;
        case EBUSY:
        case ETXTBSY: error.cause = COutputFileError::inUse; break;
        default: error.cause = COutputFileError::other; break;
    }
    return error;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, const std::string& bytes, COutputFileError& error) {
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        error = ErrorOf(EISDIR);
        return false;
    }
    // The suffix keeps the temporary file in the target's directory, since rename cannot cross
    // file systems. mkstemp fills in the X's in place, so the string then holds the real name.
    std::string temporary = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        error = ErrorOf(errno);
        return false;
    }
    // mkstemp makes the file private; the result gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode becomes 0644. The fsync comes before the rename so that the new
    // name does not appear ahead of the data it stands for.
    const bool written = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved because close may overwrite errno.
    const int writeError = errno;
    // Closes on success and failure alike, and a failed close also counts as a failed write.
    if (::close(fd) != 0 || !written) {
        error = ErrorOf(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = ErrorOf(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool IsSameExistingFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    // An inode number is unique only within its device, so both are compared. stat follows
    // symbolic links, so a link and its target count as the same file.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path without a slash is already the name; one ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetStandardOutputBinary() {}

#endif
