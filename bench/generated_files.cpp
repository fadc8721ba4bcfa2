// Generating the benchmarks' data files.
#include "bench/generated_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include <unistd.h>

CGeneratedFile::CGeneratedFile(const std::string& stem, const std::string& bytes) : m_nSize(bytes.size()) {
    // The process id in the name keeps benchmark runs going on at the same time apart. Within one
    // process, two objects need different stems or they would share a file.
    m_path = (std::filesystem::temp_directory_path() /
              ("kelvaro_bench_" + stem + "_" + std::to_string(getpid()) + ".txt"))
                 .string();
    // Binary mode writes the bytes unchanged, so the file's length matches m_nSize.
    std::ofstream file(m_path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since the stream stays failed through the
    // write.
    if (!file) throw std::runtime_error("cannot write " + m_path);
}

CGeneratedFile::~CGeneratedFile() { std::remove(m_path.c_str()); }

namespace {

// "格<x>-<y>": one station per grid point.
std::string GridStationName(int x, int y) { return "格" + std::to_string(x) + "-" + std::to_string(y); }

}  // namespace

std::string GenerateCity(int nRoutes, unsigned nSeed) {
    constexpr int kSide = 200;
    // The headings are in turning order, so adding 1 or 3 modulo 4 is a quarter turn and adding 2
    // turns back.
    static const int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<int> cell(0, kSide - 1), direction(0, 3), length(12, 40), percent(0, 99);
    std::string text;
    for (int route = 0; route < nRoutes; ++route) {
        text += "G" + std::to_string(route) + "路";
        int x = cell(rng), y = cell(rng), heading = direction(rng);
        const int stops = length(rng);
        for (int stop = 0; stop < stops; ++stop) {
            text += " " + GridStationName(x, y);
            if (percent(rng) < 25) heading = (heading + (percent(rng) < 50 ? 1 : 3)) % 4;
            int nx = x + kSteps[heading][0], ny = y + kSteps[heading][1];
            // At the edge the route reverses: at x = 199 with heading 0, nx would be 200, so the
            // heading becomes 2 and nx 198. One step back is always inside the grid.
            if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) {
                heading = (heading + 2) % 4;
                nx = x + kSteps[heading][0];
                ny = y + kSteps[heading][1];
            }
            x = nx;
            y = ny;
        }
        text += "\r\n";
    }
    return text;
}

std::string GenerateLoaderWorkload(int nRoutes, int nStopsPerRoute, int nDistinctStops, int nStopBytes,
                                   unsigned nSeed) {
    // Names vary from their first character on, as real names do, so no
    // comparison gets away with a shared prefix: GBK ideographs picked from
    // the name's number, then the number itself.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(nDistinctStops));
    std::mt19937 nameRng(nSeed);
    std::uniform_int_distribution<int> lead(0xB0, 0xD7), trail(0xA1, 0xFE);
    for (int i = 0; i < nDistinctStops; ++i) {
        const std::string number = std::to_string(i);
        std::string name;
        // Adds two-byte characters while the number still fits behind them. With 12 bytes and
        // number 345, four characters take 8 bytes, the number makes 11, and the resize below pads
        // one '0'.
        while (name.size() + 2 + number.size() <= static_cast<std::size_t>(nStopBytes)) {
            name += static_cast<char>(lead(nameRng));
            name += static_cast<char>(trail(nameRng));
        }
        name += number;
        name.resize(static_cast<std::size_t>(nStopBytes), '0');
        names.push_back(name);
    }
    // A generator of its own keeps the route draws independent of how many numbers the names used
    // up.
    std::mt19937 rng(nSeed + 1);
    std::uniform_int_distribution<int> pick(0, nDistinctStops - 1);
    std::string text;
    for (int route = 0; route < nRoutes; ++route) {
        text += "L" + std::to_string(route);
        // Stations are drawn with replacement, so a route may name one more than once.
        for (int stop = 0; stop < nStopsPerRoute; ++stop) text += " " + names[static_cast<std::size_t>(pick(rng))];
        text += "\r\n";
    }
    return text;
}
