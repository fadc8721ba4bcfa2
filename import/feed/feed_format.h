// Which importer a chosen file is for, told by its name alone: the window's
// open dialog hands over one file, and a feed of every format is known by
// how its file is named. The list of formats here is the only one: the open
// dialog's filter (open_filter.h), the choice of importer for a file opened
// in the window or named on its command line, and kelvaro-query's help read
// it, so a format or an ending added here shows in all of them at once.
#pragma once

#include <string>
#include <vector>

enum class FeedFormat { dataFile, gtfs, cptond, osm };

// A kind of file the window opens: what the open dialog calls it, and the
// endings of its files' names (lower case), in the order the dialog shows
// them.
struct COpenFormat {
    FeedFormat format;
    const char* name;
    std::vector<const char*> endings;
};

// Data files first, then each feed format.
const std::vector<COpenFormat>& OpenFormats();

// The entry of one format in OpenFormats().
const COpenFormat& OpenFormatOf(FeedFormat format);

// The ending the open and save dialogs add to a name that has none: the
// data file's first ending, without its dot ("txt").
const char* DataFileExtension();

// Letter case ignored: a name with one of a feed format's endings is that
// format's (.zip a GTFS feed; _stops.dbf a CPTOND stops layer, whose folder
// is the feed; .osm, .osm.pbf, .osm.bz2, .osm.gz and .pbf an OpenStreetMap
// extract); anything else is a data file, whatever its ending.
FeedFormat FeedFormatOfPath(const std::string& path);

// What the format's importer reads: the folder for a CPTOND stops layer,
// the path itself for every other format.
std::string FeedSourceOfPath(FeedFormat format, const std::string& path);

// The feed's name as a person would call it: the folder's name for CPTOND,
// else the file's name without its format's ending (nyc_subway.zip →
// nyc_subway, gh_accra.osm.pbf → gh_accra).
std::string FeedNameOfPath(FeedFormat format, const std::string& path);
