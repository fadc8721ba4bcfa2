// Builds without a zip library read feeds from folders only.
#include "import/gtfs/zip_feed.h"

namespace zip_feed {

bool Available() { return false; }

std::unique_ptr<CFeedSource> Open(const std::string&) { return nullptr; }

}  // namespace zip_feed
