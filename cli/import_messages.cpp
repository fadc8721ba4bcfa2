// The import commands' messages of their own: the output file's.
#include "cli/import_messages.h"

#include "cli/output.h"

const char* const kImportMsgOutputIsFeedFile = "输出文件不能是 GTFS 数据自己的文件：“";
const char* const kImportMsgCannotWrite = "无法写入输出文件“";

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
            out.WritePlain(piece.bytes.c_str());
        } else {
            out.Write(piece.bytes);
        }
    }
    out.WritePlain("\n");
}

void ReportOutputIsFeedFile(std::FILE* stream, const std::string& outFile) {
    ReportImportMessage(stream, CImportMessage().Text(kImportMsgOutputIsFeedFile).Path(outFile).Text("”。"));
}

void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error) {
    std::string reason = DescribeOutputFileError(error);
    if (error.cause == COutputFileError::other) reason += "（错误代码 " + std::to_string(error.osError) + "）";
    ReportImportMessage(stream, CImportMessage().Text(kImportMsgCannotWrite).Path(outFile).Text("”：" + reason + "。"));
}
