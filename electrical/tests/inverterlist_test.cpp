// The inverter detail list's rules: cell texts, sizes, the selection band.
#include "electrical/inverterlist.h"

#include <gtest/gtest.h>

namespace electrical_inverterlist_test_file {

using namespace InverterList;

TEST(InverterList, CellTexts) {
    const TListTexts texts;
    Tinv t;
    t.Maker = "Maker";
    t.Model = "";
    // A negative number and an empty string both show as dashes, but zero is a real value and
    // prints as 0.00.
    t.NominalAcPower = -1.0;
    t.MaxAcPower = 0.0;
    t.InputType = 2;
    t.Efficiency = 0.9456;
    t.StagePower.fill(-1.0);
    EXPECT_EQ(CellText(t, 1, texts), "Maker");
    EXPECT_EQ(CellText(t, 2, texts), "---");
    EXPECT_EQ(CellText(t, 6, texts), "---");
    EXPECT_EQ(CellText(t, 7, texts), "0.00");
    EXPECT_EQ(CellText(t, 11, texts), "マルチストリング方式");
    EXPECT_EQ(CellText(t, 16, texts), "0.946");
    EXPECT_EQ(CellText(t, 17, texts), "No");
    t.InputType = 0;
    // Column 17 turns to Yes once the first bound is set, and a bound of 0.0 counts as set; only
    // the negative fill above gave No.
    t.StagePower[0] = 0.0;
    EXPECT_EQ(CellText(t, 11, texts), "一括入力方式");
    EXPECT_EQ(CellText(t, 17, texts), "Yes");
}

TEST(InverterList, GridGrowth) {
    struct Case {
        int n, width, height;
        bool bar;
    } cases[] = {
        {2, 0, 0, false}, {5, 3 * 121, 0, false}, {8, 6 * 121, 0, false}, {12, 6 * 121, 17, true}};
    for (const Case& c : cases) {
        // Two records need no growth. Each further one adds 120 + 1 pixels, up to six of them; 12
        // records would need ten, so the width stops at 6 * 121 and the height grows by 17 for the
        // scroll bar.
        const TGridGrowth g = GridGrowth(c.n, 120, 1, 17);
        EXPECT_EQ(g.Width, c.width) << c.n;
        EXPECT_EQ(g.Height, c.height) << c.n;
        EXPECT_EQ(g.HorizontalScrollBar, c.bar) << c.n;
    }
}

TEST(InverterList, CheckArea) {
    // Boxes stand ten to a row, 65 pixels apart across and 24 down, so box 23 is in row 2.
    EXPECT_EQ(CheckBoxRect(6).Left, 6 * 65 + 14);
    EXPECT_EQ(CheckBoxRect(23).Top, 2 * 24 + 12);
    struct Case {
        int n, panelWidth, panelHeight, scrollWidth, scrollHeight;
        bool scrolls;
    } cases[] = {{7, 6 * 65 + 14 + 65 + 2, 48, 6 * 65 + 14 + 65 + 2, 48, false},
                 {25, 672, 48 + 2 * 24, 672, 48 + 2 * 24, false},
                 {45, 672, 48 + 4 * 24, 693, 125, true}};
    for (const Case& c : cases) {
        // 25 boxes make three rows, 96 pixels high, which fits in 125. 45 boxes make five rows,
        // 144 high, so the visible height stays at 125 and the width gains 21.
        const TCheckArea a = CheckArea(c.n, 48, 125);
        EXPECT_EQ(a.PanelWidth, c.panelWidth) << c.n;
        EXPECT_EQ(a.PanelHeight, c.panelHeight) << c.n;
        EXPECT_EQ(a.ScrollWidth, c.scrollWidth) << c.n;
        EXPECT_EQ(a.ScrollHeight, c.scrollHeight) << c.n;
        EXPECT_EQ(a.Scrolls, c.scrolls) << c.n;
    }
}

TEST(InverterList, BandAndAutoScroll) {
    // From the bottom right of box 2 to the top left of box 0: boxes 0, 1, 2.
    EXPECT_EQ(BoxesInBand(12, 14 + 2 * 65 + 20, 12 + 16, 10, 5), (std::vector<int>{0, 1, 2}));
    // The point of a box on the edge counts.
    EXPECT_EQ(BoxesInBand(12, 22, 20, 22, 44), (std::vector<int>{0, 10}));
    // A band that reaches no box's point selects nothing.
    EXPECT_TRUE(BoxesInBand(12, 0, 0, 5, 5).empty());

    // The visible part runs from 40 over 125 pixels, and the result stays a pixel inside it: at
    // most 40 + 125 - 1 = 164, at least 41.
    EXPECT_EQ(ClampToVisible(200, 40, 125), 164);
    EXPECT_EQ(ClampToVisible(10, 40, 125), 41);
    EXPECT_EQ(ClampToVisible(100, 40, 125), 100);

    struct Case {
        int y, delta, interval;
    } cases[] = {{300, 4, 15}, {200, 2, 30}, {100, 0, 15}, {30, -2, 30}, {-30, -4, 15}};
    for (const Case& c : cases) {
        // The view spans 40 to 165. Positions 10 or 35 pixels outside it move by 2 at twice the
        // base interval of 15; those 70 or 135 outside move by 4 at the base interval. The sign
        // gives the direction, and inside the view nothing moves.
        const TAutoScroll s = AutoScrollStep(c.y, 40, 125, 15);
        EXPECT_EQ(s.Delta, c.delta) << c.y;
        EXPECT_EQ(s.Interval, c.interval) << c.y;
    }
}

TEST(InverterList, CopyToChecked) {
    std::vector<Tinv> records(4);
    for (int i = 0; i < 4; ++i) {
        records[i].Model = "M" + std::to_string(i);
        records[i].NominalAcPower = i;
    }
    records[1].StageEfficiency[3] = 0.91;
    // The first checked record, 1, is the source, and the other checked one, 3, receives its whole
    // content, table included. Unchecked records keep theirs.
    CopyToChecked(records, {false, true, false, true});
    EXPECT_EQ(records[0].Model, "M0");
    EXPECT_EQ(records[2].Model, "M2");
    EXPECT_EQ(records[3].Model, "M1");
    EXPECT_EQ(records[3].NominalAcPower, 1.0);
    EXPECT_EQ(records[3].StageEfficiency[3], 0.91);
    // With nothing checked the answer is 0, the same as when the first box is checked.
    EXPECT_EQ(FirstChecked({false, false}), 0);
}

}  // namespace electrical_inverterlist_test_file
