// CPickerBatch: the loader's additions to the two pickers, queued on the
// loader thread and carried out on the UI thread a batch at a time.
//
// Why batches: every call into a control of another thread is a round trip
// through the window system (under Wine close to a millisecond on a busy
// machine), and a real city's file makes tens of thousands of additions. A
// batch is one such round trip. Batches are carried out at least every few
// tens of milliseconds, so the pickers still grow while the file loads.
//
// Why it cannot deadlock, and how shutdown waits: a batch is a message sent
// to the main dialog, so it is one more picker call as the loader gate sees
// it. The UI thread carries it out in its message loop or, while it waits
// for the loader to stop, in that wait, which answers sent messages. The
// loader holds no lock while it sends.
//
// What stays exact: the duplicate test sees every entry, queued or carried
// out (the start picker's mirror for those in the control, the queue for the
// rest), so the pickers end with the same entries as with one call per
// addition. What is late: an addition that found no room is told to the
// loader at its next addition to that picker (or, after the last line, by
// the loader thread itself), so the load still ends as out of memory, a
// batch later; an addition of a route entry that found no room counts too.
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

    // Loader thread. Queues an addition; answers CB_ERRSPACE when an
    // earlier addition to this picker found no room (once), else 0.
    int QueueAdd(Picker picker, const CString& strText);
    // The index of an entry equal to the text, letter case ignored as the
    // control ignores it, among the entries in the control and those queued
    // (0 for a queued one); CB_ERR when there is none.
    int FindStringExact(Picker picker, int nStartAfter, const CString& strText);
    // Drops the picker's queued additions and empties its list.
    void Reset(Picker picker);
    // Has the UI thread carry out what is queued; returns when it is done.
    void Flush();
    // Flushes when the oldest queued addition has waited long enough that
    // the user should see it.
    void FlushIfDue();
    // True, once, when an addition found no room and the loader has not
    // been told at a later addition.
    bool TakeNoRoomFailure();

    // UI thread: the dialog's handler of WM_LOADER_PICKER_BATCH.
    void CarryOut();

private:
    struct CQueue {
        std::vector<CString> texts;
        std::unordered_set<std::string> keys;   // the control's keys, for the duplicate test
        bool bNoRoom = false;                   // set by CarryOut, told by QueueAdd
    };

    CComboBox& ComboOf(int nPicker) { return nPicker == kStartPicker ? m_start : m_end; }
    bool IsDue() const;
    void CarryOut(CComboBox& combo, CQueue& queue);

    CWnd& m_dialog;
    CComboBox& m_start;
    CComboBox& m_end;
    CQueue m_queues[2];
    std::size_t m_nQueued = 0;
    ULONGLONG m_firstQueuedAt = 0;
};
