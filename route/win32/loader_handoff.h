// CLoaderHandoff: how the loader thread and the main window's thread share
// the two pickers and the route table. This header is the one account of
// the mechanism; the pieces it names say what they do, not why they fit.
//
// Who does what
// - The window's thread starts a loader thread for one file (StartLoader);
//   it runs the loader for the window, the loader's owner, and ends. The
//   gate (route/loader_gate.h) counts the running loaders and carries the
//   request to stop.
// - The loader appends each route to the table under the table's lock; a
//   search holds that lock for its whole run, so it never sees half a route.
// - The loader's picker additions are queued (CPickerBatch) and carried out
//   by the window's thread a batch at a time: the loader sends
//   WM_LOADER_PICKER_BATCH to the window and waits until it is answered.
//   Batches, because every call into a control of another thread is a
//   round trip through the window system (under Wine close to a millisecond
//   on a busy machine) and a city's file makes tens of thousands of
//   additions. A batch goes when it is full or when its oldest addition has
//   waited a few tens of milliseconds, looked at with every addition (every
//   line adds at least its two route entries), so the pickers grow visibly
//   however slowly the lines come; and it goes before the loader shows a
//   message (ShowQueuedEntries) and as the loader thread ends.
// - The loader's duplicate test (is the station in the start picker yet?)
//   is answered on the loader thread without a message: from the queue for
//   what waits there and from the start picker's mirror
//   (CComboBox::KeepEntryMirror, which compares as the control does) for
//   what is in the control. So the pickers end with the same entries as
//   with one call to the control per addition.
//
// Why nothing deadlocks
// The loader thread waits for two things only: for the window's thread to
// answer a message it sent (a batch, emptying a picker, the message box it
// shows, whose owner is the window), and for the table's lock, which a
// search holds on the window's thread. The loader holds no lock while it
// sends. The window's thread waits for the loader only in StopLoader, never
// while a search holds the table (an Exit that arrives during a search, from
// a message box the search shows, waits until the search has ended), and
// that wait answers sent messages (framework/win32/sent_messages.h): so a
// loader blocked in a send goes on, reaches its next line, sees the stop and
// finishes.
//
// A feed opened from the window
// Opening a feed runs in two steps, so that a bad feed leaves the network
// that is loaded alone. First an import thread (feed_import_thread.h),
// counted and stopped by the gate like a loader, converts the feed to a data
// file's bytes without touching the table or the pickers; Show, a new open
// and Exit meanwhile work on the old network as ever, and the stop before a
// new open or Exit ends the import at its next read. The thread leaves its
// outcome in the slot under its serial number and posts WM_FEED_IMPORTED.
// While it reads, once it has run a second, it also posts
// WM_FEED_IMPORT_PROGRESS with the share of its input read each time that
// grows (at most 101 posts, import/common/import_progress.h); the window
// puts the percentage in its title while that serial is the open's.
// Then the window's thread takes the outcome, but only if no open has
// started since (the serial tells), and for a network empties the table and
// starts a loader over the bytes, exactly as it would for a data file.
//
// The coordinates file
// Once its routes are in and its pickers complete, the loader thread reads
// the coordinates file that goes with them: the one beside the data file, or
// the bytes an import wrote for it (read alike, so an opened feed and its
// saved files give the same locations). It builds the locations under the
// table's lock and hands them to the owner (locations_owner.h), whose search
// keeps them under that lock again; so the thread waits for a running search
// as it does for each route, and holds no lock while it waits. A file that
// cannot be used is reported the way the loader reports a file's problems,
// by a message the window's thread answers: it puts one line in the result
// box. A stop asked for before the read skips it; the read itself is
// bounded by the file's size limit (geo/coordinates_file.h), and a stop
// waits for it like for the rest of the thread's work.
//
// Stopping
// Before the table is emptied (a new open, Exit, the end of the window
// object) the window's thread calls StopLoader: it asks the loader to stop
// before its next line and returns when the thread has told the gate that
// it finished, which is the thread's last act, also when the load ended by
// an exception. After that the thread touches neither the window nor the
// table. A window that is gone answers a batch at once without carrying it
// out, so a loader outliving its window stops at its next line as well.
//
// A picker without room
// A batch finds a full picker after the loader has moved on, so it keeps the
// failure, and from then on every addition answers CB_ERRSPACE until the
// pickers are emptied. The loader looks only at the answers for stations: the
// first station added after the failure ends the load as out of memory
// ("内存不足", both pickers emptied, Exit); when none comes, the loader
// thread does the same as it ends. The message is shown once: emptying the
// pickers forgets the failure, and the thread adds nothing when the loader
// has reported running out of memory itself.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/core/text.h"
#include "framework/win32/controls.h"
#include "route/loader_gate.h"
#include "route/route_loader.h"
#include "route/win32/combo_picker_list.h"
#include "route/win32/feed_import_thread.h"
#include "route/win32/locations_owner.h"
#include "route/win32/picker_batch.h"

class CLoaderHandoff {
public:
    // The window that carries out the batches (it hands
    // WM_LOADER_PICKER_BATCH to CarryOutBatch) and its two pickers.
    CLoaderHandoff(CWnd& window, CComboBox& start, CComboBox& end);
    CLoaderHandoff(const CLoaderHandoff&) = delete;
    CLoaderHandoff& operator=(const CLoaderHandoff&) = delete;

    // Window's thread. Starts a loader thread that loads the file for the
    // owner, then, with an owner of locations, reads the coordinates file
    // beside it. False, with the system's error code, when no thread could
    // be started; no load runs then.
    bool StartLoader(CRouteLoaderOwner& owner, const CString& strPathName, DWORD& dwError,
                     CLocationsOwner* pLocations = nullptr);
    // The same for a data file's bytes in memory, with its coordinates
    // file's bytes (null: none).
    bool StartLoader(CRouteLoaderOwner& owner, std::shared_ptr<const std::string> bytes, DWORD& dwError,
                     CLocationsOwner* pLocations = nullptr, std::shared_ptr<const std::string> coordinates = {});
    // Window's thread. Starts an import thread for the feed, which posts
    // WM_FEED_IMPORTED with nSerial to hWndNotify when its outcome waits.
    // False, with the system's error code, when no thread could be started.
    bool StartImport(HWND hWndNotify, unsigned nSerial, FeedFormat format, const std::string& path, DWORD& dwError);
    // Window's thread: the outcome of import nSerial, or none when a newer
    // open has started since.
    std::optional<CFeedImport> TakeImport(unsigned nSerial) { return m_importSlot.Take(nSerial); }
    // Asks a running loader to stop before its next line and returns once it
    // has finished, answering its sent messages meanwhile.
    void StopLoader();
    bool IsLoaderRunning() const { return m_gate.IsLoaderRunning(); }
    // Carries out the batch that WM_LOADER_PICKER_BATCH brings.
    void CarryOutBatch() { m_batch.CarryOut(); }

    // Loader thread: what the owner's hooks answer.
    bool StopRequested() const { return m_gate.StopRequested(); }
    CPickerList& StartPicker() { return m_startPicker; }
    CPickerList& EndPicker() { return m_endPicker; }
    // Carries out what is queued, so that the pickers show every entry read
    // so far before the loader shows a message.
    void ShowQueuedEntries() { m_batch.Flush(); }

private:
    bool StartThread(CWinThread* pThread, DWORD& dwError);

    CComboBox& m_startCombo;
    CLoaderGate m_gate;
    CPickerBatch m_batch;
    CComboPickerList m_startPicker{m_batch, CPickerBatch::kStartPicker};
    CComboPickerList m_endPicker{m_batch, CPickerBatch::kEndPicker};
    CFeedImportSlot m_importSlot;
};
