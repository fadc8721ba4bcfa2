// Win32 implementation of the byte stream: the data file is opened read-only
// and unshared, so the open fails while another program holds the file and
// no other program can open it while the loader reads. Paths arrive in
// UTF-8 and are opened through the wide functions, so a name of any
// characters opens in any locale.
#include <windows.h>

#include <string>

#include "framework/core/file_stream.h"
#include "framework/win32/wide_path.h"

namespace {

CFileException::Cause CauseOfError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND: return CFileException::fileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_NO_UNICODE_TRANSLATION: return CFileException::badPath;
        case ERROR_ACCESS_DENIED: return CFileException::accessDenied;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return CFileException::sharingViolation;
        case ERROR_DIRECTORY: return CFileException::isDirectory;
        default: return CFileException::genericException;
    }
}

class CWin32ReadStream : public CReadStream {
public:
    CWin32ReadStream(HANDLE file, std::string name) : m_file(file), m_name(std::move(name)) {}
    ~CWin32ReadStream() override { CloseHandle(m_file); }

    std::size_t Read(void* pBuffer, std::size_t nSize) override {
        DWORD got = 0;
        const DWORD wanted = nSize > 0x40000000 ? 0x40000000 : static_cast<DWORD>(nSize);
        if (!ReadFile(m_file, pBuffer, wanted, &got, nullptr)) {
            throw CFileException(CFileException::readError, static_cast<long>(GetLastError()), m_name);
        }
        return got;
    }

    std::uint64_t SizeHint() const override {
        LARGE_INTEGER size{};
        if (GetFileType(m_file) != FILE_TYPE_DISK || !GetFileSizeEx(m_file, &size) || size.QuadPart < 0) return 0;
        return static_cast<std::uint64_t>(size.QuadPart);
    }

private:
    HANDLE m_file;
    std::string m_name;
};

}  // namespace

std::unique_ptr<CReadStream> CReadStream::OpenForReading(const CString& strPathName) {
    std::wstring path;
    if (!WidePath(strPathName.Bytes(), path)) {
        throw CFileException(CFileException::badPath, ERROR_NO_UNICODE_TRANSLATION, strPathName.Bytes());
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw CFileException(CFileException::isDirectory, ERROR_DIRECTORY, strPathName.Bytes());
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0 /* unshared */, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw CFileException(CauseOfError(error), static_cast<long>(error), strPathName.Bytes());
    }
    return std::make_unique<CWin32ReadStream>(file, strPathName.Bytes());
}
