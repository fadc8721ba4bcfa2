// Writing the tests' data files.
#include "tests/window/open_show/test_files.h"

#include <gtest/gtest.h>

#include "tests/window/program/window_driver.h"

namespace open_show {

// Builds the contents of test data files, writes them to the output folder and tells what the
// pickers should list for them. The large network's generator and its entry count must change
// together, because the count follows from the names the generator makes.
std::string WriteTestFile(const std::string& name, const std::string& bytes) {
    const std::string path = OutputPath(name);
    EXPECT_TRUE(WriteFileBytes(path, bytes)) << "cannot write " << path;
    return path;
}

std::string LargeNetworkBytes(const std::string& prefix, int nLines) {
    std::string bytes;
    for (int i = 0; i < nLines; ++i) {
        bytes += prefix + std::to_string(i) + " " + prefix + ":S" + std::to_string(i) + " " + prefix + ":S" +
                 std::to_string(i + 1) + " " + prefix + ":T" + std::to_string(i % 97) + "\r\n";
    }
    return bytes;
}

int LargeNetworkEntryCount(int nLines) {
    // Route i ends at station T(i mod 97), so at most 97 of these exist: 100 lines give 100 + 101
    // + 97 = 298 entries.
    const int nTransferStations = nLines < 97 ? nLines : 97;
    return nLines + (nLines + 1) + nTransferStations;
}

std::vector<std::wstring> FiveRouteEntries() {
    return {L"$1", L"$2", L"$3", L"$4", L"$5", L"甲", L"乙", L"丙", L"丁", L"戊"};
}

bool LastWriteTime(const std::string& windowsPath, FILETIME& time) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(Wide(windowsPath).c_str(), GetFileExInfoStandard, &data)) return false;
    time = data.ftLastWriteTime;
    return true;
}

std::string Utf8(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &bytes[0], length, nullptr, nullptr);
    // The length -1 above makes the count include the ending null, which is dropped here.
    bytes.pop_back();
    return bytes;
}

}  // namespace open_show
