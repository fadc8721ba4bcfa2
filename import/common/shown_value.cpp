// Values shown in messages.
#include "import/common/shown_value.h"

#include <cstdio>

// Escapes a value byte by byte, stopping after 40 input bytes, not output characters: 40 bytes of
// Chinese text show as 160 characters plus the dots.
std::string AsciiShown(const std::string& value) {
    std::string shown;
    for (std::size_t i = 0; i < value.size() && i < 40; ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += value[i];
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    if (value.size() > 40) shown += "...";
    return shown;
}
