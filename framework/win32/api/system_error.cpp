// Turns GetLastError codes into readable text through FormatMessageW,
// converted at the boundary like every other text of the program.
#include "framework/win32/api/system_error.h"

#include <memory>
#include <string_view>

#include "framework/win32/api/wide_text.h"

namespace {

// The system's buffer goes back with LocalFree, also when converting throws.
struct CLocalMemory {
    void operator()(wchar_t* pBuffer) const { ::LocalFree(pBuffer); }
};

CString ErrorCodeText(DWORD dwError) {
    return CString("错误代码 ") + CString::FromInt(static_cast<long long>(dwError));
}

}  // namespace

CString SystemErrorText(DWORD dwError) {
    wchar_t* pszBuffer = nullptr;
    const DWORD nLength = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError,
        0, reinterpret_cast<wchar_t*>(&pszBuffer), 0, nullptr);
    if (nLength == 0 || pszBuffer == nullptr) return ErrorCodeText(dwError);
    const std::unique_ptr<wchar_t, CLocalMemory> owner(pszBuffer);
    CString strText = TextFromWide(std::wstring_view(pszBuffer, nLength));
    // The system's texts end with a line end that would only add an empty
    // line to a message box.
    strText.TrimRight();
    return strText.IsEmpty() ? ErrorCodeText(dwError) : strText;
}

CString DescribeSystemError(const CString& strWhat, DWORD dwError) {
    return strWhat + "：" + SystemErrorText(dwError) + "（" + ErrorCodeText(dwError) + "）";
}
