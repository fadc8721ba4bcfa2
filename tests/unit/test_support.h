// Shared helpers of the unit tests: temporary data files and a loader owner
// with in-memory pickers.
#pragma once

#include <string>

#include "route/picker_model.h"
#include "route/route_loader.h"

// A file in the test's temporary folder holding exactly the given bytes;
// removed when the object goes.
class TempDataFile {
public:
    explicit TempDataFile(const std::string& bytes);
    ~TempDataFile();
    TempDataFile(const TempDataFile&) = delete;
    TempDataFile& operator=(const TempDataFile&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

class TestLoaderOwner : public CRouteLoaderOwner {
public:
    ~TestLoaderOwner() override { m_table.DeleteRoutesFromEnd(); }
    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_start; }
    CPickerList& LoaderEndPicker() override { return m_end; }
    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }
    void ReportFileError(const CFileException& error) override {
        ++m_nFileErrorReports;
        m_lastFileCause = error.m_cause;
    }
    void RequestExit() override { ++m_nExitRequests; }

    // Loads bytes through a temporary file.
    void LoadBytes(const std::string& bytes);

    CRouteTable m_table;
    CPickerListModel m_start;
    CPickerListModel m_end;
    int m_nOutOfMemoryReports = 0;
    int m_nFileErrorReports = 0;
    int m_nExitRequests = 0;
    CFileException::Cause m_lastFileCause = CFileException::none;
};

// A table built directly: each entry "name a b c" with single blanks.
void AddRoute(CRouteTable& table, const char* name, std::initializer_list<const char*> stops);

// "[name|stop|stop]" for every route in table order: a compact view of a
// whole table for comparisons.
std::string DescribeTable(const CRouteTable& table);
