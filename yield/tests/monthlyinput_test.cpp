/*
 * Exercises a grid of twelve months by one or more columns that edits arrays belonging to the
 * caller. Setup takes pointers to the values and defaults and shows the values as rounded text.
 * Leaving a cell commits its text after a range check, and OK writes the results back to the
 * arrays. Column 0 and row 0 hold labels, so array index i is row i + 1.
 */
#include "yield/monthlyinput.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace yield_monthlyinput_test_file {

namespace {

// Owns the arrays that Setup points to, so a Host must outlive its grid's use; OK writes into a
// and b.
struct Host {
    std::array<double, 12> a{}, b{}, defA{}, defB{};
};

// The defaults of the first column differ by month, 1 for January to 12 for December, so a cell
// filled from the wrong row would show. Both columns accept -1000 to 1000.
void SetupTwo(TMonthlyInput& m, Host& h, bool blank, int decimals = 2) {
    for (int i = 0; i < 12; ++i) {
        h.a[i] = 20;
        h.b[i] = 5;
        h.defA[i] = 1 + i;
        h.defB[i] = 100;
    }
    m.Setup({h.a.data(), h.b.data()}, {h.defA.data(), h.defB.data()}, {-1000, -1000},
            {1000, 1000}, {"b1", "b2"}, {2, 0}, decimals, blank);
}

// Types text into (col, row) the way the grid does: select, edit, leave.
void Type(TMonthlyInput& m, int col, int row, const std::string& text) {
    m.SelectCell(col, row);
    m.SetCell(col, row, text);
    // Moving the selection away is what commits the text, as SetCell alone does not. Row 12 has no
    // row below it, so the selection goes to row 1.
    m.SelectCell(col, row == 12 ? 1 : row + 1);
}

} // namespace

TEST(MonthlyInput, SetupShapesTheGrid) {
    std::array<double, 12> x{}, y{}, z{};
    TMonthlyInput m;
    m.Setup({x.data(), y.data(), z.data()}, {x.data(), y.data(), z.data()}, {0, 0, 0},
            {1, 1, 1}, {"b1", "b2", "b3"}, {2, 2, 0}, 2, false);
    // One label column and three value columns, one header row and twelve months.
    EXPECT_EQ(m.ColCount(), 4);
    EXPECT_EQ(m.RowCount(), 13);
    EXPECT_EQ(m.Cell(3, 0), "b3");
    EXPECT_EQ(m.Cell(0, 1), "Jan");
    EXPECT_EQ(m.Cell(0, 12), "Dec");
    EXPECT_EQ(m.NumberFormat(), "0.00");
    EXPECT_EQ(m.Cell(2, 5), "0.00");
    EXPECT_EQ(m.CurrentCol(), 1);
    EXPECT_EQ(m.CurrentRow(), 1);
}

TEST(MonthlyInput, UnvisitedCellsKeepTheHostsUnroundedValue) {
    // Entering and leaving a cell without typing still commits its shown text, so March becomes
    // 0.12. June is never selected and keeps 0.123456 through OK.
    for (bool visit : {false, true}) {
        std::array<double, 12> t{}, d{};
        t.fill(0.123456);
        TMonthlyInput m;
        m.Setup({t.data()}, {d.data()}, {-1}, {1}, {"x"}, {0}, 2, false);
        EXPECT_EQ(m.Cell(1, 3), "0.12");
        if (visit) {
            m.SelectCell(1, 3);
            m.SelectCell(1, 4);
        }
        m.OK();
        EXPECT_DOUBLE_EQ(t[2], visit ? 0.12 : 0.123456) << visit;
        EXPECT_DOUBLE_EQ(t[5], 0.123456);
    }
}

TEST(MonthlyInput, KeyKinds) {
    struct Case {
        int kind;
        char key;
        bool passes;
    };
    const Case cases[] = {{2, '-', false}, {0, '-', true}, {2, '5', true}, {3, '5', false},
                          {3, '.', false}, {1, '.', false}, {1, '7', true}, {9, 'x', true}};
    for (const Case& c : cases) {
        std::array<double, 12> t{};
        TMonthlyInput m;
        m.Setup({t.data()}, {t.data()}, {0}, {1}, {"x"}, {c.kind}, 2, false);
        char key = c.key;
        // A refused key is set to 0. The kind comes from the column: 0 lets a minus through, 2
        // does not, 1 refuses the point, and 3 refuses digits as well.
        m.FilterKey(key);
        EXPECT_EQ(key != 0, c.passes) << c.kind << ' ' << c.key;
    }
}

TEST(MonthlyInput, CommitOfTypedTexts) {
    struct Case {
        bool blank;
        std::string before; // typed first into (1, 2), "" for none
        std::string typed;
        std::string shown;
    };
    // SetCell does not pass through FilterKey, so "-12.345" reaches the commit although this
    // column's kind refuses a typed minus.
    const Case cases[] = {
        {false, "", "1500", "20.00"},    // out of range: the remembered text
        {false, "", "abc", "20.00"},     // unparsable: the remembered text
        {false, "", "-12.345", "-12.35"}, // rounded to the format
        {false, "", "", "2.00"},          // emptied: February's default
        {true, "", "1500", ""},           // blank start: out of range empties
        {true, "", "", ""},               // blank start: left empty stays empty
        {true, "7", "", "7.00"},          // blank start: emptied gets the last value
        {true, "7", "1500", "7.00"},
    };
    for (const Case& c : cases) {
        Host h;
        TMonthlyInput m;
        SetupTwo(m, h, c.blank);
        // The first text is committed and becomes the remembered one. With "7" before it, "1500"
        // exceeds 1000 and the cell returns to 7.00; without it, a blank start has nothing to
        // return to.
        if (!c.before.empty()) {
            Type(m, 1, 2, c.before);
        }
        Type(m, 1, 2, c.typed);
        EXPECT_EQ(m.Cell(1, 2), c.shown) << c.blank << " '" << c.typed << "'";
    }
}

TEST(MonthlyInput, PasteFillsFromTheSelectionAndDropsTheRest) {
    Host h;
    TMonthlyInput m;
    SetupTwo(m, h, false);
    m.SelectCell(2, 11);
    // The paste starts at column 2, row 11, so 1 and 3 land in November and December. The second
    // value of each line would need column 3 and the third line row 13, so they are dropped.
    m.Paste("1\t2\n3\t4\n7\t8\n", 2, 11);
    EXPECT_EQ(m.Cell(2, 11), "1.00");
    EXPECT_EQ(m.Cell(2, 12), "3.00");
    EXPECT_EQ(m.Cell(2, 10), "5.00"); // untouched
    EXPECT_EQ(m.Cell(1, 11), "20.00");
    EXPECT_EQ(m.Cell(1, 12), "20.00");
    m.OK();
    EXPECT_DOUBLE_EQ(h.b[10], 1);
    EXPECT_DOUBLE_EQ(h.b[11], 3);
    EXPECT_DOUBLE_EQ(h.a[11], 20);
    EXPECT_EQ(m.CurrentCol(), 2);
    EXPECT_EQ(m.CurrentRow(), 11);
}

TEST(MonthlyInput, PastedValueEqualToTheFirstCellIsKept) {
    Host h;
    TMonthlyInput m;
    SetupTwo(m, h, false);
    // Cell (1, 1) shows 20.00; a paste of that same text into (2, 3) must count.
    m.SelectCell(2, 3);
    m.Paste("20.00", 2, 3);
    EXPECT_EQ(m.Cell(2, 3), "20.00");
    m.OK();
    EXPECT_DOUBLE_EQ(h.b[2], 20);
    // Out of range pasted: the cell's previous value.
    m.Paste("5000", 2, 3);
    // 5000 is above the limit of 1000, so the 20.00 from the first paste comes back.
    EXPECT_EQ(m.Cell(2, 3), "20.00");
}

TEST(MonthlyInput, AllCellsFilledAndMarking) {
    for (bool blank : {false, true}) {
        Host h;
        TMonthlyInput m;
        SetupTwo(m, h, blank);
        // A blank start leaves the cells empty although the host's arrays hold 20 and 5.
        EXPECT_EQ(m.AllCellsFilled(), !blank);
        EXPECT_FALSE(m.IsMarked(1, 1));
        m.MarkEmptyCells();
        EXPECT_EQ(m.IsMarked(1, 1), blank);
        // Column 0 holds the month names and is not marked.
        EXPECT_FALSE(m.IsMarked(0, 1));
        if (blank) {
            for (int c = 1; c <= 2; ++c) {
                for (int r = 1; r <= 12; ++r) {
                    Type(m, c, r, "3");
                }
            }
            EXPECT_TRUE(m.AllCellsFilled());
            // Filling a cell also takes its mark away, without another call to MarkEmptyCells.
            EXPECT_FALSE(m.IsMarked(1, 1));
            m.OK();
            EXPECT_DOUBLE_EQ(h.b[11], 3);
        }
    }
}

TEST(MonthlyInput, NothingBeforeSetup) {
    TMonthlyInput m;
    // Before Setup there are no cells or arrays, so commit and paste must return without effect,
    // and Cell gives an empty text.
    m.CommitCell(1, 1);
    m.Paste("1", 1, 1);
    EXPECT_EQ(m.CurrentCol(), 0);
    EXPECT_EQ(m.Cell(1, 1), "");
}

}  // namespace yield_monthlyinput_test_file
