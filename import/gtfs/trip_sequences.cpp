// stop_times.txt, the one table with millions of rows. Feeds list each
// trip's rows together, and then the table is read once: a trip's rows are
// held until the next trip begins, then ordered and kept as a pattern
// number. Where a trip's rows come apart, the first reading goes on only
// counting the rows of each trip, and the table is read again for one range
// of trips at a time, each range's rows grouped in a buffer of bounded size.
// Either way memory grows with the distinct patterns, not with the rows.
#include "import/gtfs/trip_sequences.h"

#include <algorithm>
#include <string>

#include "import/gtfs/gtfs_error.h"

namespace {

// Rows grouped per reading of a shuffled table: 12 bytes each.
constexpr std::size_t kBatchRows = std::size_t{1} << 25;

struct CStopTime {
    std::uint64_t sequence;
    std::uint32_t place;
};

// A non-negative integer with blanks around it allowed; false for anything
// else, and for a value beyond 64 bits.
bool ParseStopSequence(std::string_view text, std::uint64_t& value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// The rows of stop_times.txt with their stop and trip looked up. Rows with
// an unknown stop are counted and passed over; a row of a trip not in
// trips.txt comes with trip kNone (its place still counts as named).
class CStopTimeRows {
public:
    struct CRow {
        std::uint64_t sequence;
        std::uint32_t place;
        std::uint32_t trip;
    };

    CStopTimeRows(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
                  CTripSequences& counts)
        : m_table(feed, "stop_times.txt"), m_tables(tables), m_placeOfStop(placeOfStop), m_counts(counts) {
        const CTableHeader& header = m_table.Header();
        m_tripColumn = header.Require("trip_id");
        m_stopColumn = header.Require("stop_id");
        m_sequenceColumn = header.Require("stop_sequence");
    }

    bool Next(CRow& row) {
        CCsvReader& reader = m_table.Rows();
        while (reader.ReadRow()) {
            ++m_counts.rows;
            if (!ParseStopSequence(reader.Field(m_sequenceColumn), row.sequence)) {
                throw CGtfsError(CGtfsError::badStopSequence, reader.TableName(), reader.RowLine(),
                                 std::string(reader.Field(m_sequenceColumn)));
            }
            const std::uint32_t stop = m_tables.stopIds.Find(reader.Field(m_stopColumn));
            if (stop == CIdTable::kNone) {
                ++m_counts.unknownStopRows;
                continue;
            }
            row.place = m_placeOfStop[stop];
            m_counts.placeNamed[row.place] = true;
            const std::string_view tripId = reader.Field(m_tripColumn);
            if (!m_haveLastTrip || tripId != m_lastTripId) {
                m_lastTripId.assign(tripId);
                m_lastTrip = m_tables.tripIds.Find(tripId);
                m_haveLastTrip = true;
            }
            row.trip = m_lastTrip;
            return true;
        }
        return false;
    }

    // A trip past the most rows one may have, refused at the row that
    // passes it.
    [[noreturn]] void RefuseTrip() {
        const CCsvReader& reader = m_table.Rows();
        throw CGtfsError(CGtfsError::tripTooLong, reader.TableName(), reader.RowLine(), m_lastTripId);
    }

private:
    CRequiredTable m_table;
    const CFeedTables& m_tables;
    const std::vector<std::uint32_t>& m_placeOfStop;
    CTripSequences& m_counts;
    std::size_t m_tripColumn, m_stopColumn, m_sequenceColumn;
    std::string m_lastTripId;
    std::uint32_t m_lastTrip = CIdTable::kNone;
    bool m_haveLastTrip = false;
};

// One trip's rows in file order become its pattern: ordered by
// stop_sequence (a stable sort: ties keep file order), repeats in a row
// kept once.
class CPatternMaker {
public:
    std::uint32_t Make(std::vector<CStopTime>& run, CStopPatterns& patterns) {
        const auto bySequence = [](const CStopTime& a, const CStopTime& b) { return a.sequence < b.sequence; };
        if (!std::is_sorted(run.begin(), run.end(), bySequence)) std::stable_sort(run.begin(), run.end(), bySequence);
        m_places.clear();
        for (const CStopTime& record : run) {
            if (m_places.empty() || m_places.back() != record.place) m_places.push_back(record.place);
        }
        return patterns.Add(m_places.data(), static_cast<std::uint32_t>(m_places.size()));
    }

private:
    std::vector<std::uint32_t> m_places;
};

// The trips [first, last) whose rows together fit in one batch.
std::uint32_t BatchEnd(const std::vector<std::uint32_t>& rowsOfTrip, std::uint32_t first) {
    std::size_t total = 0;
    std::uint32_t last = first;
    while (last < rowsOfTrip.size() && total + rowsOfTrip[last] <= kBatchRows) total += rowsOfTrip[last++];
    return last;
}

// Reads the table again and takes the rows of trips [first, last), grouped
// by trip in file order, into patterns.
void ReadBatch(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
               const std::vector<std::uint32_t>& rowsOfTrip, std::uint32_t first, std::uint32_t last,
               CTripSequences& sequences) {
    std::vector<std::size_t> fill(last - first + 1, 0);
    for (std::uint32_t trip = first; trip < last; ++trip) fill[trip - first + 1] = fill[trip - first] + rowsOfTrip[trip];
    std::vector<std::uint64_t> sequenceAt(fill.back());
    std::vector<std::uint32_t> placeAt(fill.back());
    const std::vector<std::size_t> start = fill;

    CTripSequences discardedCounts;
    discardedCounts.placeNamed.assign(tables.stops.size(), false);
    CStopTimeRows rows(feed, tables, placeOfStop, discardedCounts);
    CStopTimeRows::CRow row{};
    while (rows.Next(row)) {
        if (row.trip == CIdTable::kNone || row.trip < first || row.trip >= last) continue;
        const std::size_t at = fill[row.trip - first]++;
        if (at >= start[row.trip - first + 1]) continue;  // the table changed since it was counted
        sequenceAt[at] = row.sequence;
        placeAt[at] = row.place;
    }

    CPatternMaker maker;
    std::vector<CStopTime> run;
    for (std::uint32_t trip = first; trip < last; ++trip) {
        const std::size_t begin = start[trip - first];
        const std::size_t end = std::min(fill[trip - first], start[trip - first + 1]);
        if (begin == end) continue;
        run.clear();
        for (std::size_t at = begin; at < end; ++at) run.push_back({sequenceAt[at], placeAt[at]});
        sequences.patternOfTrip[trip] = maker.Make(run, sequences.patterns);
    }
}

}  // namespace

std::vector<std::uint32_t> PlacesOfStops(const CFeedTables& tables) {
    std::vector<std::uint32_t> placeOf(tables.stops.size());
    for (std::uint32_t stop = 0; stop < tables.stops.size(); ++stop) {
        const std::uint32_t parent = tables.stopIds.Find(tables.stops[stop].parent);
        placeOf[stop] = tables.stops[stop].parent.empty() || parent == CIdTable::kNone ? stop : parent;
    }
    return placeOf;
}

void ReadTripSequences(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
                       CTripSequences& sequences) {
    const std::size_t tripCount = tables.tripIds.Size();
    sequences.placeNamed.assign(tables.stops.size(), false);
    sequences.patternOfTrip.assign(tripCount, CStopPatterns::kNone);
    std::vector<std::uint32_t> rowsOfTrip(tripCount, 0);

    CStopTimeRows rows(feed, tables, placeOfStop, sequences);
    CPatternMaker maker;
    std::vector<CStopTime> run;
    std::uint32_t runTrip = CIdTable::kNone;
    bool grouped = true;
    CStopTimeRows::CRow row{};
    while (rows.Next(row)) {
        if (row.trip == CIdTable::kNone) continue;
        if (++rowsOfTrip[row.trip] > kMaxTripRows) rows.RefuseTrip();
        if (!grouped) continue;
        if (row.trip != runTrip) {
            if (runTrip != CIdTable::kNone) sequences.patternOfTrip[runTrip] = maker.Make(run, sequences.patterns);
            run.clear();
            runTrip = row.trip;
            if (sequences.patternOfTrip[row.trip] != CStopPatterns::kNone) {
                // The trip's rows came apart: what was made so far is
                // made again range by range.
                grouped = false;
                std::vector<CStopTime>().swap(run);
                sequences.patterns.Clear();
                sequences.patternOfTrip.assign(tripCount, CStopPatterns::kNone);
                continue;
            }
        }
        run.push_back({row.sequence, row.place});
    }
    if (grouped) {
        if (runTrip != CIdTable::kNone) sequences.patternOfTrip[runTrip] = maker.Make(run, sequences.patterns);
        return;
    }
    for (std::uint32_t first = 0; first < tripCount;) {
        const std::uint32_t last = BatchEnd(rowsOfTrip, first);
        ReadBatch(feed, tables, placeOfStop, rowsOfTrip, first, last, sequences);
        first = last;
    }
}
