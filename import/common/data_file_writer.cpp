// The data file's bytes: each station name is encoded once, the first time a
// line passes it.
#include "import/common/data_file_writer.h"

#include <unordered_set>

CDataFileCounts WriteDataFile(const std::vector<CDataFileLine>& lines, const std::vector<std::string>& stationNames,
                              const EncodeFunction& encode, std::string& output) {
    CDataFileCounts counts;
    std::vector<std::string> encodedStations(stationNames.size());
    std::vector<bool> encoded(stationNames.size(), false);
    std::unordered_set<std::string> written;
    output.clear();
    for (const CDataFileLine& line : lines) {
        output += EncodeName(line.name, encode, counts.charactersReplaced);
        for (const std::uint32_t station : line.stations) {
            if (!encoded[station]) {
                encodedStations[station] = EncodeName(stationNames[station], encode, counts.charactersReplaced);
                encoded[station] = true;
                written.insert(encodedStations[station]);
            }
            output += ' ';
            output += encodedStations[station];
        }
        output += "\r\n";
    }
    counts.stations = static_cast<long>(written.size());
    return counts;
}
