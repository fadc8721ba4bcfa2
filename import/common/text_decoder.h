// Text in a Chinese legacy encoding turned into UTF-8, the form every
// importer works in: iconv on Linux, the system's code pages on Windows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CTextDecoder {
public:
    // encoding: "UTF-8", "GBK", "GB18030" or "CP950" (Big5 as Windows
    // writes it). UTF-8 is only checked.
    explicit CTextDecoder(const std::string& encoding);
    ~CTextDecoder();
    CTextDecoder(const CTextDecoder&) = delete;
    CTextDecoder& operator=(const CTextDecoder&) = delete;

    // False when the platform cannot convert from this encoding.
    bool IsValid() const;

    // The text in UTF-8; false when it is not valid in the encoding.
    bool Decode(std::string_view text, std::string& utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
