// The windowless loader owner.
#include "route/recording_loader_owner.h"

CPickerList& CRecordingLoaderOwner::LoaderEndPicker() {
    if (m_bEndKept) return m_end;
    return m_unreadEnd;
}

void CRecordingLoaderOwner::ReportFileError(const CFileException& error) {
    ++m_nFileErrorReports;
    m_lastFileError = error;
}
