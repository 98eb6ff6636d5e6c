/*
 * Checks a canvas that takes world coordinates: how points become pixels, how text is anchored,
 * shifted and turned, how pen and brush are saved, and how dimensions are drawn with their texts.
 * The fixture sets 100 pixels per unit, so expected pixels can be worked out by hand, and a
 * recording surface whose calls the tests read back. One test overrides the drawing hooks to see
 * that world-level calls pass through them. Some calls leave the font, pen or text alignment
 * changed, and the tests pin down which.
 */
#include "core/dvkcanvas.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "core/unitconverter.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace core_dvkcanvas_test_file {

namespace {

using Kind = TCanvasCall::TKind;

class DvkCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        GlobalUnitConverter().SetMetric();
        canvas.SetHandle(&surface);
        // With these values x maps to 10 + 100 x and y to 321 - 100 y, where 321 is the top 20
        // plus the height 300 plus one pixel. The expected numbers in the tests follow from this.
        canvas.SetTransform(100, 0, 100, 0, 10, 20, 500, 300);
    }
    // The unit converter is global, so the metric setting must not reach other tests.
    void TearDown() override { ResetGlobalUnitConverter(); }

    // Has to outlive the canvas that holds its address, and does so by being declared first.
    TRecordingCanvasBackend surface;
    TDvkCanvas canvas;
};

struct WorldToScreenCase {
    double x, y;
    int px, py;
};

TEST_F(DvkCanvasTest, WorldToScreenRoundsXAndPutsYOnePixelLower) {
    // A half is rounded up in world direction on both axes. x 0.005 is half a pixel and moves to
    // 11, while -0.005 stays at 10. For y, 0.005 moves up to 320 and -0.005 stays at 321, so the
    // rounding comes before the flip.
    const WorldToScreenCase cases[] = {
        {0, 0, 10, 321},      {1, 1, 110, 221},     {0.004, 0, 10, 321},    {0.005, 0, 11, 321},
        {-0.005, 0, 10, 321}, {-0.006, 0, 9, 321},  {0, 0.005, 10, 320},    {0, 0.004, 10, 321},
        {0, -0.005, 10, 321}, {0, -0.006, 10, 322}, {2.5, -1.25, 260, 446},
    };
    for (const auto& c : cases) {
        const TPoint p = canvas.WorldToScreen(c.x, c.y);
        EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y;
        EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y;
    }
}

TEST_F(DvkCanvasTest, FreshCanvasMapsEverythingToZeroOneAndBadValuesToOrigin) {
    // Without a transform the scales and offsets do not move anything, and the one pixel added to
    // y is what remains.
    TDvkCanvas fresh;
    EXPECT_EQ(fresh.WorldToScreen(123.4, -56.7).x, 0);
    EXPECT_EQ(fresh.WorldToScreen(123.4, -56.7).y, 1);

    // 1e12 is finite, but at 100 pixels per unit it does not fit an int. One bad coordinate sends
    // the whole point to 0, 0, including the good coordinate.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), 1e12};
    for (const double v : bad) {
        const TPoint p = canvas.WorldToScreen(v, 0.5);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        const TPoint q = canvas.WorldToScreen(0.5, v);
        EXPECT_EQ(q.x, 0);
        EXPECT_EQ(q.y, 0);
    }
}

TEST_F(DvkCanvasTest, TextOutFormatNeedsAPositiveFontHeight) {
    // Zero and negative heights both count as not drawable here, although a negative height is an
    // ordinary value for a font. The returned length is then 0.
    for (const int h : {0, -12}) {
        canvas.Font.SetHeight(h);
        EXPECT_EQ(canvas.TextOutFormat(5, 6, clRed, "%d", 42), 0);
    }
    EXPECT_TRUE(surface.calls.empty());

    canvas.Font.SetHeight(12);
    // A brush that differs from the clear one used for text, so the last check can tell that it
    // was put back.
    canvas.Brush.Style = bsCross;
    EXPECT_EQ(canvas.TextOutFormat(5, 6, clRed, "%s-%d", "ab", 42), 5);
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ab-42");
    EXPECT_EQ(texts[0].points[0].x, 5);
    EXPECT_EQ(texts[0].points[0].y, 6);
    EXPECT_EQ(texts[0].brush.Style, bsClear);
    EXPECT_EQ(texts[0].font.Color, clRed);
    EXPECT_EQ(canvas.Brush.Style, bsCross);
}

TEST_F(DvkCanvasTest, TextLengthsCountAnsiBytes) {
    canvas.Font.SetHeight(12);
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    // Two bytes for each ideograph and one for the letter; counted in UTF-8 it would be 7.
    EXPECT_EQ(canvas.TextOutFormat(0, 0, clBlack, "%s", "日本a"), 5);
}

// The expected distance in pixels from the mapped anchor point to the point where the text is
// drawn.
struct AnchorCase {
    int alignment;
    int dx, dy;
};

TEST_F(DvkCanvasTest, RotatedTextShiftsByItsAnchor) {
    // Height 20, four characters: estimated width 4 * 20 * 0.65 = 52.
    const AnchorCase cases[] = {{0, 0, 0},     {1, -26, 0},   {2, -52, 0}, {3, 0, -10},
                                {4, -26, -10}, {5, -52, -10}, {6, 0, -20}, {7, -26, -20},
                                {8, -52, -20}, {9, 0, 0},     {-1, 0, 0}};
    const TPoint anchor = canvas.WorldToScreen(1, 1);
    for (const auto& c : cases) {
        surface.Clear();
        canvas.Font.SetHeight(20);
        canvas.SetTextAlignment(c.alignment);
        EXPECT_EQ(canvas.TextOutRotated(1, 1, 0.0, clBlue, "%s", "ABCD"), 4);
        const auto texts = surface.Of(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // Compared with the mapped anchor, so the expected shifts do not depend on the transform.
        EXPECT_EQ(texts[0].points[0].x - anchor.x, c.dx) << c.alignment;
        EXPECT_EQ(texts[0].points[0].y - anchor.y, c.dy) << c.alignment;
        EXPECT_EQ(texts[0].font.Color, clBlue);
        EXPECT_EQ(texts[0].brush.Style, bsClear);
    }
}

TEST_F(DvkCanvasTest, RotatedTextTakesANewFontAtTheAngle) {
    // The new font takes its charset and face from the program state, not from the font that was
    // set on the canvas.
    ProgramState().FontCharset = 128;
    ProgramState().FontName = "IPAPGothic";
    canvas.Font.SetHeight(18);
    canvas.Font.Log.lfWeight = FW_BOLD;
    canvas.Font.Log.lfItalic = 1;
    canvas.TextOutRotated(0, 0, std::numbers::pi / 2, clBlack, "x");
    const LOGFONT& lf = canvas.Font.Log;
    // The height is carried over from the old font, but bold and italic are lost. A caller that
    // needs them has to set them again after this call.
    EXPECT_EQ(lf.lfHeight, 18);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 900);
    EXPECT_EQ(lf.lfCharSet, 128);
    EXPECT_EQ(lf.lfFaceName, "IPAPGothic");
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(surface.Of(Kind::Text).at(0).font.Log.lfEscapement, 900);

    // Not positive: the font is replaced all the same, nothing is drawn.
    surface.Clear();
    canvas.Font.SetHeight(0);
    EXPECT_EQ(canvas.TextOutRotated(0, 0, 0.5, clBlack, "x"), 0);
    EXPECT_TRUE(surface.calls.empty());
    // 0.5 radians are 28.65 degrees, kept as 286 tenths.
    EXPECT_EQ(canvas.Font.Log.lfEscapement, 286);
}

TEST_F(DvkCanvasTest, TextOffsetMovesRotatedTextUpAndWorldTextDown) {
    canvas.Font.SetHeight(20);
    // The same y offset works in opposite directions: it is subtracted for rotated text and added
    // for world text. x is added in both.
    canvas.SetTextOffset(3, 7);
    const TPoint anchor = canvas.WorldToScreen(1, 1);
    canvas.TextOutRotated(1, 1, 0.0, clBlack, "AB");
    canvas.TextOutWorldFormat(1, 1, clBlack, "AB");
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0].x, anchor.x + 3);
    EXPECT_EQ(texts[0].points[0].y, anchor.y - 7);
    EXPECT_EQ(texts[1].points[0].x, anchor.x + 3);
    EXPECT_EQ(texts[1].points[0].y, anchor.y + 7);
}

TEST_F(DvkCanvasTest, WorldTextUsesOnlyTheCentreColumnOfTheAnchors) {
    // n (h / 4) with h 20 and n 4 is 20.
    const AnchorCase cases[] = {{0, 0, 0}, {1, -20, 0}, {2, 0, 0},     {3, 0, 0}, {4, -20, -10},
                                {5, 0, 0}, {6, 0, 0},   {7, -20, -20}, {8, 0, 0}};
    const TPoint anchor = canvas.WorldToScreen(0.5, 0.5);
    for (const auto& c : cases) {
        surface.Clear();
        canvas.Font.SetHeight(20);
        canvas.SetTextAlignment(c.alignment);
        EXPECT_EQ(canvas.TextOutWorldFormat(0.5, 0.5, clBlack, "%04d", 7), 4);
        const auto texts = surface.Of(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].points[0].x - anchor.x, c.dx) << c.alignment;
        EXPECT_EQ(texts[0].points[0].y - anchor.y, c.dy) << c.alignment;
    }
}

TEST_F(DvkCanvasTest, FontAngleTextUsesTheFontsOrientationAndColour) {
    canvas.Font.SetHeight(16);
    // Tenths of a degree are cut to whole degrees: 455 becomes 45 and is used as 450.
    canvas.Font.Log.lfOrientation = 455; // 45 whole degrees
    canvas.Font.Color = clRed;
    EXPECT_EQ(canvas.TextOutFontAngle(0, 0, "%s", "100%"), 4);
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "100%"); // printed once, not read again as a format
    EXPECT_EQ(texts[0].font.Log.lfEscapement, 450);
    EXPECT_EQ(texts[0].font.Color, clRed);
}

TEST_F(DvkCanvasTest, PopStateRestoresPenAndBrushAndIgnoresExtraPops) {
    // SetPen has two overloads that differ in argument order: style, width, colour here, and
    // width, colour, style below.
    canvas.SetPen(psDash, 3, clRed);
    canvas.Pen.Mode = pmXor;
    canvas.Brush.Style = bsCross;
    canvas.Brush.Color = clBlue;
    canvas.PushState();
    canvas.SetPen(1, clLime, psSolid);
    // The mode is set apart from the other pen values, so this shows that PushState saves it as
    // well.
    canvas.Pen.Mode = pmCopy;
    canvas.Brush = TCanvasBrush{};
    canvas.PopState();
    EXPECT_EQ(canvas.Pen, (TCanvasPen{3, psDash, clRed, pmXor}));
    EXPECT_EQ(canvas.Brush, (TCanvasBrush{bsCross, clBlue}));

    canvas.SetPen(psDot, 2, clLime);
    canvas.PopState();
    canvas.PopState();
    // SetPen does not touch the mode, so the restored xor is still there, and pops on an empty
    // stack change nothing.
    EXPECT_EQ(canvas.Pen, (TCanvasPen{2, psDot, clLime, pmXor}));
    EXPECT_EQ(canvas.StateDepth(), 0u);
}

TEST_F(DvkCanvasTest, DotsBySize) {
    canvas.Pen.Color = clRed;
    canvas.DotWorld(1, 1, 0, clBlue);
    EXPECT_TRUE(surface.calls.empty());

    const TPoint p = canvas.WorldToScreen(1, 1);
    // Size 1 is a single pixel in the given colour, drawn without pen or brush.
    canvas.DotWorld(1, 1, 1, clBlue);
    auto pixels = surface.Of(Kind::Pixel);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].color, clBlue);
    EXPECT_EQ(pixels[0].points[0].x, p.x);
    EXPECT_EQ(pixels[0].points[0].y, p.y);

    canvas.DotWorld(1, 1, 3, clBlue);
    const auto discs = surface.Of(Kind::Ellipse);
    ASSERT_EQ(discs.size(), 1u);
    // Size 3 reaches 2 pixels to each side of the centre. The extra one on the right and bottom
    // makes up for the edge that is left out.
    EXPECT_EQ(discs[0].rect, TRect(p.x - 2, p.y - 2, p.x + 3, p.y + 3));
    EXPECT_EQ(discs[0].rect.Width(), 5); // right edge left out: five pixels
    EXPECT_EQ(discs[0].pen.Width, 1);
    EXPECT_EQ(discs[0].brush.Color, clBlue);
    EXPECT_EQ(canvas.Pen.Color, clRed); // state restored

    surface.Clear();
    // clNoColor stands for the colour of the current pen, which the earlier dots have left red.
    canvas.DotWorld(1, 1, 1, clNoColor);
    EXPECT_EQ(surface.Of(Kind::Pixel).at(0).color, clRed);
}

TEST_F(DvkCanvasTest, ArcWithEqualEndsDrawsNothingButKeepsThePen) {
    // GDI draws a full ellipse when both ends of an arc coincide, so the empty arc is skipped. The
    // pen is set before that and stays.
    canvas.ArcWorld(1, 1, 0.5, 0.3, 0.3, clRed, 2, psDot);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(canvas.Pen, (TCanvasPen{2, psDot, clRed, pmCopy}));

    canvas.ArcWorld(1, 1, 0.5, 0.0, std::numbers::pi / 2, clRed, 1, psSolid);
    const auto arcs = surface.Of(Kind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // The centre is pixel (110, 221) and the radius 50 pixels. The lower world edge comes first,
    // so top 271 is greater than bottom 171. The two end points only give directions and lie one
    // unit away, beyond the radius of 0.5.
    EXPECT_EQ(arcs[0].rect, TRect(60, 271, 160, 171));
    EXPECT_EQ(arcs[0].points[0].x, 210); // direction 0: (cx + 1, cy)
    EXPECT_EQ(arcs[0].points[0].y, 221);
    EXPECT_EQ(arcs[0].points[1].x, 110); // direction pi/2: (cx, cy + 1)
    EXPECT_EQ(arcs[0].points[1].y, 121);
}

TEST_F(DvkCanvasTest, StyledRectangleGrowsByHalfThePenAndRestoresState) {
    canvas.SetPen(psDash, 1, clLime);
    canvas.RectangleStyledHook(10, 20, 30, 40, 3, clRed, clBlue, bsCross);
    auto rects = surface.Of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // Right and bottom grow by 3 / 2 = 1 in integer division, while left and top stay.
    EXPECT_EQ(rects[0].rect, TRect(10, 20, 31, 41));
    EXPECT_EQ(rects[0].pen, (TCanvasPen{3, psSolid, clRed, pmCopy}));
    EXPECT_EQ(rects[0].brush, (TCanvasBrush{bsCross, clBlue}));
    EXPECT_EQ(canvas.Pen, (TCanvasPen{1, psDash, clLime, pmCopy}));

    surface.Clear();
    // Width 0 means no pen of its own: the rectangle does not grow, and the current lime pen is
    // used instead of the red passed in.
    canvas.RectangleStyled(10, 20, 30, 40, 0, clRed, clBlue, bsCross);
    rects = surface.Of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, TRect(10, 20, 30, 40));
    EXPECT_EQ(rects[0].pen.Color, clLime);
}

TEST_F(DvkCanvasTest, MarkerAndCircle) {
    canvas.SetPen(psDot, 1, clLime);
    // The size is half the side in pixels: 4 around (110, 221) gives 106 to 114 and 217 to 225.
    // Unlike the circle below, the marker gives the pen back.
    canvas.MarkerWorld(1, 1, 4, clRed, 2, clBlue, bsSolid);
    const auto rects = surface.Of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, TRect(106, 217, 114, 225));
    EXPECT_EQ(rects[0].pen, (TCanvasPen{2, psSolid, clRed, pmCopy}));
    EXPECT_EQ(canvas.Pen.Style, psDot);

    // With clNoColor as the fill, the line colour is taken for the brush too.
    canvas.CircleWorld(1, 1, 0.5, clRed, 1, psSolid, clNoColor, bsSolid);
    const auto circles = surface.Of(Kind::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].brush.Color, clRed);
    EXPECT_EQ(canvas.Brush.Color, clRed); // the settings stay
}

TEST_F(DvkCanvasTest, PolygonWorldMapsEveryPoint) {
    const TPoint3 pts[3] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}};
    // The second argument is the index of the last point, not the count: 2 sends three points. The
    // z values play no part in the mapping.
    canvas.PolygonWorld(pts, 2);
    const auto polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].points.size(), 3u);
    EXPECT_EQ(polys[0].points[1].x, 110);
    EXPECT_EQ(polys[0].points[1].y, 321);
    EXPECT_EQ(polys[0].points[2].y, 221);
}

// A canvas that takes the pixel lines and rectangles for itself, as the DXF
// canvas does.
class TInterceptingCanvas : public TDvkCanvas {
public:
    // Here a TRect carries the two end points in the order they were passed, so top may be greater
    // than bottom.
    std::vector<TRect> lines;
    std::vector<TRect> rects;
    // Does not call the base method, so an intercepted line leaves no trace on the surface.
    void LineHook(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
    void RectangleStyledHook(int x1, int y1, int x2, int y2, int, TColor, TColor,
                             TBrushStyle) override {
        rects.push_back({x1, y1, x2, y2});
    }
};

TEST_F(DvkCanvasTest, WorldLinesAndRectanglesPassTheirHooks) {
    TInterceptingCanvas derived;
    derived.SetHandle(&surface);
    derived.SetTransform(100, 0, 100, 0, 0, 0, 100, 100);
    derived.LineWorld(0, 0, 1, 1, clRed, 2);
    derived.RectangleWorld(0, 0, 0.5, 0.5);
    // Adds three lines to the one from LineWorld: two extension lines and the dimension line, all
    // passed to LineHook.
    derived.DrawDimension(TLine2(0, 0, 1, 0, false));
    EXPECT_TRUE(surface.Of(Kind::Line).empty());
    EXPECT_TRUE(surface.Of(Kind::Rectangle).empty());
    ASSERT_EQ(derived.lines.size(), 4u);
    // This transform has no origin offset and a height of 100, so y maps to 101 - 100 y and (1, 1)
    // lands on (100, 1).
    EXPECT_EQ(derived.lines[0], TRect(0, 101, 100, 1));
    EXPECT_EQ(derived.Pen.Color, clRed);
    ASSERT_EQ(derived.rects.size(), 1u);
    EXPECT_EQ(derived.rects[0], TRect(0, 101, 50, 51));
}

TEST_F(DvkCanvasTest, DimensionLineDrawsExtensionsLineAndLength) {
    // A width other than the 1 used for dimensions, so both the change and the return to 3 can be
    // seen.
    canvas.Pen.Width = 3;
    canvas.DrawDimension(TLine2(0, 0, 2, 0, false));
    const auto lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    // Extension lines up to 0.6 to the left of the direction, the dimension line at 0.5.
    EXPECT_EQ(lines[0].points[0].y, 321);
    // 0.6 units are 60 pixels above 321, and the dimension line at 0.5 lies at 271.
    EXPECT_EQ(lines[0].points[1].y, 261);
    EXPECT_EQ(lines[2].points[0].y, 271);
    EXPECT_EQ(lines[2].points[1].x, 210);
    EXPECT_EQ(lines[0].pen.Width, 1);
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "2.000");
    EXPECT_EQ(texts[0].font.Color, clBlack);
    EXPECT_EQ(texts[0].font.Height(), 30);
    EXPECT_EQ(texts[0].points[0].x, 90);  // 0.4 of the way
    EXPECT_EQ(texts[0].points[0].y, 251); // 0.7 beside it
    EXPECT_EQ(canvas.Pen.Width, 3);
    EXPECT_EQ(canvas.Font.Height(), 30); // the font stays changed

    surface.Clear();
    // A segment that runs upwards turns its text by 90 degrees, so it reads upwards too.
    canvas.DrawDimension(TLine2(0, 0, 0, 1, false));
    EXPECT_EQ(surface.Of(Kind::Text).at(0).font.Log.lfEscapement, 900);
}

TEST_F(DvkCanvasTest, LineDimensionTextsByIndexAndLength) {
    // Horizontal segment: the texts sit at the dimension line's middle, the
    // length above it (centre-bottom, 4 up), the index below (centre-top, 4 down).
    const auto draw = [&](double length, int index) {
        surface.Clear();
        // The text height is given in world units: 0.2 at 100 pixels per unit is the font height
        // 20 checked below.
        DrawLineDimension(TLine2(0, 0, length, 0, false), canvas, 1.0, 0.2, index);
        return surface.Of(Kind::Text);
    };
    const TPoint middle = canvas.WorldToScreen(0.5, 0.5);

    // A negative index leaves out the index text, while index 0 further down counts as an even
    // one.
    auto texts = draw(1.0, -1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1.000");
    EXPECT_EQ(texts[0].font.Height(), 20);
    // Bottom alignment lifts the text by its height 20 and the offset by another 4.
    EXPECT_EQ(texts[0].points[0].y, middle.y - 24);
    EXPECT_EQ(surface.Count(Kind::Line), 3u);

    texts = draw(1.0, 3);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].points[0].y, middle.y - 24);
    EXPECT_EQ(texts[1].text, "3");
    EXPECT_EQ(texts[1].points[0].y, middle.y + 4);

    // Short and of even index: the length text moves up by one font height.
    texts = draw(1.0, 2);
    ASSERT_EQ(texts.size(), 2u);
    // 20 for the alignment, 4 for the offset and 20 more for the lift keep neighbouring texts of
    // short segments apart.
    EXPECT_EQ(texts[0].points[0].y, middle.y - 44);

    texts = draw(1.0, 0);
    EXPECT_EQ(texts[0].points[0].y, middle.y - 44);

    const TPoint longMiddle = canvas.WorldToScreen(1.0, 0.5);
    // At length 2 an even index no longer lifts the text, so it is back at 24 above the line.
    texts = draw(2.0, 2);
    EXPECT_EQ(texts[0].points[0].y, longMiddle.y - 24);
    // The index text is drawn last, and its alignment and offset stay on the canvas. Callers that
    // draw text afterwards have to set their own.
    EXPECT_EQ(canvas.GetTextAlignment(), kAlignCenterTop);
    EXPECT_EQ(canvas.GetTextOffsetY(), -4);
}

// The corners of a recorded text's box as the recording model measures it
// (cell height |h|, half of it a byte), turned by the font's escapement about
// its top left corner.
std::vector<TPoint2> TextBox(const TCanvasCall& text) {
    const double h = std::abs(text.font.Height());
    const double w = h / 2.0 * static_cast<double>(text.text.size());
    const double a = text.font.Log.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    // Screen y grows downwards, so the sine is negated. At an escapement of 900 d is (0, -1),
    // upwards, and n is (1, 0), to the right.
    const TPoint2 d(std::cos(a), -std::sin(a)); // along the text, on the screen
    const TPoint2 n(std::sin(a), std::cos(a));  // down the text
    const TPoint2 p(text.points[0].x, text.points[0].y);
    return {p, p + d * w, p + d * w + n * h, p + n * h};
}

// Every side of a 4 m square, run either way round: the texts of both kinds of
// dimension read upright (from the left, or upwards) and stay
// on the dimension's side of the side they measure, the length beyond the
// dimension line at 0.5 m.
TEST_F(DvkCanvasTest, DimensionTextsReadUprightAndKeepClearOfTheirSide) {
    const std::vector<TPoint2> square = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    for (const bool clockwise : {true, false}) {
        for (std::size_t i = 0; i < square.size(); ++i) {
            TPoint2 a = square[i];
            // The remainder closes the square by leading from the last corner back to the first.
            TPoint2 b = square[(i + 1) % square.size()];
            if (!clockwise) {
                // Swapping the ends moves the dimension to the other side, as it lies to the left
                // of the direction: outside the square when run clockwise, inside otherwise.
                std::swap(a, b);
            }
            // The side on the screen and its unit normal towards the dimension.
            const TPoint sa = canvas.WorldToScreen(a.x, a.y);
            const TPoint sb = canvas.WorldToScreen(b.x, b.y);
            // The direction turned left by 90 degrees; dividing by the side length 4 makes it one
            // unit long. For the side from (0, 0) to (0, 4) it is (-1, 0).
            const TPoint2 left(-(b.y - a.y) / 4.0, (b.x - a.x) / 4.0);
            const TPoint so = canvas.WorldToScreen(a.x + left.x, a.y + left.y);
            const TPoint2 normal(static_cast<double>(so.x - sa.x) / 100.0,
                                 static_cast<double>(so.y - sa.y) / 100.0);
            // The distance in pixels from the measured side, positive towards the dimension. It is
            // a dot product with the normal, so one check serves all four sides.
            const auto outward = [&](const TPoint2& q) {
                return (q.x - sa.x) * normal.x + (q.y - sa.y) * normal.y;
            };
            const std::string side = std::to_string(sa.x) + "," + std::to_string(sa.y) + " to " +
                                     std::to_string(sb.x) + "," + std::to_string(sb.y);
            for (const bool chain : {true, false}) {
                surface.Clear();
                if (chain) {
                    // Index 1 gives a second text, which stands between the side and the dimension
                    // line. Being odd, it does not lift the length text.
                    DrawLineDimension(TLine2(a.x, a.y, b.x, b.y, false), canvas, 1.0, 0.3, 1);
                } else {
                    canvas.DrawDimension(TLine2(a.x, a.y, b.x, b.y, false));
                }
                const auto texts = surface.Of(TCanvasCall::Text);
                ASSERT_EQ(texts.size(), chain ? 2u : 1u) << side;
                for (const TCanvasCall& text : texts) {
                    // From the left, or upwards: -90 degrees reads downwards.
                    EXPECT_GT(text.font.Log.lfEscapement, -900) << side << " " << text.text;
                    EXPECT_LE(text.font.Log.lfEscapement, 900) << side << " " << text.text;
                    for (const TPoint2& corner : TextBox(text)) {
                        EXPECT_GT(outward(corner), 0.0) << side << " " << text.text;
                        // 50 pixels are the 0.5 units of the dimension line. The index text is
                        // left out of this check because it belongs on the near side of that line.
                        if (chain && text.text == "4.000") {
                            EXPECT_GE(outward(corner), 50.0) << side << " beyond the line";
                        }
                    }
                }
            }
        }
    }
}

} // namespace

}  // namespace core_dvkcanvas_test_file
