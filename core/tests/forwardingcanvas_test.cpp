/*
 * Checks that a canvas drawing through a forwarding backend behaves like one drawing on the target
 * directly. The same drawing goes once to a recording backend and once through the forwarder to a
 * second one, and the two lists of calls are compared as text. Further tests cover a forwarder
 * without a target, and the scope object that swaps a canvas's surface for a while. Backends are
 * held by pointer, so each is declared before the canvas that uses it and outlives it.
 */
#include "core/forwardingcanvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace core_forwardingcanvas_test_file {

namespace {

using Kind = TCanvasCall::TKind;

// Every primitive of the canvas, drawn with pen, brush and font set apart
// from their defaults.
void DrawEverything(TCanvas& canvas) {
    // Values unlike one another, here and in the coordinates below, make a swapped or dropped
    // argument visible in the comparison.
    canvas.Pen.Width = 3;
    canvas.Pen.Color = 0x102030;
    canvas.Pen.Mode = pmXor;
    canvas.Brush.Style = bsCross;
    canvas.Brush.Color = 0x405060;
    canvas.Font.SetHeight(-17);
    canvas.Font.Color = 0x708090;
    // Moving only sets the pen position, the start of the next line, and is not recorded. The ten
    // drawing calls here therefore leave nine records.
    canvas.MoveTo(1, 2);
    canvas.LineTo(30, 40);
    const TPoint triangle[3] = {{5, 6}, {50, 7}, {8, 90}};
    canvas.Polygon(triangle, 2);
    canvas.Rectangle(11, 12, 13, 14);
    canvas.FillRect({15, 16, 17, 18});
    canvas.Ellipse(19, 20, 21, 22);
    canvas.Arc(23, 24, 25, 26, 27, 28, 29, 30);
    canvas.SetPixel(31, 32, 0xABCDEF);
    canvas.TextOut(33, 34, "全体 text");
    canvas.TextRect({35, 36, 37, 38}, 39, 40, "clipped");
}

// A recorded call in words, every field it was drawn with.
std::string Described(const TCanvasCall& c) {
    // Comparing text instead of fields makes a failed check print both calls in full. A new field
    // of TCanvasCall has to be added here, or a difference in it goes unnoticed.
    std::ostringstream out;
    out << "kind " << c.kind << " pen " << c.pen.Width << "/" << c.pen.Style << "/" << c.pen.Color
        << "/" << c.pen.Mode << " brush " << c.brush.Style << "/" << c.brush.Color << " font "
        << c.font.Log.lfHeight << "/" << c.font.Color << "/" << c.font.PixelsPerInch << " points";
    for (const TPoint& p : c.points) {
        out << " (" << p.x << "," << p.y << ")";
    }
    out << " rect " << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
        << c.rect.bottom << " colour " << c.color << " text '" << c.text << "'";
    // The clip rectangle is described only for calls marked as clipped.
    if (c.clipped) {
        out << " clip " << c.clip.left << "," << c.clip.top << "," << c.clip.right << ","
            << c.clip.bottom;
    }
    return out.str();
}

} // namespace

TEST(ForwardingCanvas, PassesEveryPrimitiveAndMeasureOnUnchanged) {
    TRecordingCanvasBackend direct;
    // Settings that differ from what a forwarder without a target answers (an empty rectangle,
    // MM_TEXT, 96), so a fallback cannot pass for a forwarded value.
    direct.clipRect = {-5, -6, 700, 800};
    direct.mappingMode = MM_LOMETRIC;
    direct.pixelsPerInch = 254;
    TCanvas plain(&direct);
    DrawEverything(plain);

    TRecordingCanvasBackend behind;
    // Set before the canvas is built, because the canvas takes its font resolution from the
    // backend at construction.
    behind.clipRect = direct.clipRect;
    behind.mappingMode = direct.mappingMode;
    behind.pixelsPerInch = direct.pixelsPerInch;
    TForwardingCanvasBackend forwarder(&behind);
    EXPECT_EQ(forwarder.Target(), &behind);
    TCanvas through(&forwarder);
    DrawEverything(through);

    ASSERT_EQ(behind.calls.size(), direct.calls.size());
    // The fixed count guards against both lists being equally short, which the comparison above
    // would accept.
    ASSERT_EQ(behind.calls.size(), 9u);
    for (size_t i = 0; i < direct.calls.size(); ++i) {
        EXPECT_EQ(Described(behind.calls[i]), Described(direct.calls[i])) << "call " << i;
    }
    // The pen position lives in the canvas, not in the backend, and must end at the same point on
    // both.
    EXPECT_EQ(through.PenPos.x, plain.PenPos.x);
    EXPECT_EQ(through.PenPos.y, plain.PenPos.y);
    EXPECT_EQ(through.Font.PixelsPerInch, 254);
    EXPECT_EQ(through.ClipRect(), (TRect{-5, -6, 700, 800}));
    EXPECT_EQ(through.MappingMode(), MM_LOMETRIC);
    EXPECT_EQ(through.TextExtent("abc"), plain.TextExtent("abc"));
    // The font height of -17 set while drawing gives a height of 17, and three characters of
    // average width 8 give 24.
    EXPECT_EQ(through.TextExtent("abc"), (TSize{24, 17}));
    const TTextMetrics m = through.GetTextMetrics();
    EXPECT_EQ(m.Height, 17);
    EXPECT_EQ(m.Ascent, 13);
    EXPECT_EQ(m.AveCharWidth, 8);
}

TEST(ForwardingCanvas, WithoutATargetDrawsNothingAndMeasuresZero) {
    TForwardingCanvasBackend nowhere(nullptr);
    TCanvas canvas(&nowhere);
    DrawEverything(canvas); // nothing to reach, nothing to crash on
    EXPECT_EQ(nowhere.Target(), nullptr);
    EXPECT_EQ(canvas.TextExtent("abc"), (TSize{0, 0}));
    EXPECT_EQ(canvas.GetTextMetrics().Height, 0);
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(canvas.MappingMode(), MM_TEXT);
    // The resolution does not fall to zero like the measures do: 96 remains as the fallback.
    EXPECT_EQ(nowhere.PixelsPerInch(), 96);
}

TEST(ForwardingCanvas, AScopedSurfaceComesOffAndTheFontKeepsItsResolution) {
    TRecordingCanvasBackend page;
    page.pixelsPerInch = 600;
    TCanvas canvas(&page);
    // Building the canvas takes over the backend's resolution, unlike the later swaps.
    ASSERT_EQ(canvas.Font.PixelsPerInch, 600);
    TRecordingCanvasBackend other;
    other.pixelsPerInch = 72;
    {
        // Scopes nest: each remembers the surface it found and puts that one back at its end, so
        // the inner one returns to "other" and the outer one to the page.
        TCanvasSurfaceScope outer(canvas, &other);
        EXPECT_EQ(outer.Previous(), &page);
        EXPECT_EQ(canvas.Handle(), &other);
        EXPECT_EQ(canvas.Font.PixelsPerInch, 600) << "the surface's resolution is not taken";
        {
            // A scope may also leave the canvas with no surface at all.
            TCanvasSurfaceScope inner(canvas, nullptr);
            EXPECT_EQ(inner.Previous(), &other);
            EXPECT_EQ(canvas.Handle(), nullptr);
            canvas.Font.PixelsPerInch = 300; // set inside, kept outside
        }
        EXPECT_EQ(canvas.Handle(), &other);
        EXPECT_EQ(canvas.Font.PixelsPerInch, 300);
        canvas.LineTo(1, 1);
    }
    EXPECT_EQ(canvas.Handle(), &page);
    // Only the surface is restored. The 300 set in the inner scope outlives both scopes, and
    // neither 72 nor the first 600 comes back.
    EXPECT_EQ(canvas.Font.PixelsPerInch, 300);
    // The one line was drawn after the inner scope had ended and before the outer one did, so it
    // belongs to "other" and the page stays empty.
    EXPECT_EQ(other.Count(Kind::Line), 1u);
    EXPECT_TRUE(page.calls.empty());
}

} // namespace core_forwardingcanvas_test_file
