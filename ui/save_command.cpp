// Saving the network a feed gave (ui/open_command.cpp imports it) as a
// data file and its coordinates file beside it.
#include <algorithm>
#include <string_view>

#include "framework/core/file_error_text.h"
#include "framework/core/output_file.h"
#include "framework/win32/api/system_error.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/file_dialog.h"
#include "geo/coordinates_file.h"
#include "import/feed/feed_format.h"
#include "import/feed/open_filter.h"
#include "ui/query_dlg.h"

namespace {

const char kCannotSave[] = "无法保存数据文件“";
const char kCannotSaveCoordinates[] = "无法保存坐标文件“";
const char kMsgSameNameAsCoordinates[] = "”：这个名字留给它的坐标文件，请换一个扩展名。";

// Windows file names ignore letter case: "BUS.GeoJSON" is its own
// coordinates file too.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// Says which file could not be written and why; false when it could not.
bool CQueryDlg::SaveFileWhole(const CString& strPathName, const std::string& bytes, const char* pszCannotSave) {
    COutputFileError error;
    if (WriteFileWhole(std::string(strPathName.View()), bytes, error)) return true;
    const CString strMessage =
        pszCannotSave + TextFromPath(strPathName) + "”：" + CString(OutputFileReason(error)) + "。";
    MessageBox(strMessage.GetString(), kSystemErrorCaption, MB_OK | MB_ICONERROR);
    return false;
}

void CQueryDlg::EnableSaveCommand(bool bEnable) {
    // A window without its menu has no item to change.
    const HMENU hMenu = ::GetMenu(m_hWnd);
    if (hMenu != nullptr) ::EnableMenuItem(hMenu, ID_FILE_SAVE_DATA, MF_BYCOMMAND | (bEnable ? MF_ENABLED : MF_GRAYED));
}

// The saved files have the imported bytes exactly, each written whole or
// not at all, so they open later as the network did now. The dialog
// proposes the feed's name. The coordinates file goes first, as the import
// commands write it: when it cannot be written, an old data file of that
// name stays as it was.
void CQueryDlg::OnSaveDataFile() {
    // The bytes of now: an import that ends while the dialog is open may
    // replace the network.
    const std::shared_ptr<const std::string> bytes = m_importedBytes;
    const std::shared_ptr<const std::string> coordinates = m_importedCoordinates;
    if (!bytes || !coordinates) return;
    const CString strProposed = m_strImportedFeed + "." + DataFileExtension();
    const std::string filter = SaveDialogFilter();
    CFileDialog dlgFile(FALSE, DataFileExtension(), strProposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        filter.c_str(), this);
    if (dlgFile.DoModal() != IDOK) return;
    const CString strPathName = dlgFile.GetPathName();
    const CString strCoordinatesPath(CoordinatesPathFor(std::string(strPathName.View())));
    // A data file named *.geojson would be its own coordinates file.
    if (SameIgnoringAsciiCase(strCoordinatesPath.View(), strPathName.View())) {
        MessageBox((kCannotSave + TextFromPath(strPathName) + kMsgSameNameAsCoordinates).GetString(),
                   kSystemErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (!SaveFileWhole(strCoordinatesPath, *coordinates, kCannotSaveCoordinates)) return;
    SaveFileWhole(strPathName, *bytes, kCannotSave);
}
