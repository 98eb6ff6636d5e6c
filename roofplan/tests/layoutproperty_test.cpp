// The automatic layouts over random small faces: convex and concave, sloped
// and turned, with chimneys, dormers and no-install areas, every alignment
// and pattern. The fast search must choose the origins and cells of the
// reference scan, and no placed cell may leave the installable area or meet
// an obstacle, as Boost.Geometry decides.

#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/yanemen.h"

#include "geometry/tests/support/polygonoracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace roofplan_layoutproperty_test_file {

namespace {

using TestSupport::TOraclePoint;
using TestSupport::TOracleRing;
using TestSupport::TOracleShape;

constexpr double kPi = std::numbers::pi;

// Repeats the first corner at the end to close the ring. A plate without points leaves the ring
// empty, where front() must not be called.
TOracleShape PolygonOf(const Tplate& plate) {
    TOracleRing ring;
    for (int32_t i = 0; i < plate.GetPointCount(); ++i) {
        ring.push_back({plate.GetViewPoint(i).x, plate.GetViewPoint(i).y});
    }
    if (!ring.empty()) {
        ring.push_back(ring.front());
    }
    return TOracleShape::CorrectedPolygon(ring);
}

// A face outline in its turned frame: an ellipse polygon (convex), a
// rectangle with a notch (concave) or a star (concave).
std::vector<TPoint2> RandomOutline(std::mt19937& random, int kind) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double w = 2.0 + unit(random) * 2.5;
    const double h = 1.5 + unit(random) * 2.0;
    std::vector<TPoint2> points;
    if (kind == 1) {
        // A notch from the top or from the right side.
        const double a = w * (0.2 + 0.3 * unit(random));
        // a stays below 0.5 w and b starts at 0.55 w, so the notch's sides never meet or swap:
        // with w = 4, a lies between 0.8 and 2.0 and b between 2.2 and 3.4. c and e below keep the
        // same distance in h.
        const double b = w * (0.55 + 0.3 * unit(random));
        const double depth = h * (0.2 + 0.4 * unit(random));
        if (unit(random) < 0.5) {
            points = {{0, 0},         {0, h}, {a, h}, {a, h - depth},
                      {b, h - depth}, {b, h}, {w, h}, {w, 0}};
        } else {
            const double c = h * (0.2 + 0.3 * unit(random));
            const double e = h * (0.55 + 0.3 * unit(random));
            points = {{0, 0},         {0, h},         {w, h}, {w, e},
                      {w - depth, e}, {w - depth, c}, {w, c}, {w, 0}};
        }
        return points;
    }
    const int n = 6 + static_cast<int>(unit(random) * 5.0);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        // Each angle stays in the middle 70 percent of its own sector, so the corners come in
        // order and no two fall together. With n = 6, neighbours are 18 to 102 degrees apart;
        // staying under a half turn keeps the ellipse's centre inside the outline.
        angles.push_back((i + 0.15 + 0.7 * unit(random)) * 2.0 * kPi / n);
    }
    for (const double angle : angles) {
        // With r = 1 the corners all lie on the ellipse, which makes the outline convex. Otherwise
        // r is drawn anew for each corner, which pulls some inwards.
        const double r = kind == 0 ? 1.0 : 0.6 + 0.4 * unit(random);
        points.emplace_back(w / 2 + r * w / 2 * std::cos(angle),
                            h / 2 + r * h / 2 * std::sin(angle));
    }
    return points;
}

// Owns the obstacles that MakeFace passes on as pointers into these vectors, so the vectors must
// have their final size before the pointers are taken.
struct TRandomFace {
    TYanemen face;
    TFusezu plan; // the layout parameters of the rack layouts
    std::vector<TEntotu> chimneys;
    std::vector<TDemado> dormers;
    std::vector<TShogai> areas;
};

// Builds the face, the parameters and the obstacles of one trial. All draws come from one
// generator, so a draw added, dropped or moved changes the rest of this trial and the later ones,
// and the floors at the end of the tests must then hold for other faces. The outline's kind, the
// alignment and the pattern follow from trial instead and come round in turn.
void MakeFace(std::mt19937& random, int trial, TRandomFace& out) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<TPoint2> outline = RandomOutline(random, trial % 3);
    // About three faces in ten are exactly flat; the others slope by less than 0.6 radians, some
    // 34 degrees.
    const double tilt = unit(random) < 0.3 ? 0.0 : unit(random) * 0.6;
    const double azimuth = (unit(random) * 2.0 - 1.0) * kPi;
    Tplate plate;
    plate.SetPointCount(static_cast<int32_t>(outline.size()));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        TPoint2 p = outline[i];
        p.Rotate(-azimuth);
        // The height uses outline[i].y from before the turn, not p.y, so the slope rises along the
        // outline's own y whatever the azimuth. On a flat face tan(0) leaves each height at
        // exactly 1.0.
        plate.SetPoint(static_cast<int32_t>(i),
                       TPoint3(p.x + 5.0, p.y - 3.0, 1.0 + std::tan(tilt) * outline[i].y));
    }
    out.face.number = 0;
    out.face.SetPlate(plate);
    const Tplate& turned = *out.face.turned_plate;
    const double tw = turned.GetMaxX();
    const double th = turned.GetMaxY();

    Tmdl_set_param& params = out.plan.mdl_set_param;
    params.mdl_xw = 0.3 + unit(random) * 0.8;
    params.mdl_yw = 0.3 + unit(random) * 0.8;
    // Half of the draws give a gap of exactly zero, so cells that share an edge are tried as well
    // as spaced ones.
    params.pitch_LR = unit(random) < 0.5 ? 0.0 : unit(random) * 0.05;
    params.pitch_UD = unit(random) < 0.5 ? 0.0 : unit(random) * 0.05;
    params.y_haba_up = unit(random) * 0.2;
    params.y_haba_down = unit(random) * 0.2;
    params.y_haba_LR = unit(random) * 0.2;
    params.s_haba_up = unit(random) * 0.1;
    params.s_haba_down = unit(random) * 0.1;
    params.s_haba_LR = unit(random) * 0.1;
    // The three settings count up like digits and repeat after 18 trials: trial 14 gives yoko 2,
    // tate 1 and kosi_chdr 1.
    params.yoko = trial % 3;
    params.tate = (trial / 3) % 3;
    params.kosi_chdr = (trial / 9) % 2;
    params.keijo_LR = 1 + static_cast<int32_t>(unit(random) * 2.0);
    params.keijo_UD = 1 + static_cast<int32_t>(unit(random) * 2.0);
    params.ksha = unit(random) * 60.0;
    params.muki = (unit(random) * 2.0 - 1.0) * 90.0;
    // Never less than keijo_LR cells side by side, so it needs the values set above. Two cells of
    // 0.8 + 0.05 give a spacing from 1.7 up to 2.3.
    params.p_pitch_LR = params.keijo_LR * (params.mdl_xw + params.pitch_LR) + unit(random) * 0.6;
    params.p_pitch_UD = 0.3 + unit(random) * 1.0;

    // Obstacles at random in the face's box, in the turned frame.
    const auto corner = [&](double size) {
        // Leaves room for a square of side size below tw and th. The two draws are separate
        // statements because the order in which call arguments are evaluated is not fixed.
        const double x = unit(random) * (tw - size);
        const double y = unit(random) * (th - size);
        return TPoint2(x, y);
    };
    const int chimneys = static_cast<int>(unit(random) * 3.0);
    out.chimneys.resize(static_cast<std::size_t>(chimneys));
    for (TEntotu& chimney : out.chimneys) {
        const double s = 0.15 + unit(random) * 0.3;
        const TPoint2 p = corner(s);
        // The height is 0.5 to 1.5 times s while corner(s) leaves room for s only, so a chimney
        // can reach past th by up to half its width.
        chimney.Place(p, TPoint2(p.x + s, p.y + s * (0.5 + unit(random))), out.face, true, 0, 0.0);
    }
    if (unit(random) < 0.5) {
        out.dormers.resize(1);
        const TPoint2 p = corner(0.8);
        // x drawn before y, in a statement of its own.
        const double x = p.x + 0.4 + unit(random) * 0.4;
        out.dormers[0].Place(p, TPoint2(x, p.y + 0.3 + unit(random) * 0.4), out.face, true);
    }
    if (unit(random) < 0.6) {
        out.areas.resize(1);
        const TPoint2 p = corner(0.7);
        // A closed ring, with p first and last. The apex is at least 0.2 above a base of 0.7, so
        // the triangle is never flat. Both draws may share this statement, since a braced list is
        // evaluated from left to right.
        std::vector<TPoint2> triangle = {
            p, {p.x + 0.35 * unit(random), p.y + 0.2 + 0.5 * unit(random)}, {p.x + 0.7, p.y}, p};
        // An area that could not be placed is dropped, so that the layout is not given a pointer
        // to it.
        if (!out.areas[0].Place(triangle, out.face, true)) {
            out.areas.clear();
        }
    }
    std::vector<TEntotu*> chimneyList;
    for (TEntotu& chimney : out.chimneys) {
        chimneyList.push_back(&chimney);
    }
    std::vector<TDemado*> dormerList;
    for (TDemado& dormer : out.dormers) {
        dormerList.push_back(&dormer);
    }
    std::vector<TShogai*> areaList;
    for (TShogai& area : out.areas) {
        areaList.push_back(&area);
    }
    // The result is not looked at, so a trial goes on even when nothing fits on its face; the
    // tests count the layouts that hold something.
    out.face.BuildLayoutAreas(params, chimneyList, dormerList, areaList);
}

// The areas and obstacles of the face as oracle polygons; false when an area
// is not a valid polygon for the oracle (it then has no say).
bool OracleOf(const TYanemen& face, std::vector<TOracleShape>& areas,
              std::vector<TOracleShape>& obstacles) {
    // Appends to both lists, so they have to come in empty. On false the invalid area is still in
    // areas and obstacles is untouched; callers then use neither list.
    for (const Tplate& area : face.installable_areas) {
        areas.push_back(PolygonOf(area));
        if (!areas.back().IsValid()) {
            return false;
        }
    }
    for (const Tplate& obstacle : face.obstacles) {
        obstacles.push_back(PolygonOf(obstacle));
    }
    return true;
}

// The polygon shrunk towards its centre by `by` along every corner's way
// there: a cell accepted within the kernel's 0.0004 at a boundary is clear.
TOracleShape Shrunk(std::vector<TOraclePoint> corners, double by) {
    // The centre is the mean of the corners. There must be at least one corner and none may lie on
    // the centre, as the step below divides by that distance. For a cell of 0.6 x 0.8 and by =
    // 0.002 the distance is 0.5, and the corner (0, 0) moves to (0.0012, 0.0016).
    double cx = 0.0;
    double cy = 0.0;
    for (const TOraclePoint& p : corners) {
        cx += p.x / corners.size();
        cy += p.y / corners.size();
    }
    TOracleRing ring;
    for (const TOraclePoint& p : corners) {
        const double dx = cx - p.x;
        const double dy = cy - p.y;
        const double l = std::hypot(dx, dy);
        ring.push_back({p.x + dx / l * by, p.y + dy / l * by});
    }
    ring.push_back(ring.front());
    return TOracleShape::CorrectedPolygon(ring);
}

// An obstacle that is met rules the cell out whatever the areas say. The cell must then lie in one
// single area: one that spans two areas is refused, and so is any cell when there are no areas.
bool OracleAccepts(const TOracleShape& cell, const std::vector<TOracleShape>& areas,
                   const std::vector<TOracleShape>& obstacles) {
    for (const TOracleShape& obstacle : obstacles) {
        if (TestSupport::Intersects(cell, obstacle)) {
            return false;
        }
    }
    for (const TOracleShape& area : areas) {
        if (TestSupport::Within(cell, area)) {
            return true;
        }
    }
    return false;
}

// The origins are compared for equality, without a tolerance, because the fast search has to
// arrive at the very same start as the reference and not merely a near one.
void ExpectSameCells(const TF_Panel& fast, const TF_Panel& reference, int trial) {
    EXPECT_EQ(fast.maisu, reference.maisu) << trial;
    EXPECT_EQ(fast.type, reference.type) << trial;
    EXPECT_EQ(fast.origin.x, reference.origin.x) << trial;
    EXPECT_EQ(fast.origin.y, reference.origin.y) << trial;
    // Walks both lists by position, used and unused cells alike, so reference needs at least as
    // many cells as fast.
    for (std::size_t i = 0; i < fast.cells.size(); ++i) {
        const TPlanModule& a = fast.cells[i];
        const TPlanModule& b = reference.cells[i];
        if (a.link != b.link || a.col != b.col || a.row != b.row) {
            // Stops at the first difference, as one shifted grid would otherwise report nearly
            // every cell of the face.
            ADD_FAILURE() << trial << " cell " << i;
            return;
        }
    }
}

constexpr int kFaces = 324; // every alignment and pattern 18 times

TEST(LayoutProperty, FastSearchIsTheReferenceScanAndCellsStayInside) {
    std::mt19937 random(89);
    int arrays = 0;
    int checkedCells = 0;
    int validFaces = 0;
    for (int trial = 0; trial < kFaces; ++trial) {
        TRandomFace f;
        MakeFace(random, trial, f);
        const Tmdl_set_param& params = f.plan.mdl_set_param;

        const TF_Panel fast = f.face.AutoLayout(params, TLayoutSearch::Fast);
        const TF_Panel reference = f.face.AutoLayout(params, TLayoutSearch::Reference);
        // Comes before the oracle is asked, so faces whose areas the oracle cannot judge still
        // have their two searches compared.
        ExpectSameCells(fast, reference, trial);
        arrays += fast.maisu > 0 ? 1 : 0;

        std::vector<TOracleShape> areas;
        std::vector<TOracleShape> obstacles;
        if (!OracleOf(f.face, areas, obstacles)) {
            continue;
        }
        // Counted before the empty layouts are skipped: this is about what the oracle can judge,
        // not about what fits.
        ++validFaces;
        if (fast.maisu == 0) {
            continue;
        }
        // The plane-frame grid: the array keeps x, and y shortened by
        // cos(tilt) in the turned frame.
        TPoint2 origin(0.0, 0.0);
        // The array has modules, so an origin must be found here too. Its y is needed unshortened,
        // because the areas and obstacles are in the plane frame.
        ASSERT_TRUE(f.face.FindGridOrigin(origin, params, false));
        EXPECT_NEAR(fast.origin.y, origin.y * std::cos(f.face.tilt), 1e-12);
        const double cx = params.mdl_xw + params.pitch_LR;
        const double cy = params.mdl_yw + params.pitch_UD;
        for (const TPlanModule& cell : fast.cells) {
            if (!cell.IsUsed()) {
                continue;
            }
            // Columns count half cells and rows whole ones: with cx = 0.8, column 3 starts 1.2
            // right of the origin. The box tested is the full cell, module and gap together.
            const double x = fast.origin.x + cell.col * cx / 2.0;
            const double y = origin.y + cell.row * cy;
            // 0.002 is enough even for the slimmest cell MakeFace can draw, about 0.3 x 1.15: its
            // long sides move in by 0.002 * 0.15 / 0.594, about 0.0005, which is still more than
            // 0.0004.
            const TOracleShape shrunk =
                Shrunk({{x, y}, {x, y + cy}, {x + cx, y + cy}, {x + cx, y}}, 0.002);
            EXPECT_TRUE(OracleAccepts(shrunk, areas, obstacles))
                << trial << " cell " << cell.col << " " << cell.row;
            ++checkedCells;
        }
    }
    // These floors keep the test from passing on faces that were skipped. With 324 faces, integer
    // division asks for more than 291 valid ones and more than 243 arrays; the count of cells does
    // not follow kFaces.
    EXPECT_GT(validFaces, kFaces * 9 / 10);
    EXPECT_GT(arrays, kFaces * 3 / 4);
    EXPECT_GT(checkedCells, 1000);
}

// Racks over the same faces as if they were flat, turned at random.
TEST(LayoutProperty, FastRacksAreTheReferenceOnesAndStayInside) {
    // The same seed as in the test above, and MakeFace is the only one to draw in either, so a
    // trial number means the same face in both.
    std::mt19937 random(89);
    int racks = 0;
    int checkedRacks = 0;
    for (int trial = 0; trial < kFaces; ++trial) {
        TRandomFace f;
        MakeFace(random, trial, f);
        const auto fast = f.face.AutoLayoutRacks(f.plan, TLayoutSearch::Fast);
        const auto reference = f.face.AutoLayoutRacks(f.plan, TLayoutSearch::Reference);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the
        // length of one.
        ASSERT_EQ(fast.size(), reference.size()) << trial;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i]->origin.x, reference[i]->origin.x) << trial;
            EXPECT_EQ(fast[i]->origin.y, reference[i]->origin.y) << trial;
        }
        racks += static_cast<int>(fast.size());
        std::vector<TOracleShape> areas;
        std::vector<TOracleShape> obstacles;
        // The footprints the racks keep are in the plane frame only on a
        // flat face.
        if (f.face.tilt != 0.0 || !OracleOf(f.face, areas, obstacles)) {
            continue;
        }
        for (const auto& rack : fast) {
            // The first cell's check_plate stands for the footprint of the whole rack, so one
            // check per rack is enough.
            const Tplate& footprint = *rack->cells[0].check_plate;
            std::vector<TOraclePoint> corners;
            for (int32_t i = 0; i < footprint.GetPointCount(); ++i) {
                corners.push_back({footprint.GetViewPoint(i).x, footprint.GetViewPoint(i).y});
            }
            EXPECT_TRUE(OracleAccepts(Shrunk(corners, 0.002), areas, obstacles)) << trial;
            ++checkedRacks;
        }
    }
    EXPECT_GT(racks, 300);
    // Lower than the floor above because only the flat faces, about three in ten, get as far as
    // the oracle.
    EXPECT_GT(checkedRacks, 80);
}

// Rows scanned on their own: random bands and cells over random faces, from
// either side, against the reference.
TEST(LayoutProperty, RowScansAgreeWithTheReference) {
    std::mt19937 random(189);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int found = 0;
    for (int trial = 0; trial < 120; ++trial) {
        TRandomFace f;
        MakeFace(random, trial, f);
        const Tplate& bounds = *f.face.plane_plate;
        // Both scans get the same bounds, areas and obstacles and differ in the search alone, so a
        // difference below comes from the search.
        TLayoutScan fast(bounds, f.face.installable_areas, f.face.obstacles, TLayoutSearch::Fast);
        TLayoutScan reference(bounds, f.face.installable_areas, f.face.obstacles,
                              TLayoutSearch::Reference);
        for (int k = 0; k < 20; ++k) {
            const double c = 0.2 + unit(random) * 1.5;
            const double d = 0.2 + unit(random) * 1.5;
            // y may be anywhere up to maxY, so bands whose top, y + d, lies beyond the face are
            // tried as well.
            const double y = fast.minY + unit(random) * (fast.maxY - fast.minY);
            const bool left = unit(random) < 0.5;
            // Start and direction belong together: from the left edge to the right, or from one
            // width c short of the right edge to the left. lo and hi bound the cell's left side,
            // hence the c in hi.
            const double x0 = left ? fast.minX : LayoutCentimetres(fast.maxX - c, true);
            const double step = left ? kLayoutStep : -kLayoutStep;
            const double lo = fast.minX - kLayoutEps;
            const double hi = fast.maxX - c + kLayoutEps;
            const int64_t a = fast.FirstInRow(x0, step, lo, hi, y, c, d);
            const int64_t b = reference.FirstInRow(x0, step, lo, hi, y, c, d);
            EXPECT_EQ(a, b) << trial << " " << k;
            // A negative result means no place in the row. Counting the others shows that the two
            // scans agree on places found and not only on empty rows.
            found += a >= 0 ? 1 : 0;
        }
    }
    EXPECT_GT(found, 300);
}

} // namespace

} // namespace roofplan_layoutproperty_test_file
