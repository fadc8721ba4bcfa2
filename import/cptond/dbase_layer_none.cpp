// A build without shapelib: every layer is refused.
#include "import/cptond/cptond_error.h"
#include "import/cptond/dbase_layer.h"

std::unique_ptr<CDbaseLayer> OpenDbaseLayer(const std::string& dbfPath, bool) {
    throw CCptondError(CCptondError::notSupported, dbfPath);
}

bool CanReadShapefiles() { return false; }
