// The importer's rules on small hand-made feeds: the place of a stop, names,
// names shared by places far apart, trip order, each line's stations, line
// names, and the feeds it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/encoding/text_converter.h"
#include "import/gtfs/gtfs_error.h"
#include "import/common/name_rules.h"
#include "import/gtfs/station_names.h"
#include "tests/unit/gtfs_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// One route "r" with one trip "t" through the given stop ids, in order.
TestFeed OneTripThrough(const std::string& stops, const std::vector<std::string>& stopIds) {
    // The caller's stops text replaces the default table, so it must bring its own header; routes
    // and trips are appended below their default headers. Stop ids go in unquoted, so an id must
    // hold no comma. Sequence numbers start at 1 and follow the vector's order.
    TestFeed feed;
    feed.stops = stops;
    feed.routes += "r,R\n";
    feed.trips += "r,t\n";
    for (std::size_t i = 0; i < stopIds.size(); ++i) feed.stopTimes += "t," + stopIds[i] + "," + std::to_string(i + 1) + "\n";
    return feed;
}

// P1 and P2 both count as Central. Q names a parent that is not in stops.txt, so it stands for
// itself. X and Y are not in stops.txt: their two rows are counted as unknown and skipped, yet
// still belong to the seven rows read. Trip t2 then gives Central River, which adds nothing to the
// longer t1.
TEST(GtfsPlaceTest, StopsStandForTheirParentStationWhenTheFeedHasIt) {
    TestFeed feed;
    feed.stops = "stop_id,stop_name,parent_station\n"
                 "P,Central,\n"
                 "P1,Central North,P\n"
                 "P2,Central South,P\n"
                 "Q,Quay,nowhere\n"
                 "R,River,\n";
    feed.routes += "r,1\n";
    feed.trips += "r,t1\nr,t2\n";
    feed.stopTimes += "t1,P1,1\nt1,Q,2\nt1,X,3\nt1,R,4\nt2,P2,1\nt2,R,2\nt2,Y,3\n";
    const TestImport result = ImportTestFeed(feed);
    EXPECT_EQ(result.lines, Lines({"1 Central Quay River"}));
    EXPECT_EQ(result.summary.unknownStopRows, 2);
    EXPECT_EQ(result.summary.stopTimesRows, 7);
    EXPECT_EQ(result.summary.stations, 3);
}

// The expected literals are split after an escape such as \x84 because a hex escape takes in every
// hex digit that follows: "\x84" directly before 5 or b would be read as one longer escape.
TEST(GtfsNameTest, WhiteSpaceRunsBecomeOneUnderscoreAndDollarsFullWidth) {
    const struct {
        std::string text;
        std::string name;
    } cases[] = {
        {"Main St", "Main_St"},
        {"  Main \t St  ", "Main_St"},
        {"", ""},
        {" \t\r\n ", ""},
        {"$5", "\xEF\xBC\x84" "5"},
        {"a$b$", "a\xEF\xBC\x84" "b\xEF\xBC\x84"},
        {"\xE4\xB8\xAD \xE6\x96\x87", "\xE4\xB8\xAD_\xE6\x96\x87"},
        // An ideographic space before a blank: one run, one "_".
        {"\xE5\xB9\xBF\xE7\xA6\x8F\xE3\x80\x80 (TP266)", "\xE5\xB9\xBF\xE7\xA6\x8F_(TP266)"},
        // Not White_Space: zero-width space, word joiner, byte-order mark, Mongolian vowel separator.
        {"a\xE2\x80\x8B" "b", "a\xE2\x80\x8B" "b"},
        {"a\xE2\x81\xA0" "b", "a\xE2\x81\xA0" "b"},
        {"a\xEF\xBB\xBF" "b", "a\xEF\xBB\xBF" "b"},
        {"a\xE1\xA0\x8E" "b", "a\xE1\xA0\x8E" "b"},
        {"a_b", "a_b"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeName(c.text), c.name) << c.text;

    // The 25 code points with Unicode's White_Space property. The largest is U+3000, so the UTF-8
    // encoding in the loop needs no four-byte form; a code point above U+FFFF added here would
    // need one.
    const char32_t whiteSpace[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20,   0x85,   0xA0,   0x1680, 0x2000,
                                   0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009,
                                   0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (const char32_t c : whiteSpace) {
        std::string text = "a";
        std::string space;
        if (c < 0x80) {
            space = std::string(1, static_cast<char>(c));
        } else if (c < 0x800) {
            // Two-byte form: U+0085 gives 0xC0 | 2 and 0x80 | 5, that is C2 85.
            space = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            // Three-byte form: U+3000 gives E3 80 80, and U+2028 gives E2 80 A8.
            space = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        }
        // Checks two rules at once: the doubled character inside becomes a single underscore, and
        // the one at the end vanishes instead of leaving a trailing underscore. The cast to
        // unsigned makes a failure print the code point as a hex number.
        EXPECT_EQ(NormalizeName("a" + space + space + "b" + space), "a_b") << std::hex << unsigned(c);
    }
}

// An id that serves as a name goes through the same naming rule: blanks are trimmed and joined,
// and the dollar sign becomes full width. Stop c has a name of blanks only, which counts as no
// name.
TEST(GtfsNameTest, AStopWithoutANameIsNamedByItsId) {
    const TestImport result = ImportTestFeed(
        OneTripThrough("stop_id,stop_name\n  a  b ,\nc,  \nd$,\n", {"  a  b ", "c", "d$"}));
    EXPECT_EQ(result.lines, Lines({"R a_b c d\xEF\xBC\x84"}));
}

TEST(GtfsDistanceTest, GreatCircleOnTheMeanEarthSphere) {
    // One degree of a great circle on a sphere of radius 6371000 m is 6371000 * pi / 180 =
    // 111194.93 m, the same along the equator as along a meridian.
    EXPECT_NEAR(DistanceInMetres(0, 0, 0, 1), 111194.93, 0.01);
    EXPECT_NEAR(DistanceInMetres(0, 0, 1, 0), 111194.93, 0.01);
    EXPECT_NEAR(DistanceInMetres(0, 0, 0, 180), 3.14159265358979 * 6371000.0, 0.01);
    // Equal points must give zero up to rounding; a NaN from the formula would fail here too.
    EXPECT_NEAR(DistanceInMetres(40.7, -74, 40.7, -74), 0, 1e-9);
    // The shortest way between these points runs over the pole, one degree up and one degree down,
    // about 222 km. Following the 89th parallel halfway round would be about 349 km, so a formula
    // that measures along the parallel fails.
    EXPECT_NEAR(DistanceInMetres(89, 0, 89, 180), 2 * 111194.93, 0.01);
}

// 0.0036 degrees of latitude are 400 m, 0.0072 are 800 m, 0.1 are 11 km.
TEST(GtfsSameNameTest, PlacesOfOneNameApartByMoreThan500MetresAreNumbered) {
    const char* kHeader = "stop_id,stop_name,stop_lat,stop_lon\n";
    const struct {
        const char* what;
        std::string stops;
        std::vector<std::string> ride;
        std::string line;
        long namesSplit;
    } cases[] = {
        {"platforms across the street", "a,Main St,40.0000,-74\nb,Main St,40.0010,-74\nx,X,41,-74\n",
         {"a", "x", "b"}, "R Main_St X Main_St", 0},
        {"two towns", "a,Main St,40.0,-74\nb,Main St,40.1,-74\nx,X,41,-74\n", {"a", "x", "b"},
         "R Main_St X Main_St_2", 1},
        {"a third near the second", "a,M,40.0,-74\nb,M,40.1,-74\nc,M,40.1010,-74\n", {"a", "b", "c"},
         "R M M_2 M_2", 1},
        {"measured from a cluster's first place only", "a,M,40,-74\nb,M,40.0036,-74\nc,M,40.0072,-74\n",
         {"a", "b", "c"}, "R M M M_2", 1},
        {"just under 500 m joins", "a,M,0,0\nb,M,0.0044966,0\n", {"a", "b"}, "R M M", 0},
        {"just over 500 m stays apart", "a,M,0,0\nb,M,0.0045,0\n", {"a", "b"}, "R M M_2", 1},
        {"stops.txt order, not riding order", "a,M,40.0,-74\nb,M,40.1,-74\n", {"b", "a"}, "R M_2 M", 1},
        {"no coordinates joins the first cluster", "a,M,40.0,-74\nb,M,40.1,-74\nc,M,,\n", {"c", "b", "a"},
         "R M M_2 M", 1},
        {"a first place without coordinates takes all", "a,M,,\nb,M,40.1,-74\nc,M,10,10\n", {"a", "b", "c"},
         "R M M M", 0},
        {"blanks around coordinates, as some feeds write them", "a,M,  40.0,-74\nb,M,40.1 ,\t-74\t\n",
         {"a", "b"}, "R M M_2", 1},
        {"coordinates out of range or not numbers", "a,M,40,-74\nb,M,91,-74\nc,M,40,abc\nd,M,40,200\n",
         {"a", "b", "c", "d"}, "R M M M M", 0},
        {"names compared after the naming rule", "a,Main St,40.0,-74\nb, Main  St ,40.1,-74\n", {"a", "b"},
         "R Main_St Main_St_2", 1},
        {"a place no row names does not count", "z,M,50,-74\na,M,40,-74\nb,M,40.1,-74\n", {"a", "b"},
         "R M M_2", 1},
    };
    // At 111194.93 m a degree, 0.0044966 degrees are 499.999 m and join, while 0.0045 are 500.4 m
    // and split. In the cluster case b lies 400 m from a and joins it; c lies 400 m from b but 800
    // m from a, so it becomes M_2. A latitude of 91, a longitude of 200 or the text abc counts as
    // no coordinates, and such a stop joins the first cluster.
    for (const auto& c : cases) {
        const TestImport result = ImportTestFeed(OneTripThrough(kHeader + c.stops, c.ride));
        // Neighbours that share a name stay two entries, as in "R M M": only a repeat of the same
        // place collapses, not a repeat of the same name.
        EXPECT_EQ(result.lines, Lines({c.line})) << c.what;
        // Counts names, not places: a name used in two clusters adds one, however many stops lie
        // in the second.
        EXPECT_EQ(result.summary.namesSplit, c.namesSplit) << c.what;
    }
}

// The stop far comes first in stops.txt and is named by a stop_times row, so it takes the plain
// name M even though its trip ghost is not in trips.txt. Stop a, ten degrees away, therefore
// becomes M_2. Without the ghost row nothing would use far, and a would keep M.
TEST(GtfsSameNameTest, RowsOfTripsNotInTripsTxtStillClaimTheirName) {
    TestFeed feed = OneTripThrough("stop_id,stop_name,stop_lat,stop_lon\nfar,M,50,-74\na,M,40,-74\nb,B,40,-74\n",
                                   {"a", "b"});
    feed.stopTimes += "ghost,far,1\n";
    EXPECT_EQ(ImportTestFeed(feed).lines, Lines({"R M_2 B"}));
}

// Each case: stop_times rows of trip t ("stop,sequence" pairs), and the line.
TEST(GtfsTripOrderTest, StopSequenceOrdersNumericallyAndRepeatsCollapse) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::string line;
    } cases[] = {
        {"as numbers, not as text", {"a,10", "b,9", "c,100"}, "R B A C"},
        {"ties keep the file's order", {"a,1", "c,0", "b,1"}, "R C A B"},
        {"blanks around the number", {"a, 2 ", "b,\t1", "c,03"}, "R B A C"},
        {"large numbers", {"a,18446744073709551615", "b,18446744073709551614"}, "R B A"},
        {"a repeat at once is kept once", {"a,1", "a,2", "b,3", "b,4", "a,5"}, "R A B A"},
        {"platforms of one station in a row", {"p1,1", "p2,2", "b,3"}, "R P B"},
    };
    // Compared as text, 10, 100 and 9 would give A C B in the first case. The large numbers are
    // the top two values of an unsigned 64-bit integer, so a signed or floating-point type would
    // misplace or merge them. A repeat collapses only when it follows at once: a, a, b, b, a gives
    // A B A. Platforms p1 and p2 both stand for P, so they collapse as well.
    for (const auto& c : cases) {
        TestFeed feed;
        feed.stops = "stop_id,stop_name,parent_station\na,A,\nb,B,\nc,C,\np,P,\np1,P1,p\np2,P2,p\n";
        feed.routes += "r,R\n";
        feed.trips += "r,t\n";
        for (const std::string& row : c.rows) feed.stopTimes += "t," + row + "\n";
        EXPECT_EQ(ImportTestFeed(feed).lines, Lines({c.line})) << c.what;
    }
}

// The rows of t1 and t2 alternate, so rows must be gathered by trip id and not by runs of
// neighbouring rows. Trip ghost has two known stops but no row in trips.txt, so it yields no line.
TEST(GtfsTripOrderTest, RowsOfATripNeedNotFollowEachOther) {
    TestFeed feed;
    feed.stops += "a,A\nb,B\nc,C\nd,D\n";
    feed.routes += "r1,1\nr2,2\n";
    feed.trips += "r1,t1\nr2,t2\n";
    feed.stopTimes += "t1,a,1\nt2,c,1\nt1,b,2\nt2,d,2\nghost,a,1\nghost,d,2\n";
    EXPECT_EQ(ImportTestFeed(feed).lines, Lines({"1 A B", "2 C D"}));
}

// Each case: the trips of route r, in trips.txt order, as stop lists.
TEST(GtfsLineStationsTest, TheLongestTripThenWhatOtherTripsAdd) {
    const struct {
        const char* what;
        std::vector<std::string> trips;
        std::string line;
    } cases[] = {
        {"the longest trip", {"ab", "abc", "bc"}, "R A B C"},
        {"ties: the sequence most trips have", {"abc", "cba", "cba"}, "R C B A"},
        {"then the first trip", {"abc", "cba", "cba", "abc"}, "R A B C"},
        {"other trips add their new places in order", {"abcd", "xay", "zb"}, "R A B C D X Y Z"},
        {"a loop keeps its repeats", {"abca", "bd"}, "R A B C A D"},
        {"one-place trips do not count", {"ab", "c", "cc", "aab"}, "R A B"},
    };
    // For abcd, xay and zb the longest trip comes first, then X and Y from the second trip and Z
    // from the third, appended at the end and not fitted in between. In the last case c and cc
    // both come down to one place, so C never appears, and aab collapses to ab.
    for (const auto& c : cases) {
        TestFeed feed;
        // All 26 stops are listed for every case, so a trip may use any lower-case letter; a stop
        // that no trip uses leaves no trace in the line.
        for (char stop = 'a'; stop <= 'z'; ++stop) {
            feed.stops += std::string(1, stop) + "," + static_cast<char>(stop - 'a' + 'A') + "\n";
        }
        feed.routes += "r,R\n";
        for (std::size_t trip = 0; trip < c.trips.size(); ++trip) {
            const std::string tripId = "t" + std::to_string(trip);
            feed.trips += "r," + tripId + "\n";
            for (std::size_t i = 0; i < c.trips[trip].size(); ++i) {
                feed.stopTimes += tripId + "," + c.trips[trip][i] + "," + std::to_string(i) + "\n";
            }
        }
        EXPECT_EQ(ImportTestFeed(feed).lines, Lines({c.line})) << c.what;

        // The same rows last to first: no trip's rows follow each other,
        // and the table is read again trip range by trip range.
        std::vector<std::string> rows;
        // Cuts the table after its header into rows that keep their newline, and puts each in
        // front of those before it. Every row must end in a newline: otherwise find returns npos,
        // adding 1 wraps to 0 and the loop never ends.
        for (std::size_t start = feed.stopTimes.find('\n') + 1; start < feed.stopTimes.size();) {
            const std::size_t end = feed.stopTimes.find('\n', start) + 1;
            rows.insert(rows.begin(), feed.stopTimes.substr(start, end - start));
            start = end;
        }
        // Keeps the header, which has to stay the first line, and drops the rows that are now held
        // in reverse.
        feed.stopTimes.erase(feed.stopTimes.find('\n') + 1);
        for (const std::string& row : rows) feed.stopTimes += row;
        // The line must not change, since stop_sequence sets the order within a trip and trips.txt
        // the order of trips. Sequence numbers within a trip are distinct here, so no tie depends
        // on file order.
        EXPECT_EQ(ImportTestFeed(feed).lines, Lines({c.line})) << c.what << ", rows last to first";
    }
}

// Lines follow routes.txt (r3, r1, r2), not trips.txt (r1, r2, r3). The two skipped routes are
// none, which has no trip, and short, whose only trip has one stop. The second r1 row counts
// neither as written nor as skipped, and the trip of route elsewhere, which routes.txt does not
// list, gives no line.
TEST(GtfsLineStationsTest, OneLinePerRouteInRoutesOrderAndRoutesWithoutTripsSkipped) {
    TestFeed feed;
    feed.stops += "a,A\nb,B\nc,C\n";
    feed.routes += "r3,3\nnone,N\nr1,1\nshort,S\nr2,2\n";
    feed.trips += "r1,t1\nr2,t2\nr3,t3\nshort,ts\nelsewhere,te\n";
    feed.stopTimes += "t1,a,1\nt1,b,2\nt2,b,1\nt2,c,2\nt3,c,1\nt3,a,2\nts,a,1\nte,a,1\nte,b,2\n";
    feed.routes += "r1,1 again\n";  // a route_id listed twice keeps its first row
    const TestImport result = ImportTestFeed(feed);
    EXPECT_EQ(result.lines, Lines({"3 C A", "1 A B", "2 B C"}));
    EXPECT_EQ(result.summary.routesWritten, 3);
    EXPECT_EQ(result.summary.routesSkipped, 2);
}

// Names are compared after the choice between short name, long name and id: the long name of r2
// meets the short name of r6, so both take their ids. Unlike stations, where the first keeps the
// plain name, every route of a shared name gets the suffix, as in 1_r1 and 1_r4.
TEST(GtfsLineNameTest, ShortNameElseLongNameElseIdAndSharedNamesTakeTheirId) {
    TestFeed feed;
    feed.stops += "a,A\nb,B\n";
    feed.routes = "route_long_name,route_id,route_short_name\n"
                  "Long One,r1,1\n"
                  "Long Two,r2,  \n"
                  ",r 3,\n"
                  "Long Four,r4,1\n"
                  "X,r5,$9\n"
                  "Y,r6,Long Two\n";
    feed.trips += "r1,t1\nr2,t2\nr 3,t3\nr4,t4\nr5,t5\nr6,t6\n";
    for (const char* trip : {"t1", "t2", "t3", "t4", "t5", "t6"}) {
        feed.stopTimes += std::string(trip) + ",a,1\n" + trip + ",b,2\n";
    }
    EXPECT_EQ(ImportTestFeed(feed).lines, Lines({"1_r1 A B", "Long_Two_r2 A B", "r_3 A B", "1_r4 A B",
                                                 "\xEF\xBC\x84" "9 A B", "Long_Two_r6 A B"}));
}

// Each missing character becomes one question mark, however many UTF-8 bytes it has: four for
// U+2AA36, three for the Hangul syllable. The count of 3 comes from the name of r1 and those of
// stops a and c; stop a is on both lines but counts once.
TEST(GtfsLineNameTest, CharactersTheOutputEncodingLacksBecomeQuestionMarks) {
    const CTextConverter toGbk("UTF-8", "GBK");
    // Stops the test here when the platform offers no GBK conversion, before the importer calls
    // the converter.
    ASSERT_TRUE(toGbk.IsValid());
    TestFeed feed;
    // 禾𪨶邨 (U+2AA36 is not in GBK), 中文, and a Hangul syllable (none is in GBK).
    feed.stops += "a,\xE7\xA6\xBE\xF0\xAA\xA8\xB6\xE9\x82\xA8\nb,\xE4\xB8\xAD\xE6\x96\x87\nc,caf\xED\x95\x9C\n";
    feed.routes += "r1,\xF0\xAA\xA8\xB6" "1\nr2,2\n";
    feed.trips += "r1,t1\nr2,t2\n";
    feed.stopTimes += "t1,a,1\nt1,b,2\nt2,a,1\nt2,c,2\n";
    const TestImport result = ImportTestTables(
        feed.Tables(), [&](const std::string& utf8, std::string& encoded) { return toGbk.ConvertStrict(utf8, encoded); });
    EXPECT_EQ(result.lines, Lines({"?1 \xBA\xCC?\xDF\x97 \xD6\xD0\xCE\xC4", "2 \xBA\xCC?\xDF\x97 caf?"}));
    EXPECT_EQ(result.summary.charactersReplaced, 3) << "each distinct name counted once";
    EXPECT_EQ(result.summary.stations, 3);
}

TEST(GtfsLineNameTest, NulAndEndOfDataBytesBecomeQuestionMarksSinceTheDataFileCannotCarryThem) {
    TestFeed feed;
    // The lengths are given because a std::string built from a bare literal would end at the first
    // NUL. Each stops row is 6 bytes, 12 together, and the route row is 7. That row's literal is
    // split after \0 so the digit 1 is not read as part of the octal escape.
    feed.stops += std::string("a,X\0Y\nb,P\x1AQ\n", 12);
    feed.routes += std::string("r1,R\0" "1\n", 7);
    feed.trips += "r1,t1\n";
    feed.stopTimes += "t1,a,1\nt1,b,2\n";
    // KeepUtf8 accepts any text, so these question marks come from the importer's own rule and not
    // from a failed encoding.
    const TestImport result = ImportTestFeed(feed);
    EXPECT_EQ(result.lines, Lines({"R?1 X?Y P?Q"}));
    EXPECT_EQ(result.summary.charactersReplaced, 3);
}

// stop_times.txt with one trip "t" of the given number of rows, between
// stops a and b.
std::string LongTrip(int rows) {
    std::string table = "trip_id,stop_id,stop_sequence\n";
    for (int i = 0; i < rows; ++i) table += (i % 2 ? "t,b," : "t,a,") + std::to_string(i) + "\n";
    return table;
}

TEST(GtfsBadFeedTest, EachFaultNamesItsTableAndLine) {
    const TestFeed good = [] {
        TestFeed feed;
        feed.stops += "a,A\nb,B\n";
        feed.routes += "r,R\n";
        feed.trips += "r,t\n";
        feed.stopTimes += "t,a,1\nt,b,2\n";
        return feed;
    }();
    // Tables() returns a new map at each call, so a case changes only its own copy and differs
    // from the good feed in one table.
    auto without = [&](const char* table) {
        auto tables = good.Tables();
        tables.erase(table);
        return tables;
    };
    auto with = [&](const char* table, const std::string& bytes) {
        auto tables = good.Tables();
        // The bytes replace the whole table, so they must include the header row unless a missing
        // column is the point of the case.
        tables[table] = bytes;
        return tables;
    };
    const struct {
        const char* what;
        std::map<std::string, std::string> tables;
        CGtfsError::Kind kind;
        const char* file;
        long line;
        // The missing column, the stop_sequence text as the feed writes it, or the id of the trip
        // that is too long. It is compared for these three kinds only; in other cases it is just a
        // filler.
        const char* detail;
    } cases[] = {
        {"no stops.txt", without("stops.txt"), CGtfsError::missingTable, "stops.txt", 0, ""},
        {"no routes.txt", without("routes.txt"), CGtfsError::missingTable, "routes.txt", 0, ""},
        {"no trips.txt", without("trips.txt"), CGtfsError::missingTable, "trips.txt", 0, ""},
        {"no stop_times.txt", without("stop_times.txt"), CGtfsError::missingTable, "stop_times.txt", 0, ""},
        {"no stop_id", with("stops.txt", "id,stop_name\na,A\n"), CGtfsError::missingColumn, "stops.txt", 0, "stop_id"},
        {"empty stops.txt", with("stops.txt", ""), CGtfsError::missingColumn, "stops.txt", 0, "stop_id"},
        {"no route_id", with("routes.txt", "route_short_name\nR\n"), CGtfsError::missingColumn, "routes.txt", 0,
         "route_id"},
        {"no route_id in trips", with("trips.txt", "trip_id\nt\n"), CGtfsError::missingColumn, "trips.txt", 0,
         "route_id"},
        {"no trip_id in trips", with("trips.txt", "route_id\nr\n"), CGtfsError::missingColumn, "trips.txt", 0,
         "trip_id"},
        {"no stop_sequence", with("stop_times.txt", "trip_id,stop_id\nt,a\n"), CGtfsError::missingColumn,
         "stop_times.txt", 0, "stop_sequence"},
        {"negative", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,1\nt,b,-2\n"),
         CGtfsError::badStopSequence, "stop_times.txt", 3, "-2"},
        {"fraction", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,1.5\n"), CGtfsError::badStopSequence,
         "stop_times.txt", 2, "1.5"},
        {"empty", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,\n"), CGtfsError::badStopSequence,
         "stop_times.txt", 2, ""},
        {"a plus sign", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,+1\n"),
         CGtfsError::badStopSequence, "stop_times.txt", 2, "+1"},
        {"beyond 64 bits", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,18446744073709551616\n"),
         CGtfsError::badStopSequence, "stop_times.txt", 2, "18446744073709551616"},
        {"even for an unknown stop", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,zz,x\n"),
         CGtfsError::badStopSequence, "stop_times.txt", 2, "x"},
        {"open quote", with("trips.txt", "route_id,trip_id\nr,t\n\"r,t2\n"), CGtfsError::unterminatedQuote,
         "trips.txt", 3, ""},
        {"not UTF-8", with("stops.txt", "stop_id,stop_name\na,A\nb,\xB1\xB1\xBE\xA9\n"), CGtfsError::invalidUtf8,
         "stops.txt", 3, ""},
        {"not UTF-8 in a column not used", with("routes.txt", "route_id,route_desc\nr,\xFF\n"),
         CGtfsError::invalidUtf8, "routes.txt", 2, ""},
        {"a trip of 100,001 rows", with("stop_times.txt", LongTrip(100001)), CGtfsError::tripTooLong,
         "stop_times.txt", 100002, "t"},
        {"no trip of two places", with("stop_times.txt", "trip_id,stop_id,stop_sequence\nt,a,1\nt,a,2\n"),
         CGtfsError::noLines, "", 0, ""},
    };
    // A sequence is checked even on a row whose stop is unknown, so zz with x is refused and not
    // skipped. Two rows at stop a collapse to one place, which leaves no route with a line and
    // ends in noLines.
    for (const auto& c : cases) {
        try {
            ImportTestTables(c.tables, KeepUtf8);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CGtfsError& error) {
            EXPECT_EQ(error.m_kind, c.kind) << c.what;
            EXPECT_EQ(error.m_file, c.file) << c.what;
            EXPECT_EQ(error.m_line, c.line) << c.what;
            if (c.kind == CGtfsError::missingColumn || c.kind == CGtfsError::badStopSequence ||
                c.kind == CGtfsError::tripTooLong) {
                EXPECT_EQ(error.m_detail, c.detail) << c.what;
            }
        }
    }
}

// Covers a byte-order mark, CR LF line ends, blanks around a header name and a quoted comma, which
// stays in the name as Main,_North. The last stop_times row ends before its trip_id; it does not
// make the feed fail, and as its stop c is not in stops.txt it is the one unknown row.
TEST(GtfsFeedTest, ColumnsInAnyOrderExtraColumnsAndShortRows) {
    TestFeed feed;
    feed.stops = "\xEF\xBB\xBF" "stop_lon, stop_name ,extra,stop_id\r\n1,\"Main, North\",x,a\r\n2,B,,b\r\n";
    feed.routes = "agency_id,route_id,route_type,route_short_name\nA,r,3,7\n";
    feed.trips = "trip_id,service_id,route_id\nt,WK,r\n";
    feed.stopTimes = "stop_sequence,arrival_time,stop_id,trip_id\n1,,a,t\n2,,b,t\n3,,c\n";
    const TestImport result = ImportTestFeed(feed);
    EXPECT_EQ(result.lines, Lines({"7 Main,_North B"}));
    EXPECT_EQ(result.summary.unknownStopRows, 1) << "a short row has an empty stop_id";
}

}  // namespace
