/*
 * Exercises the shade judgement editor and its drawing with real objects. Curves are tables
 * indexed by share from 0 to 100 with -1 where no point is set, so the tests compare them as lists
 * of set points. An edit object loads its working state from a document, takes simulated
 * selection, typing and exit calls, and writes back when OK is called; the tests check both sides
 * of that boundary. Drawing goes to a recording backend, whose calls are filtered by pen and
 * compared in pixels.
 */
#include "shading/shadejudgement.h"

#include "core/recordingcanvas.h"
#include "document/kage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shading_shadejudgement_test_file {

namespace {

std::vector<std::pair<int, int>> Points(const TShadeCurve& curve) {
    std::vector<std::pair<int, int>> points;
    // The upper bound is inclusive because share 100 has an entry of its own, so a curve holds at
    // least 101 values.
    for (int i = 0; i <= 100; ++i) {
        if (curve[static_cast<std::size_t>(i)] != -1) {
            points.emplace_back(i, curve[static_cast<std::size_t>(i)]);
        }
    }
    return points;
}

// The grid row of a share, -1 when it is not shown.
int RowOf(const TShadeJudgementEdit& edit, int share) {
    // Row 0 is the heading, so the search starts at 1. Looking up by share matters because
    // removing a point shifts the rows below it.
    for (int row = 1; row < edit.RowCount(); ++row) {
        if (edit.Cell(0, row) == std::to_string(share)) {
            return row;
        }
    }
    return -1;
}

using XY = std::pair<int, int>;
XY At(const TPoint& p) {
    return {p.x, p.y};
}

void Type(TShadeJudgementEdit& edit, int share, const std::string& text) {
    const int row = RowOf(edit, share);
    // A failed ASSERT returns from this helper alone; the calling test carries on, with the text
    // not typed.
    ASSERT_GE(row, 1) << share;
    edit.SelectCell(1, row);
    edit.SetCellText(row, text);
    // Leaving the grid is what commits or rejects the text, so the effect on the working table is
    // read after this call.
    edit.GridExit();
}

} // namespace

TEST(ShadePatterns, PointsAndFactors) {
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Points(ShadeCurves::Pattern(0)), (P{{0, 0}, {100, 100}}));
    // A step is a pair of points at neighbouring shares: 0 at share 0 and 100 at share 1.
    // Fractional shares between them still fall on a slope.
    EXPECT_EQ(Points(ShadeCurves::Pattern(1)), (P{{0, 0}, {1, 100}, {100, 100}}));
    EXPECT_EQ(Points(ShadeCurves::Pattern(2)), (P{{0, 0}, {50, 0}, {51, 100}, {100, 100}}));
    EXPECT_EQ(Points(ShadeCurves::Pattern(3)),
              (P{{0, 0}, {1, 50}, {50, 50}, {51, 100}, {100, 100}}));
    EXPECT_EQ(Points(ShadeCurves::Pattern(4)),
              (P{{0, 0}, {1, 33}, {33, 33}, {34, 67}, {66, 67}, {67, 100}, {100, 100}}));
    EXPECT_EQ(ShadeCurves::Pattern(5), ShadeCurves::FirstPreset());
    EXPECT_EQ(ShadeCurves::Pattern(6), ShadeCurves::SecondPreset());

    struct Case {
        int pattern;
        double share;
        double factor;
    };
    for (const Case& c :
         {Case{0, 37.0, 0.37}, Case{1, 0.5, 0.5}, Case{1, 0.0, 0.0}, Case{1, 30.0, 1.0},
          Case{2, 50.0, 0.0}, Case{2, 50.5, 0.5}, Case{2, -5.0, 0.0}, Case{2, 150.0, 1.0},
          Case{3, 25.0, 0.5}, Case{4, 50.0, 0.67}, Case{5, 12.5, 0.25}, Case{6, 90.0, 1.0}}) {
        // Factors are interpolated between the set points and held at the ends. Pattern 5 at 12.5
        // lies half way from (0, 0) to (25, 50), giving 25 % or 0.25; shares of -5 and 150 take
        // the end values.
        EXPECT_NEAR(ShadeToFactor(ShadeCurves::Pattern(c.pattern), c.share), c.factor, 1e-12)
            << c.pattern << " " << c.share;
    }
}

TEST(ShadeJudgement, OpensFromTheDocumentAndStoresOnlyOnOk) {
    Tkage doc;
    doc.ShadeMode = 3;
    doc.ShadeCurveKind = 5;
    doc.ShadeCurve = ShadeCurves::Pattern(3); // differs from the stored first user table
    int density = 80;
    TShadeJudgementEdit edit(doc, density);
    EXPECT_FALSE(edit.centreChecked); // mode 3 shows as area
    EXPECT_EQ(edit.patternIndex, 5);
    // The selected user table is loaded from the document's current curve, not from its stored
    // preset, which is why the two were made to differ.
    EXPECT_EQ(edit.WorkingTable(5), ShadeCurves::Pattern(3));
    EXPECT_TRUE(edit.gridEnabled);
    EXPECT_TRUE(edit.showAllEnabled);
    EXPECT_FALSE(edit.gridReadOnlyLook);
    // One heading row plus the five points of the curve; row 2 is therefore share 1 with effect
    // 50.
    EXPECT_EQ(edit.RowCount(), 6);
    EXPECT_EQ(edit.Cell(0, 0), "");
    EXPECT_EQ(edit.Cell(1, 2), "50");
    EXPECT_EQ(edit.densityText, "80");

    Type(edit, 50, "40");
    EXPECT_EQ(doc.ShadeCurve[50], 50); // nothing stored yet
    edit.OK(doc, &density);
    // The loaded mode was 3, but OK writes 1 for area judgement, so the original number does not
    // survive a round trip.
    EXPECT_EQ(doc.ShadeMode, 1);
    EXPECT_EQ(doc.ShadeCurveKind, 5);
    EXPECT_EQ(doc.ShadeCurve[50], 40);
    // Accepting a user pattern updates its preset as well as the current curve, while the other
    // preset stays as it was.
    EXPECT_EQ(doc.ShadeCurvePresets[0], doc.ShadeCurve);
    EXPECT_EQ(doc.ShadeCurvePresets[1], ShadeCurves::SecondPreset());
    EXPECT_EQ(density, 80);
}

TEST(ShadeJudgement, ControlsFollowModeAndPattern) {
    Tkage doc;
    doc.ShadeCurveKind = 5;
    doc.ShadeCurve = doc.ShadeCurvePresets[0];
    TShadeJudgementEdit edit(doc, 100);
    edit.SetShowAllRows(true);
    // All 101 shares plus the heading. A share then sits at row share + 1, so row 26 is share 25,
    // and share 26, having no point, shows an empty cell.
    EXPECT_EQ(edit.RowCount(), 102);
    EXPECT_EQ(edit.Cell(0, 26), "25");
    EXPECT_EQ(edit.Cell(1, 26), "50");
    EXPECT_EQ(edit.Cell(1, 27), "");
    edit.SelectPattern(2);
    EXPECT_FALSE(edit.gridEnabled);
    // Choosing a fixed pattern also drops the all-rows view, leaving the heading and the four
    // points of pattern 2.
    EXPECT_FALSE(edit.showAllRows);
    EXPECT_TRUE(edit.gridReadOnlyLook);
    EXPECT_EQ(edit.RowCount(), 5);
    edit.SelectPattern(6);
    edit.SetCentreChecked(true);
    EXPECT_FALSE(edit.patternEnabled);
    EXPECT_FALSE(edit.gridEnabled);
    EXPECT_FALSE(edit.showAllEnabled);
    // The centre point keeps the selected pattern, and OK stores it.
    edit.OK(doc, nullptr);
    EXPECT_EQ(doc.ShadeMode, 0);
    EXPECT_EQ(doc.ShadeCurveKind, 6);
    EXPECT_EQ(doc.ShadeCurve, ShadeCurves::SecondPreset());
}

TEST(ShadeJudgement, GridCommitRules) {
    Tkage doc;
    doc.ShadeCurveKind = 5;
    doc.ShadeCurve = doc.ShadeCurvePresets[0];
    TShadeJudgementEdit edit(doc, 100);
    // Share 0 takes no key; other rows digits and backspace only.
    char key = '5';
    edit.FilterGridKey(key);
    // A refused key is reported by setting the caller's character to 0.
    EXPECT_EQ(key, 0);
    edit.SelectCell(1, 2);
    for (char k : {'7', '\b', '-', 'a', '.'}) {
        // The filter overwrites its argument, so the key is copied and k stays available for the
        // expected result.
        char typed = k;
        edit.FilterGridKey(typed);
        EXPECT_EQ(typed != 0, k == '7' || k == '\b') << k;
    }

    // Empty text has two meanings: share 100 must keep a value and gets its old one back, while an
    // inner share such as 25 loses its point. A value above 100 is also undone.
    Type(edit, 100, "");
    EXPECT_EQ(edit.Cell(1, RowOf(edit, 100)), "100");
    EXPECT_EQ(edit.WorkingTable(5)[100], 100);
    Type(edit, 25, "");
    EXPECT_EQ(edit.WorkingTable(5)[25], -1);
    Type(edit, 50, "101");
    EXPECT_EQ(edit.Cell(1, RowOf(edit, 50)), "50");
    EXPECT_EQ(edit.WorkingTable(5)[50], 50);

    // The graph leaves the removed point out: the blue line goes 0 -> 50 -> 75 -> 100.
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    DrawShadeEffectGraph(canvas, TRect(0, 0, 200, 200), edit, {});
    std::vector<XY> blue;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Line)) {
        // Pen width 2 together with the colour picks out the curve from the other lines drawn.
        if (call.pen.Color == clBlue && call.pen.Width == 2) {
            blue.push_back(At(call.points[1]));
        }
    }
    // These are segment ends, at x = 50 + share and y = 130 - effect: share 50 with effect 50
    // gives (100, 80).
    EXPECT_EQ(blue, (std::vector<XY>{{100, 80}, {125, 30}, {150, 30}}));

    // Edits survive a switch to another pattern and back.
    edit.SelectPattern(1);
    edit.SelectPattern(5);
    EXPECT_EQ(edit.WorkingTable(5)[25], -1);
    EXPECT_EQ(RowOf(edit, 25), -1);
    // The document's preset still holds 50 because OK was not called.
    EXPECT_EQ(doc.ShadeCurvePresets[0][25], 50);
}

TEST(ShadeJudgement, DensityEdit) {
    Tkage doc;
    TShadeJudgementEdit edit(doc, 60);
    edit.SetDensityText("150");
    EXPECT_TRUE(edit.densityYellow);
    // While the text is out of range the graph keeps using the last valid density.
    EXPECT_EQ(edit.GraphDensity(), 60);
    edit.DensityExit();
    EXPECT_EQ(edit.densityText, "60");
    EXPECT_FALSE(edit.densityYellow);

    struct Case {
        const char* text;
        TShadeJudgementEdit::TDensityKey key;
        const char* result;
    };
    // Page steps stop at 100 and 0. From the invalid "150" a step starts at the working density,
    // so Up gives 61; empty text stays empty.
    for (const Case& c :
         {Case{"98", TShadeJudgementEdit::PageUp, "100"},
          Case{"3", TShadeJudgementEdit::PageDown, "0"}, Case{"40", TShadeJudgementEdit::Up, "41"},
          Case{"40", TShadeJudgementEdit::Down, "39"}, Case{"150", TShadeJudgementEdit::Up, "61"},
          Case{"", TShadeJudgementEdit::Up, ""}}) {
        edit.SetDensityText(c.text);
        edit.DensityKey(c.key);
        EXPECT_EQ(edit.densityText, c.result) << c.text;
        // Keys change the text alone; the working density waits for DensityExit.
        EXPECT_EQ(edit.WorkingDensity(), 60);
    }
    edit.SetDensityText("35");
    edit.DensityExit();
    int density = 0;
    edit.OK(doc, &density);
    EXPECT_EQ(density, 35);

    // Not given: OK leaves it alone.
    TShadeJudgementEdit without(doc, -1);
    // The value 7 is a marker: a density of -1 at construction means none was given, so OK must
    // not write through the pointer.
    density = 7;
    without.OK(doc, &density);
    EXPECT_EQ(density, 7);
}

TEST(ShadeJudgement, Pattern3GraphAndCentreBarsOnTheRecordingCanvas) {
    Tkage doc;
    doc.ShadeCurveKind = 3;
    doc.ShadeCurve = ShadeCurves::Pattern(3);
    TShadeJudgementEdit edit(doc, 40);
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    canvas.SetHandle(&backend);
    const TShadeGraphLook look{0x123456, 0x654321, true};
    DrawShadeEffectGraph(canvas, TRect(0, 0, 200, 200), edit, look);

    const auto rects = backend.Of(TCanvasCall::Rectangle);
    // An ASSERT, since the next lines index the first two rectangles.
    ASSERT_GE(rects.size(), 2u);
    EXPECT_EQ(rects[0].brush.Color, 0x123456u);
    EXPECT_EQ(rects[1].pen.Color, 0x654321u);
    std::vector<std::pair<XY, XY>> blue;
    std::vector<std::pair<XY, XY>> red;
    bool axis = false;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Line)) {
        const std::pair<XY, XY> segment{At(call.points[0]), At(call.points[1])};
        if (call.pen.Width == 2 && call.pen.Color == clBlue) {
            blue.push_back(segment);
        } else if (call.pen.Width == 2 && call.pen.Color == clRed) {
            red.push_back(segment);
        } else if (call.pen.Width == 1 && call.pen.Color == clBlack &&
                   segment == std::pair<XY, XY>{{50, 30}, {50, 130}}) {
            axis = true;
        }
    }
    EXPECT_TRUE(axis);
    // Origin (50, 30), 100 pixels per axis: (1, 50), (50, 50), (51, 100), (100, 100).
    const std::vector<std::pair<XY, XY>> expectedBlue = {{{50, 130}, {51, 80}},
                                                         {{51, 80}, {100, 80}},
                                                         {{100, 80}, {101, 30}},
                                                         {{101, 30}, {150, 30}}};
    EXPECT_EQ(blue, expectedBlue);
    // Density 40: effect 50 removes 20, effect 100 removes 40.
    const std::vector<std::pair<XY, XY>> expectedRed = {{{50, 30}, {51, 50}},
                                                        {{51, 50}, {100, 50}},
                                                        {{100, 50}, {101, 70}},
                                                        {{101, 70}, {150, 70}}};
    // Red falls from the top by density times effect: 40 * 50 / 100 = 20 pixels puts y at 50, and
    // the full effect puts it at 70.
    EXPECT_EQ(red, expectedRed);
    // Ten agrees with one marker for each of the five points on both curves.
    EXPECT_EQ(backend.Count(TCanvasCall::Ellipse), 10u);
    bool caption = false;
    for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
        caption = caption || (call.text == "影の割合[%]" && call.font.Color == clBlack);
    }
    EXPECT_TRUE(caption);

    // Without clearing, the graph's rectangles would be counted among the bar's.
    backend.Clear();
    DrawCentreBar(canvas, TRect(0, 0, 80, 130), edit.GraphDensity(), edit, look);
    const auto bars = backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(bars.size(), 4u);
    // The bar spans y 10 to 110, one pixel per percent. Density 40 splits it at 50; right and
    // bottom edges are exclusive, so the grey part ends at 51 and both parts cover row 50.
    EXPECT_EQ(bars[2].rect, TRect(41, 10, 49, 51));
    EXPECT_EQ(bars[2].brush.Color, 0x808080u);
    EXPECT_EQ(bars[3].rect, TRect(41, 50, 49, 111));
    EXPECT_EQ(bars[3].brush.Color, ColorRGB(255, 128, 128));
    EXPECT_EQ(bars[3].pen.Color, clRed);

    // Centre-point judgement still shows the bar; a grid without value rows does not.
    backend.Clear();
    doc.ShadeCurveKind = 5;
    doc.ShadeCurve.fill(-1);
    // Share 0 is the one point left, which gives the bar no value to show; the two rectangles
    // counted below come without the grey and red parts.
    doc.ShadeCurve[0] = 0;
    TShadeJudgementEdit bare(doc, 100);
    DrawCentreBar(canvas, TRect(0, 0, 80, 130), 0, bare, look);
    EXPECT_EQ(backend.Count(TCanvasCall::Rectangle), 2u);
}

}  // namespace shading_shadejudgement_test_file
