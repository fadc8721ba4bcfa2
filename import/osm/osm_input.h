// The bytes of an OpenStreetMap file held in memory, served decompressed a
// piece at a time: plain as views into the file, gzip and bzip2 through
// their libraries, every gzip member and every bzip2 stream in turn (as
// `cat a.gz b.gz`, pbzip2 and bgzip make them). Both readers (PBF and XML)
// take their bytes from here and nowhere else, so this is the one place
// that knows how far into the file the reading has come.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class COsmInput {
public:
    explicit COsmInput(std::string_view file);
    ~COsmInput();
    COsmInput(const COsmInput&) = delete;
    COsmInput& operator=(const COsmInput&) = delete;

    // The next piece of the data, at most wanted bytes (at least one byte);
    // empty at the end of the data. The view stays valid until the next
    // call. Throws COsmError: cutShort when the compressed data ends inside
    // a member or stream or is followed by zero bytes only (an interrupted
    // download into a file made to its full size), damaged for data that
    // does not decompress or is followed by anything else.
    std::string_view Next(std::size_t wanted);

    // How many bytes of the file have been taken in so far.
    std::size_t Consumed() const { return m_consumed; }

    class CDecoder;

private:
    std::string_view m_file;
    std::size_t m_consumed = 0;
    std::unique_ptr<CDecoder> m_decoder;  // none for a plain file
    bool m_betweenMembers = false;        // a member or stream has just ended
    std::string m_piece;                  // the last piece decompressed
};

// The first bytes of the data once decompressed (fewer only when the data
// is shorter), enough to tell XML from PBF.
std::string OsmDataHead(std::string_view file);
