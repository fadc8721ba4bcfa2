// CStdioFile: a data file read line by line as a text stream, done by us over
// a binary read so every platform reads alike. A line ends at LF; a CR right
// before the LF is dropped with it, a CR elsewhere stays; a byte 0x1A ends
// the data; lines have no length limit; the last line needs no line end.
// NUL bytes are dropped: no name may hold one, since text shown in a window
// would end at it. So after the last line end, NUL bytes alone make no line.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/file_stream.h"
#include "framework/core/text.h"

class CStdioFile {
public:
    // Opens the file for reading; throws CFileException when it cannot.
    explicit CStdioFile(const CString& strPathName);

    // Reads the next line without its line end. Answers false at the end of
    // the data. A read error throws CFileException.
    bool ReadString(CString& rString);

private:
    bool FillBuffer();

    std::unique_ptr<CReadStream> m_stream;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atEndOfData = false;
};
