// Writing small PBF files for the OSM importer's tests, byte by byte, so
// that they can hold what no editor writes: NUL bytes inside strings, and
// be cut or overwritten at a block's edge. Also gzip and bzip2 of any bytes,
// member by member.
#pragma once

#include <string>
#include <vector>

#include "tests/unit/osm_test_support.h"

struct OsmPbfNode {
    long long id;
    double latitude;
    double longitude;
    OsmTags tags;
};

struct OsmPbfRelation {
    long long id;
    std::vector<OsmTestMember> members;
    OsmTags tags;
};

// The blocks of a PBF file, in order: the header block, then a data block
// of the nodes and one of the relations. Strings are written as given, any
// byte included. Joined they make the file.
std::vector<std::string> OsmPbfBlocks(const std::vector<OsmPbfNode>& nodes,
                                      const std::vector<OsmPbfRelation>& relations);
std::string OsmPbfFile(const std::vector<OsmPbfNode>& nodes, const std::vector<OsmPbfRelation>& relations);

// One gzip member or one bzip2 stream of the bytes.
std::string GzipMember(const std::string& bytes);
std::string Bzip2Stream(const std::string& bytes);
