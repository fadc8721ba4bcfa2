// The import thread's work, and the slot its outcome waits in.
#include "route/win32/feed_import_thread.h"

#include "framework/encoding/text_converter.h"
#include "import/feed/feed_conversion.h"
#include "route/route_loader.h"

IMPLEMENT_DYNCREATE(CFeedImportThread, CWinThread)

BEGIN_MESSAGE_MAP(CFeedImportThread, CWinThread)
END_MESSAGE_MAP()

void CFeedImportSlot::Leave(unsigned nSerial, CFeedImport outcome) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nSerial = nSerial;
    m_outcome = std::move(outcome);
}

std::optional<CFeedImport> CFeedImportSlot::Take(unsigned nSerial) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (nSerial != m_nSerial || !m_outcome) return std::nullopt;
    std::optional<CFeedImport> outcome = std::move(m_outcome);
    m_outcome.reset();
    return outcome;
}

CFeedImportThread::CFeedImportThread(CLoaderGate& gate, CFeedImportSlot& slot, HWND hWndNotify, unsigned nSerial,
                                     FeedFormat format, std::string path)
    : m_pGate(&gate), m_pSlot(&slot), m_hWndNotify(hWndNotify), m_nSerial(nSerial), m_format(format),
      m_path(std::move(path)) {}

BOOL CFeedImportThread::InitInstance() {
    if (m_pGate == nullptr) return FALSE;
    CLoaderFinishedNotice notice(*m_pGate);
    try {
        m_pSlot->Leave(m_nSerial, Import());
    } catch (const CImportStopped&) {
        // A new open or Exit asked for the stop: nobody waits for this one.
        return FALSE;
    }
    // A window that is gone takes nothing; its slot goes with it.
    ::PostMessageW(m_hWndNotify, WM_FEED_IMPORTED, m_nSerial, 0);
    return FALSE;
}

// The data file is written in GBK, the default of kelvaro-query's import
// commands, so that a saved network has the same bytes as theirs.
CFeedImport CFeedImportThread::Import() const {
    CFeedImport outcome;
    try {
        const CTextConverter toGbk("UTF-8", "GBK");
        const EncodeFunction encode = [&toGbk](const std::string& utf8, std::string& encoded) {
            return toGbk.ConvertStrict(utf8, encoded);
        };
        CLoaderGate& gate = *m_pGate;
        // Told at most 101 times, and never while the import is young.
        const CProgressQuietStart quietStart;
        CImportProgress progress([this, quietStart](int percent) {
            if (!quietStart.IsOver()) return;
            ::PostMessageW(m_hWndNotify, WM_FEED_IMPORT_PROGRESS, m_nSerial, percent);
        });
        CConversion conversion =
            ConvertFeedFile(m_format, m_path, encode, [&gate] { return gate.StopRequested(); }, &progress);
        outcome.imported = conversion.converted;
        outcome.message = std::move(conversion.message);
        if (outcome.imported) {
            outcome.bytes = std::make_shared<const std::string>(std::move(conversion.bytes));
            outcome.coordinates = std::make_shared<const std::string>(std::move(conversion.coordinates));
        }
    } catch (const std::bad_alloc&) {
        outcome = CFeedImport();
        outcome.message = CImportMessage().Text(kOutOfMemoryText);
    }
    return outcome;
}
