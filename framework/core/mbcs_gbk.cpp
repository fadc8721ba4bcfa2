// Lead-byte test by the GBK rules, used where no system code page answers it.
#include "framework/core/mbcs.h"

namespace mbcs {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace mbcs
