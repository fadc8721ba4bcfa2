// CStdioFile: a data file read line by line as a text stream, done by us over
// a binary read so every platform reads alike. A line ends at LF; a CR right
// before the LF is dropped with it, a CR elsewhere stays; a byte 0x1A ends
// the data; lines have no length limit; the last line needs no line end.
// NUL bytes are dropped: no name may hold one, since text shown in a window
// would end at it. So after the last line end, NUL bytes alone make no line.
// The file is read in GBK as it stands, or converted from UTF-8 or UTF-16 to
// GB18030 (encoding_detection.h decides which); for a converted file the
// rules apply to the decoded text.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/file_stream.h"
#include "framework/core/text.h"
#include "framework/encoding/text_encoding.h"

class CStdioFile {
public:
    // Opens the file for reading and settles its encoding: detected unless
    // one is given. Throws CFileException when the file cannot be opened.
    explicit CStdioFile(const CString& strPathName, TextEncoding encoding = TextEncoding::detect);
    // The same over a stream already open (bytes in memory, say).
    CStdioFile(std::unique_ptr<CReadStream> stream, TextEncoding encoding);

    // gbk, utf8, utf16le or utf16be.
    TextEncoding Encoding() const { return m_encoding; }

    // Reads the next line without its line end. Answers false at the end of
    // the data. A read error throws CFileException; a malformed sequence in a
    // UTF-8 or UTF-16 file throws CMalformedTextException naming the line
    // that holds it.
    bool ReadString(CString& rString);

private:
    bool FillBuffer();
    bool ReadLine(CString& rString);

    TextEncoding m_encoding = TextEncoding::gbk;
    long m_nLinesRead = 0;
    std::unique_ptr<CReadStream> m_stream;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_atEndOfData = false;
};
