// The windowless loader owner.
#include "route/recording_loader_owner.h"

CPickerList& CRecordingLoaderOwner::LoaderStartPicker() {
    if (m_bStartKept) return m_start;
    // This list answers CB_ERR to every look-up, so the loader's duplicate test never skips a
    // repeated station.
    return m_unreadStart;
}

CPickerList& CRecordingLoaderOwner::LoaderEndPicker() {
    if (m_bEndKept) return m_end;
    return m_unreadEnd;
}

void CRecordingLoaderOwner::ReportFileError(const CFileException& error) {
    // The count tells a real error from the initial value of m_lastFileError.
    ++m_nFileErrorReports;
    m_lastFileError = error;
}

void CRecordingLoaderOwner::ReportMalformedLine(const CMalformedTextException& error) {
    ++m_nMalformedLineReports;
    m_lastMalformedLine = error;
}
