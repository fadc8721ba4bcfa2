// Decompressing an OSM file piece by piece, member after member.
#include "import/osm/osm_input.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <new>

#include "import/osm/osm_error.h"

namespace {

// The most that one piece of decompressed data holds.
constexpr std::size_t kPieceBytes = 1 << 20;
// The most input handed to a decompressor at once (its counters are 32 bits).
constexpr std::size_t kInputBytes = 1 << 30;

// Also true for an empty view, but Next asks only about a rest that has bytes left.
bool AllZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

}  // namespace

// One kind of compressed stream; Decode is called again and again with
// the rest of the file.
class COsmInput::CDecoder {
public:
    virtual ~CDecoder() = default;
    // Decompresses from input into out, drops the input taken from its
    // front and returns the bytes written; ended tells that the member or
    // stream is complete.
    virtual std::size_t Decode(std::string_view& input, char* out, std::size_t room, bool& ended) = 0;
    // Makes ready for the next member or stream.
    virtual void Restart() = 0;
    // The bytes each member or stream starts with. Next compares them with what follows a finished
    // one before it calls Restart.
    virtual std::string_view Magic() const = 0;
};

namespace {

class CGzipDecoder final : public COsmInput::CDecoder {
public:
    CGzipDecoder() {
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so inflate
        // also checks each member's checksum and length.
        if (inflateInit2(&m_stream, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
    }
    ~CGzipDecoder() override { inflateEnd(&m_stream); }

    std::size_t Decode(std::string_view& input, char* out, std::size_t room, bool& ended) override {
        // The cap keeps the cast to a 32-bit counter from losing bytes. Input beyond it stays in
        // the view for a later call, and the amount taken is worked out from given, not from the
        // whole input.
        const std::size_t given = std::min(input.size(), kInputBytes);
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        m_stream.avail_in = static_cast<uInt>(given);
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = static_cast<uInt>(room);
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        input.remove_prefix(given - m_stream.avail_in);
        if (result == Z_MEM_ERROR) throw std::bad_alloc();
        // Z_BUF_ERROR means only that inflate could make no progress, so it is no damage here.
        // Next sees that nothing was taken or produced and reports cutShort.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            throw COsmError(COsmError::damaged, std::string("gzip: ") + (m_stream.msg ? m_stream.msg : "bad data"));
        }
        ended = result == Z_STREAM_END;
        return room - m_stream.avail_out;
    }

    void Restart() override { inflateReset(&m_stream); }
    std::string_view Magic() const override { return "\x1F\x8B"; }

private:
    z_stream m_stream{};
};

class CBzip2Decoder final : public COsmInput::CDecoder {
public:
    CBzip2Decoder() { Start(); }
    ~CBzip2Decoder() override { BZ2_bzDecompressEnd(&m_stream); }

    std::size_t Decode(std::string_view& input, char* out, std::size_t room, bool& ended) override {
        const std::size_t given = std::min(input.size(), kInputBytes);
        m_stream.next_in = const_cast<char*>(input.data());
        m_stream.avail_in = static_cast<unsigned int>(given);
        m_stream.next_out = out;
        m_stream.avail_out = static_cast<unsigned int>(room);
        const int result = BZ2_bzDecompress(&m_stream);
        input.remove_prefix(given - m_stream.avail_in);
        if (result == BZ_MEM_ERROR) throw std::bad_alloc();
        if (result != BZ_OK && result != BZ_STREAM_END) throw COsmError(COsmError::damaged, "bzip2");
        ended = result == BZ_STREAM_END;
        return room - m_stream.avail_out;
    }

    void Restart() override {
        BZ2_bzDecompressEnd(&m_stream);
        // bzip2 has no reset call, so the stream is ended, cleared and started afresh. The cleared
        // fields select the library's default allocator, and leave nothing for the destructor to
        // free if Start throws.
        m_stream = bz_stream{};
        Start();
    }
    std::string_view Magic() const override { return "BZh"; }

private:
    void Start() {
        if (BZ2_bzDecompressInit(&m_stream, 0, 0) != BZ_OK) throw std::bad_alloc();
    }

    bz_stream m_stream{};
};

// Chooses by the first bytes, not by a file name. A file shorter than a magic number cannot match
// it and is served as plain data, as an empty file is.
std::unique_ptr<COsmInput::CDecoder> DecoderFor(std::string_view file) {
    if (file.substr(0, 2) == "\x1F\x8B") return std::make_unique<CGzipDecoder>();
    if (file.substr(0, 3) == "BZh") return std::make_unique<CBzip2Decoder>();
    return nullptr;
}

}  // namespace

COsmInput::COsmInput(std::string_view file) : m_file(file), m_decoder(DecoderFor(file)) {}

COsmInput::~COsmInput() = default;

// Plain data is cut straight from the file. Compressed data goes through the decoder until a call
// produces bytes, so an empty view is left to mean the end of the data.
std::string_view COsmInput::Next(std::size_t wanted) {
    if (!m_decoder) {
        const std::string_view piece = m_file.substr(m_consumed, wanted);
        m_consumed += piece.size();
        return piece;
    }
    // At least one byte of room is kept, since a decoder without room could make no progress and
    // that would pass for a file cut short. The buffer is used again by each call, which is why
    // the previous view ends here.
    m_piece.resize(std::min(std::max<std::size_t>(wanted, 1), kPieceBytes));
    for (;;) {
        std::string_view rest = m_file.substr(m_consumed);
        if (m_betweenMembers) {
            // The data may end only here, between members. Running out of input inside one leads
            // to cutShort below.
            if (rest.empty()) return std::string_view();
            if (rest.substr(0, m_decoder->Magic().size()) != m_decoder->Magic()) {
                if (AllZero(rest)) throw COsmError(COsmError::cutShort);
                throw COsmError(COsmError::damaged, "data after the end of the compressed data");
            }
            m_decoder->Restart();
            m_betweenMembers = false;
        }
        bool ended = false;
        const std::size_t produced = m_decoder->Decode(rest, &m_piece[0], m_piece.size(), ended);
        // Decode has shortened rest by what it took. With 100 bytes in the file, 40 consumed and
        // 45 left in rest, 15 were taken and m_consumed becomes 55.
        const std::size_t taken = m_file.size() - m_consumed - rest.size();
        m_consumed += taken;
        m_betweenMembers = ended;
        // The last bytes of a member are handed out before anything after it is checked, so a
        // fault in what follows is thrown by a later call.
        if (produced > 0) return std::string_view(m_piece.data(), produced);
        // A header alone takes input without producing bytes, and an empty member ends without
        // any; both go round again. Only a call that does neither, with the member still open,
        // shows that the input has run out.
        if (!ended && taken == 0) throw COsmError(COsmError::cutShort);
    }
}

// Works on a COsmInput of its own, so a reader's position is not touched. It loops because one
// piece may be shorter than asked: members of 20 bytes each need four calls to fill the 64. Errors
// from Next pass through to the caller.
std::string OsmDataHead(std::string_view file) {
    constexpr std::size_t kHeadBytes = 64;
    COsmInput input(file);
    std::string head;
    while (head.size() < kHeadBytes) {
        const std::string_view piece = input.Next(kHeadBytes - head.size());
        if (piece.empty()) break;
        head += piece;
    }
    return head;
}
