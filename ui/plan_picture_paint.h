// Drawing a plan's picture (picture/plan_figure.h) with GDI, for the picture
// window and its copy to the clipboard. The layout is the figure's, as the
// SVG writer's is; here only pens, brushes and the dialog's font are chosen.
#pragma once

#include <windows.h>

#include <map>
#include <utility>

#include "picture/plan_figure.h"

// The dialog's font ("Microsoft YaHei UI", Chinese character set) at the
// picture's sizes, made once each and measured on a device context: the
// layout's width function while the window lays a picture out.
class CPictureFonts {
public:
    explicit CPictureFonts(HDC hMeasureDC) : m_hMeasureDC(hMeasureDC) {}
    ~CPictureFonts();
    CPictureFonts(const CPictureFonts&) = delete;
    CPictureFonts& operator=(const CPictureFonts&) = delete;

    // Null when the system cannot make the font; text then draws in the
    // context's own font.
    HFONT Font(double dSize, bool bBold);
    // The text's width in pixels; the estimate of the SVG when GDI cannot say.
    double TextWidth(const CString& strText, double dSize);

private:
    HDC m_hMeasureDC;
    std::map<std::pair<int, bool>, HFONT> m_fonts;
};

// Paints the figure into hDC's top-left corner through an off-screen bitmap,
// so that a redraw while resizing does not flicker. False when GDI refused
// the bitmap; nothing is drawn then.
bool PaintPlanFigure(HDC hDC, const CPlanFigure& figure, CPictureFonts& fonts);

// The figure as a bitmap compatible with hDC, for the clipboard; the caller
// owns it. Null when GDI refused it.
HBITMAP PlanFigureBitmap(HDC hDC, const CPlanFigure& figure, CPictureFonts& fonts);
