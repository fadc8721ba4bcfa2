// The GTFS import's messages. Each names the file, and the line where one
// applies.
#include "import/gtfs/gtfs_messages.h"

#include "import/common/shown_value.h"
#include "framework/core/file_error_text.h"

// Builds the user's text for a failed or finished import from fixed fragments and the values an
// error or summary carries. DescribeGtfsError is the entry for failures: the two kinds about the
// feed itself go to DescribeFeedError, which handles the path as a path, and the rest go to
// DescribeTableError, which joins plain text. The fragments carry no final full stop; the
// describing functions add it. Some end in a colon or an open quotation mark that the code using
// them must follow up or close.
const char* const kImportMsgFeedUnreadable = "无法读取 GTFS 数据“";
const char* const kImportMsgNotZip = "不是 zip 文件，或 zip 文件已损坏";
const char* const kImportMsgMissingTable = "GTFS 数据缺少必需的表 ";
const char* const kImportMsgMissingColumn = "缺少必需的列 ";
const char* const kImportMsgTableUnreadable = "读取时出错";
const char* const kImportMsgUnterminatedQuote = "引号没有结束";
const char* const kImportMsgInvalidUtf8 = "不是有效的 UTF-8 文本";
const char* const kImportMsgBadStopSequence = "stop_sequence 不是非负整数：";
// The limit is written out here, not taken from kMaxRowBytes, so the two have to be changed
// together; the field and trip limits below are spelled out the same way.
const char* const kImportMsgRowTooLong = "这一行超过 1 MiB（1048576 字节）";
const char* const kImportMsgTooManyFields = "这一行超过 4096 个字段";
const char* const kImportMsgStrayByteOrderMark = "行首又出现字节顺序标记（BOM），可能是几个文件拼接在一起";
const char* const kImportMsgTripTooLong = "一个车次的行超过 100000 行：";
const char* const kImportMsgTableEncrypted = "这个表在 zip 文件中加了密码，无法读取";
const char* const kImportMsgCompressionUnsupported = "这个表在 zip 文件中的压缩方式无法读取";
const char* const kImportMsgTableDamaged = "这个表在 zip 文件中已损坏";
const char* const kImportMsgDuplicateTable = "zip 文件中有两个同名的表 ";
const char* const kImportMsgNoLines = "GTFS 数据中没有一条线路有经过两个站的车次，没有可写的数据";
const char* const kImportMsgSummary = "转换完成：";

namespace {

std::string TablePlace(const CGtfsError& error) {
    std::string place = error.m_file;
    if (error.m_line > 0) place += " 第 " + std::to_string(error.m_line) + " 行";
    return place + "：";
}

// Rebuilds a CFileException from the saved cause and system error so that the framework's own
// wording is used. An error not made by FromFileException still has the generic cause.
std::string FileCause(const CGtfsError& error) {
    return DescribeFileErrorCause(CFileException(error.m_cause, error.m_lOsError, error.m_file)).Bytes();
}

// A notZip error has a fixed reason, while feedUnreadable takes its reason from the file system.
// The closing quotation mark after the path pairs with the one that ends kImportMsgFeedUnreadable.
CImportMessage DescribeFeedError(const CGtfsError& error) {
    const std::string cause = error.m_kind == CGtfsError::notZip ? std::string(kImportMsgNotZip) : FileCause(error);
    return CImportMessage().Text(kImportMsgFeedUnreadable).Path(error.m_file).Text("”：" + cause + "。");
}

// Returns the sentence without its full stop, which DescribeGtfsError adds. A missing or duplicate
// table is named after the text; the other table failures put the table, and its line if there is
// one, in front.
std::string DescribeTableError(const CGtfsError& error) {
    switch (error.m_kind) {
        case CGtfsError::missingTable: return kImportMsgMissingTable + error.m_file;
        case CGtfsError::missingColumn: return TablePlace(error) + kImportMsgMissingColumn + error.m_detail;
        case CGtfsError::tableUnreadable: {
            // The bracket opened here is closed in the return below, so an optional detail stays
            // inside it.
            std::string text = TablePlace(error) + kImportMsgTableUnreadable + "（" + FileCause(error);
            if (!error.m_detail.empty()) text += "：" + AsciiShown(error.m_detail);
            return text + "）";
        }
        case CGtfsError::unterminatedQuote: return TablePlace(error) + kImportMsgUnterminatedQuote;
        case CGtfsError::invalidUtf8: return TablePlace(error) + kImportMsgInvalidUtf8;
        case CGtfsError::badStopSequence:
            return TablePlace(error) + kImportMsgBadStopSequence + "“" + AsciiShown(error.m_detail) + "”";
        case CGtfsError::rowTooLong: return TablePlace(error) + kImportMsgRowTooLong;
        case CGtfsError::tooManyFields: return TablePlace(error) + kImportMsgTooManyFields;
        case CGtfsError::strayByteOrderMark: return TablePlace(error) + kImportMsgStrayByteOrderMark;
        case CGtfsError::tripTooLong:
            return TablePlace(error) + kImportMsgTripTooLong + "“" + AsciiShown(error.m_detail) + "”";
        case CGtfsError::tableEncrypted: return TablePlace(error) + kImportMsgTableEncrypted;
        case CGtfsError::compressionUnsupported: return TablePlace(error) + kImportMsgCompressionUnsupported;
        case CGtfsError::tableDamaged: return TablePlace(error) + kImportMsgTableDamaged;
        case CGtfsError::duplicateTable: return kImportMsgDuplicateTable + error.m_file;
        case CGtfsError::noLines: return kImportMsgNoLines;
        // The feed kinds never get here, since DescribeGtfsError takes them first. A new kind
        // needs its own case, or its message would be a bare full stop.
        default: return std::string();
    }
}

}  // namespace

CImportMessage DescribeGtfsError(const CGtfsError& error) {
    switch (error.m_kind) {
        case CGtfsError::feedUnreadable:
        case CGtfsError::notZip: return DescribeFeedError(error);
        default: return CImportMessage().Text(DescribeTableError(error) + "。");
    }
}

CImportMessage DescribeGtfsSummary(const CImportSummary& summary) {
    auto number = [](long value) { return std::to_string(value); };
    // The first fragment is made a std::string because two character pointers cannot be joined
    // with +.
    return CImportMessage().Text(std::string(kImportMsgSummary) + "线路 " + number(summary.routesWritten) + " 条，跳过线路 " +
           number(summary.routesSkipped) + " 条（没有经过两个站的车次），站点 " + number(summary.stations) +
           " 个，按距离分开的同名站名 " + number(summary.namesSplit) + " 个，换成“?”的字符 " +
           number(summary.charactersReplaced) + " 个，站点不存在的 stop_times 行 " +
           number(summary.unknownStopRows) + " 行。");
}
