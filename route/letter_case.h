// The pickers' notion of letter case: the key under which two entries are
// equal when case is ignored. Steps by whole multibyte characters so a trail
// byte that happens to be an ASCII letter is never folded.
#pragma once

#include <string>

#include "framework/core/text.h"

namespace letter_case {

// Folds ASCII letters and the GBK full-width Latin, Greek and Cyrillic
// capitals and the Roman numerals I to X to their small forms.
std::string FoldKey(const CString& strText);

}  // namespace letter_case
