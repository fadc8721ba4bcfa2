// Fuzz target: any bytes as a data file. Each input is loaded with its
// encoding detected three ways (in one read, in short reads, and with a read
// error part-way), and read as UTF-8 and as UTF-16 in one read and in short
// reads; the table, the pickers and a malformed line's report are checked
// against the reading and splitting rules over the text as iconv decodes the
// whole input at once.
#include <iconv.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/encoding/mbcs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool IsWhitespace(char byte) { return mbcs::IsWhitespaceByte(static_cast<unsigned char>(byte)); }

// Start offsets of the characters of a line, stepping by whole multibyte
// characters as every scan of the loader does.
std::vector<std::size_t> CharacterStarts(const std::string& line) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < line.size(); pos += mbcs::CharLength(line.data(), line.size(), pos)) {
        starts.push_back(pos);
    }
    return starts;
}

// The route a line makes, worked out another way than the loader does it:
// split the station part at every blank, drop the whitespace at the front of
// each piece, and keep the pieces that are left non-empty.
std::string ExpectedRoute(const std::string& line) {
    const std::vector<std::size_t> starts = CharacterStarts(line);
    std::vector<std::size_t> blanks;
    std::size_t stationEnd = 0;  // after the last character that is not whitespace
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t pos = starts[i];
        const std::size_t next = i + 1 < starts.size() ? starts[i + 1] : line.size();
        const bool single = next - pos == 1;
        if (single && line[pos] == ' ') blanks.push_back(pos);
        if (!(single && IsWhitespace(line[pos]))) stationEnd = next;
    }
    std::string route;
    std::size_t partStart = 0;
    if (!blanks.empty()) {
        route = line.substr(0, blanks.front());
        partStart = blanks.front();
    }
    std::vector<std::size_t> cuts;
    for (std::size_t blank : blanks) {
        if (blank >= partStart && blank < stationEnd) cuts.push_back(blank);
    }
    cuts.push_back(stationEnd);
    std::size_t pieceStart = partStart;
    for (std::size_t cut : cuts) {
        if (cut < pieceStart) continue;
        std::size_t first = pieceStart;
        while (first < cut && IsWhitespace(line[first])) ++first;
        if (first < cut) route += "|" + line.substr(first, cut - first);
        pieceStart = cut + 1;
    }
    return route;
}

void CheckPickers(CRecordingLoaderOwner& owner, const CRouteTable& table) {
    FUZZ_CHECK(owner.m_start.Entries() == owner.m_end.Entries(), "the two pickers differ");
    std::set<std::string> entries;
    for (const CString& entry : owner.m_start.Entries()) entries.insert(entry.Bytes());
    std::size_t stationCount = 0;
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo& route = *table.GetRoute(i);
        FUZZ_CHECK(entries.count("$" + route.m_strName.Bytes()) == 1, "route entry missing: " + DescribeRoute(route));
        for (int s = 0; s < route.m_arrStops.GetSize(); ++s) {
            ++stationCount;
            FUZZ_CHECK(owner.m_start.FindStringExact(0, route.m_arrStops.GetAt(s)) != CB_ERR,
                      "station not in the pickers: " + DescribeRoute(route));
        }
    }
    const std::size_t entryCount = owner.m_start.Entries().size();
    FUZZ_CHECK(entryCount >= static_cast<std::size_t>(table.GetRouteCount()) &&
                  entryCount <= table.GetRouteCount() + stationCount,
              "picker entry count out of range");
}

void CheckNames(const CRouteTable& table) {
    for (int i = 0; i < table.GetRouteCount(); ++i) {
        const CRouteInfo& route = *table.GetRoute(i);
        FUZZ_CHECK(route.m_strName.Bytes().find('\0') == std::string::npos, "NUL in a route name");
        FUZZ_CHECK(route.m_strName.Find(' ') == -1, "blank in a route name");
        for (int s = 0; s < route.m_arrStops.GetSize(); ++s) {
            const CString& stop = route.m_arrStops.GetAt(s);
            FUZZ_CHECK(!stop.IsEmpty(), "empty station in " + DescribeRoute(route));
            FUZZ_CHECK(stop.Bytes().find('\0') == std::string::npos, "NUL in a station name");
            FUZZ_CHECK(stop.Find(' ') == -1, "blank in a station name: " + DescribeRoute(route));
            FUZZ_CHECK(!IsWhitespace(stop.Bytes().front()), "station starts with whitespace: " + DescribeRoute(route));
        }
    }
}

// What a load must give: the lines, and the line a malformed sequence ends
// the data at (0: none).
struct Expected {
    std::vector<std::string> lines;
    long malformedLine = 0;
};

// Converts as far as the input is valid; false when it stopped short.
bool IconvPrefix(const char* from, const std::string& bytes, std::string& out, const char* to = "GB18030") {
    iconv_t handle = iconv_open(to, from);
    FUZZ_CHECK(handle != reinterpret_cast<iconv_t>(-1), std::string("no iconv from ") + from + " to " + to);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::string buffer(bytes.size() * 4 + 16, '\0');
    char* outPtr = &buffer[0];
    std::size_t outLeft = buffer.size();
    iconv(handle, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(handle);
    out.assign(buffer.data(), buffer.size() - outLeft);
    return inLeft == 0;
}

bool StartsWith(const std::string& bytes, const char* mark) { return bytes.compare(0, std::strlen(mark), mark) == 0; }

// The code points that iconv decodes from the start of the bytes before it
// stops; complete: it decoded them all.
std::vector<std::uint32_t> CodePointPrefix(const std::string& bytes, bool& complete) {
    std::string utf32;
    complete = IconvPrefix("UTF-8", bytes, utf32, "UTF-32LE");
    std::vector<std::uint32_t> codePoints;
    for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(utf32[i + k]);
        codePoints.push_back(value);
    }
    return codePoints;
}

// UTF-16 without a mark, by where its NUL bytes stand: blanks or CR LF as
// units of one byte order, no unit 0000, and more NUL bytes on that order's
// ASCII side than on the other, in at least one unit of 16.
TextEncoding Utf16ByNulBytes(const std::string& bytes) {
    const std::size_t units = bytes.size() / 2;
    std::size_t lowNul = 0, highNul = 0;
    bool le = false, be = false;
    auto unit = [&](std::size_t i, bool bigEndian) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        if (unit(i, false) == 0) return TextEncoding::detect;
        lowNul += bytes[2 * i] == 0;
        highNul += bytes[2 * i + 1] == 0;
        le |= unit(i, false) == 0x20 || (unit(i, false) == 0x0D && i + 1 < units && unit(i + 1, false) == 0x0A);
        be |= unit(i, true) == 0x20 || (unit(i, true) == 0x0D && i + 1 < units && unit(i + 1, true) == 0x0A);
    }
    // At least one unit in 16 has a NUL where ASCII characters put it.
    if (le && highNul > lowNul && highNul * 16 >= units) return TextEncoding::utf16le;
    if (be && lowNul > highNul && lowNul * 16 >= units) return TextEncoding::utf16be;
    return TextEncoding::detect;
}

// Valid UTF-8 made only of 2-byte characters whose second byte is 0xA1 or
// more, mixing scripts (code-point blocks): GBK text that happens to be
// valid UTF-8.
bool ReadsAsGbk(const std::vector<std::uint32_t>& codePoints) {
    static const std::uint32_t kBlocks[] = {0x80, 0xC0, 0x250, 0x300, 0x370, 0x400, 0x530, 0x590, 0x600, 0x700, 0x750, 0x780, 0x800};
    std::set<int> blocks;
    for (std::uint32_t codePoint : codePoints) {
        if (codePoint < 0x80) continue;
        if (codePoint >= 0x800 || (codePoint & 0x3F) < 0x21) return false;
        blocks.insert(static_cast<int>(std::upper_bound(std::begin(kBlocks), std::end(kBlocks), codePoint) - std::begin(kBlocks)));
    }
    return blocks.size() > 1;
}

// The encoding rules, worked out on the whole input (the harness's inputs
// are no longer than the 64 KB the rules look at): a byte-order mark; else,
// on the data up to 0x1A, UTF-16 by its NUL bytes; else as iconv decodes it:
// UTF-8 when wholly valid with a character beyond ASCII (unless it reads as
// GBK), or with 8 characters of 3 or 4 bytes before the first bad byte;
// else GBK.
TextEncoding Detect(const std::string& bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::utf8;
    if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::utf16le;
    if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::utf16be;
    const std::string data = bytes.substr(0, bytes.find('\x1A'));
    const TextEncoding utf16 = Utf16ByNulBytes(data);
    if (utf16 != TextEncoding::detect) return utf16;
    bool complete = false;
    const std::vector<std::uint32_t> codePoints = CodePointPrefix(data, complete);
    const auto longSequences = std::count_if(codePoints.begin(), codePoints.end(), [](std::uint32_t c) { return c >= 0x800; });
    if (!complete) return longSequences >= 8 ? TextEncoding::utf8 : TextEncoding::gbk;
    const bool nonAscii = std::any_of(codePoints.begin(), codePoints.end(), [](std::uint32_t c) { return c >= 0x80; });
    return nonAscii && !ReadsAsGbk(codePoints) ? TextEncoding::utf8 : TextEncoding::gbk;
}

Expected ExpectedLoad(const std::string& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::detect) encoding = Detect(bytes);
    if (encoding == TextEncoding::gbk) return {DataFileLines(bytes), 0};
    const char* from = encoding == TextEncoding::utf8 ? "UTF-8" : encoding == TextEncoding::utf16be ? "UTF-16BE" : "UTF-16LE";
    const char* mark = encoding == TextEncoding::utf8 ? "\xEF\xBB\xBF" : encoding == TextEncoding::utf16be ? "\xFE\xFF" : "\xFF\xFE";
    const std::string text = StartsWith(bytes, mark) ? bytes.substr(std::strlen(mark)) : bytes;
    std::string decoded;
    if (IconvPrefix(from, text, decoded) || decoded.find('\x1A') != std::string::npos) return {DataFileLines(decoded), 0};
    // The data ends before the line that holds the malformed sequence.
    const std::size_t lineEnd = decoded.rfind('\n');
    Expected expected;
    expected.lines = DataFileLines(lineEnd == std::string::npos ? std::string() : decoded.substr(0, lineEnd + 1));
    expected.malformedLine = static_cast<long>(std::count(decoded.begin(), decoded.end(), '\n')) + 1;
    return expected;
}

// Loads the bytes whole and in short reads in the encoding, and checks both
// against the rules; answers the routes of the whole load.
std::vector<std::string> CheckLoad(const std::string& bytes, TextEncoding encoding, const Expected& expected,
                                   const std::vector<std::size_t>& shortReads) {
    const std::string how = "read as " + std::string(TextEncodingName(encoding)) +
                            (encoding == TextEncoding::detect ? " (detected)" : "") + ": ";
    CRouteTable whole;
    CRecordingLoaderOwner wholeOwner(whole);
    LoadFromMemory({bytes, {}, memory_files::kNever}, wholeOwner, encoding);
    FUZZ_CHECK(wholeOwner.m_nFileErrorReports == 0 && wholeOwner.m_nOutOfMemoryReports == 0, how + "a clean load reported a failure");
    FUZZ_CHECK(wholeOwner.m_nMalformedLineReports == (expected.malformedLine != 0 ? 1 : 0), how + "malformed text not reported as iconv finds it");
    if (expected.malformedLine != 0) {
        FUZZ_CHECK(wholeOwner.m_lastMalformedLine.m_nLine == expected.malformedLine,
                   how + "malformed text reported at line " + std::to_string(wholeOwner.m_lastMalformedLine.m_nLine) +
                       ", not " + std::to_string(expected.malformedLine));
    }
    const std::vector<std::string> routes = DescribeRoutes(whole);
    FUZZ_CHECK(routes.size() == expected.lines.size(),
              how + "route count " + std::to_string(routes.size()) + " for " + std::to_string(expected.lines.size()) + " lines");
    for (std::size_t i = 0; i < expected.lines.size(); ++i) {
        FUZZ_CHECK(routes[i] == ExpectedRoute(expected.lines[i]), how + "line " + std::to_string(i) + " read as " + routes[i]);
    }
    CheckNames(whole);
    CheckPickers(wholeOwner, whole);

    CRouteTable pieces;
    CRecordingLoaderOwner piecesOwner(pieces);
    LoadFromMemory({bytes, shortReads, memory_files::kNever}, piecesOwner, encoding);
    FUZZ_CHECK(DescribeRoutes(pieces) == routes, how + "short reads gave another table");
    FUZZ_CHECK(piecesOwner.m_start.Entries() == wholeOwner.m_start.Entries(), how + "short reads gave other picker entries");
    FUZZ_CHECK(piecesOwner.m_nMalformedLineReports == wholeOwner.m_nMalformedLineReports &&
                   piecesOwner.m_lastMalformedLine.m_nLine == wholeOwner.m_lastMalformedLine.m_nLine,
               how + "short reads reported malformed text otherwise");
    return routes;
}

// Read sizes taken from the bytes themselves, so that each input brings its
// own pattern of short reads; 1 to 13 bytes, often across a CR LF.
std::vector<std::size_t> ShortReads(const std::string& bytes) {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < bytes.size() && i < 16; ++i) {
        sizes.push_back(1 + static_cast<unsigned char>(bytes[i]) % 13);
    }
    return sizes;
}

std::size_t FailureOffset(const std::string& bytes) {
    std::size_t hash = 0;
    for (char byte : bytes) hash = hash * 131 + static_cast<unsigned char>(byte);
    return hash % (bytes.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Detect judges an input whole: keep to those the rules judge whole.
    if (size > 65536) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::size_t> shortReads = ShortReads(bytes);
    for (TextEncoding forced : {TextEncoding::utf8, TextEncoding::utf16le}) {
        CheckLoad(bytes, forced, ExpectedLoad(bytes, forced), shortReads);
    }
    const std::vector<std::string> routes =
        CheckLoad(bytes, TextEncoding::detect, ExpectedLoad(bytes, TextEncoding::detect), shortReads);

    // A read error part-way: the encoding is judged on what could be read,
    // and the routes before the error are those of a file that ends there.
    CRouteTable broken;
    CRecordingLoaderOwner brokenOwner(broken);
    const std::size_t failAt = FailureOffset(bytes);
    LoadFromMemory({bytes, shortReads, failAt}, brokenOwner);
    const std::vector<std::string> partial = DescribeRoutes(broken);
    FUZZ_CHECK(brokenOwner.m_nFileErrorReports + brokenOwner.m_nMalformedLineReports <= 1, "a load reported twice");
    FUZZ_CHECK(brokenOwner.m_nFileErrorReports + brokenOwner.m_nMalformedLineReports == 1 || partial == routes,
               "no error reported, yet the table differs");
    const Expected readable = ExpectedLoad(bytes.substr(0, failAt), TextEncoding::detect);
    std::vector<std::string> readableRoutes;
    for (const std::string& line : readable.lines) readableRoutes.push_back(ExpectedRoute(line));
    FUZZ_CHECK(partial.size() <= readableRoutes.size() && std::equal(partial.begin(), partial.end(), readableRoutes.begin()),
              "a read error left routes that the readable part does not give");
    CheckPickers(brokenOwner, broken);
    return 0;
}
