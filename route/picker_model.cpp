// In-memory picker list.
#include "route/picker_model.h"

#include "framework/core/exceptions.h"
#include "route/letter_case.h"

int CPickerListModel::AddString(const CString& strText) {
    // A negative count sets no limit. After FailAddAfter(2) two adds succeed, then the count stays
    // at 0 and refuses every later one, even after ResetContent.
    if (m_nAddsBeforeFailure == 0) return CB_ERRSPACE;
    if (m_nAddsBeforeFailure > 0) --m_nAddsBeforeFailure;
    try {
        const int index = static_cast<int>(m_entries.size());
        m_entries.push_back(strText);
        // emplace leaves an existing key alone, so entries whose folded keys match all answer the
        // first one's index.
        m_firstByFoldedKey.emplace(letter_case::FoldKey(strText), index);
        return index;
    } catch (const std::bad_alloc&) {
        return CB_ERRSPACE;
    }
}

int CPickerListModel::FindStringExact(int /*nStartAfter*/, const CString& strText) {
    const auto found = m_firstByFoldedKey.find(letter_case::FoldKey(strText));
    return found == m_firstByFoldedKey.end() ? CB_ERR : found->second;
}

void CPickerListModel::ResetContent() {
    m_entries.clear();
    m_firstByFoldedKey.clear();
}
