/*
 * Exercises the tree of inverters, strings and modules that carries shade marks from the
 * document's arrays to the I-V calculation. SetSize builds the levels, SetModuleShade or
 * ModuleShade::PassToSystem marks positions, and ClearModules takes the marks off again. An array
 * index of -1 stands both for a position that does not exist and for one that no cell has been
 * mapped to.
 */
#include "iv/ivsystem.h"

#include "document/moduleshade.h"
#include "model/panel.h"

#include <gtest/gtest.h>

#include <tuple>

namespace iv_ivsystem_test_file {

TEST(IvSystemTest, SizedTreeKnowsItsPositionsAndLeavesTheCountsToTheCaller) {
    TivSyst tree;
    tree.SetSize(2, 3, 4);
    EXPECT_TRUE(tree.IsValidIndex(1, 2, 3));
    // One index at a time sits just past its level's size, so a bound checked against the wrong
    // level would show up; the last case is the negative side.
    for (auto [i, s, m] : {std::tuple{2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {-1, 0, 0}}) {
        EXPECT_FALSE(tree.IsValidIndex(i, s, m)) << i << "," << s << "," << m;
        EXPECT_EQ(tree.GetArrayIndex(i, s, m), -1);
    }
    // The position exists here, yet the answer is still -1 because nothing has marked it. Callers
    // that need to tell the two cases apart must ask IsValidIndex.
    EXPECT_EQ(tree.GetArrayIndex(1, 2, 3), -1);
    for (const TivInv& inv : tree.Inverters) {
        EXPECT_EQ(inv.StringCount, 0);
        EXPECT_EQ(inv.SeriesCount, 0);
        EXPECT_DOUBLE_EQ(inv.BoostFactor, 0.97);
        EXPECT_EQ(inv.MpptKind, 0);
    }
    // Validity follows the actual vectors once the tree is no longer rectangular.
    tree.Inverters[1].Strings[2].Modules.resize(2);
    EXPECT_FALSE(tree.IsValidIndex(1, 2, 3));
    EXPECT_TRUE(tree.IsValidIndex(0, 2, 3));

    TivSyst empty;
    empty.SetSize(0, 3, 4);
    EXPECT_TRUE(empty.Inverters.empty());
    EXPECT_EQ(empty.ClearModules(), 0);

    // Counts below an empty level make nothing: a file's counts cannot
    // allocate strings or positions that no inverter or string holds.
    empty.SetSize(0, 1 << 30, 1 << 30);
    EXPECT_TRUE(empty.Inverters.empty());
    empty.SetSize(2, 0, 1 << 30);
    // The inverters are still made when their string count is 0; only the levels below the empty
    // one vanish.
    ASSERT_EQ(empty.Inverters.size(), 2u);
    EXPECT_TRUE(empty.Inverters[1].Strings.empty());
}

TEST(IvSystemTest, ClearModulesResetsShadeAndMappingButKeepsTheRest) {
    TivSyst tree;
    tree.SetSize(2, 1, 2);
    tree.SetModuleShade(1, 0, 1, true, 0.5, 3, 7, 2);
    tree.Inverters[1].StringCount = 1;
    tree.Inverters[1].Strings[0].ModuleCount = 2;
    EXPECT_EQ(tree.GetArrayIndex(1, 0, 1), 3);
    // The result is not the number of positions, which is 2 x 1 x 2 = 4 here.
    EXPECT_EQ(tree.ClearModules(), 2);
    const Tivmodule& m = tree.At(1, 0, 1);
    EXPECT_FALSE(m.Shaded);
    EXPECT_EQ(m.ShadeRate, 0.0);
    EXPECT_EQ(m.ArrayIndex, -1);
    EXPECT_EQ(m.CellIndex, -1);
    EXPECT_EQ(m.Row, -1);
    // The counts were set by hand after SetSize, so finding them unchanged proves that clearing
    // touches neither them nor the vectors' sizes.
    EXPECT_EQ(tree.Inverters[1].StringCount, 1);
    EXPECT_EQ(tree.Inverters[1].Strings[0].ModuleCount, 2);
    EXPECT_EQ(tree.Inverters[1].Strings[0].Modules.size(), 2u);
}

TEST(IvSystemTest, CopiesAreIndependentDownToTheStringsModule) {
    TivSyst source;
    source.SetSize(1, 2, 2);
    source.Inverters[0].Strings[1].Module.Maker = "maker";
    source.Inverters[0].Strings[1].Module.Voc = 40.0;

    TivSyst copy(source);
    copy.SetModuleShade(0, 1, 0, true, 1.0, 0, 5, 0);
    copy.Inverters[0].Strings[1].Module.Maker = "other";
    copy.Inverters[0].Strings[1].Module.Voc = 1.0;
    TivSyst assigned;
    // Assignment to an existing tree is checked apart from the copy constructor above.
    assigned = source;
    assigned.Inverters[0].BoostFactor = 0.5;

    EXPECT_EQ(source.GetArrayIndex(0, 1, 0), -1);
    EXPECT_FALSE(source.At(0, 1, 0).Shaded);
    EXPECT_EQ(source.Inverters[0].Strings[1].Module.Maker, "maker");
    EXPECT_EQ(source.Inverters[0].Strings[1].Module.Voc, 40.0);
    EXPECT_DOUBLE_EQ(source.Inverters[0].BoostFactor, 0.97);
    EXPECT_EQ(copy.GetArrayIndex(0, 1, 0), 0);
}

TEST(IvSystemTest, TheDocumentsModuleShadeFillsTheTree) {
    Tpanel a;
    a.ArrayShape = PANEL_KUKEI;
    a.ModuleNumberHorizontal = 2;
    a.ModuleNumberVertical = 1;
    a.Cell(0).CircuitIndex = 0;
    a.Cell(0).StringIndex = 0;
    // Circuit 0, string 0, position 1 leads to tree position (0, 0, 1), not to the cell's own
    // number 0.
    a.Cell(0).StringPosition = 1;
    a.Cell(0).Shaded = true;
    a.Cell(0).ShadeRate = 0.25;
    a.Cell(0).Row = 0;
    // Wired outside the tree: passed over.
    a.Cell(1).CircuitIndex = 3;
    a.Cell(1).StringIndex = 0;
    a.Cell(1).StringPosition = 0;

    TivSyst tree;
    tree.SetSize(1, 1, 2);
    tree.SetModuleShade(0, 0, 0, true, 1.0, 9, 9, 9); // stale mark, reset first
    ModuleShade::PassToSystem({&a}, tree);
    // No cell is wired to this position, so the stale 9 can only have gone through a reset of the
    // whole tree before the marks are written.
    EXPECT_EQ(tree.GetArrayIndex(0, 0, 0), -1);
    EXPECT_FALSE(tree.At(0, 0, 0).Shaded);
    const Tivmodule& m = tree.At(0, 0, 1);
    EXPECT_TRUE(m.Shaded);
    EXPECT_EQ(m.ShadeRate, 0.25);
    EXPECT_EQ(m.ArrayIndex, 0);
    EXPECT_EQ(m.CellIndex, 0);
    EXPECT_EQ(m.Row, 0);
}

}  // namespace iv_ivsystem_test_file
