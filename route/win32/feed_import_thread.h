// CFeedImportThread: the worker thread of opening a feed from the window.
// It converts the feed to a data file's bytes, exactly as kelvaro-query
// does, and touches neither the route table nor the pickers: it leaves its
// outcome in the hand-off's slot and posts WM_FEED_IMPORTED to the window,
// which loads the bytes the way it loads a data file (loader_handoff.h says
// how the two threads meet). The class library deletes the object as the
// thread ends.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/win32/win_thread.h"
#include "import/common/import_message.h"
#include "import/feed/feed_format.h"
#include "route/loader_gate.h"

// Posted to the window when an import has left its outcome in the slot;
// WPARAM: the import's serial number.
constexpr UINT WM_FEED_IMPORTED = WM_APP + 3;
// Posted while an import that has run a second reads on, each time the
// share of its input read grows; WPARAM: the import's serial number,
// LPARAM: the percentage.
constexpr UINT WM_FEED_IMPORT_PROGRESS = WM_APP + 4;

// What an import gives the window.
struct CFeedImport {
    bool imported = false;                      // bytes hold a network of at least one line
    std::shared_ptr<const std::string> bytes;   // the data file's bytes: GBK, CR LF
    std::shared_ptr<const std::string> coordinates;  // its coordinates file's bytes (UTF-8), with bytes
    CImportMessage message;                     // the summary, or why there is no network
};

// The one outcome waiting for the window, marked with the serial number of
// the import that left it. Any thread may leave one; only the window takes.
class CFeedImportSlot {
public:
    void Leave(unsigned nSerial, CFeedImport outcome);
    // The outcome of import nSerial, or none when another one's is waiting
    // (the window has started a newer open since) or it was taken already.
    std::optional<CFeedImport> Take(unsigned nSerial);

private:
    std::mutex m_mutex;
    unsigned m_nSerial = 0;
    std::optional<CFeedImport> m_outcome;
};

class CFeedImportThread : public CWinThread {
    DECLARE_DYNCREATE(CFeedImportThread)

public:
    // For dynamic creation only: nothing to import.
    CFeedImportThread() = default;
    // The gate to ask and tell, the slot to leave the outcome in, the window
    // to post to; the feed's format and its path (UTF-8).
    CFeedImportThread(CLoaderGate& gate, CFeedImportSlot& slot, HWND hWndNotify, unsigned nSerial,
                      FeedFormat format, std::string path);
    ~CFeedImportThread() override = default;

    // Imports and answers FALSE: the thread ends without a message loop.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CFeedImport Import() const;

    CLoaderGate* m_pGate = nullptr;
    CFeedImportSlot* m_pSlot = nullptr;
    HWND m_hWndNotify = nullptr;
    unsigned m_nSerial = 0;
    FeedFormat m_format = FeedFormat::dataFile;
    std::string m_path;
};
