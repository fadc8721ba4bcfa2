// Stopping an import part-way: the window imports on a worker thread, and a
// new open or Exit must not wait for a large feed to finish. The importers
// ask the stop function at the points where their time goes (reading the
// tables, records or objects) and leave by throwing CImportStopped, which
// unwinds everything they built; the caller that asked for the stop catches
// it and discards the import.
#pragma once

#include <functional>

using StopFunction = std::function<bool()>;

class CImportStopped {};

// Throws CImportStopped when there is a stop function and it answers true.
inline void ThrowIfStopped(const StopFunction& shouldStop) {
    if (shouldStop && shouldStop()) throw CImportStopped();
}
