// PBF through protozero's writer, compressed with zlib as extracts are.
#include "tests/unit/osm_pbf_writer.h"

#include <bzlib.h>
#include <protozero/pbf_writer.hpp>
#include <zlib.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// The string table of a block: index 0 is the empty string, as the format wants.
class CStringTable {
public:
    // Only a new text grows m_strings: emplace offers the current size as its index and keeps the
    // old entry if the text is known. The first new text gets 1, a repeat of it gets 1 again, and
    // an empty text gets 0.
    std::uint32_t Index(const std::string& text) {
        const auto found = m_indexes.emplace(text, static_cast<std::uint32_t>(m_strings.size()));
        if (found.second) m_strings.push_back(text);
        return found.first->second;
    }
    // Call this after the last Index of the block, since a text added later would have an index
    // but no entry in the table written.
    void Write(protozero::pbf_writer& block) const {
        // The nested writer fills in the table's length when it is destroyed at the end of this
        // method; until then the block's writer must not be used.
        protozero::pbf_writer table(block, 1);
        for (const std::string& text : m_strings) table.add_bytes(1, text);
    }

private:
    // A text's position here is the index m_indexes holds for it, so both start with the empty
    // string at 0 and must grow together.
    std::vector<std::string> m_strings{""};
    std::map<std::string, std::uint32_t> m_indexes{{"", 0}};
};

// Keys and values go out as two parallel lists, paired by position. Field numbers 2 and 3 are the
// same in a node and a relation, so both use this.
void WriteTags(protozero::pbf_writer& object, const OsmTags& tags, CStringTable& strings) {
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> values;
    for (const auto& [key, value] : tags) {
        keys.push_back(strings.Index(key));
        values.push_back(strings.Index(value));
    }
    object.add_packed_uint32(2, keys.begin(), keys.end());
    object.add_packed_uint32(3, values.begin(), values.end());
}

void WriteNode(protozero::pbf_writer& group, const OsmPbfNode& node, CStringTable& strings) {
    protozero::pbf_writer nodeWriter(group, 1);
    nodeWriter.add_sint64(1, node.id);
    WriteTags(nodeWriter, node.tags, strings);
    // No granularity is written to the block, so the format's default of 100 nanodegrees holds:
    // 10.01 degrees becomes 100100000. Rounding matters because a product just short of a whole
    // number would lose a unit if cut off.
    nodeWriter.add_sint64(8, std::llround(node.latitude * 1e7));
    nodeWriter.add_sint64(9, std::llround(node.longitude * 1e7));
}

void WriteRelation(protozero::pbf_writer& group, const OsmPbfRelation& relation, CStringTable& strings) {
    protozero::pbf_writer relationWriter(group, 4);
    relationWriter.add_int64(1, relation.id);
    WriteTags(relationWriter, relation.tags, strings);
    std::vector<std::int32_t> roles;
    std::vector<std::int64_t> ids;
    std::vector<std::int32_t> types;
    long long previous = 0;
    for (const OsmTestMember& member : relation.members) {
        roles.push_back(static_cast<std::int32_t>(strings.Index(member.role)));
        // Ids are stored as differences from the member before: 5, 3, 9 becomes 5, -2, 6. They can
        // be negative, hence the sint64 list below.
        ids.push_back(member.ref - previous);
        previous = member.ref;
        // Any type other than "node" and "way" is written as a relation.
        types.push_back(member.type == "node" ? 0 : member.type == "way" ? 1 : 2);
    }
    relationWriter.add_packed_int32(8, roles.begin(), roles.end());
    relationWriter.add_packed_sint64(9, ids.begin(), ids.end());
    relationWriter.add_packed_int32(10, types.begin(), types.end());
}

// A PrimitiveBlock of one group holding the objects, with its string table.
template <typename Object, typename WriteObject>
std::string PrimitiveBlock(const std::vector<Object>& objects, WriteObject write) {
    CStringTable strings;
    // The group is built in its own string because the table comes first in the block but is
    // complete only once every object has been written.
    std::string group;
    {
        protozero::pbf_writer groupWriter(group);
        for (const Object& object : objects) write(groupWriter, object, strings);
    }
    std::string block;
    protozero::pbf_writer blockWriter(block);
    strings.Write(blockWriter);
    blockWriter.add_message(2, group);
    return block;
}

// The length, BlobHeader and Blob (zlib) of one block.
std::string Framed(const std::string& type, const std::string& data) {
    // compressBound gives the worst case; compress then sets packedSize to the real length, and
    // the resize cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(data.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK) {
        throw std::runtime_error("zlib");
    }
    packed.resize(packedSize);
    std::string blob;
    {
        protozero::pbf_writer blobWriter(blob);
        blobWriter.add_int32(2, static_cast<std::int32_t>(data.size()));
        blobWriter.add_bytes(3, packed);
    }
    std::string header;
    {
        protozero::pbf_writer headerWriter(header);
        headerWriter.add_string(1, type);
        // The header states the size of the finished Blob, so the Blob has to be built first.
        headerWriter.add_int32(3, static_cast<std::int32_t>(blob.size()));
    }
    std::string framed;
    // The header's length goes first as four bytes, highest first: 11 becomes 0, 0, 0, 11.
    for (int shift = 24; shift >= 0; shift -= 8) framed += static_cast<char>(header.size() >> shift & 0xFF);
    return framed + header + blob;
}

}  // namespace

std::vector<std::string> OsmPbfBlocks(const std::vector<OsmPbfNode>& nodes,
                                      const std::vector<OsmPbfRelation>& relations) {
    std::string header;
    {
        protozero::pbf_writer headerWriter(header);
        headerWriter.add_string(4, "OsmSchema-V0.6");
        headerWriter.add_string(16, "kelvaro-test");
    }
    // Each data block has its own string table and frame, and is written even when its list is
    // empty, so there are always three blocks.
    return {Framed("OSMHeader", header), Framed("OSMData", PrimitiveBlock(nodes, WriteNode)),
            Framed("OSMData", PrimitiveBlock(relations, WriteRelation))};
}

std::string OsmPbfFile(const std::vector<OsmPbfNode>& nodes, const std::vector<OsmPbfRelation>& relations) {
    std::string file;
    for (const std::string& block : OsmPbfBlocks(nodes, relations)) file += block;
    return file;
}

std::string GzipMember(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip wrapper instead of its own.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib");
    }
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. It leaves
    // room to finish in one deflate call.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(packed.size() - stream.avail_out);
    // The stream is released before the result is checked, so that the throw leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib");
    return packed;
}

std::string Bzip2Stream(const std::string& bytes) {
    // One percent and 600 bytes over the input is the room bzip2 asks for in the worst case: 1000
    // bytes get 1610.
    unsigned int packedSize = static_cast<unsigned int>(bytes.size() + bytes.size() / 100 + 600);
    std::string packed(packedSize, '\0');
    if (BZ2_bzBuffToBuffCompress(&packed[0], &packedSize, const_cast<char*>(bytes.data()),
                                 static_cast<unsigned int>(bytes.size()), 9, 0, 0) != BZ_OK) {
        throw std::runtime_error("bzip2");
    }
    packed.resize(packedSize);
    return packed;
}
