// CQueryDlg: the main query dialog and the one main window. It holds all of
// the program's state for the whole run. Through CRouteSearch: the route
// table, the texts m_strStart, m_strEnd and m_strResult, the
// transfer limit m_nMaxChgTime and m_bMaxChgTimeChanged, the ranked-plans
// mode m_bRankedPlans and m_bRankedPlansChanged, and the searches.
// Here: the icon, the objects of the pickers and the two buttons, and the
// hand-off to the loader thread.
//
// Every member is in this folder, one file a job: query_dlg.cpp (the dialog
// itself, Clear and Exit), open_command.cpp (opening a data file or a feed,
// however it was chosen), startup_file.cpp (a file named on the command
// line), loader_owner.cpp (the loader's hooks), save_command.cpp (an
// imported network saved as a data file),
// show_command.cpp, limit_command.cpp, plans_command.cpp,
// plan_picture_command.cpp (the picture window of the ranked plans,
// ui/plan_picture_wnd.h), about_command.cpp,
// help_command.cpp and suggestion_commands.cpp (the pinyin suggestion list's
// hooks; the list itself is ui/pinyin_suggestions.h).
#pragma once

#include <memory>
#include <string>

#include "framework/win32/controls.h"
#include "framework/win32/dialog.h"
#include "res/resource.h"
#include "route/route_loader.h"
#include "route/win32/feed_import_thread.h"
#include "route/win32/loader_handoff.h"
#include "route/win32/locations_owner.h"
#include "search/route_search.h"
#include "ui/pinyin_suggestions.h"
#include "ui/plan_picture_wnd.h"

// Posted to the dialog by itself when it shows, if a file was named at start.
// WM_APP + 1 is the loader's picker batch (route/win32/picker_batch.h).
constexpr UINT WM_OPEN_STARTUP_FILE = WM_APP + 2;
// Sent to the dialog by its loader thread when the coordinates file cannot be
// used; LPARAM: the CUnusableCoordinates, alive until the send returns.
// WM_APP + 3 and + 4 are the import's (route/win32/feed_import_thread.h).
constexpr UINT WM_COORDINATES_UNUSABLE = WM_APP + 5;

// The title is this and the open file's or feed's name.
constexpr char kTitlePrefix[] = "Kelvaro ";
class CQueryDlg : public CDialog, public CRouteSearch, public CRouteLoaderOwner, public CLocationsOwner {
public:
    explicit CQueryDlg(CWnd* pParent = nullptr);
    // Destroys the members only; the route table (a base) owns the route
    // records and frees them (route_table.h). Waits first for a loader that
    // still runs.
    ~CQueryDlg() override;

    enum { IDD = IDD_QUERY_DIALOG };

    HICON m_hIcon;              // icon 128, shared, never destroyed
    CComboBox m_cbStart;        // control 1002
    CComboBox m_cbEnd;          // control 1003
    CButton m_btnShow;          // control 1006
    CButton m_btnClear;         // control 1007

    // What the loader needs of its owner (loader_owner.cpp).
    CRouteTable& LoaderRouteTable() override;
    CPickerList& LoaderStartPicker() override;
    CPickerList& LoaderEndPicker() override;
    // "内存不足" in a message box owned by the dialog; the loader and the
    // searches both report through it.
    void ReportOutOfMemory() override;
    void ReportFileError(const CFileException& error) override;
    void ReportMalformedLine(const CMalformedTextException& error) override;
    // Has the UI thread run the exit routine.
    void RequestExit() override;
    // True once an open or Exit has asked the running loader to stop.
    bool LoadShouldStop() override;
    // The coordinates file's outcome, from the loader thread
    // (loader_owner.cpp): the locations go to the search, a file that
    // cannot be used to the result box.
    void TakeStationLocations(CStationLocations locations) override;
    void ReportUnusableCoordinates(const std::string& path, const CString& strReason) override;

    // A data file or feed to open as soon as the window shows, as the open
    // command opens a chosen one (ui/startup_file.cpp); empty: none.
    void OpenAtStart(const CString& strPathName) { m_strStartupFile = strPathName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnFileOpen();
    void OnSaveDataFile();
    void OnExit();
    void OnAbout();
    void OnShow();
    void OnClear();
    void OnSetMaxChgTime();
    // Switches the ranked-plans mode and its check mark; the plans' order
    // and the walking limit (ui/plans_command.cpp).
    void OnRankedPlans();
    void OnPlanByChanges();
    void OnPlanByTime();
    void OnPlanByWalk();
    void OnWalkDistance();
    // Opens the picture window on the plan at the answer box's caret.
    void OnPlanPicture();
    void OnHelp();
    // A picker's edit text changed: the suggestion list follows it.
    void OnStartEditChange();
    void OnEndEditChange();
    // Carries out a batch of the loader's picker additions.
    LRESULT OnLoaderPickerBatch(WPARAM wParam, LPARAM lParam);
    // Opens the file given at start, once the window is on the screen.
    LRESULT OnOpenStartupFile(WPARAM wParam, LPARAM lParam);
    // An import thread has left its outcome (wParam: its serial number).
    LRESULT OnFeedImported(WPARAM wParam, LPARAM lParam);
    LRESULT OnFeedImportProgress(WPARAM wParam, LPARAM lParam);
    // Adds the line saying why the coordinates file cannot be used to the
    // result box.
    LRESULT OnCoordinatesUnusable(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The system menu's About item (ui/about_command.cpp).
    void AddAboutItemToSystemMenu();
    // The open path (ui/open_command.cpp): a chosen path goes to the
    // importer its name calls for, or is opened as a data file.
    void OpenChosenFile(const CString& strPathName);
    // Empties the table, the pickers and the texts, starts the loader,
    // names the file in the title.
    void OpenDataFile(const CString& strPathName);
    void ReportCannotStartLoader(DWORD dwError);
    // Enables Show and Clear and names the network in the title once its
    // loader has started.
    void ShowNetworkLoading(const CString& strName);
    // Empties the table, the pickers and the texts, and forgets an
    // imported network.
    void EmptyNetwork();
    // Starts importing the feed; the network loaded stays meanwhile.
    void OpenFeed(const CString& strPathName, FeedFormat format);
    // Loads the network of import nSerial, or tells why there is none.
    void TakeFeedImport(unsigned nSerial);
    void RestoreTitleAfterImport();
    void EnableSaveCommand(bool bEnable);
    void ChoosePlanOrder(PlanOrder order);
    // The menu's check and radio marks and enabled items as the ranked
    // settings stand.
    void ShowPlanSettingsInMenu();
    // After Show (bShown), Clear or an open (not): whether ranked plans are
    // shown now, the 方案图 item's state, and the picture window's plans.
    void FollowShownPlans(bool bShown);
    // The plan (from 0) on the answer box's line that holds the caret.
    int PlanAtResultCaret();
    // Writes the bytes whole or not at all; a failure is told with
    // pszCannotSave ("无法保存数据文件“") and the path, and answers false.
    bool SaveFileWhole(const CString& strPathName, const std::string& bytes, const char* pszCannotSave);
    CString m_strStartupFile;
    // Counts the opens; an import's outcome counts only while its open is
    // the newest.
    unsigned m_nOpenSerial = 0;
    // Importing: the title says so, and the one before it comes back should
    // the import give no network. The feed's name is UTF-8, as paths are.
    bool m_bImporting = false;
    CString m_strTitleBeforeImport;
    CString m_strImportingFeed;
    // The network imported last, as the data file's bytes, and its feed's
    // name, and its coordinates file's bytes: what the save command writes
    // and proposes. Null after a data file was opened.
    std::shared_ptr<const std::string> m_importedBytes;
    std::shared_ptr<const std::string> m_importedCoordinates;
    CString m_strImportedFeed;
    // An import's outcome that came during a search: taken when it ends.
    unsigned m_nImportPending = 0;
    // Set while Show answers a query; an Exit that arrives meanwhile (from
    // a message box the search shows) waits until the search has ended.
    bool m_bAnswering = false;
    bool m_bExitPending = false;

    // The loader thread, its picker batches and the stop before the table
    // is emptied (route/win32/loader_handoff.h).
    CLoaderHandoff m_loader{*this, m_cbStart, m_cbEnd};
    // The list of pinyin matches under a picker, over this dialog's table.
    CPinyinSuggestions m_suggestions{*this, *this};
    // Whether the result box shows ranked plans (at least one), and their
    // picture; the window is made when first asked for.
    bool m_bPlansShown = false;
    CPlanPictureWnd m_planPicture;
};
