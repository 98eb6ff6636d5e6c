/*
 * Checks how UpdateSystemCounts carries string counts from a wiring model into the inverters of a
 * TivSyst tree. The wiring comes from claims in the cells of one array, and the tree is tried with
 * both more and fewer inverters than the model.
 */
#include "electrical/wiringsystemcounts.h"
#include "iv/ivsystem.h"
#include "model/wiringcontrol.h"

#include "wiringtestutil.h"

namespace electrical_wiringsystemcounts_test_file {

using namespace wiring_test;

TEST(WiringSystemCountsTest, ParallelAndSeriesCountsOfEachInverter) {
    // Inverter 0: strings of 3, 0 and 2 modules; inverter 1: nothing wired.
    Tpanel a = MakeArray(5, 1);
    WireCell(a, 0, 0, 0, 0);
    WireCell(a, 1, 0, 0, 1);
    WireCell(a, 2, 0, 0, 2);
    WireCell(a, 3, 0, 2, 0);
    WireCell(a, 4, 0, 2, 1);
    TwiringControl w;
    w.SetSize(2, 4, 3);
    w.LoadFromPanels(&a, 1);

    TivSyst tree;
    tree.SetSize(3, 1, 1);
    // Presetting 9 exposes any inverter that is skipped: unused and unknown ones must be set to 0.
    for (TivInv& inv : tree.Inverters) {
        inv.StringCount = 9;
        inv.SeriesCount = 9;
    }
    UpdateSystemCounts(w, tree);
    EXPECT_EQ(tree.Inverters[0].StringCount, 2);
    EXPECT_EQ(tree.Inverters[0].SeriesCount, 3);
    EXPECT_EQ(tree.Inverters[1].StringCount, 0);
    EXPECT_EQ(tree.Inverters[1].SeriesCount, 0);
    // An inverter the model does not have.
    EXPECT_EQ(tree.Inverters[2].StringCount, 0);
    EXPECT_EQ(tree.Inverters[2].SeriesCount, 0);

    TivSyst smaller;
    smaller.SetSize(1, 0, 0);
    UpdateSystemCounts(w, smaller);
    EXPECT_EQ(smaller.Inverters[0].StringCount, 2);
}

}  // namespace electrical_wiringsystemcounts_test_file
