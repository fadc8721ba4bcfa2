// A plan's picture as data: what to draw and where, in pixels of a picture
// of a given size, y downwards. The window draws it with GDI and the SVG
// writer writes it out; neither decides anything about the layout.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/text.h"

struct CFigurePoint {
    double x = 0;
    double y = 0;
};

struct CFigureRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool Intersects(const CFigureRect& other) const {
        return left < other.Right() && other.left < Right() && top < other.Bottom() && other.top < Bottom();
    }
    bool Contains(const CFigureRect& other) const {
        return other.left >= left && other.top >= top && other.Right() <= Right() && other.Bottom() <= Bottom();
    }
};

// 0xRRGGBB.
using FigureColour = std::uint32_t;

struct CFigureLine {
    std::vector<CFigurePoint> points;
    FigureColour colour = 0;
    double dWidth = 1;
    bool bDashed = false;
};

// A circle: a passed station's small dot, or a boarding, transfer or
// alighting station's larger ring; start and end carry a mark (起, 终)
// written inside.
struct CFigureDot {
    CFigurePoint centre;
    double dRadius = 2;
    FigureColour fill = 0xFFFFFF;
    FigureColour stroke = 0;
    CString strMark;
};

// A text whose box is placed: the text starts at the box's left edge and
// fills its height (font size dFontSize pixels). A label has a light
// backing so that lines under it do not cross its letters.
struct CFigureText {
    CString strText;
    CFigureRect box;
    double dFontSize = 12;
    bool bBold = false;
    bool bBacked = false;
};

// The legend's sample of a leg's colour or of a walk's dashes, and its text.
struct CLegendItem {
    CFigureLine sample;
    CFigureText text;
};

struct CScaleBar {
    CFigurePoint start;  // left end, on the bar
    double dLength = 0;  // pixels
    int nMetres = 0;
    CFigureText text;
};

struct CPlanFigure {
    double dWidth = 0;
    double dHeight = 0;
    bool bSchematic = false;
    CFigureText title;
    CFigureRect drawingArea;  // where lines, dots and labels stay
    std::vector<CFigureLine> walks;
    std::vector<CFigureLine> legs;   // one per leg, through its stations in order
    std::vector<CFigureLine> links;  // the schematic's changes: one station on two rows
    std::vector<CFigureDot> dots;    // small dots first, then rings and marks
    std::vector<CFigureText> labels;
    std::optional<CScaleBar> scaleBar;
    std::vector<CLegendItem> legend;
};

// The width in pixels of a text drawn at a font size in pixels; the window
// measures with its font, the SVG writer estimates.
using TextWidthFunction = std::function<double(const CString& text, double dFontSize)>;

// The picture of a plan at a size: a map when every station has a location,
// otherwise a schematic.
CPlanFigure LayOutPlanFigure(const struct CPlanFigureInput& plan, double dWidth, double dHeight,
                             const TextWidthFunction& measure);
