// The OSM importer's rules on small hand-written files: which relations are
// routes, which members are stops, the place and the name of a stop, its
// location, stations shared and kept apart, each line's stations and the
// line's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "import/osm/osm_reader.h"
#include "import/osm/osm_text.h"
#include "tests/unit/osm_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// The rules need the library that reads OSM files; a build without it
// skips them (and refuses every file, which osm_files_test checks).
class OsmReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
};
class OsmFixtureTest : public OsmReadingTest {};
class OsmLineTest : public OsmReadingTest {};
class OsmLocationTest : public OsmReadingTest {};
class OsmNameTest : public OsmReadingTest {};
class OsmPlaceTest : public OsmReadingTest {};
class OsmRouteTest : public OsmReadingTest {};
class OsmStationTest : public OsmReadingTest {};
class OsmStopMemberTest : public OsmReadingTest {};

// Nodes 1 to 3 named A, B, C, a kilometre apart.
std::string ThreeStops() {
    // Coordinates are given as text, so that a test can choose the exact decimals or leave them
    // empty.
    return OsmNode(1, "10.00", "20", {{"name", "A"}}) + OsmNode(2, "10.01", "20", {{"name", "B"}}) +
           OsmNode(3, "10.02", "20", {{"name", "C"}});
}

// Nodes 1 to 3 as a route's stop members with role, under the given tags.
std::string RouteThroughAll(long long id, const std::string& role, const OsmTags& tags) {
    // The file also needs ThreeStops, or the three members would count as missing.
    return OsmRelation(id, {{"node", 1, role}, {"node", 2, role}, {"node", 3, role}}, tags);
}

TEST_F(OsmRouteTest, RelationsOfTheRouteSetBecomeLinesInFileOrder) {
    const struct {
        const char* what;
        OsmTags tags;
        bool line;
    } cases[] = {
        {"bus", {{"type", "route"}, {"route", "bus"}, {"ref", "x"}}, true},
        {"share_taxi", {{"type", "route"}, {"route", "share_taxi"}, {"ref", "x"}}, true},
        {"monorail", {{"type", "route"}, {"route", "monorail"}, {"ref", "x"}}, true},
        {"train: not in the set", {{"type", "route"}, {"route", "train"}, {"ref", "x"}}, false},
        {"values compared exactly", {{"type", "route"}, {"route", "Bus"}, {"ref", "x"}}, false},
        {"a blank is part of the value", {{"type", "route"}, {"route", "bus "}, {"ref", "x"}}, false},
        {"route master", {{"type", "route_master"}, {"route_master", "bus"}, {"ref", "x"}}, false},
        {"no type", {{"route", "bus"}, {"ref", "x"}}, false},
    };
    // Each relation is converted in a file of its own with the same stops and ref, so only its
    // tags decide between the one line and none.
    for (const auto& c : cases) {
        const OsmTestImport result = ImportOsmText(OsmXml(ThreeStops() + RouteThroughAll(7, "stop", c.tags)));
        EXPECT_EQ(result.lines, c.line ? Lines({"x(A--C) A B C"}) : Lines()) << c.what;
    }
}

TEST_F(OsmRouteTest, TheRouteListReplacesTheDefault) {
    const std::string file = OsmXml(ThreeStops() +
                                    RouteThroughAll(7, "stop", {{"type", "route"}, {"route", "bus"}, {"ref", "b"}}) +
                                    RouteThroughAll(8, "stop", {{"type", "route"}, {"route", "train"}, {"ref", "t"}}) +
                                    RouteThroughAll(9, "stop", {{"type", "route"}, {"route", "ferry"}, {"ref", "f"}}));
    COsmImportOptions options = DefaultOsmImportOptions();
    // The blanks, the tab and the empty items fall away, which leaves ferry and train.
    options.routeTypes = SplitOsmList(" ferry ,, train\t,");
    // The bus route is gone because the list replaces the default instead of adding to it. The
    // train comes before the ferry although the list names the ferry first: lines follow the file,
    // not the list.
    EXPECT_EQ(ImportOsmText(file, options).lines, Lines({"t(A--C) A B C", "f(A--C) A B C"}));
}

TEST_F(OsmRouteTest, ListsAreSplitAtCommasTrimmedAndEmptyItemsDropped) {
    EXPECT_EQ(SplitOsmList("bus,tram"), Lines({"bus", "tram"}));
    EXPECT_EQ(SplitOsmList(" name:en , \tname,"), Lines({"name:en", "name"}));
    // A list of nothing but commas and blanks is empty; it does not hold an empty item.
    EXPECT_EQ(SplitOsmList(" , ,"), Lines());
    // Only the ends of an item are trimmed, so a blank inside it stays.
    EXPECT_EQ(SplitOsmList("a b"), Lines({"a b"}));
}

TEST_F(OsmRouteTest, AnObjectListedTwiceKeepsItsFirstCopyAndNegativeIdsAreIds) {
    // Each second copy would show if it won: node -1 would be called "Second copy", relation -7
    // would run backwards under ref 2, and relation -8 would be no route at all.
    const std::string file = OsmXml(
        OsmNode(-1, "10.00", "20", {{"name", "A"}}) + OsmNode(-1, "10.00", "20", {{"name", "Second copy"}}) +
        OsmNode(-2, "10.01", "20", {{"name", "B"}}) +
        OsmRelation(-7, {{"node", -1, "stop"}, {"node", -2, "stop"}}, OsmBus("1")) +
        OsmRelation(-7, {{"node", -2, "stop"}, {"node", -1, "stop"}}, OsmBus("2")) +
        OsmRelation(-8, {{"node", -2, "stop"}, {"node", -1, "stop"}}, OsmBus("1")) +
        OsmRelation(-8, {{"node", -2, "stop"}}, {{"type", "multipolygon"}}));
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"1(A--B) A B", "1(B--A) B A"}));
}

TEST_F(OsmStopMemberTest, OnlyTheRolesOfStopsAndPlatformsCount) {
    const struct {
        const char* role;
        bool stop;
    } cases[] = {
        {"stop", true},          {"stop_entry_only", true},  {"stop_exit_only", true},
        {"platform", true},      {"platform_entry_only", true}, {"platform_exit_only", true},
        {"forward:stop", true},  {"backward:stop", true},    {"forward_stop", true},
        {"backward_stop", true}, {" \tPlatform  ", true},    {"STOP", true},
        {"", false},             {"forward", false},         {"backward", false},
        {"stop_position", false}, {"platform ", true},       {"st op", false},
        {"\xC2\xA0stop", false},  // a no-break space is not trimmed
    };
    // The role is compared as a whole after blanks and tabs at its ends are trimmed and case is
    // ignored. That is why "stop_position" fails although it begins with "stop", and "st op" fails
    // on its inner blank.
    for (const auto& c : cases) EXPECT_EQ(IsStopRole(c.role), c.stop) << "[" << c.role << "]";

    // Members with other roles, the ways of the path among them, are passed by.
    const std::string file = OsmXml(ThreeStops() + OsmWay(50, {1, 2}) +
                                    OsmRelation(7,
                                                {{"node", 1, "Stop"},
                                                 {"way", 50, ""},
                                                 {"node", 2, "forward"},
                                                 {"node", 3, " platform_exit_only"}},
                                                OsmBus("1")));
    // Node 2 is in the file and has a name, but its role "forward" keeps B out of the line and out
    // of its ends.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"1(A--C) A C"}));
}

TEST_F(OsmStopMemberTest, MembersMissingFromTheFileAreSkippedAndCounted) {
    // Way 1 is missing although node 1 exists, because an id counts only together with its type.
    // Node 91 is listed twice and counts twice.
    const std::string file = OsmXml(ThreeStops() + OsmRelation(7,
                                                               {{"node", 1, "stop"},
                                                                {"node", 91, "stop"},
                                                                {"way", 1, "platform"},
                                                                {"node", 2, "stop"},
                                                                {"relation", 92, "stop"},
                                                                {"node", 91, "stop"},
                                                                {"way", 93, ""}},
                                                               OsmBus("1")));
    const OsmTestImport result = ImportOsmText(file);
    EXPECT_EQ(result.lines, Lines({"1(A--B) A B"}));
    // The four are node 91 twice, way 1 and relation 92.
    EXPECT_EQ(result.summary.missingStopMembers, 4);  // way 93 has no stop role
    // Missing members are included here: of the seven members only way 93, which has no role, is
    // left out.
    EXPECT_EQ(result.summary.stopMembers, 6);
}

// A stop position and its platform, with and without a stop area.
TEST_F(OsmPlaceTest, AStopAreaMakesOneStationOfItsMembers) {
    // Nodes 1 and 2 are about 11 m apart, so in the cases without a stop area it is their
    // different names, not the distance, that keep them two stations. Node 3 is about 1.1 km away.
    const std::string stops = OsmNode(1, "10.000", "20", {{"name", "Pier"}}) +
                              OsmNode(2, "10.0001", "20", {{"name", "Pier Platform"}}) +
                              OsmNode(3, "10.01", "20", {{"name", "Hill"}});
    const std::string route = OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "platform"}, {"node", 3, "stop"}},
                                          OsmBus("5"));
    const struct {
        const char* what;
        std::string areas;
        Lines lines;
    } cases[] = {
        {"no stop area: two names, two stations", "", {"5(Pier--Hill) Pier Pier_Platform Hill"}},
        {"a stop area named: its name",
         OsmRelation(20, {{"node", 1, "stop"}, {"node", 2, "platform"}},
                     {{"type", "public_transport"}, {"public_transport", "stop_area"}, {"name", "Pier Square"}}),
         {"5(Pier_Square--Hill) Pier_Square Hill"}},
        {"a stop area without a name: the first member's through which it was met",
         OsmRelation(20, {{"node", 2, "platform"}, {"node", 1, "stop"}},
                     {{"type", "public_transport"}, {"public_transport", "stop_area"}}),
         {"5(Pier--Hill) Pier Hill"}},
        {"the first stop area in file order",
         OsmRelation(20, {{"node", 2, ""}}, {{"public_transport", "stop_area"}, {"name", "First"}}) +
             OsmRelation(21, {{"node", 1, ""}, {"node", 2, ""}}, {{"public_transport", "stop_area"}, {"name", "Second"}}),
         {"5(Second--Hill) Second First Hill"}},
        {"a relation tagged otherwise gathers nothing",
         OsmRelation(20, {{"node", 1, "stop"}, {"node", 2, "platform"}}, {{"public_transport", "stop_area_group"}}),
         {"5(Pier--Hill) Pier Pier_Platform Hill"}},
    };
    // The route meets node 1 first, so the unnamed area is called Pier although it lists node 2
    // first. In the case of two areas node 2 is in both and goes to relation 20, the earlier one;
    // node 1 is only in relation 21, which gives Second and then First.
    for (const auto& c : cases) EXPECT_EQ(ImportOsmText(OsmXml(stops + c.areas + route)).lines, c.lines) << c.what;
}

TEST_F(OsmPlaceTest, AStopPositionAndItsPlatformOfOneNameAreOneStationWithoutAStopArea) {
    // Nodes 1 and 2 are about 22 m apart, and so are nodes 3 and 4, while the two pairs lie about
    // 5.5 km from each other. Node 4 must join the station of node 3 and not open a third one.
    const std::string file = OsmXml(
        OsmNode(1, "10.000", "20", {{"name", "Bus Stop"}}) + OsmNode(2, "10.0002", "20", {{"name", "Bus Stop"}}) +
        OsmNode(3, "10.05", "20", {{"name", "Bus Stop"}}) + OsmNode(4, "10.0502", "20", {{"name", "Bus Stop"}}) +
        OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "platform"}, {"node", 3, "stop"}, {"node", 4, "platform"}},
                    OsmBus("3")));
    const OsmTestImport result = ImportOsmText(file);
    // Four stop members give two names, as each platform falls together with the stop before it.
    EXPECT_EQ(result.lines, Lines({"3(Bus_Stop--Bus_Stop_2) Bus_Stop Bus_Stop_2"}));
    // This counts the names that were split, not the stations made from them: one name, "Bus
    // Stop", became two stations.
    EXPECT_EQ(result.summary.namesSplit, 1);
    EXPECT_EQ(result.summary.stations, 2);
}

TEST_F(OsmNameTest, TheFirstNameKeyWithAValueWinsOnThePlaceThenOnItsStop) {
    // The plain name stands first among the tags, so a result of name:zh-Hans shows that the order
    // of the keys decides, not the order of the tags.
    const OsmTags all = {{"name", "Central"}, {"name:zh", u8"中环站"}, {"name:zh-Hans", u8"中环"}, {"name:zh-CN", u8"中環"}};
    const struct {
        const char* what;
        OsmTags placeTags;
        std::string keys;
        std::string name;
    } cases[] = {
        {"name:zh-Hans first", all, "", u8"中环"},
        {"then name:zh-CN", {{"name", "Central"}, {"name:zh-CN", u8"中環"}, {"name:zh", u8"中环站"}}, "", u8"中環"},
        {"then name:zh", {{"name", "Central"}, {"name:zh", u8"中环站"}}, "", u8"中环站"},
        {"then name", {{"name", "Central"}, {"name:en", "Central (en)"}}, "", "Central"},
        {"a blank value counts as none", {{"name:zh-Hans", " \t "}, {"name", "Central"}}, "", "Central"},
        {"keys compared exactly", {{"Name", "Central"}, {"name:zh-hans", u8"中环"}}, "", "node_1"},
        {"the keys given replace the default", all, "name:en, name", "Central"},
        {"none: node_ID", {{"ref", "12"}}, "", "node_1"},
    };
    for (const auto& c : cases) {
        COsmImportOptions options = DefaultOsmImportOptions();
        // An empty list of keys in a case means that the default keys stay.
        if (!c.keys.empty()) options.nameKeys = SplitOsmList(c.keys);
        const std::string file = OsmXml(OsmNode(1, "10", "20", c.placeTags) + OsmNode(2, "11", "20", {{"name", "End"}}) +
                                        OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "stop"}}, OsmBus("")));
        // The empty ref leaves the route to be named by its id, so the name under test appears
        // once, as a station, and not also among the ends of the line's name.
        EXPECT_EQ(ImportOsmText(file, options).lines, Lines({"relation_7 " + c.name + " End"})) << c.what;
    }
}

TEST_F(OsmNameTest, UnnamedPlacesAreCalledByTypeAndId) {
    const std::string file = OsmXml(
        OsmNode(1, "10", "20") + OsmNode(2, "10.1", "20") + OsmWay(-3, {2}) +
        OsmRelation(20, {{"node", 2, ""}}, {{"public_transport", "stop_area"}}) +
        OsmRelation(21, {}, {{"type", "site"}}) +
        OsmRelation(7, {{"node", 1, "stop"}, {"way", -3, "platform"}, {"relation", 21, "stop"}, {"node", 2, "stop"}},
                    OsmBus("")));
    // Node 2 belongs to stop area 20, so its place is called relation_20 and not node_2. Way -3
    // runs through the same node but is no member of the area, so it stays a place of its own and
    // keeps the minus sign of its id. Relation 21 has no members and therefore no location, yet it
    // is still a station.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"relation_7 node_1 way_-3 relation_21 relation_20"}));
}

TEST_F(OsmNameTest, WhiteSpaceAndDollarsAsInEveryImport) {
    // Runs of blanks and tabs become one underscore and those at the ends vanish; the ideographic
    // space in the name of relation 8 counts as white space too. A dollar sign becomes the
    // full-width one, whose UTF-8 bytes are EF BC 84. Some literals are split after an escape
    // because a following 5 or B would be read as another hex digit of it.
    const std::string file = OsmXml(
        OsmNode(1, "10", "20", {{"name", "  Main \t St  "}}) + OsmNode(2, "10.1", "20", {{"name", "$5 Fare"}}) +
        OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "stop"}}, OsmBus(" 10 $ ")) +
        OsmRelation(8, {{"node", 2, "stop"}, {"node", 1, "stop"}}, {{"type", "route"}, {"route", "bus"},
                                                                     {"name", "Night\xE3\x80\x80" "Bus"}}));
    EXPECT_EQ(ImportOsmText(file).lines,
              Lines({"10_\xEF\xBC\x84(Main_St--\xEF\xBC\x84" "5_Fare) Main_St \xEF\xBC\x84" "5_Fare",
                     "Night_Bus \xEF\xBC\x84" "5_Fare Main_St"}));
}

TEST_F(OsmNameTest, ACharacterTheEncodingLacksIsWrittenAsAQuestionMark) {
    const CTextConverter toGbk("UTF-8", "GBK");
    // The encoder reports what it cannot convert instead of replacing it, so the question mark
    // expected below has to come from the importer.
    const EncodeFunction gbk = [&](const std::string& utf8, std::string& encoded) {
        return toGbk.ConvertStrict(utf8, encoded);
    };
    const std::string file = OsmXml(OsmNode(1, "10", "20", {{"name", u8"禾𪨶邨"}}) +
                                    OsmNode(2, "10.1", "20", {{"name", u8"Florianópolis"}}) +
                                    OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "stop"}}, OsmBus("")));
    const OsmTestImport result = ImportOsmText(file, DefaultOsmImportOptions(), gbk);
    // The middle character of the first name takes four bytes in UTF-8 but gives a single question
    // mark, and its neighbours survive. The accented letter of the second name exists in GBK, so
    // it is converted and not counted.
    EXPECT_EQ(result.lines, Lines({"relation_7 \xBA\xCC?\xDF\x97 Florian\xA8\xAE" "polis"}));
    EXPECT_EQ(result.summary.charactersReplaced, 1);
}

TEST_F(OsmLocationTest, WaysAndStopAreasAreWhereTheirFirstLocatedNodeIs) {
    // Way 10's first node is missing and its second lies out of range: its
    // third, 22 km north, places it apart from node 1 of the same name.
    // Stop area 20's first member node has no lat/lon and its member way
    // does not count: its third member, up north too, places it, not the
    // stop (node 7) through which it is met.
    const std::string file = OsmXml(
        OsmNode(1, "10.0", "20", {{"name", "Market"}}) + OsmNode(2, "95", "20") + OsmNode(3, "10.2", "20") +
        OsmNode(4, "", "") + OsmNode(5, "10.2", "20.0001") + OsmNode(6, "10.0", "20.0001", {{"name", "Market"}}) +
        OsmNode(7, "10.0", "20.0002", {{"name", "Other"}}) + OsmWay(10, {99, 2, 3}, {{"name", "Market"}}) +
        OsmWay(11, {1}) +
        OsmRelation(20, {{"way", 11, ""}, {"node", 4, ""}, {"node", 5, ""}, {"node", 7, ""}},
                    {{"public_transport", "stop_area"}, {"name", "Market"}}) +
        OsmRelation(7, {{"node", 1, "stop"}, {"way", 10, "platform"}}, OsmBus("")) +
        OsmRelation(8, {{"node", 7, "stop"}, {"node", 6, "platform"}}, OsmBus("")));
    // Node 1 is met first and takes the plain name, and way 10, 22 km away, becomes Market_2. Stop
    // area 20 lies about 11 m from way 10 and shares its station, while node 6 is near node 1 and
    // shares that one. Were the area placed by node 7 or by way 11, both members of relation 8
    // would be Market and its line would be skipped.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"relation_7 Market Market_2", "relation_8 Market_2 Market"}));
}

TEST_F(OsmLocationTest, XmlCoordinatesCountToOneTenMillionthOfADegree) {
    // 500 m is 0.0044966080° of latitude on a sphere of 6,371 km. Node 2
    // as written lies just beyond it, but rounds to 0.0044966°, within;
    // node 4 rounds up to 0.0044967°, beyond.
    const std::string file = OsmXml(
        OsmNode(1, "0", "0", {{"name", "P"}}) + OsmNode(2, "0.004496609", "0", {{"name", "P"}}) +
        OsmNode(3, "0", "0", {{"name", "Q"}}) + OsmNode(4, "0.00449665", "0", {{"name", "Q"}}) +
        OsmRelation(7, {{"node", 1, "stop"}, {"node", 2, "stop"}, {"node", 3, "stop"}, {"node", 4, "stop"}},
                    OsmBus("")));
    // Without rounding node 2 would become P_2. With the extra digits cut off instead, node 4
    // would come to 0.0044966 and fall together with node 3.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"relation_7 P Q Q_2"}));
}

TEST_F(OsmStationTest, PlacesAreNamedInOrderOfFirstAppearanceSkippedRoutesIncluded) {
    // Route 7 has one station and is skipped, yet its far "Gate" is met first.
    const std::string file = OsmXml(
        OsmNode(1, "10.0", "20", {{"name", "Gate"}}) + OsmNode(2, "10.5", "20", {{"name", "Gate"}}) +
        OsmNode(3, "10.6", "20", {{"name", "Field"}}) + OsmRelation(7, {{"node", 2, "stop"}}, OsmBus("")) +
        OsmRelation(8, {{"node", 1, "stop"}, {"node", 3, "stop"}, {"node", 2, "stop"}}, OsmBus("")));
    const OsmTestImport result = ImportOsmText(file);
    // Node 2 takes the plain name because relation 7 meets it first. Node 1 gets the number,
    // although it comes first in the file and in the only line written.
    EXPECT_EQ(result.lines, Lines({"relation_8 Gate_2 Field Gate"}));
    EXPECT_EQ(result.summary.routesSkipped, 1);
}

TEST_F(OsmLineTest, RepeatsInARowCollapseAndLinesOfFewerThanTwoStationsAreSkipped) {
    const struct {
        const char* what;
        std::vector<OsmTestMember> members;
        Lines lines;
    } cases[] = {
        {"repeats in a row", {{"node", 1, "stop"}, {"node", 1, "platform"}, {"node", 2, "stop"}, {"node", 2, "stop"}},
         {"relation_7 A B"}},
        {"a loop keeps its return", {{"node", 1, "stop"}, {"node", 2, "stop"}, {"node", 1, "stop"}},
         {"relation_7 A B A"}},
        {"one station", {{"node", 1, "stop"}, {"node", 1, "platform"}}, {}},
        {"no stop roles (PTv1)", {{"node", 1, ""}, {"node", 2, "forward"}, {"way", 9, ""}}, {}},
        {"no members", {}, {}},
    };
    // Repeats collapse before the stations are counted, so two members at node 1 make one station
    // and no line. Only neighbours collapse: the loop keeps its second A.
    for (const auto& c : cases) {
        const OsmTestImport result = ImportOsmText(OsmXml(ThreeStops() + OsmRelation(7, c.members, OsmBus(""))));
        EXPECT_EQ(result.lines, c.lines) << c.what;
        // A route without a line must be counted as skipped, even when it has no members or none
        // with a stop role.
        EXPECT_EQ(result.summary.routesSkipped, c.lines.empty() ? 1 : 0) << c.what;
    }
}

// Rule 7 looks at the names written, after the numbering of rule 6: a place
// named "A_2" and the second station "A" that follows it are one stop.
TEST_F(OsmLineTest, RepeatsAreCollapsedByTheNameWritten) {
    // Relation 7 comes first so that node 2 takes the name A. Node 3 is about 111 km away from it
    // and so becomes the second A, written A_2, which is just what node 1 is really called.
    const std::string file = OsmXml(
        OsmNode(1, "10.0", "20", {{"name", "A_2"}}) + OsmNode(2, "10.0", "20", {{"name", "A"}}) +
        OsmNode(3, "11.0", "20", {{"name", "A"}}) + OsmNode(4, "11.1", "20", {{"name", "B"}}) +
        OsmRelation(7, {{"node", 2, "stop"}, {"node", 4, "stop"}}, OsmBus("")) +
        OsmRelation(8, {{"node", 1, "stop"}, {"node", 3, "stop"}, {"node", 4, "stop"}, {"node", 3, "stop"}},
                    OsmBus("")));
    // Relation 8 would read A_2 A_2 B A_2; the first two are different stations but collapse
    // because they are written alike. The last A_2 stays, since B stands between.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"relation_7 A B", "relation_8 A_2 B A_2"}));
}

TEST_F(OsmLineTest, LinesAreNamedByRefWithTheirEndsElseByNameElseById) {
    const struct {
        const char* what;
        OsmTags tags;
        std::string name;
    } cases[] = {
        {"ref with the ends", {{"ref", "12"}, {"name", "Bus 12"}}, "12(A--C)"},
        {"a blank ref: the name", {{"ref", " "}, {"name", "Bus 12"}, {"name:zh", u8"12路"}}, "12"},
        {"no ref: the first name key", {{"name", "Bus 12"}}, "Bus_12"},
        {"nothing: relation_ID", {}, "relation_7"},
        {u8"路 before the bracket", {{"ref", u8"12路"}}, "12(A--C)"},
        {u8"a final 路 without ref", {{"name:zh-Hans", u8"环线路"}}, u8"环线"},
        {u8"路 alone stays", {{"name", u8"路"}}, u8"路"},
        {u8"路 before a full-width bracket", {{"name", u8"1路（夜）"}}, u8"1（夜）"},
        {u8"路 in the middle stays", {{"name", u8"路口专线"}}, u8"路口专线"},
    };
    // Only a name taken from the ref gets the ends in brackets. With a blank ref the name keys are
    // tried in their usual order, so name:zh wins over name and its 12路 is shortened to 12.
    for (const auto& c : cases) {
        // The tags of the case are added to those that make the relation a bus route, so a case
        // without tags is still a route and falls back to its id.
        OsmTags tags = {{"type", "route"}, {"route", "bus"}};
        tags.insert(tags.end(), c.tags.begin(), c.tags.end());
        const OsmTestImport result = ImportOsmText(OsmXml(ThreeStops() + RouteThroughAll(7, "stop", tags)));
        EXPECT_EQ(result.lines, Lines({c.name + " A B C"})) << c.what;
    }
}

TEST_F(OsmLineTest, TwoDirectionsDifferByTheirEndsAndSharedNamesGetTheRelationId) {
    // Relation 8 has the same ref as relation 7 but runs the other way, so its ends alone tell it
    // apart. Relation -9 leaves out B but has the same ends as relation 7, and so the same name.
    const std::string file = OsmXml(
        ThreeStops() + RouteThroughAll(7, "stop", OsmBus("12")) +
        OsmRelation(8, {{"node", 3, "stop"}, {"node", 2, "stop"}, {"node", 1, "stop"}}, OsmBus("12")) +
        OsmRelation(-9, {{"node", 1, "stop"}, {"node", 3, "stop"}}, OsmBus("12")) +
        OsmRelation(10, {{"node", 1, "stop"}, {"node", 3, "stop"}}, OsmBus(u8"12路")) +
        OsmRelation(11, {{"node", 1, "stop"}, {"node", 2, "stop"}}, {{"type", "route"}, {"route", "bus"},
                                                                      {"name", "Express"}}) +
        OsmRelation(12, {{"node", 2, "stop"}, {"node", 3, "stop"}}, {{"type", "route"}, {"route", "bus"},
                                                                      {"name", "Express"}}) +
        OsmRelation(13, {{"node", 2, "stop"}}, {{"type", "route"}, {"route", "bus"}, {"name", "Express"}}));
    // Names are compared in their final form: the ref of relation 10 loses its last character and
    // then clashes with relations 7 and -9. Each line of a shared name gets its id, the first one
    // included, and a negative id keeps its sign. Relation 13 has one station and gives no line.
    EXPECT_EQ(ImportOsmText(file).lines, Lines({"12(A--C)_7 A B C", "12(C--A) C B A", "12(A--C)_-9 A C",
                                                "12(A--C)_10 A C", "Express_11 A B", "Express_12 B C"}));
}

TEST_F(OsmFixtureTest, TheSmallTownConverts) {
    // This runs the rules together on a file from the fixtures: two directions under one ref, a
    // name with a dollar sign, a skipped route and a missing stop.
    const OsmTestImport result = ImportOsmText(ReadFileBytes(OsmFixturePath("small_town.osm")));
    // Outside the assertion, which would quote it in GBK, lacking 𪨶.
    const Lines expected = {u8"1(火车站--禾𪨶邨) 火车站 人民广场 市政府 禾𪨶邨",
                            u8"1(禾𪨶邨--火车站) 禾𪨶邨 市政府 人民广场 火车站", u8"Harbour_＄_Line 人民广场 禾𪨶邨"};
    EXPECT_EQ(result.lines, expected);
    EXPECT_EQ(result.summary.routesWritten, 3);
    EXPECT_EQ(result.summary.routesSkipped, 1);
    // The three lines hold ten stops between them but only four different stations; a station
    // shared by several lines counts once.
    EXPECT_EQ(result.summary.stations, 4);
    EXPECT_EQ(result.summary.missingStopMembers, 1);
}

}  // namespace
