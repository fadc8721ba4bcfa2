// Helpers of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Nothing at this path is opened on disk: the name only has to be the same in Serve and Load,
// because the in-memory stream compares it with the path it is asked to open.
const char kFuzzPath[] = "/fuzz/input.txt";
}

void LoadFromMemory(memory_files::MemoryFile file, CRecordingLoaderOwner& owner, TextEncoding encoding) {
    memory_files::Serve(kFuzzPath, std::move(file));
    owner.Load(CString(kFuzzPath), encoding);
    memory_files::Forget();
}

void FuzzFailure(const std::string& message) {
    std::fprintf(stderr, "fuzz check failed: %s\n", message.c_str());
    std::abort();
}

std::string DescribeRoute(const CRouteInfo& route) {
    std::string text = route.m_strName.Bytes();
    for (int i = 0; i < route.m_arrStops.GetSize(); ++i) text += "|" + route.m_arrStops.GetAt(i).Bytes();
    return text;
}

std::vector<std::string> DescribeRoutes(const CRouteTable& table) {
    std::vector<std::string> routes;
    for (int i = 0; i < table.GetRouteCount(); ++i) routes.push_back(DescribeRoute(*table.GetRoute(i)));
    return routes;
}

std::vector<std::string> DataFileLines(const std::string& bytes) {
    // Without a 0x1A, find gives npos and substr keeps all the bytes.
    const std::string data = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        const bool hasLineEnd = end != std::string::npos;
        if (!hasLineEnd) end = data.size();
        std::string line;
        for (std::size_t i = start; i < end; ++i) {
            if (data[i] != '\0') line += data[i];
        }
        // NULs are already gone here, so "a\r\0\n" gives "a". A last line without LF keeps its CR.
        if (hasLineEnd && !line.empty() && line.back() == '\r') line.pop_back();
        // An empty line counts only if an LF ends it: "a\n\n" gives "a" and "", while "a\n\0"
        // gives just "a".
        if (hasLineEnd || !line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
