/*
 * Exercises a polygon being drawn with the mouse, from collecting clicks to painting the result.
 * Clicks add pixel points until one lands near the first point or the maximum is reached, which
 * ends the drawing state. SetView stores the area, ranges and layout that the conversions between
 * pixels and world units rely on, so it comes before them. Painting goes to a recording canvas,
 * whose list of calls is then compared with the expected shapes, pens and brushes.
 */
#include "core/inputmouse.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

namespace core_inputmouse_test_file {

namespace {

TEST(InputMouse, ClickNearTheFirstPointCloses) {
    input_mouse input;
    input.drawing = true;
    input.AddPoint({100, 100});
    EXPECT_FALSE(input.AddPointOrClose({107, 100}, -1));
    EXPECT_EQ(input.points.size(), 2u);
    EXPECT_TRUE(input.drawing);
    // The nearness test works per axis: 6 pixels off in both x and y closes the polygon, although
    // the straight distance of about 8.5 is more than the 7 that did not close it above. The
    // closing click is not stored.
    EXPECT_TRUE(input.AddPointOrClose({106, 94}, -1));
    EXPECT_EQ(input.points.size(), 2u);
    EXPECT_FALSE(input.drawing);
}

TEST(InputMouse, MaximumFinishesThePolygon) {
    input_mouse input;
    input.drawing = true;
    input.AddPoint({0, 0});
    EXPECT_FALSE(input.AddPointOrClose({50, 0}, 4));
    EXPECT_FALSE(input.AddPointOrClose({50, 50}, 4));
    // This click is 50 pixels from the first point, so it is the count that finishes the polygon.
    // Unlike a closing click, the point is kept, giving four.
    EXPECT_TRUE(input.AddPointOrClose({0, 50}, 4));
    EXPECT_EQ(input.points.size(), 4u);
    EXPECT_FALSE(input.drawing);
}

TEST(InputMouse, RemoveLastPoint) {
    input_mouse input;
    input.AddPoint({5, 6});
    // Removing the sole point empties the list but leaves last_point at its old position. With
    // points remaining, last_point moves back to the new last one.
    input.RemoveLastPoint();
    EXPECT_TRUE(input.points.empty());
    EXPECT_EQ(input.last_point.x, 5);
    EXPECT_EQ(input.last_point.y, 6);
    input.AddPoint({1, 1});
    input.AddPoint({2, 2});
    input.RemoveLastPoint();
    EXPECT_EQ(input.last_point.x, 1);
    input.RemoveLastPoint();
    input.RemoveLastPoint(); // nothing left: no change
    EXPECT_TRUE(input.points.empty());
}

TEST(InputMouse, ConversionsByLayout) {
    const TRect area{0, 0, 201, 201};
    const struct {
        int layout;
        TPoint pixel;
        float wx, wy;
    } cases[] = {
        {0, {150, 50}, 2.5f, 2.5f},  {2, {100, 100}, 0.0f, 0.0f}, {1, {100, 200}, 0.0f, 0.0f},
        {3, {150, 100}, 2.5f, 5.0f}, {4, {0, 200}, 0.0f, 0.0f},   {4, {200, 0}, 10.0f, 10.0f},
    };
    // An area 201 pixels wide has 200 steps, so a range of 10 gives 0.05 units per pixel. In
    // layout 0 the origin is the centre and y grows upwards: pixel (150, 50) is 50 steps right and
    // 50 up, hence (2.5, 2.5). Layout 4 starts at the bottom left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        input_mouse input;
        input.SetView(area, 10.0, c.layout);
        float wx = -99;
        float wy = -99;
        input.ScreenToWorld(area, c.pixel, wx, wy);
        EXPECT_FLOAT_EQ(wx, c.wx);
        EXPECT_FLOAT_EQ(wy, c.wy);
        TPoint back;
        input.WorldToScreen(area, c.wx, c.wy, back);
        EXPECT_EQ(back.x, c.pixel.x);
        EXPECT_EQ(back.y, c.pixel.y);
    }
}

TEST(InputMouse, ZeroRange) {
    const TRect area{0, 0, 201, 201};
    input_mouse input;
    // One of the two ranges is zero, and the unknown layout 7 falls back to 0.
    input.SetView(area, 10.0, 0.0, 7);
    EXPECT_EQ(input.layout, 0);
    float wx = -7;
    float wy = -7;
    input.ScreenToWorld(area, {150, 50}, wx, wy);
    EXPECT_EQ(wx, -7); // untouched
    EXPECT_EQ(wy, -7);
    TPoint p;
    // This conversion changes the view as well as reading it: the range becomes 1, so 0.5 lands on
    // the right edge at pixel 200. ScreenToWorld left its outputs alone before this call and works
    // after it.
    input.WorldToScreen(area, 0.5f, 0.0f, p);
    EXPECT_EQ(input.range_x, 1.0f);
    EXPECT_EQ(p.x, 200);
    input.ScreenToWorld(area, {200, 100}, wx, wy);
    EXPECT_FLOAT_EQ(wx, 0.5f);
}

TEST(InputMouse, NegativeHalfPixelTruncatesTowardZero) {
    const TRect area{0, 0, 201, 201};
    input_mouse input;
    input.SetView(area, 200.0, 4); // one world unit per pixel, origin at (0, 200)
    TPoint p;
    input.WorldToScreen(area, -0.5f, 0.0f, p);
    // The point lies at pixel -0.5. Dropping the fraction gives 0, where rounding down would give
    // -1.
    EXPECT_EQ(p.x, 0);
}

TEST(InputMouse, Drawing) {
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    input_mouse input;
    input.SetView({0, 0, 201, 201}, 10.0, 0);

    input.AddPoint({10, 10});
    input.AddPoint({50, 10});
    input.DrawFilledPolygon(canvas, false);
    EXPECT_TRUE(backend.calls.empty()); // two points: nothing
    input.points.resize(1);
    input.DrawPolyline(canvas, clRed);
    ASSERT_EQ(backend.calls.size(), 1u); // only the circle
    EXPECT_EQ(backend.calls[0].kind, TCanvasCall::Ellipse);
    // The circle reaches 2 pixels either side of the point (10, 10).
    EXPECT_EQ(backend.calls[0].rect, (TRect{8, 8, 12, 12}));
    EXPECT_EQ(backend.calls[0].pen.Width, 3);

    backend.Clear();
    input.DrawBackground(canvas, {0, 0, 201, 201}, 0x00FFFFAC);
    ASSERT_EQ(backend.calls.size(), 1u);
    // The recorded right and bottom are one less than those passed in.
    EXPECT_EQ(backend.calls[0].rect, (TRect{0, 0, 200, 200}));
    EXPECT_EQ(backend.calls[0].brush.Color, 0x00FFFFACu);
}

TEST(InputMouse, FilledPolygonStaysInsideTheView) {
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    input_mouse input;
    // The right and bottom edges are exclusive, so 109 is the last pixel inside. With the wide pen
    // the outline itself has to stay within 11 to 108, which forces the corner at x 300 to be cut
    // back.
    input.SetView({10, 10, 110, 110}, 10.0, 0);
    input.AddPoint({50, 50});
    input.AddPoint({300, 50});
    input.AddPoint({50, 90});
    input.DrawFilledPolygon(canvas, true);
    const auto polygons = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].brush.Color, clWhite);
    for (const TPoint& p : polygons[0].points) {
        // Pen width 3 reaches one pixel beyond the outline.
        EXPECT_GE(p.x - 1, 10);
        EXPECT_LE(p.x + 1, 109);
        EXPECT_GE(p.y - 1, 10);
        EXPECT_LE(p.y + 1, 109);
    }
    // A polygon inside the view is drawn as it is.
    backend.Clear();
    input.points = {{20, 20}, {60, 20}, {20, 60}};
    input.DrawFilledPolygon(canvas, false);
    const auto inside = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(inside.size(), 1u);
    ASSERT_EQ(inside[0].points.size(), 3u);
    EXPECT_EQ(inside[0].points[1].x, 60);
    EXPECT_EQ(inside[0].brush.Color, ColorRGB(0, 186, 186));
}

TEST(InputMouse, GridLines) {
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    DrawGridLines(canvas, {0, 0, 201, 201}, 4, 4);
    const auto lines = backend.Of(TCanvasCall::Line);
    // Four columns and four rows need three inner lines each. The vertical ones come first, so
    // index 3 is the first horizontal line.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].points[0].x, 50);
    EXPECT_EQ(lines[1].points[0].x, 101); // floor(100.5 + 0.5)
    EXPECT_EQ(lines[2].points[0].x, 151);
    EXPECT_EQ(lines[0].pen.Style, psDot);
    EXPECT_EQ(lines[3].points[0].y, 50);
    EXPECT_EQ(lines[3].points[1].x, 201);
    // The dotted pen is temporary: the canvas must come back with solid styles, or later drawing
    // would inherit them.
    EXPECT_EQ(canvas.Pen.Style, psSolid);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
}

} // namespace

}  // namespace core_inputmouse_test_file
