// Telling a feed's format and name from its path. Paths are UTF-8 here, so
// a byte '\\' or '/' is always a separator and never part of a character.
#include "import/feed/feed_format.h"

#include <algorithm>
#include <array>

namespace {

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Longest first, so that gh_accra.osm.pbf loses ".osm.pbf" and not ".pbf".
constexpr std::array<const char*, 5> kOsmEndings = {".osm.pbf", ".osm.bz2", ".osm.gz", ".osm", ".pbf"};
constexpr char kGtfsEnding[] = ".zip";
constexpr char kCptondStopsEnding[] = "_stops.dbf";

}  // namespace

FeedFormat FeedFormatOfPath(const std::string& path) {
    const std::string name = Lowercase(FileNameOf(path));
    if (EndsWith(name, kGtfsEnding)) return FeedFormat::gtfs;
    if (EndsWith(name, kCptondStopsEnding)) return FeedFormat::cptond;
    for (const char* ending : kOsmEndings) {
        if (EndsWith(name, ending)) return FeedFormat::osm;
    }
    return FeedFormat::dataFile;
}

std::string FeedSourceOfPath(FeedFormat format, const std::string& path) {
    if (format != FeedFormat::cptond) return path;
    const std::size_t separator = LastSeparator(path);
    if (separator == std::string::npos) return ".";
    // A layer at the top of a drive or of the file system: its folder is
    // the root, separator and all.
    if (separator == 0 || (separator == 2 && path[1] == ':')) return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string FeedNameOfPath(FeedFormat format, const std::string& path) {
    if (format == FeedFormat::cptond) {
        const std::string folder = FeedSourceOfPath(format, path);
        const std::string name = FileNameOf(folder);
        return name.empty() || name == "." ? folder : name;
    }
    const std::string name = FileNameOf(path);
    const std::string lowercase = Lowercase(name);
    if (format == FeedFormat::gtfs && EndsWith(lowercase, kGtfsEnding)) {
        return name.substr(0, name.size() - (sizeof kGtfsEnding - 1));
    }
    if (format == FeedFormat::osm) {
        for (const std::string ending : kOsmEndings) {
            if (EndsWith(lowercase, ending)) return name.substr(0, name.size() - ending.size());
        }
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
