// A picker list kept in memory with the answers of a sorted combo box: used by
// the command-line tool and the tests, and as the model behind the window's
// fast duplicate test. Exact-match look-ups cost O(1).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "route/picker_list.h"

class CPickerListModel : public CPickerList {
public:
    int AddString(const CString& strText) override;
    int FindStringExact(int nStartAfter, const CString& strText) override;
    void ResetContent() override;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Entries in the order they were added (a sorted list's order differs,
    // but nothing the loader does depends on it).
    const std::vector<CString>& Entries() const { return m_entries; }
    // Makes the next AddString answer CB_ERRSPACE, to exercise the loader's
    // out-of-memory path.
    void FailAddAfter(int nSuccessfulAdds) { m_nAddsBeforeFailure = nSuccessfulAdds; }

private:
    std::vector<CString> m_entries;
    std::unordered_map<std::string, int> m_firstByFoldedKey;
    int m_nAddsBeforeFailure = -1;
};
