// The main dialog itself: construction and destruction, data exchange, the
// message map, initialisation, painting while minimised, Clear and Exit.
#include "ui/query_dlg.h"

#include "framework/win32/api/paint_context.h"
#include "framework/win32/data_exchange.h"
#include "framework/win32/standard_ids.h"
#include "framework/win32/win_app.h"

CQueryDlg::CQueryDlg(CWnd* pParent) : CDialog(IDD, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {
    // Without its table, Ctrl+O does nothing and the menu item still opens
    // a file.
    LoadAccelTable(IDR_MAINFRAME);
}

// The dialog object must outlive its loader, also when the program ends
// another way than through Exit (a failure the class library reported): by
// now the window is gone, so the loader's picker calls fail at once and it
// stops at its next line.
CQueryDlg::~CQueryDlg() { m_loader.StopLoader(); }

void CQueryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_START, m_strStart);
    DDX_CBString(pDX, IDC_END, m_strEnd);
    DDX_Text(pDX, IDC_RESULT, m_strResult);
    DDX_Control(pDX, IDC_START, m_cbStart);
    DDX_Control(pDX, IDC_END, m_cbEnd);
    DDX_Control(pDX, IDC_SHOW, m_btnShow);
    DDX_Control(pDX, IDC_CLEAR, m_btnClear);
}

// Commands match with notification code 0: menu items and button clicks.
BEGIN_MESSAGE_MAP(CQueryDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE_DATA, OnSaveDataFile)
    ON_COMMAND(ID_EXIT, OnExit)
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_COMMAND(IDC_SHOW, OnShow)
    ON_COMMAND(IDC_CLEAR, OnClear)
    ON_COMMAND(IDCANCEL, OnExit)
    ON_COMMAND(ID_SET_MAX_CHG_TIME, OnSetMaxChgTime)
    ON_COMMAND(ID_RANKED_PLANS, OnRankedPlans)
    ON_COMMAND(ID_PLAN_BY_CHANGES, OnPlanByChanges)
    ON_COMMAND(ID_PLAN_BY_TIME, OnPlanByTime)
    ON_COMMAND(ID_PLAN_BY_WALK, OnPlanByWalk)
    ON_COMMAND(ID_WALK_DISTANCE, OnWalkDistance)
    ON_COMMAND(ID_PLAN_PICTURE, OnPlanPicture)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_CONTROL(CBN_EDITCHANGE, IDC_START, OnStartEditChange)
    ON_CONTROL(CBN_EDITCHANGE, IDC_END, OnEndEditChange)
    ON_MESSAGE(WM_LOADER_PICKER_BATCH, OnLoaderPickerBatch)
    ON_MESSAGE(WM_OPEN_STARTUP_FILE, OnOpenStartupFile)
    ON_MESSAGE(WM_FEED_IMPORTED, OnFeedImported)
    ON_MESSAGE(WM_FEED_IMPORT_PROGRESS, OnFeedImportProgress)
    ON_MESSAGE(WM_COORDINATES_UNUSABLE, OnCoordinatesUnusable)
END_MESSAGE_MAP()

BOOL CQueryDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    AddAboutItemToSystemMenu();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_suggestions.WatchPicker(m_cbStart);
    m_suggestions.WatchPicker(m_cbEnd);
    // Nothing to show or clear until a data file is being loaded.
    m_btnShow.EnableWindow(FALSE);
    m_btnClear.EnableWindow(FALSE);
    ShowPlanSettingsInMenu();
    // Posted, so that a message about the file appears over the shown
    // window; should the queue refuse it, the file is opened now.
    if (!m_strStartupFile.IsEmpty() && !PostMessage(WM_OPEN_STARTUP_FILE, 0, 0)) OpenChosenFile(m_strStartupFile);
    return TRUE;
}

void CQueryDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintContext dc(m_hWnd);
    // Without a context there is nothing to draw on; the system asks again
    // at the next change.
    if (dc.GetSafeHdc() == nullptr) return;
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect{};
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - cxIcon + 1) / 2;
    const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR CQueryDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CQueryDlg::OnClear() {
    m_strStart = "";
    m_strEnd = "";
    m_strResult = "";
    UpdateData(FALSE);
    FollowShownPlans(false);
}

void CQueryDlg::OnExit() {
    // The routes cannot go while a search reads them: Show exits for us
    // when its search has ended.
    if (m_bAnswering) {
        m_bExitPending = true;
        return;
    }
    m_loader.StopLoader();
    // An import's outcome already posted is dispatched before the quit
    // message; it must find its open outdated.
    ++m_nOpenSerial;
    DeleteAllRoutes();
    // The modal loop ends on the quit message; start-up then returns and
    // the process ends with code 0.
    PostQuitMessage(0);
}
