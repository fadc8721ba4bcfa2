// What the loader needs of a picker's list: the three calls of a sorted
// combo box. The window's combo boxes and the portable model both offer it.
#pragma once

#include "framework/core/text.h"

// The window system's headers define the same two answers, with the same
// values, as macros; where they are included, theirs stand.
#ifndef CB_ERR
constexpr int CB_ERR = -1;
#endif
#ifndef CB_ERRSPACE
constexpr int CB_ERRSPACE = -2;
#endif

// The loader looks only at whether an answer is CB_ERRSPACE (AddString) or
// CB_ERR (FindStringExact), so a list that carries out its additions later
// (the window's batches) may answer 0 for an entry that is not in its control
// yet.
class CPickerList {
public:
    virtual ~CPickerList() = default;
    // Adds the text to the sorted list; answers its index, or CB_ERRSPACE
    // when the list has no room for it.
    virtual int AddString(const CString& strText) = 0;
    // Index of an entry equal to the text with letter case ignored, searching
    // the whole list; CB_ERR when there is none.
    virtual int FindStringExact(int nStartAfter, const CString& strText) = 0;
    virtual void ResetContent() = 0;
};
