// The reader through libosmium. The file's bytes are in memory: the
// command reads the file itself (ImportOsmFile), since the library opens
// files only by a narrow name, which on Windows cannot reach every path,
// and the same bytes serve every pass. They reach the library a piece at a
// time through COsmInput: PBF a block at a time, each decoded here by the
// library's block decoder, XML through a decompressor of ours that the
// library's reader asks for its pieces.
#include <osmium/io/detail/pbf_decoder.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/xml_input.hpp>
#include <osmium/osm/entity_bits.hpp>
#include <osmium/osm/location.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/relation.hpp>
#include <osmium/osm/way.hpp>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "import/osm/osm_error.h"
#include "import/osm/osm_input.h"
#include "import/osm/osm_pbf_blocks.h"
#include "import/osm/osm_reader.h"
#include "import/osm/osm_xml_coordinates.h"

namespace {

using osmium::io::file_format;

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

void VisitBuffer(const osmium::memory::Buffer& buffer, COsmObject& object, const OsmObjectVisitor& visit) {
    for (const osmium::OSMObject& source : buffer.select<osmium::OSMObject>()) {
        ViewObject(source, object);
        visit(object);
    }
}

// A block's buffer that grew keeps its earlier objects in buffers nested
// in it, the earliest deepest.
void VisitBlock(osmium::memory::Buffer buffer, COsmObject& object, const OsmObjectVisitor& visit) {
    while (buffer.has_nested_buffers()) VisitBuffer(*buffer.get_last_nested(), object, visit);
    VisitBuffer(buffer, object, visit);
}

// A Blob's data decompressed into data, with the string table's NUL bytes
// replaced. message and data keep their room from block to block, so that
// each block does not map fresh pages.
void ReadBlockData(std::string_view blob, std::string& message, std::string& data) {
    message.assign(blob);
    // The data is a view into message when it is stored raw.
    const protozero::data_view view = osmium::io::detail::decode_blob(message, data);
    if (view.data() != data.data()) data.assign(view.data(), view.size());
    data.resize(view.size());
    ReplaceNulsInStringTable(data);
}

// PBF, one block after another in this thread: no reader threads to start
// for each of the three passes, and never more of the data than a block.
void ReadPbf(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit, CImportProgress* progress) {
    COsmInput input(file);
    COsmPbfBlocks blocks(input);
    std::string_view type;
    std::string_view blob;
    if (!blocks.Next(type, blob)) throw COsmError(COsmError::cutShort);
    if (type != "OSMHeader") throw COsmError(COsmError::damaged, "the first block is not OSMHeader");
    if (osmium::io::detail::decode_header(std::string(blob)).has_multiple_object_versions()) {
        throw COsmError(COsmError::changeFile);
    }
    COsmObject object;
    std::string message;
    std::string data;
    std::size_t counted = 0;
    while (blocks.Next(type, blob)) {
        if (type != "OSMData") throw COsmError(COsmError::damaged, "a block that is not OSMData");
        ReadBlockData(blob, message, data);
        osmium::io::detail::PBFPrimitiveBlockDecoder decoder(protozero::data_view(data.data(), data.size()),
                                                              EntityBits(kinds), osmium::io::read_meta::no);
        VisitBlock(decoder(), object, visit);
        ConsumeInput(progress, input.Consumed() - counted);
        counted = input.Consumed();
    }
}

// The library's reader takes its input from a decompressor, made by its
// factory from the bytes of the file; this one serves the pieces of a
// COsmInput (so every member and stream, and never the whole file at once),
// each piece seen by the coordinates' watch before the library reads it.
class COsmPieces final : public osmium::io::Decompressor {
public:
    COsmPieces(const char* bytes, std::size_t size) : m_input(std::string_view(bytes, size)) {}

    std::string read() override {
        std::string piece(m_input.Next(input_buffer_size));
        m_coordinates.Check(piece);
        set_offset(m_input.Consumed());
        return piece;
    }

    void close() override {}

private:
    COsmInput m_input;
    COsmXmlCoordinates m_coordinates;
};

// The factory knows its decompressors by a compression value; ours has one
// of its own, beyond the library's none, gzip and bzip2.
constexpr auto kOsmPieces = static_cast<osmium::io::file_compression>(0x4B);

bool RegisterOsmPieces() {
    // The factory owns what its functions make.
    return osmium::io::CompressionFactory::instance().register_compression(
        kOsmPieces, [](int, osmium::io::fsync) -> osmium::io::Compressor* { throw std::logic_error("no writing"); },
        [](int) -> osmium::io::Decompressor* { throw std::logic_error("no file descriptors"); },
        [](const char* bytes, std::size_t size) -> osmium::io::Decompressor* {
            return std::make_unique<COsmPieces>(bytes, size).release();
        });
}

void ReadXml(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit, CImportProgress* progress) {
    static const bool registered = RegisterOsmPieces();
    (void)registered;
    osmium::io::File input(file.data(), file.size());
    input.set_format(file_format::xml);
    input.set_compression(kOsmPieces);
    osmium::io::Reader reader(input, EntityBits(kinds), osmium::io::read_meta::no);
    if (reader.header().has_multiple_object_versions()) throw COsmError(COsmError::changeFile);
    COsmObject object;
    std::size_t counted = 0;
    // The reader's offset is how far our pieces have taken in the file.
    while (osmium::memory::Buffer buffer = reader.read()) {
        VisitBuffer(buffer, object, visit);
        ConsumeInput(progress, reader.offset() - counted);
        counted = reader.offset();
    }
    reader.close();
}

void ReadAll(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit, CImportProgress* progress) {
    if (FormatOf(OsmDataHead(file)) == file_format::pbf) {
        ReadPbf(file, kinds, visit, progress);
    } else {
        ReadXml(file, kinds, visit, progress);
    }
}

}  // namespace

void ReadOsmObjects(std::string_view file, COsmKinds kinds, const OsmObjectVisitor& visit,
                    CImportProgress* progress) {
    try {
        ReadAll(file, kinds, visit, progress);
    } catch (const COsmError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const osmium::xml_error& error) {
        if (error.error_code == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        if (EndsEarly(error.error_code)) throw COsmError(COsmError::cutShort);
        // The library's own checks: well-formed XML of some other kind.
        if (error.error_string.rfind("Unknown top-level element", 0) == 0) {
            throw COsmError(COsmError::notOsmData, error.error_string);
        }
        throw COsmError(COsmError::malformedXml, error.error_string, static_cast<long>(error.line));
    } catch (const osmium::format_version_error& error) {
        throw COsmError(COsmError::notOsmData, error.what());
    } catch (const osmium::pbf_error& error) {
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

