/*
 * Checks how overlapping objects are marked on a plan: their plates are filled and outlined in one
 * colour, and a label is written over a halo. The fixture sends a canvas into a recording backend
 * and aims a drawer at a 100 by 100 window on 500 by 500 pixels, then the tests read back the
 * recorded calls. The drawing functions take the canvas as an argument, so the drawer itself holds
 * none.
 */
#include "cadview/overlapmarks.h"

#include "cadview/caddrawer.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "geometry/plate.h"
#include "model/buttai.h"

#include <gtest/gtest.h>

namespace cadview_overlapmarks_test_file {

namespace {

// One horizontal square of side 2 about the reference point.
class TSquare : public Tbuttai {
public:
    int GetCadType() const override { return 0; }
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(1);
        Tplate& p = Plates[0];
        p.SetPointCount(4);
        p.SetPoint(0, TPoint3(X - 1, Y - 1, 0));
        p.SetPoint(1, TPoint3(X - 1, Y + 1, 0));
        p.SetPoint(2, TPoint3(X + 1, Y + 1, 0));
        p.SetPoint(3, TPoint3(X + 1, Y - 1, 0));
        return PlateCount;
    }
};

class OverlapMarks : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        colors.Intersect = 0x0000ff;
        colors.Memo = 0x123456;
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        v.SetBounds(0, 0, 100, 100);
        drawer.SetView(v);
        drawer.SetColorSetting(&colors);
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    // Declared last, so it is destroyed first, while the colours it points at still exist.
    TCadDrawer drawer{nullptr, TRect(0, 0, 500, 500)};
};

TEST_F(OverlapMarks, ObjectPlatesAreFilledAndOutlinedInTheOverlapColour) {
    TSquare square;
    square.SetPosition(TPoint3(50, 50, 0));
    square.MakePlates(0, nullptr);
    std::vector<Tplate*> plates{&square.Plates[0]};
    // Needs the plates that MakePlates built, and puts them into the drawer's view as painting
    // does before anything is drawn.
    MakeDrawingOrder(plates, drawer.GetView());
    DrawOverlapObject(canvas, drawer, square);
    const auto polygons = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brush.Color, colors.Intersect);
    EXPECT_EQ(polygons[0].pen.Color, colors.Intersect);
    ASSERT_EQ(polygons[0].points.size(), 4u);
    // The square from (49, 49) to (51, 51) lies 5 pixels a metre about the centre.
    for (const TPoint& p : polygons[0].points) {
        EXPECT_TRUE(p.x == 245 || p.x == 255) << p.x;
        EXPECT_TRUE(p.y == 245 || p.y == 255) << p.y;
    }
}

TEST_F(OverlapMarks, NothingWithoutPlatesOrColours) {
    TSquare square;
    DrawOverlapObject(canvas, drawer, square);
    EXPECT_TRUE(backend.calls.empty());
    // Now the square has a plate, so the missing colour setting is the one reason left for drawing
    // nothing.
    square.MakePlates(0, nullptr);
    drawer.SetColorSetting(nullptr);
    DrawOverlapObject(canvas, drawer, square);
    DrawOverlapLabel(canvas, 1, 2, drawer, "x");
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(OverlapMarks, LabelIsWrittenInTheTextColourOverAHalo) {
    DrawOverlapLabel(canvas, 30, 40, drawer, "Haus 1 / Baum 2");
    const auto texts = backend.Of(TCanvasCall::Text);
    // At least one halo pass and the text itself; the last call lies on top, so the real label has
    // to be the final one.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.back().text, "Haus 1 / Baum 2");
    EXPECT_EQ(texts.back().font.Color, colors.Memo);
    EXPECT_EQ(texts.back().points[0].x, 30);
    EXPECT_EQ(texts.back().points[0].y, 40);
    EXPECT_NE(texts.front().font.Color, colors.Memo); // the halo first
}

} // namespace

}  // namespace cadview_overlapmarks_test_file
