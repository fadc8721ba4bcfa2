// Header rows of feed tables.
#include "import/gtfs/table_header.h"

#include "import/gtfs/gtfs_error.h"

namespace {

// Reads a table's first row into a list of trimmed column names and finds a column's index by its
// name. The match is exact, including case. Find reports an absent column with kAbsent, while
// Require turns that into an error.
std::string_view Trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

CTableHeader::CTableHeader(CCsvReader& reader) : m_tableName(reader.TableName()) {
    // With no row the list stays empty, so the first Require reports a missing column.
    if (!reader.ReadRow()) return;
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) m_names.emplace_back(Trimmed(reader.Field(i)));
}

std::size_t CTableHeader::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) return i;
    }
    return kAbsent;
}

std::size_t CTableHeader::Require(std::string_view name) const {
    const std::size_t index = Find(name);
    if (index == kAbsent) throw CGtfsError(CGtfsError::missingColumn, m_tableName, 0, std::string(name));
    return index;
}
