// Data files in GBK, UTF-8 and UTF-16: which encoding a file is read in, the
// reading rules on decoded text, malformed text ending the load at its line,
// and the same network saved in every encoding giving the same table,
// pickers and answers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cli/cli_search.h"
#include "framework/encoding/text_converter.h"
#include "framework/core/stdio_file.h"
#include "route/route_loader.h"
#include "tests/unit/test_support.h"

namespace {

// UTF-8 as UTF-16 code units, for files the test writes in UTF-16. The input
// is valid UTF-8 (made by the converter or written here).
std::string Utf16(const std::string& utf8, bool bigEndian) {
    std::string out;
    auto put = [&](unsigned unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k) value = value << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (value >= 0x10000) {
            put(0xD800 + ((value - 0x10000) >> 10));
            put(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            put(value);
        }
        i += length;
    }
    return out;
}

std::string Utf16Le(const std::string& utf8) { return Utf16(utf8, false); }

std::string Repeated(const std::string& text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

const std::string kUtf8Bom = "\xEF\xBB\xBF";
const std::string kUtf16LeBom = "\xFF\xFE";

TextEncoding EncodingOfFile(const std::string& bytes) {
    TempDataFile file(bytes);
    return CStdioFile(CString(file.Path())).Encoding();
}

// ---------------------------------------------------------------------------

struct DetectionCase {
    const char* name;
    std::string bytes;
    TextEncoding expected;
};

class EncodingDetectionTest : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(EncodingDetectionTest, ChoosesTheEncodingTheRulesGive) {
    EXPECT_EQ(EncodingOfFile(GetParam().bytes), GetParam().expected);
}

// Past the first 64 KB, which alone decide between UTF-8 and GBK.
const std::string kPastHead(70000, 'a');
// Characters beyond ASCII before a stray byte: 7 leave a file GBK, 8 make it
// UTF-8.
const std::string kSevenCharacters = u8"1 一二三四五六七";
const std::string kEightCharacters = u8"1 一二三四五六七八";

INSTANTIATE_TEST_SUITE_P(Files, EncodingDetectionTest, ::testing::Values(
    DetectionCase{"empty", "", TextEncoding::gbk},
    DetectionCase{"asciiOnly", "1 A B\n", TextEncoding::gbk},
    DetectionCase{"gbk", "1 火车站 机场\n", TextEncoding::gbk},
    DetectionCase{"gbkLongText", Repeated("1 火车站 人民广场 市政府 体育中心 大学城\n", 2000), TextEncoding::gbk},
    DetectionCase{"utf8", u8"1 火车站 机场\n", TextEncoding::utf8},
    DetectionCase{"utf8BomAsciiOnly", kUtf8Bom + "1 A\n", TextEncoding::utf8},
    DetectionCase{"utf8BomThenInvalid", kUtf8Bom + "1 \xFF\n", TextEncoding::utf8},
    DetectionCase{"utf8BomBeforeGbk", kUtf8Bom + "1 火车站 机场\n", TextEncoding::utf8},
    DetectionCase{"utf16LeBom", kUtf16LeBom + std::string("1\0", 2), TextEncoding::utf16le},
    DetectionCase{"utf16BeBom", std::string("\xFE\xFF\0" "1", 4), TextEncoding::utf16be},
    DetectionCase{"overlongSlash", "1 \xC0\xAF\n", TextEncoding::gbk},
    DetectionCase{"surrogateInUtf8", "1 \xED\xA0\x80\n", TextEncoding::gbk},
    DetectionCase{"beyondU10FFFF", "1 \xF4\x90\x80\x80\n", TextEncoding::gbk},
    DetectionCase{"cutAtTheEnd", u8"1 火车站 机" + std::string("\xE5\x9C"), TextEncoding::gbk},
    DetectionCase{"cutAtTheEndAfterEight", kEightCharacters + "\xE5\x9C", TextEncoding::utf8},
    DetectionCase{"strayByteNearTheEnd", Repeated(u8"1 火车站 机场\n", 50) + "2 A\xB3\n3 B\n", TextEncoding::utf8},
    DetectionCase{"sevenCharactersThenStrayByte", kSevenCharacters + "\xFF\n", TextEncoding::gbk},
    DetectionCase{"eightCharactersThenStrayByte", kEightCharacters + "\xFF\n", TextEncoding::utf8},
    DetectionCase{"eightWithAsciiBetween", u8"1 一 二 三 四\n2 五 六 七 八\n3 \xB3\xA1\n", TextEncoding::utf8},
    DetectionCase{"invalidOnlyAfterCtrlZ", u8"1 火车站\n\x1A" "\xFF\xFE", TextEncoding::utf8},
    DetectionCase{"nonAsciiOnlyAfterCtrlZ", "1 A\n\x1A" + std::string(u8"机场"), TextEncoding::gbk},
    DetectionCase{"nonAsciiOnlyPastTheHead", kPastHead + u8" 机场\n", TextEncoding::gbk},
    DetectionCase{"invalidOnlyPastTheHead", u8"1 机场 " + kPastHead + "\xB3\xA1\n", TextEncoding::utf8},
    DetectionCase{"characterAcrossTheHeadsEnd", std::string(65535, 'a') + u8"机场\n", TextEncoding::utf8},
    DetectionCase{"fourByteCharacterAcrossTheHeadsEnd", std::string(65534, 'a') + u8"\U0002AA36\n", TextEncoding::utf8},
    // GBK characters that are valid 2-byte UTF-8 (路 C2 B7, 站 D5 BE, 沙 C9 B3,
    // 学 D1 A7 ...), with and without a later character that is not UTF-8.
    DetectionCase{"gbkTwoByteCharactersThenNot", "1路 沙头 学院 医院 山头 沙头站 新村\n", TextEncoding::gbk},
    DetectionCase{"gbkTwoByteCharactersOnly", "1路 沙头 学院 医院 山头 沙头站 学校\n", TextEncoding::gbk},
    DetectionCase{"gbkRouteAndStationNumbers", "1路(站1--站3) 站1 站2 站3\r\n2路(站3--站5) 站3 站4 站5\r\n",
                  TextEncoding::gbk},
    DetectionCase{"gbkTwoByteNamesPastEightThenNot", Repeated("1路 站1 医院\n", 20) + "2路 新村\n", TextEncoding::gbk},
    DetectionCase{"latinUtf8", u8"1 Café Opéra Hôtel_de_Ville\n", TextEncoding::utf8},
    DetectionCase{"cyrillicUtf8", u8"1 Москва Тверская\n", TextEncoding::utf8},
    DetectionCase{"greekLowercaseUtf8", u8"1 αθήνα πειραιάς\n", TextEncoding::utf8},
    DetectionCase{"eightTwoByteUtf8ThenStrayByte", u8"1 Café Opéra Hôtel Gare Crèche Thé Lycée Église \xFF\n",
                  TextEncoding::gbk},
    // UTF-16 without a byte-order mark: the NUL bytes of its ASCII
    // characters; 一 (U+4E00) puts one on the other side.
    DetectionCase{"utf16LeWithoutMark", Utf16Le(u8"1 一中 火车站\r\n2 机场 一中\r\n"), TextEncoding::utf16le},
    DetectionCase{"utf16BeWithoutMark", Utf16(u8"1 一中 火车站\r\n2 机场 一中\r\n", true), TextEncoding::utf16be},
    DetectionCase{"utf16LineEndsOnly", Utf16Le(u8"火车站\r\n机场\r\n"), TextEncoding::utf16le},
    DetectionCase{"nulBytesInGbk", std::string("1 A\0 B\0\n2 \0\0C\n", 13), TextEncoding::gbk},
    // Bytes of another kind with a blank as a UTF-16 unit among them: too
    // few NUL bytes for text.
    DetectionCase{"fewNulBytesAmongOthers", std::string("\xB3\xC1 \0") + std::string(200, '\xC8'), TextEncoding::gbk},
    // After 0x1A nothing is read, so nothing there makes a file UTF-16.
    DetectionCase{"utf16UnitsOnlyAfterCtrlZ", "1 甲 乙\r\n\x1A" + Utf16Le(u8"1 甲\r\n"), TextEncoding::gbk}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

struct DecodedCase {
    const char* name;
    std::string bytes;
    std::string table;  // DescribeTable of the result, GB18030
};

class DecodedRulesTest : public ::testing::TestWithParam<DecodedCase> {};

TEST_P(DecodedRulesTest, ApplyTheReadingRulesToTheDecodedText) {
    TestLoaderOwner owner;
    owner.LoadBytes(GetParam().bytes);
    EXPECT_FALSE(owner.LoadFailed());
    EXPECT_EQ(DescribeTable(owner.m_table), GetParam().table);
}

// 业 is U+4E1A and 上 is U+4E0A: in UTF-16 one byte of each is 0x1A or 0x0A,
// which must neither end the data nor a line; NUL, LF, CR LF and 0x1A count
// only as whole characters. 𪨶 (U+2AA36) is a surrogate pair in UTF-16 and
// four bytes in GB18030.
INSTANTIATE_TEST_SUITE_P(Files, DecodedRulesTest, ::testing::Values(
    DecodedCase{"utf8BomDropped", kUtf8Bom + "1 A\n", "[1|A]"},
    DecodedCase{"utf8", u8"1 火车站 机场\r\n2 机场\n", "[1|火车站|机场][2|机场]"},
    DecodedCase{"utf16ByteValuesInsideCharacters", kUtf16LeBom + Utf16Le(u8"1 业务 上海\n2 A\n"), "[1|业务|上海][2|A]"},
    DecodedCase{"utf16CrLfNulAndCtrlZ",
                kUtf16LeBom + Utf16Le(u8"1 火车站\r\n2 机" + std::string(1, '\0') + u8"场\n3 A\x1A" "4 B\n"),
                "[1|火车站][2|机场][3|A]"},
    DecodedCase{"utf16NulAfterLastLineEndIsNoLine", kUtf16LeBom + Utf16Le(std::string("1 A\n\0", 5)), "[1|A]"},
    DecodedCase{"utf16BigEndian", "\xFE\xFF" + Utf16(u8"1 火车站 机场\n", true), "[1|火车站|机场]"},
    DecodedCase{"outsideGbk", u8"1 \U0002AA36 A\n", "[1|\x98\x36\xCC\x30|A]"},
    DecodedCase{"gbkTwoByteCharactersKeepTheirBytes", "1路 沙头 学院 新村\n2路 学院 医院\n",
                "[1路|沙头|学院|新村][2路|学院|医院]"},
    DecodedCase{"utf16LeWithoutMark", Utf16Le(u8"1 一中 火车站\r\n2 机场\r\n"), "[1|一中|火车站][2|机场]"},
    DecodedCase{"utf16BeWithoutMark", Utf16(u8"1 一中 火车站\r\n2 机场\r\n", true), "[1|一中|火车站][2|机场]"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    std::string bytes;
    std::string loaded;  // DescribeTable of the routes before the line
    long line;
    const char* encoding;
};

class MalformedTextTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTextTest, EndsTheLoadAtTheLineAndNamesIt) {
    TestLoaderOwner owner;
    owner.LoadBytes(GetParam().bytes);
    EXPECT_EQ(DescribeTable(owner.m_table), GetParam().loaded);
    ASSERT_EQ(owner.m_nMalformedLineReports, 1);
    EXPECT_EQ(owner.m_nFileErrorReports, 0);
    EXPECT_EQ(owner.m_lastMalformedLine.m_nLine, GetParam().line);
    EXPECT_STREQ(owner.m_lastMalformedLine.m_pszEncoding, GetParam().encoding);
    // The picker entries of the routes before the line stay.
    EXPECT_EQ(owner.m_start.Entries().empty(), GetParam().loaded.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedTextTest, ::testing::Values(
    MalformedCase{"invalidByte", kUtf8Bom + u8"1 甲 乙\n2 乙 丙\n3 丙 \xFF 丁\n4 丁 戊\n", "[1|甲|乙][2|乙|丙]", 3, "UTF-8"},
    MalformedCase{"atTheStartOfALine", kUtf8Bom + u8"1 甲\n\x80" "2 乙\n", "[1|甲]", 2, "UTF-8"},
    MalformedCase{"onTheFirstLine", kUtf8Bom + "\xC3\x28 A\n", "", 1, "UTF-8"},
    MalformedCase{"cutByTheEndOfTheFile", kUtf8Bom + u8"1 甲\n2 乙" + std::string("\xE4\xB8"), "[1|甲]", 2, "UTF-8"},
    MalformedCase{"loneLowSurrogate", kUtf16LeBom + Utf16Le(u8"1 甲\n2 ") + std::string("\x00\xDC", 2) + Utf16Le("\n"), "[1|甲]", 2,
                  "UTF-16"},
    MalformedCase{"highSurrogateWithoutLow", kUtf16LeBom + Utf16Le(u8"1 甲\n2 乙\n3 ") + "\x3D\xD8" + Utf16Le("A\n"),
                  "[1|甲][2|乙]", 3, "UTF-16"},
    MalformedCase{"oddByteAtTheEnd", kUtf16LeBom + Utf16Le(u8"1 甲\n2 乙") + "A", "[1|甲]", 2, "UTF-16"},
    MalformedCase{"detectedUtf8StrayByte", u8"1 火车站 机场 人民广场\n2 甲 乙\n3 A \xFF\n4 B\n",
                  "[1|火车站|机场|人民广场][2|甲|乙]", 3, "UTF-8"},
    MalformedCase{"detectedUtf8PastTheHead", u8"1 机场\n" + Repeated(u8"2 火车站\n", 10000) + "3 \xB3\xA1\n",
                  "[1|机场]" + Repeated("[2|火车站]", 10000), 10002, "UTF-8"},
    MalformedCase{"pastTheFirstBlocks", kUtf8Bom + std::string(200000, '\n') + "1 \xFF\n", Repeated("[]", 200000),
                  200001, "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MalformedTextMessageTest, NamesTheLineAndTheEncoding) {
    EXPECT_EQ(FormatMalformedLineMessage(CMalformedTextException("UTF-8", 12)).Bytes(),
              "数据文件第 12 行不是有效的 UTF-8 文本，读到此行为止。");
}

TEST(ForcedEncodingTest, ReadsTheFileInTheEncodingGiven) {
    TempDataFile file(u8"1 火车 机场\n");
    TestLoaderOwner asGbk;
    asGbk.Load(CString(file.Path()), TextEncoding::gbk);
    EXPECT_EQ(DescribeTable(asGbk.m_table), u8"[1|火车|机场]") << "the bytes were not kept";

    TempDataFile utf16(Utf16Le(u8"1 火车站 机场\n"));
    TestLoaderOwner asUtf16;
    asUtf16.Load(CString(utf16.Path()), TextEncoding::utf16);
    EXPECT_EQ(DescribeTable(asUtf16.m_table), "[1|火车站|机场]") << "UTF-16 without a mark is little-endian";

    TempDataFile gbk("1 火车站 机场\n");
    TestLoaderOwner asUtf8;
    asUtf8.Load(CString(gbk.Path()), TextEncoding::utf8);
    EXPECT_EQ(asUtf8.m_nMalformedLineReports, 1);
    EXPECT_EQ(asUtf8.m_lastMalformedLine.m_nLine, 1);
}


// ---------------------------------------------------------------------------

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A network loaded into the tool's search with its pickers kept.
struct LoadedNetwork {
    explicit LoadedNetwork(const std::string& bytes) : owner(search) { LoadBytes(owner, bytes); }

    std::string Answer(const std::string& start, const std::string& end) {
        search.m_strStart = CString(start);
        search.m_strEnd = CString(end);
        search.AnswerChangedQuery();
        return search.m_strResult.Bytes();
    }

    CCliSearch search;
    CRecordingLoaderOwner owner;
};

struct SavedAs {
    const char* name;
    std::string (*save)(const std::string& utf8);
};

class RealNetworkEncodingTest : public ::testing::TestWithParam<const char*> {};

// Each network, saved by the test in UTF-8 with and without a byte-order
// mark and in UTF-16 with one, against the GBK file: the same table, the
// same picker entries, and the same answers to a sample of queries of every
// kind at the default limit.
TEST_P(RealNetworkEncodingTest, EverySavedFormGivesTheSameNetwork) {
    const std::string path = std::string(KELVARO_SHARED_DATA_DIR) + "/" + GetParam();
    const std::string gbk = ReadWholeFile(path);
    if (gbk.empty()) GTEST_SKIP() << "real network " << path << " is absent; comparison skipped";
    std::string utf8;
    ASSERT_TRUE(CTextConverter("GBK", "UTF-8").ConvertStrict(gbk, utf8));

    LoadedNetwork original(gbk);
    ASSERT_GT(original.search.GetRouteCount(), 10);
    const CRouteTable& table = original.search;
    std::vector<std::pair<std::string, std::string>> queries;
    for (int i = 0; i + 7 < table.GetRouteCount() && queries.size() < 24; i += table.GetRouteCount() / 8) {
        const CStringArray& from = table.GetRoute(i)->m_arrStops;
        const CStringArray& to = table.GetRoute(i + 7)->m_arrStops;
        if (from.GetSize() == 0 || to.GetSize() == 0) continue;
        const std::string start = from.GetAt(0).Bytes(), end = to.GetAt(to.GetSize() - 1).Bytes();
        const std::string startRoute = "$" + table.GetRoute(i)->m_strName.Bytes();
        const std::string endRoute = "$" + table.GetRoute(i + 7)->m_strName.Bytes();
        queries.insert(queries.end(), {{start, end}, {startRoute, endRoute}, {start, endRoute}});
    }
    std::vector<std::string> answers;
    for (const auto& query : queries) answers.push_back(original.Answer(query.first, query.second));

    const SavedAs forms[] = {
        {"UTF-8", [](const std::string& text) { return text; }},
        {"UTF-8 with a byte-order mark", [](const std::string& text) { return kUtf8Bom + text; }},
        {"UTF-16 LE with a byte-order mark", [](const std::string& text) { return kUtf16LeBom + Utf16Le(text); }},
    };
    for (const SavedAs& form : forms) {
        SCOPED_TRACE(form.name);
        LoadedNetwork saved(form.save(utf8));
        EXPECT_FALSE(saved.owner.LoadFailed());
        EXPECT_EQ(DescribeTable(saved.search), DescribeTable(original.search));
        EXPECT_TRUE(saved.owner.m_start.Entries() == original.owner.m_start.Entries()) << "the start picker differs";
        EXPECT_TRUE(saved.owner.m_end.Entries() == original.owner.m_end.Entries()) << "the end picker differs";
        for (std::size_t q = 0; q < queries.size(); ++q) {
            EXPECT_EQ(saved.Answer(queries[q].first, queries[q].second), answers[q])
                << "[" << queries[q].first << "] -> [" << queries[q].second << "]";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, RealNetworkEncodingTest,
                         ::testing::Values("guangzhou_bus.txt", "hongkong_kmb.txt", "nyc_mta_bus.txt"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('_'));
                         });

}  // namespace
