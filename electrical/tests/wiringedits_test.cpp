// Wiring edits: string lengths, emptying, unwiring, dummies and targets.
#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

namespace electrical_wiringedits_test_file {

using namespace wiring_test;

namespace {

using Contents = std::vector<std::pair<int, int>>;
constexpr std::pair<int, int> kEmpty{-1, -1};

// Modules are placed one after another from inverter 0, string 0 on.
TwiringControl Placed(std::vector<Tpanel>& arrays, int positions, int strings,
                      const std::vector<std::pair<int, int>>& order) {
    // The size is set before loading, since a claim in a cell counts only if it lies inside the
    // model's size. MakeArray leaves the cells unwired, so the strings start out empty at their
    // full length.
    TwiringControl w;
    w.SetSize(1, positions, strings);
    w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    int i = 0, s = 0, k = 0;
    // The loop never changes i, s and k itself: PlaceModule moves them on to the next position and
    // rolls over to the next string when one is full. With 2 positions per string, the third
    // module lands on string 1, position 0. An order longer than the wiring can hold fails here,
    // not in the test's own checks.
    for (auto [p, m] : order) {
        EXPECT_TRUE(w.PlaceModule(p, m, i, s, k));
    }
    return w;
}

} // namespace

TEST(WiringEdits, SetStringLength) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    const Contents abc = {{0, 0}, {0, 1}, {0, 2}};
    {
        TwiringControl w = Placed(arrays, 5, 1, abc);
        // The target flag serves as a marker. Emptying a string raises it again, so a flag that is
        // still false after the edit shows that the string was left alone.
        w.SetStringTarget(0, 0, false);
        w.SetStringLength(0, 0, 3); // no shorter than what it holds: kept
        EXPECT_EQ(StringContents(w, 0, 0), abc);
        EXPECT_FALSE(w.IsStringTarget(0, 0));
        EXPECT_EQ(CheckInvariants(w), "");
    }
    {
        TwiringControl w = Placed(arrays, 5, 1, abc);
        w.SetStringTarget(0, 0, false);
        w.SetStringLength(0, 0, 2); // shorter: every module leaves the string
        EXPECT_EQ(StringContents(w, 0, 0), (Contents{kEmpty, kEmpty}));
        // State 0 is a module that is neither wired nor a dummy, so the three modules that left
        // the string can be wired again.
        EXPECT_EQ(w.CountPanelModulesInState(0, 0), 3);
        EXPECT_TRUE(w.IsStringTarget(0, 0));
        EXPECT_EQ(CheckInvariants(w), "");
    }
    {
        TwiringControl w = Placed(arrays, 4, 1, {{0, 0}, {0, 1}});
        // Two modules fit a length of 2 exactly, so they stay. Growing back to 4 then adds empty
        // positions at the end and moves nothing.
        w.SetStringLength(0, 0, 2);
        EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, {0, 1}}));
        w.SetStringLength(0, 0, 4);
        EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, {0, 1}, kEmpty, kEmpty}));
        EXPECT_EQ(CheckInvariants(w), "");
    }
    {
        TwiringControl w = Placed(arrays, 5, 1, abc);
        const Contents before = StringContents(w, 0, 0);
        // The model has one inverter and one string of at most 5 positions. Length 6 is above that
        // limit and -1 below zero. The other cases use length 3, which would be valid for string
        // 0/0, so that the index alone is the reason for the refusal.
        for (auto [inverter, string, length] :
             {std::tuple{0, 0, 6}, {0, 0, -1}, {1, 0, 3}, {0, 1, 3}, {-1, 0, 3}}) {
            w.SetStringLength(inverter, string, length);
            EXPECT_EQ(StringContents(w, 0, 0), before)
                << inverter << "/" << string << " " << length;
        }
        EXPECT_EQ(w.GetStringLength(0, 0), 5);
    }
}

TEST(WiringEdits, ClearStringAndClearAllWiring) {
    std::vector<Tpanel> arrays{MakeArray(4, 1)};
    // An excluded cell is loaded as a dummy, which gives ClearAllWiring one to release further
    // down.
    arrays[0].Cell(3).Excluded = true;
    TwiringControl w = Placed(arrays, 2, 2, {{0, 0}, {0, 1}, {0, 2}});
    w.SetStringTarget(0, 0, false);
    w.SetStringTarget(0, 1, false);
    // Only strings 0 and 1 exist, so string 2 and inverter -1 are refused without touching the
    // wiring.
    EXPECT_FALSE(w.ClearString(0, 2));
    EXPECT_FALSE(w.ClearString(-1, 0));
    EXPECT_TRUE(w.ClearString(0, 0));
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{kEmpty, kEmpty}));
    EXPECT_TRUE(w.IsStringTarget(0, 0));
    // Clearing raises the flag of the cleared string only. String 1 keeps its lowered flag and its
    // module.
    EXPECT_FALSE(w.IsStringTarget(0, 1));
    EXPECT_EQ(WiringOf(w, 0, 0), Place(-1, -1, -1));
    EXPECT_EQ(WiringOf(w, 0, 2), Place(0, 1, 0));
    EXPECT_EQ(CheckInvariants(w), "");

    w.ClearAllWiring();
    EXPECT_TRUE(w.IsStringTarget(0, 1));
    EXPECT_EQ(StringContents(w, 0, 1), (Contents{kEmpty, kEmpty}));
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    // All 4 modules are available, the former dummy included.
    EXPECT_EQ(w.CountPanelModulesInState(0, 0), 4);
    EXPECT_EQ(w.GetStringLength(0, 1), 2);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringEdits, UnwireModuleClosesTheGap) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    TwiringControl w = Placed(arrays, 3, 1, {{0, 0}, {0, 1}, {0, 2}});
    // Module indexes run from 0 to 2 and there is a single panel, so module 3 and panel 1 do not
    // exist.
    EXPECT_FALSE(w.UnwireModule(0, 3));
    EXPECT_FALSE(w.UnwireModule(1, 0));
    EXPECT_TRUE(w.UnwireModule(0, 0));
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 1}, {0, 2}, kEmpty}));
    // The modules behind the gap move up, and their own record of the position has to move with
    // them: module 1 goes from position 1 to 0, module 2 from 2 to 1.
    EXPECT_EQ(WiringOf(w, 0, 1), Place(0, 0, 0));
    EXPECT_EQ(WiringOf(w, 0, 2), Place(0, 0, 1));
    EXPECT_EQ(CheckInvariants(w), "");

    const TwiringControl before = w;
    EXPECT_TRUE(w.UnwireModule(0, 0)); // not wired: nothing changes
    EXPECT_EQ(StringContents(w, 0, 0), StringContents(before, 0, 0));
}

TEST(WiringEdits, UnwirePanelFromStringLeavesOtherArrays) {
    std::vector<Tpanel> arrays{MakeArray(2, 1, "X"), MakeArray(1, 1, "Y")};
    TwiringControl w = Placed(arrays, 3, 1, {{0, 0}, {1, 0}, {0, 1}});
    ASSERT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, {1, 0}, {0, 1}}));
    // The second argument is a module, and the string meant is the one that holds it. Module 1 of
    // X stands in string 0, so both X modules leave that string, and Y0 moves up from position 1
    // to 0.
    EXPECT_TRUE(w.UnwirePanelFromString(0, 1));
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{1, 0}, kEmpty, kEmpty}));
    EXPECT_EQ(WiringOf(w, 1, 0), Place(0, 0, 0));
    EXPECT_EQ(w.CountPanelModulesInState(0, 0), 2);
    EXPECT_FALSE(w.UnwirePanelFromString(0, 0)); // no longer wired
    EXPECT_FALSE(w.UnwirePanelFromString(0, 2));
    EXPECT_FALSE(w.UnwirePanelFromString(2, 0));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringEdits, UnwirePanelAcrossStrings) {
    std::vector<Tpanel> arrays{MakeArray(3, 1, "X"), MakeArray(2, 1, "Y")};
    // String 0: X0 Y0; string 1: X1 Y1; string 2: X2.
    TwiringControl w = Placed(arrays, 2, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
    // The lists start with a leftover value to show that the call replaces their contents and does
    // not append to them.
    std::vector<int> inverters{9}, strings{9};
    EXPECT_TRUE(w.CollectPanelStrings(0, inverters, strings));
    // The two lists run in parallel: entry n of both together names one string, here 0/0, 0/1 and
    // 0/2.
    EXPECT_EQ(inverters, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(strings, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(w.CollectPanelStrings(5, inverters, strings));
    // A refused call empties the lists too, so a caller never sees the result of the call before.
    EXPECT_TRUE(inverters.empty() && strings.empty());

    EXPECT_FALSE(w.UnwirePanel(-1));
    EXPECT_TRUE(w.UnwirePanel(0));
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{1, 0}, kEmpty}));
    EXPECT_EQ(StringContents(w, 0, 1), (Contents{{1, 1}, kEmpty}));
    EXPECT_EQ(StringContents(w, 0, 2), (Contents{kEmpty, kEmpty}));
    // The panel still exists, but none of its modules is wired any more, which also gives false.
    EXPECT_FALSE(w.CollectPanelStrings(0, inverters, strings));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringEdits, DummyOnAWiredModuleAndBack) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    TwiringControl w = Placed(arrays, 3, 1, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_FALSE(w.SetModuleDummy(0, 3, true));
    // A dummy cannot hold a position, so the module is unwired first and module 2 closes the gap.
    EXPECT_TRUE(w.SetModuleDummy(0, 1, true));
    EXPECT_EQ(w.GetDummyModuleCount(), 1);
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, {0, 2}, kEmpty}));
    EXPECT_EQ(WiringOf(w, 0, 1), Place(-1, -1, -1));
    EXPECT_EQ(CheckInvariants(w), "");

    // Taking the dummy mark away makes the module available but does not return it to its old
    // position.
    EXPECT_TRUE(w.SetModuleDummy(0, 1, false));
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    EXPECT_EQ(w.GetModuleWiringState(0, 1), 0);
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, {0, 2}, kEmpty}));
    w.AutoWireAll(); // available again
    // Modules 0 and 2 fill positions 0 and 1, so position 2 is the first free one.
    EXPECT_EQ(WiringOf(w, 0, 1), Place(0, 0, 2));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringEdits, TargetsAreOnlyAFlag) {
    std::vector<Tpanel> arrays{MakeArray(2, 1)};
    TwiringControl w = Placed(arrays, 2, 2, {{0, 0}});
    w.SetStringTarget(0, 0, false);
    w.SetStringTarget(3, 0, false); // ignored
    EXPECT_FALSE(w.IsStringTarget(0, 0));
    EXPECT_EQ(StringContents(w, 0, 0), (Contents{{0, 0}, kEmpty}));
    w.AutoWireAll(); // string 0 no longer takes part
    // String 0 still has position 1 free, so landing in string 1 shows that the flag kept string 0
    // out.
    EXPECT_EQ(WiringOf(w, 0, 1), Place(0, 1, 0));

    // Module 0 is wired at this point, so this also empties string 0 before everything is cleared.
    w.SetModuleDummy(0, 0, true);
    w.SetStringTarget(0, 1, false);
    w.ClearAllWiring();
    EXPECT_TRUE(w.IsStringTarget(0, 0));
    EXPECT_TRUE(w.IsStringTarget(0, 1));
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

}  // namespace electrical_wiringedits_test_file
