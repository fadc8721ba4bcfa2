// The system's own words for a failed call: the text of a GetLastError code
// in the user's language, so a message can say why, not only that.
#pragma once

#include <windows.h>

#include "framework/core/text.h"

// The system's text for an error code, without the trailing line end;
// "错误代码 N" when the system has no text for it.
CString SystemErrorText(DWORD dwError);

// "<what>：<system text>（错误代码 N）", ready for a message box.
CString DescribeSystemError(const CString& strWhat, DWORD dwError);
