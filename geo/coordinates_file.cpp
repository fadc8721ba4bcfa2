// Reading the coordinates file whole, within its size limit, then its text.
#include "geo/coordinates_file.h"

#include <new>

#include "framework/core/file_error_text.h"
#include "framework/core/file_stream.h"
#include "framework/encoding/gb18030_encoder.h"
#include "geo/coordinates_text.h"

namespace {

// Turns a coordinates file into a table of locations by name, or into a reason why it cannot be
// used. ReadCoordinatesFile reads the bytes under a limit that grows with the data file, then
// passes them to ReadCoordinatesBytes, which also serves bytes already in memory. Failures to open
// or read, excess size and lack of memory come back as a result's state and reason, not as
// exceptions.
constexpr std::uint64_t kBaseAllowance = 16u << 20;  // 16 MiB
constexpr std::uint64_t kBytesPerDataByte = 64;
constexpr std::size_t kReadChunk = 1u << 16;

// The file's bytes, or false when it holds more than limit.
bool ReadAtMost(CReadStream& stream, std::uint64_t limit, std::string& bytes) {
    // The hint turns away an oversized file before memory is reserved for it. The loop counts
    // again, because the bytes really read decide; a file of exactly the limit passes.
    if (stream.SizeHint() > limit) return false;
    bytes.reserve(static_cast<std::size_t>(stream.SizeHint()));
    char chunk[kReadChunk];
    for (;;) {
        const std::size_t got = stream.Read(chunk, sizeof chunk);
        if (got == 0) return true;
        if (bytes.size() + got > limit) return false;
        bytes.append(chunk, got);
    }
}

CCoordinatesFile Unusable(const CString& reason) {
    CCoordinatesFile result;
    result.state = CCoordinatesFile::State::unusable;
    result.reason = reason;
    return result;
}

}  // namespace

std::string CoordinatesPathFor(const std::string& dataPath) {
    const std::size_t nameStart = dataPath.find_last_of("/\\") == std::string::npos ? 0 : dataPath.find_last_of("/\\") + 1;
    const std::size_t dot = dataPath.rfind('.');
    // The dot must come after the first character of the name. For "a.b/bus" the name starts at 4
    // and the dot is at 1, so the result is "a.b/bus.geojson"; ".bus" becomes ".bus.geojson".
    const bool hasEnding = dot != std::string::npos && dot > nameStart;
    return (hasEnding ? dataPath.substr(0, dot) : dataPath) + ".geojson";
}

std::uint64_t CoordinatesSizeLimit(std::uint64_t dataFileBytes) {
    const std::uint64_t most = UINT64_MAX / 2;
    // Dividing first avoids an overflowing product, and the cap at half the range leaves room to
    // add the allowance. A data file of 1000 bytes allows 16777216 + 64000 = 16841216; a size of 0
    // leaves the allowance alone.
    const std::uint64_t scaled = dataFileBytes > most / kBytesPerDataByte ? most : dataFileBytes * kBytesPerDataByte;
    return kBaseAllowance + scaled;
}

CCoordinatesFile ReadCoordinatesFile(const std::string& path, std::uint64_t dataFileBytes, bool named) {
    try {
        std::string bytes;
        try {
            const std::unique_ptr<CReadStream> stream = CReadStream::OpenForReading(CString(path));
            const std::uint64_t limit = CoordinatesSizeLimit(dataFileBytes);
            if (!ReadAtMost(*stream, limit, bytes)) {
                return Unusable("文件大于 " + CString::FromInt(static_cast<long long>(limit)) +
                                          " 字节，超出了数据文件所允许的大小");
            }
        } catch (const CFileException& error) {
            // The default result is in the absent state with no reason. Other causes are reported
            // even when the file was not named.
            if (error.m_cause == CFileException::fileNotFound && !named) return {};
            return Unusable(DescribeFileErrorCause(error));
        }
        // The stream is already closed here, as it belongs to the inner block.
        return ReadCoordinatesBytes(bytes);
    } catch (const std::bad_alloc&) {
        return Unusable(kOutOfMemoryText);
    }
}

CCoordinatesFile ReadCoordinatesBytes(std::string_view bytes) {
    try {
        CGb18030Encoder encoder;
        const NameToDataFunction toData = [&encoder](const std::string& utf8, std::string& data) {
            // The encoder appends, so the previous name's bytes must go first. The function holds
            // the encoder by reference and must not outlive this call.
            data.clear();
            return encoder.AppendUtf8(utf8, data);
        };
        CCoordinatesText text = ReadCoordinatesText(bytes, toData);
        if (!text.usable) return Unusable(text.reason);
        CCoordinatesFile result;
        result.state = CCoordinatesFile::State::usable;
        result.locationOfName = std::move(text.locationOfName);
        return result;
    } catch (const std::bad_alloc&) {
        return Unusable(kOutOfMemoryText);
    }
}

const char* const kCoordinatesMsgUnusable = "无法使用坐标文件“";

CString FormatCoordinatesMessage(const std::string& path, const CString& reason) {
    return kCoordinatesMsgUnusable + CString(PathAsText(path)) + "”：" + reason + "。";
}
