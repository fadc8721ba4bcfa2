// CFileOpenThread: the loader thread of one open command. It loads its file
// for the loader's owner, hands the last picker batch over, reads the
// coordinates file that goes with the routes and tells the gate that it has
// finished (loader_handoff.h says how these fit); the class library deletes
// the object as the thread ends.
#pragma once

#include <memory>
#include <string>

#include "framework/core/text.h"
#include "framework/win32/win_thread.h"
#include "route/loader_gate.h"
#include "route/route_loader.h"
#include "route/win32/locations_owner.h"
#include "route/win32/picker_batch.h"

class CFileOpenThread : public CWinThread {
    DECLARE_DYNCREATE(CFileOpenThread)

public:
    // For dynamic creation only: nothing to load, nobody to load for.
    CFileOpenThread() = default;
    // The owner to load for, the gate to tell and the batch of the owner's
    // pickers (none owned), and the full path of the data file. With an
    // owner of locations, the coordinates file beside the data file is read
    // after the routes.
    CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch, CString strPathName,
                    CLocationsOwner* pLocations);
    // The same for a data file's bytes in memory (an imported feed), with
    // its coordinates file's bytes (null: none).
    CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                    std::shared_ptr<const std::string> bytes, CLocationsOwner* pLocations,
                    std::shared_ptr<const std::string> coordinates);
    ~CFileOpenThread() override = default;

    // Loads the file and answers FALSE: the thread ends without a message
    // loop.
    BOOL InitInstance() override;
    int ExitInstance() override;

    CString m_strPathName;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // True when the load ends here by running out of memory.
    bool FinishPickers(bool bOutOfMemoryReported);
    void ReadCoordinates();

    CRouteLoaderOwner* m_pOwner = nullptr;
    CLocationsOwner* m_pLocations = nullptr;  // null: no coordinates are read
    CLoaderGate* m_pGate = nullptr;
    CPickerBatch* m_pBatch = nullptr;
    std::shared_ptr<const std::string> m_bytes;  // null: the file at m_strPathName
    std::shared_ptr<const std::string> m_coordinates;  // with m_bytes: the coordinates file's bytes, or null
};
