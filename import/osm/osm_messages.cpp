// The OSM import's messages: one reason per kind of failure, with the
// library's own words (English, ASCII) in brackets where they help.
#include "import/osm/osm_messages.h"

#include "framework/core/file_error_text.h"

// Ends with an open quotation mark, which DescribeOsmError closes after the path.
const char* const kOsmMsgUnreadable = "无法读取 OSM 数据“";
// The reasons carry no full stop, because DescribeOsmError adds it after whichever one is chosen.
const char* const kOsmMsgEmptyFile = "文件是空的";
const char* const kOsmMsgNotOsmData = "不是 OSM 数据（PBF 或 XML 文件，可以用 gzip 或 bzip2 压缩）";
const char* const kOsmMsgChangeFile = "这是变更文件或历史文件，不是 OSM 数据";
const char* const kOsmMsgMalformedXml = "XML 格式错误";
const char* const kOsmMsgCutShort = "文件不完整，数据在中途断了";
const char* const kOsmMsgDamaged = "数据已损坏";
const char* const kOsmMsgBadCoordinate = "有不是数字的坐标";
const char* const kOsmMsgOutputIsSource = "输出文件不能是 OSM 数据文件本身：“";
const char* const kOsmMsgSummary = "转换完成：";
// Begins with the measure word, so it has to follow the number of skipped routes.
const char* const kOsmMsgRoutesSkipped = "条（不到两个站）";
const char* const kOsmMsgMissingStopMembers = "文件中没有的站点成员";

namespace {

// The library's words as they may be shown: printable ASCII, anything else
// (a value from the file) as "?", at most 80 characters.
std::string Shown(const std::string& detail) {
    std::string shown;
    for (std::size_t i = 0; i < detail.size() && i < 80; ++i) {
        // Judged byte by byte, so a character of three UTF-8 bytes becomes three question marks.
        // The control characters, line breaks and 0x7F among them, are replaced as well.
        const auto byte = static_cast<unsigned char>(detail[i]);
        shown += byte >= 0x20 && byte < 0x7F ? detail[i] : '?';
    }
    // The dots come on top of the limit: a detail of 81 bytes is shown as 80 characters and three
    // dots.
    if (detail.size() > 80) shown += "...";
    return shown;
}

std::string WithDetail(const char* reason, const COsmError& error) {
    // Without a detail the brackets are left out too, so the reason never ends in an empty pair.
    return error.m_detail.empty() ? std::string(reason) : reason + ("（" + Shown(error.m_detail) + "）");
}

std::string Reason(const COsmError& error) {
    // There is no default case, so a compiler that checks enum switches can point out a new Kind
    // that has no message here.
    switch (error.m_kind) {
        case COsmError::fileUnreadable:
            // The file exception is rebuilt from the cause and system error kept in the COsmError.
            // Its path stays empty, since DescribeOsmError puts the path in the message itself.
            return DescribeFileErrorCause(CFileException(error.m_cause, error.m_lOsError, std::string())).Bytes();
        case COsmError::emptyFile: return kOsmMsgEmptyFile;
        case COsmError::notOsmData: return kOsmMsgNotOsmData;
        case COsmError::changeFile: return kOsmMsgChangeFile;
        case COsmError::malformedXml: {
            const std::string place = error.m_line > 0 ? "第 " + std::to_string(error.m_line) + " 行：" : std::string();
            return place + WithDetail(kOsmMsgMalformedXml, error);
        }
        case COsmError::cutShort: return kOsmMsgCutShort;
        case COsmError::damaged: return WithDetail(kOsmMsgDamaged, error);
        case COsmError::badCoordinate: return WithDetail(kOsmMsgBadCoordinate, error);
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return std::string();
}

}  // namespace

// The path is passed on as a piece of its own, apart from the fixed text. For an empty file the
// text after it reads “”：文件是空的。”.
CImportMessage DescribeOsmError(const std::string& path, const COsmError& error) {
    return CImportMessage().Text(kOsmMsgUnreadable).Path(path).Text("”：" + Reason(error) + "。");
}

// Counts of zero are written out like the others, so the sentence keeps the same form for every
// import. stopMembers is not part of it.
CImportMessage DescribeOsmSummary(const COsmImportSummary& summary) {
    auto number = [](long value) { return std::to_string(value); };
    // The first operand is made a std::string because two plain C strings cannot be joined with +.
    return CImportMessage().Text(std::string(kOsmMsgSummary) + "线路 " + number(summary.routesWritten) + " 条，跳过线路 " +
                                 number(summary.routesSkipped) + " " + kOsmMsgRoutesSkipped + "，站点 " +
                                 number(summary.stations) + " 个，按距离分开的同名站名 " + number(summary.namesSplit) +
                                 " 个，换成“?”的字符 " + number(summary.charactersReplaced) + " 个，" +
                                 kOsmMsgMissingStopMembers + " " + number(summary.missingStopMembers) + " 个。");
}
