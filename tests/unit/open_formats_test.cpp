// The one list of formats a chosen file can be in, and what reads it: the
// file dialogs' filters, the choice between a data file and a feed for a
// file opened in the window or named on its command line, and
// kelvaro-query's help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "import/feed/feed_format.h"
#include "import/feed/open_filter.h"

namespace {

using FilterEntry = std::pair<std::string, std::string>;  // shown name, patterns

// The filter's "name|patterns|" pairs; the closing "|" makes an empty name.
std::vector<FilterEntry> EntriesOf(const std::string& filter) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1) {
        fields.push_back(filter.substr(start, bar - start));
    }
    EXPECT_EQ(start, filter.size()) << "text after the last bar";
    std::vector<FilterEntry> entries;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) entries.emplace_back(fields[i], fields[i + 1]);
    EXPECT_TRUE(fields.size() % 2 == 1 && fields.back().empty()) << "the filter ends with \"||\"";
    return entries;
}

std::vector<std::string> PatternsIn(const std::string& patterns) {
    std::vector<std::string> list;
    std::size_t start = 0;
    for (std::size_t semicolon; (semicolon = patterns.find(';', start)) != std::string::npos; start = semicolon + 1) {
        list.push_back(patterns.substr(start, semicolon - start));
    }
    list.push_back(patterns.substr(start));
    return list;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Uppercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The open dialog shows what it always showed, with .pbf added where the
// importer already took it.
TEST(OpenFilterTest, OpenDialogShowsEachFormatThenAllTogether) {
    const std::vector<FilterEntry> expected = {
        {"文本文档 (*.txt)", "*.txt"},
        {"GTFS 数据 (*.zip)", "*.zip"},
        {"CPTOND-2025 站点图层 (*_stops.dbf)", "*_stops.dbf"},
        {"OpenStreetMap 数据 (*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz;*.pbf)", "*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz;*.pbf"},
        {"所有可打开的文件", "*.txt;*.zip;*_stops.dbf;*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz;*.pbf"},
    };
    EXPECT_EQ(EntriesOf(OpenDialogFilter()), expected);
    EXPECT_EQ(SaveDialogFilter(), "文本文档 (*.txt)|*.txt||");
}

// Whatever the list holds reaches the dialog: each format's entry names
// and offers every one of its endings, and so does the entry of all.
TEST(OpenFilterTest, EveryEndingOfTheListIsOffered) {
    const std::vector<FilterEntry> entries = EntriesOf(OpenDialogFilter());
    const std::vector<COpenFormat>& formats = OpenFormats();
    ASSERT_EQ(entries.size(), formats.size() + 1);
    const std::vector<std::string> all = PatternsIn(entries.back().second);
    for (std::size_t i = 0; i < formats.size(); ++i) {
        SCOPED_TRACE(formats[i].name);
        const std::string shown = entries[i].first;
        EXPECT_EQ(shown.rfind(formats[i].name, 0), 0u) << shown;
        const std::vector<std::string> offered = PatternsIn(entries[i].second);
        EXPECT_EQ(offered.size(), formats[i].endings.size());
        for (const std::string ending : formats[i].endings) {
            EXPECT_TRUE(Has(offered, "*" + ending)) << ending;
            EXPECT_TRUE(Has(all, "*" + ending)) << ending;
            EXPECT_NE(shown.find("*" + ending), std::string::npos) << ending;
        }
    }
}

// The open path asks the same list: a name with any feed ending, in any
// letter case, is imported by that format, and the feed is named without
// it; a data file's ending, or any other, opens a data file.
TEST(OpenFormatsTest, EndingPicksDataFileOrFeed) {
    for (const COpenFormat& format : OpenFormats()) {
        for (const std::string ending : format.endings) {
            SCOPED_TRACE(ending);
            for (const std::string& path : {"C:\\feeds\\town" + ending, "/data/Town" + Uppercase(ending)}) {
                EXPECT_EQ(FeedFormatOfPath(path), format.format) << path;
                if (format.format != FeedFormat::cptond) {
                    EXPECT_EQ(Uppercase(FeedNameOfPath(format.format, path)), "TOWN") << path;
                }
            }
            EXPECT_EQ(FeedFormatOfPath("C:\\feeds\\town" + ending + ".txt"), FeedFormat::dataFile);
            EXPECT_EQ(FeedFormatOfPath("C:\\feeds" + ending + "\\town"), FeedFormat::dataFile) << "a folder's ending";
        }
    }
    EXPECT_EQ(OpenFormats().front().format, FeedFormat::dataFile) << "the dialog lists data files first";
    EXPECT_STREQ(DataFileExtension(), "txt") << "the ending the dialogs add";
    for (FeedFormat format : {FeedFormat::dataFile, FeedFormat::gtfs, FeedFormat::cptond, FeedFormat::osm}) {
        EXPECT_EQ(OpenFormatOf(format).format, format) << "every format is in the list";
    }
}

TEST(OpenFormatsTest, HelpNamesTheOsmEndingsOfTheList) {
    const std::string usage = UsageText();
    for (const char* ending : OpenFormatOf(FeedFormat::osm).endings) EXPECT_NE(usage.find(ending), std::string::npos);
    EXPECT_NE(usage.find("(.osm.pbf, .osm, .osm.bz2, .osm.gz, .pbf) in the same way\n"), std::string::npos) << usage;
}

}  // namespace
