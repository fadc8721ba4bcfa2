// Data files that the open and Show tests write into their output folder,
// and what the pickers list after loading them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace open_show {

// Writes the bytes as OUTPUT_DIR/NAME; answers the Windows path, and fails
// the test when the file cannot be written.
std::string WriteTestFile(const std::string& name, const std::string& bytes);

// A large network of nLines routes named PREFIX0, PREFIX1, ...: route i
// serves the stations PREFIX:Si, PREFIX:Si+1 and PREFIX:Tk (k = i mod 97), so
// every line brings one new station and each station pair Si, Si+1 has
// route i as its only direct route.
std::string LargeNetworkBytes(const std::string& prefix, int nLines);
// How many entries each picker holds once that network has loaded.
int LargeNetworkEntryCount(int nLines);

// The five-route example network's picker entries, in any order.
std::vector<std::wstring> FiveRouteEntries();

// The text as UTF-8 bytes, for files saved as UTF-8.
std::string Utf8(const std::wstring& text);

// A file's last write time, and whether it could be read.
bool LastWriteTime(const std::string& windowsPath, FILETIME& time);

}  // namespace open_show
