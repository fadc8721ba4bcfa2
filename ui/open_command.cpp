// The one way a chosen file opens, whether it comes from the open dialog or
// from the command line at start (ui/startup_file.cpp): its name decides
// between a data file, read by a loader thread, and a feed, imported on a
// worker thread first (import/feed/feed_format.h keeps the list of formats
// that decides, and that the dialog's filter shows). Either way the network
// shown is emptied just before the new one loads, and the title names it.
// Paths are in UTF-8 here, as the loader and the importers take them; the
// title shows the name through the boundary.
//
// An import's outcome is posted back to the window (route/win32/
// loader_handoff.h tells how the two steps fit); until then the loaded
// network, its pickers and its title stay as they are, and the title says
// what is being imported.
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "import/feed/feed_format.h"
#include "import/feed/open_filter.h"
#include "ui/query_dlg.h"

namespace {

const char kCannotStartLoader[] = "无法开始读取数据文件";
const char kCannotStartImport[] = "无法开始导入线路数据";
const char kImportingTitleSuffix[] = "（正在导入…）";
// With the share of the input read: "（正在导入… 37%）".
const char kImportingTitleBeforePercent[] = "（正在导入… ";
const char kImportingTitleAfterPercent[] = "%）";

// The message with its paths turned into text the window shows.
CString TextOfImportMessage(const CImportMessage& message) {
    CString strText;
    for (const CImportMessage::Piece& piece : message.Pieces()) {
        strText += piece.isPath ? TextFromPath(CString(piece.bytes)) : CString(piece.bytes);
    }
    return strText;
}

}  // namespace

void CQueryDlg::OnFileOpen() {
    // No flag of our own demands an existing file: a typed name of a missing
    // file reaches the loader, which says so.
    const std::string filter = OpenDialogFilter();
    CFileDialog dlgFile(TRUE, DataFileExtension(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(),
                        this);
    if (dlgFile.DoModal() != IDOK) return;
    OpenChosenFile(dlgFile.GetPathName());
}

void CQueryDlg::OpenChosenFile(const CString& strPathName) {
    const FeedFormat format = FeedFormatOfPath(std::string(strPathName.View()));
    if (format == FeedFormat::dataFile) {
        OpenDataFile(strPathName);
    } else {
        OpenFeed(strPathName, format);
    }
}

void CQueryDlg::ReportCannotStartLoader(DWORD dwError) {
    MessageBox(DescribeSystemError(kCannotStartLoader, dwError).GetString(), kSystemErrorCaption,
               MB_OK | MB_ICONERROR);
}

// Also forgets a network imported from a feed, and the outcome of an import
// that has not arrived yet.
void CQueryDlg::EmptyNetwork() {
    m_importedBytes.reset();
    m_importedCoordinates.reset();
    EnableSaveCommand(false);
    // Its entries are the old network's: an import can end while the rider
    // types, and a field's text set here sends no edit change to close it.
    m_suggestions.Close();
    FollowShownPlans(false);
    if (GetRouteCount() == 0) return;
    m_cbStart.ResetContent();
    m_cbEnd.ResetContent();
    m_strResult = "";
    m_strStart = "";
    m_strEnd = "";
    DeleteAllRoutes();
    UpdateData(FALSE);
}

// Whatever the loader reads, a file or an import's bytes: the buttons work
// and the title names the network.
void CQueryDlg::ShowNetworkLoading(const CString& strName) {
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + TextFromPath(strName));
}

// A loader thread that cannot be started is told to the user; the buttons
// and the title then stay as they were.
void CQueryDlg::OpenDataFile(const CString& strPathName) {
    m_loader.StopLoader();
    ++m_nOpenSerial;
    m_bImporting = false;
    EmptyNetwork();

    DWORD dwError = 0;
    if (!m_loader.StartLoader(*this, strPathName, dwError, this)) {
        ReportCannotStartLoader(dwError);
        return;
    }
    ShowNetworkLoading(FileTitleOfName(FileNameOfPath(strPathName)));
}

// A running load or import stops first, as before any open; what it loaded
// stays until the import has given a network to replace it.
void CQueryDlg::OpenFeed(const CString& strPathName, FeedFormat format) {
    m_loader.StopLoader();
    const unsigned nSerial = ++m_nOpenSerial;
    DWORD dwError = 0;
    if (!m_loader.StartImport(m_hWnd, nSerial, format, std::string(strPathName.View()), dwError)) {
        MessageBox(DescribeSystemError(kCannotStartImport, dwError).GetString(), kSystemErrorCaption,
                   MB_OK | MB_ICONERROR);
        RestoreTitleAfterImport();
        return;
    }
    if (!m_bImporting) GetWindowText(m_strTitleBeforeImport);
    m_bImporting = true;
    m_strImportingFeed = CString(FeedNameOfPath(format, std::string(strPathName.View())));
    SetWindowText(kTitlePrefix + TextFromPath(m_strImportingFeed) + kImportingTitleSuffix);
}

void CQueryDlg::RestoreTitleAfterImport() {
    if (!m_bImporting) return;
    m_bImporting = false;
    SetWindowText(m_strTitleBeforeImport);
}

LRESULT CQueryDlg::OnFeedImported(WPARAM wParam, LPARAM) {
    const auto nSerial = static_cast<unsigned>(wParam);
    // The table cannot be emptied while a search reads it: Show takes the
    // outcome when its search has ended.
    if (m_bAnswering) {
        m_nImportPending = nSerial;
        return 0;
    }
    TakeFeedImport(nSerial);
    return 0;
}

// A late notice of an import that has been given up, or has given its
// outcome, changes nothing.
LRESULT CQueryDlg::OnFeedImportProgress(WPARAM wParam, LPARAM lParam) {
    if (static_cast<unsigned>(wParam) != m_nOpenSerial || !m_bImporting) return 0;
    SetWindowText(kTitlePrefix + TextFromPath(m_strImportingFeed) + kImportingTitleBeforePercent +
                  CString(std::to_string(static_cast<int>(lParam))) + kImportingTitleAfterPercent);
    return 0;
}

void CQueryDlg::TakeFeedImport(unsigned nSerial) {
    std::optional<CFeedImport> outcome = m_loader.TakeImport(nSerial);
    if (!outcome || nSerial != m_nOpenSerial) return;
    if (!outcome->imported) {
        RestoreTitleAfterImport();
        MessageBox(TextOfImportMessage(outcome->message).GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    m_bImporting = false;
    EmptyNetwork();
    DWORD dwError = 0;
    if (!m_loader.StartLoader(*this, outcome->bytes, dwError, this, outcome->coordinates)) {
        ReportCannotStartLoader(dwError);
        SetWindowText(kTitlePrefix);
        return;
    }
    m_importedBytes = outcome->bytes;
    m_importedCoordinates = outcome->coordinates;
    m_strImportedFeed = m_strImportingFeed;
    EnableSaveCommand(true);
    ShowNetworkLoading(m_strImportedFeed);
    // The summary says what the import left out or changed; the result box
    // holds it until the first answer.
    m_strResult = TextOfImportMessage(outcome->message);
    UpdateData(FALSE);
}
