// Conversion between encodings: the data file's and the terminal's, and a
// feed's UTF-8 and the data file's. On Windows nothing is converted to or
// from the terminal here: the command-line tool writes a console wide.
#pragma once

#include <memory>
#include <string>

class CTextConverter {
public:
    // from and to are encoding names as iconv knows them; equal names pass
    // bytes through unchanged, and so does an empty name (the console) on
    // Windows.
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
    bool ConvertStrict(const std::string& text, std::string& converted) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The terminal's encoding from the locale ("" on Windows: the data's).
std::string TerminalEncoding();

#ifdef _WIN32
// The Windows code page for an encoding name as iconv spells it; 0 when
// there is none.
unsigned WindowsCodePageOf(const std::string& name);
#endif

// The name in the form names are compared in: ASCII letters uppercased.
std::string EncodingNameKey(std::string name);

// \xHH for one byte.
std::string HexEscape(unsigned char byte);
