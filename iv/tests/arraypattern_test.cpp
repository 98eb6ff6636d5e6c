#include "iv/arraypattern.h"

#include "core/palette.h"
#include "core/programstate.h"
#include "iv/iv.h"
#include "iv/tests/ivoutput.h"

namespace iv_arraypattern_test_file {

using namespace IvTest;

namespace {

constexpr int kH = 10; // line height of the tables

std::vector<TArrayGridSize> Columns(std::initializer_list<int> columns, int rows = 2) {
    std::vector<TArrayGridSize> sizes;
    for (int k : columns) {
        sizes.push_back({k, rows});
    }
    return sizes;
}

} // namespace

TEST(ArrayBandTest, BoxWidthIsMaxOfColumnsAndFivePlusThreeLines) {
    struct TCase {
        int columns;
        int cells;
    } cases[] = {{0, 8}, {3, 8}, {5, 8}, {6, 9}, {12, 15}};
    for (const TCase& c : cases) {
        EXPECT_EQ(ArrayBoxCells(c.columns), c.cells) << c.columns;
        const std::vector<TRect> boxes =
            ArrayBandBoxes({0, 0, 2000, 400}, kH, Columns({c.columns}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].right - boxes[0].left, kH * c.cells) << c.columns;
    }
}

TEST(ArrayBandTest, LinesBreakAfterEightyCells) {
    const TRect band{20, 100, 3000, 500};
    const std::vector<TRect> boxes =
        ArrayBandBoxes(band, kH, Columns({10, 10, 10, 10, 10, 10, 10, 10, 10, 10}, 4));
    ASSERT_EQ(boxes.size(), 10u);
    // The first line: six boxes of 13 cells from the band's left, 4 lines down,
    // half the band high.
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(boxes[j].left, 20 + j * 130) << j;
        EXPECT_EQ(boxes[j].top, 140) << j;
        EXPECT_EQ(boxes[j].bottom - boxes[j].top, 200) << j;
    }
    // The seventh starts the next line, as high as the tallest grid of the
    // line before plus 8 lines.
    EXPECT_EQ(boxes[6].left, 20);
    EXPECT_EQ(boxes[6].top, 140 + 120);
    EXPECT_EQ(boxes[6].bottom - boxes[6].top, 120);
    EXPECT_EQ(boxes[9].left, 20 + 3 * 130);
    EXPECT_EQ(boxes[9].top, boxes[6].top);
}

TEST(ArrayCellsTest, AGridThatFitsKeepsItsSizeOneTooLargeShrinksAboutItsCorner) {
    const Tpanel small = GridArray(3, 2);
    const TRect box{100, 200, 100 + kH * 8, 200 + 200};
    const TArrayCellSquares fit = FitArrayCells(box, kH, small);
    ASSERT_EQ(fit.centres.size(), 6u);
    EXPECT_EQ(fit.half, 4);
    // Row 0 at the bottom: x0 = L + h, y0 = T + 5 h.
    EXPECT_EQ(fit.centres[0].x, 110);
    EXPECT_EQ(fit.centres[0].y, 250 + kH);
    EXPECT_EQ(fit.centres[5].x, 130);
    EXPECT_EQ(fit.centres[5].y, 250);

    const Tpanel large = GridArray(20, 4);
    const TRect narrow{0, 0, kH * 8, 200};
    const TArrayCellSquares shrunk = FitArrayCells(narrow, kH, large);
    int xmin = 1 << 20, xmax = -1, ymin = 1 << 20;
    for (const TPoint& c : shrunk.centres) {
        xmin = std::min(xmin, c.x);
        xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y);
    }
    EXPECT_LT(shrunk.half, 4);
    EXPECT_EQ(xmin, kH);
    EXPECT_EQ(ymin, 5 * kH);
    EXPECT_LE(xmax + shrunk.half, narrow.right);
    EXPECT_GT(xmax, narrow.right - 2 * kH);
}

TEST(ArrayCellsTest, FreeRowsUseTheirLongestRow) {
    Tpanel free;
    free.ArrayShape = PANEL_NINI;
    free.FreeRowCount = 3;
    free.FreeRowModules[0] = 2;
    free.FreeRowModules[1] = 7;
    free.FreeRowModules[2] = 4;
    const TArrayGridSize size = ArrayGridSize(free);
    EXPECT_EQ(size.columns, 7);
    EXPECT_EQ(size.rows, 3);
}

namespace {

// One cell's square: its fill and frame.
const TCanvasCall* Square(const TOutputCanvas& out, int index) {
    std::vector<TCanvasCall> rects = out.backend.Of(TCanvasCall::Rectangle);
    static TCanvasCall found;
    if (index >= static_cast<int>(rects.size())) {
        return nullptr;
    }
    found = rects[static_cast<std::size_t>(index)];
    return &found;
}

} // namespace

TEST(ArrayPatternTest, ModulesAreColouredByWiringShadeAndExclusion) {
    TIV iv;
    iv.Syst.SetSize(3, 4, 2);
    Tpanel a = GridArray(4, 1);
    a.Name = "A1";
    // Cell 0 wired to inverter 2, string 3; cell 1 the same but shaded;
    // cell 2 unwired and excluded; cell 3 unwired.
    a.Cell(0).CircuitIndex = 2;
    a.Cell(0).StringIndex = 3;
    a.Cell(0).StringPosition = 0;
    a.Cell(1).CircuitIndex = 2;
    a.Cell(1).StringIndex = 3;
    a.Cell(1).StringPosition = 1;
    iv.Syst.At(2, 3, 1).Shaded = true;
    a.Cell(2).Excluded = true;
    TOutputCanvas out;
    iv.DrawArrayPattern(out.canvas, {0, 0, 200, 200}, 1.0, a);
    ASSERT_TRUE(out.FindText("[A1]"));
    struct TCase {
        int cell;
        TColor pen;
        TColor fill;
        TBrushStyle style;
    } cases[] = {
        {0, SeriesColorDark(2), SeriesColorLight(3), bsSolid},
        {1, clBlack, clBlack, bsSolid},
        {2, clBlack, clBlack, bsDiagCross},
        {3, clBlack, clWhite, bsSolid},
    };
    for (const TCase& c : cases) {
        const TCanvasCall* s = Square(out, c.cell);
        ASSERT_TRUE(s) << c.cell;
        EXPECT_EQ(s->pen.Color, c.pen) << c.cell;
        EXPECT_EQ(s->brush.Color, c.fill) << c.cell;
        EXPECT_EQ(s->brush.Style, c.style) << c.cell;
    }
}

namespace {

// Pages of one size; each page's texts go to their own list.
class TFakePages : public IArrayPatternPages {
public:
    TFakePages() { NewPage(); }
    TCanvas& Canvas() override { return pages_.back()->canvas; }
    TRect PrintRect() override { return {0, 0, 400, 300}; }
    void NewPage() override { pages_.push_back(std::make_unique<TOutputCanvas>(400, 300)); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const TOutputCanvas& Page(int i) const { return *pages_[static_cast<std::size_t>(i)]; }

private:
    std::vector<std::unique_ptr<TOutputCanvas>> pages_;
};

} // namespace

TEST(ArrayPatternTest, PrintedBoxesBreakLinesAndPages) {
    TIV iv;
    // Font -8: line height 8; boxes 13 x 8 = 104 wide, (4 + 8) x 8 = 96 high.
    std::vector<Tpanel> arrays(8, GridArray(10, 4));
    std::vector<const Tpanel*> list;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        arrays[i].Name = "P" + std::to_string(i);
        list.push_back(&arrays[i]);
    }
    TFakePages pages;
    iv.PrintArrayPatterns(pages, {0, 0, 400, 300}, list, 1.0);
    // Three boxes a line (312 of 400), two lines a page (32 + 2 x 96 = 224;
    // a third would end at 320).
    ASSERT_EQ(pages.PageCount(), 2);
    const auto at = [&](int page, int i) {
        const TCanvasCall* c = pages.Page(page).FindText("[P" + std::to_string(i) + "]");
        return c ? c->points[0] : TPoint{-1, -1};
    };
    EXPECT_EQ(at(0, 0).x, 0);
    EXPECT_EQ(at(0, 0).y, 32);
    EXPECT_EQ(at(0, 2).x, 208);
    EXPECT_EQ(at(0, 3).x, 0);
    EXPECT_EQ(at(0, 3).y, 128);
    EXPECT_EQ(at(0, 5).y, 128);
    EXPECT_EQ(at(1, 6).x, 0);
    EXPECT_EQ(at(1, 6).y, 32);
    EXPECT_EQ(at(1, 7).x, 104);
}

// A printed box is as wide as its texts, so that a long name does not run
// into the next box.
TEST(ArrayPatternTest, APrintedBoxMakesRoomForItsTexts) {
    TIV iv;
    std::vector<Tpanel> arrays(2, GridArray(3, 2));
    arrays[0].Name = "Roof array on the west face of the house";
    arrays[1].Name = "P1";
    TFakePages pages;
    iv.PrintArrayPatterns(pages, {0, 0, 400, 300}, {&arrays[0], &arrays[1]}, 1.0);
    TCanvas& canvas = pages.Canvas();
    SetArrayPatternFont(canvas, 1.0);
    const TCanvasCall* name = pages.Page(0).FindText("[" + arrays[0].Name + "]");
    const TCanvasCall* next = pages.Page(0).FindText("[P1]");
    ASSERT_TRUE(name && next);
    const int nameWidth = canvas.TextWidth("[" + arrays[0].Name + "]");
    EXPECT_GT(nameWidth, 8 * 8); // wider than the grid's 8 cells
    EXPECT_GE(next->points[0].x, name->points[0].x + nameWidth);
    EXPECT_EQ(next->points[0].x, ArrayBoxTextWidth(canvas, 1.0, arrays[0]));
}

}  // namespace iv_arraypattern_test_file
