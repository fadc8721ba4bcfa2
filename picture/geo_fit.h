// The map's projection: equirectangular around the plan's centre (east
// scaled by the cosine of the centre's latitude), north up, at one scale
// both ways, fitted into a rectangle. At a city's size the distortion is
// far below what a rider could see.
#pragma once

#include <vector>

#include "picture/plan_figure.h"
#include "picture/plan_figure_input.h"

class CGeoFit {
public:
    // The smallest span fitted: points closer together than this still
    // spread over the rectangle as if they were this far apart.
    static constexpr double kMinSpanMetres = 100;

    // Fits the points (at least one) into the area: the centre of their
    // bounding box lands on the area's centre.
    CGeoFit(const std::vector<CGeoPoint>& points, const CFigureRect& area);

    CFigurePoint Project(const CGeoPoint& point) const;
    double PixelsPerMetre() const { return m_dPixelsPerMetre; }

    // Metres east and north of the centre.
    static CFigurePoint LocalMetres(const CGeoPoint& point, const CGeoPoint& centre, double dCosCentre);

private:
    CGeoPoint m_centre;
    double m_dCosCentre = 1;
    double m_dPixelsPerMetre = 1;
    CFigurePoint m_areaCentre;
};
