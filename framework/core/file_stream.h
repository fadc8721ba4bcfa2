// A file opened for reading bytes, with one implementation per platform:
// POSIX here, Win32 (read-only and unshared) in the Win32 part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/core/exceptions.h"
#include "framework/core/text.h"

class CReadStream {
public:
    virtual ~CReadStream() = default;
    // Reads up to nSize bytes; answers 0 at the end of the file. A read
    // error throws CFileException.
    virtual std::size_t Read(void* pBuffer, std::size_t nSize) = 0;
    // The size of a regular file as it stood when opened, 0 when unknown (a
    // pipe): room to reserve, never a promise, since the file may change.
    virtual std::uint64_t SizeHint() const { return 0; }

    // Opens the file for reading; throws CFileException naming the cause.
    // On Windows no other program may open the file while it is held.
    static std::unique_ptr<CReadStream> OpenForReading(const CString& strPathName);
};
