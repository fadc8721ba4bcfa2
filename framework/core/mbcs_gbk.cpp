// Lead-byte test by the GBK rules, on every system: the program's texts are
// GB18030 whatever the system's code page is.
#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace mbcs
