// Plan drawing of lines, circles and texts on a recording canvas.

#include "cadimport/cadcircle.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "cadimport/tests/cadtestfile.h"
#include "core/drawfunc.h"
#include "core/drawinfo.h"
#include "core/dvkcanvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cadimport_caddraw_test_file {

namespace {

// One recording backend serves both canvases, so a test reads all calls from backend_ whichever
// canvas the item draws on. The view and the canvas transform both use 10 pixels per metre, which
// is where the expected pixel sizes below come from.
class CadDraw : public ::testing::Test {
protected:
    CadDraw() : canvas_(&backend_), view_(0.0, 0.0, 10.0, TRect(0, 0, 400, 300)) {
        dvk_.SetHandle(&backend_);
        dvk_.SetTransform(10.0, 0.0, 10.0, 0.0, 0, 0, 400, 300);
        layer_.Color = 0x0000AA;
    }
    // Sets the layer pointer directly instead of looking it up by name. The pointer refers to the
    // fixture's own layer, so a later change to layer_ is seen by the item at its next Draw.
    template <class T> void OnLayer(T& item) {
        item.Layer = &layer_;
        item.LayerName = layer_.Name;
    }

    // Declared before the canvases that hold its address, so it is built before them and destroyed
    // after them.
    TRecordingCanvasBackend backend_;
    TCanvas canvas_;
    TDvkCanvas dvk_;
    TDrawInfo view_;
    TLayer layer_;
};

// Draws the same segment twice, once through the item and once by a direct DrawThickDottedLine
// call on a second backend, and compares the recorded calls point by point. The expectation
// therefore follows the dotting routine instead of fixed coordinates.
TEST_F(CadDraw, PatternedLineMatchesTheDottedLineOfItsStyle) {
    TSen line;
    OnLayer(line);
    line.Kind = 1;
    line.Style = 3;
    line.Width = 2;
    line.Color = kColorByLayer;
    line.Start.Set(1.0, 1.0);
    line.End.Set(9.0, 4.0);
    // Set beforehand to show that a draw without highlight clears it.
    line.Selected = true;
    line.Draw(canvas_, view_, false);
    EXPECT_FALSE(line.Selected);

    TRecordingCanvasBackend expected;
    TCanvas reference(&expected);
    const TPoint a = view_.ToScreen(line.Start);
    const TPoint b = view_.ToScreen(line.End);
    DrawThickDottedLine(reference, a.x, a.y, b.x, b.y, 0x0000AA, 0x00FF, 2);
    ASSERT_EQ(backend_.calls.size(), expected.calls.size());
    // Without this check two empty recordings would count as a match.
    ASSERT_FALSE(expected.calls.empty());
    for (std::size_t i = 0; i < expected.calls.size(); ++i) {
        ASSERT_EQ(backend_.calls[i].points.size(), expected.calls[i].points.size());
        for (std::size_t k = 0; k < expected.calls[i].points.size(); ++k) {
            EXPECT_EQ(backend_.calls[i].points[k].x, expected.calls[i].points[k].x);
            EXPECT_EQ(backend_.calls[i].points[k].y, expected.calls[i].points[k].y);
        }
        // The line's own colour is kColorByLayer, so the pen must carry the colour the fixture
        // gave the layer.
        EXPECT_EQ(backend_.calls[i].pen.Color, 0x0000AAu);
        EXPECT_EQ(backend_.calls[i].pen.Width, expected.calls[i].pen.Width);
    }
    // The pen is back at width 1 and black, so drawing a line leaves no trace in the caller's
    // canvas.
    EXPECT_EQ(canvas_.Pen.Width, 1);
    EXPECT_EQ(canvas_.Pen.Color, clBlack);
}

TEST_F(CadDraw, HighlightedLineAndRectangleGetHandles) {
    TSen line;
    OnLayer(line);
    line.Kind = 1;
    line.Start.Set(1.0, 1.0);
    line.End.Set(2.0, 1.0);
    line.Draw(canvas_, view_, true);
    const auto handles = backend_.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(handles.size(), 3u);
    const TPoint mid = view_.ToScreen(1.5, 1.0);
    // The third handle sits on the middle of the segment, (1 + 2) / 2 = 1.5. It runs from 4 before
    // to 5 after the centre, which is 9 pixels with the far edge left out.
    EXPECT_EQ(handles[2].rect, TRect(mid.x - 4, mid.y - 4, mid.x + 5, mid.y + 5));
    EXPECT_EQ(handles[0].pen.Color, 0x4040FFu);
    EXPECT_EQ(handles[0].brush.Color, clWhite);

    backend_.Clear();
    line.Kind = 2;
    line.Draw(canvas_, view_, true);
    const auto rects = backend_.Of(TCanvasCall::Rectangle);
    // For kind 2 the first rectangle is the item itself, unfilled with a pen of width 2, and the
    // handles follow it.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].pen.Width, 2);
    EXPECT_EQ(rects[0].brush.Style, bsClear);
    EXPECT_EQ(rects[1].pen.Color, 0x00FFFFu);
}

// Each draw has its own reason to stay empty. The backend is not cleared in between, so the single
// check at the end covers all of them.
TEST_F(CadDraw, HiddenOrUnresolvedLayersAndNegativeKindsDrawNothing) {
    TSen line;
    line.Kind = 1;
    line.End.Set(3.0, 3.0);
    line.Draw(canvas_, view_, false); // no layer
    OnLayer(line);
    layer_.Visible = 0;
    line.Draw(canvas_, view_, false);
    // Visible again, so that from here the kind alone keeps the line from being drawn.
    layer_.Visible = 1;
    line.Kind = -1;
    line.Draw(canvas_, view_, false);
    line.Kind = 0; // built for DXF output only
    line.Draw(canvas_, view_, false);
    TCircle circle;
    // The circle and the text have kinds that are drawn elsewhere in these tests; what they lack
    // is a layer.
    circle.Kind = 0;
    circle.Radius = 1.0;
    circle.Draw(dvk_);
    TMoji text;
    text.Kind = 0;
    text.Text = "A";
    text.Draw(canvas_, view_, false);
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(CadDraw, CircleKinds) {
    TCircle circle;
    OnLayer(circle);
    circle.Center.Set(5.0, 5.0);
    circle.Radius = 2.0;
    circle.Radius2 = 1.0;
    circle.Kind = 0;
    circle.Draw(dvk_);
    auto ellipses = backend_.Of(TCanvasCall::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // Radius 2 gives a diameter of 4 metres, or 40 pixels. The absolute value accepts a rectangle
    // recorded in either direction.
    EXPECT_EQ(std::abs(ellipses[0].rect.Width()), 40);
    EXPECT_EQ(ellipses[0].brush.Style, bsClear);

    backend_.Clear();
    circle.Kind = 2;
    circle.Draw(dvk_);
    ellipses = backend_.Of(TCanvasCall::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(std::abs(ellipses[0].rect.Width()), 40);
    // Kind 2 takes Radius2 for the other axis: 2 x 1 x 10 = 20 pixels.
    EXPECT_EQ(std::abs(ellipses[0].rect.Height()), 20);

    backend_.Clear();
    circle.Kind = 3;
    // Mode 3 accounts for the two lines, and the two flags add one ellipse and one rectangle
    // around them.
    circle.PointMode = 3 | TCircle::kPointCircle | TCircle::kPointSquare;
    circle.Draw(dvk_);
    EXPECT_EQ(backend_.Count(TCanvasCall::Line), 2u);
    EXPECT_EQ(backend_.Count(TCanvasCall::Ellipse), 1u);
    EXPECT_EQ(backend_.Count(TCanvasCall::Rectangle), 1u);

    backend_.Clear();
    // This canvas has a handle but was given no transform, and the same point must then draw
    // nothing.
    TDvkCanvas unscaled;
    unscaled.SetHandle(&backend_);
    circle.Draw(unscaled);
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(CadDraw, TextTopLeftIsOneFontHeightBackAlongItsVertical) {
    TMoji text;
    OnLayer(text);
    text.Kind = 0;
    text.Text = "100%";
    text.Position.Set(10.0, 10.0);
    // 900 tenths are 90 degrees, so the whole shift of 12 pixels, the default font height, falls
    // on x and none on y.
    text.Font.lfEscapement = 900;
    text.Draw(canvas_, view_, false);
    const auto texts = backend_.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    const TPoint p = view_.ToScreen(10.0, 10.0);
    EXPECT_EQ(texts[0].points[0].x, p.x - 12);
    EXPECT_EQ(texts[0].points[0].y, p.y);
    EXPECT_EQ(texts[0].text, "100%");
    EXPECT_EQ(texts[0].brush.Style, bsClear);
    EXPECT_EQ(texts[0].font.Log.lfHeight, 12);
}

TEST_F(CadDraw, HeightInMetresFollowsTheScale) {
    TMoji text;
    OnLayer(text);
    text.Kind = 0;
    text.Text = "A";
    text.Height = 0.5f;
    text.Draw(canvas_, view_, true);
    auto texts = backend_.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // 10 pixels per metre x 0.5 metres = 5, in place of the default 12.
    EXPECT_EQ(texts[0].font.Log.lfHeight, 5);
    EXPECT_EQ(backend_.Count(TCanvasCall::Rectangle), 1u); // the frame
    EXPECT_EQ(backend_.Of(TCanvasCall::Rectangle)[0].pen.Color, 0x808080u);

    backend_.Clear();
    // 10 x 0.05 = 0.5 is cut to 0, so not even the text call is recorded.
    text.Height = 0.05f; // half a pixel
    text.Draw(canvas_, view_, false);
    EXPECT_TRUE(backend_.calls.empty());
}

TEST_F(CadDraw, ATextOfOnlyTextAndEndIsTwelvePixelsAtAnyZoom) {
    using namespace CadTest;
    TMoji text;
    // The length 2 keeps the closing zero byte, which a string built from the bare literal would
    // lose. With no height section, Height stays at -1 and the view's scale plays no part.
    ReadBytes(Section(TMoji::kTagText, std::string("N\0", 2)) + EndSection(),
              [&](HBINFILE f) { text.Read(f); });
    OnLayer(text);
    // Set after the read, because Read begins with Reset, which puts the kind back to -1.
    text.Kind = 0;
    for (const double scale : {0.5, 10.0, 400.0}) {
        SCOPED_TRACE(scale);
        backend_.Clear();
        text.Draw(canvas_, TDrawInfo(0.0, 0.0, scale, TRect(0, 0, 400, 300)), false);
        const auto texts = backend_.Of(TCanvasCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].font.Log.lfHeight, 12);
        EXPECT_EQ(texts[0].text, "N");
    }
}

TEST_F(CadDraw, FormattedTextIsDrawnWithoutItsCodes) {
    EXPECT_EQ(TMoji::StripFormatCodes("\\A1;AB\\PCD"), "ABCD");
    // The literal holds two backslashes in a row. The second is dropped as the character after the
    // first, so an escaped backslash does not appear in the drawn text.
    EXPECT_EQ(TMoji::StripFormatCodes("a\\\\b"), "ab");
    TMoji text;
    OnLayer(text);
    text.Kind = 1;
    text.Text = "\\A1;AB\\PCD";
    text.Draw(canvas_, view_, true);
    const auto texts = backend_.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ABCD");
    // The text was drawn highlighted, yet kind 1 gets no frame.
    EXPECT_EQ(backend_.Count(TCanvasCall::Rectangle), 0u);
    backend_.Clear();
    text.Text = "\\A1;foo\\Pbar";
    text.Draw(canvas_, view_, false);
    ASSERT_EQ(backend_.Of(TCanvasCall::Text).size(), 1u);
    // The break code leaves no space behind, so the two words run together.
    EXPECT_EQ(backend_.Of(TCanvasCall::Text)[0].text, "foobar");
}

} // namespace

}  // namespace cadimport_caddraw_test_file
