// The string diagram's layout, painting, hit test and array rows.
#include "electrical/stringdiagram.h"
#include "electrical/tests/wiringtestutil.h"

#include "core/canvas.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

namespace electrical_stringdiagram_test_file {

using namespace wiring_test;

namespace {

// Arrays wired in order into the strings of inverter 0; modules per array.
struct Wired {
    // Fills the strings from the arrays in order, moving to the next array when one runs out. Two
    // strings of 4 over four arrays of 2 give string 0 the first two arrays and string 1 the last
    // two.
    Wired(const std::vector<std::pair<std::string, int>>& arrayModules,
          const std::vector<int>& stringModules, int positions) {
        for (const auto& [name, n] : arrayModules) {
            arrays.push_back(MakeArray(n, 1, name));
        }
        std::size_t a = 0;
        int cell = 0;
        for (int s = 0; s < static_cast<int>(stringModules.size()); ++s) {
            for (int k = 0; k < stringModules[static_cast<std::size_t>(s)]; ++k) {
                // A loop rather than a single step, so that an array without modules is passed
                // over too. The arrays must together hold at least as many modules as the strings
                // take, because nothing here stops the index at the last array.
                while (cell >= arrays[a].GetModuleCount()) {
                    ++a;
                    cell = 0;
                }
                WireCell(arrays[a], cell++, 0, s, k);
            }
        }
        // The string count is the length of the list, so a string of 0 modules still counts: {7,
        // 0} gives two strings.
        wiring.SetSize(1, positions, static_cast<int>(stringModules.size()));
        wiring.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    }
    std::vector<Tpanel> arrays;
    TwiringControl wiring;
};

std::vector<TCanvasCall> Squares(const TRecordingCanvasBackend& rec) {
    return rec.Of(TCanvasCall::Rectangle);
}

} // namespace

TEST(StringDiagram, LayoutOfThreeStringsOfTen) {
    const StringDiagram::TLayout l(3, 10);
    // Squares of 18 on the spacing of 20 used by the tests below leave a gap of 2 between
    // neighbours.
    EXPECT_EQ(l.Side, 18);
    EXPECT_EQ(l.Width(), 110);
    EXPECT_EQ(l.Height(), 250);
    EXPECT_EQ(l.HorizontalRange(), 80);
    EXPECT_EQ(l.VerticalRange(), 260);
}

TEST(StringDiagram, FilledSquaresWhereWired) {
    Wired w({{"A", 7}}, {7}, 10);
    const StringDiagram::TLayout l(1, 10);
    TRecordingCanvasBackend rec;
    TCanvas canvas(&rec);
    StringDiagram::Paint(canvas, l, w.wiring, 0, {}, {}, l.Width(), l.Height());
    const auto squares = Squares(rec);
    ASSERT_EQ(squares.size(), 10u);
    int filled = 0;
    for (std::size_t k = 0; k < squares.size(); ++k) {
        const bool solid = squares[k].brush.Style == bsSolid;
        filled += solid ? 1 : 0;
        // Modules fill a string from position 0 without holes, so 0 to 6 are solid and 7 to 9 are
        // free.
        EXPECT_EQ(solid, k < 7) << k;
        // Column 0 at x 10, position k at y 20 (k + 1) + 15, side 18.
        const int y = 20 * (static_cast<int>(k) + 1) + 15;
        // For k = 0 the centre is at y 35 and the square is (1, 26, 19, 44), the same edges the
        // hit test below probes.
        EXPECT_EQ(squares[k].rect, TRect(1, y - 9, 19, y + 9)) << k;
        EXPECT_EQ(squares[k].pen.Width, 1);
    }
    EXPECT_EQ(filled, 7);
    const auto texts = rec.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The only text is the string's number, counted from 1 although the index is 0.
    EXPECT_EQ(texts[0].text, "1");

    // Nothing at all without positions.
    rec.Clear();
    StringDiagram::Paint(canvas, StringDiagram::TLayout(1, 0), w.wiring, 0, {}, {}, 50, 50);
    // The recorder keeps adding calls, so without the clearing above the first painting's squares
    // and label would still be here.
    EXPECT_TRUE(rec.calls.empty());
}

TEST(StringDiagram, HighlightedPanelsDrawnThick) {
    // Each array fills exactly one string, so panel 1 is B and lies wholly in the second string.
    Wired w({{"A", 3}, {"B", 3}}, {3, 3}, 4);
    const StringDiagram::TLayout l(2, 4);
    TRecordingCanvasBackend rec;
    TCanvas canvas(&rec);
    StringDiagram::Paint(canvas, l, w.wiring, 0, {1}, {}, l.Width(), l.Height());
    const auto squares = Squares(rec);
    ASSERT_EQ(squares.size(), 8u);
    for (std::size_t i = 0; i < squares.size(); ++i) {
        // Squares are recorded string by string, four to each. Indexes 4 to 6 are B's modules and
        // thick, while 7 is a free position of the same string and stays thin.
        const bool secondString = i >= 4;
        const bool wired = i % 4 < 3;
        EXPECT_EQ(squares[i].pen.Width, secondString && wired ? 3 : 1) << i;
    }
}

TEST(StringDiagram, ModuleUnderThePointer) {
    Wired w({{"A", 7}}, {7, 0}, 10);
    const StringDiagram::TLayout l(2, 10);
    struct Case {
        int x, y, panel;
    };
    const Case cases[] = {
        {10, 35, 0},   // centre of position 0
        {1, 26, 0},    // left and top edges are inside
        {19, 35, -1},  // right edge is outside
        {10, 44, -1},  // bottom edge is outside
        {10, 45, -1},  // gap between squares
        {10, 155, 0},  // position 6, the last wired
        {10, 175, -1}, // position 7: beyond the string's wired count
        {30, 35, -1},  // a string without modules
        {50, 35, -1},  // beyond the strings
        {10, 10, -1},  // above the diagram
    };
    for (const Case& c : cases) {
        // A panel of -1 means no module there. The answer is the array's panel, not the position,
        // so positions 0 and 6 both give 0.
        EXPECT_EQ(StringDiagram::PanelAt(l, w.wiring, 0, c.x, c.y), c.panel) << c.x << ", " << c.y;
    }
}

TEST(StringDiagram, ArrayRowsMergeNamesAndSkipEmptyOnes) {
    Wired w({{"B", 2}, {"", 2}, {"A", 2}, {"B", 2}}, {4, 4}, 4);
    const auto panels = StringDiagram::InverterPanels(w.wiring, 0);
    // The unnamed array is still a panel of the inverter; only the rows below leave it out.
    EXPECT_EQ(panels, (std::vector<int>{0, 1, 2, 3}));
    const auto rows = StringDiagram::InverterArrayRows(w.wiring, 0);
    // Rows follow the first appearance of a name, not the alphabet, so B precedes A. The second B
    // joins the first one's row as panel 3.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(), "B(B-model)");
    EXPECT_EQ(rows[0].Panels, (std::vector<int>{0, 3}));
    EXPECT_EQ(rows[1].Text(), "A(A-model)");
    EXPECT_EQ(rows[1].Panels, (std::vector<int>{2}));
    // Only one inverter was set up, and asking for the next one gives no rows instead of failing.
    EXPECT_TRUE(StringDiagram::InverterArrayRows(w.wiring, 1).empty());
}

}  // namespace electrical_stringdiagram_test_file
