// Feeds as zip files, read through libzip.
#pragma once

#include <memory>
#include <string>

#include "import/gtfs/feed_source.h"

namespace zip_feed {

// Opens the zip at path; throws CGtfsError when it cannot be read as a zip.
std::unique_ptr<CFeedSource> Open(const std::string& path);

}  // namespace zip_feed
