// CFileDialog: the system's file-open (or save-as) dialog, run modally over
// the program's window.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "framework/core/object.h"
#include "framework/core/text.h"

class CWnd;

class CFileDialog : public CObject {
public:
    // lpszFilter is in the class library's form: pairs of a description and
    // a pattern, each ended by "|", the whole ended by another "|", e.g.
    // "文本文档 (*.txt)|*.txt||". lpszDefExt is added to a typed name that
    // has no extension. Without a parent, the main window owns the dialog.
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK when the user confirmed a file, IDCANCEL otherwise. A dialog the
    // system cannot show is reported in a message box and answers IDCANCEL.
    INT_PTR DoModal();

    // The chosen file's full path.
    CString GetPathName() const;
    // Its name without the folder.
    CString GetFileName() const;
    // Its name without the folder and without the last extension.
    CString GetFileTitle() const;

    OPENFILENAMEA m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::string m_strFilter;     // the system's form: parts ended by NULs
    std::string m_strDefExt;
    std::string m_fileBuffer;
};

// The filter in the system's form: every "|" that is a character of its
// own (not the second byte of a multibyte character) becomes a NUL.
std::string FilterToSystemForm(const char* lpszFilter);
// The last path component, after "\" or "/" stepping by whole characters.
CString FileNameOfPath(const CString& strPath);
// A file name without its last extension; a name that begins with its only
// dot keeps it.
CString FileTitleOfName(const CString& strName);
