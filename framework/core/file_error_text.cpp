// The reasons a file cannot be read or written.
#include "framework/core/file_error_text.h"

// Words the portable causes of failed reads and writes as bare Chinese reasons, for callers to
// frame in their own messages. Read reasons are built as CString because the fallback carries a
// number; output reasons are plain literals, which OutputFileReason copies and may extend.
const char* const kOutOfMemoryText = "内存不足";

CString DescribeFileErrorCause(const CFileException& error) {
    switch (error.m_cause) {
        case CFileException::fileNotFound: return "文件不存在";
        case CFileException::badPath: return "路径不存在";
        case CFileException::accessDenied: return "没有读取该文件的权限";
        case CFileException::sharingViolation: return "文件正被另一个程序使用";
        case CFileException::isDirectory: return "这是一个文件夹，不是文件";
        case CFileException::readError: return "读取文件时出错";
        // Without a specific cause the system's code is the only clue, so 24 ends the text with
        // "（错误代码 24）".
        default: return "无法打开文件（错误代码 " + CString::FromInt(error.m_lOsError) + "）";
    }
}

const char* DescribeOutputFileError(const COutputFileError& error) {
    switch (error.cause) {
        case COutputFileError::badPath: return "文件夹不存在";
        case COutputFileError::nameTooLong: return "文件名太长";
        case COutputFileError::accessDenied: return "没有写入权限";
        case COutputFileError::isDirectory: return "这是一个文件夹，不是文件";
        case COutputFileError::diskFull: return "磁盘已满";
        case COutputFileError::inUse: return "文件正被另一个程序使用";
        default: return "系统错误";
    }
}

std::string OutputFileReason(const COutputFileError& error) {
    std::string reason = DescribeOutputFileError(error);
    // Only the cause other gets the number; the named causes already say enough.
    if (error.cause == COutputFileError::other) reason += "（错误代码 " + std::to_string(error.osError) + "）";
    return reason;
}
