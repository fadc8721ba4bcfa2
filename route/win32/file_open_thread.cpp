// The loader thread's work.
#include "route/win32/file_open_thread.h"

#include <new>
#include <optional>

#include "framework/core/file_stream.h"
#include "geo/coordinates_file.h"

IMPLEMENT_DYNCREATE(CFileOpenThread, CWinThread)

BEGIN_MESSAGE_MAP(CFileOpenThread, CWinThread)
END_MESSAGE_MAP()

namespace {

// The owner as the loader sees it, noting whether the loader reported
// running out of memory, so that the thread's end does not report it again.
class CNotingOwner : public CRouteLoaderOwner {
public:
    explicit CNotingOwner(CRouteLoaderOwner& owner) : m_owner(owner) {}

    CRouteTable& LoaderRouteTable() override { return m_owner.LoaderRouteTable(); }
    CPickerList& LoaderStartPicker() override { return m_owner.LoaderStartPicker(); }
    CPickerList& LoaderEndPicker() override { return m_owner.LoaderEndPicker(); }
    void ReportOutOfMemory() override {
        m_bOutOfMemoryReported = true;
        m_owner.ReportOutOfMemory();
    }
    void ReportFileError(const CFileException& error) override {
        m_bFileErrorReported = true;
        m_owner.ReportFileError(error);
    }
    void ReportMalformedLine(const CMalformedTextException& error) override { m_owner.ReportMalformedLine(error); }
    void RequestExit() override { m_owner.RequestExit(); }
    bool LoadShouldStop() override { return m_owner.LoadShouldStop(); }

    bool OutOfMemoryReported() const { return m_bOutOfMemoryReported; }
    bool FileErrorReported() const { return m_bFileErrorReported; }

private:
    CRouteLoaderOwner& m_owner;
    bool m_bOutOfMemoryReported = false;
    bool m_bFileErrorReported = false;
};

// The data file's size, for the coordinates file's size limit; 0 when unknown.
std::uint64_t DataFileSize(const CString& strPathName) {
    try {
        return CReadStream::OpenForReading(strPathName)->SizeHint();
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

CFileOpenThread::CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                                 CString strPathName, CLocationsOwner* pLocations)
    : m_strPathName(std::move(strPathName)),
      m_pOwner(&owner),
      m_pLocations(pLocations),
      m_pGate(&gate),
      m_pBatch(&batch) {}

CFileOpenThread::CFileOpenThread(CRouteLoaderOwner& owner, CLoaderGate& gate, CPickerBatch& batch,
                                 std::shared_ptr<const std::string> bytes, CLocationsOwner* pLocations,
                                 std::shared_ptr<const std::string> coordinates)
    : m_pOwner(&owner),
      m_pLocations(pLocations),
      m_pGate(&gate),
      m_pBatch(&batch),
      m_bytes(std::move(bytes)),
      m_coordinates(std::move(coordinates)) {}

BOOL CFileOpenThread::InitInstance() {
    // An object made by dynamic creation has nothing to load.
    if (m_pOwner == nullptr) return FALSE;
    CLoaderFinishedNotice notice(*m_pGate);
    CNotingOwner owner(*m_pOwner);
    if (m_bytes) {
        LoadRouteBytes(m_bytes, &owner);
    } else {
        LoadRouteFile(m_strPathName, &owner);
    }
    const bool bOutOfMemory = FinishPickers(owner.OutOfMemoryReported()) || owner.OutOfMemoryReported();
    // A load that ends the program, could not read its file or was asked to
    // stop has no stations to locate.
    if (m_pLocations != nullptr && !bOutOfMemory && !owner.FileErrorReported() && !owner.LoadShouldStop()) {
        ReadCoordinates();
    }
    return FALSE;
}

// After the routes: the locations kept are those of stations a route holds.
// Nothing here stops the load; a file that cannot be used is told, and the
// network answers as without one.
void CFileOpenThread::ReadCoordinates() {
    const std::string path = m_bytes ? std::string() : CoordinatesPathFor(std::string(m_strPathName.View()));
    CCoordinatesFile file;
    if (!m_bytes) {
        file = ReadCoordinatesFile(path, DataFileSize(m_strPathName), false);
    } else if (m_coordinates) {
        file = ReadCoordinatesBytes(*m_coordinates);
    }
    if (file.state == CCoordinatesFile::State::unusable) {
        m_pLocations->ReportUnusableCoordinates(path, file.reason);
        return;
    }
    if (file.state == CCoordinatesFile::State::absent) return;
    try {
        CRouteTable& table = m_pOwner->LoaderRouteTable();
        std::optional<CStationLocations> locations;
        {
            CRouteTableLock lock(table.GetTableLock());
            locations.emplace(table, file.locationOfName);
        }
        m_pLocations->TakeStationLocations(std::move(*locations));
    } catch (const std::bad_alloc&) {
        m_pLocations->ReportUnusableCoordinates(path, kOutOfMemoryText);
    }
}

// The last batch goes to the pickers. A picker that found no room since they
// were last emptied ends the load here as the loader would have, unless the
// loader has reported running out of memory itself.
bool CFileOpenThread::FinishPickers(bool bOutOfMemoryReported) {
    m_pBatch->Flush();
    if (!m_pBatch->TakeNoRoomFailure() || bOutOfMemoryReported) return false;
    m_pBatch->Reset(CPickerBatch::kStartPicker);
    m_pBatch->Reset(CPickerBatch::kEndPicker);
    m_pOwner->ReportOutOfMemory();
    m_pOwner->RequestExit();
    return true;
}

int CFileOpenThread::ExitInstance() { return CWinThread::ExitInstance(); }
