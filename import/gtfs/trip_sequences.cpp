// stop_times.txt, the one table with millions of rows. Each row costs two
// id lookups at most (a trip's rows usually follow each other, so the trip
// is looked up once per run of rows) and one 16-byte record, kept in chunks
// so that growing never copies. Feeds list each trip's rows together, and
// then the records are used where they stand; otherwise they are first
// grouped by trip with a counting sort, which keeps file order.
#include "import/gtfs/trip_sequences.h"

#include <algorithm>
#include <string>

#include "import/gtfs/gtfs_error.h"

namespace {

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
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// The records of known trips in file order, and whether each trip's rows
// follow one another.
class CStopTimeRecords {
public:
    explicit CStopTimeRecords(std::size_t tripCount) : m_tripSeen(tripCount, false) {}

    void Add(const CStopTime& record) {
        if (record.trip != m_lastTrip) {
            if (m_tripSeen[record.trip]) m_tripsTogether = false;
            m_tripSeen[record.trip] = true;
            m_lastTrip = record.trip;
        }
        if (m_chunks.empty() || m_chunks.back().size() == kChunk) {
            m_chunks.emplace_back();
            m_chunks.back().reserve(kChunk);
        }
        m_chunks.back().push_back(record);
    }

    bool TripsTogether() const { return m_tripsTogether; }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const auto& chunk : m_chunks) {
            for (const CStopTime& record : chunk) visit(record);
        }
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    std::vector<std::vector<CStopTime>> m_chunks;
    std::vector<bool> m_tripSeen;
    std::uint32_t m_lastTrip = CIdTable::kNone;
    bool m_tripsTogether = true;
};

// Takes records trip by trip; each trip is ordered by stop_sequence (a
// stable sort: ties keep file order) and its places, repeats in a row kept
// once, appended to the sequences.
class CTripCollector {
public:
    explicit CTripCollector(CTripSequences& sequences) : m_sequences(sequences) {}

    void Add(const CStopTime& record) {
        if (!m_run.empty() && record.trip != m_run.front().trip) Flush();
        m_run.push_back(record);
    }

    void Finish() {
        if (!m_run.empty()) Flush();
    }

private:
    void Flush() {
        const auto bySequence = [](const CStopTime& a, const CStopTime& b) { return a.sequence < b.sequence; };
        if (!std::is_sorted(m_run.begin(), m_run.end(), bySequence)) {
            std::stable_sort(m_run.begin(), m_run.end(), bySequence);
        }
        std::vector<std::uint32_t>& places = m_sequences.places;
        const auto first = static_cast<std::uint32_t>(places.size());
        for (const CStopTime& record : m_run) {
            if (places.size() > first && places.back() == record.place) continue;
            places.push_back(record.place);
        }
        m_sequences.first[m_run.front().trip] = first;
        m_sequences.length[m_run.front().trip] = static_cast<std::uint32_t>(places.size()) - first;
        m_run.clear();
    }

    CTripSequences& m_sequences;
    std::vector<CStopTime> m_run;
};

// The records grouped by trip, in file order within each trip.
std::vector<CStopTime> GroupByTrip(const CStopTimeRecords& records, std::size_t tripCount) {
    std::vector<std::size_t> fill(tripCount + 1, 0);
    records.ForEach([&](const CStopTime& record) { ++fill[record.trip + 1]; });
    for (std::size_t trip = 1; trip <= tripCount; ++trip) fill[trip] += fill[trip - 1];
    std::vector<CStopTime> grouped(fill[tripCount]);
    records.ForEach([&](const CStopTime& record) { grouped[fill[record.trip]++] = record; });
    return grouped;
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
    CRequiredTable table(feed, "stop_times.txt");
    CCsvReader& reader = table.Rows();
    const CTableHeader& header = table.Header();
    const std::size_t tripColumn = header.Require("trip_id");
    const std::size_t stopColumn = header.Require("stop_id");
    const std::size_t sequenceColumn = header.Require("stop_sequence");

    sequences.placeNamed.assign(tables.stops.size(), false);
    CStopTimeRecords records(tables.tripIds.Size());
    std::string lastTripId;
    std::uint32_t lastTrip = CIdTable::kNone;
    bool haveLastTrip = false;
    while (reader.ReadRow()) {
        ++sequences.rows;
        std::uint64_t sequence = 0;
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
        sequences.placeNamed[place] = true;
        const std::string_view tripId = reader.Field(tripColumn);
        if (!haveLastTrip || tripId != lastTripId) {
            lastTripId.assign(tripId);
            lastTrip = tables.tripIds.Find(tripId);
            haveLastTrip = true;
        }
        if (lastTrip != CIdTable::kNone) records.Add({sequence, lastTrip, place});
    }

    sequences.first.assign(tables.tripIds.Size(), 0);
    sequences.length.assign(tables.tripIds.Size(), 0);
    CTripCollector collector(sequences);
    if (records.TripsTogether()) {
        records.ForEach([&](const CStopTime& record) { collector.Add(record); });
    } else {
        for (const CStopTime& record : GroupByTrip(records, tables.tripIds.Size())) collector.Add(record);
    }
    collector.Finish();
}
