/*
 * Checks the palette tables, the helpers that draw lines, text and bars, and the waiting loop. The
 * drawing tests use a canvas whose handle is a recording surface: a helper draws through the
 * canvas, the surface stores the call with its pen, brush, font and points, and the test reads the
 * calls back by kind. Recorded calls pile up, so a test that draws several times clears the
 * surface in between. Line style and code page live outside the canvas, and the fixture puts them
 * back after each test.
 */
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "core/recordingcanvas.h"
#include "platform/codec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace core_drawfunc_test_file {

namespace {

using Kind = TCanvasCall::TKind;
namespace Codec = Platform::Codec;

TEST(PaletteTest, PaletteColours) {
    // The last two pairs lie outside the palette on either side and give 0, the same as index 0.
    const std::pair<int, TColor> cases[] = {
        {0, 0x000000},  {1, 0xFF0000},  {2, 0x00FF00},  {7, 0xC0C0C0},  {8, 0x606060},
        {9, 0xFF8080},  {14, 0x00FFFF}, {15, 0xFFFFFF}, {16, 0x800000}, {19, 0x000080},
        {21, 0xC0C0C0}, {22, 0x005AFF}, {23, 0x007DFF}, {24, 0x000000}, {-3, 0x000000},
    };
    for (const auto& [index, colour] : cases) {
        EXPECT_EQ(PaletteColor(index), colour) << index;
    }
}

TEST(PaletteTest, SeriesColoursCycleThroughBothTables) {
    EXPECT_EQ(SeriesColorDark(0), 0x8719D2u);
    EXPECT_EQ(SeriesColorDark(11), 0x2D69CDu);
    EXPECT_EQ(SeriesColorDark(13), 0x50731Eu);
    EXPECT_EQ(SeriesColorDark(-5), 0x2314C8u);
    EXPECT_EQ(SeriesColorLight(0), 0x5A82EBu);
    EXPECT_EQ(SeriesColorLight(8), 0x5CE8FAu);
    EXPECT_EQ(SeriesColorLight(-11), 0xAFC829u);

    // The cycle is 24 long: 0 to 11 come from the dark table, 12 to 23 from the light one. The
    // sign is dropped first, so -13 acts as 13 and takes light entry 1, and 25 wraps to dark entry
    // 1.
    const std::pair<int, TColor> cases[] = {
        {0, 0x8719D2},   {11, 0x2D69CD},  {12, 0x5A82EB},  {13, 0xFFBECD},
        {23, 0xAFC829},  {24, 0x8719D2},  {25, 0x50731E},  {-1, 0x50731E},
        {-11, 0x2D69CD}, {-12, 0x5A82EB}, {-13, 0xFFBECD}, {-25, 0x50731E},
    };
    for (const auto& [index, colour] : cases) {
        EXPECT_EQ(SeriesColor(index), colour) << index;
    }
}

TEST(PaletteTest, StyleTables) {
    // The position in the array is the style code. Several codes share a pen style, so the mapping
    // cannot be turned back.
    const TPenStyle pens[] = {psSolid,      psDash, psDash, psDash, psDashDot,
                              psDashDotDot, psDot,  psDot,  psSolid};
    for (int code = 0; code < 9; ++code) {
        EXPECT_EQ(LineStyleToPenStyle(code), pens[code]) << code;
    }
    EXPECT_EQ(LineStyleToPenStyle(-1), psSolid);
    const TBrushStyle brushes[] = {bsSolid,     bsBDiagonal,  bsFDiagonal, bsCross,
                                   bsDiagCross, bsHorizontal, bsVertical,  bsSolid};
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(HatchToBrushStyle(code), brushes[code]) << code;
    }

    const std::pair<uint16_t, TPenStyle> patterns[] = {
        {0x00FF, psDot},        {0x3333, psDot},     {0xF0F0, psDot},
        {0xE667, psDashDotDot}, {0xF99F, psDashDot}, {0xFFFF, psSolid},
    };
    for (const auto& [pattern, style] : patterns) {
        // Starts as a style that is not among the expected ones, so a result that was not written
        // would be noticed.
        TPenStyle s = psClear;
        EXPECT_TRUE(PatternToPenStyle(pattern, s));
        EXPECT_EQ(s, style) << pattern;
    }
    // For an unknown pattern the caller keeps its own style, which is why the return value has to
    // be checked.
    TPenStyle unchanged = psDashDot;
    EXPECT_FALSE(PatternToPenStyle(0x1234, unchanged));
    EXPECT_EQ(unchanged, psDashDot);

    // One step to the right, with bit 0 coming back as bit 15. The dotted line below depends on
    // this direction.
    EXPECT_EQ(RotatePattern16(1), 0x8000);
    EXPECT_EQ(RotatePattern16(0x8000), 0x4000);
    EXPECT_EQ(RotatePattern16(0x3333), 0x9999);
}

class DrawFuncTest : public ::testing::Test {
protected:
    // Program state and line style are shared by the whole process, so a test must not start with
    // what an earlier one left.
    void SetUp() override {
        ResetProgramState();
        ResetLineStyleSetting();
        canvas.SetHandle(&surface);
    }
    // The vertical text test switches to code page 932, which would change byte counts in later
    // tests if it stayed.
    void TearDown() override {
        ResetLineStyleSetting();
        Codec::SetAnsiCodePage(Codec::TCodePage::Cp1252);
    }

    // Declared before the canvas, so it is destroyed after it and the canvas's handle stays valid
    // for the canvas's whole life.
    TRecordingCanvasBackend surface;
    TCanvas canvas;
};

TEST_F(DrawFuncTest, ThickDottedLineStrokesEveryOnPixelButTheLast) {
    // The walk runs from x 0 to 9 and leaves out the end point, hence ten strokes. Width 5 gives
    // strokes from 2 above to 2 below the line.
    DrawThickDottedLine(canvas, 0, 0, 10, 0, clRed, 0xFFFF, 5);
    const auto lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i].points[0].x, i);
        EXPECT_EQ(lines[i].points[1].x, i);
        EXPECT_EQ(lines[i].points[0].y, -2);
        EXPECT_EQ(lines[i].points[1].y, 2);
        EXPECT_EQ(lines[i].pen.Width, 1); // strokes across an x walk are pattern lines
        EXPECT_EQ(lines[i].pen.Color, clRed);
    }

    // Along y the strokes are horizontal, with the pen of the line's width;
    // widths from 12 on act as 11.
    surface.Clear();
    // y runs 0, -1, -2, -3. Width 14 acts as 11, so the strokes reach 5 to either side of x 3,
    // from -2 to 8, while the pen keeps the 14.
    DrawThickDottedLine(canvas, 3, 0, 3, -4, clBlue, 0xFFFF, 14);
    const auto across = surface.Of(Kind::Line);
    ASSERT_EQ(across.size(), 4u);
    EXPECT_EQ(across[1].points[0].y, -1);
    EXPECT_EQ(across[1].points[0].x, -2);
    EXPECT_EQ(across[1].points[1].x, 8);
    EXPECT_EQ(across[1].pen.Width, 14);

    surface.Clear();
    // Start and end are the same pixel, and as the end is left out nothing remains to draw.
    DrawThickDottedLine(canvas, 4, 4, 4, 4, clBlue, 0xFFFF, 3);
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(DrawFuncTest, EachPatternBitCoversTwoPixels) {
    // The mask turns after every even coordinate: bit 0 covers 0, then 31 and
    // 32 once the pattern has come round.
    DrawThickDottedLine(canvas, 0, 0, 40, 0, clBlack, 0x0001, 3);
    std::vector<int> xs;
    for (const auto& l : surface.Of(Kind::Line)) {
        xs.push_back(l.points[0].x);
    }
    // After x 0 the mask turns to bit 15 for x 1 and 2, then to bit 14 for 3 and 4, and so on. Bit
    // 0 is back after 16 turns, at 31 and 32.
    EXPECT_EQ(xs, (std::vector<int>{0, 31, 32}));

    surface.Clear();
    DrawThickDottedLine(canvas, 0, 0, 8, 0, clBlack, 0x3333, 3);
    xs.clear();
    for (const auto& l : surface.Of(Kind::Line)) {
        xs.push_back(l.points[0].x);
        EXPECT_EQ(l.points[1].y - l.points[0].y, 2); // three pixels across
    }
    // The mask turns right, through the high bits first: bits 13 and 12 are set.
    EXPECT_EQ(xs, (std::vector<int>{0, 5, 6, 7}));
}

TEST_F(DrawFuncTest, StyledLineOfStyleSixIsTheWidePatternedLine) {
    // SetLineStyle stores the style, width and colour that the next DrawStyledLine uses, so it has
    // to come first. At width 1 style 6 is still a single line with a dotted pen.
    SetLineStyle(6, 1, clRed);
    DrawStyledLine(canvas, 0, 0, 20, 0);
    auto lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, (TCanvasPen{1, psDot, clRed, pmCopy}));

    surface.Clear();
    EXPECT_EQ(SetLineStyle(6, 3, clRed), 6);
    DrawStyledLine(canvas, 0, 0, 20, 0);
    // From the same style at width 3 the line is made of single strokes, so there is more than one
    // call.
    EXPECT_GT(surface.Count(Kind::Line), 1u);

    surface.Clear();
    SetLineStyle(4, 2, clBlue);
    DrawStyledLine(canvas, 0, 0, 20, 0);
    lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, (TCanvasPen{2, psDashDot, clBlue, pmCopy}));

    surface.Clear();
    SetLineStyle(6, 3, clRed);
    // The simple variant leaves the dots to the pen even for the wide style 6.
    DrawStyledLineSimple(canvas, 0, 0, 20, 0);
    EXPECT_EQ(surface.Of(Kind::Line).at(0).pen.Style, psDot);
}

TEST_F(DrawFuncTest, WorldToPixelRoundsBothAxes) {
    const TPoint p = WorldToPixel(1, 1, 100, 0, 100, 0, 300);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 200);
    // y is rounded after it is flipped: 300 - 0.5 = 299.5 goes up to 300, where rounding 0.5 first
    // would give 299.
    const TPoint q = WorldToPixel(0.005, 0.005, 100, 0, 100, 0, 300);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 300);
}

TEST_F(DrawFuncTest, VerticalTextTurnsBracketsAndJoinsTheVoicedMark) {
    Codec::SetAnsiCodePage(Codec::TCodePage::Cp932);
    LOGFONT lf;
    lf.lfHeight = -20; // the recording surface: line height 20, average width 10
    const int n = TextOutVertical(canvas, lf, 100, 50, clRed, "%s", "（日a");
    // The count is in bytes of the ANSI code page: two for the bracket, two for the ideograph, one
    // for the letter.
    EXPECT_EQ(n, 5);
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "（");
    EXPECT_EQ(texts[0].font.Log.lfEscapement, -900);
    // A bracket is turned by -90 degrees about its top left corner, so it starts one line height,
    // 20, further right to fill the same column.
    EXPECT_EQ(texts[0].points[0].x, 120);
    EXPECT_EQ(texts[0].points[0].y, 50);
    EXPECT_EQ(texts[1].text, "日");
    EXPECT_EQ(texts[1].font.Log.lfEscapement, 0);
    EXPECT_EQ(texts[1].points[0].x, 100);
    EXPECT_EQ(texts[1].points[0].y, 70);
    EXPECT_EQ(texts[2].points[0].x, 102);
    EXPECT_EQ(texts[2].points[0].y, 90);
    EXPECT_EQ(texts[2].font.Color, clRed);
    EXPECT_EQ(texts[2].brush.Style, bsClear);
    // The text needs a clear brush, but the caller's brush has to be back afterwards.
    EXPECT_EQ(canvas.Brush.Style, bsSolid);

    surface.Clear();
    TextOutVertical(canvas, lf, 100, 50, clRed, "%s", "ｶﾞ(b");
    const auto marks = surface.Of(Kind::Text);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[1].text, "ﾞ");
    // The mark sits beside its letter, above the starting y of 50, instead of taking a cell of its
    // own further down.
    EXPECT_EQ(marks[1].points[0].x, 112);
    EXPECT_EQ(marks[1].points[0].y, 40);
    // A rotated single-byte character: half a width lower.
    EXPECT_EQ(marks[2].points[0].x, 120);
    EXPECT_EQ(marks[2].points[0].y, 55);
    EXPECT_EQ(marks[3].points[0].y, 60);
}

TEST_F(DrawFuncTest, VerticalTextStopsBeforeACharacterCutOff) {
    LOGFONT lf;
    lf.lfHeight = -20;
    // The last two bytes begin a three-byte UTF-8 character whose third byte is absent, so drawing
    // ends after b.
    TextOutVertical(canvas, lf, 0, 0, clBlack, "%s", "ab\xE6\x97");
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "b");
}

TEST_F(DrawFuncTest, FittedTextScalesTheFontSizeIntoTheBox) {
    canvas.Font.SetSize(20); // height -27: the text "ABCD" is 52 x 27
    const int height = canvas.Font.Height();
    // The box is half as wide as the text, so size 20 becomes 10. The returned rectangle is the
    // measured 52 x 27 halved, with 13.5 cut to 13.
    TRect r = DrawFittedText(canvas, 0, 0, 26, 100, "ABCD", kFitShrink, 0, 0);
    auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.Size(), 10);
    EXPECT_EQ(r, TRect(0, 0, 26, 13));
    EXPECT_EQ(canvas.Font.Height(), height);

    surface.Clear();
    // Without a fit flag the text keeps its size and runs past the box unclipped.
    r = DrawFittedText(canvas, 0, 0, 26, 100, "ABCD", 0, 0, 0);
    EXPECT_EQ(surface.Of(Kind::Text).at(0).font.Size(), 20);
    EXPECT_FALSE(surface.Of(Kind::Text).at(0).clipped);

    surface.Clear();
    // The box is 100 x 40. The height limits the scale to 40 / 27, so size 20 grows to 29.6 and is
    // cut to 29. The width becomes 77, and right alignment puts the left edge at 110 - 77 = 33.
    r = DrawFittedText(canvas, 10, 20, 110, 60, "ABCD", kFitGrow, 2, 1);
    EXPECT_EQ(surface.Of(Kind::Text).at(0).font.Size(), 29);
    EXPECT_EQ(r, TRect(33, 20, 110, 60));

    surface.Clear();
    // Empty text draws nothing and returns a rectangle of zero size at the box's top left corner.
    r = DrawFittedText(canvas, 10, 20, 110, 60, "", kFitGrow, 0, 0);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(r, TRect(10, 20, 10, 20));
}

TEST_F(DrawFuncTest, FittedTextScalesTheHeightOnPageSurfaces) {
    // In this mapping mode the height itself is scaled instead of the point size: half of -27 is
    // cut to -13.
    surface.mappingMode = MM_LOMETRIC;
    canvas.Font.SetHeight(-27);
    DrawFittedText(canvas, 0, 0, 26, 100, "ABCD", kFitShrink, 0, 0);
    EXPECT_EQ(surface.Of(Kind::Text).at(0).font.Height(), -13);
    EXPECT_EQ(canvas.Font.Height(), -27);
}

TEST_F(DrawFuncTest, FittedPairShrinksToNothingOrGrowsToTheBox) {
    canvas.Font.SetSize(10);
    // An empty box shrinks the font to size 0, yet both texts are still sent to the surface,
    // clipped.
    DrawFittedPair(canvas, {0, 0, 0, 0}, "Label", "1", kFitShrink);
    auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.Size(), 0);
    EXPECT_TRUE(texts[0].clipped);
    EXPECT_EQ(canvas.Font.Size(), 10);

    surface.Clear();
    DrawFittedPair(canvas, {0, 0, 200, 30}, "AB", "CD", kFitGrow);
    texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.Size(), 23); // cell height 31 reaches the box's 30
    EXPECT_EQ(texts[0].points[0].x, 0);
    // The second text is right-aligned: at cell height 31 a byte is 15 wide, so CD takes 30.
    EXPECT_EQ(texts[1].points[0].x, 200 - 30);
    EXPECT_EQ(texts[1].clip, TRect(0, 0, 200, 30));
}

TEST_F(DrawFuncTest, LineThroughRectangle) {
    const TRect box(0, 0, 100, 100);
    DrawLineThroughRect(canvas, box, {0.0, 0.0}, {100.0, 100.0}); // corners only
    EXPECT_TRUE(surface.calls.empty());

    struct Case {
        TPoint2 p, q;
        // Holds the two end points as x1, y1, x2, y2, not a box.
        TRect line;
    };
    // The two points only fix the line, which is extended to the edges: through (0, 10) and (10,
    // 20) it meets the bottom edge y 100 at x 90.
    const Case cases[] = {
        {{50.0, -10.0}, {50.0, 110.0}, {50, 0, 50, 100}},
        {{-10.0, 30.0}, {10.0, 30.0}, {0, 30, 100, 30}},
        {{0.0, 10.0}, {10.0, 20.0}, {0, 10, 90, 100}},
    };
    for (const auto& c : cases) {
        surface.Clear();
        DrawLineThroughRect(canvas, box, c.p, c.q);
        const auto lines = surface.Of(Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(TRect(lines[0].points[0].x, lines[0].points[0].y, lines[0].points[1].x,
                        lines[0].points[1].y),
                  c.line);
    }

    surface.Clear();
    DrawDirectionThroughRect(canvas, box, {50, 40}, 0.0);
    EXPECT_EQ(surface.Of(Kind::Line).at(0).points[1].y, 40);
}

TEST_F(DrawFuncTest, OutlinedTextDrawsTheHaloFirst) {
    canvas.Brush.Style = bsCross;
    TextOutOutlined(canvas, 10, 10, clRed, "x");
    const auto texts = surface.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 9u);
    // The eight halo copies lie one pixel away, the corners first and then the sides. The text
    // itself comes last so that it lies on top.
    const int expected[8][2] = {{9, 9},  {11, 9},  {11, 11}, {9, 11},
                                {10, 9}, {11, 10}, {10, 11}, {9, 10}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(texts[i].points[0].x, expected[i][0]);
        EXPECT_EQ(texts[i].points[0].y, expected[i][1]);
        EXPECT_EQ(texts[i].font.Color, 0x606060u);
        EXPECT_EQ(texts[i].brush.Style, bsClear);
    }
    EXPECT_EQ(texts[8].font.Color, clRed);
    EXPECT_EQ(canvas.Brush.Style, bsCross);
}

TEST_F(DrawFuncTest, BarFacesAreLighterOnTopAndDarkerAtTheSide) {
    DrawBar3D(canvas, 10, 50, 30, 100, 6, 4, ColorRGB(100, 100, 100));
    const auto polys = surface.Of(Kind::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    // The top face adds 64 to each colour channel and the side face takes 64 away: 100 gives 164
    // and 36.
    EXPECT_EQ(polys[0].brush.Color, ColorRGB(164, 164, 164));
    EXPECT_EQ(polys[0].pen.Style, psClear);
    EXPECT_EQ(polys[1].brush.Color, ColorRGB(36, 36, 36));
    EXPECT_EQ(polys[1].points[2].y, 100 - 4 - 1);
    EXPECT_EQ(surface.Of(Kind::Rectangle).at(0).rect, TRect(10, 50, 30, 100));
}

TEST_F(DrawFuncTest, FixedFontTakesTheInterfaceFace) {
    // The locale has to be set before ApplyFixedFont, which takes its face from that choice; the
    // flag picks between two faces.
    SetUiFontForLocale("JPN");
    ApplyFixedFont(canvas.Font, false);
    EXPECT_EQ(canvas.Font.Log.lfHeight, 12);
    EXPECT_EQ(canvas.Font.Log.lfWeight, FW_NORMAL);
    EXPECT_EQ(canvas.Font.Log.lfCharSet, 128);
    EXPECT_EQ(canvas.Font.Log.lfPitchAndFamily, FF_ROMAN);
    EXPECT_EQ(canvas.Font.Log.lfFaceName, "ＭＳ Ｐゴシック");
    ApplyFixedFont(canvas.Font, true);
    EXPECT_EQ(canvas.Font.Log.lfFaceName, "メイリオ");
    EXPECT_EQ(canvas.Font.Color, clBlack);
}

TEST_F(DrawFuncTest, RubberBandDrawsTheNewBandAndRemembersIt) {
    // An in-out argument: it holds the previous end and is set to the new one. A single line is
    // recorded, so the old band is not drawn again, and the xor mode set here gives way to copy.
    TPoint last{5, 5};
    canvas.Pen.Mode = pmXor;
    DrawRubberBandLine(canvas, {0, 0}, {20, 10}, last);
    const auto lines = surface.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen, (TCanvasPen{3, psSolid, clLime, pmCopy}));
    EXPECT_EQ(lines[0].points[1].x, 20);
    EXPECT_EQ(last.x, 20);
    EXPECT_EQ(last.y, 10);
}

TEST(WaitTicksTest, KeepsTheEventsFlowingWhileItWaits) {
    int passes = 0;
    Progress::SetProcessEventsHook([&] { ++passes; });
    // With nothing to wait for, the hook is not called even once.
    WaitTicks(0);
    EXPECT_EQ(passes, 0);
    WaitTicks(-5);
    EXPECT_EQ(passes, 0);
    const auto start = std::chrono::steady_clock::now();
    WaitTicks(20);
    // Only a lower bound is checked, as a busy machine may stretch the wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_GE(passes, 1);
    // The hook refers to the local counter, so it must be gone before the test returns.
    Progress::SetProcessEventsHook(nullptr);
}

} // namespace

}  // namespace core_drawfunc_test_file
