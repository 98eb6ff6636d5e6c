/*
 * Checks what plates draw by sending the output to a recording surface and comparing the recorded
 * polygons, lines, rectangles and texts. Both canvases of the fixture write to that one surface,
 * so a test that draws repeatedly clears it in between to look at the newest calls alone. Scaled
 * drawing on the plain canvas takes scale and shift as arguments, while the drawing canvas needs
 * SetTransform first and then supplies expected pixels through WorldToScreen. Line style and
 * length unit are global and outlive a drawing call, so the fixture resets them before each test.
 */
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/dvkcanvas.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "core/unitconverter.h"
#include "geometry/platedraw.h"
#include "platemaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace geometry_platedraw_test_file {

namespace {

using Kind = TCanvasCall::TKind;

// The lit and shaded colours differ so that a test can tell which one was used. Grey and white are
// not set on the plate by the helper, so where they show up they come from the drawing code.
constexpr TColor kLit = 0x0000AA;
constexpr TColor kShade = 0x000055;
constexpr TColor kGrey = 0x606060;
constexpr TColor kWhite = 0xFFFFFF;

Tplate Square(int32_t kind, bool inShadow) {
    // Tests index the recorded points in this order: point 1 is (0, 1), point 2 is (1, 1), and the
    // closing line runs from (1, 0) back to (0, 0).
    Tplate plate = MakeViewPlate({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    plate.kind = kind;
    plate.inShadow = inShadow;
    plate.color = kLit;
    plate.shadeColor = kShade;
    return plate;
}

struct TPlateDrawTest : ::testing::Test {
    void SetUp() override {
        // Some tests change the global line style or switch to imperial units. Without these
        // resets the results would depend on which test ran before.
        ResetProgramState();
        ResetLineStyleSetting();
        GlobalUnitConverter().SetMetric();
        canvas.SetHandle(&surface);
        dvk.SetHandle(&surface);
    }
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Declared ahead of the canvases that are given its address, so it is destroyed after them.
    TRecordingCanvasBackend surface;
    TCanvas canvas;
    TDvkCanvas dvk;
    TColorSetting colors;
};

bool Same(TPoint a, TPoint b) {
    return a.x == b.x && a.y == b.y;
}

// ---- colours ----

struct TColorRow {
    // The first four fields describe one drawing, the last three the pen and brush it must use.
    int32_t kind;
    bool inShadow;
    bool locus;
    bool print;
    TColor pen;
    TPenStyle penStyle;
    TColor brush;
};

TEST_F(TPlateDrawTest, EveryKindAndModeHasItsColours) {
    const TColor sunFrame = colors.SunFrame;
    const TColor sunFill = colors.Sun;
    // The rows for kind 10 are built from these two settings. Checking them first makes a changed
    // default fail here, not as a puzzling colour mismatch further down.
    ASSERT_EQ(sunFrame, 65535u);
    ASSERT_EQ(sunFill, 32255u);
    const TColorRow rows[] = {
        // Ordinary faces: fill by shadow state, dark grey outline.
        {0, false, false, false, kGrey, psSolid, kLit},
        {0, true, false, false, kGrey, psSolid, kShade},
        {4, false, false, false, kGrey, psSolid, kLit},
        {16, true, false, false, kGrey, psSolid, kShade},
        // Module faces keep their own outline.
        {1, false, false, false, kLit, psSolid, kLit},
        {1, true, false, false, kShade, psSolid, kShade},
        {2, false, false, false, 0, psSolid, 0},
        {3, false, false, false, kGrey, psSolid, kShade},
        {3, false, false, true, kGrey, psSolid, kShade},
        {8, false, false, false, kShade, psClear, kShade},
        {15, false, false, false, kGrey, psSolid, kShade},
        {10, false, false, false, sunFrame, psSolid, sunFill},
        // Kinds without colours of their own: the default pen and brush.
        {10, false, false, true, 0, psSolid, kWhite},
        {7, false, false, false, kGrey, psSolid, kWhite},
        {13, true, false, false, kGrey, psSolid, kWhite},
        {17, false, false, false, kGrey, psSolid, kWhite},
        // The shadow-locus display: shaded faces black, lit ones unchanged.
        {0, true, true, false, 0, psSolid, 0},
        {0, false, true, false, kLit, psSolid, kLit},
        {8, false, true, false, kShade, psSolid, kShade},
        {10, true, true, false, 0, psSolid, 0},
        {13, false, true, false, 0, psSolid, kWhite},
    };
    for (const TColorRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << row.kind << " shadow " << row.inShadow
                                          << " locus " << row.locus << " print " << row.print);
        surface.Clear();
        // The pen and brush start with settings that no row expects. The checks for width 1, a
        // solid brush and the row's pen style therefore pass only if Draw sets all of these
        // itself.
        canvas.Pen.Style = psDash;
        canvas.Pen.Width = 4;
        canvas.Brush.Style = bsCross;
        // The first mode is the locus display and the second is printing, so {false, true} in
        // later tests means printing alone.
        const TPlateDrawModes modes{row.locus, row.print};
        Square(row.kind, row.inShadow).Draw(canvas, 10, 5, 10, 5, colors, modes);
        const auto polys = surface.Of(Kind::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].pen.Color, row.pen);
        EXPECT_EQ(polys[0].pen.Style, row.penStyle);
        EXPECT_EQ(polys[0].pen.Width, 1);
        EXPECT_EQ(polys[0].brush.Color, row.brush);
        EXPECT_EQ(polys[0].brush.Style, bsSolid);
    }
}

TEST_F(TPlateDrawTest, GetDrawColorsOfSitesAndTheSun) {
    // The start values 1 and 2 are markers: if they are still there after the call, GetDrawColors
    // did not write to its arguments.
    TColor pen = 1;
    TColor brush = 2;
    Square(3, false).GetDrawColors(pen, brush, colors, {false, true});
    EXPECT_EQ(pen, 0xFFFF00u); // aqua for printing
    EXPECT_EQ(brush, kShade);
    Square(3, false).GetDrawColors(pen, brush, colors, {});
    // On screen the pen for this kind is the shade colour, yet the table above expects Draw to
    // outline the same kind in grey. Draw therefore does not simply use the pen returned here.
    EXPECT_EQ(pen, kShade);
    // The calls above have overwritten the markers, so they are set again.
    pen = 1;
    brush = 2;
    Square(10, false).GetDrawColors(pen, brush, colors, {false, true});
    EXPECT_EQ(pen, 1u); // left as passed in
    EXPECT_EQ(brush, 2u);
    // Kind 13 has no colours of its own either. A caller has to fill in defaults before the call,
    // or it goes on with whatever the variables held.
    Square(13, false).GetDrawColors(pen, brush, colors, {});
    EXPECT_EQ(pen, 1u);
    EXPECT_EQ(brush, 2u);
}

// ---- the plain canvas ----

TEST_F(TPlateDrawTest, DrawConvertsAndClampsPixels) {
    Tplate plate = MakeViewPlate({{0.04, 0.05}, {-0.06, 1}, {1e300, -1e300}});
    plate.Draw(canvas, 10, 0.5, -10, 100, colors, {});
    const auto polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].points.size(), 3u);
    EXPECT_EQ(polys[0].points[0].x, 1); // trunc(0.4 + 0.5 + 0.5)
    // The y scale is negative: 0.05 * -10 + 100 + 0.5 is 100. The next point gives 1 * -10 + 100 +
    // 0.5 = 90.5, cut to 90.
    EXPECT_EQ(polys[0].points[0].y, 100);
    EXPECT_EQ(polys[0].points[1].x, 0); // trunc(-0.6 + 1.0) toward zero
    EXPECT_EQ(polys[0].points[1].y, 90);
    // Both 1e300 * 10 and -1e300 * -10 lie far above the int range and are held at its largest
    // value. Converting such a double to int without a limit is undefined in C++.
    EXPECT_EQ(polys[0].points[2].x, 2147483647);
    EXPECT_EQ(polys[0].points[2].y, 2147483647);

    surface.Clear();
    // A plate without points must record no call at all, not even a polygon with zero points.
    Tplate empty;
    empty.Draw(canvas, 1, 0, 1, 0, colors, {});
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(TPlateDrawTest, OutlinesAreClosedPolylines) {
    const Tplate face = Square(0, false);
    face.DrawOutline(canvas, 10, 0, 10, 0, 0x123456, 1, psDot, {});
    const auto lines = surface.Of(Kind::Line);
    // Four vertices give four lines, because the outline is closed with an extra line from the
    // last vertex to the first.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].points[0].x, 0);
    EXPECT_EQ(lines[0].points[1].y, 10);
    EXPECT_EQ(lines[3].points[1].x, 0); // back to the first point
    EXPECT_EQ(lines[3].points[1].y, 0);
    EXPECT_EQ(lines[0].pen.Style, psDot);
    EXPECT_EQ(lines[0].pen.Width, 1);
    EXPECT_EQ(lines[0].pen.Color, 0x123456u);

    // Yellow outlines are always two pixels wide.
    surface.Clear();
    face.DrawOutline(canvas, 10, 0, 10, 0, 65535, 1, psSolid, {});
    // The call asks for width 1, but the colour 65535 overrides it with 2.
    EXPECT_EQ(surface.Of(Kind::Line)[0].pen.Width, 2);

    // Nothing for reflected-light pieces, the sun, or in the locus display.
    surface.Clear();
    Square(8, false).DrawOutline(canvas, 10, 0, 10, 0, 1, 1, psSolid, {});
    Square(10, false).DrawOutline(canvas, 10, 0, 10, 0, 1, 1, psSolid, {});
    face.DrawOutline(canvas, 10, 0, 10, 0, 1, 1, psSolid, {true, false});
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(TPlateDrawTest, StyledAndUnscaledOutlinesUseTheGlobalLineStyle) {
    Square(0, false).DrawStyledOutline(canvas, 10, 0, 10, 0, 0x00FF00);
    // The style and colour stay in the global line style after the call, so later code that draws
    // with that setting picks them up unless it sets its own.
    EXPECT_EQ(LineStyleSetting().style, 0);
    EXPECT_EQ(LineStyleSetting().color, 0x00FF00u);
    auto lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].points[0].x, 10); // last point (10, 0) back to (0, 0)
    EXPECT_EQ(lines[3].points[1].x, 0);

    surface.Clear();
    MakeViewPlate({{1.4, 2.6}, {10.5, 3}}).DrawUnscaledOutline(canvas);
    lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u); // two points: a single line
    // Coordinates are used as pixels and rounded to the nearest one: 1.4 becomes 1, 2.6 becomes 3
    // and the half in 10.5 goes up to 11.
    EXPECT_EQ(lines[0].points[0].x, 1);
    EXPECT_EQ(lines[0].points[0].y, 3);
    EXPECT_EQ(lines[0].points[1].x, 11);

    surface.Clear();
    MakeViewPlate({{0, 0}, {0, 5}, {5, 0}}).DrawUnscaledOutline(canvas);
    EXPECT_EQ(surface.Of(Kind::Line).size(), 3u);
}

TEST_F(TPlateDrawTest, FilledAndPreviewFaces) {
    Square(0, false).DrawFilled(canvas, 10, 0, 10, 0, 0x010203, 0x040506);
    auto polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // The fill colour is passed before the outline colour, and both replace the plate's own
    // colours.
    EXPECT_EQ(polys[0].brush.Color, 0x010203u);
    EXPECT_EQ(polys[0].pen.Color, 0x040506u);

    // The preview turns y upwards inside the box.
    surface.Clear();
    Square(0, false).DrawPreview(canvas, 10, 0, 10, 0, 50, 0x0A0B0C, 0x0D0E0F);
    polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    // The pixel is the box height minus the scaled y: 50 - 0 * 10 = 50 for the first point and 50
    // - 1 * 10 = 40 for the second.
    EXPECT_EQ(polys[0].points[0].y, 50);
    EXPECT_EQ(polys[0].points[1].y, 40);
    EXPECT_EQ(polys[0].pen.Width, 3);
    EXPECT_EQ(polys[0].brush.Color, 0x0A0B0Cu);

    surface.Clear();
    // A single point is no face, so the preview leaves it out without an error.
    MakeViewPlate({{1, 1}}).DrawPreview(canvas, 10, 0, 10, 0, 50, 1, 2);
    EXPECT_TRUE(surface.calls.empty());
}

// ---- the drawing canvas ----

TEST_F(TPlateDrawTest, DrawOnCanvasWithAndWithoutUnderlay) {
    dvk.SetTransform(100, 0, 100, 0, 0, 0, 400, 400);
    const Tplate face = Square(0, false);
    face.DrawOnCanvas(dvk, 0x111111, 2, 0x222222, bsCross, clNoColor);
    auto polys = surface.Of(Kind::Polygon);
    // With clNoColor there is no underlay, and the face takes one polygon.
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].pen.Color, 0x111111u);
    EXPECT_EQ(polys[0].pen.Width, 2);
    EXPECT_EQ(polys[0].brush.Style, bsCross);
    EXPECT_TRUE(Same(polys[0].points[2], dvk.WorldToScreen(1, 1)));

    surface.Clear();
    face.DrawOnCanvas(dvk, 0x111111, 2, 0x222222, bsCross, 0x333333);
    polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    // The underlay has to come first, since the hatched face is drawn over it. It has no outline
    // of its own; the border belongs to the second polygon.
    EXPECT_EQ(polys[0].pen.Style, psClear);
    EXPECT_EQ(polys[0].brush.Color, 0x333333u);
    EXPECT_EQ(polys[0].brush.Style, bsSolid);
    EXPECT_EQ(polys[1].pen.Style, psSolid);
}

TEST_F(TPlateDrawTest, MarkersAtVerticesAndMidpoints) {
    dvk.SetTransform(100, 0, 100, 0, 0, 0, 400, 400);
    const Tplate triangle = MakeViewPlate({{0, 0}, {0, 2}, {2, 0}});
    // Flag 1 asks for markers on the vertices and flag 2 for markers on the edge midpoints. They
    // can be added, so 3 gives 3 + 3 = 6 for a triangle.
    for (int flags : {1, 2, 3}) {
        surface.Clear();
        triangle.DrawMarkers(dvk, flags, 3, 0x0000FF, 1, 0x00FF00, bsSolid);
        EXPECT_EQ(surface.Count(Kind::Rectangle), flags == 3 ? 6u : 3u) << flags;
    }
    surface.Clear();
    triangle.DrawMarkers(dvk, 2, 3, 0x0000FF, 1, 0x00FF00, bsSolid);
    // The first edge runs from (0, 0) to (0, 2), so its midpoint is (0, 1). The size 3 is the
    // distance from the centre to each side of the marker.
    const TPoint mid = dvk.WorldToScreen(0, 1);
    const TRect r = surface.Of(Kind::Rectangle)[0].rect;
    EXPECT_EQ(r.left, mid.x - 3);
    EXPECT_EQ(r.top, mid.y - 3);
}

TEST_F(TPlateDrawTest, VertexNumbersAreCentredOnTheVertices) {
    dvk.SetTransform(100, 0, 100, 0, 0, 0, 400, 400);
    dvk.Font.SetHeight(12);
    MakeViewPlate({{0, 0}, {0, 2}, {2, 0}}).DrawVertexNumbers(dvk);
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // Numbers shown to the user start at 1, while the vertex indices start at 0.
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_EQ(texts[2].text, "3");
    // The centred alignment is still set after the call, so text drawn next has to choose its own
    // if it needs another.
    EXPECT_EQ(dvk.GetTextAlignment(), kAlignCenterMiddle);
    EXPECT_EQ(texts[1].font.Color, 0u);
}

std::vector<TCanvasCall> TextsOf(const TRecordingCanvasBackend& surface) {
    return surface.Of(Kind::Text);
}

// Accepts the segment in either direction, because the order in which a line's ends are drawn does
// not change the picture.
bool HasLine(const TRecordingCanvasBackend& surface, TPoint a, TPoint b) {
    const auto lines = surface.Of(Kind::Line);
    return std::any_of(lines.begin(), lines.end(), [&](const TCanvasCall& c) {
        return (Same(c.points[0], a) && Same(c.points[1], b)) ||
               (Same(c.points[0], b) && Same(c.points[1], a));
    });
}

TEST_F(TPlateDrawTest, DimensionTextHeightFollowsTheScaleUpToEleven) {
    dvk.SetTransform(40, 0, 40, 0, 0, 0, 400, 400);
    const Tplate rect = MakeViewPlate({{0, 0}, {0, 3}, {4, 3}, {4, 0}});
    // A negative text height is measured in world units: 0.5 * 40 pixels per unit gives 20, which
    // is then limited to 11.
    rect.DrawDimensions(dvk, false, 0x0000FF, 1.0, -0.5, 1.0);
    // The chain texts keep the height set first (the edge dimensions set their own).
    const auto texts = TextsOf(surface);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].font.Height(), 11);
    surface.Clear();
    rect.DrawDimensions(dvk, false, 0x0000FF, 1.0, -0.1, 1.0);
    EXPECT_EQ(TextsOf(surface)[0].font.Height(), 4); // trunc(40 * 0.1)
    surface.Clear();
    // A positive height is taken as pixels and cut to a whole number. Scaling it as well would
    // give 388 and end at the limit of 11, not at 9.
    rect.DrawDimensions(dvk, false, 0x0000FF, 1.0, 9.7, 1.0);
    EXPECT_EQ(TextsOf(surface)[0].font.Height(), 9);
    // Drawing dimensions changes the global line style too, and the colour left there is not the
    // 0x0000FF passed in.
    EXPECT_EQ(LineStyleSetting().color, 0xFF000010u);
}

TEST_F(TPlateDrawTest, DimensionChainsOfARectangle) {
    dvk.SetTransform(40, -2, 40, -2, 0, 0, 400, 400);
    const Tplate rect = MakeViewPlate({{0, 0}, {0, 3}, {4, 3}, {4, 0}});
    rect.DrawDimensions(dvk, false, 0x0000FF, 1.0, 10, 1.0);
    // Base line at y = -1 from x = 0 to 4 with ticks at both ends.
    EXPECT_TRUE(HasLine(surface, dvk.WorldToScreen(0, -1), dvk.WorldToScreen(4, -1)));
    // Each tick reaches from 0.15 below the base line at -1 to 0.6 above it, hence -1.15 and -0.4.
    EXPECT_TRUE(HasLine(surface, dvk.WorldToScreen(0, -1.15), dvk.WorldToScreen(0, -0.4)));
    EXPECT_TRUE(HasLine(surface, dvk.WorldToScreen(4, -1.15), dvk.WorldToScreen(4, -0.4)));
    // The vertical dimension from (-0.5, 0) to (-0.5, 3): its extension lines
    // start at the segment's ends.
    const TPoint bottom = dvk.WorldToScreen(-0.5, 0);
    const TPoint top = dvk.WorldToScreen(-0.5, 3);
    const auto lines = surface.Of(Kind::Line);
    // Looks at the first end only, so unlike HasLine it depends on the direction in which the
    // lines are drawn.
    const auto startsAt = [&](TPoint p) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const TCanvasCall& c) { return Same(c.points[0], p); });
    };
    EXPECT_TRUE(startsAt(bottom));
    EXPECT_TRUE(startsAt(top));

    std::vector<std::string> texts;
    for (const TCanvasCall& c : TextsOf(surface)) {
        texts.push_back(c.text);
    }
    // The gap's length and number, then the vertical dimension's length and number.
    EXPECT_EQ(texts, (std::vector<std::string>{"4.000", "1", "3.000", "1"}));
}

TEST_F(TPlateDrawTest, DimensionChainsApplyTheLengthUnitOnBothAxes) {
    GlobalUnitConverter().SetImperial();
    dvk.SetTransform(40, -2, 40, -2, 0, 0, 400, 400);
    const Tplate rect = MakeViewPlate({{0, 0}, {0, 3}, {4, 3}, {4, 0}});
    rect.DrawDimensions(dvk, false, 0x0000FF, 1.0, 10, 2.0);
    const auto texts = TextsOf(surface);
    ASSERT_EQ(texts.size(), 4u);
    // The factor 2.0 is applied before the conversion: 4 * 2 = 8 across and 3 * 2 = 6 upwards. The
    // expected text comes from the converter itself, so the test does not depend on how imperial
    // lengths are written. Index 1 is skipped because it holds the gap's number.
    EXPECT_EQ(texts[0].text, GlobalUnitConverter().LengthToString(8.0));
    EXPECT_EQ(texts[2].text, GlobalUnitConverter().LengthToString(6.0));
    EXPECT_NE(texts[0].text, "4.000");
}

TEST_F(TPlateDrawTest, PerEdgeDimensions) {
    dvk.SetTransform(40, -2, 40, -2, 0, 0, 400, 400);
    const Tplate triangle = MakeViewPlate({{0, 0}, {0, 3}, {4, 0}});
    triangle.DrawDimensions(dvk, true, 0x0000FF, 1.0, 10, 1.0);
    std::vector<std::string> texts;
    for (const TCanvasCall& c : TextsOf(surface)) {
        texts.push_back(c.text);
    }
    // One length per edge and no numbers.
    EXPECT_EQ(texts, (std::vector<std::string>{"3.000", "5.000", "4.000"}));
}

} // namespace

}  // namespace geometry_platedraw_test_file
