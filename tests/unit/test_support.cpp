// Helpers shared by the unit tests.
#include "tests/unit/test_support.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#define KV_GETPID _getpid
#else
#include <unistd.h>
#define KV_GETPID getpid
#endif

namespace {
// The result ends in a separator, so a file name can be appended directly. On Windows an unset
// TEMP gives an empty string, which makes the path relative to the working directory.
std::string TempFolder() {
#ifdef _WIN32
    const char* folder = std::getenv("TEMP");
    return folder ? std::string(folder) + "\\" : std::string();
#else
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/";
#endif
}
}  // namespace

std::string UniqueTempPath(const std::string& prefix) {
    // Static and atomic, so calls from several threads still draw different numbers.
    static std::atomic<int> counter{0};
    // With prefix "a_", process 42 and a fresh counter this gives "/tmp/a_42_0", then
    // "/tmp/a_42_1".
    return TempFolder() + prefix + std::to_string(KV_GETPID()) + "_" + std::to_string(counter++);
}

TempDataFile::TempDataFile(const std::string& bytes) {
    m_path = UniqueTempPath("kelvaro_test_") + ".txt";
    // Binary mode keeps Windows from turning "\n" into "\r\n". The stream closes as the
    // constructor ends, so the bytes are written out before a reader opens the path.
    std::ofstream file(m_path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDataFile::~TempDataFile() { std::remove(m_path.c_str()); }

void LoadBytes(CRecordingLoaderOwner& owner, const std::string& bytes) {
    // Must outlive the Load call, since its destructor deletes the file.
    TempDataFile file(bytes);
    owner.Load(CString(file.Path()));
}

void AddRoute(CRouteTable& table, const char* name, std::initializer_list<const char*> stops) {
    auto route = std::make_unique<CRouteInfo>();
    route->m_strName = name;
    for (const char* stop : stops) route->m_arrStops.Add(stop);
    table.AppendRoute(std::move(route));
}

std::string DescribeTable(const CRouteTable& table) {
    std::string text;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo* route = table.GetRoute(i);
        text += "[" + route->m_strName.Bytes();
        for (int s = 0; s < route->m_arrStops.GetSize(); ++s) text += "|" + route->m_arrStops.GetAt(s).Bytes();
        text += "]";
    }
    return text;
}
