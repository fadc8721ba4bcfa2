// The output file on POSIX systems. A symlink is followed to the file it
// names, which is replaced and the link kept; a device, FIFO or socket is
// written straight into; anything else goes through a temporary file beside
// the target, which gets the mode, owner and group of the file it replaces
// (owner and group as far as the process may give them) or, for a new
// file, the usual permissions. A signal that ends the program meanwhile
// (Ctrl+C, a closed terminal, kill) removes the temporary file first.
#include "framework/core/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

COutputFileError ErrorOf(int code) {
    COutputFileError error;
    error.osError = code;
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP: error.cause = COutputFileError::badPath; break;
        case ENAMETOOLONG: error.cause = COutputFileError::nameTooLong; break;
        case EACCES:
        case EPERM:
        case EROFS: error.cause = COutputFileError::accessDenied; break;
        case EISDIR: error.cause = COutputFileError::isDirectory; break;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: error.cause = COutputFileError::diskFull; break;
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
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The file a chain of symlinks ends at (path itself when it is no link); a
// relative target counts from the link's folder. False with errno set when
// a link cannot be read or the chain is too long.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), &link[0], link.size());
        if (length < 0) return false;
        link.resize(static_cast<std::size_t>(length));
        const std::size_t slash = target.rfind('/');
        target = link.front() == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
    }
    errno = ELOOP;
    return false;
}

// The temporary file's name where the signal handler can reach it: a
// handler gets no argument, so this one buffer is the program's only
// state of its kind. Written only while the signals are blocked.
char g_temporaryPath[4096];
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (g_temporaryPath[0] != '\0') ::unlink(g_temporaryPath);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Holds the signals that end the program away while a temporary file is
// being named, and removes that file if one of them arrives later, until
// the file is renamed or removed.
class CTemporaryFileGuard {
public:
    CTemporaryFileGuard() {
        sigemptyset(&m_ending);
        for (const int signal : kEndingSignals) sigaddset(&m_ending, signal);
        ::sigprocmask(SIG_BLOCK, &m_ending, &m_before);
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
            ::sigaction(kEndingSignals[i], &action, &m_previous[i]);
        }
    }
    ~CTemporaryFileGuard() {
        ::sigprocmask(SIG_BLOCK, &m_ending, nullptr);
        g_temporaryPath[0] = '\0';
        for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
            ::sigaction(kEndingSignals[i], &m_previous[i], nullptr);
        }
        ::sigprocmask(SIG_SETMASK, &m_before, nullptr);
    }
    CTemporaryFileGuard(const CTemporaryFileGuard&) = delete;
    CTemporaryFileGuard& operator=(const CTemporaryFileGuard&) = delete;

    // Makes the temporary file from a mkstemp template; the signals are let
    // through once its name is known to the handler.
    int Create(std::string& name) {
        const int fd = name.size() < sizeof g_temporaryPath ? ::mkstemp(&name[0]) : (errno = ENAMETOOLONG, -1);
        const int createError = errno;
        if (fd >= 0) std::memcpy(g_temporaryPath, name.c_str(), name.size() + 1);
        ::sigprocmask(SIG_SETMASK, &m_before, nullptr);
        errno = createError;
        return fd;
    }

private:
    sigset_t m_ending{};
    sigset_t m_before{};
    struct sigaction m_previous[sizeof kEndingSignals / sizeof kEndingSignals[0]] {};
};

// A device, FIFO or socket takes the bytes as they are: it cannot be
// replaced, and a FIFO waits here for its reader as a shell's > would.
bool WriteStraight(const std::string& path, const std::string& bytes, COutputFileError& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorOf(errno);
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        error = ErrorOf(written ? errno : writeError);
        return false;
    }
    return true;
}

// The folder part of a path, with its last separator ("" for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The temporary file's mkstemp template: the target's name and ".tmp",
// or when that would pass the folder's limit on a name's length, a short
// name of its own in the same folder. False with errno ENAMETOOLONG when
// the target's own name passes it.
bool TemporaryTemplate(const std::string& path, std::string& temporary) {
    const std::string folder = FolderOf(path);
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    const std::size_t nameLength = FileNameOf(path).size();
    if (nameLength > nameMax) {
        errno = ENAMETOOLONG;
        return false;
    }
    constexpr char kSuffix[] = ".tmpXXXXXX";
    temporary = nameLength + sizeof kSuffix - 1 <= nameMax ? path + kSuffix : folder + ".kelvaro" + kSuffix;
    return true;
}

// The replaced file's owner, group and mode for the temporary file; a new
// file's mode is what the umask leaves of 0666 (mkstemp makes it private).
// Owner and group are given only as far as the process may.
bool TakePermissions(int fd, const struct stat* replaced) {
    if (replaced == nullptr) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
        if (errno != EPERM) return false;
        // Not allowed to give the file away: the group still, when it is one of ours.
        if (::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0 && errno != EPERM) return false;
    }
    return ::fchmod(fd, replaced->st_mode & 07777) == 0;
}

bool WriteThroughTemporary(const std::string& path, const struct stat* replaced, const std::string& bytes,
                           COutputFileError& error) {
    std::string temporary;
    if (!TemporaryTemplate(path, temporary)) {
        error = ErrorOf(errno);
        return false;
    }
    CTemporaryFileGuard guard;
    const int fd = guard.Create(temporary);
    if (fd < 0) {
        error = ErrorOf(errno);
        return false;
    }
    const bool written = TakePermissions(fd, replaced) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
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

}  // namespace

bool WriteFileWhole(const std::string& path, const std::string& bytes, COutputFileError& error) {
    std::string target;
    if (!FollowLinks(path, target)) {
        error = ErrorOf(errno);
        return false;
    }
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode)) {
            error = ErrorOf(EISDIR);
            return false;
        }
        if (!S_ISREG(info.st_mode)) return WriteStraight(target, bytes, error);
    }
    return WriteThroughTemporary(target, exists ? &info : nullptr, bytes, error);
}

bool WriteStandardOutput(const std::string& bytes, COutputFileError& error) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
    error = ErrorOf(errno != 0 ? errno : EIO);
    return false;
}

bool IsSameExistingFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetStandardOutputBinary() {}
