// UTF-8 paths to the wide form the file functions take.
#include "framework/win32/wide_path.h"

#include <windows.h>

bool WidePath(const std::string& path, std::wstring& wide) {
    for (UINT codePage : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length = MultiByteToWideChar(codePage, flags, path.c_str(), -1, nullptr, 0);
        if (length <= 0) continue;
        wide.assign(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(codePage, flags, path.c_str(), -1, &wide[0], length);
        wide.pop_back();  // the terminating NUL
        return true;
    }
    return false;
}
