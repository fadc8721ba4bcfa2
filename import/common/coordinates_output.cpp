// Summing the places' locations per written station, then the means.
#include "import/common/coordinates_output.h"

#include "geo/coordinates_writer.h"

namespace {

// Places are added up under the file station that their own station was written as, and each sum
// is then divided by its count and handed to CoordinatesFileText. Stations whose names were
// written alike share one file station, and so one mean.
struct CLocationSum {
    double latitude = 0;
    double longitude = 0;
    long count = 0;
};

}  // namespace

std::string CoordinatesOfImport(const std::vector<CPlaceLocation>& locatedPlaces, const CDataFileStations& stations) {
    std::vector<CLocationSum> sums(stations.names.size());
    for (const CPlaceLocation& place : locatedPlaces) {
        if (place.station >= stations.fileStationOf.size()) continue;
        const std::uint32_t fileStation = stations.fileStationOf[place.station];
        // kNotWritten is the largest 32-bit value, not an index into sums.
        if (fileStation == CDataFileStations::kNotWritten) continue;
        CLocationSum& sum = sums[fileStation];
        sum.latitude += place.latitude;
        sum.longitude += place.longitude;
        ++sum.count;
    }
    std::vector<CNamedLocation> located;
    for (std::size_t station = 0; station < sums.size(); ++station) {
        const CLocationSum& sum = sums[station];
        // Without a place there is no mean, and the division would be by zero. Latitudes 31.2 and
        // 31.4 give 31.3.
        if (sum.count == 0) continue;
        const double count = static_cast<double>(sum.count);
        located.push_back({stations.names[station], {sum.latitude / count, sum.longitude / count}});
    }
    return CoordinatesFileText(located);
}
