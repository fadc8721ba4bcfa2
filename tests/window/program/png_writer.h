// A small PNG writer for the window tests' screenshots: 8-bit RGB, no
// compression (stored deflate blocks), so it needs no library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CRgbImage {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint8_t> pixels;   // rows top to bottom, R G B per pixel
};

// False when the file cannot be written.
bool WritePng(const std::string& strPath, const CRgbImage& image);
