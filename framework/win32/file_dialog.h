// CFileDialog: the system's file-open (or save-as) dialog, run modally over
// the program's window. Its texts are the program's (GB18030) and its paths
// are in the UTF-8 form that the file functions take (api/wide_text.h); the
// dialog itself is the W one, so a path may hold any character.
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
    // has no extension. lpszFileName, a path, is what the name field shows
    // first. Without a parent, the main window owns the dialog.
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    // IDOK when the user confirmed a file, IDCANCEL otherwise. A dialog the
    // system cannot show is reported in a message box and answers IDCANCEL.
    INT_PTR DoModal();

    // The chosen file's full path, in UTF-8.
    CString GetPathName() const;
    // Its name without the folder.
    CString GetFileName() const;
    // Its name without the folder and without the last extension.
    CString GetFileTitle() const;

    OPENFILENAMEW m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::wstring m_strFilter;     // the system's form: parts ended by NULs
    std::wstring m_strDefExt;
    std::wstring m_fileBuffer;
};

// The filter in the system's form, in UTF-16: every "|" becomes a NUL (a
// byte "|" inside a two-byte character is part of that character).
std::wstring FilterToSystemForm(const char* lpszFilter);
// Name arithmetic on paths in UTF-8, where "\", "/" and "." are never part
// of another character.
// The last path component, after "\" or "/".
CString FileNameOfPath(const CString& strPath);
// A file name without its last extension; a name that begins with its only
// dot keeps it.
CString FileTitleOfName(const CString& strName);
