// CRecordingLoaderOwner: the loader's owner where there is no window (the
// command-line tool, the tests and the fuzz targets). It loads into a table
// it is given, keeps the pickers in memory and records what the loader
// reported, for its user to look at once the load has returned.
#pragma once

#include "route/picker_model.h"
#include "route/route_loader.h"

// A picker that answers the loader as a list would and keeps nothing: for a
// picker nobody reads, which saves an entry per station and per route.
class CUnreadPickerList : public CPickerList {
public:
    int AddString(const CString&) override { return m_nCount++; }
    int FindStringExact(int, const CString&) override { return CB_ERR; }
    void ResetContent() override { m_nCount = 0; }

private:
    int m_nCount = 0;
};

class CRecordingLoaderOwner : public CRouteLoaderOwner {
public:
    // Which pickers keep their entries (m_start, m_end) and which only
    // answer: the command-line tool reads neither.
    enum class Pickers { kept, endUnread, unread };

    explicit CRecordingLoaderOwner(CRouteTable& table, Pickers pickers = Pickers::kept)
        : m_table(table), m_bStartKept(pickers != Pickers::unread), m_bEndKept(pickers == Pickers::kept) {}

    // Loads the data file into the table, in the encoding given or detected.
    void Load(const CString& strPathName, TextEncoding encoding = TextEncoding::detect) {
        LoadRouteFile(strPathName, this, encoding);
    }
    // True when the loader reported a file error, a malformed line or
    // running out of memory.
    bool LoadFailed() const {
        return m_nFileErrorReports > 0 || m_nMalformedLineReports > 0 || m_nOutOfMemoryReports > 0;
    }

    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override;
    CPickerList& LoaderEndPicker() override;
    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }
    void ReportFileError(const CFileException& error) override;
    void ReportMalformedLine(const CMalformedTextException& error) override;
    void RequestExit() override { ++m_nExitRequests; }

    CRouteTable& m_table;
    CPickerListModel m_start;  // empty when the start picker is unread
    CPickerListModel m_end;    // empty when the end picker is unread
    int m_nOutOfMemoryReports = 0;
    int m_nFileErrorReports = 0;
    int m_nExitRequests = 0;
    CFileException m_lastFileError{CFileException::none, 0, ""};
    int m_nMalformedLineReports = 0;
    CMalformedTextException m_lastMalformedLine{"", 0};

private:
    bool m_bStartKept;
    bool m_bEndKept;
    CUnreadPickerList m_unreadStart;
    CUnreadPickerList m_unreadEnd;
};
