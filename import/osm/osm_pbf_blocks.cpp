// Splitting PBF data into blocks and mending their string tables.
#include "import/osm/osm_pbf_blocks.h"

#include <protozero/exception.hpp>
#include <protozero/pbf_message.hpp>

#include <cstdint>

#include "import/osm/osm_error.h"

namespace {

// The format's own limits (libosmium refuses more as well).
constexpr std::uint32_t kMaxBlobHeaderBytes = 64 * 1024;
// Signed like the datasize field it limits, so one range check also catches negative sizes.
constexpr std::int32_t kMaxBlobBytes = 32 * 1024 * 1024;

enum class BlobHeaderField : protozero::pbf_tag_type { type = 1, indexdata = 2, datasize = 3 };
enum class PrimitiveBlockField : protozero::pbf_tag_type { stringtable = 1 };
enum class StringTableField : protozero::pbf_tag_type { s = 1 };

// The bytes 00 00 01 02 give 258. The cast matters where char is signed: a byte of 0x80 or more
// would otherwise widen to a negative number and set all the higher bits.
std::uint32_t BigEndian32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

}  // namespace

// Returns the input's own view when one piece holds everything, and otherwise joins pieces in
// room: for size 10, pieces of 6 and 4 bytes end up there as 10. A result shorter than size means
// that the data has ended. A joined view lasts until room is next written.
std::string_view COsmPbfBlocks::Take(std::size_t size, std::string& room) {
    std::string_view piece = m_input.Next(size);
    if (piece.size() == size || piece.empty()) return piece;
    room.assign(piece);
    while (room.size() < size && !(piece = m_input.Next(size - room.size())).empty()) room += piece;
    return room;
}

// A length of zero begins no block: the rest of the data being zero bytes
// is the mark of a download interrupted in a file made to its full size.
void COsmPbfBlocks::ThrowForZeroLength() {
    // Reads to the end of the data in steps of 1 MiB. Both outcomes throw, so Next never goes on
    // with a header of 0 bytes.
    for (std::string_view piece; !(piece = m_input.Next(1 << 20)).empty();) {
        if (piece.find_first_not_of('\0') != std::string_view::npos) {
            throw COsmError(COsmError::damaged, "a block of length 0");
        }
    }
    throw COsmError(COsmError::cutShort);
}

bool COsmPbfBlocks::Next(std::string_view& type, std::string_view& blob) {
    const std::string_view length = Take(4, m_header);
    // No bytes at all is the regular end after a whole block; one to three bytes are a length cut
    // in the middle.
    if (length.empty()) return false;
    if (length.size() < 4) throw COsmError(COsmError::cutShort);
    // Decoded before the header is taken, because length may be a view into m_header, which the
    // next Take reuses.
    const std::uint32_t headerBytes = BigEndian32(length);
    if (headerBytes == 0) ThrowForZeroLength();
    if (headerBytes > kMaxBlobHeaderBytes) throw COsmError(COsmError::damaged, "a BlobHeader too long");
    std::string_view header = Take(headerBytes, m_header);
    if (header.size() < headerBytes) throw COsmError(COsmError::cutShort);
    // The type must outlive the next piece, which may take the place of this one.
    if (header.data() != m_header.data()) header = m_header.assign(header);
    // Stays 0 when the header has no datasize field, which the range check below then refuses.
    std::int32_t blobBytes = 0;
    type = std::string_view();
    try {
        protozero::pbf_message<BlobHeaderField> fields(header.data(), header.size());
        while (fields.next()) {
            // A field with a known number but another wire type falls through to skip instead of
            // being read as something it is not.
            if (fields.tag() == BlobHeaderField::type && fields.wire_type() == protozero::pbf_wire_type::length_delimited) {
                const protozero::data_view view = fields.get_view();
                type = std::string_view(view.data(), view.size());
            } else if (fields.tag() == BlobHeaderField::datasize && fields.wire_type() == protozero::pbf_wire_type::varint) {
                blobBytes = fields.get_int32();
            } else {
                fields.skip();
            }
        }
    } catch (const protozero::exception& error) {
        throw COsmError(COsmError::damaged, std::string("BlobHeader: ") + error.what());
    }
    if (blobBytes <= 0 || blobBytes > kMaxBlobBytes) throw COsmError(COsmError::damaged, "a Blob size out of range");
    // Uses m_blob as its room, which leaves the type's bytes in m_header untouched.
    blob = Take(static_cast<std::size_t>(blobBytes), m_blob);
    if (blob.size() < static_cast<std::size_t>(blobBytes)) throw COsmError(COsmError::cutShort);
    return true;
}

// Works in place and keeps every length, so the size prefixes around the strings still hold after
// the change.
void ReplaceNulsInStringTable(std::string& block) {
    try {
        protozero::pbf_message<PrimitiveBlockField> fields(block.data(), block.size());
        while (fields.next()) {
            if (fields.tag() != PrimitiveBlockField::stringtable ||
                fields.wire_type() != protozero::pbf_wire_type::length_delimited) {
                // The field has to be consumed before next() is called again.
                fields.skip();
                continue;
            }
            protozero::pbf_message<StringTableField> strings(fields.get_view());
            while (strings.next(StringTableField::s, protozero::pbf_wire_type::length_delimited)) {
                const protozero::data_view text = strings.get_view();
                // The view is read-only but points into block, so its offset there is what allows
                // writing: for a text of 3 bytes at offset 10, bytes 10 to 12 are checked.
                const std::size_t start = static_cast<std::size_t>(text.data() - block.data());
                for (std::size_t i = start; i < start + text.size(); ++i) {
                    if (block[i] == '\0') block[i] = '\xFF';
                }
            }
        }
    } catch (const protozero::exception& error) {
        throw COsmError(COsmError::damaged, std::string("PrimitiveBlock: ") + error.what());
    }
}
