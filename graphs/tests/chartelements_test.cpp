/*
 * Exercises what is placed on or around a chart: text labels, pictures, the legend, the data plot
 * that fills it and the stored money unit. Drawing goes to a recording canvas and pictures come
 * from a fake loader that logs their target rectangles, so no image is decoded. The picture tests
 * depend on two process-wide settings, program folder and image loader, which the fixture sets
 * before each test and resets after it. The money tests write small binary files of 32-bit words,
 * in sections of tag, length and body, and scan them again.
 */
#include "core/programstate.h"
#include "graphs/chartelements.h"
#include "graphs/chartlegend.h"
#include "graphs/chartsurface.h"
#include "graphs/plotchart.h"
#include "graphs/tests/charttesthelp.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace graphs_chartelements_test_file {

namespace {

using Kind = TCanvasCall::TKind;

// A picture of a given size that records where it was drawn.
struct TFakePicture : IChartPicture {
    int w;
    int h;
    // Owned by the loader and shared by the pictures it makes, so it must outlive them. In the
    // fixture the loader is a member, while the items are locals of the test body and go first.
    std::vector<TRect>* drawn;
    TFakePicture(int width, int height, std::vector<TRect>* log)
        : w(width), h(height), drawn(log) {}
    int Width() const override { return w; }
    int Height() const override { return h; }
    void Draw(TCanvas& canvas, const TRect& dest) const override {
        // dest is const, so a copy is passed to ResolveChartTarget, and the log receives what that
        // call leaves in it.
        TRect r = dest;
        ResolveChartTarget(canvas, r);
        drawn->push_back(r);
    }
};

// Returns a picture for any path without opening the file. When a load is refused, as for
// "gone.png", the refusal therefore comes from the item's own code and not from here.
struct TFakeLoader : IChartImageLoader {
    int w = 200;
    int h = 100;
    std::vector<TRect> drawn;
    std::vector<std::string> asked;
    std::unique_ptr<IChartPicture> Load(const std::string& path) override {
        asked.push_back(path);
        return std::make_unique<TFakePicture>(w, h, &drawn);
    }
};

// A program folder with one picture file for the item tests.
class ChartItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs from sharing a folder. The picture file holds a
        // single letter: it must exist under its name, but its content is not read.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vsm_graphs_items_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "photo.png") << "x";
        previousFolder_ = ProgramFolder();
        SetProgramFolder(folder_.string());
        SetChartImageLoader(&loader_);
    }
    void TearDown() override {
        // The loader is a member and dies with the fixture; the global pointer would be left
        // dangling if it were not cleared here.
        SetChartImageLoader(nullptr);
        SetProgramFolder(previousFolder_);
        std::filesystem::remove_all(folder_);
    }
    TFakeLoader loader_;
    std::filesystem::path folder_;
    std::string previousFolder_;
};

// A line break ends a line and does not open another, so "A\r\nB\n" has two lines, and the
// carriage return adds no length. A blank line in between does count, and a separator takes up one
// more: 3 + 1 = 4. Fourteen lines are cut to twelve.
TEST(ChartTextTest, CountLines) {
    struct TCase {
        std::string text;
        int lines;
        int longest;
    };
    const TCase cases[] = {
        {"", 0, 0}, {"A\r\nB\n", 2, 1}, {"abc", 1, 3}, {"ab\n\ncdef", 3, 4}, {"日本\nx", 2, 4},
    };
    // Lengths are bytes of the ANSI code page: a Japanese character counts two.
    {
        const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
        for (const TCase& tc : cases) {
            TText t(nullptr);
            t.labelText = tc.text;
            const TLineCount c = t.CountLines();
            EXPECT_EQ(c.lineCount, tc.lines) << tc.text;
            EXPECT_EQ(c.maxLineLen, tc.longest) << tc.text;
        }
    }
    TText t(nullptr);
    t.labelText = "a\nb\nc";
    t.separator[0] = 1;
    EXPECT_EQ(t.CountLines().lineCount, 4);
    std::string fourteen;
    for (int i = 0; i < 14; ++i) {
        fourteen += "line\n";
    }
    t.separator.fill(0);
    t.labelText = fourteen;
    EXPECT_EQ(t.CountLines().lineCount, 12);
}

// The stored box is 1 by 1, so drawing fits its own rectangle to the text. The shadow, drawn
// first, is the frame moved by 6 both ways. None of this is written back. The percent signs must
// come through untouched, since a printf-style call would take "%s%n" as requests for arguments.
TEST(ChartTextTest, DrawingFitsAFrameWithoutChangingTheLabel) {
    TChartTestCanvas c;
    TText t(nullptr);
    t.visible = 1;
    t.frameStyle = 1;
    t.left = 10;
    t.top = 20;
    t.right = 11;
    t.bottom = 21;
    t.direction = 7;
    t.labelText = "%s%n 50%\nB";
    t.DrawFramed(c.canvas, 1.0f, 1.0f, 0, 0);
    // The text is drawn as it stands, line by line, and the label keeps its record.
    const auto texts = c.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "%s%n 50%");
    EXPECT_EQ(t.direction, 7);
    EXPECT_EQ(t.right, 11);
    EXPECT_EQ(t.bottom, 21);
    // The frame is 5 pixels around the fitted rectangle: 8 characters of 6 pixels, 2 lines of 12.
    const auto rects = c.backend.Of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].rect, (TRect{5, 15, 10 + 48 + 5, 20 + 24 + 5}));
    EXPECT_EQ(rects[0].rect, (TRect{11, 21, 10 + 48 + 11, 20 + 24 + 11}));

    // An empty label still shows its frame around the empty rectangle.
    TChartTestCanvas d;
    t.labelText.clear();
    t.DrawFramed(d.canvas, 1.0f, 1.0f, 0, 0);
    EXPECT_TRUE(d.Texts().empty());
    ASSERT_EQ(d.backend.Count(Kind::Rectangle), 2u);
    // Without text the fitted box shrinks to the point 10, 20, and 5 pixels around it give 5, 15
    // to 15, 25. The stored right and bottom play no part.
    EXPECT_EQ(d.backend.Of(Kind::Rectangle)[1].rect, (TRect{5, 15, 15, 25}));
}

TEST(ChartTextTest, RotatedLabelsAndSeparators) {
    TChartTestCanvas c;
    TText t(nullptr);
    t.visible = 1;
    t.frameStyle = 0;
    t.direction = 1;
    t.left = 100;
    t.top = 50;
    t.labelText = "ab\ncd";
    t.separator[0] = 1;
    t.Draw(c.canvas, 1.0f, 1.0f, 0, 0, true);
    const auto texts = c.backend.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // lfEscapement counts tenths of a degree, so 900 is a quarter turn and the lines then follow
    // each other along x.
    EXPECT_EQ(texts[0].font.Log.lfEscapement, 900);
    // Line 0 in slot 0, the separator in slot 1, line 1 in slot 2 (12-pixel slots).
    EXPECT_EQ(texts[0].points[0].x, 100);
    EXPECT_EQ(texts[1].points[0].x, 124);
    EXPECT_EQ(c.backend.Count(Kind::Rectangle), 0u);
    EXPECT_EQ(c.backend.Count(Kind::Line), 2u);
}

TEST(ChartTextTest, BalloonFrameWithAndWithoutPointer) {
    for (int dir : {-1, 0, 1, 2, 3}) {
        TChartTestCanvas c;
        TText t(nullptr);
        t.visible = 1;
        t.frameStyle = 2;
        t.pointerDir = dir;
        t.left = 100;
        t.top = 100;
        t.labelText = "Hi";
        // A pointerDir of -1 means no pointer. The body takes 1 + 1 + 4 = 6 polygons and a pointer
        // in any of the four directions adds 1 + 1 + 5 = 7.
        t.DrawFramed(c.canvas, 1.0f, 1.0f, 0, 0);
        // Shadow, face, four bevels; with a pointer its shadow, face and five bevels.
        EXPECT_EQ(c.backend.Count(Kind::Polygon), dir < 0 ? 6u : 13u) << dir;
    }
}

TEST_F(ChartItemTest, KeepAspectStretchesByWidth) {
    TChartTestCanvas c;
    Titem item(nullptr);
    // The file is found by its bare name in the program folder, while picturePath keeps the full
    // path it was given. The 200 by 100 picture then takes the width of the box, and its height
    // follows: 100 * 100 / 200 = 50.
    ASSERT_TRUE(item.LoadPictureFrom("C:\\Somewhere\\photo.png"));
    EXPECT_EQ(item.picturePath, "C:\\Somewhere\\photo.png");
    item.visible = 1;
    item.frameStyle = 0;
    item.left = 0;
    item.top = 0;
    item.right = 100;
    item.bottom = 100;
    item.Draw(c.canvas, 1.0f, 1.0f, 0, 0);
    ASSERT_EQ(loader_.drawn.size(), 1u);
    EXPECT_EQ(loader_.drawn[0], (TRect{0, 0, 100, 50}));
    item.keepAspect = 0;
    item.Draw(c.canvas, 1.0f, 1.0f, 0, 0);
    EXPECT_EQ(loader_.drawn[1], (TRect{0, 0, 100, 100}));
}

// Equal corners leave no box to scale into, so the natural size of 200 by 100 is used from 10 + 5
// = 15 on. The item's fields stay as they were; had the size been stored, the box would no longer
// be empty at the next drawing.
TEST_F(ChartItemTest, EmptyBoxTakesThePictureSizeForTheDrawingOnly) {
    TChartTestCanvas c;
    Titem item(nullptr);
    item.picturePath = "photo.png";
    ASSERT_TRUE(item.LoadPicture());
    item.visible = 1;
    item.frameStyle = 1;
    item.left = 10;
    item.top = 10;
    item.right = 10;
    item.bottom = 10;
    item.pictureLeft = 20;
    item.pictureWidth = 30;
    item.Draw(c.canvas, 1.0f, 1.0f, 5, 5);
    ASSERT_EQ(loader_.drawn.size(), 1u);
    EXPECT_EQ(loader_.drawn[0], (TRect{15, 15, 215, 115}));
    EXPECT_EQ(item.right, 10);
    EXPECT_EQ(item.bottom, 10);
    EXPECT_EQ(item.pictureLeft, 20);
    EXPECT_EQ(item.pictureWidth, 30);
    // The frame goes round the picture's natural size.
    EXPECT_EQ(c.backend.Of(Kind::Rectangle)[1].rect, (TRect{10, 10, 220, 120}));
}

// A refused load leaves the earlier path in place. Setting picturePath directly then names a file
// that is not there, and the photo loaded before must not appear instead. The frame still goes
// round the box, but the caption is left out although showCaption is set.
TEST_F(ChartItemTest, MissingPictureStillDrawsItsFrame) {
    TChartTestCanvas c;
    Titem item(nullptr);
    ASSERT_TRUE(item.LoadPictureFrom("photo.png"));
    // The file goes away (or never was, for a path the item was given).
    EXPECT_FALSE(item.LoadPictureFrom("gone.png"));
    EXPECT_EQ(item.picturePath, "photo.png");
    item.picturePath = "gone.png";
    item.visible = 1;
    item.frameStyle = 1;
    item.left = 10;
    item.top = 10;
    item.right = 60;
    item.bottom = 40;
    item.showCaption = 1;
    item.labelText = "caption";
    item.Draw(c.canvas, 1.0f, 1.0f, 0, 0);
    EXPECT_TRUE(loader_.drawn.empty());
    ASSERT_EQ(c.backend.Count(Kind::Rectangle), 2u);
    EXPECT_EQ(c.backend.Of(Kind::Rectangle)[1].rect, (TRect{5, 5, 65, 45}));
    EXPECT_TRUE(c.Texts().empty());
}

// captionX and captionY are percentages of the box: 50 of 200 is x 100 and 10 of 100 is y 10. The
// next line follows 12 pixels lower.
TEST_F(ChartItemTest, CaptionLinesAtTheirPercentPoint) {
    TChartTestCanvas c;
    Titem item(nullptr);
    ASSERT_TRUE(item.LoadPictureFrom("photo.png"));
    item.visible = 1;
    item.frameStyle = 0;
    item.right = 200;
    item.bottom = 100;
    item.showCaption = 1;
    item.captionX = 50;
    item.captionY = 10;
    item.labelText = "one\r\ntwo";
    item.Draw(c.canvas, 1.0f, 1.0f, 0, 0);
    const auto texts = c.backend.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "one");
    EXPECT_EQ(texts[0].points[0].x, 100);
    EXPECT_EQ(texts[0].points[0].y, 10);
    EXPECT_EQ(texts[1].points[0].y, 22);
}

// Rows are 21 pixels apart. The returned rectangle starts at 0, 0 and ends 28 below the last row's
// y; its right side depends on the longest text, here the 6 letters of "Energy". Without rows
// nothing is drawn, yet a rectangle still comes back.
TEST(ChartLegendTest, RowsAndCoveredRectangle) {
    TChartTestCanvas c;
    c.canvas.Font.SetHeight(-12);
    THanrei legend(nullptr);
    EXPECT_EQ(legend.elementKind, kElementLegend);
    TRect empty = legend.Draw(c.canvas, 50, 100, 1.0f);
    EXPECT_TRUE(c.backend.calls.empty());
    EXPECT_EQ(empty, (TRect{0, 0, 50 + 36, 100 + 28}));
    legend.legendRows = {{"Power", 0, 1, 0x0000FF}, {"Energy", 1, 2, 0x00FF00}, {"Plain", 3, 0, 0}};
    const TRect r = legend.Draw(c.canvas, 50, 100, 1.0f);
    std::vector<int> rows;
    for (const TCanvasCall& t : c.backend.Of(Kind::Text)) {
        if (t.font.Color == legend.textColor) {
            rows.push_back(t.points[0].y);
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{100, 121, 142}));
    EXPECT_EQ(r, (TRect{0, 0, 50 + 48 + (6 + 6) * 6, 142 + 28}));
    // The bar row is a hatched swatch.
    const auto rects = c.backend.Of(Kind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.Style, bsFDiagonal);
}

// A row writes its text twice, so indexes 1 and 3 are the second texts of the two calls. If the
// canvas font were not put back, the second call would scale -24 again and give -48.
TEST(ChartLegendTest, FontScaledFromTheCanvasFontEachTime) {
    TChartTestCanvas c;
    c.canvas.Font.SetHeight(-12);
    THanrei legend(nullptr);
    legend.legendRows = {{"A", 3, 0, 0}};
    legend.Draw(c.canvas, 0, 0, 2.0f);
    legend.Draw(c.canvas, 0, 0, 2.0f);
    const auto texts = c.backend.Of(Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].font.Log.lfHeight, -24);
    EXPECT_EQ(texts[3].font.Log.lfHeight, -24);
    EXPECT_EQ(c.canvas.Font.Log.lfHeight, -12);
}

TEST(ChartLegendTest, UnknownLineStyleDrawsSolid) {
    EXPECT_EQ(LegendLinePattern(3), 0x00FF);
    EXPECT_EQ(LegendLinePattern(6), 0xFFFF);
    EXPECT_EQ(LegendLinePattern(-1), 0xFFFF);
    auto strokes = [](int style) {
        TChartTestCanvas c;
        c.canvas.Font.SetHeight(-12);
        THanrei legend(nullptr);
        legend.legendRows = {{"", 0, style, 0x0000FF}};
        legend.Draw(c.canvas, 0, 0, 1.0f);
        return c.backend.Count(Kind::Line);
    };
    EXPECT_EQ(strokes(99), strokes(0));
    EXPECT_GT(strokes(0), strokes(3));
}

// The style is taken from brushStyle for a slot of kind 1 and from lineStyle for kind 2. Rows
// already in the legend are dropped, so a plot without used slots leaves it empty.
TEST(PlotChartTest, FillLegendFromTheUsedSlots) {
    Tgraph_plot plot(nullptr, 2);
    plot.dataRow.names[4] = "AC power";
    plot.dataRow.names[7] = "DC voltage";
    UseSlot(plot, 0, 1, 4, 1);
    plot.axes[0].series[1].brushStyle = 3;
    UseSlot(plot, 1, 0, 7, 2);
    plot.axes[1].series[0].lineStyle = 2;
    plot.is3D = 1;
    THanrei legend(nullptr);
    legend.legendRows = {{"old", 0, 0, 0}};
    plot.FillLegend(legend);
    ASSERT_EQ(legend.legendRows.size(), 2u);
    EXPECT_EQ(legend.bar3D, 1);
    EXPECT_EQ(legend.legendRows[0].seriesText, "AC power");
    EXPECT_EQ(legend.legendRows[0].symbolStyle, 3);
    EXPECT_EQ(legend.legendRows[1].symbolKind, 2);
    EXPECT_EQ(legend.legendRows[1].symbolStyle, 2);
    Tgraph_plot none(nullptr, 2);
    none.FillLegend(legend);
    EXPECT_TRUE(legend.legendRows.empty());
}

// The two lists run in parallel, a maximum and the channel it belongs to. Each maximum is rounded
// up: 3.7 to 4, 250 to 300, and 0.3 to 1. Channel 30 is on no axis, so its 9.0 is ignored and the
// third axis keeps 55.
TEST(PlotChartTest, FitEachVerticalAxisToItsOwnSeries) {
    Tgraph_plot plot(nullptr, 3);
    UseSlot(plot, 0, 0, 5);
    UseSlot(plot, 1, 0, 7);
    plot.axes[2].max = 55.0;
    FitPlotVerticalAxis(plot, {0.3}, {5});
    EXPECT_DOUBLE_EQ(plot.axes[0].max, 1.0);
    FitPlotVerticalAxis(plot, {3.7, 250.0, 9.0}, {5, 7, 30});
    EXPECT_DOUBLE_EQ(plot.axes[0].max, 4.0);
    EXPECT_DOUBLE_EQ(plot.axes[1].max, 300.0);
    EXPECT_DOUBLE_EQ(plot.axes[2].max, 55.0);
    // No series on any axis: nothing changes.
    FitPlotVerticalAxis(plot, {1e6}, {44});
    EXPECT_DOUBLE_EQ(plot.axes[0].max, 4.0);
}

TEST(PlotChartTest, PlotRowsGrowsTheChartPointByPoint) {
    TChartTestCanvas c;
    Tgraph_plot plot(nullptr, 1);
    plot.xSource = 0;
    UseSlot(plot, 0, 0, 1);
    plot.xMin = 0.0f;
    plot.xMax = 10.0f;
    plot.axes[0].min = 0.0;
    plot.axes[0].max = 10.0;
    plot.Draw(c.canvas, 0, 0, 639, 399, false);
    plot.PrepareBars();
    std::vector<TChartRecord> rows(4);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].values[0] = 1.0 + 2.0 * i;
        rows[i].values[1] = 1.0 + i;
    }
    TChartChannelTexts texts;
    texts.names[1] = "Current";
    plot.dataRow.names[1] = "kept";
    c.backend.Clear();
    // An empty batch returns before the names are taken over, so "kept" survives. The four rows
    // then give the points 1, 1 to 7, 4, since xSource 0 makes column 0 the X value.
    plot.PlotRows(c.canvas, {}, &texts);
    EXPECT_EQ(plot.dataRow.names[1], "kept");
    EXPECT_TRUE(c.backend.calls.empty());
    plot.PlotRows(c.canvas, rows, &texts);
    EXPECT_EQ(plot.dataRow.names[1], "Current");
    // Three segments, each with its shadow line.
    EXPECT_EQ(c.backend.Count(Kind::Line), 6u);
}

class MoneyUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (std::filesystem::temp_directory_path() /
                 ("vsm_graphs_money_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override { std::filesystem::remove(name_); }
    void Write(const std::vector<int32_t>& words) {
        HBINFILE f = BinOpen(name_, "wb");
        for (int32_t w : words) {
            BinWriteInt(f, w);
        }
        BinClose(f);
    }
    std::string name_;
};

TEST_F(MoneyUnitTest, TextsAndCurrencyDefault) {
    TGraphPlotEconomy plot(nullptr, 2, true, 6);
    EXPECT_EQ(plot.GetMoneyUnit(), 2);
    TGraphPlotEconomy plain(nullptr, 2, false, 6);
    EXPECT_EQ(plain.GetMoneyUnit(), 0);
    const std::pair<const char*, int> cases[] = {
        {"1", 0},          {"1,000 ", 1}, {"千", 1}, {"10,000 ", 2}, {"万", 2},
        {"1,000,000 ", 3}, {"百万", 3},   {"2", 0},  {"10,000", 0},  {"", 0},
    };
    for (const auto& [text, unit] : cases) {
        // Starting from 3 tells a text that resets the unit to 0 from one that is ignored. The
        // match includes the trailing space: "10,000 " gives 2, "10,000" gives 0.
        plot.SetMoneyUnit(3);
        plot.SetMoneyUnitFromText(text);
        EXPECT_EQ(plot.GetUnitScale(), unit) << text;
    }
    EXPECT_EQ(MoneyUnitDivisorOf(2), 10000.0);
    EXPECT_EQ(MoneyUnitDivisorOf(7), 1.0);
}

// The scan steps over a section by its length until it meets the wanted tag or tag 1, the end. The
// first two sections take 12 bytes each, so the first read stops at 24. The second goes on from
// there, finds the end section of 8 bytes and returns the default with the file at 32.
TEST_F(MoneyUnitTest, SectionRoundTripAndScanEnds) {
    {
        HBINFILE f = BinOpen(name_, "wb");
        TGraphPlotEconomy plot(nullptr, 0, false, 6);
        BinWriteInt(f, 326);
        BinWriteInt(f, 4);
        BinWriteInt(f, 1);
        plot.SetMoneyUnit(3);
        ASSERT_TRUE(plot.WriteMoneyUnit(f, 327));
        BinWriteInt(f, 1);
        BinWriteInt(f, 0);
        BinClose(f);
    }
    HBINFILE f = BinOpen(name_, "rb");
    TGraphPlotEconomy plot(nullptr, 1, true, 6);
    plot.ReadMoneyUnit(f, 327, 1, true);
    EXPECT_EQ(plot.GetMoneyUnit(), 3);
    EXPECT_EQ(BinTell(f), 24);
    // Tag 1 first: the default stays, the file is left after the end section.
    plot.ReadMoneyUnit(f, 328, 1, true);
    EXPECT_EQ(plot.GetMoneyUnit(), 1);
    EXPECT_EQ(BinTell(f), 32);
    BinClose(f);
}

// The default is 1, while the money section behind the bad length holds 2. Reading 2 would mean
// that the scan had gone past it.
TEST_F(MoneyUnitTest, BadLengthsEndTheScan) {
    const std::vector<std::vector<int32_t>> files = {
        {5, 0, 327, 4, 2},    // length 0 would never move on
        {5, -8, 327, 4, 2},   // a negative length would go back
        {5, 1000, 327, 4, 2}, // past the end of the file
        {327, 4, 9},          // a unit outside 0..3
        {327, 2},             // too short for a unit
    };
    for (size_t i = 0; i < files.size(); ++i) {
        Write(files[i]);
        HBINFILE f = BinOpen(name_, "rb");
        TGraphPlotEconomy plot(nullptr, 1, true, 6);
        plot.ReadMoneyUnit(f, 327, 1, true);
        EXPECT_EQ(plot.GetMoneyUnit(), 1) << i;
        BinClose(f);
    }
}

// The seed is fixed and the standard defines the sequence of mt19937, so a failing round fails
// again on the next run. Half of the words are wanted tags or small numbers from -4 to 11 that can
// pass for lengths; purely random words would rarely get as far as a unit.
TEST_F(MoneyUnitTest, SurvivesAnyBytes) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        std::vector<int32_t> words(static_cast<size_t>(rng() % 12));
        for (int32_t& w : words) {
            const uint32_t pick = rng() % 4;
            w = pick == 0   ? 327
                : pick == 1 ? static_cast<int32_t>(rng() % 16) - 4
                            : static_cast<int32_t>(rng());
        }
        Write(words);
        HBINFILE f = BinOpen(name_, "rb");
        TGraphPlotEconomy plot(nullptr, 1, true, 6);
        plot.ReadMoneyUnit(f, 327, 1, true);
        EXPECT_GE(plot.GetMoneyUnit(), 0);
        EXPECT_LE(plot.GetMoneyUnit(), 3);
        EXPECT_LE(BinTell(f), BinSize(f));
        BinClose(f);
    }
}

} // namespace

}  // namespace graphs_chartelements_test_file
