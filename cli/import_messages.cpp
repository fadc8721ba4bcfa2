// The import commands' messages of their own: the output file's.
#include "cli/import_messages.h"

#include "cli/output.h"
#include "framework/encoding/gb18030_encoder.h"
#include "framework/core/file_error_text.h"

// Words the import commands' messages and prints them. The three functions for refused or failed
// output build a CImportMessage from text and path pieces and hand it to ReportImportMessage,
// where the printing is done and the two kinds of piece are treated differently. A text that ends
// in an opening quote expects the path right after it, and the function using it adds the closing
// quote.
const char* const kImportMsgOutputIsFeedFile = "输出文件不能是 GTFS 数据自己的文件：“";
const char* const kImportMsgCannotWrite = "无法写入输出文件“";
const char* const kImportMsgCannotWriteCoordinates = "无法写入坐标文件“";
const char* const kImportMsgCannotWriteStandardOutput = "无法写入标准输出：";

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
            // Written unconverted, since recoding could garble the name.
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

void ReportCannotWrite(std::FILE* stream, const std::string& outFile, const COutputFileError& error,
                       const char* text) {
    // A caller's text replaces only the words before the path, so it must end with the opening
    // quote.
    ReportImportMessage(stream, CImportMessage()
                                    .Text(text ? text : kImportMsgCannotWrite)
                                    .Path(outFile)
                                    .Text("”：" + OutputFileReason(error) + "。"));
}

void ReportCannotWriteStandardOutput(std::FILE* stream, const COutputFileError& error) {
    ReportImportMessage(stream, CImportMessage().Text(kImportMsgCannotWriteStandardOutput + OutputFileReason(error) + "。"));
}
