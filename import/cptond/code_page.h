// What a layer's .cpg file may name, and the encoding it means.
#pragma once

#include <optional>
#include <string>

// The decoder's name for a code page as a .cpg writes it, by the table of
// encoding names (framework/encoding/encoding_names.h; letter case and
// blanks around it ignored): UTF-8, UTF8, 65001 -> "UTF-8"; GBK, CP936, 936,
// MS936, WINDOWS-936 and GB2312 -> "GBK" (files labelled GB2312 often hold
// GBK's further characters, and GBK reads every GB2312 text alike);
// GB18030, 54936 -> "GB18030"; BIG5, CP950, 950 -> "CP950". Nothing for
// any other name.
std::optional<std::string> EncodingOfCodePage(const std::string& cpgText);

// The name a .cpg holds: its first line without a UTF-8 byte-order mark and
// without blanks around it.
std::string CodePageName(const std::string& cpgBytes);
