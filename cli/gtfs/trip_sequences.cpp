// stop_times.txt, the one table with millions of rows. Each row costs two
// id lookups at most (a trip's rows usually follow each other, so the trip
// is looked up once per run of rows) and one 16-byte record; the records are
// grouped by trip afterwards with a counting sort, which keeps file order.
#include "cli/gtfs/trip_sequences.h"

#include <algorithm>
#include <string>

#include "cli/gtfs/gtfs_error.h"

namespace {

// Turns the rows of stop_times.txt into one run of places per trip, the runs lying end to end in
// sequences.places and found by each trip's first and length. ReadTripSequences checks and
// resolves the rows into these records, using a stop-to-place table such as PlacesOfStops builds;
// GroupByTrip brings each trip's records together in order; a last pass copies out the places and
// drops immediate repeats.
struct CStopTime {
    std::uint64_t sequence;
    std::uint32_t trip;
    std::uint32_t place;
};

// A non-negative integer with blanks around it allowed; false for anything
// else, and for a value beyond 64 bits.
bool ParseStopSequence(std::string_view text, std::uint64_t& value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    // Written before the digits are checked, so value means something only when the result is
    // true.
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, since unsigned overflow would wrap silently:
        // 18446744073709551615 passes, 18446744073709551616 does not.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Groups the records by trip, in file order within each trip, then orders
// each trip by stop_sequence (a stable sort: ties keep file order).
std::vector<CStopTime> GroupByTrip(const std::vector<CStopTime>& records, std::size_t tripCount,
                                   std::vector<std::uint32_t>& first, std::vector<std::uint32_t>& count) {
    count.assign(tripCount, 0);
    for (const CStopTime& record : records) ++count[record.trip];
    first.assign(tripCount, 0);
    std::uint32_t next = 0;
    for (std::size_t trip = 0; trip < tripCount; ++trip) {
        // Counts of 2, 0 and 3 give starts 0, 2 and 2; a trip without records gets an empty range.
        first[trip] = next;
        next += count[trip];
    }
    std::vector<CStopTime> grouped(records.size());
    // A copy, because fill advances with each record placed while first must keep the starts.
    std::vector<std::uint32_t> fill(first);
    for (const CStopTime& record : records) grouped[fill[record.trip]++] = record;
    const auto bySequence = [](const CStopTime& a, const CStopTime& b) { return a.sequence < b.sequence; };
    for (std::size_t trip = 0; trip < tripCount; ++trip) {
        const auto begin = grouped.begin() + first[trip];
        const auto end = begin + count[trip];
        // Trips already in order skip the sort and its scratch memory.
        if (!std::is_sorted(begin, end, bySequence)) std::stable_sort(begin, end, bySequence);
    }
    return grouped;
}

}  // namespace

// Maps a stop to its parent, or to itself when it has none or names an unknown one. Only one step
// is taken: a parent's own parent is not followed.
std::vector<std::uint32_t> PlacesOfStops(const CFeedTables& tables) {
    std::vector<std::uint32_t> placeOf(tables.stops.size());
    for (std::uint32_t stop = 0; stop < tables.stops.size(); ++stop) {
        const std::uint32_t parent = tables.stopIds.Find(tables.stops[stop].parent);
        placeOf[stop] = tables.stops[stop].parent.empty() || parent == CIdTable::kNone ? stop : parent;
    }
    return placeOf;
}

// Expects fresh sequences, as rows are counted and places appended on top of what is there, and a
// placeOfStop entry for every stop.
void ReadTripSequences(CFeedSource& feed, const CFeedTables& tables, const std::vector<std::uint32_t>& placeOfStop,
                       CTripSequences& sequences) {
    CRequiredTable table(feed, "stop_times.txt");
    CCsvReader& reader = table.Rows();
    const CTableHeader& header = table.Header();
    const std::size_t tripColumn = header.Require("trip_id");
    const std::size_t stopColumn = header.Require("stop_id");
    const std::size_t sequenceColumn = header.Require("stop_sequence");

    sequences.placeNamed.assign(tables.stops.size(), false);
    std::vector<CStopTime> records;
    std::string lastTripId;
    std::uint32_t lastTrip = CIdTable::kNone;
    bool haveLastTrip = false;
    while (reader.ReadRow()) {
        ++sequences.rows;
        std::uint64_t sequence = 0;
        // Checked before the stop, so a bad number ends the reading even on a row whose stop is
        // unknown.
        if (!ParseStopSequence(reader.Field(sequenceColumn), sequence)) {
            throw CGtfsError(CGtfsError::badStopSequence, reader.TableName(), reader.RowLine(),
                             std::string(reader.Field(sequenceColumn)));
        }
        const std::uint32_t stop = tables.stopIds.Find(reader.Field(stopColumn));
        if (stop == CIdTable::kNone) {
            ++sequences.unknownStopRows;
            continue;
        }
        const std::uint32_t place = placeOfStop[stop];
        // Marked before the trip is looked up, so a place is named even if its rows belong to
        // unknown trips.
        sequences.placeNamed[place] = true;
        const std::string_view tripId = reader.Field(tripColumn);
        // The flag makes a first row with an empty trip_id go through the lookup, as lastTripId
        // starts out empty too. An unknown trip is remembered like a known one.
        if (!haveLastTrip || tripId != lastTripId) {
            lastTripId.assign(tripId);
            lastTrip = tables.tripIds.Find(tripId);
            haveLastTrip = true;
        }
        if (lastTrip != CIdTable::kNone) records.push_back({sequence, lastTrip, place});
    }

    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> count;
    const std::vector<CStopTime> grouped = GroupByTrip(records, tables.tripIds.Size(), first, count);
    records.clear();
    // clear alone would keep the memory while the places are built.
    records.shrink_to_fit();
    sequences.first.assign(count.size(), 0);
    sequences.length.assign(count.size(), 0);
    sequences.places.reserve(grouped.size());
    for (std::size_t trip = 0; trip < count.size(); ++trip) {
        sequences.first[trip] = static_cast<std::uint32_t>(sequences.places.size());
        for (std::uint32_t i = first[trip]; i < first[trip] + count[trip]; ++i) {
            const std::uint32_t place = grouped[i].place;
            // Two platforms of one station in a row become one call: A, A, B, A gives A, B, A. The
            // size test keeps the previous trip's last place out of the comparison.
            if (sequences.places.size() > sequences.first[trip] && sequences.places.back() == place) continue;
            sequences.places.push_back(place);
        }
        sequences.length[trip] = static_cast<std::uint32_t>(sequences.places.size()) - sequences.first[trip];
    }
}
