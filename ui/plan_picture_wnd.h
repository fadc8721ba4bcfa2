// CPlanPictureWnd: the window with the picture of one ranked plan, and a
// chooser of the plans (方案1…方案N) above it. It knows the plans only as
// the picture's input (picture/plan_figure_input.h), however they were made.
// Closing it hides it, so it opens again with the size and place the rider
// gave it, for as long as the program runs.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/win32/controls.h"
#include "framework/win32/top_level_wnd.h"
#include "framework/win32/window_subclass.h"
#include "picture/plan_figure_input.h"
#include "ui/plan_picture_paint.h"

class CPlanPictureWnd : public CTopLevelWnd {
public:
    CPlanPictureWnd() = default;
    ~CPlanPictureWnd() override;

    // Shows plan nChosen (from 0; the first when out of range), making the
    // window owned by pOwner the first time, and brings it forward. False,
    // with the system's error in GetLastError, when the window could not
    // be made.
    bool ShowPlans(CWnd* pOwner, std::vector<CPlanFigureInput> plans, int nChosen);
    // New plans: the picture follows them, on the same plan number while
    // there is one. Without plans the window closes. Nothing happens while
    // the window has never been shown.
    void ReplacePlans(std::vector<CPlanFigureInput> plans);
    // Hides the window; it keeps its size and place for the next time.
    void Close();
    // The picture, as it shows, on the clipboard as a bitmap.
    void Copy();

protected:
    bool OnCreated() override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaintMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
    void OnChooserChange();

    bool CreateChooser();
    // The window's keys, typed into the window or into the chooser: Esc
    // and Tab (Ctrl+C comes as its character). True when the key was one.
    bool HandleWindowKey(WPARAM wKey);
    bool HandleChooserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    void FillChooser();
    // Where the picture goes: the client area below the chooser's bar.
    RECT PictureRect() const;
    CPlanFigure LayOutShownPlan(const RECT& rcPicture);

    // A memory context the fonts measure on; deleted with the window object.
    struct CDCDeleter {
        void operator()(HDC hDC) const { ::DeleteDC(hDC); }
    };
    std::unique_ptr<std::remove_pointer_t<HDC>, CDCDeleter> m_measureDC;
    std::unique_ptr<CPictureFonts> m_pFonts;
    std::vector<CPlanFigureInput> m_plans;
    int m_nShown = 0;
    HWND m_hLabel = nullptr;
    CComboBox m_cbChooser;
    CWindowSubclass m_chooserKeys;
};
