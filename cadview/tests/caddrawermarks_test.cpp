/*
 * Draws marks, captions and outlines through a TCadDrawer into a recording backend and compares
 * the recorded calls with fixed pixels, pens, brushes and fonts. The fixture links backend, canvas
 * and drawer and gives the drawer a plan view of 64 x 48 m, so 640 x 480 pixels mean 10 pixels a
 * metre. The backend collects calls until it is cleared, so a test that draws twice and looks at
 * the first call clears it in between.
 */
#include "cadview/caddrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "document/cadmanager.h"
#include "geometry/plate.h"
#include "model/buttai.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cadview_caddrawermarks_test_file {

namespace {

// A box of side 2 about the reference point, from height 0 to 3.
class TBlock : public Tbuttai {
public:
    int GetCadType() const override { return 0; }
    // The squares are computed from X and Y at the time of the call, so the position must be set
    // first. The loop gives h = 0 for the first plate and 3 for the second; the sides have no
    // plates.
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(2);
        for (int i = 0; i < 2; ++i) {
            Tplate& p = Plates[static_cast<size_t>(i)];
            p.SetPointCount(4);
            const double h = 3.0 * i;
            p.SetPoint(0, TPoint3(X - 1, Y - 1, h));
            p.SetPoint(1, TPoint3(X - 1, Y + 1, h));
            p.SetPoint(2, TPoint3(X + 1, Y + 1, h));
            p.SetPoint(3, TPoint3(X + 1, Y - 1, h));
        }
        return PlateCount;
    }
};

class DrawerMarks : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        UseRect(TRect(0, 0, 640, 480));
    }
    void UseRect(const TRect& rect) {
        // The new drawer replaces the old one together with its view and colours, so both are set
        // again below.
        drawer = TCadDrawer(&canvas, rect);
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        v.SetBounds(0, 0, 64, 48);
        drawer.SetView(v);
        drawer.SetColorSetting(&colors);
    }
    // The pixels visited by the recorded lines.
    std::vector<TPoint> LinePoints() const {
        std::vector<TPoint> out;
        for (const auto& c : backend.Of(TCanvasCall::Line)) {
            out.insert(out.end(), c.points.begin(), c.points.end());
        }
        return out;
    }

    // The order of the members matters: they are destroyed from the last up, so the backend
    // outlives the canvas and both outlive the drawer that points to the canvas.
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    TCadDrawer drawer{nullptr, TRect()};
};

TEST_F(DrawerMarks, NorthArrowSpansSixtyPixelsNearTheUpperRightCorner) {
    colors.DirectionMark = 0x00ff00;
    drawer.DrawNorthMark(TDrawFlags{});
    const std::vector<TPoint> pts = LinePoints();
    ASSERT_EQ(backend.Count(TCanvasCall::Line), 9u); // closed: the last joins the first
    const auto [yLo, yHi] = std::minmax_element(
        pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.y < b.y; });
    EXPECT_EQ(yHi->y - yLo->y, 60);
    EXPECT_EQ(yLo->y, 2); // the head up: north at the top of the plan
    const auto [xLo, xHi] = std::minmax_element(
        pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
    EXPECT_EQ((xLo->x + xHi->x) / 2, 640 - 32);
    EXPECT_EQ(backend.Of(TCanvasCall::Line)[0].pen.Color, 0x00ff00u);
}

TEST_F(DrawerMarks, PrintedArrowIsBlueForWhiteAndDarkerOtherwise) {
    // White is the special case and prints blue (0xFF0000, blue being the high byte). Otherwise
    // each channel loses 0x40 and stops at zero: 0x80, 0xA0, 0xC0 become 0x40, 0x60, 0x80, and
    // 0x20 becomes 0 instead of wrapping round.
    const struct {
        TColor scheme, printed;
    } cases[] = {{0xFFFFFF, 0xFF0000}, {0x80A0C0, 0x406080}, {0x202020, 0x000000}};
    for (const auto& c : cases) {
        backend.Clear();
        colors.DirectionMark = c.scheme;
        TDrawFlags flags;
        flags.print = true;
        drawer.DrawNorthMark(flags);
        ASSERT_FALSE(backend.calls.empty());
        EXPECT_EQ(backend.calls[0].pen.Color, c.printed) << std::hex << c.scheme;
    }
}

TEST_F(DrawerMarks, ArrowTurnsWithTheSiteAzimuth) {
    drawer.SetSiteAzimuth(90);
    drawer.DrawNorthMark(TDrawFlags{});
    const std::vector<TPoint> pts = LinePoints();
    const auto [xLo, xHi] = std::minmax_element(
        pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
    EXPECT_EQ(xHi->x - xLo->x, 60); // lying on its side
}

TEST_F(DrawerMarks, CaptionHeightFollowsTheClientWidth) {
    // Widths 100 and 440 share the height 15, so there is a lower limit for narrow windows. The
    // sign is negative as in lfHeight, where it asks for the character height and not the cell
    // height.
    const struct { int width, height; } cases[] = {{440, -15}, {1100, -30}, {100, -15}, {640, -16}};
    for (const auto& c : cases) {
        UseRect(TRect(0, 0, c.width, 300));
        EXPECT_EQ(drawer.GetCaptionFontHeight(), c.height) << c.width;
    }
    UseRect(TRect(0, 0, 1100, 300));
    backend.Clear();
    drawer.DrawCaptionText("X point 1 m", {20, 3}, 0x112233, 0x445566);
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "X point 1 m");
    EXPECT_EQ(texts[0].font.Log.lfHeight, -30);
    EXPECT_EQ(texts[0].font.Color, 0x112233u);
    EXPECT_EQ(texts[0].brush.Color, 0x445566u);
}

TEST_F(DrawerMarks, BoxOutlineIsOnePolylineOrNothingWhenOutside) {
    // Plate coordinates: y negated.
    EXPECT_TRUE(drawer.DrawBoxOutline(TPoint3(10, -20, 0), TPoint3(12, -18, 3)));
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 10u);
    backend.Clear();
    // The box spans x from -30 to -20 and the view begins at 0, so it lies wholly to the left.
    EXPECT_FALSE(drawer.DrawBoxOutline(TPoint3(-30, -20, 0), TPoint3(-20, -18, 3)));
    EXPECT_TRUE(backend.calls.empty());
    // This drawer has neither view nor colours and must refuse instead of drawing.
    TCadDrawer unset(&canvas, TRect(0, 0, 100, 100));
    EXPECT_FALSE(unset.DrawBoxOutline(TPoint3(0, 0, 0), TPoint3(1, 1, 1)));
}

TEST_F(DrawerMarks, SelectionBoxIsGreenForGroupedObjects) {
    TBlock block;
    block.SetPosition(TPoint3(20, 20, 0));
    block.MakePlates(0, nullptr);
    TCadManager model;
    drawer.DrawSelectionBox(block, model);
    ASSERT_FALSE(backend.calls.empty());
    EXPECT_EQ(backend.calls[0].pen.Color, 0x0000FFu);
    TGroup group;
    // Membership goes by the object's address; block is declared before model and so outlives the
    // groups that point to it.
    group.Objects.push_back(&block);
    model.SetGroups({group});
    backend.Clear();
    drawer.DrawSelectionBox(block, model);
    ASSERT_FALSE(backend.calls.empty());
    EXPECT_EQ(backend.calls[0].pen.Color, 0x008000u);
}

TEST_F(DrawerMarks, GhostOutlineIsDashedBlueInNotXorAndLeavesTheCopyPen) {
    TBlock block;
    block.SetPosition(TPoint3(20, 20, 0));
    drawer.DrawGhostOutline(block); // rebuilds the plates itself
    EXPECT_EQ(block.PlateCount, 2);
    const auto lines = backend.Of(TCanvasCall::Line);
    // Two plates of four edges each.
    ASSERT_EQ(lines.size(), 8u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.pen.Color, 0xFF0000u);
        EXPECT_EQ(l.pen.Style, psDash);
        // Drawing a second time in this mode restores the pixels, which lets a ghost be moved
        // without a repaint.
        EXPECT_EQ(l.pen.Mode, pmNotXor);
    }
    EXPECT_EQ(canvas.Pen.Style, psSolid);
    EXPECT_EQ(canvas.Pen.Mode, pmCopy);
}

TEST_F(DrawerMarks, PlacementBackgroundHasASilverFrame) {
    colors.PlacingBack = 0x00ffff;
    drawer.FillPlacementBackground();
    const auto rects = backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].pen.Color, 0xC0C0C0u);
    EXPECT_EQ(rects[0].brush.Color, 0x00ffffu);
}

} // namespace

}  // namespace cadview_caddrawermarks_test_file
