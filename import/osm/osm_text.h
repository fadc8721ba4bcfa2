// The texts of OSM tags as the import reads them: lists given on the
// command line, member roles, and names looked up by a list of keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/osm/osm_reader.h"

// A comma-separated list: blanks (spaces, tabs) around each item trimmed,
// empty items dropped.
std::vector<std::string> SplitOsmList(std::string_view list);

// True for the roles of stops and platforms, after spaces and tabs around
// the role are removed and ASCII letters lowercased.
bool IsStopRole(std::string_view role);

// The tag's value, or null when the object has no tag of that key.
const std::string_view* FindTag(const std::vector<COsmTag>& tags, std::string_view key);

// The text as UTF-8: each byte that is not part of a well-formed sequence
// becomes U+FFFD (PBF strings are not checked by anyone before us).
std::string WellFormedUtf8(std::string_view text);

// The first value among the keys, in the keys' order, that is not empty
// after NormalizeName; empty when there is none.
std::string FirstName(const std::vector<COsmTag>& tags, const std::vector<std::string>& keys);
