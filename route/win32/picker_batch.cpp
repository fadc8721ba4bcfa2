// Queuing the loader's picker additions and carrying them out in batches.
#include "route/win32/picker_batch.h"

#include <utility>

namespace {

// A batch waits at most this long, so the pickers visibly grow during a
// load, and holds at most this many additions.
constexpr ULONGLONG kMaxBatchDelayMs = 30;
constexpr std::size_t kMaxBatchAdditions = 2048;

}  // namespace

CPickerBatch::CPickerBatch(CWnd& dialog, CComboBox& start, CComboBox& end)
    : m_dialog(dialog), m_start(start), m_end(end) {}

int CPickerBatch::QueueAdd(Picker picker, const CString& strText) {
    // Every addition hears of the failure, not only the first: the loader
    // looks at the answers for stations only, and a route entry must not
    // take the news away from the next station.
    if (m_bNoRoom) return CB_ERRSPACE;
    CQueue& queue = m_queues[picker];
    if (m_nQueued == 0) m_firstQueuedAt = ::GetTickCount64();
    queue.texts.push_back(strText);
    queue.keys.insert(ComboOf(picker).ExactMatchKey(strText));
    ++m_nQueued;
    if (m_nQueued >= kMaxBatchAdditions || IsDue()) Flush();
    return 0;
}

int CPickerBatch::FindStringExact(Picker picker, int nStartAfter, const CString& strText) {
    // The control never matches the empty text, and neither does the queue.
    if (!strText.IsEmpty() && m_queues[picker].keys.count(ComboOf(picker).ExactMatchKey(strText)) != 0) return 0;
    return ComboOf(picker).FindStringExact(nStartAfter, strText.GetString());
}

void CPickerBatch::Reset(Picker picker) {
    // Emptying a picker ends a load that ran out of room: the failure has
    // been dealt with, for both pickers.
    m_bNoRoom = false;
    CQueue& queue = m_queues[picker];
    m_nQueued -= queue.texts.size();
    queue.texts.clear();
    queue.keys.clear();
    ComboOf(picker).ResetContent();
}

void CPickerBatch::Flush() {
    if (m_nQueued == 0) return;
    // Sent, not posted: the loader goes on only once the entries are in the
    // controls. A dialog that is gone answers at once, without carrying out.
    m_dialog.SendMessage(WM_LOADER_PICKER_BATCH, 0, reinterpret_cast<LPARAM>(this));
    for (CQueue& queue : m_queues) {
        queue.texts.clear();
        queue.keys.clear();
    }
    m_nQueued = 0;
}

bool CPickerBatch::TakeNoRoomFailure() { return std::exchange(m_bNoRoom, false); }

bool CPickerBatch::IsDue() const { return m_nQueued != 0 && ::GetTickCount64() - m_firstQueuedAt >= kMaxBatchDelayMs; }

void CPickerBatch::CarryOut() {
    CarryOut(m_start, m_queues[kStartPicker]);
    CarryOut(m_end, m_queues[kEndPicker]);
}

void CPickerBatch::CarryOut(CComboBox& combo, const CQueue& queue) {
    if (queue.texts.empty()) return;
    // Without redrawing after every addition the control adds several
    // times faster; it is redrawn once at the end.
    combo.SendMessage(WM_SETREDRAW, FALSE);
    for (const CString& strText : queue.texts) {
        if (combo.AddString(strText.GetString()) == CB_ERRSPACE) m_bNoRoom = true;
    }
    combo.SendMessage(WM_SETREDRAW, TRUE);
    ::RedrawWindow(combo.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}
