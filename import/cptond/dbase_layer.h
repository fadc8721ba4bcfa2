// One layer of a city's shapefiles as the import reads it: the attribute
// table (.dbf) decoded by its .cpg, and the points (.shp) where there are
// any. The reading itself is shapelib's; a build without it refuses.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct CLayerPoint {
    double latitude = 0;
    double longitude = 0;
    bool located = false;  // a valid location: within range, not (0, 0), not an empty shape
};

class CDbaseLayer {
public:
    virtual ~CDbaseLayer() = default;

    virtual long RecordCount() const = 0;
    // The field's index, its name matched ignoring letter case; -1 when the
    // table has no such field.
    virtual int FieldIndex(const std::string& name) const = 0;
    // Reads the record (0-based); true when it is marked deleted. Throws
    // CCptondError when the record cannot be read.
    virtual bool IsDeleted(long record) = 0;
    // The value in UTF-8, up to a NUL byte, blanks (space, tab) removed on
    // both sides; it stays valid until the layer reads another record or
    // the same field again.
    // Throws CCptondError for text invalid in the encoding.
    virtual std::string_view Text(long record, int field) = 0;
    // The record's point; not located when the layer has no .shp.
    virtual CLayerPoint Point(long record) = 0;
};

// Opens the .dbf at dbfPath and, when withPoints, the .shp beside it if
// there is one. Throws CCptondError.
std::unique_ptr<CDbaseLayer> OpenDbaseLayer(const std::string& dbfPath, bool withPoints);
