// CPickerBatch: the loader's additions to the two pickers, queued on the
// loader thread and carried out on the window's thread a batch at a time;
// the duplicate test sees the queued additions too. Why, and how it fits
// with the loader's thread, is told in loader_handoff.h.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core/text.h"
#include "framework/win32/controls.h"

// Sent by the loader thread to the main dialog: carry out the batch whose
// address is the lParam. WM_APP, not WM_USER: dialogs use that range.
constexpr UINT WM_LOADER_PICKER_BATCH = WM_APP + 1;

class CPickerBatch {
public:
    enum Picker { kStartPicker = 0, kEndPicker = 1 };

    // The dialog that carries out the batches, and its two pickers.
    CPickerBatch(CWnd& dialog, CComboBox& start, CComboBox& end);
    CPickerBatch(const CPickerBatch&) = delete;
    CPickerBatch& operator=(const CPickerBatch&) = delete;

    // Loader thread. Queues an addition and carries out the batch when it
    // is full or due; answers 0, or CB_ERRSPACE without queuing when an
    // earlier addition to either picker found no room and the pickers have
    // not been emptied since.
    int QueueAdd(Picker picker, const CString& strText);
    // The index of an entry equal to the text, letter case ignored as the
    // control ignores it, among the entries in the control and those queued
    // (0 for a queued one); CB_ERR when there is none.
    int FindStringExact(Picker picker, int nStartAfter, const CString& strText);
    // Drops the picker's queued additions and empties its list; forgets a
    // failure to find room.
    void Reset(Picker picker);
    // Has the UI thread carry out what is queued; returns when it is done.
    void Flush();
    // True, once, when an addition found no room since the pickers were
    // last emptied.
    bool TakeNoRoomFailure();

    // UI thread: the dialog's handler of WM_LOADER_PICKER_BATCH.
    void CarryOut();

private:
    struct CQueue {
        std::vector<CString> texts;
        std::unordered_set<std::string> keys;   // the control's keys, for the duplicate test
    };

    CComboBox& ComboOf(int nPicker) { return nPicker == kStartPicker ? m_start : m_end; }
    bool IsDue() const;
    void CarryOut(CComboBox& combo, const CQueue& queue);

    CWnd& m_dialog;
    CComboBox& m_start;
    CComboBox& m_end;
    CQueue m_queues[2];
    std::size_t m_nQueued = 0;
    ULONGLONG m_firstQueuedAt = 0;
    // Set by CarryOut when a picker had no room; read by the loader thread
    // once the batch's message has been answered.
    bool m_bNoRoom = false;
};
