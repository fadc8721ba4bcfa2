// Conversion between encodings: the data file's and the terminal's, and a
// feed's UTF-8 and the data file's. On Windows nothing is converted to or
// from the terminal here: the command-line tool writes a console wide.
// One implementation per platform: iconv (text_converter_iconv.cpp), the
// system's code pages with the program's own GB18030 codec
// (win32/text_converter_win32.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CTextConverter {
public:
    // from and to are encoding names as iconv knows them (on Windows, as
    // encoding_names.h does); equal names pass bytes through unchanged, and
    // so does an empty name (the console) on Windows.
    CTextConverter(const std::string& from, const std::string& to);
    ~CTextConverter();
    CTextConverter(const CTextConverter&) = delete;
    CTextConverter& operator=(const CTextConverter&) = delete;

    // False when the converter could not be set up (an unknown name).
    bool IsValid() const;

    // Converts; a byte sequence that cannot be converted is written as \xHH
    // per byte.
    std::string ConvertLenient(const std::string& text) const;
    // Converts; false when any byte cannot be converted.
    bool ConvertStrict(std::string_view text, std::string& converted) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The terminal's encoding from the locale ("" on Windows: the data's).
std::string TerminalEncoding();

// \xHH for one byte.
inline std::string HexEscape(unsigned char byte) {
    const char* const digits = "0123456789ABCDEF";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0x0F]};
}
