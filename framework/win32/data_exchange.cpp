// The exchange routines. Text crosses the boundary (api/wide_text.h) both
// ways, so a member read back from its control has the bytes it was given.
#include "framework/win32/data_exchange.h"

#include <string>

#include "framework/win32/api/wide_text.h"
#include "framework/win32/api/window_text.h"
#include "framework/win32/wnd.h"
#include "framework/win32/win32_exceptions.h"

// CWnd's member lives here, beside the exchange it drives, so that the
// window class needs nothing of the exchange.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

HWND CDataExchange::PrepareCtrl(int nIDC) const {
    HWND hCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hCtrl == nullptr) {
        throw CResourceException("对话框中缺少控件 " + std::to_string(nIDC));
    }
    return hCtrl;
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hCombo = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ReadWindowText(hCombo);
        return;
    }
    // The list's prefix search answers CB_ERR for an empty text, so an
    // empty member empties the edit field even when the list has entries.
    const std::wstring wide = WideFromText(value);
    const LRESULT nFound =
        ::SendMessageW(hCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    if (nFound == CB_ERR) WriteWindowText(hCombo, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = ReadWindowText(hCtrl);
    } else {
        WriteWindowText(hCtrl, value);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) return;
    rControl.Attach(pDX->PrepareCtrl(nIDC));
    pDX->m_pDlgWnd->NoteAttachedChild(&rControl);
}
