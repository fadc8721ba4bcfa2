// Feeds as zip files, read through libzip where the build has it.
#pragma once

#include <memory>
#include <string>

#include "import/gtfs/feed_source.h"

namespace zip_feed {

bool Available();

// Opens the zip at path; throws CGtfsError when it cannot be read as a zip.
// Only called where Available() is true.
std::unique_ptr<CFeedSource> Open(const std::string& path);

}  // namespace zip_feed
