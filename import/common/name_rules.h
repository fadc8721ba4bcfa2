// How a feed's texts become names in the route data file: whitespace and the
// route marker made safe, and characters the output encoding lacks replaced.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Every run of Unicode White_Space becomes one blank, blanks at either end
// go, each remaining blank becomes "_" and each "$" the full-width "＄" (a
// leading "$" would mark a route in a query). Input is valid UTF-8.
std::string NormalizeName(std::string_view text);
// The same, into name, whose storage is reused from call to call.
void NormalizeName(std::string_view text, std::string& name);
// True when NormalizeName leaves nothing of the text: it is all white space.
bool IsBlankName(std::string_view text);

// Strict conversion of valid UTF-8 to the output encoding: false when some
// character has no form there.
using EncodeFunction = std::function<bool(const std::string& utf8, std::string& encoded)>;

// The name in the output encoding, each code point that has no form there,
// and NUL and U+001A, which the data file's reader would not give back,
// written as "?"; replaced counts those code points. asWritten, when given,
// receives the name as written, back in UTF-8: the name with the same "?".
std::string EncodeName(const std::string& utf8Name, const EncodeFunction& encode, long& replaced,
                       std::string* asWritten = nullptr);
