// What the fuzz targets share: loading bytes through the in-memory file with
// the windowless loader owner, a check that aborts with a message, and
// the lines of a data file as the reading rules give them.
#pragma once

#include <string>
#include <vector>

#include "route/recording_loader_owner.h"
#include "tests/fuzz/memory_files.h"

// Serves the file from memory and runs the loader over it, in the encoding
// given or detected.
void LoadFromMemory(memory_files::MemoryFile file, CRecordingLoaderOwner& owner,
                    TextEncoding encoding = TextEncoding::detect);

// Prints the message and aborts, so libFuzzer keeps the input. A macro, so
// that the message is only put together when the check fails.
[[noreturn]] void FuzzFailure(const std::string& message);
#define FUZZ_CHECK(condition, message)          \
    do {                                        \
        if (!(condition)) FuzzFailure(message); \
    } while (0)

// One route as "name|stop|stop", for comparisons and messages.
std::string DescribeRoute(const CRouteInfo& route);
std::vector<std::string> DescribeRoutes(const CRouteTable& table);

// The lines of a data file by the reading rules, worked out directly on the
// bytes: the data ends at the first 0x1A, lines end at LF, a CR right before
// the LF goes with it, NUL bytes are dropped.
std::vector<std::string> DataFileLines(const std::string& bytes);
