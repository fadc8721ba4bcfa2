// Lead-byte test answered by the system for its ANSI code page.
#include <windows.h>

#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

}  // namespace mbcs
