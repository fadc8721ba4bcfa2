// CDialog: a dialog built from a resource template and run modally by
// DoModal, with its own modal loop (modal_loop.h).
//
// One static dialog procedure serves every dialog: it stores the object's
// address in the window (DWLP_USER) at WM_INITDIALOG and hands each later
// message to the object's message map. It is also the boundary that no
// exception crosses: whatever a handler throws is caught there, reported,
// and ends the program in order (fatal_error.h).
#pragma once

#include "framework/win32/wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the dialog, disables its owner, runs the modal loop until
    // EndDialog or the quit message, then destroys the dialog. Answers the
    // EndDialog result; IDABORT when the quit message ended the loop (the
    // quit message is then posted again for the loop around this one); -1
    // when the dialog could not be created: a template that cannot be built
    // means a broken program, so that is reported and the program ends.
    //
    // The owner is the parent given to the constructor or, without one, the
    // application's main window (unless that is this dialog); the dialog
    // opens centred over its owner, or on the screen when it has none.
    virtual INT_PTR DoModal();

    // Ends the modal loop with the result once the current message is done.
    void EndDialog(int nResult);

    // Called when the dialog's controls exist and before it shows: the base
    // moves the members into the controls (UpdateData(FALSE)) and answers
    // TRUE, so the system gives the first control the focus.
    virtual BOOL OnInitDialog();

protected:
    // IDOK: reads the controls into the members, then ends with IDOK.
    virtual void OnOK();
    // IDCANCEL: ends with IDCANCEL.
    virtual void OnCancel();

    // Runs the dialog manager's own processing of the current message now.
    LRESULT Default() override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleInitDialog(HWND hWnd, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    HWND FindModalOwner() const;

    bool m_bEndModal = false;
    INT_PTR m_nModalResult = -1;
    // Set while Default() hands the current message back to the dialog
    // manager, which calls the dialog procedure once more with that very
    // message before doing its own processing; that call must answer FALSE.
    bool m_bPassNextToDefault = false;
};
