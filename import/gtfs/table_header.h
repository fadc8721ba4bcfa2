// The header row of a feed table: which column holds which field. Names are
// trimmed of blanks and tabs; the first of two equal names counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/gtfs/csv_reader.h"

class CTableHeader {
public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // Reads the header row from the reader (an empty table has no columns).
    explicit CTableHeader(CCsvReader& reader);

    // The column's index, or kAbsent.
    std::size_t Find(std::string_view name) const;
    // The column's index; throws CGtfsError when the table lacks it.
    std::size_t Require(std::string_view name) const;

private:
    std::string m_tableName;
    std::vector<std::string> m_names;
};
