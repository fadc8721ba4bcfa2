// The help document and the help command's texts: where the document is
// looked for, what the shell's failures are called, and the document itself
// (GBK with CR LF, every message of the program explained, and its examples
// answered exactly as the program answers them).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "geo/coordinates_file.h"
#include "cli/cli_search.h"
#include "cli/import_messages.h"
#include "import/cptond/cptond_messages.h"
#include "import/feed/feed_conversion.h"
#include "import/feed/feed_format.h"
#include "framework/core/file_error_text.h"
#include "import/gtfs/gtfs_messages.h"
#include "import/osm/osm_messages.h"
#include "search/common/search_kinds.h"
#include "tests/unit/test_support.h"
#include "ui/help_document.h"

namespace {

TEST(HelpDocumentPathTest, TheDocumentIsLookedForBesideTheProgram) {
    const struct {
        const char* program;
        const char* document;
    } cases[] = {
        {"C:\\Program Files\\Kelvaro\\Kelvaro.exe", "C:\\Program Files\\Kelvaro\\ReadMe.txt"},
        {"Z:/work/build/ui/Kelvaro.exe", "Z:/work/build/ui/ReadMe.txt"},
        {"\\\\server\\share\\Kelvaro.exe", "\\\\server\\share\\ReadMe.txt"},
        {"C:Kelvaro.exe", "C:ReadMe.txt"},
        {"Kelvaro.exe", "ReadMe.txt"},
        // Paths are UTF-8: characters of any script, none of whose bytes is
        // a separator (乗 is 0x81 0x5C in GBK, where its trail byte is one).
        {u8"D:\\bus\\乗车.exe", u8"D:\\bus\\ReadMe.txt"},
        {u8"D:\\乗\\Kelvaro.exe", u8"D:\\乗\\ReadMe.txt"},
        {u8"C:\\données_巴士資料_한\\Kelvaro.exe", u8"C:\\données_巴士資料_한\\ReadMe.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpDocumentPathBeside(c.program), c.document) << c.program;
}

TEST(HelpFailureMessageTest, NamesTheShellFailuresTheUserCanActOnAndNothingElse) {
    const struct {
        long long result;
        const char* message;   // null: nothing is shown
    } cases[] = {
        {0, "内存或资源不足，无法打开帮助文档"},
        {2, "帮助文档不存在"},
        {3, "帮助文档不存在"},
        {5, "没有文件读取权限或共享错误"},
        {26, "没有文件读取权限或共享错误"},
        // Other failures: out of memory for the program (8), no program
        // registered for the verb (31), a broken association (27); success
        // is above 32.
        {8, nullptr},
        {27, nullptr},
        {31, nullptr},
        {33, nullptr},
        {42, nullptr},
    };
    for (const auto& c : cases) {
        const char* message = HelpFailureMessage(c.result);
        if (c.message == nullptr) {
            EXPECT_EQ(message, nullptr) << c.result;
        } else {
            ASSERT_NE(message, nullptr) << c.result;
            EXPECT_STREQ(message, c.message) << c.result;
        }
    }
}

// The document as it ships, byte for byte.
class ShippedHelpDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(KELVARO_SOURCE_DIR "/res/ReadMe.txt", std::ios::binary);
        ASSERT_TRUE(file) << "res/ReadMe.txt is missing";
        m_bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        ASSERT_FALSE(m_bytes.empty());
    }

    bool Mentions(const std::string& text) const { return m_bytes.find(text) != std::string::npos; }

    // The lines without their CR LF.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = m_bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(m_bytes.substr(start, end - start));
        }
        return lines;
    }

    // The example data file: the lines after the one that ends in "例如："
    // and an empty line, up to the next empty line, each with its CR LF.
    std::string ExampleDataFile() const {
        const std::vector<std::string> lines = Lines();
        const std::string kExampleIntro = "例如：";
        std::size_t first = 0;
        while (first < lines.size() && (lines[first].size() < kExampleIntro.size() ||
                                        lines[first].compare(lines[first].size() - kExampleIntro.size(),
                                                             kExampleIntro.size(), kExampleIntro) != 0)) {
            ++first;
        }
        std::string data;
        for (std::size_t i = first + 2; i < lines.size() && !lines[i].empty(); ++i) data += lines[i] + "\r\n";
        return data;
    }

    std::string m_bytes;
};

// The editor that the shell starts reads the system's ANSI code page, GBK
// on the systems the program is made for.
TEST_F(ShippedHelpDocumentTest, IsWellFormedGbkWithCrLfLineEnds) {
    ASSERT_NE(m_bytes.substr(0, 3), "\xEF\xBB\xBF") << "no UTF-8 byte-order mark";
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(m_bytes[i]);
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && m_bytes[i - 1] == '\r') << "a line end without CR at byte " << i;
        } else if (byte == '\r') {
            ASSERT_TRUE(i + 1 < m_bytes.size() && m_bytes[i + 1] == '\n') << "a lone CR at byte " << i;
        } else if (byte >= 0x81 && byte <= 0xFE) {
            ASSERT_LT(i + 1, m_bytes.size()) << "a lead byte at the very end";
            const auto trail = static_cast<unsigned char>(m_bytes[i + 1]);
            ASSERT_TRUE(trail >= 0x40 && trail <= 0xFE && trail != 0x7F) << "not GBK at byte " << i;
            ++i;
        } else {
            ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << int(byte) << " at " << i;
        }
    }
    EXPECT_EQ(m_bytes.substr(m_bytes.size() - 2), "\r\n") << "the last line ends too";
}

TEST_F(ShippedHelpDocumentTest, ExplainsEveryMessageTheProgramShows) {
    std::vector<std::string> messages = {
        kMsgEnterStartAndEnd, kMsgSameStation, kMsgSameRoute, kMsgUnknownRoute, kMsgNoRoute,
        kOutOfMemoryText,     kSystemErrorCaption,
        // The data-file message around its file name and reason.
        "无法读取数据文件“", "”：原因。",
        // The reason for an error of the system's own, before its code.
        "无法打开文件（错误代码 ",
        "无法打开文件对话框（错误代码 ",
        "程序遇到无法继续的错误，即将退出。",
        // A feed opened from the window, and its network saved.
        "无法开始导入线路数据", "无法保存数据文件“", "无法保存坐标文件“", "这个名字留给它的坐标文件",
        "（正在导入…）", "保存为数据文件...",
        // A coordinates file that cannot be used, and its reasons of its own.
        kCoordinatesMsgUnusable, "不是有效的 JSON", "不是 GeoJSON 的 FeatureCollection", "嵌套超过 256 层",
        "超出了数据文件所允许的大小",
    };
    for (CFileException::Cause cause : {CFileException::fileNotFound, CFileException::badPath,
                                        CFileException::accessDenied, CFileException::sharingViolation,
                                        CFileException::isDirectory, CFileException::readError}) {
        messages.push_back(DescribeFileErrorCause(CFileException(cause, 0, "")).Bytes());
    }
    for (long long result : {0, 2, 5}) messages.push_back(HelpFailureMessage(result));
    // kelvaro-query --import-gtfs.
    for (const char* message :
         {kImportMsgFeedUnreadable, kImportMsgNotZip, kImportMsgMissingTable,
          kImportMsgMissingColumn, kImportMsgTableUnreadable, kImportMsgUnterminatedQuote, kImportMsgInvalidUtf8,
          kImportMsgBadStopSequence, kImportMsgRowTooLong, kImportMsgTooManyFields, kImportMsgStrayByteOrderMark,
          kImportMsgTripTooLong, kImportMsgTableEncrypted, kImportMsgCompressionUnsupported, kImportMsgTableDamaged,
          kImportMsgDuplicateTable, kImportMsgNoLines, kImportMsgCannotWriteStandardOutput, kImportMsgNothingToWrite,
          kImportMsgOutputIsFeedFile, kImportMsgCannotWrite, kImportMsgCannotWriteCoordinates, kImportMsgSummary}) {
        messages.push_back(message);
    }
    // kelvaro-query --import-cptond.
    for (const char* message :
         {kCptondMsgFolderUnreadable, kCptondMsgFolderMissing, kCptondMsgNotAFolder, kCptondMsgNoStopsLayer,
          kCptondMsgTwoStopsLayers, kCptondMsgFileUnreadable, kCptondMsgNotRegularFile, kCptondMsgNotDbase,
          kCptondMsgNotShape, kCptondMsgCutShort, kCptondMsgUnknownCodePage, kCptondMsgMissingField,
          kCptondMsgInvalidText, kCptondMsgBadSequence, kCptondMsgSummary,
          kCptondMsgOutputIsSource}) {
        messages.push_back(message);
    }
    // kelvaro-query --import-osm.
    for (const char* message :
         {kOsmMsgUnreadable, kOsmMsgEmptyFile, kOsmMsgNotOsmData, kOsmMsgChangeFile,
          kOsmMsgMalformedXml, kOsmMsgCutShort, kOsmMsgDamaged, kOsmMsgBadCoordinate, kOsmMsgOutputIsSource,
          kOsmMsgSummary, kOsmMsgRoutesSkipped, kOsmMsgMissingStopMembers}) {
        messages.push_back(message);
    }
    for (COutputFileError::Cause cause : {COutputFileError::badPath, COutputFileError::nameTooLong,
                                          COutputFileError::accessDenied,
                                          COutputFileError::isDirectory, COutputFileError::diskFull,
                                          COutputFileError::inUse, COutputFileError::other}) {
        messages.push_back(DescribeOutputFileError(COutputFileError{cause, 0}));
    }
    for (const std::string& message : messages) EXPECT_TRUE(Mentions(message)) << message;
}

// The formats the open dialog offers, each by its name and every ending.
TEST_F(ShippedHelpDocumentTest, NamesEveryFormatTheOpenDialogOffers) {
    for (const COpenFormat& format : OpenFormats()) {
        if (format.format == FeedFormat::dataFile) continue;
        EXPECT_TRUE(Mentions(format.name)) << format.name;
        for (const char* ending : format.endings) EXPECT_TRUE(Mentions(std::string("*") + ending)) << ending;
    }
}

TEST_F(ShippedHelpDocumentTest, TellsHowTheDataFileIsRead) {
    for (const char* topic : {"$", "0x1A", "NUL", "CR LF", "GBK", "0x20"}) EXPECT_TRUE(Mentions(topic)) << topic;
}

// The examples are the sample that ships beside the program, so a reader can
// open it and try them.
TEST_F(ShippedHelpDocumentTest, ExampleDataFileIsTheShippedSample) {
    std::ifstream file(KELVARO_SOURCE_DIR "/samples/bus.txt", std::ios::binary);
    ASSERT_TRUE(file) << "samples/bus.txt is missing";
    std::string sample;
    for (std::string line; std::getline(file, line);) sample += line + "\r\n";
    EXPECT_EQ(ExampleDataFile(), sample);
}

// The document's example data file follows the line that ends in "例如：";
// each example is a line "  START → END" with the answer on the next line,
// under the default limit 2. An answer of ranked plans (it begins with
// "方案") is answered with the ranked-plans mode on.
TEST_F(ShippedHelpDocumentTest, ExamplesAnswerAsTheProgramAnswersThem) {
    const std::vector<std::string> lines = Lines();
    const std::string data = ExampleDataFile();
    ASSERT_FALSE(data.empty()) << "no example data file in the document";

    CCliSearch search;
    CRecordingLoaderOwner owner(search);
    LoadBytes(owner, data);
    ASSERT_GE(search.GetRouteCount(), 2) << data;

    const std::string kArrow = " → ";
    const std::string kExampleIndent = "  ";
    const std::string kAnswerIndent = "      ";
    const std::string kRankedAnswer = "方案";
    int nExamples = 0;
    int nRankedExamples = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t arrow = line.find(kArrow);
        if (line.compare(0, 2, kExampleIndent) != 0 || line[2] == ' ' || arrow == std::string::npos) continue;
        if (lines[i + 1].compare(0, kAnswerIndent.size(), kAnswerIndent) != 0) continue;
        search.m_strStart = CString(line.substr(2, arrow - 2));
        search.m_strEnd = CString(line.substr(arrow + kArrow.size()));
        const std::string answer = lines[i + 1].substr(kAnswerIndent.size());
        search.m_nMaxChgTime = 2;
        search.m_bRankedPlans = answer.compare(0, kRankedAnswer.size(), kRankedAnswer) == 0;
        nRankedExamples += search.m_bRankedPlans ? 1 : 0;
        search.AnswerChangedQuery();
        EXPECT_EQ(search.m_strResult, CString(answer + "\r\n")) << line;
        ++nExamples;
    }
    EXPECT_GE(nExamples, 8) << "the examples were not found";
    EXPECT_GE(nRankedExamples, 2) << "the ranked plans' examples were not found";
}

// The menu items by their texts, the line that counts the plans left out,
// the walking dialog's message and the options that match the items.
TEST_F(ShippedHelpDocumentTest, ExplainsTheRankedPlansItem) {
    for (const char* topic : {"推荐方案（少换乘、少站数）", "另有 N 个方案未列出。", "--plans", "--top", "少换乘(&C)",
                              "时间短(&T)", "少步行(&W)", "步行距离(&D)...", "请输入 0 到 2000 之间的整数（米）。",
                              "--by", "--walk", ".geojson"}) {
        EXPECT_TRUE(Mentions(topic)) << topic;
    }
}

}  // namespace
