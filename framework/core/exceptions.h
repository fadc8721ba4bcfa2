// The class library's exceptions. They are thrown by value and caught by
// reference; the program's own code lets them pass through.
#pragma once

#include <new>
#include <string>

class CException {
public:
    virtual ~CException() = default;
    virtual const char* Describe() const = 0;
};

// An index outside an array's bounds.
class CInvalidArgException : public CException {
public:
    const char* Describe() const override { return "invalid argument"; }
};

// Storage could not be obtained. Derives from std::bad_alloc as well so that
// a caller that only knows the standard library still recognises it.
class CMemoryException : public CException, public std::bad_alloc {
public:
    const char* Describe() const override { return "out of memory"; }
    const char* what() const noexcept override { return "out of memory"; }
};

// Room for a text longer than the most a text can hold: refused like memory
// running out, though memory may be plentiful. Callers that keep caches
// tell the two apart (a refusal of size leaves them worth keeping).
class CTextTooLongException : public CMemoryException {
public:
    const char* Describe() const override { return "text too long"; }
    const char* what() const noexcept override { return "text too long"; }
};

// A data file that cannot be opened or read. The cause is portable; the
// operating system's own code is kept for the message.
class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        accessDenied,
        sharingViolation,
        isDirectory,
        readError,
    };

    CFileException(Cause cause, long osError, std::string fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

    const char* Describe() const override { return "file error"; }

    Cause m_cause;
    long m_lOsError;
    std::string m_strFileName;
};

// A data file read as UTF-8 or UTF-16 holds a sequence that is not valid
// in that encoding: the data ends before the line that holds it. The reader
// throws it with the line's number, counted from 1.
class CMalformedTextException : public CException {
public:
    CMalformedTextException(const char* encodingName, long line) : m_pszEncoding(encodingName), m_nLine(line) {}

    const char* Describe() const override { return "malformed text"; }

    const char* m_pszEncoding;  // "UTF-8" or "UTF-16"
    long m_nLine;
};

// Runs a standard-library operation that may allocate and turns its failure
// into the library's own out-of-memory exception.
template <typename Operation>
auto WithLibraryOutOfMemory(Operation op) -> decltype(op()) {
    try {
        return op();
    } catch (const CMemoryException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
}
