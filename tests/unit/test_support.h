// Shared helpers of the unit tests: temporary data files, loading bytes with
// the windowless loader owner, and tables built directly.
#pragma once

#include <string>

#include "route/recording_loader_owner.h"

// A path in the temporary folder that no other test, in this process or
// another, is given: the prefix, the process id and a counter.
std::string UniqueTempPath(const std::string& prefix);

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

// Loads the bytes through a temporary file into the owner's table.
void LoadBytes(CRecordingLoaderOwner& owner, const std::string& bytes);

// The table a TestLoaderOwner loads into: a base of its own, so that it is
// built before the owner that refers to it and destroyed after it.
struct TestOwnedTable {
    CRouteTable m_ownTable;
};

// The windowless owner over a table of its own.
class TestLoaderOwner : private TestOwnedTable, public CRecordingLoaderOwner {
public:
    TestLoaderOwner() : CRecordingLoaderOwner(m_ownTable) {}
    void LoadBytes(const std::string& bytes) { ::LoadBytes(*this, bytes); }
};

// A table built directly: each entry "name a b c" with single blanks.
void AddRoute(CRouteTable& table, const char* name, std::initializer_list<const char*> stops);

// "[name|stop|stop]" for every route in table order: a compact view of a
// whole table for comparisons.
std::string DescribeTable(const CRouteTable& table);
