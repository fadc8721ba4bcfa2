// Looking at a window's close button on the screen.
#include "tests/window/program/caption_buttons.h"

#include <algorithm>

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/png_writer.h"
#include "tests/window/program/screen_capture.h"

namespace {

bool IsFontInstalled(const wchar_t* face) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    HDC hdc = ::GetDC(nullptr);
    bool bFound = false;
    ::EnumFontFamiliesExW(
        hdc, &font,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) -> int {
            *reinterpret_cast<bool*>(lParam) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&bFound), 0);
    ::ReleaseDC(nullptr, hdc);
    return bFound;
}

// The dark pixels of a picture: the glyph on the light button face.
class CInkMap {
public:
    explicit CInkMap(const CRgbImage& image) : m_image(image) {}

    bool IsInk(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_image.nWidth || y >= m_image.nHeight) return false;
        const std::size_t i = (static_cast<std::size_t>(y) * m_image.nWidth + x) * 3;
        return m_image.pixels[i] + m_image.pixels[i + 1] + m_image.pixels[i + 2] < 3 * 100;
    }

    // The share of ink pixels inside the rectangle whose mirror image, left
    // to right (bHorizontal) or top to bottom, within the ink's own bounds
    // is ink too; the count of ink pixels goes to nInk.
    double MirrorShare(const RECT& area, bool bHorizontal, int& nInk) const {
        RECT bounds{area.right, area.bottom, area.left - 1, area.top - 1};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (!IsInk(x, y)) continue;
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x);
                bounds.bottom = std::max<LONG>(bounds.bottom, y);
            }
        }
        int nMatched = 0;
        nInk = 0;
        for (int y = bounds.top; y <= bounds.bottom; ++y) {
            for (int x = bounds.left; x <= bounds.right; ++x) {
                if (!IsInk(x, y)) continue;
                ++nInk;
                const int xm = bHorizontal ? bounds.left + bounds.right - x : x;
                const int ym = bHorizontal ? y : bounds.top + bounds.bottom - y;
                nMatched += IsInk(xm, ym);
            }
        }
        return nInk == 0 ? 0.0 : static_cast<double>(nMatched) / nInk;
    }

private:
    const CRgbImage& m_image;
};

}  // namespace

bool CaptionButtonsAreGlyphs(HWND hWnd, const std::string& name, std::string& strDetail) {
    const bool bMarlett = IsFontInstalled(L"Marlett");
    strDetail = bMarlett ? "" : "the font Marlett is not installed; ";
    TITLEBARINFO titleBar{};
    titleBar.cbSize = sizeof(titleBar);
    if (!::GetTitleBarInfo(hWnd, &titleBar)) {
        strDetail += "no title bar information: error " + std::to_string(::GetLastError());
        return false;
    }
    // The caption's right end, three buttons wide: the picture to look at.
    const int nButton = ::GetSystemMetrics(SM_CXSIZE);
    RECT rcEnd = titleBar.rcTitleBar;
    rcEnd.left = rcEnd.right - 3 * nButton;
    CRgbImage image;
    if (!::CaptureScreenRect(rcEnd, image)) {
        strDetail += "the screen could not be read";
        return false;
    }
    WritePng(WindowsPathOf(TestConfig().strOutputDir + "/" + name + ".png"), image);

    // The close button is the last one; its edges (3 pixels) are no glyph.
    const int nEdge = 3;
    const RECT rcGlyph{image.nWidth - nButton + nEdge, nEdge, image.nWidth - nEdge, image.nHeight - nEdge};
    const CInkMap ink(image);
    int nInk = 0;
    const double dAcross = ink.MirrorShare(rcGlyph, true, nInk);
    const double dDown = ink.MirrorShare(rcGlyph, false, nInk);
    strDetail += "close button: " + std::to_string(nInk) + " dark pixels, mirror shares " + std::to_string(dAcross) +
                " across and " + std::to_string(dDown) + " down (a cross: both near 1)";
    return bMarlett && nInk >= 8 && dAcross >= 0.8 && dDown >= 0.8;
}
