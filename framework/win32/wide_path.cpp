// UTF-8 paths to the wide form the file functions take.
#include "framework/win32/wide_path.h"

#include <windows.h>

#include "framework/encoding/utf.h"

bool WidePath(const std::string& path, std::wstring& wide) {
    const std::string_view named(path.c_str());  // up to a NUL, as the file functions read it
    if (utf8::IsValid(named)) {
        const std::u16string units = utf8::ToUtf16(named);
        wide.assign(units.begin(), units.end());
        return true;
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], length);
    wide.pop_back();  // the terminating NUL
    return true;
}
