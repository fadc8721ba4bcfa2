// A picker's combo box as the loader's picker list. Each call is one
// message to the control, which the UI thread carries out while the loader
// thread waits.
#pragma once

#include "framework/win32/controls.h"
#include "route/picker_list.h"

class CComboPickerList : public CPickerList {
public:
    explicit CComboPickerList(CComboBox& combo) : m_combo(combo) {}

    int AddString(const CString& strText) override { return m_combo.AddString(strText.GetString()); }
    int FindStringExact(int nStartAfter, const CString& strText) override {
        return m_combo.FindStringExact(nStartAfter, strText.GetString());
    }
    void ResetContent() override { m_combo.ResetContent(); }

private:
    CComboBox& m_combo;
};
