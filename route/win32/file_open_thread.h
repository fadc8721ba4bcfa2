// CFileOpenThread: the loader thread of one open command. It runs the
// data-file loader for its path into the main dialog and ends; the class
// library deletes the object as the thread ends.
//
// After the load the thread hands the last batch of picker additions to the
// UI thread. Its last act is to tell the dialog's loader gate that it has
// finished (also when the loader ended by an exception), so whoever waits to
// empty the table (a new open, Exit) may go on; after that the thread
// touches neither the dialog nor the table.
#pragma once

#include "framework/core/text.h"
#include "framework/win32/win_thread.h"

class CQueryDlg;

class CFileOpenThread : public CWinThread {
    DECLARE_DYNCREATE(CFileOpenThread)

public:
    // For dynamic creation only: no path, no dialog.
    CFileOpenThread() = default;
    // The dialog to fill (not owned) and the full path of the data file.
    CFileOpenThread(CQueryDlg* pDlg, CString strPathName);
    ~CFileOpenThread() override = default;

    // Loads the file and answers FALSE: the thread ends without a message
    // loop.
    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_strPathName;
    CQueryDlg* m_pDlg = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void FinishPickers();
};
