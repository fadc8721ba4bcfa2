// The third-party libraries the importers rest on, each used a little, so
// that a library missing from a build or linked wrongly (the Windows build's
// static mingw-w64 libraries above all) fails here rather than in an importer.
#include <bzlib.h>
#include <shapefil.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <osmium/builder/osm_object_builder.hpp>
#include <osmium/handler.hpp>
#include <osmium/memory/buffer.hpp>
#include <osmium/visitor.hpp>

#include "test_support.h"

namespace {

// A zip archive made in memory holding one deflated member.
std::string ZipWithOneMember(const std::string& name, const std::string& content) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer that libzip writes the archive into; no file is involved.
    zip_source_t* archive_bytes = zip_source_buffer_create(nullptr, 0, 0, &error);
    EXPECT_NE(archive_bytes, nullptr);
    // The opened archive takes over one reference and drops it in zip_close. This second one keeps
    // the finished bytes readable afterwards.
    zip_source_keep(archive_bytes);
    zip_t* archive = zip_open_from_source(archive_bytes, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    // The final 0 leaves the memory with the caller. libzip doesn't copy it and reads it only in
    // zip_close, so content has to live until then.
    zip_source_t* member = zip_source_buffer(archive, content.data(), content.size(), 0);
    EXPECT_GE(zip_file_add(archive, name.c_str(), member, ZIP_FL_ENC_UTF_8), 0);
    EXPECT_EQ(zip_close(archive), 0);

    zip_stat_t stat;
    EXPECT_EQ(zip_source_stat(archive_bytes, &stat), 0);
    // The size is known only after zip_close has written the archive; it is that of the whole
    // archive, headers included.
    std::string bytes(stat.size, '\0');
    EXPECT_EQ(zip_source_open(archive_bytes), 0);
    EXPECT_EQ(zip_source_read(archive_bytes, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    zip_source_close(archive_bytes);
    // Gives up the reference kept above, which frees the buffer.
    zip_source_free(archive_bytes);
    zip_error_fini(&error);
    return bytes;
}

TEST(ThirdPartyLibraries, LibzipReadsBackADeflatedMember) {
    const std::string content(5000, 'x');
    const std::string bytes = ZipWithOneMember("stops.txt", content);
    // Stored without compression, the member alone would take 5000 bytes and the headers would
    // push the archive past that.
    ASSERT_LT(bytes.size(), content.size());  // deflated, so zlib is in

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    ASSERT_NE(source, nullptr);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    zip_file_t* member = zip_fopen(archive, "stops.txt", 0);
    ASSERT_NE(member, nullptr);
    // One byte more than expected, so that a member that came out too long would be counted as
    // 5001 instead of being cut to a matching 5000.
    std::string read(content.size() + 1, '\0');
    EXPECT_EQ(zip_fread(member, read.data(), read.size()), static_cast<zip_int64_t>(content.size()));
    read.resize(content.size());
    EXPECT_EQ(read, content);
    zip_fclose(member);
    // Closes without writing anything back and frees the source along with the archive.
    zip_discard(archive);
    zip_error_fini(&error);
}

TEST(ThirdPartyLibraries, ShapelibWritesAndReadsAPointLayer) {
    // No extension here: shapelib adds its own for each file of the layer.
    const std::string base = UniqueTempPath("kelvaro_shapes_");
    {
        DBFHandle table = DBFCreateEx(base.c_str(), "UTF-8");
        ASSERT_NE(table, nullptr);
        // DBFAddField answers the new field's index, or -1 on failure, hence the expected 0 here
        // and 1 for the next field.
        ASSERT_EQ(DBFAddField(table, "name_cn", FTString, 20, 0), 0);
        ASSERT_EQ(DBFAddField(table, "sequence", FTDouble, 19, 15), 1);
        EXPECT_TRUE(DBFWriteStringAttribute(table, 0, 0, u8"客村"));
        EXPECT_TRUE(DBFWriteDoubleAttribute(table, 0, 1, 3.0));
        // Closing writes out the pending record and the header, so it has to come before the file
        // is opened again for reading.
        DBFClose(table);
        SHPHandle shapes = SHPCreate(base.c_str(), SHPT_POINT);
        ASSERT_NE(shapes, nullptr);
        double x = 113.3, y = 23.1;
        SHPObject* point = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
        // Shape number -1 means append; the answer is the number given to the new shape, 0 for the
        // first.
        EXPECT_EQ(SHPWriteObject(shapes, -1, point), 0);
        SHPDestroyObject(point);
        SHPClose(shapes);
    }
    DBFHandle table = DBFOpen(base.c_str(), "rb");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(DBFGetRecordCount(table), 1);
    // Field names are matched without regard to case, so the upper-case spelling finds "name_cn".
    EXPECT_EQ(DBFGetFieldIndex(table, "NAME_CN"), 0);
    // The returned text belongs to the table handle, so it is compared before the handle is read
    // again or closed.
    EXPECT_STREQ(DBFReadStringAttribute(table, 0, 0), u8"客村");
    EXPECT_EQ(DBFReadDoubleAttribute(table, 0, 1), 3.0);
    EXPECT_STREQ(DBFGetCodePage(table), "UTF-8");
    DBFClose(table);
    SHPHandle shapes = SHPOpen(base.c_str(), "rb");
    ASSERT_NE(shapes, nullptr);
    SHPObject* point = SHPReadObject(shapes, 0);
    ASSERT_NE(point, nullptr);
    // Coordinates are stored as binary doubles, so exact equality holds after the round trip.
    EXPECT_EQ(point->padfX[0], 113.3);
    EXPECT_EQ(point->padfY[0], 23.1);
    SHPDestroyObject(point);
    SHPClose(shapes);
    for (const char* extension : {".dbf", ".cpg", ".shp", ".shx"}) std::remove((base + extension).c_str());
}

#ifdef _WIN32
// On Windows the importers' paths are UTF-8; shapelib opens them through
// its UTF-8 hooks.
TEST(ThirdPartyLibraries, ShapelibOpensUtf8NamesOnWindows) {
    const std::string path = UniqueTempPath(u8"kelvaro_站点_") + ".dbf";
    SAHooks hooks;
    SASetupUtf8Hooks(&hooks);
    DBFHandle table = DBFCreateLL(path.c_str(), "UTF-8", &hooks);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(DBFAddField(table, "stop_id", FTString, 12, 0), 0);
    EXPECT_TRUE(DBFWriteStringAttribute(table, 0, 0, "BV10011234"));
    DBFClose(table);
    table = DBFOpenLL(path.c_str(), "rb", &hooks);
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(DBFReadStringAttribute(table, 0, 0), "BV10011234");
    DBFClose(table);
    // Removal goes through the hooks as well, because std::remove would take the UTF-8 path to be
    // in the process's narrow code page.
    EXPECT_EQ(hooks.Remove(path.c_str()), 0);
}
#endif

TEST(ThirdPartyLibraries, ZlibAndBzip2RoundTrips) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "655 客村 新港西 " + std::to_string(i) + "\n";

    // compressBound gives the worst-case size, so compress can't run out of room even if the text
    // doesn't shrink.
    std::vector<unsigned char> deflated(compressBound(text.size()));
    // Goes in as the buffer's capacity and comes back as the number of bytes written; only that
    // many are passed to uncompress.
    uLongf deflated_size = deflated.size();
    ASSERT_EQ(compress(deflated.data(), &deflated_size, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    std::string inflated(text.size(), '\0');
    uLongf inflated_size = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflated_size, deflated.data(), deflated_size), Z_OK);
    EXPECT_EQ(inflated, text);

    // The room bzip2 asks for in the worst case: one percent more than the input plus 600 bytes. A
    // text of 5000 bytes would get 5000 + 50 + 600 = 5650.
    std::vector<char> packed(text.size() + text.size() / 100 + 600);
    unsigned int packed_size = packed.size();
    // Block size 9 is the largest, and the two zeros mean no messages and the default work factor.
    // The cast is there because the C interface takes a non-const pointer; the input isn't
    // modified.
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &packed_size, const_cast<char*>(text.data()), text.size(), 9, 0, 0), BZ_OK);
    std::string unpacked(text.size(), '\0');
    unsigned int unpacked_size = unpacked.size();
    ASSERT_EQ(BZ2_bzBuffToBuffDecompress(unpacked.data(), &unpacked_size, packed.data(), packed_size, 0, 0), BZ_OK);
    EXPECT_EQ(unpacked, text);
}

// Counts nodes and keeps the last one's name and location.
struct NodeNames : osmium::handler::Handler {
    int count = 0;
    std::string name;
    osmium::Location location;
    void node(const osmium::Node& node) {
        ++count;
        // The default "" matters: without it a node lacking the tag would give a null pointer,
        // which a std::string can't be assigned from.
        name = node.tags().get_value_by_key("name", "");
        location = node.location();
    }
};

NodeNames ReadNodes(const osmium::io::File& file) {
    // Only nodes are asked for, so ways and relations never reach the handler.
    osmium::io::Reader reader{file, osmium::osm_entity_bits::node};
    NodeNames names;
    osmium::apply(reader, names);
    // An explicit close lets a late reading error surface as an exception, which the reader's
    // destructor would swallow.
    reader.close();
    return names;
}

TEST(ThirdPartyLibraries, OsmiumReadsXmlThroughExpat) {
    const std::string xml =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<osm version='0.6'>\n"
        " <node id='1' version='1' lat='23.1' lon='113.3'><tag k='name' v='Arthur &amp; Kill'/></node>\n"
        " <node id='-2' version='1' lat='-27.5951' lon='-48.548'/>\n"
        "</osm>\n";
    // The file object only points at the text, so xml has to outlive the reading. The format is
    // named because there is no file name to take it from.
    const NodeNames names = ReadNodes(osmium::io::File{xml.data(), xml.size(), "osm"});
    EXPECT_EQ(names.count, 2);
    // Longitude comes first in the constructor, the reverse of the attributes above. The handler
    // keeps the last node, so this is the location of node -2.
    EXPECT_EQ(names.location, osmium::Location(-48.548, -27.5951));

    // The input ends inside a tag, so the parser fails at the end of the document and the
    // exception has to travel through the reader.
    const std::string broken = "<osm version='0.6'><node id='1'";
    EXPECT_ANY_THROW(ReadNodes(osmium::io::File{broken.data(), broken.size(), "osm"}));
}

// Writes one named node to a file in the given format and reads it back:
// PBF with zlib, XML with bzip2 and expat.
TEST(ThirdPartyLibraries, OsmiumWritesAndReadsCompressedFiles) {
    for (const char* extension : {".osm.pbf", ".osm.bz2", ".osm.gz"}) {
        SCOPED_TRACE(extension);
        const std::string path = UniqueTempPath("kelvaro_osm_") + extension;
        {
            osmium::memory::Buffer buffer{1024, osmium::memory::Buffer::auto_grow::yes};
            {
                osmium::builder::NodeBuilder node{buffer};
                node.set_id(7).set_version(1).set_location(osmium::Location{113.3, 23.1});
                osmium::builder::TagListBuilder tags{node};
                tags.add_tag("name", u8"客村");
            }
            buffer.commit();
            // Format and compression are both chosen from the path's suffix, which is why the
            // extension is appended whole.
            osmium::io::Writer writer{path};
            writer(std::move(buffer));
            // Waits for the output to be finished and throws if writing failed; the file is
            // complete only after this.
            writer.close();
        }
        const NodeNames names = ReadNodes(osmium::io::File{path});
        EXPECT_EQ(names.count, 1);
        EXPECT_EQ(names.name, u8"客村");
        // Locations are held as integers in steps of 1e-7 degree, so 113.3 is 1133000000 on both
        // sides and compares exactly.
        EXPECT_EQ(names.location, osmium::Location(113.3, 23.1));
        std::remove(path.c_str());
    }
}

}  // namespace
