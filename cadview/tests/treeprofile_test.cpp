/*
 * Pins down how a tree profile maps between pixels and metres and which drawing calls it makes.
 * The mapping tests call the two conversions directly on a square client whose scales are easy to
 * work out by hand. The paint tests draw onto a canvas with a recording backend and read the calls
 * back by kind, so both the geometry and the drawing order are checked without a screen.
 */
#include "cadview/treeprofile.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

namespace cadview_treeprofile_test_file {

namespace {

// With the default Margin of 1 the centre line lies at (0 + 257 - 1) / 2 = 128 and the ground at 0
// + 257 - 1 = 256. The 256 drawing pixels give 25.6 pixels a metre for a span of 10 and 12.8 for a
// span of 20.
TTreeProfile Frame(double width, double height) {
    TTreeProfile p;
    p.SetClientRect(TRect(0, 0, 257, 257));
    p.HorizontalSpan = width;
    p.VerticalSpan = height;
    return p;
}

TEST(TreeProfile, OriginIsAtTheBottomOfTheCentreLine) {
    TTreeProfile p = Frame(10, 10);
    const TPoint o = p.ModelToPixel(0.0f, 0.0f);
    EXPECT_EQ(o.x, 128);
    EXPECT_EQ(o.y, 256);
    // 25.6 pixels a metre: truncated toward zero.
    const TPoint q = p.ModelToPixel(-1.0f, 2.0f);
    EXPECT_EQ(q.x, 102); // 128 - 25.6
    EXPECT_EQ(q.y, 204); // 256 - 51.2
}

TEST(TreeProfile, PixelsMapBackToMetres) {
    TTreeProfile p = Frame(10, 20);
    for (const TPoint pixel : {TPoint{0, 0}, TPoint{128, 256}, TPoint{200, 31}, TPoint{5, 250}}) {
        const auto [offset, height] = p.PixelToModel(pixel);
        EXPECT_FLOAT_EQ(offset, static_cast<float>((pixel.x - 128.0) / 25.6)) << pixel.x;
        EXPECT_FLOAT_EQ(height, static_cast<float>((256.0 - pixel.y) / 12.8)) << pixel.y;
        const TPoint back = p.ModelToPixel(offset, height);
        // The way back may miss by one pixel: ModelToPixel truncates, so a single-precision result
        // just under a whole number drops to the one below.
        EXPECT_LE(std::abs(back.x - pixel.x), 1);
        EXPECT_LE(std::abs(back.y - pixel.y), 1);
    }
}

TEST(TreeProfile, ASpanNearZeroIsTakenAsOneBothWays) {
    TTreeProfile p = Frame(0.0, 0.0003);
    // With both spans taken as 1, pixel 256 is (256 - 128) / 256 = 0.5 right of the centre, and
    // the top row is the full span above the ground.
    const auto [offset, height] = p.PixelToModel(TPoint{256, 0});
    EXPECT_FLOAT_EQ(offset, 0.5f);
    EXPECT_FLOAT_EQ(height, 1.0f);
    // The replacement is stored in the public fields, not just used for the one conversion.
    EXPECT_EQ(p.HorizontalSpan, 1.0);
    EXPECT_EQ(p.VerticalSpan, 1.0);
}

class TreeProfilePaint : public ::testing::Test {
protected:
    void SetUp() override { canvas.SetHandle(&backend); }
    // Declared before the canvas, so it is built first and outlives the canvas that points to it.
    TRecordingCanvasBackend backend;
    TCanvas canvas;
};

TEST_F(TreeProfilePaint, EmptyProfileDrawsOnlyTheFrame) {
    TTreeProfile p = Frame(10, 10);
    // A radius alone draws no trunk, because the trunk takes its upper edge from the first point.
    p.TrunkRadius = 0.5;
    p.Paint(canvas);
    ASSERT_EQ(backend.Count(TCanvasCall::FillRect), 1u);
    EXPECT_EQ(backend.Of(TCanvasCall::FillRect)[0].brush.Color, 0xFFFFACu);
    EXPECT_EQ(backend.Count(TCanvasCall::Polygon), 0u);
    EXPECT_EQ(backend.Count(TCanvasCall::Rectangle), 1u);
    const auto lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 9u + 9u + 1u); // grid, then the centre line
    const TCanvasCall& centre = lines.back();
    EXPECT_EQ(centre.pen.Style, psSolid);
    EXPECT_EQ(centre.points[0].x, 128);
    EXPECT_EQ(centre.points[1].x, 128);
    EXPECT_EQ(centre.points[1].y, 257);
    // Stops one short of the end to leave out the solid centre line.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].pen.Style, psDot);
    }
}

TEST_F(TreeProfilePaint, OnePointGivesTrunkAndBaseLineButNoCrown) {
    TTreeProfile p = Frame(10, 10);
    p.TrunkRadius = 0.5;
    p.TrunkColor = 0x000080;
    p.CrownColor = 0x008000;
    p.Points = {TPoint{150, 200}};
    p.Paint(canvas);
    const auto polygons = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // r = 128 + 12.8 = 140; the far edge mirrors by right - r - margin.
    EXPECT_EQ(polygons[0].brush.Color, 0x000080u);
    ASSERT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[0].points[0].x, 140);
    EXPECT_EQ(polygons[0].points[0].y, 257);
    EXPECT_EQ(polygons[0].points[1].y, 200);
    EXPECT_EQ(polygons[0].points[2].x, 257 - 140 - 1);
    // The base line is recorded ahead of the grid lines, since the profile is drawn before the
    // frame.
    const auto base = backend.Of(TCanvasCall::Line).front();
    EXPECT_EQ(base.pen.Color, 0x008000u);
    EXPECT_EQ(base.points[0].x, 150);
    EXPECT_EQ(base.points[1].x, 257 - 150); // the crown mirrors by right - x
    EXPECT_EQ(base.points[1].y, 200);
}

TEST_F(TreeProfilePaint, CrownIsThePointsAndTheirMirrorsInReverse) {
    TTreeProfile p = Frame(10, 10);
    p.CrownColor = 0x008000;
    p.Points = {TPoint{140, 200}, TPoint{180, 150}, TPoint{130, 50}};
    p.Paint(canvas);
    const auto polygons = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u); // no trunk without a radius
    const std::vector<TPoint>& crown = polygons[0].points;
    ASSERT_EQ(crown.size(), 6u);
    // The second half runs from the last point back to the first, each x taken from 257: 257 - 130
    // = 127, 257 - 180 = 77, 257 - 140 = 117.
    const int xs[] = {140, 180, 130, 127, 77, 117};
    const int ys[] = {200, 150, 50, 50, 150, 200};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(crown[i].x, xs[i]) << i;
        EXPECT_EQ(crown[i].y, ys[i]) << i;
    }
    EXPECT_EQ(polygons[0].brush.Color, 0x008000u);
}

} // namespace

}  // namespace cadview_treeprofile_test_file
