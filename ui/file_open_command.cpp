// The open command of the main dialog: choosing a data file and starting
// its loader thread; a feed chosen in the same dialog is imported first
// (ui/feed_open_command.cpp). A file named on the command line takes the
// same path from OpenChosenFile on (ui/startup_file.cpp). Paths are in UTF-8
// here, as the loader takes them; the title shows the name through the
// boundary.
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "ui/query_dlg.h"

namespace {

// Data files first, as they always were; then each feed format the window
// imports, and all of them together.
const char kDataFileFilter[] =
    "文本文档 (*.txt)|*.txt|"
    "GTFS 数据 (*.zip)|*.zip|"
    "CPTOND-2025 站点图层 (*_stops.dbf)|*_stops.dbf|"
    "OpenStreetMap 数据 (*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz)|*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz|"
    "所有可打开的文件|*.txt;*.zip;*_stops.dbf;*.osm.pbf;*.osm;*.osm.bz2;*.osm.gz||";
const char kCannotStartLoader[] = "无法开始读取数据文件";

}  // namespace

void CQueryDlg::ReportCannotStartLoader(DWORD dwError) {
    MessageBox(DescribeSystemError(kCannotStartLoader, dwError).GetString(), kSystemErrorCaption,
               MB_OK | MB_ICONERROR);
}

// A thread that cannot be started is told to the user; the buttons and the
// title then stay as they were.
bool CQueryDlg::StartLoaderThread(const CString& strPathName) {
    DWORD dwError = 0;
    if (m_loader.StartLoader(*this, strPathName, dwError)) return true;
    ReportCannotStartLoader(dwError);
    return false;
}

void CQueryDlg::OnFileOpen() {
    // No flag of our own demands an existing file: a typed name of a missing
    // file reaches the loader, which says so.
    CFileDialog dlgFile(TRUE, kDataFileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDataFileFilter,
                        this);
    if (dlgFile.DoModal() != IDOK) return;
    OpenChosenFile(dlgFile.GetPathName());
}

// Also forgets a network imported from a feed, and the outcome of an import
// that has not arrived yet.
void CQueryDlg::EmptyNetwork() {
    m_importedBytes.reset();
    EnableSaveCommand(false);
    // Its entries are the old network's: an import can end while the rider
    // types, and a field's text set here sends no edit change to close it.
    m_suggestions.Close();
    if (GetRouteCount() == 0) return;
    m_cbStart.ResetContent();
    m_cbEnd.ResetContent();
    m_strResult = "";
    m_strStart = "";
    m_strEnd = "";
    DeleteAllRoutes();
    UpdateData(FALSE);
}

void CQueryDlg::OpenDataFile(const CString& strPathName) {
    m_loader.StopLoader();
    ++m_nOpenSerial;
    m_bImporting = false;
    EmptyNetwork();

    if (!StartLoaderThread(strPathName)) return;
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + TextFromPath(FileTitleOfName(FileNameOfPath(strPathName))));
}
