// A value from a feed inside a message in the program's encoding: the value
// may be in any encoding, or none, so only printable ASCII is shown as it is.
#pragma once

#include <string>

// Printable ASCII as it is, every other byte as \xHH, at most 40 bytes
// ("..." after a longer value).
std::string AsciiShown(const std::string& value);
