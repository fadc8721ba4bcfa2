// Telling a feed's format and name from its path. Paths are UTF-8 here, so
// a byte '\\' or '/' is always a separator and never part of a character.
#include "import/feed/feed_format.h"

#include <algorithm>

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

// The longest of the format's endings that the lower-case name has (so that
// gh_accra.osm.pbf loses ".osm.pbf" and not ".pbf"); 0 when it has none.
std::size_t LongestEndingOf(const COpenFormat& format, const std::string& lowercaseName) {
    std::size_t longest = 0;
    for (const std::string ending : format.endings) {
        if (EndsWith(lowercaseName, ending)) longest = std::max(longest, ending.size());
    }
    return longest;
}

}  // namespace

const std::vector<COpenFormat>& OpenFormats() {
    static const std::vector<COpenFormat> formats = {
        {FeedFormat::dataFile, "文本文档", {".txt"}},
        {FeedFormat::gtfs, "GTFS 数据", {".zip"}},
        {FeedFormat::cptond, "CPTOND-2025 站点图层", {"_stops.dbf"}},
        {FeedFormat::osm, "OpenStreetMap 数据", {".osm.pbf", ".osm", ".osm.bz2", ".osm.gz", ".pbf"}},
    };
    return formats;
}

const COpenFormat& OpenFormatOf(FeedFormat format) {
    const std::vector<COpenFormat>& formats = OpenFormats();
    return *std::find_if(formats.begin(), formats.end(), [format](const COpenFormat& f) { return f.format == format; });
}

const char* DataFileExtension() { return OpenFormatOf(FeedFormat::dataFile).endings.front() + 1; }

FeedFormat FeedFormatOfPath(const std::string& path) {
    const std::string name = Lowercase(FileNameOf(path));
    for (const COpenFormat& format : OpenFormats()) {
        if (format.format != FeedFormat::dataFile && LongestEndingOf(format, name) > 0) return format.format;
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

// A data file, or a feed whose name lacks its format's ending, loses its
// last extension, as the title of an opened data file does.
std::string FeedNameOfPath(FeedFormat format, const std::string& path) {
    if (format == FeedFormat::cptond) {
        const std::string folder = FeedSourceOfPath(format, path);
        const std::string name = FileNameOf(folder);
        return name.empty() || name == "." ? folder : name;
    }
    const std::string name = FileNameOf(path);
    if (format != FeedFormat::dataFile) {
        const std::size_t ending = LongestEndingOf(OpenFormatOf(format), Lowercase(name));
        if (ending > 0) return name.substr(0, name.size() - ending);
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
