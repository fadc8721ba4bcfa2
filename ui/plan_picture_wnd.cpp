// The picture window: its chooser, its keys, painting and the copy.
#include "ui/plan_picture_wnd.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/win32/api/paint_context.h"
#include "framework/win32/api/wide_text.h"
#include "framework/win32/app_services.h"

namespace {

constexpr int kChooserId = 1001;
// The bar above the picture that holds the chooser and its label.
constexpr int kBarHeight = 36;
constexpr int kLabelLeft = 10, kLabelWidth = 40, kChooserLeft = 52, kChooserTop = 7, kChooserWidth = 120;
// The dropped list's height: room for ten plans.
constexpr int kChooserListHeight = 240;
constexpr int kInitialWidth = 640, kInitialHeight = 480;
constexpr int kMinWidth = 320, kMinHeight = 240;
// The dialog's font, 9 points at 96 dots an inch.
constexpr double kControlFontSize = 12;

// What Ctrl+C types: the copy is taken from the character rather than from
// the key, so it follows the keyboard's own notion of Ctrl.
constexpr WPARAM kCopyCharacter = 0x03;

}  // namespace

BEGIN_MESSAGE_MAP(CPlanPictureWnd, CTopLevelWnd)
    ON_MESSAGE(WM_SIZE, OnSize)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBackground)
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
    ON_MESSAGE(WM_CHAR, OnChar)
    ON_MESSAGE(WM_ACTIVATE, OnActivate)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLeftButtonDown)
    ON_MESSAGE(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    ON_CONTROL(CBN_SELCHANGE, kChooserId, OnChooserChange)
END_MESSAGE_MAP()

// The subclass goes before the chooser does, and the chooser object before
// the window: the base class destroys the window.
CPlanPictureWnd::~CPlanPictureWnd() { m_chooserKeys.Detach(); }

bool CPlanPictureWnd::ShowPlans(CWnd* pOwner, std::vector<CPlanFigureInput> plans, int nChosen) {
    const bool bFirstTime = m_hWnd == nullptr;
    if (bFirstTime && !CreateTopLevel(pOwner, "方案图", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kInitialWidth,
                                      kInitialHeight)) {
        return false;
    }
    m_plans = std::move(plans);
    m_nShown = nChosen >= 0 && nChosen < static_cast<int>(m_plans.size()) ? nChosen : 0;
    FillChooser();
    // Placed once; later the window opens where the rider left it.
    if (bFirstTime) CenterWindow();
    ::ShowWindow(m_hWnd, IsIconic() ? SW_RESTORE : SW_SHOW);
    // The system may keep another program in front; the window shows anyway.
    ::SetForegroundWindow(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return true;
}

void CPlanPictureWnd::ReplacePlans(std::vector<CPlanFigureInput> plans) {
    if (m_hWnd == nullptr) return;
    if (plans.empty()) {
        m_plans.clear();
        Close();
        return;
    }
    m_plans = std::move(plans);
    if (m_nShown >= static_cast<int>(m_plans.size())) m_nShown = 0;
    FillChooser();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPlanPictureWnd::Close() {
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    // The owner takes the focus back, rather than whatever window the
    // system would pick.
    const HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    ::ShowWindow(m_hWnd, SW_HIDE);
    if (hOwner != nullptr) ::SetForegroundWindow(hOwner);
}

void CPlanPictureWnd::Copy() {
    if (m_plans.empty() || !m_pFonts) return;
    const CPlanFigure figure = LayOutShownPlan(PictureRect());
    const HDC hWindowDC = ::GetDC(m_hWnd);
    HBITMAP hBitmap = hWindowDC ? PlanFigureBitmap(hWindowDC, figure, *m_pFonts) : nullptr;
    if (hWindowDC) ::ReleaseDC(m_hWnd, hWindowDC);
    bool bPlaced = false;
    if (hBitmap && ::OpenClipboard(m_hWnd)) {
        // Once placed, the clipboard owns the bitmap.
        bPlaced = ::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, hBitmap) != nullptr;
        ::CloseClipboard();
    }
    if (bPlaced) return;
    if (hBitmap) ::DeleteObject(hBitmap);
    MessageBox("无法把方案图复制到剪贴板。", "方案图", MB_OK | MB_ICONWARNING);
}

bool CPlanPictureWnd::OnCreated() {
    // Without a context of its own the fonts measure nothing and the
    // layout estimates the widths, as the SVG's does.
    m_measureDC.reset(::CreateCompatibleDC(nullptr));
    m_pFonts = std::make_unique<CPictureFonts>(m_measureDC.get());
    return CreateChooser();
}

bool CPlanPictureWnd::CreateChooser() {
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    const std::wstring label = WideFromText("方案：");
    m_hLabel = ::CreateWindowExW(0, L"STATIC", label.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, kLabelLeft,
                                 kChooserTop + 4, kLabelWidth, 20, m_hWnd, nullptr, hInstance, nullptr);
    const HWND hChooser = ::CreateWindowExW(
        0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kChooserLeft,
        kChooserTop, kChooserWidth, kChooserListHeight, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChooserId)), hInstance, nullptr);
    if (m_hLabel == nullptr || hChooser == nullptr) return false;
    m_cbChooser.Attach(hChooser);
    NoteAttachedChild(&m_cbChooser);
    // The dialog's font; the system's own where it cannot be made.
    const HFONT hFont = m_pFonts->Font(kControlFontSize, false);
    if (hFont != nullptr) {
        ::SendMessageW(m_hLabel, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        ::SendMessageW(hChooser, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    return m_chooserKeys.Attach(hChooser, [this](UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
        return HandleChooserMessage(nMessage, wParam, lParam, lResult);
    });
}

void CPlanPictureWnd::FillChooser() {
    m_cbChooser.ResetContent();
    for (std::size_t i = 0; i < m_plans.size(); ++i) {
        const CString strItem = CString("方案") + CString::FromInt(static_cast<int>(i) + 1);
        m_cbChooser.AddString(strItem.GetString());
    }
    m_cbChooser.SetCurSel(m_nShown);
}

void CPlanPictureWnd::OnChooserChange() {
    const int nChosen = m_cbChooser.GetCurSel();
    if (nChosen < 0 || nChosen >= static_cast<int>(m_plans.size())) return;
    m_nShown = nChosen;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CPlanPictureWnd::HandleWindowKey(WPARAM wKey) {
    if (wKey == VK_ESCAPE) {
        Close();
    } else if (wKey == VK_TAB) {
        // The chooser is the window's one control: Tab and Shift+Tab both
        // reach it.
        ::SetFocus(m_cbChooser.m_hWnd);
    } else {
        return false;
    }
    return true;
}

// The chooser keeps its own keys (the arrows, and Esc while its list is
// dropped); the window's keys reach the window, and the characters of Esc
// and Tab are swallowed so that the control does not beep at them.
bool CPlanPictureWnd::HandleChooserMessage(UINT nMessage, WPARAM wParam, LPARAM, LRESULT& lResult) {
    lResult = 0;
    if (nMessage == WM_CHAR && wParam == kCopyCharacter) {
        Copy();
        return true;
    }
    if (nMessage == WM_CHAR) return wParam == VK_ESCAPE || wParam == VK_TAB;
    if (nMessage != WM_KEYDOWN) return false;
    if (m_cbChooser.SendMessage(CB_GETDROPPEDSTATE) != 0) return false;
    return HandleWindowKey(wParam);
}

RECT CPlanPictureWnd::PictureRect() const {
    RECT rect{};
    GetClientRect(&rect);
    rect.top = std::min<LONG>(kBarHeight, rect.bottom);
    return rect;
}

CPlanFigure CPlanPictureWnd::LayOutShownPlan(const RECT& rcPicture) {
    CPictureFonts& fonts = *m_pFonts;
    return LayOutPlanFigure(m_plans[m_nShown], rcPicture.right - rcPicture.left, rcPicture.bottom - rcPicture.top,
                            [&fonts](const CString& strText, double dSize) { return fonts.TextWidth(strText, dSize); });
}

LRESULT CPlanPictureWnd::OnSize(WPARAM, LPARAM) {
    // The whole picture is laid out anew for the size; painting it whole
    // over the old one, without erasing first, keeps it from flickering.
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CPlanPictureWnd::OnEraseBackground(WPARAM, LPARAM) { return 1; }

LRESULT CPlanPictureWnd::OnPaintMessage(WPARAM, LPARAM) {
    CPaintContext dc(m_hWnd);
    const HDC hDC = dc.GetSafeHdc();
    if (hDC == nullptr) return 0;
    RECT rcBar{};
    GetClientRect(&rcBar);
    const RECT rcPicture = PictureRect();
    rcBar.bottom = rcPicture.top;
    ::FillRect(hDC, &rcBar, ::GetSysColorBrush(COLOR_BTNFACE));
    if (rcPicture.bottom <= rcPicture.top || m_plans.empty() || !m_pFonts) return 0;
    const CPlanFigure figure = LayOutShownPlan(rcPicture);
    POINT ptOldOrigin{};
    if (!::SetViewportOrgEx(hDC, rcPicture.left, rcPicture.top, &ptOldOrigin)) return 0;
    // Without the off-screen bitmap there is no picture; white stands in.
    if (!PaintPlanFigure(hDC, figure, *m_pFonts)) {
        const RECT rcBlank{0, 0, rcPicture.right - rcPicture.left, rcPicture.bottom - rcPicture.top};
        ::FillRect(hDC, &rcBlank, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ::SetViewportOrgEx(hDC, ptOldOrigin.x, ptOldOrigin.y, nullptr);
    return 0;
}

LRESULT CPlanPictureWnd::OnCloseMessage(WPARAM, LPARAM) {
    Close();
    return 0;
}

LRESULT CPlanPictureWnd::OnKeyDown(WPARAM wParam, LPARAM) {
    if (!HandleWindowKey(wParam)) Default();
    return 0;
}

LRESULT CPlanPictureWnd::OnChar(WPARAM wParam, LPARAM) {
    if (wParam == kCopyCharacter) Copy();
    return 0;
}

// Coming to the front, the window hands the keys to its chooser, so that the
// arrows choose a plan at once.
LRESULT CPlanPictureWnd::OnActivate(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) != WA_INACTIVE && m_cbChooser.m_hWnd != nullptr) ::SetFocus(m_cbChooser.m_hWnd);
    return 0;
}

// A click on the picture takes the keys from the chooser; Tab gives them back.
LRESULT CPlanPictureWnd::OnLeftButtonDown(WPARAM, LPARAM) {
    ::SetFocus(m_hWnd);
    return 0;
}

LRESULT CPlanPictureWnd::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
    auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
    pInfo->ptMinTrackSize.x = kMinWidth;
    pInfo->ptMinTrackSize.y = kMinHeight;
    return 0;
}
