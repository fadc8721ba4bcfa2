// The limits every importer holds an untrusted feed to, so that memory grows
// with what a network needs, never with what a download decompresses to. A
// row past these is refused with its table and line: no real feed comes near.
#pragma once

#include <cstddef>

// A row of a table (a CSV row, a header, a text line) may be 1 MiB long.
constexpr std::size_t kMaxRowBytes = std::size_t{1} << 20;
// And may have 4,096 fields.
constexpr std::size_t kMaxRowFields = 4096;
// A trip (one run of a route) may list 100,000 stops: far beyond any real
// one, and small enough that its rows are held while they are ordered.
constexpr long kMaxTripRows = 100000;
