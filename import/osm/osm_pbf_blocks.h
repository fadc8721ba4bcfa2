// The blocks of a PBF file, taken from its decompressed bytes one at a
// time: each a four-byte length, a BlobHeader naming the block's type and
// the size of the Blob that follows. The framing is checked here, so that
// a file cut short anywhere, even inside a length, or whose end was
// overwritten with zero bytes is told from one that ends after a block.
#pragma once

#include <string>
#include <string_view>

#include "import/osm/osm_input.h"

class COsmPbfBlocks {
public:
    explicit COsmPbfBlocks(COsmInput& input) : m_input(input) {}

    // The next block's type and its Blob message, valid until the next
    // call; false after the last block. Throws COsmError: cutShort,
    // damaged.
    bool Next(std::string_view& type, std::string_view& blob);

private:
    // The next size bytes of the data, or fewer at its end.
    std::string_view Take(std::size_t size, std::string& room);
    void ThrowForZeroLength();

    COsmInput& m_input;
    std::string m_header;
    std::string m_blob;
};

// A PrimitiveBlock's strings are counted and may hold any byte; readers
// that end strings at a NUL (libosmium keeps its own copies NUL-ended) must
// not see one. Each NUL byte of the block's string table becomes 0xFF, a
// byte that is never UTF-8 and so reads as U+FFFD as other bad bytes do.
// block is the decompressed PrimitiveBlock. Throws COsmError (damaged) when
// its string table cannot be parsed.
void ReplaceNulsInStringTable(std::string& block);
