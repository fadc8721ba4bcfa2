// Turns GetLastError codes into readable text through FormatMessageA, in the
// ANSI code page like every other text of the program.
#include "framework/win32/api/system_error.h"

namespace {

CString ErrorCodeText(DWORD dwError) {
    return CString("错误代码 ") + CString::FromInt(static_cast<long long>(dwError));
}

}  // namespace

CString SystemErrorText(DWORD dwError) {
    char* pszBuffer = nullptr;
    const DWORD nLength = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError,
        0, reinterpret_cast<char*>(&pszBuffer), 0, nullptr);
    if (nLength == 0 || pszBuffer == nullptr) return ErrorCodeText(dwError);
    CString strText(pszBuffer, static_cast<int>(nLength));
    LocalFree(pszBuffer);
    // The system's texts end with a line end that would only add an empty
    // line to a message box.
    strText.TrimRight();
    return strText.IsEmpty() ? ErrorCodeText(dwError) : strText;
}

CString DescribeSystemError(const CString& strWhat, DWORD dwError) {
    return strWhat + "：" + SystemErrorText(dwError) + "（" + ErrorCodeText(dwError) + "）";
}
