// Opening a feed (a GTFS zip, a CPTOND stops layer, an OSM extract) from the
// window, and saving the network it gave as a data file. The import runs on
// a worker thread and the window takes its outcome when it is posted back
// (route/win32/loader_handoff.h tells how the two steps fit); until then the
// loaded network, its pickers and its title stay as they are, and the title
// says what is being imported.
#include "framework/core/output_file.h"
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "framework/core/file_error_text.h"
#include "ui/query_dlg.h"

namespace {

const char kImportingTitleSuffix[] = "（正在导入…）";
// With the share of the input read: "（正在导入… 37%）".
const char kImportingTitleBeforePercent[] = "（正在导入… ";
const char kImportingTitleAfterPercent[] = "%）";
const char kCannotStartImport[] = "无法开始导入线路数据";
const char kSaveFilter[] = "文本文档 (*.txt)|*.txt||";
const char kCannotSave[] = "无法保存数据文件“";

// The message with its paths turned into text the window shows.
CString TextOfImportMessage(const CImportMessage& message) {
    CString strText;
    for (const CImportMessage::Piece& piece : message.Pieces()) {
        strText += piece.isPath ? TextFromPath(CString(piece.bytes)) : CString(piece.bytes);
    }
    return strText;
}

}  // namespace

void CQueryDlg::OpenChosenFile(const CString& strPathName) {
    const FeedFormat format = FeedFormatOfPath(std::string(strPathName.View()));
    if (format == FeedFormat::dataFile) {
        OpenDataFile(strPathName);
    } else {
        OpenFeed(strPathName, format);
    }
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
    if (!m_loader.StartLoader(*this, outcome->bytes, dwError)) {
        ReportCannotStartLoader(dwError);
        SetWindowText(kTitlePrefix);
        return;
    }
    m_importedBytes = outcome->bytes;
    m_strImportedFeed = m_strImportingFeed;
    EnableSaveCommand(true);
    m_btnShow.EnableWindow(TRUE);
    m_btnClear.EnableWindow(TRUE);
    SetWindowText(kTitlePrefix + TextFromPath(m_strImportedFeed));
    // The summary says what the import left out or changed; the result box
    // holds it until the first answer.
    m_strResult = TextOfImportMessage(outcome->message);
    UpdateData(FALSE);
}

void CQueryDlg::EnableSaveCommand(bool bEnable) {
    // A window without its menu has no item to change.
    const HMENU hMenu = ::GetMenu(m_hWnd);
    if (hMenu != nullptr) ::EnableMenuItem(hMenu, ID_FILE_SAVE_DATA, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
}

// The saved file has the imported bytes exactly, written whole or not at
// all, so it opens later as the network did now. The dialog proposes the
// feed's name.
void CQueryDlg::OnSaveDataFile() {
    // The bytes of now: an import that ends while the dialog is open may
    // replace the network.
    const std::shared_ptr<const std::string> bytes = m_importedBytes;
    if (!bytes) return;
    const CString strProposed = m_strImportedFeed + "." + kDataFileExtension;
    CFileDialog dlgFile(FALSE, kDataFileExtension, strProposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        kSaveFilter, this);
    if (dlgFile.DoModal() != IDOK) return;
    const CString strPathName = dlgFile.GetPathName();
    COutputFileError error;
    if (WriteFileWhole(std::string(strPathName.View()), *bytes, error)) return;
    const CString strMessage =
        kCannotSave + TextFromPath(strPathName) + "”：" + CString(OutputFileReason(error)) + "。";
    MessageBox(strMessage.GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
}
