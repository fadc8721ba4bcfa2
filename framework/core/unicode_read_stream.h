// A UTF-8 or UTF-16 data file as a stream of GB18030 bytes, converted a
// block at a time, so the line reader above it applies its byte rules (LF,
// CR LF, NUL, 0x1A) to the decoded text: each of those characters is one
// byte of the same value in GB18030, and no byte of a character beyond ASCII
// is below 0x30 there.
#pragma once

#include <memory>
#include <string>

#include "framework/core/file_stream.h"
#include "framework/encoding/gb18030_encoder.h"
#include "framework/encoding/text_encoding.h"

class CUnicodeReadStream : public CReadStream {
public:
    // encoding: utf8, utf16le or utf16be; head: bytes already read from the
    // source that come first.
    CUnicodeReadStream(std::unique_ptr<CReadStream> source, TextEncoding encoding, std::string head);

    // Every byte before a malformed sequence (or a character cut by the end
    // of the file) is delivered first; the read after them throws
    // CMalformedTextException without a line number, which the line reader
    // adds.
    std::size_t Read(void* pBuffer, std::size_t nSize) override;

private:
    void ConvertNextBlock();

    std::unique_ptr<CReadStream> m_source;
    TextEncoding m_encoding;
    CGb18030Encoder m_encoder;
    std::string m_raw;        // source bytes not yet converted
    std::string m_utf8;       // a UTF-16 block decoded
    std::string m_converted;  // GB18030 bytes not yet delivered from m_nDelivered on
    std::size_t m_nDelivered = 0;
    bool m_bSourceAtEnd = false;
    bool m_bMalformed = false;
};
