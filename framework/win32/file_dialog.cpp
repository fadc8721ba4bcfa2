// The file dialog and the name arithmetic on its answer. Paths are
// multibyte text, and a second byte of a GBK character can equal "\" or
// "|", so every scan steps by whole characters.
#include "framework/win32/file_dialog.h"

#include <cstring>

#include "framework/core/mbcs.h"
#include "framework/win32/fatal_error.h"
#include "framework/win32/win_app.h"
#include "framework/win32/wnd.h"

namespace {

// Room for long paths; the system answers FNERR_BUFFERTOOSMALL beyond it.
constexpr std::size_t kPathBufferSize = 32768;

template <typename Visit>
void ForEachCharacter(const std::string& text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t nLength = mbcs::CharLength(text.data(), text.size(), pos);
        visit(pos, nLength);
        pos += nLength;
    }
}

}  // namespace

std::string FilterToSystemForm(const char* lpszFilter) {
    std::string filter(lpszFilter ? lpszFilter : "");
    ForEachCharacter(filter, [&](std::size_t pos, std::size_t nLength) {
        if (nLength == 1 && filter[pos] == '|') filter[pos] = '\0';
    });
    // The system reads until two NULs in a row; the string's own ending NUL
    // is the second one after a filter that ends with "||".
    filter.push_back('\0');
    return filter;
}

CString FileNameOfPath(const CString& strPath) {
    const std::string& path = strPath.Bytes();
    std::size_t nNameStart = 0;
    ForEachCharacter(path, [&](std::size_t pos, std::size_t nLength) {
        if (nLength == 1 && (path[pos] == '\\' || path[pos] == '/')) nNameStart = pos + 1;
    });
    return CString(path.substr(nNameStart));
}

CString FileTitleOfName(const CString& strName) {
    const std::string& name = strName.Bytes();
    std::size_t nLastDot = std::string::npos;
    ForEachCharacter(name, [&](std::size_t pos, std::size_t nLength) {
        if (nLength == 1 && name[pos] == '.') nLastDot = pos;
    });
    if (nLastDot == std::string::npos || nLastDot == 0) return strName;
    return CString(name.substr(0, nLastDot));
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_pParentWnd(pParentWnd),
      m_strFilter(FilterToSystemForm(lpszFilter)),
      m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_fileBuffer(kPathBufferSize, '\0') {
    if (lpszFileName) std::strncpy(m_fileBuffer.data(), lpszFileName, kPathBufferSize - 1);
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
    const BOOL bConfirmed = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    if (bConfirmed) return IDOK;
    const DWORD dwError = ::CommDlgExtendedError();
    if (dwError != 0) {
        const CString strText = CString("无法打开文件对话框（错误代码 ") +
                                CString::FromInt(static_cast<long long>(dwError)) + "）。";
        ::MessageBoxA(m_ofn.hwndOwner, strText.GetString(), "系统错误", MB_OK | MB_ICONERROR);
    }
    return IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_fileBuffer.c_str()); }

CString CFileDialog::GetFileName() const { return FileNameOfPath(GetPathName()); }

CString CFileDialog::GetFileTitle() const { return FileTitleOfName(GetFileName()); }
