// The layers' files as shapelib reads them: through file hooks that keep a
// read buffer of their own, and, for the attribute table's records, as spans
// of that buffer without a copy.
#pragma once

#include <shapefil.h>

// The hooks every layer file is opened with. They take UTF-8 names on
// Windows, only read, and drop shapelib's messages (each failure is found
// from the call's result instead).
SAHooks BufferedFileHooks();

// The bytes [offset, offset + size) of a file opened through those hooks,
// read into its buffer when they are not there yet; nullptr when the file
// ends before them. They stay valid until the next read on that file.
const char* BufferedSpan(SAFile file, SAOffset offset, SAOffset size);
