/*
 * Checks a chart legend: how its box grows to fit the rows, what each row puts on the canvas, and
 * how the rows are kept in an ini section. Rows added to the legend name a series by axis and
 * series index, and drawing looks up that series' style in the view. The canvas writes to a
 * recording backend, so the checks read back exact rectangles, points, pens and fonts instead of
 * pixels. The ini tests go through write, serialize, parse and read, and include rows that name no
 * series.
 */
#include "graphs/graphitemlegend.h"

#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/graphview.h"
#include "graphs/tests/graphtesthelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graphs_graphitemlegend_test_file {

namespace {

class GraphLegend : public ::testing::Test {
protected:
    // The fonts come from global program state, so they are set before a test draws. The rectangle
    // starts with zero width and height, so its size after a draw comes from fitting the rows.
    void SetUp() override {
        SetGraphTestFonts();
        canvas.SetHandle(&backend);
        legend.SetRect(100, 50, 100, 50);
    }
    // The program state is shared by the whole process; without the reset the test fonts would
    // leak into later tests.
    void TearDown() override { ResetProgramState(); }

    // The order of the members matters: the view takes the model's address and the legend the
    // view's, and destruction runs the other way round.
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    Tgraph_model model;
    Tgraph_view view{&model};
    Tgraph_item_legend legend{&view};
};

TEST_F(GraphLegend, NewLegend) {
    EXPECT_EQ(legend.item_kind, "LEGEND");
    EXPECT_EQ(legend.view, &view);
    EXPECT_TRUE(legend.rei.empty());
    const Tgraph_item_legend fresh(&view);
    EXPECT_EQ(fresh.font_name, "AltFace"); // the text item's
}

TEST_F(GraphLegend, WithoutRowsNothingIsDrawn) {
    legend.style = 1;
    // Even with a frame style set, an empty legend reports false, records no call and leaves its
    // rectangle unfitted.
    EXPECT_FALSE(legend.Draw(canvas, 1.0, 1.0));
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_EQ(legend.item_rect, TRect(100, 50, 100, 50));
}

TEST_F(GraphLegend, RowsFitTheBoxAndDrawSymbolAndText) {
    // Series styles: axis 0 series 0 a line, axis 1 series 2 a bar.
    view.y_jiku[0].keiretsu[0].sen_color = 0x0000C0;
    view.y_jiku[0].keiretsu[0].sen_width = 3;
    view.y_jiku[1].keiretsu[2].style = 2;
    view.y_jiku[1].keiretsu[2].bou_color = 0x00C0FF;
    view.y_jiku[1].keiretsu[2].bou_pattern = bsCross;
    legend.style = 1;
    legend.font_zuzi_flg = 1;
    EXPECT_TRUE(legend.ClearLegendRows());
    EXPECT_TRUE(legend.AddLegendRow(0, 0, "ab"));
    EXPECT_TRUE(legend.AddLegendRow(1, 2, "abcd"));
    // Two rows may name the same series; each gets its own symbol, which is why two lines are
    // expected below.
    EXPECT_TRUE(legend.AddLegendRow(0, 0, "wxyz"));
    ASSERT_TRUE(legend.Draw(canvas, 1.0, 1.0));

    // Font 14 (the rows' bold font): 14 high, 7 a character. tw 28, th 14;
    // Right = Left + tw + the symbol + a margin of 4; three rows: Bottom =
    // Top + 3 th + 4.
    EXPECT_EQ(legend.item_rect, TRect(100, 50, 100 + 28 + 30 + 4, 50 + 3 * 14 + 4));
    const std::vector<TCanvasCall> frames = backend.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(frames.size(), 2u); // the frame, then the bar symbol
    // The frame lies 3 outside the fitted box on each side: 100 - 3, 50 - 3, 162 + 3 and 96 + 3.
    EXPECT_EQ(frames[0].rect, TRect(97, 47, 165, 99));

    // Row symbols: rows start at y 50, 66, 82; the line in the middle of the
    // row from x 102 to 126, the bar inside (102, y + 2)-(126, y + 12).
    const std::vector<TCanvasCall> lines = backend.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(XY(lines[0].points[0]), (TXY{102, 57}));
    EXPECT_EQ(XY(lines[0].points[1]), (TXY{126, 57}));
    EXPECT_EQ(lines[0].pen.Color, 0x0000C0u);
    EXPECT_EQ(lines[0].pen.Width, 3);
    EXPECT_EQ(XY(lines[1].points[0]), (TXY{102, 89}));
    EXPECT_EQ(frames[1].rect, TRect(102, 68, 126, 78));
    EXPECT_EQ(frames[1].pen.Color, clBlack);
    EXPECT_EQ(frames[1].brush.Color, 0x00C0FFu);
    EXPECT_EQ(frames[1].brush.Style, bsCross);

    // Shadow text first, then the text, at x Left + 30; bold, the height
    // negated, the alternative face.
    const std::vector<TCanvasCall> texts = backend.Of(TCanvasCall::Text);
    // Three rows with two texts each, so a row's shadow has the even index and its text the odd
    // one after it.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(XY(texts[0].points[0]), (TXY{132, 51}));
    EXPECT_EQ(texts[0].font.Color, 0xFFFFFFu);
    EXPECT_EQ(XY(texts[1].points[0]), (TXY{130, 50}));
    EXPECT_EQ(XY(texts[3].points[0]), (TXY{130, 66}));
    EXPECT_EQ(texts[1].font.Log.lfHeight, -14);
    EXPECT_EQ(texts[1].font.Log.lfWeight, FW_BOLD);
    EXPECT_EQ(texts[1].font.Log.lfFaceName, "AltFace");
    // The bold face is used for the rows only; the canvas font is back at normal weight after the
    // draw.
    EXPECT_EQ(canvas.Font.Log.lfWeight, FW_NORMAL);
}

TEST_F(GraphLegend, ScalesApplyToPixelsNotToTheFittedBox) {
    legend.AddLegendRow(0, 0, "abcd");
    // At scale 2 the four characters measure 56 pixels, which gives 28 again in logical units, so
    // the right edge is 100 + 28 + 30 + 4 = 162 as at scale 1.
    ASSERT_TRUE(legend.Draw(canvas, 2.0, 2.0));
    // Font 28 pixels: the logical sizes stay 28 x 14.
    EXPECT_EQ(legend.item_rect, TRect(100, 50, 162, 64));
    const std::vector<TCanvasCall> texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // Logical (130, 50), the left edge plus 30 for the symbol, times 2.
    EXPECT_EQ(XY(texts[0].points[0]), (TXY{260, 100}));
    EXPECT_EQ(texts[0].font.Log.lfHeight, -28);
}

TEST_F(GraphLegend, RowsNamingNoSeriesDrawTheirTextOnly) {
    // Valid axes are 0 to 7 and series 0 to 4, so 8 and 5 are the first indexes past the end. Such
    // rows are accepted and fail only when their symbol is looked up.
    legend.AddLegendRow(8, 0, "a");
    legend.AddLegendRow(0, 5, "b");
    legend.AddLegendRow(-1, -1, "c");
    ASSERT_TRUE(legend.Draw(canvas, 1.0, 1.0));
    EXPECT_EQ(backend.Count(TCanvasCall::Line), 0u);
    EXPECT_EQ(backend.Count(TCanvasCall::Text), 3u);
    EXPECT_FALSE(legend.DrawSymbol(canvas, 0, 0, 0, 30, 14));
    EXPECT_FALSE(legend.DrawSymbol(canvas, 3, 0, 0, 30, 14)); // no such row
    Tgraph_item_legend orphan(nullptr);
    orphan.AddLegendRow(0, 0, "x");
    // With no view at all there is no series to look up, yet the draw still succeeds.
    EXPECT_TRUE(orphan.Draw(canvas, 1.0, 1.0));
}

TEST_F(GraphLegend, OtherKindsDrawNoSymbolButKeepThePen) {
    view.y_jiku[0].keiretsu[0].style = 0;
    legend.AddLegendRow(0, 0, "a");
    // True with nothing recorded: the result tells that the row's series was found, not that a
    // symbol was drawn.
    EXPECT_TRUE(legend.DrawSymbol(canvas, 0, 0, 0, 30, 14));
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(GraphLegend, RowsWrittenAndReadBack) {
    Platform::Ini::TProfile ini;
    for (int i = 0; i < 5; ++i) {
        legend.AddLegendRow(i, 4 - i, "row " + std::to_string(i));
    }
    // Five rows go in first so that the second write, into the same section, has leftovers to
    // remove.
    EXPECT_EQ(legend.Write(ini, 2), 1);
    legend.ClearLegendRows();
    legend.AddLegendRow(7, 4, "発電電力");
    legend.AddLegendRow(0, 1, "b");
    legend.AddLegendRow(-3, 2, "");
    // The top bit is set, so the value does not fit a signed 32-bit integer and must be written
    // and read as unsigned.
    legend.font_color = 0xFF00000F;
    EXPECT_EQ(legend.Write(ini, 2), 1);
    // Three rows over five: rei3 and rei4 are gone.
    EXPECT_EQ(ini.Get("ITEM2", "rei2.text"), "");
    // Indexes outside the grid are stored as they are, not clamped or dropped.
    EXPECT_EQ(ini.Get("ITEM2", "rei2.jiku"), "-3");
    EXPECT_FALSE(ini.Get("ITEM2", "rei3.text"));
    EXPECT_FALSE(ini.Get("ITEM2", "rei4.jiku"));
    EXPECT_FALSE(ini.Get("ITEM2", "rei4.kei"));
    EXPECT_EQ(ini.Get("ITEM2", "item_kind"), "LEGEND");

    Platform::Ini::TProfile parsed;
    // Going through the text form also tests the non-ASCII row text and the empty one, which a
    // read from the same object would not.
    parsed.Parse(ini.Serialize());
    Tgraph_item_legend back(&view);
    EXPECT_EQ(back.Read(parsed, 2), 1);
    ASSERT_EQ(back.rei.size(), 3u);
    EXPECT_EQ(back.rei[0].jiku, 7);
    EXPECT_EQ(back.rei[0].kei, 4);
    EXPECT_EQ(back.rei[0].text, "発電電力");
    EXPECT_EQ(back.rei[1].text, "b");
    EXPECT_EQ(back.rei[2].jiku, -3);
    EXPECT_EQ(back.rei[2].text, "");
    EXPECT_EQ(back.font_color, 0xFF00000Fu);
    EXPECT_EQ(back.item_kind, "LEGEND");
}

TEST_F(GraphLegend, RowsAreReadUpToTheFirstMissingIndex) {
    Platform::Ini::TProfile ini;
    ini.Parse("[ITEM0]\nitem_kind=LEGEND\nREI0.TEXT=first\nrei0.jiku=x\nrei0.kei=3\n"
              "rei2.text=third\nrei2.jiku=1\n");
    legend.AddLegendRow(1, 1, "old");
    // Key names match in either case, so REI0.TEXT is found. There is no rei1, so reading stops
    // there and rei2 is ignored; the old row is replaced, not kept in front.
    legend.Read(ini, 0);
    ASSERT_EQ(legend.rei.size(), 1u);
    EXPECT_EQ(legend.rei[0].text, "first");
    EXPECT_EQ(legend.rei[0].jiku, 0); // not a number: the default
    EXPECT_EQ(legend.rei[0].kei, 3);
}

} // namespace

} // namespace graphs_graphitemlegend_test_file
