// Lead-byte test by the GBK rules, not the system's ANSI code page: the
// program's texts are GB18030 on every Windows (an English one has no lead
// bytes at all).
#include <windows.h>

#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace mbcs
