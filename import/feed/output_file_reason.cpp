// The reasons an output file cannot be written.
#include "import/feed/output_file_reason.h"

// An error's cause picks a fixed phrase, and the second function extends a copy of it with the
// system's number when the cause is other.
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
    // With osError 5 the result is 系统错误（错误代码 5）; a cause with its own phrase stays as it is.
    if (error.cause == COutputFileError::other) reason += "（错误代码 " + std::to_string(error.osError) + "）";
    return reason;
}
