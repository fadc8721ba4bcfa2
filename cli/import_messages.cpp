// The import commands' messages of their own: the output file's.
#include "cli/import_messages.h"

#include "cli/output.h"
#include "framework/core/gb18030.h"

const char* const kImportMsgOutputIsFeedFile = "输出文件不能是 GTFS 数据自己的文件：“";
const char* const kImportMsgCannotWrite = "无法写入输出文件“";
const char* const kImportMsgCannotWriteStandardOutput = "无法写入标准输出：";
const char* const kImportMsgNothingToWrite = "转换结果中没有一条线路，没有写出任何数据。";

const char* DescribeOutputFileError(const COutputFileError& error) {
    switch (error.cause) {
        case COutputFileError::badPath: return "文件夹不存在";
        case COutputFileError::accessDenied: return "没有写入权限";
        case COutputFileError::isDirectory: return "这是一个文件夹，不是文件";
        case COutputFileError::diskFull: return "磁盘已满";
        case COutputFileError::inUse: return "文件正被另一个程序使用";
        default: return "系统错误";
    }
}

void ReportImportMessage(std::FILE* stream, const CImportMessage& message) {
    CTextOutput out(stream, false, "GBK");
    out.WritePlain("kelvaro-query: ");
    for (const CImportMessage::Piece& piece : message.Pieces()) {
        if (piece.isPath) {
#ifdef _WIN32
            // Paths from the wide command line are UTF-8; those of the
            // narrow one are in the ANSI code page and come back unchanged.
            out.Write(PathAsText(piece.bytes));
#else
            out.WritePlain(piece.bytes.c_str());
#endif
        } else {
            out.Write(piece.bytes);
        }
    }
    out.WritePlain("\n");
}

void ReportOutputIsFeedFile(std::FILE* stream, const std::string& outFile, const char* text) {
    ReportImportMessage(stream,
                        CImportMessage().Text(text ? text : kImportMsgOutputIsFeedFile).Path(outFile).Text("”。"));
}

namespace {

std::string ReasonOf(const COutputFileError& error) {
    std::string reason = DescribeOutputFileError(error);
    if (error.cause == COutputFileError::other) reason += "（错误代码 " + std::to_string(error.osError) + "）";
    return reason;
}

}  // namespace

void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error) {
    ReportImportMessage(stream,
                        CImportMessage().Text(kImportMsgCannotWrite).Path(outFile).Text("”：" + ReasonOf(error) + "。"));
}

void ReportCannotWriteStandardOutput(std::FILE* stream, const COutputFileError& error) {
    ReportImportMessage(stream, CImportMessage().Text(kImportMsgCannotWriteStandardOutput + ReasonOf(error) + "。"));
}
