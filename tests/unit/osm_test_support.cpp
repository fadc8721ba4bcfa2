// Writing small OSM files and converting them.
#include "tests/unit/osm_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Builds OSM XML as plain strings and runs it through the importer in memory. The object builders
// write one element each, a test joins their results, and OsmXml wraps them into a document for
// ImportOsmText. Tag keys, tag values and member roles pass through Escaped, while ids,
// coordinates and member types are written as given. A tab becomes a character reference because
// an XML parser turns a literal one inside an attribute into a space.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\t': escaped += "&#9;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string TagsXml(const OsmTags& tags) {
    std::string xml;
    for (const auto& [key, value] : tags) xml += "  <tag k=\"" + Escaped(key) + "\" v=\"" + Escaped(value) + "\"/>\n";
    return xml;
}

bool KeepUtf8(const std::string& utf8, std::string& encoded) {
    encoded = utf8;
    return true;
}

}  // namespace

std::string OsmNode(long long id, const std::string& lat, const std::string& lon, const OsmTags& tags) {
    std::string xml = "<node id=\"" + std::to_string(id) + "\"";
    // An empty latitude or longitude leaves its attribute out altogether, so a test can write a
    // node without a place.
    if (!lat.empty()) xml += " lat=\"" + lat + "\"";
    if (!lon.empty()) xml += " lon=\"" + lon + "\"";
    return xml + ">\n" + TagsXml(tags) + "</node>\n";
}

std::string OsmWay(long long id, const std::vector<long long>& nodes, const OsmTags& tags) {
    std::string xml = "<way id=\"" + std::to_string(id) + "\">\n";
    for (const long long node : nodes) xml += "  <nd ref=\"" + std::to_string(node) + "\"/>\n";
    return xml + TagsXml(tags) + "</way>\n";
}

std::string OsmRelation(long long id, const std::vector<OsmTestMember>& members, const OsmTags& tags) {
    std::string xml = "<relation id=\"" + std::to_string(id) + "\">\n";
    for (const OsmTestMember& member : members) {
        xml += "  <member type=\"" + member.type + "\" ref=\"" + std::to_string(member.ref) + "\" role=\"" +
               Escaped(member.role) + "\"/>\n";
    }
    return xml + TagsXml(tags) + "</relation>\n";
}

std::string OsmXml(const std::string& objects) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"test\">\n" + objects +
           "</osm>\n";
}

OsmTags OsmBus(const std::string& ref) {
    OsmTags tags = {{"type", "route"}, {"route", "bus"}};
    if (!ref.empty()) tags.push_back({"ref", ref});
    return tags;
}

OsmTestImport ImportOsmText(const std::string& file, const COsmImportOptions& options, const EncodeFunction& encode) {
    OsmTestImport result;
    std::string output;
    result.summary = ImportOsmData(file, options, encode ? encode : EncodeFunction(KeepUtf8), output);
    std::size_t start = 0;
    // Each pass cuts at the next CR LF and moves past its two bytes: "a\r\nb\r\n" gives a and b
    // and leaves start at 6, the text's size. A last line without CR LF is not added and fails the
    // check below; empty output gives no lines and passes.
    for (std::size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
        result.lines.push_back(output.substr(start, end - start));
    }
    EXPECT_EQ(start, output.size()) << "the data file ends in CR LF";
    return result;
}

std::string OsmFixturePath(const std::string& name) {
    return std::string(KELVARO_SOURCE_DIR) + "/tests/fixtures/osm/" + name;
}

std::string ReadFileBytes(const std::string& path) {
    // Binary mode keeps CR LF as it stands on Windows. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
