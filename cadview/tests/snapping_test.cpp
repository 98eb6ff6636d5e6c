/*
 * Checks how a mouse position becomes a model point. The snap functions each test one kind of
 * target (vertices, a single point, grid points, reflected light) and return a TPointedInfo;
 * ResolvePointer chooses among them from the drag and Alt state. Faces have to be put into the
 * drawer's view by Prepare before a pick or vertex snap can find them in pixels. Further tests
 * cover constrained dragging and the red and blue highlight of what is pointed at. Expected pixels
 * come from a plan mapping worked out by hand, independent of the drawer.
 */
#include "cadview/snapping.h"

#include "cadview/caddrawer.h"
#include "cadview/cadoption.h"
#include "core/canvas.h"
#include "core/recordingcanvas.h"
#include "geometry/plate.h"
#include "model/buttai.h"
#include "model/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace cadview_snapping_test_file {

namespace {

using namespace Cad::Snap;

// 10 px per metre; model (x, y) lies at pixel (200 + 10 x, 500 - 10 y) in the plan.
TCadDrawer MakeDrawer(double direction, double elevation) {
    TCadDrawer d(nullptr, TRect(0, 0, 800, 600));
    TViewInfo v;
    v.SetDirection(direction);
    v.SetElevation(elevation);
    // 80 by 60 model units on 800 by 600 pixels, so the proportions already match the rectangle.
    // The left edge -20 gives the 200 and the top edge 50 the 500 in the mapping above.
    v.SetBounds(-20, -10, 60, 50);
    d.SetView(v);
    d.FitViewToRect();
    return d;
}

// An object whose faces are given as model-point outlines.
class TShape : public Tbuttai {
public:
    int GetCadType() const override { return 0; }
    // Adds one face and refills all the others from outlines, since growing the list resets them.
    // View data stored by Prepare is lost too, so add all faces first, then call Prepare and take
    // references with Face.
    void AddFace(const std::vector<TPoint3>& outline) {
        outlines.push_back(outline);
        // Growing the plate list renews every plate, so all are set again.
        SetPlateCount(static_cast<int>(outlines.size()));
        for (std::size_t f = 0; f < outlines.size(); ++f) {
            Tplate& p = Plates[f];
            p.SetPointCount(static_cast<int32_t>(outlines[f].size()));
            for (std::size_t i = 0; i < outlines[f].size(); ++i) {
                // Plates hold y with the opposite sign to model points: a vertex given at y 9.4 is
                // stored as -9.4 and comes back from a snap as 9.4.
                p.SetPoint(static_cast<int32_t>(i),
                           TPoint3(outlines[f][i].x, -outlines[f][i].y, outlines[f][i].z));
            }
        }
    }
    Tplate& Face(int i) { return Plates[static_cast<std::size_t>(i)]; }
    std::vector<std::vector<TPoint3>> outlines;
};

// Puts every face into the drawer's view, as painting does.
void Prepare(const std::vector<Tbuttai*>& objects, const TCadDrawer& drawer) {
    std::vector<Tplate*> plates;
    for (Tbuttai* o : objects) {
        for (int i = 0; i < o->PlateCount; ++i) {
            plates.push_back(&o->Plates[static_cast<std::size_t>(i)]);
        }
    }
    MakeDrawingOrder(plates, drawer.GetView());
}

// Corners run from (x0, y0) up, across and down, so index 0 and index 2 are opposite corners; the
// highlight test reads those two.
std::vector<TPoint3> Square(double x0, double y0, double x1, double y1, double z) {
    return {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}};
}

TEST(PointedInfo, FreshRecordPointsAtNothing) {
    const TPointedInfo p;
    EXPECT_FALSE(p.Snapped);
    // -1 says that nothing was found. A vertex search compares distances strictly against the one
    // in its start record, so callers first set Distance to the snap range.
    EXPECT_EQ(p.Distance, -1.0);
    for (double c : {p.Point.x, p.Point.y, p.Point.z, p.ScreenPoint.x, p.ScreenPoint.y,
                     p.Segment.start.x, p.Segment.end.z}) {
        EXPECT_EQ(c, 1e-10);
    }
    EXPECT_EQ(p.Object, nullptr);
    EXPECT_EQ(p.Plate, nullptr);
    EXPECT_EQ(p.Entity, nullptr);
}

// The result is base + n * step with n rounded, halves away from zero. For 8.5 with step 5 and
// base 1, (8.5 - 1) / 5 = 1.5 becomes 2 and gives 11; for -3 it is -0.8, so n = -1 and the result
// is -4.
TEST(RoundToStep, HalvesRoundAwayFromTheBase) {
    struct Case {
        double v, step, base, want;
    };
    const Case cases[] = {
        {-1.5, 1, 0, -2}, {1.5, 1, 0, 2},   {2.49, 1, 0.5, 2.5},
        {0.4, 1, 0, 0},   {-0.4, 1, 0, 0},  {7.0, 5, 1, 6},
        {8.5, 5, 1, 11},  {-3.0, 5, 1, -4}, {1e12, 0.01, 0, 1e12}, // beyond 32 bits of steps
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundToStep(c.v, c.step, c.base), c.want) << c.v << " " << c.base;
    }
}

TEST(RoundToStep, MatchesTheNearestGridValue) {
    std::mt19937_64 rng(46);
    std::uniform_real_distribution<double> value(-5000.0, 5000.0);
    std::uniform_real_distribution<double> step(0.01, 50.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = value(rng), s = step(rng), b = value(rng);
        const double want = b + static_cast<double>(std::llround((v - b) / s)) * s;
        // Exact equality: even a rearranged formula with the same mathematical value can fail here
        // through a different last bit.
        ASSERT_EQ(RoundToStep(v, s, b), want) << v << " " << s << " " << b;
        ASSERT_LE(std::fabs(RoundToStep(v, s, b) - v), s * 0.5 * (1 + 1e-9));
    }
}

TEST(RoundPointToStep, StepOfZeroOrLessRoundsToCentimetres) {
    // Neither value can serve as a step, so 0.01 takes its place: -5.6789 becomes -5.68 and 2.0049
    // becomes 2.00.
    for (double step : {0.0, -1.0}) {
        const TPoint3 r = RoundPointToStep(TPoint3(1.234, -5.6789, 2.0049), step);
        EXPECT_NEAR(r.x, 1.23, 1e-12);
        EXPECT_NEAR(r.y, -5.68, 1e-12);
        EXPECT_NEAR(r.z, 2.0, 1e-12);
    }
    const TPoint3 r = RoundPointToStep(TPoint3(1.26, 0.74, -0.26), 0.5);
    EXPECT_DOUBLE_EQ(r.x, 1.5);
    EXPECT_DOUBLE_EQ(r.y, 0.5);
    EXPECT_DOUBLE_EQ(r.z, -0.5);
}

class Snapping : public ::testing::Test {
protected:
    TCadDrawer drawer = MakeDrawer(0, 90);
    // Pixel of a model point in the plan.
    static TPoint2 Px(double x, double y) { return {200 + 10 * x, 500 - 10 * y}; }
};

TEST_F(Snapping, VertexDistancesAreTruncatedAndTheFirstVertexKeepsThePoint) {
    // Two vertices 19.92 px and 19.21 px from the mouse at model (10, 10): both count 19.
    // The second face holds the mouse, so the vertex is attributed to it.
    TShape a, b;
    a.AddFace({{11.9, 9.4, 0}, {18, 9.4, 0}, {18, 4, 0}});
    b.AddFace(Square(5, 8.5, 11.2, 15, 0));
    std::vector<Tbuttai*> objects{&a, &b};
    Prepare(objects, drawer);
    TPointedInfo start;
    // The vertex of b is closer, but 19 < 19 fails, so a's vertex, met first, stays.
    start.Distance = 20;
    const TPointedInfo r = SnapToObjectVertex(start, objects, Px(10, 10), drawer, false);
    ASSERT_TRUE(r.Snapped);
    EXPECT_EQ(r.Distance, 19.0);
    EXPECT_NEAR(r.Point.x, 11.9, 1e-12);
    EXPECT_NEAR(r.Point.y, 9.4, 1e-12);
    EXPECT_EQ(r.ScreenPoint.x, 319);
    EXPECT_EQ(r.ScreenPoint.y, 406);
    // Point and owner may come from different objects: the position is a's vertex, while plate and
    // object are the face under the mouse.
    EXPECT_EQ(r.Plate, &b.Face(0));
    EXPECT_EQ(r.Object, &b);
}

TEST_F(Snapping, RangeIsStrictWithTruncatedVerticesAndExactPoints) {
    TShape a;
    a.AddFace({{12, 10, 0}, {30, 10, 0}, {30, 30, 0}}); // first vertex 20 px right of the mouse
    std::vector<Tbuttai*> objects{&a};
    Prepare(objects, drawer);
    TPointedInfo start;
    start.Distance = 20;
    EXPECT_FALSE(SnapToObjectVertex(start, objects, Px(10, 10), drawer, false).Snapped);
    // 20.6 px truncates to 20: still out of range.
    EXPECT_FALSE(SnapToObjectVertex(start, objects, TPoint2(299.4, 400), drawer, false).Snapped);
    const TPointedInfo in = SnapToObjectVertex(start, objects, TPoint2(300.5, 400), drawer, false);
    EXPECT_TRUE(in.Snapped);
    EXPECT_EQ(in.Distance, 19.0);

    struct Case {
        double dx;
        bool snapped;
    };
    // A single point is measured without cutting to whole pixels, so 19.99 still snaps while 20.0
    // already falls outside.
    for (const Case c : {Case{19.99, true}, Case{20.0, false}, Case{0.0, true}}) {
        const TPoint2 mouse(Px(12, 10).x - c.dx, 400);
        const TPointedInfo p = SnapToPoint(TPoint3(12, 10, 0), mouse, drawer, 20);
        EXPECT_EQ(p.Snapped, c.snapped) << c.dx;
        if (c.snapped) {
            EXPECT_DOUBLE_EQ(p.Distance, c.dx);
            EXPECT_EQ(p.Object, nullptr);
            EXPECT_EQ(p.Plate, nullptr);
        } else {
            EXPECT_EQ(p.Distance, -1.0);
        }
    }
    // Grid point (10, 10) with the mouse 19.99 px left of it.
    const TPointedInfo g = SnapToInterval(TPoint2(Px(10, 10).x - 19.99, Px(10, 10).y),
                                          TPoint2(0, 0), TPoint2(5, 5), drawer, 20);
    // The mouse stands at x = 10 - 1.999 = 8.001; 8.001 / 5 = 1.6 rounds to 2 steps, hence 10.
    ASSERT_TRUE(g.Snapped);
    EXPECT_DOUBLE_EQ(g.Point.x, 10.0);
    EXPECT_DOUBLE_EQ(g.Point.y, 10.0);
    EXPECT_EQ(g.Point.z, 0.0);
}

TEST_F(Snapping, PickingTakesTheHighestPlateAndTiesAsSpecified) {
    TShape low, high;
    low.AddFace(Square(0, 0, 10, 10, 1));
    low.AddFace(Square(2, 2, 8, 8, 1)); // same height, later
    high.AddFace(Square(4, 4, 6, 6, 3));
    std::vector<Tbuttai*> objects{&low, &high};
    Prepare(objects, drawer);
    const std::vector<const Tplate*> twins{&low.Face(0), &low.Face(1)};
    EXPECT_EQ(PickTopPlate(twins, Px(5, 5), drawer, false), &low.Face(0));
    EXPECT_EQ(PickObject(objects, Px(5, 5), drawer, false), &high);
    EXPECT_EQ(PickObjectPlate(objects, Px(5, 5), drawer, false), &high.Face(0));
    EXPECT_EQ(PickObjectPlate(objects, Px(1, 1), drawer, false), &low.Face(0));
    high.Selected = true;
    // The last argument leaves selected objects out, so the pick falls through to the lower
    // object.
    EXPECT_EQ(PickObject(objects, Px(5, 5), drawer, true), &low);
    EXPECT_EQ(PickObject(objects, Px(5, 5), drawer, false), &high);
    EXPECT_EQ(PickObject(objects, Px(30, 30), drawer, false), nullptr);

    // A reflected-light patch covering the high face: the tie goes to the patch;
    // a lower one loses.
    TShape light;
    light.AddFace(Square(4, 4, 6, 6, 3));
    light.AddFace(Square(4, 4, 6, 6, 2));
    Prepare({&light}, drawer);
    high.Selected = false;
    // The keys are the patches that can be picked. They are found through this table, not the
    // object list, as the last call with no objects shows.
    TRefTable map{{&light.Face(0), &high.Face(0)}};
    EXPECT_EQ(PickPlate(objects, map, Px(5, 5), drawer, false), &light.Face(0));
    const TRefTable lower{{&light.Face(1), &high.Face(0)}};
    EXPECT_EQ(PickPlate(objects, lower, Px(5, 5), drawer, false), &high.Face(0));
    EXPECT_EQ(PickPlate(objects, {}, Px(5, 5), drawer, false), &high.Face(0));
    EXPECT_EQ(PickPlate({}, map, Px(5, 5), drawer, false), &light.Face(0));
}

TEST_F(Snapping, ReflectionVertexKeepsTheEarlierOfEqualDistances) {
    TShape owner, light;
    light.AddFace({{11, 10, 0}, {20, 10, 0}, {20, 20, 0}});
    light.AddFace({{9, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    Prepare({&light}, drawer);
    // The values are null, so the object in the result has to come from the key plate itself.
    TRefTable map{{&light.Face(0), nullptr}, {&light.Face(1), nullptr}};
    const TPointedInfo r = SnapToReflectionVertex(map, Px(10, 10), drawer, 20);
    ASSERT_TRUE(r.Snapped);
    EXPECT_EQ(r.Distance, 10.0);
    // The table is ordered by plate address, so which face comes first isn't fixed; the test asks
    // the table instead of naming one.
    const Tplate* first = map.begin()->first; // key order
    EXPECT_EQ(r.Plate, first);
    EXPECT_EQ(r.Object, &light);
    EXPECT_FALSE(SnapToReflectionVertex(map, Px(10, 10), drawer, 10).Snapped);
}

TEST_F(Snapping, DuringADragTheGridWinsOverANearVertex) {
    TShape a;
    a.AddFace({{10.2, 10, 0}, {30, 10, 0}, {30, 30, 0}}); // 2 px from the mouse
    std::vector<Tbuttai*> objects{&a};
    Prepare(objects, drawer);
    Cad::TCadOption options;
    options.IntervalSnap.SetBase(TPoint2(0, 0));
    options.IntervalSnap.SetInterval(TPoint2(1, 1));
    TPointerState state;
    // This pixel is the model point (10, 9.5). On a grid of 1 the 9.5 goes up to 10, giving (10,
    // 10).
    state.Mouse = TPoint2(300, 405);
    state.Dragging = true;
    state.DragBase = TPoint3(-10, -5, 0);
    TPointerResult r = ResolvePointer(state, options, objects, {}, drawer);
    EXPECT_TRUE(r.Pointed.Snapped);
    EXPECT_DOUBLE_EQ(r.Point.x, 10.0);
    EXPECT_DOUBLE_EQ(r.Point.y, 10.0);
    EXPECT_EQ(r.Pointed.Plate, nullptr);

    // Not dragging the vertex wins; with Alt down the free point is rounded.
    state.Dragging = false;
    r = ResolvePointer(state, options, objects, {}, drawer);
    EXPECT_NEAR(r.Point.x, 10.2, 1e-12);
    EXPECT_EQ(r.Pointed.Object, &a);
    // Alt turns snapping off, though the vertex is still a few pixels away. The next pixel maps to
    // (10.33, 10.34), which shows that the free point is not rounded to the grid interval of 1.
    state.AltDown = true;
    state.Mouse = TPoint2(303.3, 396.6);
    r = ResolvePointer(state, options, objects, {}, drawer);
    EXPECT_FALSE(r.Pointed.Snapped);
    EXPECT_NEAR(r.Point.x, 10.33, 1e-12);
    EXPECT_NEAR(r.Point.y, 10.34, 1e-12);
    // A range of 0 snaps nothing either.
    state.AltDown = false;
    options.SnapRange = 0;
    EXPECT_FALSE(ResolvePointer(state, options, objects, {}, drawer).Pointed.Snapped);
}

TEST_F(Snapping, ConstrainedDragFollowsTheObjectOrTheEyeLevelAxes) {
    TShape grabbed;
    grabbed.SetDirection(30.0);
    const TPoint3 base(1, 2, 0);
    // The object's axis is (c, s) and the one across it (-s, c). Each plan target is one axis
    // times a length plus a small sideways part; the nearer axis is taken and the sideways part
    // dropped.
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    // Plan: along the object's axis at 30 degrees, or across it.
    TPoint3 r = ConstrainToAxes(&grabbed, base, base + TPoint3(4 * c - 0.1 * s, 4 * s + 0.1 * c, 0),
                                drawer);
    EXPECT_NEAR(r.x, base.x + 4 * c, 1e-12);
    EXPECT_NEAR(r.y, base.y + 4 * s, 1e-12);
    r = ConstrainToAxes(&grabbed, base, base + TPoint3(-3 * s + 0.2 * c, 3 * c + 0.2 * s, 0),
                        drawer);
    EXPECT_NEAR(r.x, base.x - 3 * s, 1e-12);
    EXPECT_NEAR(r.y, base.y + 3 * c, 1e-12);
    // Eye level looking at 90 degrees: the screen's horizontal (0, 1, 0) or the vertical.
    const TCadDrawer front = MakeDrawer(90, 0);
    // At eye level the object's 30 degrees no longer count. The offset 0.5 in x is depth along the
    // view and vanishes; 4 up against 0.3 sideways picks the vertical axis.
    r = ConstrainToAxes(&grabbed, base, base + TPoint3(0.5, 0.3, 4), front);
    EXPECT_NEAR(r.x, base.x, 1e-12);
    EXPECT_NEAR(r.y, base.y, 1e-12);
    EXPECT_NEAR(r.z, 4.0, 1e-12);
    r = ConstrainToAxes(&grabbed, base, base + TPoint3(0.5, 4, 0.3), front);
    EXPECT_NEAR(r.x, base.x, 1e-12);
    EXPECT_NEAR(r.y, base.y + 4, 1e-12);
    EXPECT_NEAR(r.z, 0.0, 1e-12);
    // Equal distances: the first axis.
    r = ConstrainToAxes(&grabbed, base, base + TPoint3(0, 1, 1), front);
    EXPECT_NEAR(r.y, base.y + 1, 1e-12);
}

// Over random plan views the vertex snap returns exactly the vertex whose
// whole-pixel distance, from the closed-form plan mapping, is the smallest
// (the first of equals), so a snapped point is the model point to the bit.
TEST(SnapProperty, VertexSnapMatchesTheClosedFormPlan) {
    std::mt19937_64 rng(121);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int snapped = 0;
    for (int trial = 0; trial < 400; ++trial) {
        TCadDrawer d(nullptr, TRect(0, 0, 640, 480));
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        const double x0 = -500 + 1000 * unit(rng), y0 = -500 + 1000 * unit(rng);
        const double w = 2 + 200 * unit(rng);
        v.SetBounds(x0, y0, x0 + w, y0 + w);
        d.SetView(v);
        d.FitViewToRect();
        // Bounds are square but the rectangle is 4:3, so the fit keeps the width w and shows only
        // 0.75 w in height.
        const double k = 640.0 / w;
        const double xmin = d.GetViewMin().x, ymax = d.GetViewMax().y;
        // An independent model of the drawer's plan mapping. It has to round as the drawer does,
        // since a pixel's difference could change a truncated distance.
        const auto plan = [&](const TPoint3& p) {
            // Whole pixels, halves away from zero.
            const double sx = k * (p.x - xmin), sy = k * (ymax - p.y);
            return TPoint2(std::copysign(std::floor(std::fabs(sx) + 0.5), sx),
                           std::copysign(std::floor(std::fabs(sy) + 0.5), sy));
        };
        TShape shape;
        std::vector<TPoint3> outline;
        for (int i = 0; i < 5; ++i) {
            // The braces fix left-to-right evaluation, so the three random draws come in a set
            // order. The random height must not affect a plan.
            outline.push_back(
                {x0 + w * unit(rng), d.GetViewMin().y + w * 0.75 * unit(rng), 10 * unit(rng)});
        }
        shape.AddFace(outline);
        std::vector<Tbuttai*> objects{&shape};
        Prepare(objects, d);
        // Every other trial the mouse lies near a vertex, so both outcomes are common.
        // x and y drawn in turn (a call's arguments are in no set order).
        const double mx = std::floor(640 * unit(rng));
        TPoint2 mouse(mx, std::floor(480 * unit(rng)));
        if (trial % 2 == 0) {
            // trial / 2 % 5 walks through the five vertices in turn, and the offset is -40 to 39
            // pixels on each axis around the chosen one.
            const TPoint2 near = plan(outline[static_cast<std::size_t>(trial / 2 % 5)]);
            const double nx = near.x + std::floor(-40 + 80 * unit(rng));
            mouse = TPoint2(nx, near.y + std::floor(-40 + 80 * unit(rng)));
        }
        const int range = 1 + static_cast<int>(60 * unit(rng));

        double best = range;
        int want = -1;
        for (int i = 0; i < 5; ++i) {
            const TPoint2 s = plan(outline[static_cast<std::size_t>(i)]);
            const double dist = std::trunc(std::hypot(s.x - mouse.x, s.y - mouse.y));
            // Starting from the range, the strict comparison gives both rules at once: a vertex at
            // the range is out, and an equal later one doesn't replace the first.
            if (dist < best) {
                best = dist;
                want = i;
            }
        }
        TPointedInfo start;
        start.Distance = range;
        const TPointedInfo r = SnapToObjectVertex(start, objects, mouse, d, false);
        ASSERT_EQ(r.Snapped, want >= 0) << trial;
        snapped += want >= 0 ? 1 : 0;
        if (want >= 0) {
            const TPoint3& p = outline[static_cast<std::size_t>(want)];
            ASSERT_EQ(r.Distance, best);
            // Exact, so the snap has to return the stored vertex and not a point computed back
            // from its pixel.
            ASSERT_EQ(r.Point.x, p.x);
            ASSERT_EQ(r.Point.y, p.y);
            ASSERT_EQ(r.Point.z, p.z);
            ASSERT_EQ(r.ScreenPoint.x, plan(p).x);
            ASSERT_EQ(r.ScreenPoint.y, plan(p).y);
        }
        // The grid point under the mouse is the nearest lattice point of the
        // ground position, computed from the plan mapping.
        const double stepX = 0.01 + 5 * unit(rng);
        const TPoint2 step(stepX, 0.01 + 5 * unit(rng));
        const double baseX = -50 + 100 * unit(rng);
        const TPoint2 base(baseX, -50 + 100 * unit(rng));
        const double gx = xmin + mouse.x / k, gy = ymax - mouse.y / k;
        const double wantX =
            base.x + static_cast<double>(std::llround((gx - base.x) / step.x)) * step.x;
        const double wantY =
            base.y + static_cast<double>(std::llround((gy - base.y) / step.y)) * step.y;
        // The range only has to exceed any possible distance: steps stay below 5.01 and k is at
        // most 640 / 2 = 320, so the nearest grid point is at most about 1134 pixels away.
        const TPointedInfo g = SnapToInterval(mouse, base, step, d, 100000);
        ASSERT_TRUE(g.Snapped);
        ASSERT_NEAR(g.Point.x, wantX, 1e-9 * (1 + std::fabs(wantX))) << trial;
        ASSERT_NEAR(g.Point.y, wantY, 1e-9 * (1 + std::fabs(wantY))) << trial;
    }
    // Guards against a run in which hardly any trial had a vertex in range.
    EXPECT_GT(snapped, 100);
}

class Highlight : public Snapping {
protected:
    void SetUp() override { canvas.SetHandle(&backend); }
    TRecordingCanvasBackend backend;
    TCanvas canvas;
};

TEST_F(Highlight, PointedObjectOrPlateIsFilledRed) {
    TShape a;
    a.AddFace(Square(0, 0, 2, 1, 0));
    Prepare({&a}, drawer);
    TPointedInfo p;
    p.Object = &a;
    DrawPointedHighlight(canvas, drawer, {}, {}, p);
    auto polys = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].brush.Color, TColor(0x0000FF));
    EXPECT_EQ(polys[0].pen.Color, TColor(0x0000FF));
    EXPECT_EQ(polys[0].pen.Width, 1);
    ASSERT_EQ(polys[0].points.size(), 4u);
    EXPECT_EQ(polys[0].points[0].x, 200);
    EXPECT_EQ(polys[0].points[0].y, 500);
    EXPECT_EQ(polys[0].points[2].x, 220);
    EXPECT_EQ(polys[0].points[2].y, 490);

    backend.calls.clear();
    p.Object = nullptr;
    p.Plate = &a.Face(0);
    DrawPointedHighlight(canvas, drawer, {}, {}, p);
    polys = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // A plate pointed at without an object gets a black outline, where the pointed object above
    // got a red one.
    EXPECT_EQ(polys[0].pen.Color, TColor(0));
}

TEST_F(Highlight, PointedArrayShowsItsReflectedLight) {
    Tpanel array;
    const int faces = 2;
    array.SetPlateCount(faces);
    for (int i = 0; i < faces; ++i) {
        Tplate& face = array.Plates[static_cast<std::size_t>(i)];
        face.SetPointCount(4);
        for (int k = 0; k < 4; ++k) {
            // k runs through (0, 0), (0, 1), (1, 1), (1, 0), making unit squares side by side at
            // height 1; y is negated because it goes straight into the plate.
            face.SetPoint(k, TPoint3(5 + i + (k / 2), -(k % 2), 1));
        }
    }
    TShape roof, wall;
    roof.AddFace(Square(0, 0, 1, 1, 0));
    wall.AddFace(Square(2, 0, 3, 1, 0));
    const Tplate* onRoof = &roof.Face(0);
    const Tplate* onWall = &wall.Face(0);
    // Two directions of one relation: plateMap leads from a patch of light to the array plate that
    // sends it, arrayMap from the array to all its patches.
    const TRefTable plateMap{{onRoof, &array.Plates[0]}, {onWall, &array.Plates[0]}};
    const TRefListTable arrayMap{{&array, {onRoof, onWall}}};
    const TColor blue = 0xFF0000, red = 0x0000FF, black = 0;
    // Gives (fill, outline) pairs in drawing order and clears the record, so each call reports
    // just the drawing before it.
    const auto colours = [&] {
        std::vector<std::pair<TColor, TColor>> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Polygon)) {
            out.emplace_back(c.brush.Color, c.pen.Color);
        }
        backend.calls.clear();
        return out;
    };

    // The reflected light on the roof is pointed: the array blue, the light on
    // the roof (not on the wall) red.
    TPointedInfo p;
    p.Plate = onRoof;
    p.Object = &roof;
    DrawPointedHighlight(canvas, drawer, plateMap, arrayMap, p);
    std::vector<std::pair<TColor, TColor>> want(static_cast<std::size_t>(faces), {blue, black});
    // The red patch is expected last, after the array's faces, so it is drawn over them.
    want.emplace_back(red, red);
    EXPECT_EQ(colours(), want);

    // The array itself: all its reflected light blue, then its faces red.
    p = TPointedInfo();
    p.Object = &array;
    DrawPointedHighlight(canvas, drawer, plateMap, arrayMap, p);
    // Here the patches come first and the array's faces last, with black outlines even though they
    // are pointed at as an object.
    want.assign(2, {blue, blue});
    want.insert(want.end(), static_cast<std::size_t>(faces), {red, black});
    EXPECT_EQ(colours(), want);

    // Nothing pointed: nothing drawn.
    DrawPointedHighlight(canvas, drawer, plateMap, arrayMap, TPointedInfo());
    EXPECT_TRUE(colours().empty());
}

} // namespace

}  // namespace cadview_snapping_test_file
