// Layers read through shapelib. Every file is opened through shapelib's file
// hooks, which on Windows take UTF-8 names, so a folder of any name reads.
// shapelib reports through an error hook without context; its messages are
// dropped there and each failure is found from the call's result instead.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include <shapefil.h>

#include "framework/encoding/text_converter.h"
#include "framework/encoding/utf.h"
#include "import/cptond/buffered_layer_file.h"
#include "import/cptond/code_page.h"
#include "import/cptond/cptond_error.h"
#include "import/cptond/dbase_layer.h"

namespace {

// dBase field names are at most 11 bytes; shapelib copies them with a NUL.
constexpr int kFieldNameRoom = 32;

CFileException::Cause CauseOfErrno(int error) {
    switch (error) {
        case ENOENT: return CFileException::fileNotFound;
        case EACCES:
        case EPERM: return CFileException::accessDenied;
        case EISDIR: return CFileException::isDirectory;
        case ENAMETOOLONG:
        case ENOTDIR: return CFileException::badPath;
        default: return CFileException::genericException;
    }
}

struct CCloseFile {
    void operator()(SAFile file) const { BufferedFileHooks().FClose(file); }
};
using CLayerFile = std::unique_ptr<std::remove_pointer_t<SAFile>, CCloseFile>;

// The refusal of a file the hooks could not open, by the errno the open left.
CCptondError UnreadableFile(const std::string& path) {
    return CCptondError::FromFileException(CCptondError::fileUnreadable, path,
                                           CFileException(CauseOfErrno(errno), errno, path));
}

// Opening a FIFO blocks until someone writes to it, and a device or socket
// is no layer either; every file is looked at before it is opened, and one
// that is there but not a regular file is refused by name. A file that is
// not there is left to the open, which says so.
void RefuseUnlessRegular(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(std::filesystem::u8path(path), error).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::none) {
        throw CCptondError(CCptondError::notRegularFile, path);
    }
}

// A companion file (.cpg, .shp, .shx) beside the .dbf: the extension as
// written in lower case, else in upper case, as shapelib itself looks for
// them; the one shapelib would open must be a regular file.
struct CCompanion {
    std::string path;
    CLayerFile file;
};

CCompanion OpenCompanion(SAHooks& hooks, const std::string& base, const char* lower, const char* upper) {
    CCompanion companion;
    for (const char* extension : {lower, upper}) {
        companion.path = base + extension;
        RefuseUnlessRegular(companion.path);
        errno = 0;
        companion.file.reset(hooks.FOpen(companion.path.c_str(), "rb"));
        if (companion.file || errno != ENOENT) break;
    }
    if (!companion.file && errno != ENOENT) throw UnreadableFile(companion.path);
    if (!companion.file) companion.path = base + lower;
    return companion;
}

// Reads up to size bytes from the start of the file; the number read.
std::size_t ReadStart(SAHooks& hooks, SAFile file, unsigned char* bytes, std::size_t size) {
    if (hooks.FSeek(file, 0, SEEK_SET) != 0) return 0;
    return static_cast<std::size_t>(hooks.FRead(bytes, 1, static_cast<SAOffset>(size), file));
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

double LittleEndianDouble(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A shape's first point as a layer point, located when it is a valid place.
CLayerPoint LayerPoint(double x, double y) {
    CLayerPoint point;
    point.longitude = x;
    point.latitude = y;
    point.located = std::isfinite(y) && std::isfinite(x) && y >= -90 && y <= 90 && x >= -180 && x <= 180 &&
                    !(y == 0 && x == 0);
    return point;
}

// The 100-byte header that .shp and .shx files share: file code 9994,
// version 1000, a shape type of the format, and a length (in 16-bit words)
// of at least the header. shapelib reads the header without looking at
// these, so a file of zero bytes would pass as a layer without points.
bool IsShapeHeader(SAHooks& hooks, SAFile file) {
    unsigned char header[100];
    if (ReadStart(hooks, file, header, sizeof header) != sizeof header) return false;
    const std::uint32_t shapeType = LittleEndian(header + 32, 4);
    const std::uint32_t kShapeTypes[] = {0, 1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28, 31};
    const bool knownType = std::find(std::begin(kShapeTypes), std::end(kShapeTypes), shapeType) != std::end(kShapeTypes);
    return BigEndian32(header) == 9994 && LittleEndian(header + 28, 4) == 1000 && knownType &&
           BigEndian32(header + 24) >= sizeof header / 2;
}

// The encoding the layer's .cpg names; UTF-8 without one, or with an empty one.
std::string LayerEncoding(SAHooks& hooks, const std::string& base) {
    const CCompanion cpg = OpenCompanion(hooks, base, ".cpg", ".CPG");
    if (!cpg.file) return "UTF-8";
    std::string bytes;
    char buffer[256];
    SAOffset count;
    while (bytes.size() < 4096 && (count = hooks.FRead(buffer, 1, sizeof buffer, cpg.file.get())) > 0) {
        bytes.append(buffer, count);
    }
    if (CodePageName(bytes).empty()) return "UTF-8";
    const std::optional<std::string> encoding = EncodingOfCodePage(bytes);
    if (!encoding) throw CCptondError(CCptondError::unknownCodePage, cpg.path, 0, CodePageName(bytes).substr(0, 40));
    return *encoding;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A value's bytes up to its first NUL, and whether they are ASCII alone.
struct CValueBytes {
    const char* end;
    bool ascii;
};

// Eight bytes at a time while none of them is NUL, then byte by byte.
CValueBytes ScanValue(const char* begin, const char* end) {
    constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t highBits = 0;
    const char* at = begin;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        if ((word - kLowBits) & ~word & kHighBits) break;  // a NUL among them
        highBits |= word;
    }
    for (; at < end && *at != '\0'; ++at) highBits |= static_cast<unsigned char>(*at);
    return {at, (highBits & kHighBits) == 0};
}

bool SameLetters(const char* a, const std::string& b) {
    std::size_t i = 0;
    for (; a[i] != '\0' && i < b.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return a[i] == '\0' && i == b.size();
}

struct CCloseDbf {
    void operator()(DBFHandle dbf) const { DBFClose(dbf); }
};
struct CCloseShp {
    void operator()(SHPHandle shp) const { SHPClose(shp); }
};
class CShapelibLayer : public CDbaseLayer {
public:
    CShapelibLayer(const std::string& dbfPath, bool withPoints)
        : m_hooks(BufferedFileHooks()), m_dbfPath(dbfPath), m_base(dbfPath.substr(0, dbfPath.size() - 4)) {
        RefuseUnlessRegular(m_dbfPath);
        m_records = OpenBuffered(m_dbfPath);
        m_size = ReadTableSize();
        m_encoding = LayerEncoding(m_hooks, m_base);
        m_decoder = std::make_unique<CTextConverter>(m_encoding, "UTF-8");
        m_onlyChecked = m_encoding == "UTF-8";
        if (!m_decoder->IsValid()) throw CCptondError(CCptondError::unknownCodePage, m_base + ".cpg", 0, m_encoding);
        m_dbf.reset(DBFOpenLL(m_dbfPath.c_str(), "rb", &m_hooks));
        if (!m_dbf) throw CCptondError(CCptondError::notDbase, m_dbfPath);
        RefuseRecordsBeyondTheEnd();
        FindFieldSpans();
        if (withPoints) OpenPoints();
    }

    long RecordCount() const override { return DBFGetRecordCount(m_dbf.get()); }

    int FieldIndex(const std::string& name) const override {
        char fieldName[kFieldNameRoom];
        for (int field = 0; field < DBFGetFieldCount(m_dbf.get()); ++field) {
            int width = 0;
            int decimals = 0;
            DBFGetFieldInfo(m_dbf.get(), field, fieldName, &width, &decimals);
            if (SameLetters(fieldName, name)) return field;
        }
        return -1;
    }

    // This loads the record, so a record past the file's end is found here.
    bool IsDeleted(long record) override { return Record(record)[0] == '*'; }

    // The field's bytes are taken from the record as read once, not through
    // DBFReadStringAttribute, which copies and trims every value again: up
    // to a NUL, blanks removed on both sides as shapelib removes spaces.
    // A value of ASCII bytes alone reads the same in every encoding a .cpg
    // can name, so it is answered from the record itself; others decode into
    // a buffer the field keeps from record to record, so reading a value
    // allocates nothing once the longest one has been met.
    std::string_view Text(long record, int field) override {
        const char* bytes = Record(record);
        CFieldSpan& span = m_fields[static_cast<std::size_t>(field)];
        // dBase pads values with spaces: those go first, eight at a time,
        // so that the search for a NUL looks at the value alone. Blanks
        // after a NUL never reach the result, so the order does not matter.
        const char* begin = bytes + span.offset;
        const char* end = begin + span.width;
        while (end - begin >= 8 && std::memcmp(end - 8, "        ", 8) == 0) end -= 8;
        while (end > begin && IsBlank(end[-1])) --end;
        const CValueBytes value = ScanValue(begin, end);
        end = value.end;
        while (end > begin && IsBlank(end[-1])) --end;
        while (begin < end && IsBlank(*begin)) ++begin;
        const std::string_view text(begin, static_cast<std::size_t>(end - begin));
        if (value.ascii) return text;
        if (!Decode(text, span.decoded)) {
            char fieldName[kFieldNameRoom];
            DBFGetFieldInfo(m_dbf.get(), field, fieldName, nullptr, nullptr);
            CCptondError error(CCptondError::invalidText, m_dbfPath, record + 1, fieldName);
            error.m_encoding = m_encoding;
            throw error;
        }
        return span.decoded;
    }

    CLayerPoint Point(long record) override {
        if (!m_shp) return CLayerPoint();
        if (record >= m_shapeCount) throw CCptondError(CCptondError::cutShort, m_shpPath, record + 1);
        if (const std::optional<CLayerPoint> point = ReadPointShape(record)) return *point;
        SHPObject* shape = SHPReadObject(m_shp.get(), static_cast<int>(record));
        if (!shape) throw CCptondError(CCptondError::cutShort, m_shpPath, record + 1);
        CLayerPoint point;
        if (shape->nVertices > 0 && shape->nSHPType != SHPT_NULL) point = LayerPoint(shape->padfX[0], shape->padfY[0]);
        SHPDestroyObject(shape);
        return point;
    }

private:
    // A field's text in UTF-8; false when it is not valid in the layer's
    // encoding. UTF-8 text is only checked.
    bool Decode(std::string_view text, std::string& utf8) const {
        if (m_onlyChecked) {
            if (!utf8::IsValid(text)) return false;
            utf8.assign(text);
            return true;
        }
        return m_decoder->ConvertStrict(text, utf8);
    }

    // What the table's header claims, beside the file's real size.
    struct CTableSize {
        std::uint64_t records = 0;
        std::uint64_t headerLength = 0;
        std::uint64_t recordLength = 0;
        std::uint64_t fileBytes = 0;
    };

    // The header's counts and the file's size, for RefuseRecordsBeyondTheEnd
    // and the records' places.
    CTableSize ReadTableSize() {
        SAFile file = m_records.get();
        CTableSize size;
        unsigned char header[12];
        if (ReadStart(m_hooks, file, header, sizeof header) == sizeof header) {
            size.records = LittleEndian(header + 4, 4);
            size.headerLength = LittleEndian(header + 8, 2);
            size.recordLength = LittleEndian(header + 10, 2);
        }
        if (m_hooks.FSeek(file, 0, SEEK_END) == 0) size.fileBytes = static_cast<std::uint64_t>(m_hooks.FTell(file));
        return size;
    }

    // A header that claims more records than the file holds (a download cut
    // short, or a damaged count such as 2^31) is refused at the first record
    // the file cannot hold, before any record is read.
    void RefuseRecordsBeyondTheEnd() const {
        const CTableSize& size = m_size;
        if (size.recordLength == 0 || size.headerLength > size.fileBytes) return;  // shapelib refused these
        const std::uint64_t held = (size.fileBytes - size.headerLength) / size.recordLength;
        if (size.records > held) throw CCptondError(CCptondError::cutShort, m_dbfPath, static_cast<long>(held) + 1);
    }

    // Each field's place in the record, as shapelib lays them out: after the
    // deletion mark, one after another by width; a field that a damaged
    // header puts past the record's end is cut at that end.
    void FindFieldSpans() {
        const CTableSize& size = m_size;
        std::size_t offset = 1;
        for (int field = 0; field < DBFGetFieldCount(m_dbf.get()); ++field) {
            int width = 0;
            DBFGetFieldInfo(m_dbf.get(), field, nullptr, &width, nullptr);
            const std::size_t start = std::min<std::size_t>(offset, size.recordLength);
            const std::size_t end = std::min<std::size_t>(offset + static_cast<std::size_t>(std::max(width, 0)), size.recordLength);
            m_fields.push_back({start, end - start, {}});
            offset += static_cast<std::size_t>(std::max(width, 0));
        }
    }

    // The record's bytes (its record length), read once for all its fields.
    // shapelib would copy each record out of its file into a buffer of its
    // own; the records are taken from the table's file buffer instead, at
    // the place shapelib reads them from.
    const char* Record(long record) {
        if (record != m_recordRead) {
            const SAOffset offset = m_size.headerLength + static_cast<SAOffset>(record) * m_size.recordLength;
            m_record = record < RecordCount() ? BufferedSpan(m_records.get(), offset, m_size.recordLength) : nullptr;
            if (!m_record) throw CCptondError(CCptondError::cutShort, m_dbfPath, record + 1);
            m_recordRead = record;
        }
        return m_record;
    }

    // The table's own reader, beside shapelib's, for its records. shapelib
    // cannot tell a file that is not there from one it cannot read; the
    // hooks' own open can, and says why.
    CLayerFile OpenBuffered(const std::string& path) {
        errno = 0;
        CLayerFile file(m_hooks.FOpen(path.c_str(), "rb"));
        if (!file) throw UnreadableFile(path);
        return file;
    }

    // shapelib's SHPReadObject allocates five blocks for every shape, and a
    // stops layer holds nothing but points: a point's coordinates are read
    // here, from the buffers of the .shx (where the record is) and the .shp,
    // at the places shapelib reads them from. Other shapes, and a record
    // that is not whole, are left to shapelib.
    std::optional<CLayerPoint> ReadPointShape(long record) {
        const auto* entry = reinterpret_cast<const unsigned char*>(
            BufferedSpan(m_shxFile.get(), 100 + 8 * static_cast<SAOffset>(record), 8));
        if (!entry) return std::nullopt;
        const SAOffset offset = static_cast<SAOffset>(BigEndian32(entry)) * 2;
        const SAOffset length = static_cast<SAOffset>(BigEndian32(entry + 4)) * 2;
        constexpr SAOffset kPointLength = 4 + 8 + 8;  // shape type, x, y
        if (length < kPointLength) return std::nullopt;
        const auto* content =
            reinterpret_cast<const unsigned char*>(BufferedSpan(m_shpFile.get(), offset + 8, kPointLength));
        if (!content) return std::nullopt;
        const std::uint32_t type = LittleEndian(content, 4);
        if (type != SHPT_POINT && type != SHPT_POINTZ && type != SHPT_POINTM) return std::nullopt;
        return LayerPoint(LittleEndianDouble(content + 4), LittleEndianDouble(content + 12));
    }

    // A layer without a .shp has no points; one with a .shp or .shx whose
    // header is not a shape file's, or that shapelib cannot open (no .shx
    // beside it), is refused.
    // The files whose headers are checked here stay open as the readers of
    // points beside shapelib's.
    void OpenPoints() {
        CCompanion shp = OpenCompanion(m_hooks, m_base, ".shp", ".SHP");
        if (!shp.file) return;
        m_shpPath = shp.path;
        if (!IsShapeHeader(m_hooks, shp.file.get())) throw CCptondError(CCptondError::notShape, m_shpPath);
        CCompanion shx = OpenCompanion(m_hooks, m_base, ".shx", ".SHX");
        if (shx.file && !IsShapeHeader(m_hooks, shx.file.get())) throw CCptondError(CCptondError::notShape, shx.path);
        m_shp.reset(SHPOpenLL(m_shpPath.c_str(), "rb", &m_hooks));
        if (!m_shp) throw CCptondError(CCptondError::notShape, m_shpPath);
        m_shpFile = std::move(shp.file);
        m_shxFile = std::move(shx.file);
        int shapeType = 0;
        int shapeCount = 0;
        SHPGetInfo(m_shp.get(), &shapeCount, &shapeType, nullptr, nullptr);
        m_shapeCount = shapeCount;
    }

    SAHooks m_hooks;
    std::string m_dbfPath;
    std::string m_base;
    std::string m_shpPath;
    std::string m_encoding;
    std::unique_ptr<CTextConverter> m_decoder;  // from m_encoding to UTF-8
    bool m_onlyChecked = false;                 // a UTF-8 layer: its text is checked, not converted
    std::unique_ptr<std::remove_pointer_t<DBFHandle>, CCloseDbf> m_dbf;
    std::unique_ptr<std::remove_pointer_t<SHPHandle>, CCloseShp> m_shp;
    CTableSize m_size;
    CLayerFile m_records;  // the .dbf, for its records
    CLayerFile m_shpFile;  // the .shp and .shx, for points
    CLayerFile m_shxFile;
    long m_shapeCount = 0;
    struct CFieldSpan {
        std::size_t offset;
        std::size_t width;
        std::string decoded;  // the value Text read last
    };
    std::vector<CFieldSpan> m_fields;
    long m_recordRead = -1;
    const char* m_record = nullptr;
};

}  // namespace

std::unique_ptr<CDbaseLayer> OpenDbaseLayer(const std::string& dbfPath, bool withPoints) {
    return std::make_unique<CShapelibLayer>(dbfPath, withPoints);
}

