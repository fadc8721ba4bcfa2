// PNG: signature, IHDR, one IDAT holding a zlib stream of stored blocks,
// IEND; every chunk with its CRC-32, the zlib stream with its Adler-32.
#include "tests/window/program/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

// Builds a whole PNG in memory and writes it to disk in one go. The pixels become scan lines
// inside an uncompressed zlib stream, which makes the file slightly larger than the pixels but
// needs no compression library. PutChunk then frames the header, that stream and the end mark
// alike. The image must hold nWidth * nHeight * 3 bytes, rows from the top without padding, since
// rows are cut out by position alone.
std::uint32_t Crc32(const std::uint8_t* pData, std::size_t nSize, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    // Inverted on entry and again on return, so an earlier result passed as crc continues that
    // checksum over further bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < nSize; ++i) crc = kTable[(crc ^ pData[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result. A single zero byte gives a = 1 and b = 1, hence 0x00010001.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the CRC covers the type as well; an empty IEND
    // therefore still has a CRC over its four letters.
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian32(out, Crc32(typed.data(), typed.size()));
}

// The zlib stream of the raw scan lines, each led by filter type 0.
std::vector<std::uint8_t> StoredZlibStream(const CRgbImage& image) {
    std::vector<std::uint8_t> raw;
    const std::size_t nRowBytes = static_cast<std::size_t>(image.nWidth) * 3;
    for (int y = 0; y < image.nHeight; ++y) {
        raw.push_back(0);
        const auto rowStart = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * nRowBytes);
        raw.insert(raw.end(), rowStart, rowStart + static_cast<std::ptrdiff_t>(nRowBytes));
    }
    std::vector<std::uint8_t> stream = {0x78, 0x01};
    // A stored block gives its length in 16 bits, so longer data is split: 150000 bytes become
    // blocks of 65535, 65535 and 18930, the last one marked final.
    constexpr std::size_t kMaxBlock = 65535;
    std::size_t nPos = 0;
    // The body runs at least once, so even empty data gets the final block that ends the stream.
    do {
        const std::size_t nLength = std::min(kMaxBlock, raw.size() - nPos);
        const bool bFinal = nPos + nLength == raw.size();
        stream.push_back(bFinal ? 1 : 0);
        stream.push_back(static_cast<std::uint8_t>(nLength & 0xFF));
        stream.push_back(static_cast<std::uint8_t>(nLength >> 8));
        // The length is repeated with its bits inverted, low byte first again: 18930 is 0x49F2,
        // written F2 49 and then 0D B6.
        stream.push_back(static_cast<std::uint8_t>(~nLength & 0xFF));
        stream.push_back(static_cast<std::uint8_t>((~nLength >> 8) & 0xFF));
        stream.insert(stream.end(), raw.begin() + static_cast<std::ptrdiff_t>(nPos),
                      raw.begin() + static_cast<std::ptrdiff_t>(nPos + nLength));
        nPos += nLength;
    } while (nPos < raw.size());
    // Taken over the raw scan lines, filter bytes included but block headers not, and stored high
    // byte first, unlike the block lengths.
    PutBigEndian32(stream, Adler32(raw));
    return stream;
}

}  // namespace

bool WritePng(const std::string& strPath, const CRgbImage& image) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, static_cast<std::uint32_t>(image.nWidth));
    PutBigEndian32(header, static_cast<std::uint32_t>(image.nHeight));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, no filter choice, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlibStream(image));
    PutChunk(file, "IEND", {});
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A failed open leaves the stream in a failed state that the write does not clear, so this one
    // test covers both.
    return static_cast<bool>(out);
}
