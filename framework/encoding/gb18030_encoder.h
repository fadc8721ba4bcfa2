// Conversion of UTF-8 to GB18030, the encoding text is held in once read.
// GB18030 encodes every Unicode scalar value, so valid UTF-8 always converts:
// through iconv on POSIX (gb18030_encoder_iconv.cpp), through the program's
// own codec on Windows (gb18030_encoder_codec.cpp). Running out of memory
// throws std::bad_alloc; the loader turns it into its own exception.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CGb18030Encoder {
public:
    CGb18030Encoder();
    ~CGb18030Encoder();
    CGb18030Encoder(const CGb18030Encoder&) = delete;
    CGb18030Encoder& operator=(const CGb18030Encoder&) = delete;

    // Appends the valid UTF-8 text converted. False when the system lacks the
    // conversion or refuses a character; what was appended is then the text
    // before that character.
    bool AppendUtf8(std::string_view utf8, std::string& gb18030);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A path in the form the file functions take it (UTF-8 on Windows, the
// bytes given elsewhere) as text for a message among GB18030 texts: on
// Windows converted, elsewhere unchanged.
std::string PathAsText(const std::string& path);
