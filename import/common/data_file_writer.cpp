// The data file's bytes: each station name is encoded once, the first time a
// line passes it.
#include "import/common/data_file_writer.h"

#include <unordered_map>

// Builds the output line by line while numbering the distinct encoded names in order of first use.
// A station's encoded name is kept for later lines, and written maps it to its file station. The
// station indexes in the lines must lie within stationNames, as they are used unchecked.
CDataFileCounts WriteDataFile(const std::vector<CDataFileLine>& lines, const std::vector<std::string>& stationNames,
                              const EncodeFunction& encode, std::string& output, CDataFileStations* fileStations) {
    CDataFileCounts counts;
    std::vector<std::string> encodedStations(stationNames.size());
    std::vector<bool> encoded(stationNames.size(), false);
    // Each name written -> its file station.
    std::unordered_map<std::string, std::uint32_t> written;
    CDataFileStations stations;
    stations.fileStationOf.assign(stationNames.size(), CDataFileStations::kNotWritten);
    std::string asWritten;
    output.clear();
    for (const CDataFileLine& line : lines) {
        output += EncodeName(line.name, encode, counts.charactersReplaced);
        for (const std::uint32_t station : line.stations) {
            if (!encoded[station]) {
                encodedStations[station] =
                    EncodeName(stationNames[station], encode, counts.charactersReplaced, &asWritten);
                encoded[station] = true;
                // The number offered is the next free place in names. If stations 4 and 7 encode
                // to the same bytes and 4 came first as file station 0, nothing is added for 7 and
                // it gets 0 as well.
                const auto [entry, added] =
                    written.try_emplace(encodedStations[station], static_cast<std::uint32_t>(stations.names.size()));
                // Only a new name is appended, which keeps names in step with the numbers in
                // written.
                if (added) stations.names.push_back(asWritten);
                stations.fileStationOf[station] = entry->second;
            }
            output += ' ';
            output += encodedStations[station];
        }
        output += "\r\n";
    }
    counts.stations = static_cast<long>(written.size());
    if (fileStations != nullptr) *fileStations = std::move(stations);
    return counts;
}
