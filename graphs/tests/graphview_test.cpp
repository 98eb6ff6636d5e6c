#include "graphs/graphview.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "graphs/chartpicture.h"
#include "graphs/graphitemlegend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace graphs_graphview_test_file {

namespace {

struct TViewCanvas {
    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TViewCanvas() {
        backend.clipRect = {0, 0, 2000, 2000};
        canvas.SetHandle(&backend);
    }
    std::vector<TCanvasCall> Of(TCanvasCall::TKind kind) const { return backend.Of(kind); }
    // Texts drawn, without the empty titles.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Text)) {
            if (!c.text.empty()) {
                out.push_back(c.text);
            }
        }
        return out;
    }
};

// The program's font and number settings of the tests, set before the view
// is made (it takes the UI face when it is constructed).
struct TViewSettings {
    TViewSettings() {
        ResetProgramState();
        ProgramState().FontName = "UiFace";
        SetThousandSeparatorChar(',');
    }
};

class GraphView : public ::testing::Test {
protected:
    void TearDown() override {
        ResetThousandSeparatorChar();
        ResetProgramState();
    }
    // A view whose only drawing besides the background, plot area and frame is
    // what the model's series and axes add: no x labels.
    void Bare() {
        view.x_jiku.clear();
        for (Tgraph_view::t_y_jiku& axis : view.y_jiku) {
            axis.style = 0;
        }
    }
    std::vector<TCanvasCall> DrawnLines() {
        out.backend.Clear();
        view.Draw(out.canvas, 0, 0, 639, 399); // scales 1: pixels are logical units
        return out.Of(TCanvasCall::Line);
    }

    TViewSettings settings_;
    Tgraph_model model;
    Tgraph_view view{&model};
    TViewCanvas out;
};

using TXY = std::pair<int, int>;
TXY From(const TCanvasCall& c) {
    return c.points.empty() ? TXY{-1, -1} : TXY{c.points[0].x, c.points[0].y};
}
TXY To(const TCanvasCall& c) {
    return c.points.size() < 2 ? TXY{-1, -1} : TXY{c.points[1].x, c.points[1].y};
}

TEST_F(GraphView, FreshViewAt640x400) {
    EXPECT_TRUE(view.Draw(out.canvas, 0, 0, 640, 400));
    EXPECT_DOUBLE_EQ(view.scale_h, 640.0 / 639.0);
    EXPECT_DOUBLE_EQ(view.scale_m, 1040.0 / 1038.0);

    const std::vector<TCanvasCall> fills = out.Of(TCanvasCall::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, TRect(0, 0, 640, 400));
    EXPECT_EQ(fills[0].brush.Color, 0xF0FBFFu);

    const std::vector<TCanvasCall> rects = out.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].rect, TRect(80, 30, 550, 350)); // plot area
    EXPECT_EQ(rects[0].brush.Color, 0xF0CAA6u);
    EXPECT_EQ(rects[0].pen.Style, psClear);
    EXPECT_EQ(rects[1].rect, TRect(80, 30, 550, 350)); // the outline, last but the items
    EXPECT_EQ(rects[1].brush.Style, bsClear);
    EXPECT_EQ(out.backend.calls.back().kind, TCanvasCall::Rectangle);

    // 15 intervals: grid lines k = 1 .. 14, nothing of axes or series.
    const std::vector<TCanvasCall> lines = out.Of(TCanvasCall::Line);
    ASSERT_EQ(lines.size(), 14u);
    for (int k = 1; k <= 14; ++k) {
        const int x = static_cast<int>((80 + k * 470.0 / 15) * 640.0 / 639.0);
        EXPECT_EQ(From(lines[k - 1]), (TXY{x, 30}));
        EXPECT_EQ(To(lines[k - 1]), (TXY{x, 350}));
        EXPECT_EQ(lines[k - 1].pen.Color, 0xFFFFFFu);
        EXPECT_EQ(lines[k - 1].pen.Style, psDot);
    }

    std::vector<std::string> expected;
    for (int label = 4; label <= 20; ++label) {
        expected.push_back(std::to_string(label));
    }
    EXPECT_EQ(out.Texts(), expected);
    // Font 14 x 1040 / 1038: 14 high, 7 a character. Labels at Y px of 355,
    // the unit one line lower, centred on the right side.
    const std::vector<TCanvasCall> texts = out.Of(TCanvasCall::Text);
    const TCanvasCall& four = texts[0];
    EXPECT_EQ(From(four), (TXY{static_cast<int>(80 * 640.0 / 639.0 - 3.5), 355}));
    EXPECT_EQ(four.font.Log.lfHeight, 14);
    EXPECT_EQ(four.font.Log.lfWeight, FW_BOLD);
    EXPECT_EQ(four.font.Log.lfFaceName, "UiFace");
    EXPECT_EQ(four.font.Color, 0xFF0000u);
    const TCanvasCall& unit = texts[16];
    EXPECT_EQ(unit.text, "20");
    EXPECT_EQ(From(unit), (TXY{static_cast<int>(550 * 640.0 / 639.0 - 7), 369}));
}

TEST_F(GraphView, LabelsInTheMiddleAndTextsThatAreNoNumbers) {
    view.sen_naka_flg = true;
    view.SetXLabels({"1000", "Jan", "", "2.5", "h"});
    view.Draw(out.canvas, 0, 0, 639, 399);
    // Numbers with 0 decimals and separators; a text that is no number as it stands.
    EXPECT_EQ(out.Texts(), (std::vector<std::string>{"1,000", "Jan", "3", "h"}));
    const std::vector<TCanvasCall> texts = out.Of(TCanvasCall::Text);
    // 3 intervals of 470 / 3; "Jan" (3 x 7 wide) centred in the second one.
    EXPECT_EQ(From(texts[1]).first, static_cast<int>(80 + 470.0 / 3 * 1.5 - 10.5));
    // Fewer than 3 labels: no grid, labels or unit.
    out.backend.Clear();
    view.SetXLabels({"4", "kW"});
    view.Draw(out.canvas, 0, 0, 639, 399);
    EXPECT_TRUE(out.Texts().empty());
    EXPECT_EQ(out.backend.Count(TCanvasCall::Line), 0u);
}

// The days of a month at a width where not every label fits: the labels
// drawn are the round ones, each day 10, 20 and 30 among them, as at any
// stride; labels that are no run of whole numbers keep every stride-th place.
TEST_F(GraphView, CrowdedDayLabelsKeepTheRoundDays) {
    std::vector<std::string> days;
    for (int d = 1; d <= 31; ++d) {
        days.push_back(std::to_string(d));
    }
    days.push_back("day");
    view.SetXLabels(days);
    for (int width : {200, 260, 330, 450}) {
        SCOPED_TRACE(width);
        out.backend.Clear();
        view.Draw(out.canvas, 0, 0, width, 399);
        std::vector<std::string> texts = out.Texts();
        ASSERT_FALSE(texts.empty());
        texts.erase(std::remove(texts.begin(), texts.end(), std::string("day")), texts.end());
        std::vector<int> drawn;
        for (const std::string& t : texts) {
            drawn.push_back(std::stoi(t));
        }
        ASSERT_LT(drawn.size(), 31u) << "every label fits: no thinning to look at";
        ASSERT_GE(drawn.size(), 3u);
        const int step = drawn[1] - drawn[0];
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i] % step, 0) << drawn[i];
        }
        for (int round : {10, 20, 30}) {
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), round), drawn.end()) << round;
        }
    }
    // Names, not a run of numbers: every other place from the first.
    view.SetXLabels({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                     "Nov", "Dec", "month"});
    out.backend.Clear();
    view.Draw(out.canvas, 0, 0, 200, 399);
    const std::vector<std::string> months = out.Texts();
    ASSERT_GE(months.size(), 2u);
    EXPECT_EQ(months[0], "Jan");
}

// A turned axis title is one run: the ideographic spaces that spread the
// characters of a built-in Japanese title go, beside another script they
// become one blank; English titles stay as they are.
TEST(GraphTurnedTitle, SpreadCharactersCloseUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"電　気　料　金 ($, built-in prices)", "電気料金 ($, built-in prices)"},
        {"電　力　　　[kW]", "電力 [kW]"},
        {"　　効　　　率　　", "効率"},
        {"制　御　率 (%)", "制御率 (%)"},
        {"Electricity bill ($)", "Electricity bill ($)"},
        {"a　b", "a b"},
        {"kWh", "kWh"},
        {"", ""},
        {"　", ""},
    };
    for (const auto& [title, drawn] : cases) {
        EXPECT_EQ(GraphTurnedTitleText(title), drawn) << title;
    }
}

TEST_F(GraphView, ItemsStayInLogicalUnitsAtAnyOrigin) {
    auto text = std::make_unique<Tgraph_item_text>();
    text->SetRect(100, 50, 200, 80);
    text->SetText("ABCD");
    text->style = 1;
    view.items.push_back(std::move(text));
    view.items.push_back(std::make_unique<Tgraph_item>());
    for (int round = 0; round < 2; ++round) {
        out.backend.Clear();
        view.Draw(out.canvas, 100, 60, 739, 459);
        const std::vector<TCanvasCall> rects = out.Of(TCanvasCall::Rectangle);
        ASSERT_EQ(rects.size(), 3u); // plot area, outline, the text item's frame
        // The fitted box (100, 50)-(100 + 28, 50 + 14) drawn at the origin (100, 60).
        EXPECT_EQ(rects[2].rect, TRect(197, 107, 231, 127));
        EXPECT_EQ(view.items[0]->item_rect, TRect(100, 50, 128, 64));
    }
    EXPECT_EQ(view.DrawItem(out.canvas, 1), 1);
    EXPECT_EQ(view.DrawItem(out.canvas, 2), 0);
    EXPECT_EQ(view.DrawItem(out.canvas, -1), 0);
}

// A text that follows another on its line starts two of its spaces after the
// other's end, and is set a size smaller at a time until it ends within the
// drawing; its own box and size stay as they were. The recording canvas
// measures a character as half its height: the title of size 16 at x 10 takes
// 8 units a character, the subtitle of size 14 at x 150 seven and its two
// spaces 14.
TEST_F(GraphView, AFollowingTextStartsAfterItsLeaderAndEndsWithinTheDrawing) {
    struct TFollowCase {
        const char* title;
        int subtitleLength;
        bool bound;
        int x;      // where the subtitle is drawn
        int height; // in what size
    };
    const TFollowCase cases[] = {
        {"AB", 20, true, 150, 14},                   // the title ends at 26
        {"Annual transition XY", 20, true, 184, 14}, // ends at 170: 170 + 14
        // 80 characters from 184 in the 455 units left: 80 x 7 and 80 x 6
        // (sizes 13 and 12) are too wide, 80 x 5 fits.
        {"Annual transition XY", 80, true, 184, 11},
        {"Annual transition XY", 80, false, 150, 14}, // unbound: as its settings say
    };
    for (const TFollowCase& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.subtitleLength));
        view.items.clear();
        auto title = std::make_unique<Tgraph_item_text>();
        title->SetRect(10, 6, 10, 6);
        title->SetFontSize(16);
        title->SetText(c.title);
        auto subtitle = std::make_unique<Tgraph_item_text>();
        subtitle->SetRect(150, 8, 150, 8);
        subtitle->SetFontSize(14);
        subtitle->SetText(std::string(static_cast<std::size_t>(c.subtitleLength), 'r'));
        view.items.push_back(std::move(title));
        view.items.push_back(std::move(subtitle));
        ASSERT_TRUE(view.SetItemFollows(1, c.bound ? 0 : -1));
        out.backend.Clear();
        view.Draw(out.canvas, 0, 0, 639, 399);
        const auto& kept = dynamic_cast<const Tgraph_item_text&>(*view.items[1]);
        const std::vector<TCanvasCall> texts = out.Of(TCanvasCall::Text);
        const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const TCanvasCall& call) {
            return call.text == kept.text;
        });
        ASSERT_NE(drawn, texts.end());
        ASSERT_FALSE(drawn->points.empty());
        EXPECT_EQ(drawn->points[0].x, c.x);
        EXPECT_EQ(std::abs(drawn->font.Height()), c.height);
        EXPECT_EQ(kept.item_rect.left, 150);
        EXPECT_EQ(kept.font_size, 14);
    }
    EXPECT_FALSE(view.SetItemFollows(5, 0));
}

TEST_F(GraphView, SettersCheckTheirIndexes) {
    EXPECT_FALSE(view.SetSeriesColor(8, 0, 1));
    EXPECT_FALSE(view.SetSeriesPattern(0, 5, 1));
    EXPECT_FALSE(view.SetSeriesWidth(-1, 0, 3));
    EXPECT_FALSE(view.SetAxisRange(8, 0, 1, 1));
    EXPECT_FALSE(view.SetAxisX(-1, 5));
    EXPECT_FALSE(view.SetAxisTitle(8, "x"));
    EXPECT_EQ(view.SetItemText(0, "x"), 0);
    EXPECT_EQ(view.SetItemRect(0, 1, 2, 3, 4), 0);
    EXPECT_EQ(view.SetItemColor(0, 1), 0);
    EXPECT_EQ(view.AddItemLegendRow(0, 0, 0, "x"), 0);

    EXPECT_TRUE(view.SetSeriesColor(7, 4, 0x123456));
    EXPECT_EQ(view.y_jiku[7].keiretsu[4].sen_color, 0x123456u);
    EXPECT_EQ(view.y_jiku[7].keiretsu[4].bou_color, 0x123456u);
    EXPECT_TRUE(view.SetSeriesPattern(1, 1, -3));
    EXPECT_EQ(view.y_jiku[1].keiretsu[1].sen_pattern, -3);
    EXPECT_EQ(view.SetFrameRect(-1, 40, -1, -1), 1);
    EXPECT_EQ(view.waku_rect, TRect(80, 40, 550, 350));

    view.items.push_back(std::make_unique<Tgraph_item_text>());
    EXPECT_EQ(view.SetItemText(0, "kWh"), 1);
    EXPECT_EQ(view.SetItemRect(0, 1, 2, 3, 4), 1);
    EXPECT_EQ(view.ClearItemLegendRows(0), 0); // not a legend

    // The axes of a fresh view.
    EXPECT_EQ(view.y_jiku[1].style, 1);
    EXPECT_EQ(view.y_jiku[1].sen_color, 0xFFFFFFu);
    EXPECT_EQ(view.y_jiku[2].x, 15);
    EXPECT_EQ(view.y_jiku[3].x, 600);
    EXPECT_EQ(view.y_jiku[4].style, 2);
    EXPECT_EQ(view.y_jiku[0].title_font_name, "UiFace");
}

// One y axis range: the labels from the bottom up, the top one last.
struct TAxisCase {
    int jiku;
    double min;
    double max;
    double haba;
    int decimal;
    std::vector<std::string> labels;
};

void PrintTo(const TAxisCase& c, std::ostream* os) {
    *os << "axis " << c.jiku << " " << c.min << " to " << c.max << " step " << c.haba;
}

class GraphViewAxis : public GraphView, public ::testing::WithParamInterface<TAxisCase> {};

TEST_P(GraphViewAxis, LabelsAndDecimals) {
    const TAxisCase& c = GetParam();
    Bare();
    view.y_jiku[c.jiku].style = 2;
    view.y_jiku[c.jiku].decimal = c.decimal;
    view.SetAxisRange(c.jiku, c.min, c.max, c.haba);
    model.SetValues(c.jiku, 1, {1.0, 2.0});
    view.Draw(out.canvas, 0, 0, 639, 399);
    EXPECT_EQ(out.Texts(), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GraphViewAxis,
    ::testing::Values(TAxisCase{0, 0, 10, 2, 1, {"0", "2", "4", "6", "8", "10"}},
                      TAxisCase{0, 0, 1, 0.2, 3, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
                      TAxisCase{1, 0, 40, 10, 1, {"0", "10", "20", "30", "40"}},
                      TAxisCase{0, 0, 0.01, 0.0025, 1, {"0.00", "0.00", "0.00", "0.00", "0.01"}},
                      TAxisCase{0, 0, 1000, 250, 0, {"0", "250", "500", "750", "1,000"}},
                      // A range of 50 and more keeps the axis' own decimals; below it
                      // they follow the range (49 by 7: whole numbers).
                      TAxisCase{0, 0, 50, 10, 2, {"0.00", "10.00", "20.00", "30.00", "40.00", "50.00"}},
                      TAxisCase{0, 0, 49, 7, 2, {"0", "7", "14", "21", "28", "35", "42", "49"}},
                      TAxisCase{2, -50, 50, 25, 0, {"-50", "-25", "0", "25", "50"}},
                      TAxisCase{7, 0, 1001, 100, 1, {"0", "---"}},
                      TAxisCase{7, 0, 1000, 500, 0, {"0", "500", "1,000"}},
                      // A step that is not positive: no ticks, the top label only.
                      TAxisCase{0, 0, 10, 0, 1, {"10"}},
                      TAxisCase{0, 0, 10, -2, 1, {"10.0"}}, // -19 is no multiple of 10
                      TAxisCase{0, 0, 10, std::nan(""), 1, {"10"}}));

TEST_F(GraphView, TicksSidesAndTitleOfAnAxis) {
    Bare();
    view.y_jiku[0].style = 2;
    view.y_jiku[0].decimal = 0;
    view.SetAxisRange(0, 0, 100, 50);
    view.SetAxisTitle(0, "kW");
    model.SetValues(0, 1, {1.0, 2.0});
    model.SetKeiUsed(0, 1, true);
    view.y_jiku[0].keiretsu[1].style = 0; // axis only
    const std::vector<TCanvasCall> lines = DrawnLines();
    // Axis 0 on the frame's left side, ticks into the plot area at 0, 50 and the top.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(From(lines[0]), (TXY{80, 350}));
    EXPECT_EQ(To(lines[0]), (TXY{86, 350}));
    EXPECT_EQ(From(lines[1]), (TXY{80, 190}));
    EXPECT_EQ(From(lines[2]), (TXY{80, 30}));
    const std::vector<TCanvasCall> texts = out.Of(TCanvasCall::Text);
    // Labels right-aligned at 74, centred on the tick; the widest label "100"
    // is 3 x 7 wide, so the title (upward) ends 2 short of 74 - 21.
    auto find = [&](const std::string& text) {
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const TCanvasCall& c) { return c.text == text; });
        EXPECT_NE(it, texts.end()) << text;
        return it != texts.end() ? *it : TCanvasCall{};
    };
    EXPECT_EQ(From(find("50")), (TXY{74 - 14, 190 - 7}));
    EXPECT_EQ(From(find("100")), (TXY{74 - 21, 30 - 7}));
    const TCanvasCall title = find("kW");
    EXPECT_EQ(title.font.Log.lfEscapement, 900);
    EXPECT_EQ(From(title).first, 74 - 21 - 2 - 14); // its right edge at 51, 14 high
    EXPECT_EQ(From(title).second, 190 + 7);         // centred: 14 long, upwards
}

TEST_F(GraphView, GridLinesOfAnAxisCrossThePlotAtEachStepAboveItsBottom) {
    Bare();
    view.y_jiku[0].style = 1;
    view.y_jiku[0].decimal = 0;
    view.SetAxisRange(0, 0, 100, 25);
    model.SetValues(0, 1, {1.0, 2.0});
    model.SetKeiUsed(0, 1, true);
    view.y_jiku[0].keiretsu[1].style = 0; // axis only
    const std::vector<TCanvasCall> lines = DrawnLines();
    // 25, 50 and 75 of 0 to 100 over the frame's 320 pixels, each from its
    // left side to its right; the frame itself is the line at 0 and at 100.
    ASSERT_EQ(lines.size(), 3u);
    const int ys[] = {270, 190, 110};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(From(lines[i]), (TXY{80, ys[i]})) << i;
        EXPECT_EQ(To(lines[i]), (TXY{550, ys[i]})) << i;
    }
}

TEST_F(GraphView, ATinyStepEndsAfterAFewThousandTicks) {
    Bare();
    view.SetAxisRange(0, 0, 100, 1e-9);
    model.SetValues(0, 0, {1.0});
    view.Draw(out.canvas, 0, 0, 639, 399);
    EXPECT_EQ(out.Texts().size(), 2001u); // 2000 ticks and the top
}

TEST_F(GraphView, ATinyRangePutsTheTicksAtTheBottomNotTheSeries) {
    Bare();
    view.y_jiku[0].style = 2;
    view.SetAxisRange(0, 0, 0.0002, 0.00005);
    model.SetValues(0, 0, {0.0, 0.0002});
    const std::vector<TCanvasCall> lines = DrawnLines();
    // Four ticks, all at the bottom, the top tick, then the series to the top.
    ASSERT_EQ(lines.size(), 6u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(From(lines[i]).second, 350);
    }
    EXPECT_EQ(From(lines[4]).second, 30);
    EXPECT_EQ(From(lines[5]), (TXY{80, 350}));
    EXPECT_EQ(To(lines[5]), (TXY{550, 30}));
}

TEST_F(GraphView, AGapValueJoinsItsNeighbours) {
    Bare();
    view.SetAxisRange(0, 0, 100, 20);
    model.SetValues(0, 0, {10.0, 1e-10, 30.0, 40.0});
    const std::vector<TCanvasCall> lines = DrawnLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(From(lines[0]), (TXY{80, 318}));
    EXPECT_EQ(To(lines[0]), (TXY{80 + 2 * 470 / 3, 254}));
    EXPECT_EQ(lines[0].pen.Color, 0x0000FFu);
    EXPECT_EQ(lines[0].pen.Style, psSolid);
    EXPECT_EQ(To(lines[1]), (TXY{550, 222}));
}

TEST_F(GraphView, BarsStandSideBySide) {
    Bare();
    for (int k : {0, 1}) {
        view.y_jiku[0].keiretsu[k].style = 2;
        view.y_jiku[0].keiretsu[k].bou_color = k == 0 ? 0x00AA00 : 0xAA0000;
    }
    view.SetAxisRange(0, 0, 100, 20);
    model.SetValues(0, 0, {10, 20, 30});
    model.SetValues(0, 1, {40, 50, 60});
    DrawnLines();
    std::vector<TCanvasCall> bars = out.Of(TCanvasCall::Rectangle);
    bars.erase(bars.begin()); // the plot area
    bars.pop_back();          // the outline
    ASSERT_EQ(bars.size(), 6u);
    std::sort(bars.begin(), bars.end(),
              [](const TCanvasCall& a, const TCanvasCall& b) { return a.rect.left < b.rect.left; });
    const double bw = 470.0 / 6;
    const int heights[6] = {10, 40, 20, 50, 30, 60}; // A0, B0, A1, B1, A2, B2
    for (int u = 0; u < 6; ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(bars[u].rect, TRect(static_cast<int>(80 + u * bw), 350 - heights[u] * 32 / 10,
                                      static_cast<int>(80 + (u + 1) * bw), 350));
        EXPECT_EQ(bars[u].brush.Color, u % 2 == 0 ? 0x00AA00u : 0xAA0000u);
        EXPECT_EQ(bars[u].pen.Color, 0u);
    }

    // A used bar series without values still takes its index.
    model.SetValues(0, 0, {});
    DrawnLines();
    bars = out.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_EQ(bars[1].rect.left, static_cast<int>(80 + 470.0 / 3));
}

TEST_F(GraphView, TheStepLineGoesAcrossFirst) {
    Bare();
    view.y_jiku[7].keiretsu[0].style = 0; // drawn whatever its style
    view.SetAxisRange(7, 0, 100, 20);
    model.SetValues(7, 0, {10, 10, 50, 20});
    // The series' own lines, without those of axis 7.
    auto seriesLines = [&] {
        std::vector<TCanvasCall> lines = DrawnLines();
        std::erase_if(lines, [](const TCanvasCall& c) { return c.pen.Color != 0x0000FF; });
        return lines;
    };
    const std::vector<TCanvasCall> lines = seriesLines();
    const int x1 = 80 + 470 / 3;
    const int x2 = static_cast<int>(80 + 2 * 470.0 / 3);
    const std::vector<std::pair<TXY, TXY>> expected = {{{80, 318}, {x1, 318}},
                                                       {{x1, 318}, {x2, 318}},
                                                       {{x2, 318}, {x2, 190}},
                                                       {{x2, 190}, {550, 190}},
                                                       {{550, 190}, {550, 286}}};
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(From(lines[i]), expected[i].first) << i;
        EXPECT_EQ(To(lines[i]), expected[i].second) << i;
    }
    // Above 1000 the rate has no step line.
    view.SetAxisRange(7, 0, 1001, 20);
    EXPECT_TRUE(seriesLines().empty());
}

TEST_F(GraphView, XValuesWithTheirEdgePoints) {
    Bare();
    view.SetAxisRange(0, 0, 100, 20);
    struct TXCase {
        const char* name;
        std::vector<double> values;
        std::vector<double> x;
        std::vector<TXY> points;
    };
    const TXCase cases[] = {
        // The first point at position 0 on the line through points 0 and 1, the
        // last at position 1 on the line through the last two.
        {"edges", {10, 20, 30}, {0.25, 0.5, 1.25}, {{80, 350}, {315, 286}, {550, 264}}},
        {"inside", {10, 20, 30}, {0.0, 0.5, 0.75}, {{80, 318}, {315, 286}, {432, 254}}},
        // Points beyond a short x list are placed by their index.
        {"short list",
         {10, 20, 30, 40},
         {0.0, 0.1},
         {{80, 318}, {127, 286}, {393, 254}, {550, 222}}},
        // Both edge points at one position: the point keeps its own value.
        {"equal edges", {10, 20, 30}, {0.3, 0.3, 0.6}, {{80, 318}, {221, 286}, {362, 254}}},
    };
    for (const TXCase& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetValues(0, 0, c.values);
        model.SetXValues(c.x);
        const std::vector<TCanvasCall> lines = DrawnLines();
        ASSERT_EQ(lines.size(), c.points.size() - 1);
        EXPECT_EQ(From(lines[0]), c.points[0]);
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            EXPECT_EQ(To(lines[i - 1]), c.points[i]) << i;
        }
    }
}

class TRecordingPicture : public IChartPicture {
public:
    explicit TRecordingPicture(std::vector<TRect>* drawn) : drawn_(drawn) {}
    int Width() const override { return 10; }
    int Height() const override { return 10; }
    void Draw(TCanvas&, const TRect& dest) const override { drawn_->push_back(dest); }

private:
    std::vector<TRect>* drawn_;
};

class TRecordingLoader : public IChartImageLoader {
public:
    std::vector<std::string> paths;
    std::vector<TRect> drawn;
    bool fails = false;
    std::unique_ptr<IChartPicture> Load(const std::string& path) override {
        paths.push_back(path);
        return fails ? nullptr : std::make_unique<TRecordingPicture>(&drawn);
    }
};

TEST_F(GraphView, BackgroundPictureByItsExtension) {
    TRecordingLoader loader;
    SetChartImageLoader(&loader);
    view.back_file_flg = true;
    struct TPictureCase {
        const char* path;
        bool fails;
        bool drawn;
    };
    const TPictureCase cases[] = {{"back.BMP", false, true}, {"dir/back.Jpeg", false, true},
                                  {"back.jpg", false, true}, {"back.png", false, false},
                                  {"back", false, false},    {"missing.bmp", true, false}};
    for (const TPictureCase& c : cases) {
        SCOPED_TRACE(c.path);
        loader.drawn.clear();
        loader.fails = c.fails;
        view.back_file_path = c.path;
        out.backend.Clear();
        EXPECT_EQ(view.DrawBackground(out.canvas, TRect(0, 0, 320, 200)), c.drawn);
        EXPECT_EQ(loader.drawn.size(), c.drawn ? 1u : 0u);
        EXPECT_TRUE(out.backend.calls.empty()); // never the colour instead
    }
    EXPECT_EQ(loader.paths.size(), 4u); // other extensions are not even loaded
    SetChartImageLoader(nullptr);
}

} // namespace

} // namespace graphs_graphview_test_file

namespace graphs_graphview_moved_legend_test_file {

namespace {

// A legend over the bars moves to a free corner of the plot area; drawn at
// another origin, it lands at the same place of the graph, moved with it.
TEST(GraphViewMovedLegend, AMovedLegendMovesWithTheDrawing) {
    ResetProgramState();
    Tgraph_model model;
    Tgraph_view view{&model};
    view.SetAxisRange(0, 0, 10, 5);
    // Tall bars over the left half, nothing on the right.
    model.SetValues(0, 0, {10.0, 10.0, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0});
    model.SetKeiUsed(0, 0, true);
    view.y_jiku[0].keiretsu[0].style = 2;
    auto legend = std::make_unique<Tgraph_item_legend>(&view);
    legend->style = 1;
    legend->SetRect(100, 50, 100, 50);
    legend->AddLegendRow(0, 0, "bars");
    view.items.push_back(std::move(legend));
    auto legendText = [&](int left, int top) {
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        view.Draw(canvas, left, top, left + 639, top + 399);
        for (const TCanvasCall& call : backend.Of(TCanvasCall::Text)) {
            if (call.text == "bars") {
                return call.points[0];
            }
        }
        return TPoint{-1, -1};
    };
    const TPoint atOrigin = legendText(0, 0);
    ASSERT_GE(atOrigin.x, 0);
    EXPECT_GT(atOrigin.x, 300); // moved off the bars to the right
    const TPoint moved = legendText(200, 100);
    EXPECT_NEAR(moved.x - atOrigin.x, 200, 1);
    EXPECT_NEAR(moved.y - atOrigin.y, 100, 1);
    ResetProgramState();
}

// Two legends over the bars each find a corner of their own: the second
// keeps off the corner the first took, and neither hides the other.
TEST(GraphViewMovedLegend, TwoMovedLegendsTakeDifferentCorners) {
    ResetProgramState();
    Tgraph_model model;
    Tgraph_view view{&model};
    view.SetAxisRange(0, 0, 10, 5);
    model.SetValues(0, 0, {10.0, 10.0, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0});
    model.SetKeiUsed(0, 0, true);
    view.y_jiku[0].keiretsu[0].style = 2;
    for (const char* text : {"first", "second"}) {
        auto legend = std::make_unique<Tgraph_item_legend>(&view);
        legend->style = 1;
        legend->SetRect(100, 50, 100, 50);
        legend->AddLegendRow(0, 0, text);
        view.items.push_back(std::move(legend));
    }
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    view.Draw(canvas, 0, 0, 639, 399);
    auto* first = dynamic_cast<Tgraph_item_legend*>(view.items[0].get());
    auto* second = dynamic_cast<Tgraph_item_legend*>(view.items[1].get());
    ASSERT_TRUE(first && second);
    const TRect a = first->drawnRect;
    const TRect b = second->drawnRect;
    const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    EXPECT_FALSE(overlap) << a.left << "," << a.top << " " << b.left << "," << b.top;
    EXPECT_GT(a.left, 300); // the free corner on the right
    // Drawn again, they take the same places.
    view.Draw(canvas, 0, 0, 639, 399);
    EXPECT_EQ(first->drawnRect.left, a.left);
    EXPECT_EQ(second->drawnRect.left, b.left);
    ResetProgramState();
}

// A label font from a settings file can be of any size: with the lowest
// height the labels' extents reach the end of the int range, and their boxes
// are held at it (they were turned inside out), so a legend keeps off them.
TEST(GraphViewMovedLegend, LabelsOfAnyFontSizeHoldTheirBoxesInTheIntRange) {
    ResetProgramState();
    // Right of the frame, where the labels of axis 1 stand; clear of them at 14.
    const TRect right(600, 150, 620, 170);
    for (const int32_t size : {14, std::numeric_limits<int32_t>::min()}) {
        Tgraph_model model;
        model.SetKeiUsed(1, 0, true);
        Tgraph_view view{&model};
        view.SetAxisRange(1, 10, 20, 5); // labels of two characters, each as wide as the range
        view.y_jiku[1].font_size = size;
        auto legend = std::make_unique<Tgraph_item_legend>(&view);
        legend->style = 1;
        legend->SetRect(100, 50, 100, 50);
        legend->AddLegendRow(0, 0, "row");
        view.items.push_back(std::move(legend));
        TRecordingCanvasBackend backend;
        TCanvas canvas(&backend);
        ASSERT_TRUE(view.Draw(canvas, 0, 0, 639, 399));
        EXPECT_EQ(view.CoversLabels(right), size != 14) << size;
    }
    ResetProgramState();
}

} // namespace

} // namespace graphs_graphview_moved_legend_test_file
