// Reporting failures that end the program. Nothing here may throw: it runs
// inside catch blocks at the boundary to the system.
#include "framework/win32/fatal_error.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "framework/core/exceptions.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/app_services.h"

namespace {

const char kOutOfMemory[] = "内存不足";
// The same texts in UTF-16, for a box shown when not even the conversion
// of a text finds memory.
const wchar_t kOutOfMemoryWide[] = L"内存不足";
const wchar_t kSystemErrorCaptionWide[] = L"系统错误";

const char kCannotContinue[] = "程序遇到无法继续的错误，即将退出。\r\n\r\n原因：";

// A task-modal error box without an owner; an empty text means memory ran
// out.
void ShowUnownedErrorBox(const CString& strText) noexcept {
    try {
        const std::wstring text = strText.IsEmpty() ? std::wstring(kOutOfMemoryWide) : WideFromText(strText);
        ::MessageBoxW(nullptr, text.c_str(), kSystemErrorCaptionWide, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    } catch (...) {
        ::MessageBoxW(nullptr, kOutOfMemoryWide, kSystemErrorCaptionWide, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
}

}  // namespace

CString DescribeCaughtException() noexcept {
    try {
        try {
            throw;
        } catch (const CMemoryException&) {
            return kOutOfMemory;
        } catch (const std::bad_alloc&) {
            return kOutOfMemory;
        } catch (const CException& e) {
            return CString(kCannotContinue) + e.Describe();
        } catch (const std::exception& e) {
            return CString(kCannotContinue) + e.what();
        } catch (...) {
            return "程序遇到未知的错误，即将退出。";
        }
    } catch (...) {
        // Building the text itself ran out of memory.
        return CString();
    }
}

void AfxReportFatalError(const CString& strText) noexcept {
    if (AfxMarkRunFailed()) {
        try {
            if (!AfxShowFatalError(strText.IsEmpty() ? CString(kOutOfMemory) : strText)) ShowUnownedErrorBox(strText);
        } catch (...) {
            ShowUnownedErrorBox(CString());
        }
    }
    ::PostQuitMessage(EXIT_FAILURE);
}

void AfxAbortOnCaughtException() noexcept { AfxReportFatalError(DescribeCaughtException()); }

void AfxReportCaughtException() noexcept {
    ShowUnownedErrorBox(DescribeCaughtException());
}
