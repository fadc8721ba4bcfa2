// The output file on Windows. Paths arrive in UTF-8 and are used through
// the wide functions. A symbolic link is followed to the file it names,
// which is replaced and the link kept; a device (NUL, CON) or a pipe is
// written straight into; anything else goes through a temporary file beside
// the target, which replaces an existing file with ReplaceFileW so that the
// result keeps that file's security descriptor and attributes. When the console is closed or Ctrl+C or Ctrl+Break pressed
// meanwhile, the temporary file is removed before the program ends.
#include "framework/core/output_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>

#include "framework/encoding/mbcs.h"
#include "framework/win32/wide_path.h"

namespace {

COutputFileError ErrorOf(DWORD code) {
    COutputFileError error;
    error.osError = static_cast<long>(code);
    switch (code) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_NO_UNICODE_TRANSLATION: error.cause = COutputFileError::badPath; break;
        case ERROR_FILENAME_EXCED_RANGE: error.cause = COutputFileError::nameTooLong; break;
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
        const DWORD wanted = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, wanted, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += written;
    }
    return true;
}

// The file a symbolic link (or a chain of them) ends at, as the system
// names it; the path itself when it is no link or names nothing yet.
std::wstring FollowLinks(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, &target[0], static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.assign(length + 1, L'\0');
        length = GetFinalPathNameByHandleW(file, &target[0], static_cast<DWORD>(target.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= target.size()) return path;
    target.resize(length);
    return target;
}

// The temporary file's name where the console's handler can reach it: the
// handler gets no argument of ours, so this one buffer is the program's only
// state of its kind. Set before the handler is added, cleared after it is
// removed.
wchar_t g_temporaryPath[32768];

BOOL WINAPI RemoveTemporaryOnConsoleEvent(DWORD) {
    // The file is open without FILE_SHARE_DELETE refused, so this marks it
    // for deletion and the system removes it as the program ends.
    if (g_temporaryPath[0] != L'\0') DeleteFileW(g_temporaryPath);
    return FALSE;  // the default handler then ends the program
}

class CConsoleEventGuard {
public:
    explicit CConsoleEventGuard(const std::wstring& temporary) {
        if (temporary.size() >= sizeof g_temporaryPath / sizeof g_temporaryPath[0]) return;
        wmemcpy(g_temporaryPath, temporary.c_str(), temporary.size() + 1);
        m_added = SetConsoleCtrlHandler(RemoveTemporaryOnConsoleEvent, TRUE) != 0;
    }
    ~CConsoleEventGuard() {
        if (m_added) SetConsoleCtrlHandler(RemoveTemporaryOnConsoleEvent, FALSE);
        g_temporaryPath[0] = L'\0';
    }
    CConsoleEventGuard(const CConsoleEventGuard&) = delete;
    CConsoleEventGuard& operator=(const CConsoleEventGuard&) = delete;

private:
    bool m_added = false;
};

// A device or a pipe takes the bytes as they are: it cannot be replaced.
// True in handled when path is one, whether or not the write succeeded.
bool WriteIfNoDiskFile(const std::wstring& path, const std::string& bytes, COutputFileError& error, bool& handled) {
    handled = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(file);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_UNKNOWN) {
        CloseHandle(file);
        return false;
    }
    handled = true;
    const bool written = WriteAll(file, bytes);
    const DWORD writeError = GetLastError();
    if (!CloseHandle(file) || !written) {
        error = ErrorOf(written ? GetLastError() : writeError);
        return false;
    }
    return true;
}

// The longest name of a file in a folder, in UTF-16 units.
constexpr std::size_t kNameMax = 255;

std::size_t NameStart(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// The temporary file's name: the target's name and ".tmp<process>-<n>",
// or a short name of its own in the same folder when that would be longer
// than a name may be.
std::wstring TemporaryName(const std::wstring& path, int attempt) {
    const std::wstring suffix = L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    const std::size_t nameStart = NameStart(path);
    if (path.size() - nameStart + suffix.size() <= kNameMax) return path + suffix;
    return path.substr(0, nameStart) + L"kelvaro" + suffix;
}

// Puts the complete temporary file in the target's place: over an existing
// file with ReplaceFileW (which keeps its security descriptor, attributes
// and streams), else by renaming.
bool MoveIntoPlace(const std::wstring& temporary, const std::wstring& path) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            return true;
        }
        // Removed in the meantime: a new file after all.
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    }
    return MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool WriteThroughTemporary(const std::wstring& path, const std::string& bytes, COutputFileError& error) {
    if (path.size() - NameStart(path) > kNameMax) {
        error = ErrorOf(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring temporary;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(path, attempt);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = ErrorOf(GetLastError());
        return false;
    }
    const CConsoleEventGuard guard(temporary);
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    if (!CloseHandle(file) || !written) {
        error = ErrorOf(written ? GetLastError() : writeError);
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveIntoPlace(temporary, path)) {
        error = ErrorOf(GetLastError());
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool IdentityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    std::wstring wide;
    if (!WidePath(path, wide)) return false;
    HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
}

}  // namespace

bool WriteFileWhole(const std::string& path, const std::string& bytes, COutputFileError& error) {
    std::wstring wide;
    if (!WidePath(path, wide)) {
        error = ErrorOf(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    const std::wstring target = FollowLinks(wide);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = ErrorOf(ERROR_DIRECTORY);
        return false;
    }
    bool handled = false;
    const bool written = WriteIfNoDiskFile(target, bytes, error, handled);
    if (handled) return written;
    return WriteThroughTemporary(target, bytes, error);
}

bool WriteStandardOutput(const std::string& bytes, COutputFileError& error) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
    error.osError = errno;
    error.cause = errno == ENOSPC ? COutputFileError::diskFull : COutputFileError::other;
    return false;
}

bool IsSameExistingFile(const std::string& first, const std::string& second) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    return IdentityOf(first, a) && IdentityOf(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// Separators are found by whole characters: 0x5C is also a GBK trail byte.
std::string FileNameOf(const std::string& path) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < path.size(); pos += mbcs::CharLength(path.data(), path.size(), pos)) {
        if (path[pos] == '\\' || path[pos] == '/' || path[pos] == ':') start = pos + 1;
    }
    return path.substr(start);
}

void SetStandardOutputBinary() { _setmode(_fileno(stdout), _O_BINARY); }
