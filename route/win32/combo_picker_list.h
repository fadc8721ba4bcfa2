// A picker as the loader's picker list: its additions are queued in the
// dialog's picker batch and reach the combo box with the next batch.
#pragma once

#include "route/picker_list.h"
#include "route/win32/picker_batch.h"

class CComboPickerList : public CPickerList {
public:
    CComboPickerList(CPickerBatch& batch, CPickerBatch::Picker picker) : m_batch(batch), m_picker(picker) {}

    // Answers CB_ERRSPACE as CPickerBatch::QueueAdd says, else 0: the index
    // is not known before the batch is carried out, and the loader looks only
    // for CB_ERRSPACE.
    int AddString(const CString& strText) override { return m_batch.QueueAdd(m_picker, strText); }
    int FindStringExact(int nStartAfter, const CString& strText) override {
        return m_batch.FindStringExact(m_picker, nStartAfter, strText);
    }
    void ResetContent() override { m_batch.Reset(m_picker); }

private:
    CPickerBatch& m_batch;
    CPickerBatch::Picker m_picker;
};
