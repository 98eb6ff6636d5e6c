/*
 * Checks the plan geometry that decides what stands on what: enclosure tests, plan centres, roof
 * panel detection, the choice of a supporting object and the centring of a name label. The tests
 * build their own objects on the stack and pass them to free functions, so no state is shared
 * between them. Positions are set in the user frame, but queries against an object use an internal
 * frame with the sign of y reversed, so user (5, 5) is looked up as (5, -5).
 */
#include "model/placement.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"
#include "model/build.h"
#include "model/fusezu.h"
#include "model/panel.h"
#include "model/section.h"
#include "model/tower.h"
#include "model/tree.h"

#include <gtest/gtest.h>

namespace model_placement_test_file {

namespace {

// Both orders start at (x0, y0) and trace the same outline; only the direction of travel differs,
// seen with y pointing up.
Tplate Square(double x0, double y0, double size, bool clockwise) {
    Tplate p(4);
    if (clockwise) {
        p.SetPoints({TPoint3(x0, y0, 0), TPoint3(x0, y0 + size, 0),
                     TPoint3(x0 + size, y0 + size, 0), TPoint3(x0 + size, y0, 0)});
    } else {
        p.SetPoints({TPoint3(x0, y0, 0), TPoint3(x0 + size, y0, 0),
                     TPoint3(x0 + size, y0 + size, 0), TPoint3(x0, y0 + size, 0)});
    }
    return p;
}

// A building of the given height over the square (x0, y0)..(x0 + 10, y0 + 10)
// of the user frame, with its plates made.
Tbuild BuildingAt(double x0, double y0, double height) {
    Tbuild b;
    b.SetDefaultShape();
    b.Height = height;
    // The outline runs towards negative y because the internal frame reverses y: local (10, -10)
    // lands on user (x0 + 10, y0 + 10). Vertex 0 keeps its value from SetDefaultShape.
    b.Vertices[1] = TPoint2(10.0, 0.0);
    b.Vertices[2] = TPoint2(10.0, -10.0);
    b.Vertices[3] = TPoint2(0.0, -10.0);
    b.SetPosition(TPoint3(x0, y0, 0.0));
    // Plates are made last, so that they follow the height, outline and position set above.
    b.MakePlates(0, nullptr);
    return b;
}

Ttetto PoleAt(double x, double y, double z) {
    Ttetto t;
    t.SetDefaultShape();
    t.SetPosition(TPoint3(x, y, z));
    t.MakePlates(0, nullptr);
    return t;
}

} // namespace

TEST(Placement, PlateEnclosesPointByItsWindingInEitherOrder) {
    for (bool clockwise : {true, false}) {
        const Tplate p = Square(0, 0, 4, clockwise);
        EXPECT_TRUE(PlateEnclosesPoint(1, 1, p));
        EXPECT_TRUE(PlateEnclosesPoint(3.9, 0.1, p));
        EXPECT_FALSE(PlateEnclosesPoint(5, 1, p));
        EXPECT_FALSE(PlateEnclosesPoint(-0.1, 2, p));
        // A point exactly on a vertex is not enclosed.
        EXPECT_FALSE(PlateEnclosesPoint(4, 4, p));
        EXPECT_FALSE(PlateEnclosesPoint(0, 0, p));
    }
    // A plate without points encloses nothing, not even the origin.
    EXPECT_FALSE(PlateEnclosesPoint(0, 0, Tplate()));
}

// The limit lies between the two cases: 0.0003 off on both axes still matches, 0.0005 off on x
// alone does not.
TEST(Placement, SamePoint2UsesTheCoarseTolerance) {
    EXPECT_TRUE(IsSamePoint2(TPoint2(1, 1), TPoint2(1.0003, 0.9997)));
    EXPECT_FALSE(IsSamePoint2(TPoint2(1, 1), TPoint2(1.0005, 1)));
}

TEST(Placement, PlanCentreIsThePositionOutsidePlanMode) {
    Tbuild b = BuildingAt(3, 4, 5);
    b.SetBaseHeight(2);
    EXPECT_TRUE(GetPlanCentre(b) == TPoint3(3, 4, 2));
    EXPECT_FALSE(IsPlanInputMode(&b));
    b.PlanChecked = true;
    EXPECT_TRUE(IsPlanInputMode(&b));
    // Without a plate the position stays.
    b.MakePlates(0, nullptr);
    EXPECT_TRUE(GetPlanCentre(b) == TPoint3(3, 4, 2));

    // A section starts in plan input mode and a building does not. Objects without such a mode,
    // and null, simply answer false.
    Cad::TSection s;
    EXPECT_TRUE(IsPlanInputMode(&s));
    s.SetPlanInput(false);
    EXPECT_FALSE(IsPlanInputMode(&s));
    Ttetto t;
    EXPECT_FALSE(IsPlanInputMode(&t));
    EXPECT_FALSE(IsPlanInputMode(nullptr));
}

TEST(Placement, PlanCentreOverAnotherObjectUsesTheInternalFrame) {
    const Tbuild b = BuildingAt(0, 0, 8);
    // User (5, 5) becomes internal (5, -5), inside the outline that spans y from 0 to -10. The
    // other pole becomes (5, 5) and falls outside.
    const Ttetto inside = PoleAt(5, 5, 8);
    const Ttetto outside = PoleAt(5, -5, 8);
    EXPECT_TRUE(IsPlanCentreOver(inside, b));
    EXPECT_FALSE(IsPlanCentreOver(outside, b));
    EXPECT_TRUE(ObjectEnclosesPoint(5, -5, b));
    EXPECT_FALSE(ObjectEnclosesPoint(5, 5, b));
}

TEST(Placement, RoofPanelsAreArraysWithAHost) {
    Tpanel free;
    EXPECT_FALSE(IsRoofPanel(&free));
    EXPECT_FALSE(IsRoofPanelObject(&free));
    Tpanel mounted;
    // Host id 0 already counts as mounted, so a check for a non-zero id would miss the first host.
    mounted.HostId = 0;
    EXPECT_TRUE(IsRoofPanel(&mounted));
    EXPECT_TRUE(IsRoofPanelObject(&mounted));
    const Tbuild b;
    EXPECT_FALSE(IsRoofPanelObject(&b));
    EXPECT_FALSE(IsRoofPanelObject(nullptr));
    EXPECT_FALSE(IsRoofPanel(nullptr));
}

TEST(Placement, SupportIsTheHighestTopNotAboveTheBase) {
    Tbuild low = BuildingAt(0, 0, 6);
    Tbuild high = BuildingAt(0, 0, 9);
    Tbuild tooHigh = BuildingAt(0, 0, 12);
    Tbuild elsewhere = BuildingAt(50, 0, 9);
    Ttetto pole = PoleAt(5, 5, 10);
    std::vector<Tbuttai*> objects{&low, &pole, &tooHigh, &high, &elsewhere};
    // Collecting looks at the plan only: the building of height 12 is included although its top is
    // above the pole's base, and the one at x = 50 is left out.
    EXPECT_EQ(CollectObjectsUnder(objects, pole).size(), 4u); // the pole itself too
    // With the base at 10, the tops 6 and 9 qualify and 12 does not, so 9 wins.
    EXPECT_EQ(FindSupportingObject(objects, pole), &high);

    // A tie keeps the earlier object.
    Tbuild twin = BuildingAt(0, 0, 9);
    objects.insert(objects.begin(), &twin);
    EXPECT_EQ(FindSupportingObject(objects, pole), &twin);

    // The object never stands on itself, and a top of 0 carries nothing.
    Ttetto onGround = PoleAt(5, 5, 0);
    std::vector<Tbuttai*> ground{&onGround, &tooHigh};
    EXPECT_EQ(FindSupportingObject(ground, onGround), nullptr);
}

TEST(Placement, NameLabelIsCentredOnThePlate) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.azimuth = 0; // front view: view x = x, view y = z
    view.tilt = 0;
    view.scaleX = 2;
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    view.textColor = 0x00FFFF;
    Tplate label(4);
    label.SetPoints({TPoint3(0, 0, 0), TPoint3(40, 0, 0), TPoint3(40, 0, 10), TPoint3(0, 0, 10)});
    DrawNameOnPlate(view, label, "AB");
    // Only the last text call is checked, so other text may be drawn before it.
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    const TCanvasCall& last = texts.back();
    EXPECT_EQ(last.text, "AB");
    // The middle of the extents (20, 5): (20 * 2 + 100 + 0.5 - 4 * 2, 5 * -2 + 200 + 0.5 - 8).
    EXPECT_EQ(last.points[0].x, 132);
    // The sum is 182.5 and the pixel is 182; x likewise goes from 132.5 to 132.
    EXPECT_EQ(last.points[0].y, 182);
    EXPECT_EQ(last.font.Height(), -12);

    // Cleared so that the final check sees only the two calls below, neither of which may draw.
    surface.Clear();
    view.shadowLocusMode = true;
    DrawNameOnPlate(view, label, "AB");
    // Switched off again so that the empty plate alone is the reason nothing is drawn.
    view.shadowLocusMode = false;
    DrawNameOnPlate(view, Tplate(), "AB");
    EXPECT_TRUE(surface.calls.empty());
}

}  // namespace model_placement_test_file
