// The picture of a plan as data: the projection and its fit, the scale bar,
// the labels' places, the legs' colours, and the schematic drawn when
// stations lack locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "picture/figure_from_plan.h"
#include "picture/geo_fit.h"
#include "picture/label_placement.h"
#include "picture/leg_colours.h"
#include "picture/plan_figure.h"
#include "picture/scale_bar.h"
#include "picture/svg_writer.h"
#include "picture_test_plans.h"

namespace {

// Tests the layout from its parts up to the whole figure: the projection, the round scale lengths,
// then complete figures from LayOutPlanFigure for plans with and without full locations. The
// expected places are worked out again from the plan's coordinates and compared in pixels, so they
// depend on the literal stations in the shared test plans. Tests that loop over both plans state
// rules that hold for map and schematic alike. Colours are checked by simulating how they are seen
// and measuring the distance between each pair.
constexpr double kPi = 3.14159265358979323846;

// The member pointer picks x or y, so one function measures both widths and heights. The list must
// not be empty, since both iterators are dereferenced.
double Span(const std::vector<CFigurePoint>& points, double CFigurePoint::*axis) {
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [axis](const CFigurePoint& a, const CFigurePoint& b) { return a.*axis < b.*axis; });
    return (*high).*axis - (*low).*axis;
}

TEST(GeoFitTest, FillsTheAreaAlongTheSpanThatLimitsIt) {
    struct Case {
        std::vector<CGeoPoint> points;
        CFigureRect area;
        bool bWidthLimits;
    };
    // Which side limits depends on the shape on the ground after longitude is shrunk by the
    // cosine. In the third case 0.10° of longitude at 60° shrinks to about 0.05°, as long as the
    // latitude span, so a square plan in a 300 by 150 area is limited by height.
    const Case cases[] = {
        {{{23.10, 113.20}, {23.11, 113.30}}, {0, 0, 400, 400}, true},     // wide plan, square area
        {{{23.10, 113.20}, {23.20, 113.21}}, {0, 0, 400, 400}, false},    // tall plan
        {{{60.00, 10.00}, {60.05, 10.10}}, {20, 30, 300, 150}, false},   // high latitude, wide area
        {{{-33.90, 151.10}, {-33.80, 151.30}}, {0, 0, 200, 600}, true},  // south of the equator
    };
    for (const Case& c : cases) {
        const CGeoFit fit(c.points, c.area);
        std::vector<CFigurePoint> projected;
        for (const CGeoPoint& point : c.points) projected.push_back(fit.Project(point));
        const double dWidth = Span(projected, &CFigurePoint::x), dHeight = Span(projected, &CFigurePoint::y);
        // The limiting span must fill its side exactly, and the other one only has to fit.
        // Checking both catches a scale taken from the wrong side, which would overflow the area.
        EXPECT_NEAR(c.bWidthLimits ? dWidth : dHeight, c.bWidthLimits ? c.area.width : c.area.height, 1e-6);
        EXPECT_LE(c.bWidthLimits ? dHeight : dWidth, (c.bWidthLimits ? c.area.height : c.area.width) + 1e-6);
        // The bounding box's centre lands on the area's centre.
        const double dMidX = (projected[0].x + projected[1].x) / 2, dMidY = (projected[0].y + projected[1].y) / 2;
        // Each case has exactly two points, so their midpoint is the centre of the bounding box.
        // The third case, whose area starts at 20, 30, would show a forgotten offset.
        EXPECT_NEAR(dMidX, c.area.left + c.area.width / 2, 1e-6);
        EXPECT_NEAR(dMidY, c.area.top + c.area.height / 2, 1e-6);
    }
}

TEST(GeoFitTest, NorthUpAndEastScaledByTheCosineOfTheLatitude) {
    // At 60° north a degree east is half as long as a degree north.
    const CGeoPoint origin{60.0, 10.0}, north{60.01, 10.0}, east{60.0, 10.02};
    const CGeoFit fit({origin, north, east}, {0, 0, 500, 500});
    const CFigurePoint o = fit.Project(origin), n = fit.Project(north), e = fit.Project(east);
    // Picture y grows downwards, so the northern point has the smaller y.
    EXPECT_LT(n.y, o.y);
    EXPECT_NEAR(n.x, o.x, 1e-9);
    EXPECT_GT(e.x, o.x);
    EXPECT_NEAR(e.y, o.y, 1e-9);
    // East is 0.02° against 0.01° north, hence the factor 2. The cosine is taken at 60.005, the
    // middle of the latitudes 60.00 and 60.01, and the ratio comes to about 1.
    EXPECT_NEAR((e.x - o.x) / (o.y - n.y), 2 * std::cos(60.005 * kPi / 180), 1e-3);
    // 0.01° of latitude is 1,111.95 m on the sphere of 6,371 km.
    EXPECT_NEAR((o.y - n.y) / fit.PixelsPerMetre(), 1111.95, 0.01);
}

TEST(GeoFitTest, APointOrPointsCloseTogetherSpreadOverTheShortestSpan) {
    // One point has no extent to derive a scale from. The scale then comes from laying
    // kMinSpanMetres over the shorter side, 200 of 300 by 200, and the point lands in the middle.
    const CGeoFit single({{23.1, 113.3}}, {0, 0, 300, 200});
    const CFigurePoint centre = single.Project({23.1, 113.3});
    EXPECT_DOUBLE_EQ(centre.x, 150);
    EXPECT_DOUBLE_EQ(centre.y, 100);
    EXPECT_DOUBLE_EQ(single.PixelsPerMetre(), 200 / CGeoFit::kMinSpanMetres);
}

TEST(ScaleBarTest, TheLongestRoundLengthThatFits) {
    // The lengths are 1, 2 or 5 times a power of ten, and an exact hit counts as fitting: 499
    // gives 200 but 500 gives 500. Below one metre the answer stays 1, as 0.3 shows, although that
    // is longer than the limit.
    const std::pair<double, int> cases[] = {
        {0.3, 1},     {1, 1},       {1.9, 1},      {2, 2},         {150, 100},    {199.9, 100},
        {200, 200},   {499, 200},   {500, 500},    {999, 500},     {1000, 1000},  {4999, 2000},
        {5000, 5000}, {12000, 10000}, {250000, 200000},
    };
    for (const auto& [dMax, nExpected] : cases) EXPECT_EQ(RoundScaleMetres(dMax), nExpected) << dMax;
}

class PlanFigureTest : public ::testing::Test {
protected:
    // The tests below lay out through this helper, so they share one way of measuring text and a
    // default size of 800 by 600; label positions depend on both.
    static CPlanFigure Figure(const CPlanFigureInput& plan, double dWidth = 800, double dHeight = 600) {
        return LayOutPlanFigure(plan, dWidth, dHeight, EstimatedTextWidth);
    }
};

TEST_F(PlanFigureTest, LegsPassTheirStationsInOrderAtTheScaleBarsScale) {
    const CPlanFigureInput plan = LocatedTestPlan();
    const CPlanFigure figure = Figure(plan);
    ASSERT_FALSE(figure.bSchematic);
    ASSERT_TRUE(figure.scaleBar);
    const CScaleBar& bar = *figure.scaleBar;
    // Rounding a round length gives it back, so 2000 passes, while 1500 would come back as 1000
    // and fail.
    EXPECT_EQ(bar.nMetres, RoundScaleMetres(bar.nMetres * 1.0));  // a round length
    // The two bounds belong together. Neighbouring round lengths differ by a factor of at most
    // 2.5, so the longest one within a quarter of the width is more than a tenth of it.
    EXPECT_LE(bar.dLength, figure.drawingArea.width / 4);
    EXPECT_GT(bar.dLength, figure.drawingArea.width / 10);
    const double dPixelsPerMetre = bar.dLength / bar.nMetres;

    // Every pair of points lies apart as the stations do on the ground,
    // east to the right and north up, at the scale the bar shows.
    const CGeoPoint centre{(23.1000 + 23.1350) / 2, (113.2600 + 113.3230) / 2};
    // The centre is the middle of the plan's extreme coordinates, walk ends included. Moving the
    // outermost stations of the test plan means changing these literals too, or the east-west
    // distances below no longer agree.
    const double dCos = std::cos(centre.latitude * kPi / 180);
    // Dereferencing the location is allowed here because each station of this plan has one; the
    // partly located plan would not do.
    const CGeoPoint& firstPlace = *plan.legs[0].stations[0].location;
    const CFigurePoint first = figure.legs[0].points[0];
    ASSERT_EQ(figure.legs.size(), plan.legs.size());
    for (std::size_t nLeg = 0; nLeg < plan.legs.size(); ++nLeg) {
        const std::vector<CFigurePoint>& points = figure.legs[nLeg].points;
        ASSERT_EQ(points.size(), plan.legs[nLeg].stations.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Distances are taken from the first leg's first station, both on the ground and in
            // the picture, so the check does not depend on where the layout puts the plan as a
            // whole.
            const CFigurePoint metres = CGeoFit::LocalMetres(*plan.legs[nLeg].stations[i].location, firstPlace, dCos);
            EXPECT_NEAR(points[i].x - first.x, metres.x * dPixelsPerMetre, 1e-6);
            // The subtraction is turned round against the line above because metres grow
            // northwards and picture y grows downwards.
            EXPECT_NEAR(first.y - points[i].y, metres.y * dPixelsPerMetre, 1e-6);
            // A rectangle of no width and height stands for the point itself.
            EXPECT_TRUE(figure.drawingArea.Contains({points[i].x, points[i].y, 0, 0}));
        }
    }
    ASSERT_EQ(figure.walks.size(), plan.walks.size());
    for (const CFigureLine& walk : figure.walks) {
        EXPECT_TRUE(walk.bDashed);
        EXPECT_EQ(walk.colour, kWalkColour);
    }
    // The second walk runs from the first leg's end to the second's start.
    EXPECT_NEAR(figure.walks[1].points[0].x, figure.legs[0].points.back().x, 1e-9);
    EXPECT_NEAR(figure.walks[1].points[1].y, figure.legs[1].points.front().y, 1e-9);
}

TEST_F(PlanFigureTest, ScaleBarReadsInMetresOrKilometres) {
    // At 23° north 0.005° of longitude is about 512 m and 0.5° about 51 km. A quarter of that is
    // roughly 128 m or 12.8 km, and the longest round lengths within it are 100 m and 10 km, one
    // on each side of the change of unit.
    const struct {
        double dEastDegrees;
        int nMetres;
        const char* text;
    } cases[] = {{0.005, 100, "100 米"}, {0.5, 10000, "10 公里"}};
    for (const auto& c : cases) {
        CPlanFigureInput plan;
        plan.legs.push_back({"9", {{"东", CGeoPoint{23.0, 113.0}}, {"西", CGeoPoint{23.0, 113.0 + c.dEastDegrees}}}, 1, 3});
        const CPlanFigure figure = Figure(plan);
        ASSERT_TRUE(figure.scaleBar);
        EXPECT_EQ(figure.scaleBar->nMetres, c.nMetres);
        EXPECT_EQ(figure.scaleBar->text.strText, c.text);
    }
}

TEST_F(PlanFigureTest, EveryEndIsCircledAndLabelledOnceInsideThePicture) {
    for (const CPlanFigureInput& plan : {LocatedTestPlan(), PartlyLocatedTestPlan()}) {
        // The sizes go down to 300 by 260 because small pictures leave the least room for labels.
        // Here labels may touch each other; they only have to be complete and inside the drawing
        // area.
        for (const auto& [dWidth, dHeight] : {std::pair{800.0, 600.0}, {480.0, 360.0}, {300.0, 260.0}}) {
            const CPlanFigure figure = Figure(plan, dWidth, dHeight);
            SCOPED_TRACE(std::to_string(dWidth) + (figure.bSchematic ? " schematic" : " map"));
            std::vector<CString> labelled;
            for (const CFigureText& label : figure.labels) {
                labelled.push_back(label.strText);
                EXPECT_TRUE(figure.drawingArea.Contains(label.box)) << label.box.left << "," << label.box.top;
            }
            std::sort(labelled.begin(), labelled.end());
            std::vector<CString> expected = TestPlanLabelledNames();
            std::sort(expected.begin(), expected.end());
            // Comparing sorted lists also catches repeats: 庚 ends the second leg and starts the
            // third, and labelling it for both would give eight names instead of seven.
            EXPECT_EQ(labelled, expected);
            const auto marks = std::count_if(figure.dots.begin(), figure.dots.end(),
                                             [](const CFigureDot& dot) { return !dot.strMark.IsEmpty(); });
            // Exactly two dots carry a mark, at each size and in both drawings, however many ends
            // are circled.
            EXPECT_EQ(marks, 2);
        }
    }
}

TEST_F(PlanFigureTest, LabelsKeepClearOfEachOtherAndOfTheLinesAtAFullSize) {
    for (const CPlanFigureInput& plan : {LocatedTestPlan(), PartlyLocatedTestPlan()}) {
        const CPlanFigure figure = Figure(plan);
        for (std::size_t i = 0; i < figure.labels.size(); ++i) {
            // Starting at i + 1 compares each pair once and keeps a label from being tested
            // against itself.
            for (std::size_t j = i + 1; j < figure.labels.size(); ++j) {
                EXPECT_FALSE(figure.labels[i].box.Intersects(figure.labels[j].box)) << i << " " << j;
            }
            for (const auto* group : {&figure.legs, &figure.walks}) {
                for (const CFigureLine& line : *group) {
                    // A line of n points has n - 1 segments, so k starts at 1 and looks back.
                    // Testing only the points would miss a label lying across the middle of a
                    // segment.
                    for (std::size_t k = 1; k < line.points.size(); ++k) {
                        EXPECT_FALSE(SegmentCrossesRect(line.points[k - 1], line.points[k], figure.labels[i].box))
                            << figure.labels[i].strText.Bytes();
                    }
                }
            }
        }
    }
}

// The CIELAB lightness and colour of a colour as a rider with no working
// red (protanopia) or green (deuteranopia) cones sees it (Machado, Oliveira
// and Fernandes' simulation at full severity, on linear RGB).
std::array<double, 3> SeenAs(FigureColour colour, const double (&matrix)[3][3]) {
    double linear[3], seen[3];
    for (int i = 0; i < 3; ++i) {
        // The shifts 16, 8 and 0 take red, green and blue out of the packed colour. The next line
        // undoes the sRGB curve, since the matrices work on linear light: a channel of 0x80 is
        // about 0.50 here and 0.22 after it.
        const double c = ((colour >> (16 - 8 * i)) & 0xFF) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    for (int i = 0; i < 3; ++i) {
        // The matrices have negative entries and entries above 1, so results can leave the range.
        // Pure green under protanopia gives 1.05 for red and -0.05 for blue, which become 1 and 0.
        seen[i] = std::clamp(matrix[i][0] * linear[0] + matrix[i][1] * linear[1] + matrix[i][2] * linear[2], 0.0, 1.0);
    }
    // The divisors are the sums of their rows, 0.9505 and 1.089, so white gives 1 for x, y and z
    // and ends as lightness 100 with no colour.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.9505;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.089;
    // Near zero a straight line replaces the cube root, whose slope grows without bound there.
    // Black gives 16/116, which the formula for lightness turns into 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST_F(PlanFigureTest, LegColoursStayApartForRedGreenColourBlindness) {
    const double kNormal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    const double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    ASSERT_GE(LegColourCount(), 4u);  // a plan of three changes has four legs
    // Taking the arrays' addresses keeps their type as 3 by 3, which SeenAs requires; by value
    // they would decay to pointers to rows.
    for (const auto* matrix : {&kNormal, &kProtanopia, &kDeuteranopia}) {
        for (std::size_t a = 0; a < LegColourCount(); ++a) {
            for (std::size_t b = a + 1; b < LegColourCount(); ++b) {
                const auto seenA = SeenAs(LegColour(a), *matrix), seenB = SeenAs(LegColour(b), *matrix);
                // This is the straight-line distance in CIELAB. A colour added to the list has to
                // keep more than 15 from each of the others under all three matrices, normal sight
                // included.
                const double dDistance = std::hypot(seenA[0] - seenB[0], seenA[1] - seenB[1], seenA[2] - seenB[2]);
                EXPECT_GT(dDistance, 15) << std::hex << LegColour(a) << " " << LegColour(b);
            }
        }
    }
    // And the figure gives its legs those colours in riding order.
    const CPlanFigure figure = Figure(LocatedTestPlan());
    // The test plan has three legs, so this covers the first three colours.
    for (std::size_t i = 0; i < figure.legs.size(); ++i) EXPECT_EQ(figure.legs[i].colour, LegColour(i));
}

TEST_F(PlanFigureTest, SchematicDrawsEachLegAsABandWithAStationPerStop) {
    const CPlanFigureInput plan = PartlyLocatedTestPlan();
    const CPlanFigure figure = Figure(plan);
    ASSERT_TRUE(figure.bSchematic);
    EXPECT_FALSE(figure.scaleBar);
    ASSERT_EQ(figure.legs.size(), plan.legs.size());
    // Starting at -1 lets the first leg pass the comparisons below at any row or start from 0 up.
    double dPreviousRow = -1, dPreviousEnd = -1;
    for (std::size_t nLeg = 0; nLeg < plan.legs.size(); ++nLeg) {
        const std::vector<CFigurePoint>& points = figure.legs[nLeg].points;
        // A leg of n stops has n + 1 points, as the boarding station is drawn too: the second
        // leg's 3 stops give 4. The count comes from nStops, not from the stations listed.
        ASSERT_EQ(points.size(), static_cast<std::size_t>(plan.legs[nLeg].nStops) + 1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_EQ(points[i].y, points[0].y);  // horizontal
            EXPECT_NEAR(points[i].x - points[i - 1].x, points[1].x - points[0].x, 1e-9);  // evenly spaced ticks
            EXPECT_GT(points[i].x, points[i - 1].x);
        }
        EXPECT_GT(points[0].y, dPreviousRow);  // each leg a row below the last
        // Equality is allowed because the third leg boards where the second is left, with no walk
        // between them.
        EXPECT_GE(points[0].x, dPreviousEnd);  // and starting where the last ended or after its walk
        dPreviousRow = points[0].y;
        dPreviousEnd = points.back().x;
    }
    // The small dots are the stations passed between each leg's ends.
    const auto passed = std::count_if(figure.dots.begin(), figure.dots.end(),
                                      [](const CFigureDot& dot) { return dot.dRadius < 3; });
    // Each leg passes one station fewer than it has stops: 2, 3 and 2 stops give 1, 2 and 1.
    EXPECT_EQ(passed, 1 + 2 + 1);
    // Walks are short dashed links; the change at 庚 joins two rows.
    ASSERT_EQ(figure.walks.size(), 3u);
    for (const CFigureLine& walk : figure.walks) EXPECT_TRUE(walk.bDashed);
    ASSERT_EQ(figure.links.size(), 1u);
    // The link leaves the second leg's last point and arrives at the third leg's first; the other
    // change is a walk and gets no link.
    EXPECT_EQ(figure.links[0].points[0].y, figure.legs[1].points.back().y);
    EXPECT_EQ(figure.links[0].points[1].y, figure.legs[2].points.front().y);
}

// A ranked entry as the search gives it today: each leg known by where it is
// boarded and left and its stops. The picture is the schematic with a tick
// per stop, both ends of each leg labelled.
TEST_F(PlanFigureTest, RankedEntryKnownByItsLegsEndsDrawsATickPerStop) {
    CPlanEntry entry;
    // The stops 1, 2 and 2 add up to nStops, and 1500 seconds are the title's 25 minutes. The
    // first leg lists two routes, which the figure input joins with a slash.
    entry.legs = {{{"1", "3"}, "火车站", "人民广场", 1}, {{"2"}, "人民广场", "西门", 2}, {{"3"}, "西门", "机场", 2}};
    entry.nStops = 5;
    entry.nSeconds = 1500;
    const CPlanFigureInput plan = FigureFromPlan(entry);
    EXPECT_EQ(plan.strTitle, "共 5 站，约 25 分钟");
    ASSERT_EQ(plan.legs.size(), 3u);
    EXPECT_EQ(plan.legs[0].strRoutes, "1/3");
    const CPlanFigure figure = Figure(plan);
    // The entry names stations without places, which leaves only the schematic.
    ASSERT_TRUE(figure.bSchematic);
    ASSERT_EQ(figure.legs.size(), 3u);
    for (std::size_t nLeg = 0; nLeg < entry.legs.size(); ++nLeg) {
        EXPECT_EQ(figure.legs[nLeg].points.size(), static_cast<std::size_t>(entry.legs[nLeg].nStops) + 1);
    }
    std::vector<CString> labels;
    for (const CFigureText& label : figure.labels) labels.push_back(label.strText);
    for (const char* name : {"火车站", "人民广场", "西门", "机场"}) {
        // 人民广场 and 西门 each end one leg and start the next, yet must be labelled once.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), CString(name)), 1) << name;
    }
}

TEST_F(PlanFigureTest, LegendListsTheStepsInRidingOrderUnderTheTitle) {
    for (const CPlanFigureInput& plan : {LocatedTestPlan(), PartlyLocatedTestPlan()}) {
        // The picture is narrow and tall, so the legend's lines have to fit a width of 360 and its
        // rows have to share the height with the drawing.
        const CPlanFigure figure = Figure(plan, 360, 500);
        EXPECT_EQ(figure.title.strText, plan.strTitle);
        std::vector<CString> texts;
        for (const CLegendItem& item : figure.legend) {
            texts.push_back(item.text.strText);
            EXPECT_GE(item.text.box.top, figure.drawingArea.Bottom());
            EXPECT_LE(item.text.box.Right(), figure.dWidth);
            EXPECT_LE(item.text.box.Bottom(), figure.dHeight);
        }
        // Walks are merged in before the leg their index names: 0 comes first, 1 between the first
        // two legs, and 3 after the last. The second and third legs follow each other directly, as
        // that change needs no walk. Both drawings must give the same text.
        const std::vector<CString> expected = {"步行 300 米", "1路(A--C)/3 路（2 站，约 8 分钟）",
                                               "步行 320 米", "2 路（3 站，约 12 分钟）", "7 路（2 站，约 8 分钟）",
                                               "步行 280 米"};
        EXPECT_EQ(texts, expected);
        EXPECT_TRUE(figure.legend[0].sample.bDashed);
        EXPECT_EQ(figure.legend[1].sample.colour, LegColour(0));
    }
}

TEST_F(PlanFigureTest, PlansOnFootEmptyOrTinyLayOutInsideThePicture) {
    CPlanFigureInput onFoot;
    // At 23.1° north 0.002° of longitude is about 204 m, which matches the distance given.
    onFoot.walks.push_back({{"东门", CGeoPoint{23.10, 113.30}}, {"西门", CGeoPoint{23.10, 113.302}}, 204, 3, 0});
    CPlanFigureInput onFootUnlocated = onFoot;
    // One unlocated end is enough to turn the whole picture into the schematic.
    onFootUnlocated.walks[0].to.location.reset();
    CPlanFigureInput oneStation;  // a leg whose ends are one place
    // With one station and no stops there is neither a span to scale by nor a stop to divide a row
    // by.
    oneStation.legs.push_back({"5", {{"南站", CGeoPoint{23.0, 113.0}}}, 0, 0});
    const struct {
        const char* what;
        CPlanFigureInput plan;
        bool bSchematic;
        std::size_t nLabels;
    } cases[] = {
        {"on foot", onFoot, false, 2},
        {"on foot, unlocated", onFootUnlocated, true, 2},
        {"nothing", CPlanFigureInput(), true, 0},
        {"one station", oneStation, false, 1},
    };
    for (const auto& c : cases) {
        for (const auto& [dWidth, dHeight] : {std::pair{640.0, 480.0}, {60.0, 40.0}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(dWidth));
            const CPlanFigure figure = Figure(c.plan, dWidth, dHeight);
            EXPECT_EQ(figure.bSchematic, c.bSchematic);
            EXPECT_EQ(figure.labels.size(), c.nLabels);
            for (const auto* group : {&figure.legs, &figure.walks}) {
                for (const CFigureLine& line : *group) {
                    for (const CFigurePoint& point : line.points) {
                        // A division by a zero span or a zero stop count would show up here as
                        // infinity or NaN.
                        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
                        // At 60 by 40 the points only have to be finite; staying inside the
                        // drawing area is asked of the larger size alone. The kind of drawing and
                        // the number of labels must hold at both.
                        if (dWidth > 100) {
                            EXPECT_TRUE(figure.drawingArea.Contains({point.x, point.y, 0, 0}));
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
