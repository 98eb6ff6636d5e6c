/*
 * Checks the interactive editing of outlines, from picking what is under the pointer, through the
 * choice of cursor, to the drag that changes the points. HitTest reports a kind and an index, and
 * the drag calls take such an index together with the new and the previous pointer position.
 * Several tests apply drags in a row to one plate, so each expected outline builds on the one
 * before and the order of the calls matters. The last tests cover bounding rectangles and the
 * lists of coordinates and gaps taken from an outline.
 */
#include "geometry/plate.h"
#include "geometry/plateedit.h"
#include "platemaker.h"

#include "core/line.h"

#include <gtest/gtest.h>

#include <vector>

namespace geometry_plateedit_test_file {

namespace {

TPoint2 P(double x, double y) {
    return TPoint2(x, y);
}

// The rectangle (0,0), (0,2), (3,2), (3,0).
Tplate Rectangle() {
    return MakeViewPlate({{0, 0}, {0, 2}, {3, 2}, {3, 0}});
}

struct Hit {
    bool hit;
    int kind;
    int index;
};

Hit Pick(const Tplate& plate, double x, double y, uint8_t flags, double t = 0.1) {
    // The value -7 marks kind and index as untouched, so the table can show that a miss writes
    // neither of them.
    int kind = -7, index = -7;
    TLine2 edge;
    const bool hit = plate.HitTest(x, y, flags, kind, index, edge, t);
    return {hit, kind, index};
}

} // namespace

TEST(PlateHitTest, PriorityVerticesMidpointsEdgesInside) {
    const Tplate rect = Rectangle();
    struct Case {
        const char* name;
        double x;
        double y;
        uint8_t flags;
        Hit expected;
    };
    // The flags add up: 1 for vertices, 2 for midpoints, 4 for edges and 8 for the inside, so 13
    // allows all but midpoints. The point (0.05, 1.95) is a vertex with 13 but inside with 8,
    // since only the kinds asked for are tried. The square around a vertex excludes its border: a
    // distance of exactly 0.1 misses.
    const Case cases[] = {
        {"vertex beats edge", 0.05, 1.95, 13, {true, kHitVertex, 1}},
        {"edge between vertices", 1.5, 2.05, 13, {true, kHitEdge, 1}},
        {"left edge", -0.05, 1, 13, {true, kHitEdge, 0}},
        {"inside", 1.5, 1, 13, {true, kHitInside, 0}},
        {"inside only", 0.05, 1.95, 8, {true, kHitInside, 0}},
        {"midpoint", 1.5, 2.05, 2, {true, kHitEdge, 1}},
        {"midpoint missed", 1, 2.05, 2, {false, -7, -7}},
        {"outside", 5, 5, 15, {false, -7, -7}},
        {"not pickable", 1.5, 1, 0, {false, -7, -7}},
        {"square is open", 0.1, 2, 1, {false, -7, -7}},
        {"just inside the square", 0.0999, 1.9001, 1, {true, kHitVertex, 1}},
    };
    for (const Case& c : cases) {
        const Hit h = Pick(rect, c.x, c.y, c.flags);
        EXPECT_EQ(h.hit, c.expected.hit) << c.name;
        EXPECT_EQ(h.kind, c.expected.kind) << c.name;
        EXPECT_EQ(h.index, c.expected.index) << c.name;
    }
}

TEST(PlateHitTest, EdgeHitReturnsTheEdge) {
    const Tplate rect = Rectangle();
    int kind = 0, index = 0;
    TLine2 edge;
    ASSERT_TRUE(rect.HitTest(3.05, 1, 4, kind, index, edge, 0.1));
    // The point is 0.05 to the right of the side x = 3, which runs from vertex 2 to vertex 3 and
    // so has index 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(edge.start.x, 3);
    EXPECT_EQ(edge.start.y, 2);
    EXPECT_EQ(edge.end.y, 0);
    // A miss leaves the last edge tried.
    EXPECT_FALSE(rect.HitTest(9, 9, 4, kind, index, edge, 0.1));
    // Edges are tried in order, so this is the closing edge from vertex 3 to vertex 0. The
    // returned edge has a meaning only when the call reports a hit.
    EXPECT_EQ(edge.start.x, 3);
    EXPECT_EQ(edge.start.y, 0);
    EXPECT_EQ(edge.end.x, 0);
}

TEST(PlateEditCursor, ByWhatIsUnderThePointer) {
    // The line from a vertex's previous to its next neighbour decides: rising to
    // the right (vertex 1), steep to the left (vertex 2), falling to the left
    // (vertex 3), horizontal (flat's vertex 1).
    const Tplate rising = MakeViewPlate({{0, 0}, {1, 0.2}, {2, 2}, {0.5, 3}});
    const Tplate flat = MakeViewPlate({{0, 0}, {1, 1}, {2, 0}, {1, -1}});
    const Tplate rect = Rectangle();
    struct Case {
        const char* name;
        const Tplate& plate;
        double x;
        double y;
        uint8_t flags;
        bool hit;
        TEditCursor cursor;
    };
    // In the rising outline vertex 1 has the neighbours (0, 0) and (2, 2), slope 1, which gives
    // SizeNWSE. Vertex 2 has (1, 0.2) and (0.5, 3), slope -5.6, which gives SizeNESW. An edge gets
    // the cursor at right angles to it, the direction in which it can be moved.
    const Case cases[] = {
        {"rising neighbours", rising, 1, 0.2, 13, true, TEditCursor::SizeNWSE},
        {"steep to the left", rising, 2, 2, 13, true, TEditCursor::SizeNESW},
        {"falling to the left", rising, 0.5, 3, 13, true, TEditCursor::SizeNWSE},
        {"horizontal neighbours", flat, 1, 1, 13, true, TEditCursor::SizeNESW},
        {"horizontal edge", rect, 1.5, 2.05, 13, true, TEditCursor::SizeNS},
        {"vertical edge", rect, 3.05, 1, 13, true, TEditCursor::SizeWE},
        {"vertical midpoint", rect, 3, 1, 2, true, TEditCursor::SizeWE},
        {"inside", rect, 1, 1, 13, true, TEditCursor::Drag},
        {"nothing", rect, 7, 7, 15, false, TEditCursor::Drag},
    };
    for (const Case& c : cases) {
        // Drag is both the start value and the answer for the inside, so only the return value
        // tells a miss from a hit there.
        TEditCursor cursor = TEditCursor::Drag;
        EXPECT_EQ(c.plate.GetEditCursor(c.x, c.y, c.flags, cursor, 0.1), c.hit) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
    }
    // The numeric values are pinned as well, so the enumerators cannot be reordered or renumbered
    // unnoticed.
    EXPECT_EQ(static_cast<int>(TEditCursor::SizeNESW), -6);
    EXPECT_EQ(static_cast<int>(TEditCursor::Drag), -12);
}

TEST(PlateDragEdit, VertexKeepsTheRectangle) {
    Tplate rect = Rectangle();
    EXPECT_TRUE(rect.DragEdit(P(0.5, 2.5), P(0, 2), 1, kDragVertex, true));
    // Vertex 1 moves to (0.5, 2.5). Vertex 0 shares its vertical side and takes the new x, vertex
    // 2 shares the horizontal side and takes the new y, and the opposite corner stays.
    ExpectOutline(rect, {{0.5, 0}, {0.5, 2.5}, {3, 2.5}, {3, 0}});
    // Vertex 0 lies on a vertical edge to vertex 1: its neighbours swap roles.
    EXPECT_TRUE(rect.DragEdit(P(1, -1), P(0.5, 0), 0, kDragVertex, true));
    ExpectOutline(rect, {{1, -1}, {1, 2.5}, {3, 2.5}, {3, -1}});
    // The stored bounds have to follow the drag; vertex 0 has just moved down to y = -1.
    EXPECT_NEAR(rect.GetMinY(), -1, 1e-12);
    // Without keep-square only the vertex moves.
    rect.DragEdit(P(4, 3), P(3, 2.5), 2, kDragVertex);
    ExpectOutline(rect, {{1, -1}, {1, 2.5}, {4, 3}, {3, -1}});
}

TEST(PlateDragEdit, EdgeSlidesBetweenItsNeighbourLines) {
    // A trapezoid: the top edge moves up by 1, its ends stay on the slanted sides.
    Tplate trapezoid = MakeViewPlate({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
    EXPECT_TRUE(trapezoid.DragEdit(P(2, 3), P(2, 2), 1, kDragEdge));
    // The moved edge lies on y = 3. The left side y = 2x meets it at x = 1.5, and the right side y
    // = 8 - 2x at x = 2.5.
    ExpectOutline(trapezoid, {{0, 0}, {1.5, 3}, {2.5, 3}, {4, 0}});
    Tplate rect = Rectangle();
    rect.DragEdit(P(3.5, 1), P(3, 1), 2, kDragEdge);
    ExpectOutline(rect, {{0, 0}, {0, 2}, {3.5, 2}, {3.5, 0}});
}

TEST(PlateDragEdit, InsertVertexGrowsAFullPlate) {
    // The plate has room for exactly the four points of the rectangle, so the insertion must
    // enlarge it first.
    Tplate rect(4);
    rect.SetRect(0, 0, 3, 2);
    rect.GetViewPoint(0).z = 5;
    // The new vertex takes index 1 and pushes the old vertex 1 and those after it up by one.
    EXPECT_TRUE(rect.DragEdit(P(0, 1), P(0, 1), 1, kDragInsertVertex));
    EXPECT_GE(rect.GetCapacity(), 5);
    ExpectOutline(rect, {{0, 0}, {0, 1}, {0, 2}, {3, 2}, {3, 0}});
    EXPECT_EQ(rect.GetViewPoint(1).z, 5); // the z of the vertex before
    rect.GetViewPoint(4).z = 7;
    rect.DragEdit(P(1.5, 0), P(0, 0), 0, kDragInsertVertex);
    EXPECT_EQ(rect.GetViewPoint(0).x, 1.5);
    // Nothing precedes index 0, so the z comes from the other end of the closed outline, where
    // vertex 4 was given 7.
    EXPECT_EQ(rect.GetViewPoint(0).z, 7); // at index 0: the z of the last vertex
    EXPECT_EQ(rect.GetPointCount(), 6);
}

TEST(PlateDragEdit, MoveAll) {
    Tplate rect = Rectangle();
    rect.DragEdit(P(5, 5), P(4, 3), 0, kDragAll);
    // The whole outline moves by the new minus the previous pointer position, (5 - 4, 5 - 3) = (1,
    // 2).
    ExpectOutline(rect, {{1, 2}, {1, 4}, {4, 4}, {4, 2}});
    EXPECT_EQ(rect.GetMinX(), 1);
}

TEST(PlanItemDrag, ByOutlineModeAndHitKind) {
    Tplate point = MakeViewPlate({{1, 1}});
    // The values after the two pointer positions are the hit kind, the outline mode and the index,
    // and the final flag keeps a rectangle square. Mode 1 goes with a single point and mode 2 with
    // a line; the rectangle below is dragged with both 3 and 4.
    DragPlanItemPlate({&point, P(4, 5), P(1, 1), kHitVertex, 1, 0, false});
    ExpectOutline(point, {{4, 5}});

    Tplate line = MakeViewPlate({{0, 0}, {2, 0}});
    DragPlanItemPlate({&line, P(3, 1), P(0, 0), kHitVertex, 2, 1, false});
    ExpectOutline(line, {{0, 0}, {3, 1}});
    DragPlanItemPlate({&line, P(10, 10), P(0, 0), kHitEdge, 2, 0, false});
    // The old midpoint is (1.5, 0.5), so both ends shift by (8.5, 9.5). Here the previous pointer
    // position plays no part.
    ExpectOutline(line, {{8.5, 9.5}, {11.5, 10.5}}); // the midpoint lands on p

    Tplate rect = Rectangle();
    DragPlanItemPlate({&rect, P(3.5, 1), P(3, 1), kHitEdge, 3, 2, false});
    ExpectOutline(rect, {{0, 0}, {0, 2}, {3.5, 2}, {3.5, 0}});
    DragPlanItemPlate({&rect, P(4, 1.2), P(3.5, 1), kHitEdge, 4, 2, true});
    // The pointer moved by (0.5, 0.2), but a vertical edge slides only sideways, so the 0.2 has no
    // effect.
    ExpectOutline(rect, {{0, 0}, {0, 2}, {4, 2}, {4, 0}});
    DragPlanItemPlate({&rect, P(2, 2.5), P(2, 2), kHitEdge, 4, 1, true});
    ExpectOutline(rect, {{0, 0}, {0, 2.5}, {4, 2.5}, {4, 0}});
    DragPlanItemPlate({&rect, P(0.5, 3), P(0, 2.5), kHitVertex, 3, 1, true});
    ExpectOutline(rect, {{0.5, 0}, {0.5, 3}, {4, 3}, {4, 0}});
    // Both kinds move the whole plate. Each pass shifts it by (1, 1), so the outline below is (2,
    // 2) away from the last one.
    for (int kind : {3, static_cast<int>(kHitInside)}) {
        DragPlanItemPlate({&rect, P(1, 1), P(0, 0), kind, 3, 0, false});
    }
    ExpectOutline(rect, {{2.5, 2}, {2.5, 5}, {6, 5}, {6, 2}});
    EXPECT_EQ(rect.GetMaxY(), 5);
}

TEST(PlateSetToBoundsOf, BoundingRectangle) {
    const Tplate dormer = MakeViewPlate({{1, 1}, {2, 3}, {4, 2}, {3, 0.5}});
    // The box starts with no room for points, so SetToBoundsOf has to provide space for its four
    // corners.
    Tplate box(0);
    box.SetToBoundsOf(dormer);
    ExpectOutline(box, {{1, 0.5}, {1, 3}, {4, 3}, {4, 0.5}});
}

TEST(PlateCoordinates, DistinctValuesAndGaps) {
    std::vector<double> xs = {7}, ys;
    CollectCoordinates(MakeViewPlate({{1.0, 0}, {1.0003, 2}, {3, 2}, {3, 0}}), xs, ys);
    // The 7 is still in front: values are appended in the order they are met, without sorting.
    // 1.0003 is close enough to 1.0 to count as the same, and the value met first is kept.
    EXPECT_EQ(xs, (std::vector<double>{7, 1.0, 3}));
    EXPECT_EQ(ys, (std::vector<double>{0, 2}));

    GetCoordinateGaps(Rectangle(), xs, ys);
    // Unlike CollectCoordinates, this call replaces what the lists held before.
    EXPECT_EQ(xs, (std::vector<double>{3}));
    EXPECT_EQ(ys, (std::vector<double>{2}));
    GetCoordinateGaps(MakeViewPlate({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {4, 1}, {4, 0}}), xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{1, 3}));
    // The y values are met in the order 0, 2, 1 and must be sorted before subtracting: 0, 1, 2
    // gives the gaps 1 and 1, while the unsorted order would give 2 and -1.
    EXPECT_EQ(ys, (std::vector<double>{1, 1}));
    GetCoordinateGaps(Tplate(), xs, ys);
    // A plate without points still clears both lists, so no gaps from the previous plate remain.
    EXPECT_TRUE(xs.empty());
    EXPECT_TRUE(ys.empty());
}

}  // namespace geometry_plateedit_test_file
