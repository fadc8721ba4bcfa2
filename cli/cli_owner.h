// The command-line tool as the loader's owner: its own route table and two
// in-memory pickers; failures are remembered for the tool to report.
#pragma once

#include <string>

#include "route/route_loader.h"

// The tool never reads its pickers: each answers the loader as a list would
// and keeps nothing, which saves an entry and a letter-case key per station
// and per route (the window's pickers are its combo boxes). Without a
// duplicate test, every station occurrence is offered; only the count grows.
class CUnreadPickerList : public CPickerList {
public:
    int AddString(const CString&) override { return m_nCount++; }
    int FindStringExact(int, const CString&) override { return CB_ERR; }
    void ResetContent() override { m_nCount = 0; }

private:
    int m_nCount = 0;
};

class CCliLoaderOwner : public CRouteLoaderOwner {
public:
    ~CCliLoaderOwner() override { m_table.DeleteRoutesFromEnd(); }

    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_start; }
    CPickerList& LoaderEndPicker() override { return m_end; }
    void ReportOutOfMemory() override { m_bOutOfMemory = true; }
    void ReportFileError(const CFileException& error) override {
        m_bFileError = true;
        m_fileError = error;
    }
    void RequestExit() override {}

    CRouteTable m_table;
    CUnreadPickerList m_start;
    CUnreadPickerList m_end;
    bool m_bOutOfMemory = false;
    bool m_bFileError = false;
    CFileException m_fileError{CFileException::none, 0, ""};
};
