// The main dialog as the loader's owner: its table, its pickers, the
// stations' locations, and the reports the loader makes to the user.
#include "framework/win32/api/wide_text.h"
#include "framework/win32/standard_ids.h"
#include "geo/coordinates_file.h"
#include "ui/query_dlg.h"

namespace {

// What the loader thread sends with WM_COORDINATES_UNUSABLE.
struct CUnusableCoordinates {
    std::string path;  // UTF-8; empty for an imported feed's bytes
    CString strReason;
};

}  // namespace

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

// Called by the loader thread only, like a read error part-way: the routes
// before the line are shown before the message.
void CQueryDlg::ReportMalformedLine(const CMalformedTextException& error) {
    m_loader.ShowQueuedEntries();
    MessageBox(FormatMalformedLineMessage(error).GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
}

// Posted, not sent: the loader thread must not wait for the UI thread here,
// and the exit routine must run on the UI thread.
void CQueryDlg::RequestExit() { PostMessage(WM_COMMAND, MAKEWPARAM(ID_EXIT, 0), 0); }

bool CQueryDlg::LoadShouldStop() { return m_loader.StopRequested(); }

LRESULT CQueryDlg::OnLoaderPickerBatch(WPARAM, LPARAM) {
    m_loader.CarryOutBatch();
    return 0;
}

// Called by the loader thread; the search takes the table's lock itself.
void CQueryDlg::TakeStationLocations(CStationLocations locations) { SetStationLocations(std::move(locations)); }

// Called by the loader thread: sent, not posted, so the text stays the
// loader's until the window's thread has shown it. A window that is gone
// answers at once.
void CQueryDlg::ReportUnusableCoordinates(const std::string& path, const CString& strReason) {
    CUnusableCoordinates unusable{path, strReason};
    SendMessage(WM_COORDINATES_UNUSABLE, 0, reinterpret_cast<LPARAM>(&unusable));
}

// One line after what the result box holds (an import's summary), set in
// the box alone: the pickers may hold what the rider is typing.
LRESULT CQueryDlg::OnCoordinatesUnusable(WPARAM, LPARAM lParam) {
    const auto& unusable = *reinterpret_cast<const CUnusableCoordinates*>(lParam);
    // An imported feed's coordinates are named as its saved file would be.
    const CString strPath = unusable.path.empty() ? m_strImportedFeed + ".geojson" : CString(unusable.path);
    const CString strLine = kCoordinatesMsgUnusable + TextFromPath(strPath) + "”：" + unusable.strReason + "。";
    m_strResult = m_strResult.IsEmpty() ? strLine : m_strResult + "\r\n" + strLine;
    CWnd* pResult = GetDlgItem(IDC_RESULT);
    if (pResult != nullptr) pResult->SetWindowText(m_strResult);
    return 0;
}
