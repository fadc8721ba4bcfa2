// The picture drawn with GDI.
#include "ui/plan_picture_paint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/win32/api/wide_text.h"
#include "picture/svg_writer.h"

namespace {

// A pen, brush, font or bitmap deleted when it goes.
struct CGdiObjectDeleter {
    void operator()(HGDIOBJ hObject) const { ::DeleteObject(hObject); }
};
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, CGdiObjectDeleter>;

// An object selected into a context for as long as this lives.
class CSelection {
public:
    // A null object, such as a pen or font that could not be made, selects nothing, and the
    // context keeps what it had. The destructor then has nothing to put back.
    CSelection(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(hObject ? ::SelectObject(hDC, hObject) : nullptr) {}
    ~CSelection() {
        if (m_hOld && m_hOld != HGDI_ERROR) ::SelectObject(m_hDC, m_hOld);
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// The figure's colours have red in the high byte, while a COLORREF has it in the low one: 0x123456
// becomes 0x563412.
COLORREF Rgb(FigureColour colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

// Halves round away from zero: 1.5 gives 2 and -1.5 gives -2.
int Pixel(double dValue) { return static_cast<int>(std::lround(dValue)); }

GdiObject LinePen(const CFigureLine& line) {
    LOGBRUSH brush{BS_SOLID, Rgb(line.colour), 0};
    const DWORD dashes[] = {6, 4};
    const DWORD style = PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | (line.bDashed ? PS_USERSTYLE : PS_SOLID);
    // ExtCreatePen takes dash lengths only with PS_USERSTYLE; for a solid pen the count must be 0
    // and the array null.
    return GdiObject(::ExtCreatePen(style, static_cast<DWORD>(Pixel(line.dWidth)), &brush, line.bDashed ? 2 : 0,
                                    line.bDashed ? dashes : nullptr));
}

void DrawLine(HDC hDC, const CFigureLine& line) {
    if (line.points.size() < 2) return;
    std::vector<POINT> points;
    for (const CFigurePoint& point : line.points) points.push_back({Pixel(point.x), Pixel(point.y)});
    // The pen is declared before its selection, so it is destroyed after it: GDI does not delete a
    // pen that is still selected.
    const GdiObject pen = LinePen(line);
    const CSelection selection(hDC, pen.get());
    ::Polyline(hDC, points.data(), static_cast<int>(points.size()));
}

void FillBox(HDC hDC, const RECT& box, FigureColour colour) {
    const GdiObject brush(::CreateSolidBrush(Rgb(colour)));
    if (brush) ::FillRect(hDC, &box, static_cast<HBRUSH>(brush.get()));
}

// Uses the text colour and transparent background that DrawFigure has set. The text starts a tenth
// of its font size below the top of its box, so at size 20 it is 2 pixels down.
void DrawText(HDC hDC, const CFigureText& text, CPictureFonts& fonts) {
    if (text.strText.IsEmpty()) return;
    if (text.bBacked) {
        FillBox(hDC, {Pixel(text.box.left - 1), Pixel(text.box.top), Pixel(text.box.Right() + 1), Pixel(text.box.Bottom())},
                0xFFFFFF);
    }
    const CSelection selection(hDC, fonts.Font(text.dFontSize, text.bBold));
    const std::wstring wide = WideFromText(text.strText);
    ::SetTextAlign(hDC, TA_LEFT | TA_TOP);
    ::TextOutW(hDC, Pixel(text.box.left), Pixel(text.box.top + text.dFontSize * 0.1), wide.c_str(),
               static_cast<int>(wide.size()));
}

// Ellipse leaves out the right and bottom edges, hence the added pixel: centre 10 and radius 4
// give 6 to 15, which covers pixels 6 to 14, evenly around 10.
void DrawDot(HDC hDC, const CFigureDot& dot, CPictureFonts& fonts) {
    const GdiObject pen(::CreatePen(PS_SOLID, dot.strMark.IsEmpty() ? 2 : 1, Rgb(dot.stroke)));
    const GdiObject brush(::CreateSolidBrush(Rgb(dot.fill)));
    {
        const CSelection penSelection(hDC, pen.get());
        const CSelection brushSelection(hDC, brush.get());
        ::Ellipse(hDC, Pixel(dot.centre.x - dot.dRadius), Pixel(dot.centre.y - dot.dRadius),
                  Pixel(dot.centre.x + dot.dRadius) + 1, Pixel(dot.centre.y + dot.dRadius) + 1);
    }
    if (dot.strMark.IsEmpty()) return;
    // The mark's size and baseline follow the radius: radius 10 gives size 12 and a baseline 4.56
    // below the centre, rounded with the centre. Its colour is set back afterwards, because the
    // labels drawn next rely on it.
    const double dFontSize = dot.dRadius * 1.2;
    const CSelection selection(hDC, fonts.Font(dFontSize, true));
    const std::wstring wide = WideFromText(dot.strMark);
    ::SetTextColor(hDC, Rgb(dot.stroke));
    ::SetTextAlign(hDC, TA_CENTER | TA_BASELINE);
    ::TextOutW(hDC, Pixel(dot.centre.x), Pixel(dot.centre.y + dFontSize * 0.38), wide.c_str(),
               static_cast<int>(wide.size()));
    ::SetTextColor(hDC, RGB(0x22, 0x22, 0x22));
}

// Later drawing covers earlier, so the order matters: the white ground first, since a new bitmap's
// contents are undefined, then lines, dots over their ends, and labels on top.
void DrawFigure(HDC hDC, const CPlanFigure& figure, CPictureFonts& fonts) {
    FillBox(hDC, {0, 0, Pixel(figure.dWidth), Pixel(figure.dHeight)}, 0xFFFFFF);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0x22, 0x22, 0x22));
    DrawText(hDC, figure.title, fonts);
    for (const auto* group : {&figure.walks, &figure.links, &figure.legs}) {
        for (const CFigureLine& line : *group) DrawLine(hDC, line);
    }
    for (const CFigureDot& dot : figure.dots) DrawDot(hDC, dot, fonts);
    for (const CFigureText& label : figure.labels) DrawText(hDC, label, fonts);
    if (figure.scaleBar) {
        const CScaleBar& bar = *figure.scaleBar;
        const double x1 = bar.start.x + bar.dLength, y = bar.start.y;
        // An open bracket with its ends pointing up: start (20, 100) and length 50 give (20, 96),
        // (20, 100), (70, 100), (70, 96).
        DrawLine(hDC, {{{bar.start.x, y - 4}, {bar.start.x, y}, {x1, y}, {x1, y - 4}}, 0x222222, 1.5, false});
        DrawText(hDC, bar.text, fonts);
    }
    for (const CLegendItem& item : figure.legend) {
        DrawLine(hDC, item.sample);
        DrawText(hDC, item.text, fonts);
    }
}

}  // namespace

CPictureFonts::~CPictureFonts() {
    for (const auto& entry : m_fonts) {
        if (entry.second) ::DeleteObject(entry.second);
    }
}

// Sizes are rounded before the lookup, so 11.8 and 12.2 share one font. The cache owns the font;
// callers must not delete it.
HFONT CPictureFonts::Font(double dSize, bool bBold) {
    const std::pair<int, bool> key{Pixel(dSize), bBold};
    const auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    // A negative height asks for the character height in pixels, as the
    // layout's font sizes are.
    const HFONT hFont = ::CreateFontW(-key.first, 0, 0, 0, bBold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                      GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                      DEFAULT_PITCH | FF_SWISS, L"Microsoft YaHei UI");
    // A failed creation is kept as null too and not tried again; drawing then goes on with the
    // context's own font.
    m_fonts.emplace(key, hFont);
    return hFont;
}

// Measures in the regular weight, and falls back to an estimate when there is no font or context
// or the measuring fails.
double CPictureFonts::TextWidth(const CString& strText, double dSize) {
    const HFONT hFont = Font(dSize, false);
    const std::wstring wide = WideFromText(strText);
    SIZE size{};
    if (hFont && m_hMeasureDC) {
        const CSelection selection(m_hMeasureDC, hFont);
        if (::GetTextExtentPoint32W(m_hMeasureDC, wide.c_str(), static_cast<int>(wide.size()), &size)) return size.cx;
    }
    return EstimatedTextWidth(strText, dSize);
}

// The caller owns the bitmap and must delete it; null means it could not be made.
HBITMAP PlanFigureBitmap(HDC hDC, const CPlanFigure& figure, CPictureFonts& fonts) {
    const HDC hMemoryDC = ::CreateCompatibleDC(hDC);
    if (!hMemoryDC) return nullptr;
    // Made for the given context, because a new memory context holds a monochrome bitmap and would
    // give another one. An empty figure still gets one pixel each way.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, std::max(Pixel(figure.dWidth), 1), std::max(Pixel(figure.dHeight), 1));
    if (hBitmap) {
        // This scope must end before the bitmap is returned: a bitmap can be selected into only
        // one context at a time, and PaintPlanFigure selects it into another.
        const CSelection selection(hMemoryDC, hBitmap);
        DrawFigure(hMemoryDC, figure, fonts);
    }
    ::DeleteDC(hMemoryDC);
    return hBitmap;
}

// Draws the whole figure off screen and copies it in one step, so no half-drawn picture shows.
// False means that a step failed and the figure was not copied.
bool PaintPlanFigure(HDC hDC, const CPlanFigure& figure, CPictureFonts& fonts) {
    const GdiObject bitmap(PlanFigureBitmap(hDC, figure, fonts));
    if (!bitmap) return false;
    const HDC hMemoryDC = ::CreateCompatibleDC(hDC);
    if (!hMemoryDC) return false;
    bool bDone = false;
    {
        const CSelection selection(hMemoryDC, bitmap.get());
        bDone = ::BitBlt(hDC, 0, 0, Pixel(figure.dWidth), Pixel(figure.dHeight), hMemoryDC, 0, 0, SRCCOPY) != FALSE;
    }
    ::DeleteDC(hMemoryDC);
    return bDone;
}
