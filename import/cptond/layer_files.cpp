// Listing a folder for its layers, with std::filesystem: on Windows the
// UTF-8 name becomes a wide path, so a folder of any name is listed.
#include "import/cptond/layer_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "import/cptond/cptond_error.h"

namespace fs = std::filesystem;

namespace {

// Lists one folder and picks out the dBase files that belong to one city. FindLayerFiles first
// takes every non-folder name, sorted, from FileNames, then requires exactly one name ending in
// this suffix. The part before the suffix becomes the prefix by which Companion looks up the two
// optional files. Names are compared in lower case but returned as spelled on disk, so the paths
// also open where letter case matters.
const std::string kStopsSuffix = "_stops.dbf";

// Changes ASCII letters only, byte by byte, so UTF-8 sequences pass through untouched and the
// length stays the same. FindLayerFiles relies on that when it cuts the suffix off the original
// name.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: without it the subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

CFileException::Cause CauseOf(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory) return CFileException::fileNotFound;
    if (error == std::errc::permission_denied) return CFileException::accessDenied;
    if (error == std::errc::filename_too_long || error == std::errc::not_a_directory) return CFileException::badPath;
    return CFileException::genericException;
}

// A path that is not a folder gets its own error; any other failure keeps the system's error
// number beside the cause from CauseOf.
[[noreturn]] void ThrowFolderError(const std::string& folder, const std::error_code& error) {
    if (error == std::errc::not_a_directory) throw CCptondError(CCptondError::notAFolder, folder);
    throw CCptondError::FromFileException(CCptondError::folderUnreadable, folder,
                                          CFileException(CauseOf(error), error.value(), folder));
}

// The names of the files in the folder (not of folders in it), in order.
std::vector<std::string> FileNames(const std::string& folder) {
    std::error_code error;
    const fs::path path = fs::u8path(folder);
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::not_found) ThrowFolderError(folder, std::make_error_code(std::errc::no_such_file_or_directory));
    if (type != fs::file_type::directory) {
        // When the status query itself failed, its error is reported; when it succeeded on
        // something like a regular file, error is clear and not_a_directory stands in.
        ThrowFolderError(folder, error ? error : std::make_error_code(std::errc::not_a_directory));
    }
    std::vector<std::string> names;
    fs::directory_iterator entry(path, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as no directory, so its name is kept.
        if (entry->is_directory(typeError)) continue;
        names.push_back(entry->path().filename().u8string());
    }
    // A failed increment also ends the loop, so this test is what tells a broken listing from a
    // complete one.
    if (error) ThrowFolderError(folder, error);
    // Directory order is unspecified. Sorting makes the pair named in the twoStopsLayers error,
    // and Companion's choice among names differing only in case, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The folder's file named prefix + suffix, ignoring letter case; empty when
// there is none.
std::string Companion(const std::string& folder, const std::vector<std::string>& names, const std::string& prefix,
                      const std::string& suffix) {
    const std::string wanted = Lower(prefix + suffix);
    for (const std::string& name : names) {
        if (Lower(name) == wanted) return folder + "/" + name;
    }
    return std::string();
}

}  // namespace

CLayerFiles FindLayerFiles(const std::string& folder) {
    const std::vector<std::string> names = FileNames(folder);
    std::vector<std::string> stops;
    for (const std::string& name : names) {
        if (EndsWith(Lower(name), kStopsSuffix)) stops.push_back(name);
    }
    if (stops.empty()) throw CCptondError(CCptondError::noStopsLayer, folder);
    if (stops.size() > 1) throw CCptondError(CCptondError::twoStopsLayers, folder, 0, stops[0] + ", " + stops[1]);
    // For "Metro_Stops.dbf", 15 - 10 = 5 characters remain: "Metro".
    const std::string prefix = stops[0].substr(0, stops[0].size() - kStopsSuffix.size());
    CLayerFiles files;
    files.stops = folder + "/" + stops[0];
    files.stopsUnique = Companion(folder, names, prefix, "_stops_unique.dbf");
    files.routes = Companion(folder, names, prefix, "_routes.dbf");
    return files;
}
