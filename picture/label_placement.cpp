// The labels' candidate search.
#include "picture/label_placement.h"

#include <algorithm>
#include <limits>

namespace {

// Scores boxes around a station and takes the cheapest that lies within the bounds. The
// constructor turns lines and dots into segments and squares, Reserve adds fixed boxes, and each
// Place call weighs its candidates with Cost and remembers the choice. Earlier labels are never
// moved, so the order of calls shapes the result, and Reserve has to come before the labels it
// should influence.
constexpr double kGap = 3;
constexpr double kPlacedOverlapCost = 1000;
constexpr double kLineCost = 100;
constexpr double kCircleCost = 20;

double OverlapArea(const CFigureRect& a, const CFigureRect& b) {
    const double dWidth = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const double dHeight = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    // Both sides are tested, since two negative ones would multiply to a positive area.
    return dWidth > 0 && dHeight > 0 ? dWidth * dHeight : 0;
}

// The candidate boxes around a circle, in order of preference.
std::vector<CFigureRect> Candidates(const CFigurePoint& c, double dRadius, double w, double h) {
    std::vector<CFigureRect> boxes;
    // For radius 5.5 and height 15.6 the two distances are 8.5 and 39.7.
    for (const double dDistance : {dRadius + kGap, dRadius + kGap + 2 * h}) {
        const double d = dDistance;
        boxes.push_back({c.x + d, c.y - h / 2, w, h});          // right
        boxes.push_back({c.x - d - w, c.y - h / 2, w, h});      // left
        boxes.push_back({c.x - w / 2, c.y - d - h, w, h});      // above
        boxes.push_back({c.x - w / 2, c.y + d, w, h});          // below
        // 0.7 is close to the cosine of 45 degrees, so the box's nearest corner lies about d from
        // the centre.
        boxes.push_back({c.x + d * 0.7, c.y - d * 0.7 - h, w, h});      // above right
        boxes.push_back({c.x - d * 0.7 - w, c.y - d * 0.7 - h, w, h});  // above left
        boxes.push_back({c.x + d * 0.7, c.y + d * 0.7, w, h});          // below right
        boxes.push_back({c.x - d * 0.7 - w, c.y + d * 0.7, w, h});      // below left
    }
    return boxes;
}

CFigureRect PushedInside(CFigureRect box, const CFigureRect& bounds) {
    // The outer max wins: a box wider than the bounds starts at their left edge and runs over on
    // the right.
    box.left = std::max(bounds.left, std::min(box.left, bounds.Right() - box.width));
    box.top = std::max(bounds.top, std::min(box.top, bounds.Bottom() - box.height));
    return box;
}

}  // namespace

bool SegmentCrossesRect(const CFigurePoint& a, const CFigurePoint& b, const CFigureRect& box) {
    // Liang and Barsky's clipping: the part of the segment inside the box.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.Right() - a.x, a.y - box.top, box.Bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly outside it, or the side sets
        // no limit.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means entering across this side, a positive one leaving. From (0,5) to
        // (10,5) with a box from x 4 to 6, t0 becomes 0.4 and t1 0.6, so they cross. Equal values,
        // a mere touch, count as crossing.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

CLabelPlacer::CLabelPlacer(const CFigureRect& bounds, const std::vector<const CFigureLine*>& lines,
                           const std::vector<CFigureDot>& dots)
    : m_bounds(bounds) {
    for (const CFigureLine* line : lines) {
        // Starting at 1 makes a line of no or one point add nothing. Points are copied, so the
        // line pointers aren't needed after construction.
        for (std::size_t i = 1; i < line->points.size(); ++i) m_segments.push_back({line->points[i - 1], line->points[i]});
    }
    for (const CFigureDot& dot : dots) {
        // A circle is kept as its enclosing square, so a label near its corner may pay without
        // touching the circle.
        m_circles.push_back({dot.centre.x - dot.dRadius, dot.centre.y - dot.dRadius, 2 * dot.dRadius, 2 * dot.dRadius});
    }
}

double CLabelPlacer::Cost(const CFigureRect& box) const {
    double dCost = 0;
    for (const CFigureRect& placed : m_placed) {
        // The added 1 makes even a sliver cost over 1000, and the area favours the smaller
        // overlap: 20 square units cost 21000. Costs add up, so many crossed lines can outweigh a
        // slight overlap.
        if (placed.Intersects(box)) dCost += kPlacedOverlapCost * (1 + OverlapArea(box, placed));
    }
    for (const CSegment& segment : m_segments) {
        if (SegmentCrossesRect(segment.a, segment.b, box)) dCost += kLineCost;
    }
    for (const CFigureRect& circle : m_circles) {
        if (circle.Intersects(box)) dCost += kCircleCost;
    }
    return dCost;
}

void CLabelPlacer::Reserve(const CFigureRect& box) { m_placed.push_back(box); }

CFigureRect CLabelPlacer::Place(const CFigurePoint& centre, double dRadius, double dWidth, double dHeight) {
    const std::vector<CFigureRect> candidates = Candidates(centre, dRadius, dWidth, dHeight);
    const CFigureRect* best = nullptr;
    double dBestCost = std::numeric_limits<double>::infinity();
    for (const CFigureRect& box : candidates) {
        if (!m_bounds.Contains(box)) continue;
        const double dCost = Cost(box);
        // Strictly less, so on equal cost the earlier, preferred position stays.
        if (dCost < dBestCost) {
            best = &box;
            dBestCost = dCost;
        }
    }
    // With no candidate inside the bounds, the near right-hand box is moved in, whatever it then
    // covers.
    const CFigureRect chosen = best ? *best : PushedInside(candidates.front(), m_bounds);
    m_placed.push_back(chosen);
    return chosen;
}
