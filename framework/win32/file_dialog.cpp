// The file dialog and the name arithmetic on its answer. The dialog works in
// UTF-16; its answer is handed on in UTF-8, where a byte "\\", "/" or "."
// is always that character, so the names are found by plain byte scans.
#include "framework/win32/file_dialog.h"

#include "framework/win32/api/wide_text.h"
#include "framework/win32/app_services.h"
#include "framework/win32/fatal_error.h"
#include "framework/win32/wnd.h"

namespace {

// Room for long paths; the system answers FNERR_BUFFERTOOSMALL beyond it.
constexpr std::size_t kPathBufferSize = 32768;

// The name field's first text in a buffer of that room, cut short if need be.
std::wstring InitialFileBuffer(const char* lpszFileName) {
    std::wstring buffer = lpszFileName ? WideFromPath(lpszFileName) : std::wstring();
    buffer.resize(kPathBufferSize - 1, L'\0');
    buffer.push_back(L'\0');
    return buffer;
}

}  // namespace

std::wstring FilterToSystemForm(const char* lpszFilter) {
    std::wstring filter = WideFromText(lpszFilter);
    for (wchar_t& ch : filter) {
        if (ch == L'|') ch = L'\0';
    }
    // The system reads until two NULs in a row; the string's own ending NUL
    // is the second one after a filter that ends with "||".
    filter.push_back(L'\0');
    return filter;
}

CString FileNameOfPath(const CString& strPath) {
    const std::string_view path = strPath.View();
    const std::size_t nLastSeparator = path.find_last_of("\\/");
    return nLastSeparator == std::string_view::npos ? strPath : CString(path.substr(nLastSeparator + 1));
}

CString FileTitleOfName(const CString& strName) {
    const std::string_view name = strName.View();
    const std::size_t nLastDot = name.rfind('.');
    if (nLastDot == std::string_view::npos || nLastDot == 0) return strName;
    return CString(name.substr(0, nLastDot));
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_pParentWnd(pParentWnd),
      m_strFilter(FilterToSystemForm(lpszFilter)),
      m_strDefExt(WideFromText(lpszDefExt)),
      m_fileBuffer(InitialFileBuffer(lpszFileName)) {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFilter = lpszFilter ? m_strFilter.c_str() : nullptr;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(kPathBufferSize);
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.c_str() : nullptr;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ofn.hwndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    m_ofn.hInstance = AfxGetInstanceHandle();
    const BOOL bConfirmed = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    if (bConfirmed) return IDOK;
    const DWORD dwError = ::CommDlgExtendedError();
    if (dwError != 0) {
        const CString strText = CString("无法打开文件对话框（错误代码 ") +
                                CString::FromInt(static_cast<long long>(dwError)) + "）。";
        ::MessageBoxW(m_ofn.hwndOwner, WideFromText(strText).c_str(), L"系统错误", MB_OK | MB_ICONERROR);
    }
    return IDCANCEL;
}

CString CFileDialog::GetPathName() const { return PathFromWide(m_fileBuffer.c_str()); }

CString CFileDialog::GetFileName() const { return FileNameOfPath(GetPathName()); }

CString CFileDialog::GetFileTitle() const { return FileTitleOfName(GetFileName()); }
