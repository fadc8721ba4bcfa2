// Copies the screen into a top-down 24-bit DIB section and turns its BGR
// rows (padded to four bytes) into packed RGB.
#include "tests/window/program/screen_capture.h"

// Copies a rectangle given in screen coordinates into an RGB image. An empty rectangle is refused
// first; then BitBlt moves the pixels from the screen's device context into a DIB section, whose
// memory the loop reads directly. The image is changed only after the copy has succeeded, so a
// false result leaves it as it was. The old bitmap is selected back before the new one is deleted.
bool CaptureScreenRect(const RECT& rect, CRgbImage& image) {
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    if (nWidth <= 0 || nHeight <= 0) return false;
    HDC hScreen = ::GetDC(nullptr);
    if (hScreen == nullptr) return false;
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A negative height puts the top row first in memory, the order CRgbImage keeps.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = hMemory ? ::CreateDIBSection(hMemory, &info, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
    bool bCopied = false;
    if (hBitmap) {
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        bCopied = ::BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, rect.left, rect.top, SRCCOPY) != FALSE;
        ::GdiFlush();
        if (bCopied) {
            // Rounds a row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3
            // gives 16.
            const int nStride = (nWidth * 3 + 3) & ~3;
            const auto* pRows = static_cast<const BYTE*>(pBits);
            image.nWidth = nWidth;
            image.nHeight = nHeight;
            image.pixels.resize(static_cast<std::size_t>(nWidth) * nHeight * 3);
            for (int y = 0; y < nHeight; ++y) {
                for (int x = 0; x < nWidth; ++x) {
                    const BYTE* pPixel = pRows + y * nStride + x * 3;
                    std::uint8_t* pOut = &image.pixels[(static_cast<std::size_t>(y) * nWidth + x) * 3];
                    pOut[0] = pPixel[2];
                    pOut[1] = pPixel[1];
                    pOut[2] = pPixel[0];
                }
            }
        }
        ::SelectObject(hMemory, hOld);
        ::DeleteObject(hBitmap);
    }
    if (hMemory) ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    return bCopied;
}
