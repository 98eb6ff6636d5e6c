#include "geometry/pointinplate.h"

#include "geometry/plate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace geometry_pointinplate_test_file {

namespace {

// A random polygon in the view: star-shaped about the origin, or with its
// vertices in random order (self-crossing), some vertices repeated.
Tplate RandomPolygon(std::mt19937& random, bool crossing, double offset = 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 3 + static_cast<int>(unit(random) * 9);
    Tplate p;
    p.SetPointCount(n);
    for (int k = 0; k < n; ++k) {
        const double a = crossing ? unit(random) * 2 * std::numbers::pi
                                  : 2 * std::numbers::pi * (k + 0.8 * unit(random)) / n;
        const double r = 0.2 + unit(random) * 3;
        p.SetViewPoint(k, {offset + r * std::cos(a), offset - r * std::sin(a), 0.0});
    }
    if (n > 4 && unit(random) < 0.2) {
        p.SetViewPoint(2, p.GetViewPoint(1));
    }
    return p;
}

// Points anywhere, on and near the vertices and edges, and on edge lines
// beyond the edges.
std::vector<TPoint2> ProbePoints(std::mt19937& random, const Tplate& p, double offset = 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TPoint2> points;
    for (int k = 0; k < 40; ++k) {
        const double x = offset + unit(random) * 8 - 4; // drawn before y
        points.emplace_back(x, offset + unit(random) * 8 - 4);
    }
    const int n = p.GetPointCount();
    for (int e = 0; e < n; ++e) {
        const TPoint3& a = p.GetViewPoint(e);
        const TPoint3& b = p.GetViewPoint((e + 1) % n);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        points.emplace_back(a.x, a.y);
        // About the vertex at distances either side of the margin's 0.0004.
        // Beside the vertex on the sides of the widened edge boxes too.
        for (const double r : {-2.001e-3, -1.999e-3, 1.999e-3, 2.0e-3, 2.001e-3}) {
            points.emplace_back(a.x + r, a.y + unit(random) * 1e-3);
            points.emplace_back(a.x + unit(random) * 1e-3, a.y + r);
        }
        for (const double r : {3.8e-4, 3.99999e-4, 4e-4, 4.00001e-4, 4.2e-4, 9.9e-4}) {
            const double angle = unit(random) * 2 * std::numbers::pi;
            points.emplace_back(a.x + r * std::cos(angle), a.y + r * std::sin(angle));
        }
        for (const double t : {0.5, unit(random), -0.3, 1.4}) {
            for (const double off :
                 {0.0, 1e-9, 3e-4, -3e-4, 3.99999e-4, -4.00001e-4, 9e-4, 1.1e-3, -2e-3, 1.999e-3,
                  2.001e-3}) {
                const double nx = length > 0 ? -dy / length : 0.0;
                const double ny = length > 0 ? dx / length : 0.0;
                points.emplace_back(a.x + t * dx + off * nx, a.y + t * dy + off * ny);
            }
        }
    }
    return points;
}

TEST(PointInPlate, AnswersAsTheAngleSumDoes) {
    std::mt19937 random(17);
    int inside = 0;
    for (int trial = 0; trial < 600; ++trial) {
        Tplate plate = RandomPolygon(random, trial % 3 == 0);
        TPointInPlate test;
        test.Set(plate);
        for (const TPoint2& q : ProbePoints(random, plate)) {
            const bool contains = plate.Contains(q.x, q.y);
            ASSERT_EQ(test.Contains(q.x, q.y), contains) << trial << " " << q.x << " " << q.y;
            ASSERT_EQ(test.ContainsWithMargin(q.x, q.y), plate.ContainsWithMargin(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            inside += contains ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 1000);
}

// Far from the origin too (the angle sum itself is too coarse near 1e6);
// rows through vertices; and whole rows of points at once.
TEST(PointInPlate, AnswersAsTheAngleSumDoesFarOutAndRowByRow) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int inside = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const double offset = std::array{0.0, -1.5e5, 6.1e4, 3.7e4}[trial % 4];
        Tplate plate = RandomPolygon(random, trial % 3 == 0, offset);
        TPointInPlate test;
        test.Set(plate);
        const std::vector<TPoint2> probes = ProbePoints(random, plate, offset);
        for (std::size_t k = 0; k < probes.size(); ++k) {
            const TPoint2& q = probes[k];
            ASSERT_EQ(test.Contains(q.x, q.y), plate.Contains(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            ASSERT_EQ(test.ContainsWithMargin(q.x, q.y), plate.ContainsWithMargin(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            // The row through the probe: itself, its neighbours' x and a few
            // random ones, some of them left out.
            constexpr int kRow = 8;
            double xs[kRow];
            bool use[kRow];
            for (int i = 0; i < kRow; ++i) {
                xs[i] = i < 3 ? probes[(k + i) % probes.size()].x : offset + unit(random) * 8 - 4;
                use[i] = i == 0 || unit(random) < 0.8;
            }
            bool row[kRow];
            test.ContainsRow(q.y, xs, use, kRow, row);
            for (int i = 0; i < kRow; ++i) {
                const bool expected = use[i] && plate.Contains(xs[i], q.y);
                ASSERT_EQ(row[i], expected) << trial << " " << xs[i] << " " << q.y;
                inside += expected ? 1 : 0;
            }
        }
    }
    EXPECT_GT(inside, 1000);
}

// Grids of sample points as a module's shade takes them: spaced finely or
// coarsely, about vertices and edges or anywhere, some columns and rows left
// out, columns rising or falling; on random polygons, on boxes (level edges) and on polygons with an
// edge all but level (taken edge by edge in full), near the origin and far
// from it.
TEST(PointInPlate, GridsAnswerAsTheAngleSumDoes) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kG = 10;
    int inside = 0;
    int outside = 0;
    // By answer: none, all, point by point.
    int answers[3] = {0, 0, 0};
    static TPointInPlate::TGridRows rows;
    for (int trial = 0; trial < 1500; ++trial) {
        const double offset = std::array{0.0, -1.5e5, 6.1e4, 0.0, 3.7e4}[trial % 5];
        Tplate plate;
        switch (trial % 4) {
        case 0:
        case 1:
            plate = RandomPolygon(random, trial % 8 == 1, offset);
            break;
        case 2: {
            // A box turned a little or not at all.
            const double w = 0.05 + unit(random) * 3;
            const double h = 0.05 + unit(random) * 3;
            const double turn = unit(random) < 0.5 ? 0.0 : (unit(random) - 0.5) * 0.2;
            const double c = std::cos(turn);
            const double sn = std::sin(turn);
            const double corners[4][2] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
            plate.SetPointCount(4);
            for (int k = 0; k < 4; ++k) {
                const double x = corners[k][0];
                const double y = corners[k][1];
                plate.SetViewPoint(k, {offset + c * x - sn * y, offset + sn * x + c * y, 0.0});
            }
            break;
        }
        default: {
            plate = RandomPolygon(random, false, offset);
            // An edge all but level.
            TPoint3 v = plate.GetViewPoint(1);
            v.y = plate.GetViewPoint(0).y + (unit(random) < 0.5 ? 1e-150 : -3e-120);
            plate.SetViewPoint(1, v);
            break;
        }
        }
        TPointInPlate test;
        test.Set(plate);
        const std::vector<TPoint2> probes = ProbePoints(random, plate, offset);
        for (int g = 0; g < 14; ++g) {
            // About a probe, anywhere in the polygon's box, or a tiny grid a
            // hair beside the middle of an edge.
            TPoint2 centre;
            if (g < 6) {
                centre = probes[static_cast<std::size_t>(unit(random) * probes.size())];
            } else {
                // x drawn before y, in a statement of its own.
                const double width = plate.GetMaxX() - plate.GetMinX();
                const double height = plate.GetMaxY() - plate.GetMinY();
                const double x = plate.GetMinX() + unit(random) * width;
                centre = TPoint2(x, plate.GetMinY() + unit(random) * height);
            }
            double hx = std::array{1e-4, 9e-4, 0.01, 0.05, 0.3}[g % 5] * (0.5 + unit(random));
            double hy = std::array{0.3, 1e-4, 0.05, 9e-4, 0.01}[g % 5] * (0.5 + unit(random));
            if (trial % 6 == 5) {
                hx = -hx;
            }
            if (g >= 12) {
                const int n = plate.GetPointCount();
                const int e = static_cast<int>(unit(random) * n) % n;
                const TPoint3& a = plate.GetViewPoint(e);
                const TPoint3& b = plate.GetViewPoint((e + 1) % n);
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                const double off = (g == 12 ? 1 : -1) * std::array{1e-9, 1e-6, 2.5e-4}[trial % 3];
                if (length > 0) {
                    centre = TPoint2((a.x + b.x) / 2 - off * (b.y - a.y) / length,
                                     (a.y + b.y) / 2 + off * (b.x - a.x) / length);
                }
                hx = hy = std::fabs(off) * 1e-3;
            }
            double xs[kG];
            double ys[kG];
            bool useX[kG];
            bool useY[kG];
            for (int k = 0; k < kG; ++k) {
                xs[k] = centre.x + (2 * k - kG + 1) * hx;
                ys[k] = centre.y + (2 * k - kG + 1) * hy;
                useX[k] = g % 3 != 0 || unit(random) < 0.7;
                useY[k] = g % 3 != 0 || unit(random) < 0.7;
            }
            // A column that is not a number or infinite (a degenerate module).
            if (g == 5 && trial % 7 < 3) {
                xs[trial % kG] = std::array{std::nan(""), HUGE_VAL, -HUGE_VAL}[trial % 7];
            }
            // A row too, and not the first used value alone (which keeps the
            // range a NaN).
            if (g == 4 && trial % 7 < 3) {
                ys[(trial + g) % kG] = std::array{std::nan(""), HUGE_VAL, -HUGE_VAL}[trial % 7];
            }
            bool grid[kG * kG];
            const auto check = [&](const double* columns, TPointInPlate::TGridAnswer answer) {
                for (int k = 0; k < kG; ++k) {
                    for (int c = 0; c < kG; ++c) {
                        const bool expected =
                            useX[c] && useY[k] && plate.Contains(columns[c], ys[k]);
                        const bool given = answer == TPointInPlate::TGridAnswer::Points
                                               ? grid[c + kG * k]
                                               : answer == TPointInPlate::TGridAnswer::All &&
                                                     useX[c] && useY[k];
                        ASSERT_EQ(given, expected)
                            << trial << " " << g << " " << columns[c] << " " << ys[k];
                        inside += expected ? 1 : 0;
                        outside += useX[c] && useY[k] && !expected ? 1 : 0;
                    }
                }
            };
            const auto answer = test.ContainsGrid(xs, useX, kG, ys, useY, kG, grid);
            ++answers[static_cast<int>(answer)];
            check(xs, answer);
            // A row of such grids side by side, a random gap apart, that
            // share the rows, sorted out at the first grid that needs them.
            rows.Reset(ys, useY, kG);
            const double step = 2 * kG * hx * (1.0 + 0.2 * unit(random));
            for (int next = 0; next < 4; ++next) {
                double shifted[kG];
                for (int c = 0; c < kG; ++c) {
                    shifted[c] = xs[c] + (next % 2 == 0 ? next : -next) * step;
                }
                check(shifted, test.ContainsGrid(shifted, useX, kG, rows, grid));
            }
        }
    }
    EXPECT_GT(inside, 20000);
    EXPECT_GT(outside, 20000);
    for (const int count : answers) {
        EXPECT_GT(count, 1000) << answers[0] << " " << answers[1] << " " << answers[2];
    }
}

// One test object set again and again, as the clipper keeps it: from the
// same plate unchanged, moved by a rounding step or less at one vertex (a
// zero's sign too), cut by a vertex, grown by one, changed in z only, or
// from another plate; each time it answers as the angle sum of the plate as
// it then is.
TEST(PointInPlate, SetAgainAnswersForThePlateAsItIs) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TPointInPlate test;
    Tplate plates[2] = {RandomPolygon(random, false), RandomPolygon(random, true)};
    int checked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        Tplate& plate = plates[trial % 7 == 0 ? 1 : 0];
        const int n = plate.GetPointCount();
        const int k = static_cast<int>(unit(random) * n);
        TPoint3 v = plate.GetViewPoint(k);
        switch (trial % 6) {
        case 0:
            break; // unchanged
        case 1:
            v.x = trial % 4 == 1 ? std::nextafter(v.x, 10.0) : v.x + 0.05;
            plate.SetViewPoint(k, v);
            break;
        case 2:
            v.y = v.y == 0.0 ? -v.y : 0.0; // onto zero, then its sign
            plate.SetViewPoint(k, v);
            break;
        case 3:
            v.z += 1.0;
            plate.SetViewPoint(k, v);
            break;
        case 4:
            if (n > 3) {
                plate.SetPointCount(n - 1);
            }
            break;
        default:
            if (n < 12) {
                plate.AppendViewPoint({unit(random) * 6 - 3, unit(random) * 6 - 3, 0.0});
            } else {
                plate = RandomPolygon(random, trial % 3 == 0);
            }
            break;
        }
        plate.CalcEdgeEquations(false);
        test.Set(plate);
        for (const TPoint2& q : ProbePoints(random, plate)) {
            ASSERT_EQ(test.Contains(q.x, q.y), plate.Contains(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            ASSERT_EQ(test.ContainsWithMargin(q.x, q.y), plate.ContainsWithMargin(q.x, q.y))
                << trial << " " << q.x << " " << q.y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100000);
}

// Shared rows sorted out for one plate, asked again after the test is set
// from the plate moved at a vertex (the very plate changed in place, or a
// copy), or by another test: the answers are those of the plate as it is.
TEST(PointInPlate, SharedRowsAnswerForThePlateAsItIsNow) {
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kG = 10;
    static TPointInPlate::TGridRows rows;
    TPointInPlate test;
    TPointInPlate other;
    int differ = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Tplate plate = RandomPolygon(random, trial % 4 == 0);
        const Tplate original = plate;
        double xs[kG];
        double ys[kG];
        bool use[kG];
        for (int k = 0; k < kG; ++k) {
            xs[k] = -3.3 + 0.7 * k + 0.1 * unit(random);
            ys[k] = -3.3 + 0.7 * k + 0.1 * unit(random);
            use[k] = unit(random) < 0.9;
        }
        bool grid[kG * kG];
        const auto check = [&](const TPointInPlate& asked, const Tplate& as) {
            const auto answer = asked.ContainsGrid(xs, use, kG, rows, grid);
            int wrongBefore = 0;
            for (int k = 0; k < kG; ++k) {
                for (int c = 0; c < kG; ++c) {
                    const bool expected = use[c] && use[k] && as.Contains(xs[c], ys[k]);
                    const bool given = answer == TPointInPlate::TGridAnswer::Points
                                           ? grid[c + kG * k]
                                           : answer == TPointInPlate::TGridAnswer::All &&
                                                 use[c] && use[k];
                    ASSERT_EQ(given, expected) << trial << " " << xs[c] << " " << ys[k];
                    wrongBefore +=
                        expected != (use[c] && use[k] && original.Contains(xs[c], ys[k]));
                }
            }
            differ += wrongBefore;
        };
        rows.Reset(ys, use, kG);
        test.Set(plate);
        check(test, plate);
        TPoint3 v = plate.GetViewPoint(0);
        v.x += (unit(random) - 0.5) * 3;
        v.y += (unit(random) - 0.5) * 3;
        Tplate moved = plate;
        moved.SetViewPoint(0, v);
        switch (trial % 3) {
        case 0:
            test.Set(moved);
            check(test, moved);
            break;
        case 1:
            plate.SetViewPoint(0, v);
            test.Set(plate);
            check(test, plate);
            break;
        default:
            other.Set(moved);
            check(other, moved);
            break;
        }
    }
    EXPECT_GT(differ, 400); // the moves do change answers
}

TEST(PointInPlate, PlatesWithoutAreaContainNothing) {
    Tplate two;
    two.SetPointCount(2);
    two.SetViewPoint(0, {0.0, 0.0, 0.0});
    two.SetViewPoint(1, {1.0, 1.0, 0.0});
    TPointInPlate test;
    test.Set(two);
    EXPECT_FALSE(test.Contains(0.5, 0.5));
    const double xs[] = {0.5, 0.0};
    const bool use[] = {true, true};
    bool row[] = {true, true};
    test.ContainsRow(0.5, xs, use, 2, row);
    EXPECT_FALSE(row[0]);
    EXPECT_FALSE(row[1]);
    const double ys[] = {0.5, 0.0};
    bool grid[4];
    EXPECT_EQ(test.ContainsGrid(xs, use, 2, ys, use, 2, grid), TPointInPlate::TGridAnswer::None);
    EXPECT_EQ(test.ContainsWithMargin(0.5, 0.5), two.ContainsWithMargin(0.5, 0.5));
}

} // namespace

}  // namespace geometry_pointinplate_test_file
