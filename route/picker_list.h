// What the loader needs of a picker's list: the three calls of a sorted
// combo box. The window's combo boxes and the portable model both offer it.
#pragma once

#include "framework/core/text.h"

constexpr int CB_ERR = -1;
constexpr int CB_ERRSPACE = -2;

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
