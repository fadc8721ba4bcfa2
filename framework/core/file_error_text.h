// Why a file cannot be read or written, in the words every message of the
// program uses: the loader's, the importers', the output file's and the
// window's. Each message adds its own frame ("无法读取数据文件“…”：" and the
// like); the reasons are worded here once.
#pragma once

#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/output_file.h"
#include "framework/core/text.h"

extern const char* const kOutOfMemoryText;  // "内存不足"

// The reason a file could not be read, e.g. "文件不存在".
CString DescribeFileErrorCause(const CFileException& error);

// The reason an output file could not be written, e.g. "磁盘已满", without
// any code.
const char* DescribeOutputFileError(const COutputFileError& error);
// The same, with the system's error code added for a cause without words of
// its own.
std::string OutputFileReason(const COutputFileError& error);
