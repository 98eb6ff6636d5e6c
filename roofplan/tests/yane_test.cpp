/*
 * Checks a TYane roof through its whole life: SetOutline accepts and normalises a point list,
 * Write and Read carry it through a record, copies own their faces, and Draw paints it. Expected
 * records are assembled from byte helpers and compared with what Write produced, so a change of
 * layout shows up as a string difference. Drawing goes to a recording canvas whose calls are then
 * counted and inspected by position, which makes the order of painting part of what is tested.
 */
#include "roofplan/yane.h"

#include "roofplan/fpanel.h"
#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// Repeats the first point at the end, the closed form SetOutline is given in these tests. The list
// must hold at least one point, since front() of an empty vector is undefined.
std::vector<TPoint2> Closed(std::initializer_list<TPoint2> points) {
    std::vector<TPoint2> list(points);
    list.push_back(list.front());
    return list;
}

TEST(Yane, OutlinesAcceptedAndRefused) {
    struct Case {
        const char* what;
        std::vector<TPoint2> points;
        bool accepted;
    };
    // The bow tie's edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1). The last case is closed by
    // hand and has only two distinct points.
    const std::vector<Case> cases = {
        {"a closed triangle", Closed({{0, 0}, {0, 3}, {4, 0}}), true},
        {"three collinear points", Closed({{0, 0}, {1, 1}, {2, 2}}), false},
        {"a bow tie", Closed({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), false},
        {"too few points", {{0, 0}, {1, 1}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TYane roof;
        // SetOutline rewrites the list it is given, so each case works on a copy. A refusal
        // empties that list, and roof_no stays -1.
        std::vector<TPoint2> points = c.points;
        EXPECT_EQ(roof.SetOutline(points), c.accepted);
        EXPECT_EQ(roof.roof_no, c.accepted ? 0 : -1);
        EXPECT_EQ(points.empty(), !c.accepted);
    }
}

TEST(Yane, AnOutlineIsStoredClockwiseAndReturnedClosed) {
    TYane roof;
    // Counter-clockwise, with a redundant point on the bottom edge.
    std::vector<TPoint2> points = Closed({{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}});
    // Six points go in; the closing one and (2,0), which lies between (0,0) and (4,0), are not
    // stored, leaving four. The caller's list comes back with those four and the first repeated,
    // hence five.
    ASSERT_TRUE(roof.SetOutline(points));
    ASSERT_EQ(roof.outline.GetPointCount(), 4);
    EXPECT_TRUE(roof.outline.IsClockwise(false));
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[static_cast<std::size_t>(i)].x, roof.outline.GetViewPoint(i).x);
        EXPECT_EQ(points[static_cast<std::size_t>(i)].y, roof.outline.GetViewPoint(i).y);
    }
    EXPECT_EQ(points.back().x, points.front().x);
    EXPECT_EQ(points.back().y, points.front().y);
}

TEST(Yane, RecordAndItsReader) {
    TYane roof;
    std::vector<TPoint2> points = Closed({{0, 0}, {0, 3}, {4, 3}, {4, 0}});
    ASSERT_TRUE(roof.SetOutline(points));
    roof.SetYanemenCount(2);
    // Each vertex takes 16 bytes, two doubles. Of the other 32, the two Le32 values take 8 and the
    // framing of the sections the rest.
    const std::string bytes = Written([&](HBINFILE f) { EXPECT_EQ(roof.Write(f), 32 + 16 * 4); });
    std::string expected = Section(2, Le32(0));
    std::string vertices = Le32(4);
    for (int i = 0; i < 4; ++i) {
        vertices += F64(roof.outline.GetViewPoint(i).x) + F64(roof.outline.GetViewPoint(i).y);
    }
    expected += Section(3, vertices) + EndSection();
    EXPECT_EQ(bytes, expected);

    TScratchFile file;
    // Section 9 is foreign to the roof's record; the reader has to pass over it and still find the
    // sections behind it.
    Load(file, Section(9, "other") + bytes);
    TYane read;
    // Faces set beforehand show that Read drops them rather than leaving old ones on the new
    // outline.
    read.SetYanemenCount(3);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.GetYanemenCount(), 0); // faces are not stored
    EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), bytes);

    // Counter-clockwise on file, and a count larger than its section.
    TScratchFile reversed;
    // The count says 9 but only three points follow, so the reader must stop at the section's end
    // and keep 3. With no section 2 in the record, roof_no remains -1.
    Load(reversed, Section(3, Le32(9) + F64(0) + F64(0) + F64(4) + F64(0) + F64(4) + F64(3)) +
                       EndSection());
    TYane cut;
    ASSERT_TRUE(cut.Read(reversed));
    EXPECT_EQ(cut.roof_no, -1);
    ASSERT_EQ(cut.outline.GetPointCount(), 3);
    EXPECT_TRUE(cut.outline.IsClockwise(false));
}

TEST(Yane, FacesAndCopies) {
    TYane roof;
    roof.SetYanemenCount(2);
    Tplate left;
    // The two faces meet along x = 2, so the point (3, 1) belongs to the right one alone and gives
    // index 1, while (9, 1) is outside both.
    left.SetPoints({{0, 0, 0}, {0, 2, 1}, {2, 2, 1}, {2, 0, 0}});
    Tplate right;
    right.SetPoints({{2, 0, 0}, {2, 2, 1}, {4, 2, 1}, {4, 0, 0}});
    roof.GetYanemen(0)->SetPlate(left);
    roof.GetYanemen(1)->SetPlate(right);
    EXPECT_EQ(roof.GetYanemen(1)->number, 1);
    EXPECT_EQ(roof.GetYanemen(2), nullptr);
    EXPECT_EQ(roof.FindYanemenAt(3.0, 1.0), 1);
    EXPECT_EQ(roof.FindYanemenAt(9.0, 1.0), -1);
    TYane copy(roof);
    ASSERT_EQ(copy.GetYanemenCount(), 2);
    EXPECT_NE(copy.GetYanemen(0), roof.GetYanemen(0));
    TF_Panel panel(-1);
    // Assigning an item of another kind must leave the copy's two faces alone.
    copy.Assign(&panel);
    EXPECT_EQ(copy.GetYanemenCount(), 2);
    EXPECT_EQ(roof.GetName(), "All Roofs");
    copy.Clear();
    EXPECT_EQ(copy.GetYanemenCount(), 0);
    EXPECT_EQ(copy.roof_no, -1);
}

} // namespace

#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"

namespace roofplan_yane_test_file {

namespace {

TEST(YaneDraw, RoofFacesAreasAndMarkers) {
    TYane roof;
    std::vector<TPoint2> points = {{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}};
    ASSERT_TRUE(roof.SetOutline(points));
    roof.SetYanemenCount(1);
    Tplate plate;
    plate.SetPoints({{0, 0, 0}, {0, 3, 1.5}, {4, 3, 1.5}, {4, 0, 0}});
    TYanemen& face = *roof.GetYanemen(0);
    face.SetPlate(plate);
    // The area is the whole face in its plane frame, so it adds exactly one polygon to the drawing
    // below.
    face.installable_areas.push_back(*face.plane_plate);
    // The plane plate brought to the plan is the face's outline.
    const Tplate onPlan = face.AreaOnPlan(*face.plane_plate);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(onPlan.GetViewPoint(i).x, plate.points[static_cast<std::size_t>(i)].x, 1e-9);
        EXPECT_NEAR(onPlan.GetViewPoint(i).y, plate.points[static_cast<std::size_t>(i)].y, 1e-9);
    }

    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
    canvas.SetHandle(&surface);
    canvas.SetTransform(40, -1, 40, -1, 0, 0, 400, 400);
    TFusezu_info settings;
    settings.disp_sunpo = false;
    TPlanView view(40.0, settings);
    roof.Draw(canvas, view, false, nullptr);
    auto polygons = surface.Of(TCanvasCall::Polygon);
    // Roof underlay and hatch, face underlay and outline, the installable area.
    ASSERT_EQ(polygons.size(), 5u);
    // TColor keeps blue in its high byte: 0xFF0000 is blue and 0x0000FF red.
    EXPECT_EQ(polygons[1].pen.Color, 0xFF0000u);
    EXPECT_EQ(polygons[1].pen.Width, 3);
    EXPECT_EQ(polygons[1].brush.Style, bsFDiagonal);
    EXPECT_EQ(polygons[1].brush.Color, 0xC0C0C0u);
    EXPECT_EQ(polygons[3].pen.Color, 0x0000FFu);
    EXPECT_EQ(polygons[4].brush.Color, 0xC0C0C0u);
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 0u);
    EXPECT_EQ(surface.Count(TCanvasCall::Line), 0u);

    surface.Clear();
    settings.disp_sunpo = true;
    // Hiding the areas removes the fifth polygon, so four are expected.
    settings.disp_mdlarea = false;
    const std::vector<TPoint2> house = {{2, 1.5}};
    roof.Draw(canvas, TPlanView(40.0, settings), true, &house);
    polygons = surface.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[1].brush.Color, 0x0000FFu); // drawn selected: red hatch
    EXPECT_EQ(surface.Count(TCanvasCall::Rectangle), 5u); // four vertices, one house marker
    EXPECT_GT(surface.Count(TCanvasCall::Line), 0u);       // edge dimensions

    surface.Clear();
    // Without an outline nothing is painted, even when selected and with a house marker passed.
    TYane unplaced;
    unplaced.Draw(canvas, view, true, &house);
    EXPECT_TRUE(surface.calls.empty());
}

} // namespace

}  // namespace roofplan_yane_test_file
