// Saving the network a feed gave (ui/open_command.cpp imports it) as a
// data file.
#include "framework/core/file_error_text.h"
#include "framework/core/output_file.h"
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "import/feed/feed_format.h"
#include "import/feed/open_filter.h"
#include "ui/query_dlg.h"

namespace {

const char kCannotSave[] = "无法保存数据文件“";

}  // namespace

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
    const CString strProposed = m_strImportedFeed + "." + DataFileExtension();
    const std::string filter = SaveDialogFilter();
    CFileDialog dlgFile(FALSE, DataFileExtension(), strProposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        filter.c_str(), this);
    if (dlgFile.DoModal() != IDOK) return;
    const CString strPathName = dlgFile.GetPathName();
    COutputFileError error;
    if (WriteFileWhole(std::string(strPathName.View()), *bytes, error)) return;
    const CString strMessage =
        kCannotSave + TextFromPath(strPathName) + "”：" + CString(OutputFileReason(error)) + "。";
    MessageBox(strMessage.GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
}
