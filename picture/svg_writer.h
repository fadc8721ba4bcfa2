// A plan's picture as an SVG 1.1 document in UTF-8: the figure's lines as
// polylines (a leg's through its stations in riding order), walks dashed,
// every text as <text>. The layout is the figure's; nothing is decided here.
#pragma once

#include <string>

#include "picture/plan_figure.h"

std::string PlanFigureSvg(const CPlanFigure& figure);

// A text's width estimated without a font: a CJK character fills its em
// square, other characters about half of it. The SVG's reader picks the
// font, so this is what the layout of an SVG measures with.
double EstimatedTextWidth(const CString& text, double dFontSize);

// The held text (GB18030) as UTF-8 with XML's five characters escaped and
// the characters XML 1.0 cannot hold left out.
std::string XmlText(const CString& text);
