// Data files held in memory for the fuzz targets. The fuzz build links this in
// place of the platform's byte stream, so CStdioFile and the loader run
// unchanged over fuzzed bytes, served in short reads and, when asked, failing
// part-way as a disk or a network share can.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace memory_files {

constexpr std::size_t kNever = static_cast<std::size_t>(-1);

struct MemoryFile {
    std::string bytes;
    // Sizes of successive reads, used in turn and repeated; empty: each read
    // fills the caller's buffer as far as the bytes go.
    std::vector<std::size_t> readSizes;
    // A read that starts at this offset throws a read error.
    std::size_t failAt = kNever;
};

// Makes the file known under the path until Forget (one file at a time is
// all the targets need). Opening any other path fails as a missing file.
void Serve(const std::string& path, MemoryFile file);
void Forget();

}  // namespace memory_files
