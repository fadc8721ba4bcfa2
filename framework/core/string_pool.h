// CStringPool: hands out one shared CString per distinct text, so that a name
// met many times (a station on a thousand routes) keeps its bytes once and
// every further occurrence costs a reference. An open-addressed table of the
// texts themselves: a slot is one CString, and no key is stored twice.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/text.h"

class CStringPool {
public:
    // The pool's CString equal to the bytes, made and kept on first sight.
    CString Intern(std::string_view text);
    // Forgets every text (the CStrings handed out stay valid).
    void Clear();

private:
    void Grow();

    std::vector<CString> m_slots;   // empty CString: a free slot
    std::size_t m_nCount = 0;
};
