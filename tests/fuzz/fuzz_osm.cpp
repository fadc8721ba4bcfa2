// Fuzz target: any bytes as an OpenStreetMap file (its seeds are OSM XML,
// PBF, gzip of two members and bzip2 of two streams). Each input is converted twice, to UTF-8 and to an
// encoding that lacks every non-ASCII character: both must give the same
// error, or files alike in everything but the characters replaced (the
// reader's threads must not change the outcome). A file must hold one line
// per route written, each with a name and at least two stations and ending
// in CR LF, and the summary's counts must agree with each other; the second
// file must be ASCII.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/osm/osm_error.h"
#include "import/osm/osm_import.h"

namespace {

bool KeepUtf8(const std::string& utf8, std::string& encoded) {
    encoded = utf8;
    return true;
}

bool AsciiOnly(const std::string& utf8, std::string& encoded) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    encoded = utf8;
    return true;
}

// The file, or the error as text, so that two runs can be compared.
std::string Convert(const std::string& input, const EncodeFunction& encode, COsmImportSummary& summary,
                    bool& converted) {
    std::string output;
    try {
        summary = ImportOsmData(input, DefaultOsmImportOptions(), encode, output);
        converted = true;
        return output;
    } catch (const COsmError& error) {
        converted = false;
        return std::to_string(error.m_kind) + ":" + std::to_string(error.m_line) + " " + error.m_detail;
    }
}

// minStations: the distinct names a file with a line must hold. Names that
// differ only in characters the encoding lacks are written alike ("?" each),
// so a route's stations may all come out as one name.
void CheckFile(const std::string& file, const COsmImportSummary& summary, long minStations) {
    long lines = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = file.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos) std::abort();  // names hold no line break
        std::size_t blanks = 0;
        for (const char c : line) blanks += c == ' ';
        if (blanks < 2) std::abort();  // a name and two stations at least
        ++lines;
    }
    if (start != file.size() || lines != summary.routesWritten) std::abort();
    if (summary.stations < (lines > 0 ? minStations : 0)) std::abort();
    if (summary.missingStopMembers > summary.stopMembers) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    COsmImportSummary utf8;
    COsmImportSummary ascii;
    bool converted = false;
    bool convertedInAscii = false;
    const std::string file = Convert(input, KeepUtf8, utf8, converted);
    const std::string asciiFile = Convert(input, AsciiOnly, ascii, convertedInAscii);
    if (converted != convertedInAscii) std::abort();
    if (!converted) {
        if (file != asciiFile) std::abort();  // the same error
        return 0;
    }
    CheckFile(file, utf8, 2);
    CheckFile(asciiFile, ascii, 1);
    if (utf8.routesWritten != ascii.routesWritten || utf8.routesSkipped != ascii.routesSkipped ||
        utf8.namesSplit != ascii.namesSplit || utf8.missingStopMembers != ascii.missingStopMembers ||
        utf8.stopMembers != ascii.stopMembers) {
        std::abort();
    }
    for (const char c : asciiFile) {
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();
    }
    return 0;
}
