// The module-count table: totals, caution, the two commit rules, paste
// revalidation, reset; and its diagram.
#include "electrical/stringcounttable.h"
#include "electrical/stringdiagram.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

namespace electrical_stringcounttable_test_file {

using TRule = TStringCountTable::TEmptyRule;

TEST(StringCountTable, TotalsAndCaution) {
    // Rows are inverters and columns their strings. ParallelCount counts the nonzero strings, two
    // in row 0. The sum is 20 + 0 + 20 = 40 against the 41 wanted, so one module is short.
    TStringCountTable t({{10, 10, 0}, {0, 0, 0}, {9, 3, 8}}, 3, 10, 41, TRule::Zero);
    EXPECT_EQ(t.ParallelCount(0), 2);
    EXPECT_EQ(t.SeriesCount(0), 10);
    EXPECT_EQ(t.InverterSum(0), 20);
    EXPECT_EQ(t.ParallelCount(1), 0);
    EXPECT_EQ(t.SeriesCount(1), 0);
    EXPECT_EQ(t.Sum(), 40);
    EXPECT_EQ(StringCountCaution(t.Shortfall(), false), "1 枚分不足しています");
    t.SetEntry(1, 0, 1);
    EXPECT_EQ(StringCountCaution(t.Shortfall(), false), "");
    // This brings the sum to 42, one over, and the caution changes from short to excess.
    t.SetEntry(1, 1, 1);
    EXPECT_EQ(StringCountCaution(t.Shortfall(), false), "1 枚分超過しています");
}

TEST(StringCountTable, CommitRules) {
    struct Case {
        TRule rule;
        const char* text;
        const char* shown;
        int entry; // entry before: 4, restore text "4"
    };
    // The two rules differ only for empty text: Zero stores 0, Restore goes back to 4. Other text
    // that is not a whole number from 0 to 10 restores 4 under either rule, and 99999999999, too
    // large for a 32-bit int, is refused as well.
    const Case cases[] = {
        {TRule::Zero, "", "0", 0},      {TRule::Restore, "", "4", 4},
        {TRule::Zero, "007", "7", 7},   {TRule::Restore, "007", "7", 7},
        {TRule::Zero, "10", "10", 10},  {TRule::Zero, "11", "4", 4},
        {TRule::Restore, "11", "4", 4}, {TRule::Zero, "-1", "4", 4},
        {TRule::Zero, "abc", "4", 4},   {TRule::Zero, "99999999999", "4", 4},
        {TRule::Restore, "0", "0", 0},  {TRule::Zero, "4", "4", 4},
    };
    for (const Case& c : cases) {
        TStringCountTable t({{4, 4}}, 2, 10, 8, c.rule);
        EXPECT_EQ(t.Commit(0, 1, c.text, "4"), c.shown) << c.text;
        EXPECT_EQ(t.Entry(0, 1), c.entry) << c.text;
        // The neighbouring string must not be touched by the commit.
        EXPECT_EQ(t.Entry(0, 0), 4);
    }
}

TEST(StringCountTable, PasteRevalidatesWithZero) {
    TStringCountTable t({{1}, {1}, {1}, {1}}, 1, 10, 4, TRule::Restore);
    const char* pasted[] = {"5", "abc", "-3", "12"};
    const char* shown[] = {"5", "0", "0", "0"};
    for (int i = 0; i < 4; ++i) {
        // Pasted text that is unusable becomes 0 rather than the earlier entry, even though this
        // table was built with Restore. 12 fails because the limit is 10.
        EXPECT_EQ(t.Revalidate(i, 0, pasted[i]), shown[i]);
    }
    EXPECT_EQ(t.Counts(), (TStringCounts{{5}, {0}, {0}, {0}}));
    EXPECT_EQ(t.Revalidate(0, 0, ""), "0");
}

TEST(StringCountTable, ResetTypingAndCellsOutsideTheTable) {
    TStringCountTable t({{1, 2}, {3}}, 2, 6, 0, TRule::Zero);
    // Reset sets each existing string to the limit, 6. The second inverter has one string although
    // the table is two wide, and it does not gain another.
    t.Reset();
    EXPECT_EQ(t.Counts(), (TStringCounts{{6, 6}, {6}}));
    // A cell with no string behind it: nothing written, nothing read.
    t.SetEntry(1, 1, 5);
    t.SetEntry(2, 0, 5);
    // The typed text still comes back for display, but no entry is stored.
    EXPECT_EQ(t.Commit(1, 1, "3", "0"), "3");
    EXPECT_EQ(t.Counts(), (TStringCounts{{6, 6}, {6}}));
    EXPECT_EQ(t.Entry(1, 1), 0);

    // Starting from -1 shows that empty text really writes 0 and does not just leave the variable
    // alone.
    int v = -1;
    EXPECT_TRUE(TStringCountTable::ParseTyped("", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(TStringCountTable::ParseTyped("25", v)); // no range check while typing
    EXPECT_EQ(v, 25);
    EXPECT_FALSE(TStringCountTable::ParseTyped("2x", v));
}

TEST(StringCountDiagram, EntriesFillTopPositions) {
    const StringDiagram::TLayout l(2, 4);
    TRecordingCanvasBackend rec;
    TCanvas canvas(&rec);
    StringDiagram::PaintCounts(canvas, l, {3, 0}, {}, l.Width(), l.Height());
    const auto squares = rec.Of(TCanvasCall::Rectangle);
    ASSERT_EQ(squares.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // Squares come string by string, four each, so the first three solid ones belong to the
        // first string and the rest, with its count of 0, stay hollow.
        EXPECT_EQ(squares[i].brush.Style == bsSolid, i < 3) << i;
    }
    const auto texts = rec.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1");
    EXPECT_EQ(texts[1].text, "2");

    // The recorder keeps adding calls, so it is emptied before checking that a layout with no
    // positions draws nothing, not even the string numbers.
    rec.Clear();
    StringDiagram::PaintCounts(canvas, StringDiagram::TLayout(2, 0), {3, 0}, {}, 50, 50);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(StringDiagram::TLayout(40, 4).Width(), 850);
}

}  // namespace electrical_stringcounttable_test_file
