// Where the help command finds the help document, and what it tells the user
// when the shell cannot open it. Plain text work, shared with the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/core/text.h"

// The help document ships beside the program.
inline constexpr char kHelpDocumentName[] = "ReadMe.txt";

// The help document beside the program whose full path is given, both in
// UTF-8 (the program's paths, see framework/win32/api/wide_text.h). A path
// without any folder gives the bare name. In UTF-8 a byte "\\", "/" or ":"
// is always that character, never part of another.
inline CString HelpDocumentPathBeside(const CString& strProgramPath) {
    const std::string_view path = strProgramPath.View();
    const std::size_t nLastSeparator = path.find_last_of("\\/:");
    const std::size_t folderLength = nLastSeparator == std::string_view::npos ? 0 : nLastSeparator + 1;
    return CString(path.substr(0, folderLength)) + kHelpDocumentName;
}

// The message for the shell's answer to "edit" on the help document; null
// when there is nothing to say (success, and failures the user cannot act
// on, such as no editor registered for text files). The codes are the
// shell's: out of memory or resources 0, file not found 2, path not found 3,
// access denied 5, sharing violation 26.
inline const char* HelpFailureMessage(long long nShellResult) {
    switch (nShellResult) {
        case 0:
            return "内存或资源不足，无法打开帮助文档";
        case 2:
        case 3:
            return "帮助文档不存在";
        case 5:
        case 26:
            return "没有文件读取权限或共享错误";
        default:
            return nullptr;
    }
}
