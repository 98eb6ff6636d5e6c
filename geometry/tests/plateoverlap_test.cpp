// The split at overlapping edges against a reference that asks every edge
// pair the line and overlap questions in full, on outlines with many flat,
// collinear and folded edges.

#include "core/tolerance.h"
#include "geometry/plate.h"
#include "geometry/platevertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace geometry_plateoverlap_test_file {

namespace {

// The first pair (k, j) in scan order whose edges lie on one line and
// overlap; (-1, -1) for none.
std::pair<int, int> FirstOverlap(const Tplate& p) {
    // The index is taken modulo n, so edge n - 1 closes the outline back to vertex 0. View points
    // and edge equations must belong to the same vertex list, so the equations have to be
    // calculated before this is called.
    const int n = p.GetPointCount();
    const auto at = [&](int i) { return p.GetViewPoint(i % n); };
    for (int k = 0; k + 1 < n; ++k) {
        for (int j = k + 1; j < n; ++j) {
            const TPoint3 a0 = at(k);
            const TPoint3 a1 = at(k + 1);
            const TPoint3 b0 = at(j);
            const TPoint3 b1 = at(j + 1);
            const double sk = p.edgeSlope[static_cast<std::size_t>(k)];
            const double sj = p.edgeSlope[static_cast<std::size_t>(j)];
            const bool flatK = IsEqualFine(sk, 0.0);
            bool line;
            // A slope of 0 stands for vertical as well as horizontal edges, so two flat edges
            // cannot be compared by their equations. Their coordinates decide instead: all four
            // ends must agree in x, or all four in y, within the coarse tolerance.
            if (flatK && IsEqualFine(sj, 0.0)) {
                line = (IsEqualCoarse(a0.x, a1.x) && IsEqualCoarse(a0.x, b0.x) &&
                        IsEqualCoarse(b0.x, b1.x)) ||
                       (IsEqualCoarse(a0.y, a1.y) && IsEqualCoarse(a0.y, b0.y) &&
                        IsEqualCoarse(b0.y, b1.y));
            } else {
                line = IsEqualFine(sk, sj) &&
                       IsEqualFine(p.edgeIntercept[static_cast<std::size_t>(k)],
                                   p.edgeIntercept[static_cast<std::size_t>(j)]);
            }
            if (!line) {
                continue;
            }
            // With >= a mere touch is no overlap: the ranges 0 to 1 and 1 to 2 meet at 1 and give
            // false.
            const bool xOverlap = !(std::min(a0.x, a1.x) >= std::max(b0.x, b1.x) ||
                                    std::min(b0.x, b1.x) >= std::max(a0.x, a1.x));
            const bool yOverlap = !(std::min(a0.y, a1.y) >= std::max(b0.y, b1.y) ||
                                    std::min(b0.y, b1.y) >= std::max(a0.y, a1.y));
            bool taken;
            // Flat edges need exactly equal coordinates here, so a pair that passed the coarse
            // line test with a small offset is still refused. Overlap is asked along the edge
            // alone, because across it the range has no width and the strict test would fail.
            if (flatK) {
                const bool sameX = a0.x == a1.x && a0.x == b0.x && a0.x == b1.x;
                const bool sameY = a0.y == a1.y && a0.y == b0.y && a0.y == b1.y;
                taken = (sameX && yOverlap) || (sameY && xOverlap);
            } else {
                taken = xOverlap && yOverlap;
            }
            if (taken) {
                return {k, j};
            }
        }
    }
    return {-1, -1};
}

// The piece that starts at vertex from and runs on from vertex next.
Tplate Piece(const Tplate& p, int from, int next, int count) {
    // With n = 10, k = 2 and j = 6 the test asks for vertices 2, 7, 8, 9, 0, 1 as the first piece
    // and 6, 3, 4, 5 as the second. Each source vertex lands in one of the two before the
    // clean-up.
    const int n = p.GetPointCount();
    Tplate piece;
    AppendPlateVertex(piece, p.points[static_cast<std::size_t>(from)], p.GetViewPoint(from));
    for (int m = 0; m < count; ++m) {
        const int i = (next + m) % n;
        AppendPlateVertex(piece, p.points[static_cast<std::size_t>(i)], p.GetViewPoint(i));
    }
    // Repeated points go first, as an edge between equal points has no direction to calculate. The
    // equations then drop collinear vertices as well.
    piece.RemoveSamePoints();
    piece.CalcEdgeEquations(true);
    return piece;
}

// Stricter than ==, since 0.0 and -0.0 differ here. Comparing member by member keeps any padding
// out of it.
bool SameBits(const TPoint3& a, const TPoint3& b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

void ExpectSame(const Tplate& got, const Tplate& expected, int round) {
    ASSERT_EQ(got.GetPointCount(), expected.GetPointCount()) << "round " << round;
    for (int k = 0; k < got.GetPointCount(); ++k) {
        ASSERT_TRUE(SameBits(got.GetViewPoint(k), expected.GetViewPoint(k))) << "round " << round;
        ASSERT_TRUE(SameBits(got.points[static_cast<std::size_t>(k)],
                             expected.points[static_cast<std::size_t>(k)]))
            << "round " << round;
    }
}

// Random outlines go through the real split and the reference, which must agree on whether there
// is a split and on each vertex of both pieces. The seed is fixed, but the distributions are left
// to the standard library, so the outlines can differ between platforms.
TEST(PlateOverlap, SplitMatchesTheFullPairTests) {
    std::mt19937_64 rng(31);
    std::uniform_int_distribution<int> grid(0, 3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int splits = 0;
    for (int round = 0; round < 20000; ++round) {
        // Walks on a coarse grid: steps along x or y, now and then slanted
        // or off the grid by less than the coarse tolerance.
        const int extra = grid(rng); // one draw a statement: + takes its operands in no set order
        // Gives 4 to 10 vertices.
        const int n = 4 + extra + grid(rng);
        Tplate plate;
        double x = 0.0;
        double y = 0.0;
        for (int k = 0; k < n; ++k) {
            const double jitter = unit(rng) < 0.2 ? (unit(rng) - 0.5) * 6e-4 : 0.0;
            // The world point encodes the vertex number k, so a piece that pairs a view point with
            // the wrong world point is caught. The jitter, at most 0.0003 either way, is not added
            // to x itself and so does not build up along the walk.
            AppendPlateVertex(plate, TPoint3(k, 2.0 * k, 3.0 * k), TPoint3(x + jitter, y, 0.5 * k));
            const int step = grid(rng);
            if (step == 0) {
                // The step is -1.5, -0.5, 0.5 or 1.5, never zero.
                x += grid(rng) - 1.5;
            } else if (step == 1) {
                y += grid(rng) - 1.5;
            } else if (step == 2) {
                x += grid(rng) - 1.5;
                y += grid(rng) - 1.5;
            } else {
                x = grid(rng);
                y = grid(rng);
            }
        }
        // False keeps collinear vertices, so edge numbers still match the vertices the reference
        // scans.
        plate.CalcEdgeEquations(false);
        const auto [k, j] = FirstOverlap(plate);
        Tplate first;
        Tplate second;
        ASSERT_EQ(plate.SplitAtOverlappingEdges(first, second), k >= 0) << "round " << round;
        if (k < 0) {
            continue;
        }
        ++splits;
        // The expected pieces are cut from the plate after the split, which relies on the split
        // leaving its source as it was.
        ExpectSame(first, Piece(plate, k, j + 1, n + k - j - 1), round);
        ExpectSame(second, Piece(plate, j, k + 1, j - k - 1), round);
    }
    // Guards against a run in which nearly no outline splits and the comparison of pieces proves
    // little.
    EXPECT_GT(splits, 5000);
}

} // namespace

}  // namespace geometry_plateoverlap_test_file
