// What the fuzz targets share: a loader owner with in-memory pickers, loading
// bytes through the in-memory file, a check that aborts with a message, and
// the lines of a data file as the reading rules give them.
#pragma once

#include <string>
#include <vector>

#include "route/picker_model.h"
#include "route/route_loader.h"
#include "tests/fuzz/memory_files.h"

class FuzzLoaderOwner : public CRouteLoaderOwner {
public:
    explicit FuzzLoaderOwner(CRouteTable& table) : m_table(table) {}

    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_start; }
    CPickerList& LoaderEndPicker() override { return m_end; }
    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }
    void ReportFileError(const CFileException& error) override {
        ++m_nFileErrorReports;
        m_lastFileCause = error.m_cause;
    }
    void RequestExit() override {}

    CRouteTable& m_table;
    CPickerListModel m_start;
    CPickerListModel m_end;
    int m_nOutOfMemoryReports = 0;
    int m_nFileErrorReports = 0;
    CFileException::Cause m_lastFileCause = CFileException::none;
};

// Serves the file from memory and runs the loader over it.
void LoadFromMemory(memory_files::MemoryFile file, FuzzLoaderOwner& owner);

// Prints the message and aborts, so libFuzzer keeps the input. A macro, so
// that the message is only put together when the check fails.
[[noreturn]] void FuzzFailure(const std::string& message);
#define FUZZ_CHECK(condition, message)          \
    do {                                        \
        if (!(condition)) FuzzFailure(message); \
    } while (0)

// One route as "name|stop|stop", for comparisons and messages.
std::string DescribeRoute(const CRouteInfo& route);
std::vector<std::string> DescribeRoutes(const CRouteTable& table);
// Deletes every route the table holds.
void EmptyTable(CRouteTable& table);

// The lines of a data file by the reading rules, worked out directly on the
// bytes: the data ends at the first 0x1A, lines end at LF, a CR right before
// the LF goes with it, NUL bytes are dropped.
std::vector<std::string> DataFileLines(const std::string& bytes);
