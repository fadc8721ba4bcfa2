// The main dialog as the loader's owner: its table, its pickers, and the
// reports the loader makes to the user.
#include "framework/win32/standard_ids.h"
#include "ui/query_dlg.h"

CRouteTable& CQueryDlg::LoaderRouteTable() { return *this; }

CPickerList& CQueryDlg::LoaderStartPicker() { return m_loader.StartPicker(); }

CPickerList& CQueryDlg::LoaderEndPicker() { return m_loader.EndPicker(); }

void CQueryDlg::ReportOutOfMemory() { MessageBox(kOutOfMemoryText, kSystemErrorCaption, MB_OK | MB_ICONERROR); }

// Called by the loader thread only: what was added so far is shown before
// the message.
void CQueryDlg::ReportFileError(const CFileException& error) {
    m_loader.ShowQueuedEntries();
    MessageBox(FormatFileErrorMessage(error).GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
}

// Posted, not sent: the loader thread must not wait for the UI thread here,
// and the exit routine must run on the UI thread.
void CQueryDlg::RequestExit() { PostMessage(WM_COMMAND, MAKEWPARAM(ID_EXIT, 0), 0); }

bool CQueryDlg::LoadShouldStop() { return m_loader.StopRequested(); }

LRESULT CQueryDlg::OnLoaderPickerBatch(WPARAM, LPARAM) {
    m_loader.CarryOutBatch();
    return 0;
}
