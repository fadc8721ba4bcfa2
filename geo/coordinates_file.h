// A data file's coordinates file: where it is (beside the data file, the
// same name with ".geojson" for its ending), how large it may be, and
// reading it whole with a message a rider can act on when it cannot be
// used. Nothing here can stop a data file from loading: the worst outcome
// is a file without locations and one line saying why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/text.h"
#include "geo/geo_point.h"

// "bus.txt" -> "bus.geojson", "bus" -> "bus.geojson"; only the file's own
// name is looked at (a dot in a folder's name is no ending, nor a leading
// dot of the file's name).
std::string CoordinatesPathFor(const std::string& dataPath);

// The most bytes a coordinates file may hold beside a data file of
// dataFileBytes (0 when unknown): a fixed allowance plus many times the
// data file, far above what any feature per station needs.
std::uint64_t CoordinatesSizeLimit(std::uint64_t dataFileBytes);

struct CCoordinatesFile {
    enum class State { absent, usable, unusable };
    State state = State::absent;
    // When unusable: why, e.g. "文件不存在" (FormatCoordinatesMessage frames it).
    CString reason;
    // When usable: the data's text of each name -> its location.
    std::unordered_map<std::string, CGeoPoint> locationOfName;
};

// Reads the file at path (UTF-8 on Windows). A missing file is absent
// unless named (kelvaro-query --coords), when it is unusable. Running out
// of memory makes it unusable with "内存不足".
CCoordinatesFile ReadCoordinatesFile(const std::string& path, std::uint64_t dataFileBytes, bool named);
// The same for a coordinates file's bytes held in memory (a feed imported
// in the window): read exactly as a file with those bytes would be.
CCoordinatesFile ReadCoordinatesBytes(std::string_view bytes);

// The message for a coordinates file that cannot be used:
// "无法使用坐标文件“<path>”：<reason>。"
extern const char* const kCoordinatesMsgUnusable;  // "无法使用坐标文件“"
CString FormatCoordinatesMessage(const std::string& path, const CString& reason);
