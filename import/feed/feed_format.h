// Which importer a chosen file is for, told by its name alone: the window's
// open dialog hands over one file, and a feed of every format is known by
// how its file is named.
#pragma once

#include <string>

enum class FeedFormat { dataFile, gtfs, cptond, osm };

// Letter case ignored: a name ending .zip is a GTFS feed; one ending
// _stops.dbf is a CPTOND stops layer, whose folder is the feed; .osm,
// .osm.pbf, .osm.bz2 and .osm.gz are OpenStreetMap extracts (.pbf too);
// anything else is a data file.
FeedFormat FeedFormatOfPath(const std::string& path);

// What the format's importer reads: the folder for a CPTOND stops layer,
// the path itself for every other format.
std::string FeedSourceOfPath(FeedFormat format, const std::string& path);

// The feed's name as a person would call it: the folder's name for CPTOND,
// else the file's name without its format's ending (nyc_subway.zip →
// nyc_subway, gh_accra.osm.pbf → gh_accra).
std::string FeedNameOfPath(FeedFormat format, const std::string& path);
