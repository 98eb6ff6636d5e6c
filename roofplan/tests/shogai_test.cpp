/*
 * Exercises a polygonal area lying on a roof face, from the empty state through placing, measuring
 * and recording to copying and drawing. Placing takes a closed point list, in the face's turned
 * frame or on the plan, rewrites that list, and fills the stored outline, the extents and
 * clearances, and the derived plates that the later checks read. The faces are rectangles built by
 * the helper, so expected values can be worked out by hand from width, depth, tilt, azimuth and
 * shift. Record checks compare whole byte strings through scratch files, and drawing goes to a
 * recording surface whose calls are counted.
 */
#include "roofplan/shogai.h"

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/tests/roofface.h"
#include "roofplan/yane.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace roofplan_shogai_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

using TPoints = std::vector<TPoint2>;

TEST(Shogai, ANewAreaIsNotPlaced) {
    TShogai area;
    EXPECT_EQ(area.RoofNumber, -1);
    EXPECT_EQ(area.face_index, -1);
    EXPECT_EQ(area.Area.GetPointCount(), 0);
    EXPECT_EQ(area.Area.GetCapacity(), 30);
    EXPECT_EQ(area.GetKind(), kPlanItemShogai);
    EXPECT_EQ(area.GetName(), "Banned area");
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4);
    // SetFace takes a non-const pointer, so the const face has to be cast.
    area.SetFace(const_cast<TYanemen*>(&face));
    EXPECT_EQ(area.FaceWidth, 0.0); // an unplaced area ignores its face
    EXPECT_EQ(area.PlanePlate.get(), nullptr);
}

TEST(Shogai, PlacingNeedsAClosedPolygonWithAnInside) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4, 0.0, 0.0, TPoint2(0, 0), 2);
    const struct {
        TPoints points;
        bool placed;
        int32_t vertices;
    } cases[] = {
        {{{1, 1}, {2, 3}, {3, 1}, {1, 1}}, true, 3},                 // a closed triangle
        {{{1, 1}, {2, 3}, {3, 1}}, false, 0},                        // without its closing point
        {{{1, 1}, {2, 1}, {3, 1}, {1, 1}}, false, 0},                // collinear
        {{{1, 1}, {1, 3}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}, true, 4}, // a repeated vertex
        {{{1, 1}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}, true, 4}, // a vertex on an edge
        {{{1, 1}, {3, 3}, {3, 1}, {1, 3}, {1, 1}}, false, 0},        // a bow-tie
    };
    // Place rewrites the list it is given: the cleaned, closed outline on success, an empty list
    // on refusal. The repeated-vertex case passes six points, keeps four vertices and gets five
    // points back. Each case therefore works on its own copy of its points.
    for (const auto& c : cases) {
        TPoints points = c.points;
        TShogai area;
        EXPECT_EQ(area.Place(points, face, true), c.placed) << points.size();
        EXPECT_EQ(area.RoofNumber, c.placed ? 0 : -1);
        // The index is the number given to the face, 2 here; a refused area stays at -1 as when
        // new.
        EXPECT_EQ(area.face_index, c.placed ? 2 : -1);
        EXPECT_EQ(area.Area.GetPointCount(), c.vertices);
        EXPECT_EQ(points.size(), c.placed ? static_cast<std::size_t>(c.vertices + 1) : 0u);
    }
}

TEST(Shogai, StoredClockwiseAndGivenBackClosed) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4);
    TPoints points = {{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}}; // counter-clockwise
    TShogai area;
    ASSERT_TRUE(area.Place(points, face, true));
    EXPECT_TRUE(area.Area.IsClockwise(false));
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front().x, points.back().x);
    EXPECT_EQ(points.front().y, points.back().y);
    // The order is compared with the stored outline rather than with the input, because turning
    // the polygon round changes the sequence of its vertices.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[static_cast<std::size_t>(i)].x, area.Area.GetViewPoint(i).x);
        EXPECT_EQ(points[static_cast<std::size_t>(i)].y, area.Area.GetViewPoint(i).y);
        // The outline is readable both through its points and through its view points, and placing
        // must leave the two in agreement.
        EXPECT_EQ(area.Area.points[static_cast<std::size_t>(i)].x, area.Area.GetViewPoint(i).x);
    }
}

TEST(Shogai, PlacedFromThePlanOnATurnedFace) {
    const TYanemen face = TurnedRectangleFace(8.0, 5.0, 0.5, -2.5, 1.0, TPoint2(4, 7));
    const TPoints turned = {{1, 1}, {1, 3}, {4, 4}, {5, 1}};
    TPoints points;
    for (const TPoint2& p : turned) {
        points.push_back(face.TurnedToPlan(p));
    }
    points.push_back(points.front());
    // Kept apart because Place overwrites points.
    const TPoints given = points;
    TShogai area;
    // The last argument tells the frame of the points: false for the plan, true for the face's
    // turned frame.
    ASSERT_TRUE(area.Place(points, face, false));
    // Stored in the turned frame, handed back on the plan as given.
    ASSERT_EQ(area.Area.GetPointCount(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(area.Area.GetViewPoint(static_cast<int32_t>(i)).x, turned[i].x, 1e-9);
        EXPECT_NEAR(area.Area.GetViewPoint(static_cast<int32_t>(i)).y, turned[i].y, 1e-9);
        EXPECT_NEAR(points[i].x, given[i].x, 1e-9);
        EXPECT_NEAR(points[i].y, given[i].y, 1e-9);
    }
    // The vertices span x 1 to 5 and y 1 to 4 on a face of 8 by 5: width 4, depth 3, 8 - 5 = 3
    // left on the right and 5 - 4 = 1 left at the ridge.
    EXPECT_NEAR(area.Width, 4.0, 1e-9);
    EXPECT_NEAR(area.Depth, 3.0, 1e-9);
    EXPECT_NEAR(area.RightClearance, 3.0, 1e-9);
    EXPECT_NEAR(area.RidgeClearance, 1.0, 1e-9);
    // Its three plates: at roof height on the face and on the plan, and in
    // the face's plane frame with y in true length.
    const double t = std::tan(0.5);
    // Vertex 2 is (4, 4) in the turned frame, so it lies 4 * tan(0.5), about 2.19, above the eaves
    // height of 1. In the plane frame its y becomes 4 / cos(0.5), about 4.56, while x stays 4.
    EXPECT_NEAR(area.FacePlate->GetViewPoint(2).z, 1.0 + 4.0 * t, 1e-9);
    EXPECT_NEAR(area.PlanPlate->GetViewPoint(0).x, given[0].x, 1e-9);
    EXPECT_NEAR(area.PlanPlate->GetViewPoint(0).y, given[0].y, 1e-9);
    EXPECT_NEAR(area.PlanePlate->GetViewPoint(2).x, 4.0, 1e-6);
    EXPECT_NEAR(area.PlanePlate->GetViewPoint(2).y, 4.0 / std::cos(0.5), 1e-6);
}

TEST(Shogai, AnAreaFillingItsFace) {
    const TYanemen face = TurnedRectangleFace(8.0, 5.0, 0.3);
    TShogai area;
    ASSERT_TRUE(area.PlaceFromPlate(*face.turned_plate, face, true));
    EXPECT_NEAR(area.Width, area.FaceWidth, 1e-12);
    EXPECT_NEAR(area.Depth, area.FaceDepth, 1e-12);
    for (double clearance :
         {area.LeftClearance, area.RightClearance, area.EavesClearance, area.RidgeClearance}) {
        EXPECT_NEAR(clearance, 0.0, 1e-12);
    }
    // Corner 1 of the face outline is (0, 5); moving it to x = -0.5 puts one vertex past the left
    // edge, which is enough for a refusal.
    Tplate outside = area.Area;
    outside.SetViewPoint(1, TPoint3(-0.5, 5.0, 0.0));
    EXPECT_FALSE(area.FitsInFace(outside, face, true));
    Tplate well;
    well.SetRect(1.0, 1.0, 2.0, 2.0);
    EXPECT_TRUE(area.FitsInFace(well, face, true));
}

TEST(Shogai, RecordOfAPlacedArea) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4, 0.0, 0.0, TPoint2(0, 0), 1);
    // Five distinct vertices, none of them on a straight edge, so cleaning drops nothing and k is
    // 5.
    TPoints points = {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {2, 0.5}, {1, 1}};
    TShogai area;
    ASSERT_TRUE(area.Place(points, face, true));
    const int32_t k = area.Area.GetPointCount();
    ASSERT_EQ(k, 5);
    std::string vertices;
    for (int32_t i = 0; i < k; ++i) {
        vertices += F64(area.Area.GetViewPoint(i).x) + F64(area.Area.GetViewPoint(i).y);
    }
    // Section 2 holds the roof number and the face index, section 3 the vertex count and then x
    // and y of each vertex. Twelve bytes of integers and 24 of framing make the fixed 36; with 16
    // per vertex, five vertices give 116.
    const std::string expected =
        Section(2, Le32(0) + Le32(1)) + Section(3, Le32(k) + vertices) + EndSection();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(36 + 16 * k));
    int32_t written = 0;
    EXPECT_EQ(Written([&](HBINFILE f) { written = area.Write(f); }), expected);
    EXPECT_EQ(written, 36 + 16 * k);
    TScratchFile file;
    // A section the reader does not know comes first; it must be passed over, and it is absent
    // when the area is written again.
    Load(file, Section(5, "?") + expected);
    TShogai read;
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), expected);
    EXPECT_EQ(read.Width, 0.0); // nothing derived
    EXPECT_EQ(read.Area.points[2].y, read.Area.GetViewPoint(2).y);

    // Read counter-clockwise, stored clockwise; a count beyond its section is
    // cut there.
    const std::string ccw =
        Section(3, Le32(9) + F64(0) + F64(0) + F64(2) + F64(0) + F64(2) + F64(2) + F64(0) + F64(2));
    // The count claims 9 vertices, which would need 4 + 9 * 16 = 148 bytes, but the section holds
    // 68, enough for 4.
    TScratchFile cut;
    Load(cut, Section(2, Le32(0) + Le32(0)) + ccw + EndSection());
    TShogai short_;
    ASSERT_TRUE(short_.Read(cut));
    EXPECT_EQ(short_.Area.GetPointCount(), 4);
    EXPECT_TRUE(short_.Area.IsClockwise(false));
}

TEST(Shogai, AssignAndCopies) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4);
    TPoints points = {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}};
    TShogai area;
    ASSERT_TRUE(area.Place(points, face, true));
    const TShogai copy(area);
    EXPECT_EQ(copy.Area.GetPointCount(), 4);
    EXPECT_DOUBLE_EQ(copy.Width, 2.0);
    ASSERT_NE(copy.PlanePlate.get(), nullptr);
    // A copy owns plates of its own, so neither object depends on the other's lifetime.
    EXPECT_NE(copy.PlanePlate.get(), area.PlanePlate.get());
    TYane roof;
    // Assigning from a roof instead of another area must leave the placement and the vertices
    // untouched.
    area.Assign(&roof);
    EXPECT_EQ(area.RoofNumber, 0);
    EXPECT_EQ(area.Area.GetPointCount(), 4);
}

TEST(Shogai, Drawing) {
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.4);
    TPoints points = {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}};
    TShogai area;
    ASSERT_TRUE(area.Place(points, face, true));
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(40, -1, 40, -1, 0, 0, 800, 600);
    area.Draw(canvas, 40.0, false, false, true);
    const auto polygons = surface.Of(TCanvasCall::Polygon);
    // The area is painted in two passes: a plain fill without an outline, then the hatching with
    // the visible outline on top.
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].brush.Color, 0x00FFFFu);
    EXPECT_EQ(polygons[0].pen.Style, psClear);
    EXPECT_EQ(polygons[1].pen.Color, 0xFF0000u);
    EXPECT_EQ(polygons[1].pen.Width, 3);
    EXPECT_EQ(polygons[1].brush.Style, bsBDiagonal);
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 0u);
    // Without clearing, the counts would still include the calls of the first drawing.
    surface.Clear();
    area.selected = true;
    area.Draw(canvas, 40.0, false, false, false);
    // Selection adds rectangles, four for this outline of four vertices.
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 4u);
}

} // namespace

}  // namespace roofplan_shogai_test_file
