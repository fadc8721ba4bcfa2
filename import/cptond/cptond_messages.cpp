// The CPTOND import's messages. Each names the folder or file, and the
// record where one applies.
#include "import/cptond/cptond_messages.h"

#include <string>

#include "import/common/shown_value.h"
#include "framework/core/file_error_text.h"

// These are pieces, not whole sentences: some end in an opening quote and others begin with the
// closing one, because the path is put between them. A missing folder /data/bus gives
// "无法读取文件夹“/data/bus”：文件夹不存在。". A change to a quote or a blank at either end must match the code
// that joins the piece. The extern declarations in the header give these constants external
// linkage, which a const at namespace scope would otherwise lack.
const char* const kCptondMsgFolderUnreadable = "无法读取文件夹“";
const char* const kCptondMsgFolderMissing = "文件夹不存在";
const char* const kCptondMsgNotAFolder = "”不是文件夹：请给出放着 *_stops.dbf 等图层文件的文件夹";
const char* const kCptondMsgNoStopsLayer = "”中没有 *_stops.dbf 文件";
const char* const kCptondMsgTwoStopsLayers = "”中有不止一个 *_stops.dbf 文件：";
const char* const kCptondMsgFileUnreadable = "无法读取文件“";
const char* const kCptondMsgNotRegularFile = "不是普通的文件（而是管道、设备等），不能作为图层读取";
const char* const kCptondMsgNotDbase = "不是 dBase 文件，或者文件不完整";
const char* const kCptondMsgNotShape = "不是 shape 文件，或者文件不完整，或者缺少同名的 .shx 文件";
const char* const kCptondMsgCutShort = "文件不完整，读不到这条记录";
const char* const kCptondMsgUnknownCodePage = "不认识的编码";
const char* const kCptondMsgMissingField = "缺少必需的字段 ";
const char* const kCptondMsgInvalidText = " 的内容不是有效的 ";
const char* const kCptondMsgBadSequence = "sequence 不是数字：";
const char* const kCptondMsgSummary = "转换完成：";
const char* const kCptondMsgOutputIsSource = "输出文件不能是 CPTOND 数据自己的文件：“";

namespace {

std::string FileCause(const CCptondError& error) {
    // Rebuilds the file exception from the cause and system error the import error carries. Only
    // errors made by FromFileException have these set; others hold the generic cause and 0.
    return DescribeFileErrorCause(CFileException(error.m_cause, error.m_lOsError, error.m_file)).Bytes();
}

// "“file” 第 N 条记录：" or "“file”：".
CImportMessage FilePlace(const CCptondError& error) {
    CImportMessage message;
    message.Text("“").Path(error.m_file).Text("”");
    // Record numbers start at 1, so 0 means the failure concerns the file as a whole.
    if (error.m_record > 0) message.Text(" 第 " + std::to_string(error.m_record) + " 条记录");
    return message.Text("：");
}

}  // namespace

// Paths go in through Path rather than Text, because they are written as given while the texts are
// the program's own. The switch has no default, so a compiler can warn about a kind that lacks a
// case.
CImportMessage DescribeCptondError(const CCptondError& error) {
    switch (error.m_kind) {
        case CCptondError::folderUnreadable: {
            // A missing folder gets its own short text; other causes are described by FileCause.
            const std::string cause =
                error.m_cause == CFileException::fileNotFound ? std::string(kCptondMsgFolderMissing) : FileCause(error);
            return CImportMessage().Text(kCptondMsgFolderUnreadable).Path(error.m_file).Text("”：" + cause + "。");
        }
        case CCptondError::notAFolder:
            return CImportMessage().Text("“").Path(error.m_file).Text(std::string(kCptondMsgNotAFolder) + "。");
        case CCptondError::noStopsLayer:
            return CImportMessage().Text("文件夹“").Path(error.m_file).Text(std::string(kCptondMsgNoStopsLayer) + "。");
        case CCptondError::twoStopsLayers:
            // The detail holds the names of the layers found, so it is added as a path too.
            return CImportMessage().Text("文件夹“").Path(error.m_file).Text(kCptondMsgTwoStopsLayers).Path(error.m_detail).Text("。");
        case CCptondError::fileUnreadable:
            return CImportMessage().Text(kCptondMsgFileUnreadable).Path(error.m_file).Text("”：" + FileCause(error) + "。");
        case CCptondError::notRegularFile: return FilePlace(error).Text(std::string(kCptondMsgNotRegularFile) + "。");
        case CCptondError::notDbase: return FilePlace(error).Text(std::string(kCptondMsgNotDbase) + "。");
        case CCptondError::notShape: return FilePlace(error).Text(std::string(kCptondMsgNotShape) + "。");
        case CCptondError::cutShort: return FilePlace(error).Text(std::string(kCptondMsgCutShort) + "。");
        case CCptondError::unknownCodePage:
            // The detail is usually raw bytes from the .cpg, cut to 40, in an encoding nobody
            // could name, so it goes through AsciiShown instead of being added as it is.
            return FilePlace(error).Text(std::string(kCptondMsgUnknownCodePage) + "“" + AsciiShown(error.m_detail) + "”。");
        case CCptondError::missingField:
            return FilePlace(error).Text(kCptondMsgMissingField + error.m_detail + "。");
        case CCptondError::invalidText:
            // The piece has a blank at both ends: field name_cn in a GBK layer gives "字段 name_cn
            // 的内容不是有效的 GBK 文本。".
            return FilePlace(error).Text("字段 " + error.m_detail + kCptondMsgInvalidText + error.m_encoding + " 文本。");
        case CCptondError::badSequence:
            // The quote is made a std::string because two plain character pointers cannot be
            // added.
            return FilePlace(error).Text(kCptondMsgBadSequence + std::string("“") + AsciiShown(error.m_detail) + "”。");
    }
    // Reached only by a kind without a case above, which gets an empty message.
    return CImportMessage();
}

CImportMessage DescribeCptondSummary(const CCptondSummary& summary) {
    auto number = [](long value) { return std::to_string(value); };
    // The first piece is turned into a std::string so that the whole chain joins strings. The
    // total of records read is in the summary but not in this text.
    return CImportMessage().Text(std::string(kCptondMsgSummary) + "线路 " + number(summary.directionsWritten) +
                                 " 条，跳过线路 " + number(summary.directionsSkipped) + " 条（不到两个站），停运线路 " +
                                 number(summary.directionsNotRunning) + " 条，站点 " + number(summary.stations) +
                                 " 个，按距离分开的同名站名 " + number(summary.namesSplit) + " 个，换成“?”的字符 " +
                                 number(summary.charactersReplaced) + " 个，没有 stop_id 的记录 " +
                                 number(summary.recordsWithoutStopId) + " 条。");
}
