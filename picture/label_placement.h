// Where a station's label goes: a search over candidate positions around the
// station (right, left, above, below, the four corners, then the same a step
// farther out), taking the first with the lowest cost. A label must lie
// inside the bounds; among those that do, overlapping a label placed before
// costs most, crossing a line next, covering a station's circle least. When
// no candidate fits inside the bounds, the cheapest is pushed inside them.
#pragma once

#include <vector>

#include "picture/plan_figure.h"

class CLabelPlacer {
public:
    // The lines and circles that labels should keep clear of.
    CLabelPlacer(const CFigureRect& bounds, const std::vector<const CFigureLine*>& lines,
                 const std::vector<CFigureDot>& dots);

    // A box that labels should keep clear of as of one placed (the scale bar).
    void Reserve(const CFigureRect& box);

    // A box of the size beside the circle at centre, remembered so that
    // later labels avoid it.
    CFigureRect Place(const CFigurePoint& centre, double dRadius, double dWidth, double dHeight);

private:
    struct CSegment {
        CFigurePoint a;
        CFigurePoint b;
    };

    double Cost(const CFigureRect& box) const;

    CFigureRect m_bounds;
    std::vector<CSegment> m_segments;
    std::vector<CFigureRect> m_circles;
    std::vector<CFigureRect> m_placed;
};

// Whether the segment from a to b passes through the box.
bool SegmentCrossesRect(const CFigurePoint& a, const CFigurePoint& b, const CFigureRect& box);
