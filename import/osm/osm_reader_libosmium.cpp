// The reader through libosmium. The file's bytes are handed to the library
// as a buffer: its reader opens files only by a narrow name, which on
// Windows cannot reach every path, so the command reads the file itself
// (see osm_file.h) and the same bytes serve every pass.
#include <osmium/io/bzip2_compression.hpp>
#include <osmium/io/gzip_compression.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/xml_input.hpp>
#include <osmium/osm/entity_bits.hpp>
#include <osmium/osm/location.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/relation.hpp>
#include <osmium/osm/way.hpp>

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string>

#include "import/osm/osm_error.h"
#include "import/osm/osm_reader.h"

namespace {

using osmium::io::file_compression;
using osmium::io::file_format;

// Enough of the data's start to tell XML from PBF.
constexpr std::size_t kHeadBytes = 64;

file_compression CompressionOf(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\x1F' && bytes[1] == '\x8B') return file_compression::gzip;
    if (bytes.substr(0, 3) == "BZh") return file_compression::bzip2;
    return file_compression::none;
}

// The first bytes of bzip2 data. The library's decompressor gives nothing,
// and no error, for a stream cut short inside its first block (up to 900 KB
// of text), which would read as an empty file; here that shows.
std::string Bzip2HeadOf(std::string_view bytes) {
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) throw std::bad_alloc();
    std::string head(kHeadBytes, '\0');
    stream.next_in = const_cast<char*>(bytes.data());
    stream.avail_in = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), UINT_MAX));
    stream.next_out = &head[0];
    stream.avail_out = static_cast<unsigned int>(head.size());
    int result = BZ_OK;
    while (result == BZ_OK && stream.avail_out > 0 && stream.avail_in > 0) result = BZ2_bzDecompress(&stream);
    const bool cutShort = result == BZ_OK && stream.avail_out > 0;
    head.resize(head.size() - stream.avail_out);
    BZ2_bzDecompressEnd(&stream);
    if (result != BZ_OK && result != BZ_STREAM_END) throw COsmError(COsmError::damaged, "bzip2");
    if (cutShort) throw COsmError(COsmError::cutShort);
    return head;
}

// The first bytes of the data once decompressed.
std::string HeadOf(std::string_view bytes, file_compression compression) {
    if (compression == file_compression::none) return std::string(bytes.substr(0, kHeadBytes));
    if (compression == file_compression::bzip2) return Bzip2HeadOf(bytes);
    const std::unique_ptr<osmium::io::Decompressor> decompressor =
        osmium::io::CompressionFactory::instance().create_decompressor(compression, bytes.data(), bytes.size());
    std::string head;
    while (head.size() < kHeadBytes) {
        const std::string more = decompressor->read();
        if (more.empty()) break;
        head += more;
    }
    decompressor->close();
    return head;
}

// XML begins with "<" after blanks and a byte order mark (UTF-16 too, which
// the XML parser reads); PBF with the length of its first block, then the
// block's type "OSMHeader".
file_format FormatOf(const std::string& head) {
    if (head.empty()) throw COsmError(COsmError::emptyFile);
    if (head.compare(0, 2, "\xFF\xFE") == 0 || head.compare(0, 2, "\xFE\xFF") == 0) return file_format::xml;
    std::size_t start = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    start = head.find_first_not_of(" \t\r\n", start);
    if (start != std::string::npos && head[start] == '<') return file_format::xml;
    if (head.size() >= 15 && head.compare(4, 11, "\x0A\x09OSMHeader") == 0) return file_format::pbf;
    throw COsmError(COsmError::notOsmData);
}

osmium::osm_entity_bits::type EntityBits(COsmKinds kinds) {
    osmium::osm_entity_bits::type bits = osmium::osm_entity_bits::nothing;
    if (kinds.nodes) bits |= osmium::osm_entity_bits::node;
    if (kinds.ways) bits |= osmium::osm_entity_bits::way;
    if (kinds.relations) bits |= osmium::osm_entity_bits::relation;
    return bits;
}

OsmType TypeOf(osmium::item_type type) {
    switch (type) {
        case osmium::item_type::way: return OsmType::way;
        case osmium::item_type::relation: return OsmType::relation;
        default: return OsmType::node;
    }
}

// Fills the view of one object; object keeps its vectors' room between calls.
void ViewObject(const osmium::OSMObject& source, COsmObject& object) {
    object.type = TypeOf(source.type());
    object.id = source.id();
    object.tags.clear();
    for (const osmium::Tag& tag : source.tags()) object.tags.push_back({tag.key(), tag.value()});
    object.located = false;
    object.nodes.clear();
    object.members.clear();
    if (object.type == OsmType::node) {
        const osmium::Location location = static_cast<const osmium::Node&>(source).location();
        object.located = location.is_defined();
        object.latitude = location.lat_without_check();
        object.longitude = location.lon_without_check();
    } else if (object.type == OsmType::way) {
        for (const osmium::NodeRef& node : static_cast<const osmium::Way&>(source).nodes()) {
            object.nodes.push_back(node.ref());
        }
    } else {
        for (const osmium::RelationMember& member : static_cast<const osmium::Relation&>(source).members()) {
            object.members.push_back({TypeOf(member.type()), member.ref(), member.role()});
        }
    }
}

// The XML parser's errors at the end of the text mean that it stops early.
bool EndsEarly(XML_Error code) {
    return code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR ||
           code == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

void ReadAll(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit) {
    const file_compression compression = CompressionOf(file);
    osmium::io::File input(file.data(), file.size());
    input.set_format(FormatOf(HeadOf(file, compression)));
    input.set_compression(compression);
    osmium::io::Reader reader(input, EntityBits(kinds), osmium::io::read_meta::no);
    if (reader.header().has_multiple_object_versions()) throw COsmError(COsmError::changeFile);
    COsmObject object;
    while (osmium::memory::Buffer buffer = reader.read()) {
        for (const osmium::OSMObject& source : buffer.select<osmium::OSMObject>()) {
            ViewObject(source, object);
            visit(object);
        }
    }
    reader.close();
}

}  // namespace

void ReadOsmObjects(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit) {
    try {
        ReadAll(file, kinds, visit);
    } catch (const COsmError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const osmium::xml_error& error) {
        if (EndsEarly(error.error_code)) throw COsmError(COsmError::cutShort);
        // The library's own checks: well-formed XML of some other kind.
        if (error.error_string.rfind("Unknown top-level element", 0) == 0) {
            throw COsmError(COsmError::notOsmData, error.error_string);
        }
        throw COsmError(COsmError::malformedXml, error.error_string, static_cast<long>(error.line));
    } catch (const osmium::format_version_error& error) {
        throw COsmError(COsmError::notOsmData, error.what());
    } catch (const osmium::pbf_error& error) {
        if (std::string(error.what()).find("truncated") != std::string::npos) throw COsmError(COsmError::cutShort);
        throw COsmError(COsmError::damaged, error.what());
    } catch (const osmium::gzip_error& error) {
        if (error.gzip_error_code == Z_BUF_ERROR) throw COsmError(COsmError::cutShort);
        throw COsmError(COsmError::damaged, error.what());
    } catch (const osmium::bzip2_error& error) {
        throw COsmError(COsmError::damaged, error.what());
    } catch (const osmium::invalid_location& error) {
        throw COsmError(COsmError::badCoordinate, error.what());
    } catch (const std::exception& error) {
        // The data was told to be PBF or XML by its start, so anything else
        // the library or its decoders find wrong lies further in: a block
        // that does not decompress, a string too long for the library.
        throw COsmError(COsmError::damaged, error.what());
    }
}

bool CanReadOsmFiles() { return true; }
