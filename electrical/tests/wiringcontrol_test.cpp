// Sizes, loading from and writing back into the module cells, and the queries
// of the wiring model.
#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

#include <limits>

namespace electrical_wiringcontrol_test_file {

using namespace wiring_test;

TEST(WiringControl, ConstructionValues) {
    // A new model has one inverter but no strings, so nothing can be wired until SetSize has run.
    const TwiringControl w;
    EXPECT_EQ(w.GetInverterCount(), 1);
    EXPECT_EQ(w.GetStringCount(), 0);
    EXPECT_EQ(w.GetModulesPerString(), 0);
    EXPECT_EQ(w.GetWiringDirection(), 1);
    EXPECT_EQ(w.GetPanelCount(), 0);
    EXPECT_EQ(w.GetInverterStringCount(0), 0);

    const TwiringPanel p;
    EXPECT_EQ(p.arrayIndex, -1);
    EXPECT_EQ(p.Columns, 0);
    EXPECT_EQ(p.Rows, 0);
    EXPECT_TRUE(p.Modules.empty());
    EXPECT_TRUE(p.Name.empty());
    EXPECT_EQ(p.ModulePower, 0.0);

    const TwiringModule m;
    EXPECT_EQ(std::make_tuple(m.Column, m.Row, m.Inverter, m.String, m.Position),
              std::make_tuple(-1, -1, -1, -1, -1));
    EXPECT_FALSE(m.Dummy);
    EXPECT_TRUE(m.ModelName.empty());

    // The target flag starts true even though the string has no length. Being a target therefore
    // does not mean that there is room in the string.
    const TwiringString s;
    EXPECT_EQ(s.Length, 0);
    EXPECT_TRUE(s.Target);
    EXPECT_TRUE(s.Entries.empty());
    EXPECT_EQ(s.GetState(), TwiringString::kNoLength);

    const TwiringStrMdlIDs e;
    EXPECT_EQ(e.Panel, -1);
    EXPECT_EQ(e.Module, -1);
    const Tips t;
    EXPECT_EQ(std::make_tuple(t.Inverter, t.String, t.Position), std::make_tuple(-1, -1, -1));
}

TEST(WiringControl, StringStates) {
    TwiringString s;
    s.SetLength(3);
    s.Target = false;
    // Setting the length it already has is not a no-op: it switches the target flag back on. Code
    // that wants a string switched off must do so after setting its length.
    s.SetLength(3);
    EXPECT_TRUE(s.Target);
    EXPECT_EQ(s.GetState(), TwiringString::kEmpty);
    // The arguments are position, panel and module. One entry in the middle of three is enough for
    // the partial state and leaves two positions free.
    s.SetEntry(1, 0, 4);
    EXPECT_EQ(s.GetState(), TwiringString::kPartial);
    EXPECT_EQ(s.GetFreeCount(), 2);
    s.SetEntry(0, 0, 5);
    s.SetEntry(2, 1, 0);
    s.SetEntry(3, 1, 1); // past the end: ignored
    EXPECT_EQ(s.GetState(), TwiringString::kFull);
    EXPECT_EQ(s.Entries.size(), 3u);
    s.ClearEntry(1);
    EXPECT_EQ(s.GetWiredCount(), 2);
}

// Each count falls back on its own first: inverters outside 1 to 400 become 1, negative or too
// large string and module counts become 0. If the product then still exceeds 320000, only the
// modules per string drop to 0 and the other two counts stay. For 2 x 200 x 1000 = 400000 that
// leaves 2 inverters with 200 strings of length 0.
TEST(WiringControl, SetSizeFallsBackAndFormsProductsIn64Bits) {
    struct Case {
        int inverters, modules, strings;
        int wantInverters, wantStrings, wantModules;
    };
    const Case cases[] = {
        {0, 10, 5, 1, 5, 10},
        {1, 10, 5, 1, 5, 10},
        {401, 10, 5, 1, 5, 10},
        {-7, -1, -1, 1, 0, 0},
        {400, 1000, 1000, 400, 0, 1000}, // no strings: the product is 0
        {2, 1000, 200, 2, 200, 0},       // 400000 positions
        {400, 1, 800, 400, 800, 1},      // exactly 320000
        {400, 2, 800, 400, 800, 0},
        {1, 160000, 2, 1, 2, 160000},
        {1, 160000, 3, 1, 3, 0},
        {1, 160001, 1, 1, 1, 0},
        {1, 2, 160001, 1, 0, 2},
        // 400 * 800 * 160000 overflows 32 bits to a small positive number.
        {400, 160000, 800, 400, 800, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inverters << ", " << c.modules << ", " << c.strings);
        TwiringControl w;
        w.SetSize(c.inverters, c.modules, c.strings);
        EXPECT_EQ(w.GetInverterCount(), c.wantInverters);
        EXPECT_EQ(w.GetStringCount(), c.wantStrings);
        EXPECT_EQ(w.GetModulesPerString(), c.wantModules);
        // This must hold before the last string is queried below. Asking the last inverter and the
        // one after it shows that the strings were really built for the whole inverter range, not
        // just counted.
        ASSERT_EQ(w.GetInverterStringCount(c.wantInverters - 1), c.wantStrings);
        EXPECT_EQ(w.GetInverterStringCount(c.wantInverters), 0);
        if (c.wantStrings > 0) {
            // The last string of the last inverter stands for the rest: if the grid were built too
            // small, this is where it would show.
            const int last = c.wantStrings - 1;
            EXPECT_EQ(w.GetStringLength(c.wantInverters - 1, last), c.wantModules);
            EXPECT_EQ(w.GetFreePositionCount(c.wantInverters - 1, last), c.wantModules);
            EXPECT_TRUE(w.IsStringTarget(c.wantInverters - 1, last));
        }
    }
}

TEST(WiringControl, PositionLimitAgainstTheWholeProduct) {
    // Every triple of counts about the limits and the ends of 64 bits, against
    // the product in extended precision (exact about 320000, and far past it
    // never near).
    const int64_t values[] = {std::numeric_limits<int64_t>::min(),
                              -(int64_t{1} << 62),
                              -2000000000,
                              -1,
                              0,
                              1,
                              2,
                              400,
                              401,
                              800,
                              801,
                              160000,
                              160001,
                              320000,
                              320001,
                              2147483647,
                              (int64_t{1} << 32) + 1,
                              int64_t{1} << 62,
                              std::numeric_limits<int64_t>::max()};
    // The 19 values give 6859 triples. (1 << 32) + 1 would turn into 1 if cut to 32 bits, and then
    // 1 x 1 x that value would wrongly pass the limit.
    for (int64_t a : values) {
        for (int64_t b : values) {
            for (int64_t c : values) {
                // The cast on the first factor makes both multiplications run in long double.
                // Multiplying a and b as int64_t first would overflow for the large values, which
                // is undefined for signed integers.
                const long double whole = static_cast<long double>(a) * b * c;
                // The sign counts as in plain arithmetic: a negative product such as -1 x 1 x
                // 320001 is within the limit, while -1 x -1 x 320001 is not. A zero factor brings
                // the product within it however large the others are.
                EXPECT_EQ(TwiringControl::PositionsWithin(a, b, c), whole <= 320000.0L)
                    << a << " x " << b << " x " << c;
            }
        }
    }
}

TEST(WiringControl, SetSizeClearsWiringButKeepsPanelsAndDirection) {
    Tpanel arrays[] = {MakeArray(2, 1)};
    WireCell(arrays[0], 0, 0, 0, 0);
    arrays[0].Cell(1).Excluded = true;
    TwiringControl w;
    w.SetSize(1, 2, 1);
    // 0 differs from the construction value 1, so a resize that reset the direction would be
    // noticed below.
    w.SetWiringDirection(0);
    w.LoadFromPanels(arrays, 1);
    ASSERT_EQ(WiringOf(w, 0, 0), Place(0, 0, 0));
    // Switched off on purpose: the resize must hand out strings that are targets again, which the
    // loop below checks for all four.
    w.SetStringTarget(0, 0, false);

    w.SetSize(2, 3, 2);
    EXPECT_EQ(w.GetPanelCount(), 1);
    EXPECT_EQ(w.GetWiringDirection(), 0);
    // The module's own record has to be cleared together with the string entries. Otherwise it
    // would point to a place that no longer lists it, and the two sides of the wiring would
    // disagree.
    EXPECT_EQ(WiringOf(w, 0, 0), Place(-1, -1, -1));
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    for (int i = 0; i < 2; ++i) {
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(StringContents(w, i, s), (std::vector<std::pair<int, int>>(3, {-1, -1})));
            EXPECT_TRUE(w.IsStringTarget(i, s));
        }
    }
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringControl, UnwiredArraysKeepFullEmptyStrings) {
    Tpanel arrays[] = {MakeArray(3, 2), MakeArray(2, 2, "B")};
    TwiringControl w;
    w.SetSize(2, 4, 3);
    // No cell claims a place, so loading leaves the lengths given by SetSize alone. The next test
    // shows that a single claim changes this for the whole grid.
    w.LoadFromPanels(arrays, 2);
    ASSERT_EQ(w.GetPanelCount(), 2);
    EXPECT_EQ(w.GetTotalModuleCount(), 10);
    for (int i = 0; i < 2; ++i) {
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(w.GetStringLength(i, s), 4);
            EXPECT_EQ(w.GetWiredModuleCount(i, s), 0);
        }
    }
}

TEST(WiringControl, OneWiredCellCutsEveryStringToItsWiredCount) {
    Tpanel arrays[] = {MakeArray(3, 2)};
    // Cell 4 of a grid three wide is column 1, row 1. The claimed position 3 is the highest one
    // allowed with four positions per string.
    WireCell(arrays[0], 4, 1, 2, 3); // the last position of string 2 of inverter 1
    TwiringControl w;
    w.SetSize(2, 4, 3);
    w.LoadFromPanels(arrays, 1);
    for (int i = 0; i < 2; ++i) {
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(w.GetStringLength(i, s), i == 1 && s == 2 ? 1 : 0) << i << "/" << s;
        }
    }
    EXPECT_EQ(WiringOf(w, 0, 4), Place(1, 2, 0)); // closed up to position 0
    EXPECT_EQ(StringContents(w, 1, 2), (std::vector<std::pair<int, int>>{{0, 4}}));
    // Of the three strings of inverter 1 only string 2 still has a length. The cut to length 0
    // also reaches inverter 0, which had no claim at all.
    EXPECT_EQ(w.GetDefinedStringCount(1), 1);
    EXPECT_EQ(w.GetDefinedStringCount(0), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringControl, FirstClaimOfAPositionWins) {
    Tpanel arrays[] = {MakeArray(2, 1, "X"), MakeArray(2, 1, "Y")};
    WireCell(arrays[0], 1, 0, 0, 0);
    WireCell(arrays[0], 0, 0, 0, 0); // the lower cell of the same array wins over cell 1
    WireCell(arrays[1], 0, 0, 0, 0); // the later array loses
    // Claims are judged one by one: this cell keeps its place although its neighbour in the same
    // array loses.
    WireCell(arrays[1], 1, 0, 0, 1);
    TwiringControl w;
    w.SetSize(1, 2, 1);
    w.LoadFromPanels(arrays, 2);
    EXPECT_EQ(WiringOf(w, 0, 0), Place(0, 0, 0));
    EXPECT_EQ(WiringOf(w, 0, 1), Place(-1, -1, -1));
    EXPECT_EQ(WiringOf(w, 1, 0), Place(-1, -1, -1));
    EXPECT_EQ(WiringOf(w, 1, 1), Place(0, 0, 1));
    EXPECT_EQ(CheckInvariants(w), "");

    // Saving writes -1 into the cells whose claim lost. The conflict is thereby gone from the
    // arrays too, and another load no longer depends on which cell comes first.
    w.SaveToPanels(arrays, 2);
    EXPECT_EQ(CellWiring(arrays[0], 0), Place(0, 0, 0));
    EXPECT_EQ(CellWiring(arrays[0], 1), Place(-1, -1, -1));
    EXPECT_EQ(CellWiring(arrays[1], 0), Place(-1, -1, -1));
    EXPECT_EQ(CellWiring(arrays[1], 1), Place(0, 0, 1));
}

TEST(WiringControl, InvalidCellAssignmentsLoadUnwired) {
    struct Case {
        int inverter, string, position;
        bool dummy;
    };
    // The grid is 2 inverters, 3 strings and 4 positions, so the valid ranges are 0 to 1, 0 to 2
    // and 0 to 3. The first six cases leave them by one step in one value. The dummy case claims a
    // valid place and is refused for the dummy mark alone.
    const Case cases[] = {
        {-1, 0, 0, false}, {0, -1, 0, false}, {0, 0, -1, false}, {2, 0, 0, false},
        {0, 3, 0, false},  {0, 0, 4, false},  {0, 0, 0, true},   {INT32_MIN, INT32_MAX, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inverter << ", " << c.string << ", " << c.position
                                        << (c.dummy ? " dummy" : ""));
        Tpanel arrays[] = {MakeArray(2, 1)};
        WireCell(arrays[0], 0, c.inverter, c.string, c.position);
        arrays[0].Cell(0).Excluded = c.dummy;
        TwiringControl w;
        w.SetSize(2, 4, 3);
        w.LoadFromPanels(arrays, 1);
        EXPECT_EQ(WiringOf(w, 0, 0), Place(-1, -1, -1));
        EXPECT_EQ(w.GetStringLength(0, 0), 4); // nothing was loaded: strings keep their length
        // The rejected numbers are overwritten with -1 on saving rather than kept in the cell,
        // while the dummy mark comes back unchanged.
        w.SaveToPanels(arrays, 1);
        EXPECT_EQ(CellWiring(arrays[0], 0), Place(-1, -1, -1));
        EXPECT_EQ(arrays[0].Cell(0).Excluded, c.dummy);
    }
}

TEST(WiringControl, ArraysWithoutModulesOrValidModuleAreLeftOut) {
    Tpanel arrays[] = {MakeArray(2, 1, "invalid"), MakeArray(0, 3, "empty"), MakeArray(2, 2, "C")};
    arrays[0].Module.Valid = false;
    WireCell(arrays[0], 0, 0, 0, 0);
    // String 7 and position 9 lie outside the grid of one string with four positions. They are
    // chosen so that any rewriting of this cell on saving would be visible.
    WireCell(arrays[0], 1, 0, 7, 9);
    WireCell(arrays[2], 2, 0, 0, 0);
    TwiringControl w;
    w.SetSize(1, 4, 1);
    w.LoadFromPanels(arrays, 3);
    ASSERT_EQ(w.GetPanelCount(), 1);
    EXPECT_EQ(w.GetPanelName(0), "C");
    // Panel index and array index differ once arrays are left out: array 2 is panel 0 here.
    // Callers must translate between them with these two queries.
    EXPECT_EQ(w.GetPanelArrayIndex(0), 2);
    EXPECT_EQ(w.GetPanelArrayIndex(1), -1);
    EXPECT_EQ(w.FindPanelByArrayIndex(2), 0);
    EXPECT_EQ(w.FindPanelByArrayIndex(0), -1);
    EXPECT_EQ(w.FindPanelByArrayIndex(-1), -1);
    EXPECT_EQ(WiringOf(w, 0, 2), Place(0, 0, 0)); // the left-out array's claim does not count

    // Clearing and then saving writes -1 into array 2 only. The arrays that were left out keep
    // their old cell values, even the out-of-range ones.
    w.ClearAllWiring();
    w.SaveToPanels(arrays, 3);
    EXPECT_EQ(CellWiring(arrays[0], 0), Place(0, 0, 0));
    EXPECT_EQ(CellWiring(arrays[0], 1), Place(0, 7, 9));
    EXPECT_EQ(CellWiring(arrays[2], 2), Place(-1, -1, -1));
}

TEST(WiringControl, SaveRenumbersStringsToRanksOfNonEmptyStrings) {
    Tpanel arrays[] = {MakeArray(4, 1)};
    WireCell(arrays[0], 0, 0, 0, 0);
    WireCell(arrays[0], 1, 0, 2, 0);
    WireCell(arrays[0], 2, 0, 2, 1);
    // Inverter 1 has its only wired string at index 1. It must be saved as string 0, which shows
    // that the ranks start again for each inverter.
    WireCell(arrays[0], 3, 1, 1, 0);
    TwiringControl w;
    w.SetSize(2, 3, 3);
    w.LoadFromPanels(arrays, 1);
    // Lengthening keeps string 2 of inverter 0 after an empty string 1 with a gap-free tail.
    w.SetStringLength(0, 2, 3);
    // Saving goes into a copy, so the renumbered strings don't overwrite the cells that were
    // loaded. On inverter 0, strings 0 and 2 hold modules and string 1 is empty, so string 2 is
    // written as 1.
    Tpanel saved[] = {arrays[0]};
    w.SaveToPanels(saved, 1);
    EXPECT_EQ(CellWiring(saved[0], 0), Place(0, 0, 0));
    EXPECT_EQ(CellWiring(saved[0], 1), Place(0, 1, 0));
    EXPECT_EQ(CellWiring(saved[0], 2), Place(0, 1, 1));
    EXPECT_EQ(CellWiring(saved[0], 3), Place(1, 0, 0));

    // The model keeps its own numbering, so later edits still find the modules.
    EXPECT_EQ(WiringOf(w, 0, 1), Place(0, 2, 0));
    EXPECT_EQ(CheckInvariants(w), "");
    // If saving had renumbered the model as well, this would look for the module in the wrong
    // string. Removing it from position 0 moves module 2 up from position 1, and the length stays
    // 3 with the free positions at the end.
    ASSERT_TRUE(w.UnwireModule(0, 1));
    EXPECT_EQ(StringContents(w, 0, 2),
              (std::vector<std::pair<int, int>>{{0, 2}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(StringContents(w, 0, 0), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringControl, SaveWritesDummiesAndLeavesUnusedCells) {
    Tpanel arrays[] = {MakeArray(2, 1)};
    // The array has two modules but more cell storage than that. A marker in an unused cell shows
    // that saving stops at the module count.
    arrays[0].Cell(5).CircuitIndex = 3; // beyond the module count
    arrays[0].Cell(0).WiringAux = 7;
    TwiringControl w;
    w.SetSize(1, 2, 1);
    w.LoadFromPanels(arrays, 1);
    // The mark is set before wiring, so the walk passes over module 1 and only module 0 gets a
    // place.
    w.SetModuleDummy(0, 1, true);
    w.AutoWireAll();
    w.SaveToPanels(arrays, 1);
    EXPECT_EQ(CellWiring(arrays[0], 0), Place(0, 0, 0));
    EXPECT_FALSE(arrays[0].Cell(0).Excluded);
    EXPECT_TRUE(arrays[0].Cell(1).Excluded);
    EXPECT_EQ(CellWiring(arrays[0], 1), Place(-1, -1, -1));
    EXPECT_EQ(arrays[0].Cell(5).CircuitIndex, 3);
    EXPECT_EQ(arrays[0].Cell(0).WiringAux, 7);

    // An array list shorter than the one loaded from is not written past its end.
    Tpanel two[] = {MakeArray(1, 1), MakeArray(1, 1)};
    // With array 0 invalid, the only panel belongs to array 1. Panel index 0 would fit a list of
    // one array, so saving has to compare the array index, not the panel index, with the count it
    // is given.
    two[0].Module.Valid = false;
    TwiringControl second;
    second.SetSize(1, 2, 1);
    second.LoadFromPanels(two, 2);
    second.AutoWireAll();
    ASSERT_EQ(WiringOf(second, 0, 0), Place(0, 0, 0));
    second.SaveToPanels(two, 1);
    EXPECT_EQ(CellWiring(two[1], 0), Place(-1, -1, -1));
    second.SaveToPanels(two, 2);
    EXPECT_EQ(CellWiring(two[1], 0), Place(0, 0, 0));
    // A null pointer is accepted together with a count of 0, even though the model still holds a
    // wired panel.
    second.SaveToPanels(nullptr, 0);
}

TEST(WiringControl, LoadAssignsTheModuleGrid) {
    Tpanel arrays[] = {MakeArray(3, 4)};
    for (Tmodule& c : arrays[0].Cells()) {
        // Senseless values are put in first, so that correct ones afterwards can only come from
        // loading, which writes column and row into the caller's cells.
        c.Column = c.Row = 99;
    }
    TwiringControl w;
    w.SetSize(1, 2, 1);
    w.LoadFromPanels(arrays, 1);
    // In a grid three wide, cell 7 is column 7 % 3 = 1 and row 7 / 3 = 2. Its display row counts
    // from the other end: 4 - 1 - 2 = 1.
    EXPECT_EQ(arrays[0].Cell(7).Column, 1);
    EXPECT_EQ(arrays[0].Cell(7).Row, 2);
    EXPECT_EQ(w.GetModuleColumn(0, 7), 1);
    EXPECT_EQ(w.GetModuleDisplayRow(0, 7), 1);
    EXPECT_EQ(w.GetModuleDisplayRow(0, 0), 3); // row 0 of 4 is drawn at the bottom
    EXPECT_EQ(w.FindModuleAt(0, 1, 2), 7);
    EXPECT_EQ(w.GetPanelInfo(0, 0), 3);
    EXPECT_EQ(w.GetPanelInfo(0, 1), 4);
    EXPECT_EQ(w.GetPanelInfo(0, 2), 12);
    // An unknown selector gives 0 for a panel that exists, whereas a bad panel index gives -1.
    EXPECT_EQ(w.GetPanelInfo(0, 5), 0);
    EXPECT_EQ(w.GetPanelModuleModel(0), "A-model");
}

TEST(WiringControl, QueriesAnswerFixedValuesForBadIndices) {
    Tpanel arrays[] = {MakeArray(2, 2)};
    WireCell(arrays[0], 0, 0, 0, 0);
    TwiringControl w;
    w.SetSize(1, 2, 2);
    w.LoadFromPanels(arrays, 1);
    // The one claimed cell has cut string 0 to length 1. The checks at the end rely on this when
    // they treat position 1 as past the end.
    ASSERT_EQ(w.GetStringLength(0, 0), 1);

    for (int panel : {-1, 1}) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(w.GetPanelName(panel), "");
        EXPECT_EQ(w.GetPanelInfo(panel, 0), -1);
        EXPECT_EQ(w.GetPanelModuleModel(panel), "");
        EXPECT_EQ(w.GetModuleColumn(panel, 0), -1);
        EXPECT_EQ(w.GetModuleDisplayRow(panel, 0), -1);
        EXPECT_EQ(w.FindModuleAt(panel, 0, 0), -1);
        EXPECT_EQ(w.GetModuleWiringState(panel, 0), -1);
        // The count answers 0 for a bad panel, unlike the state query above, which answers -1, so
        // it can't be used to test whether a panel exists.
        EXPECT_EQ(w.CountPanelModulesInState(panel, 0), 0);
    }
    for (int module : {-1, 4}) {
        SCOPED_TRACE(module);
        EXPECT_EQ(w.GetModuleColumn(0, module), -1);
        EXPECT_EQ(w.GetModuleWiringState(0, module), -1);
        // The outputs start at 5 so that the -1 values must come from the call. GetModuleWiring
        // resets its outputs on failure, but GetModuleDummy below leaves its output as it was.
        int i = 5, s = 5, k = 5;
        EXPECT_FALSE(w.GetModuleWiring(0, module, i, s, k));
        EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));
        bool dummy = true;
        EXPECT_FALSE(w.GetModuleDummy(0, module, dummy));
        EXPECT_TRUE(dummy); // unchanged
    }
    EXPECT_EQ(w.FindModuleAt(0, 5, 5), -1);
    EXPECT_EQ(w.GetModuleWiringState(0, 0), 2);
    EXPECT_EQ(w.GetModuleWiringState(0, 1), 0);
    EXPECT_EQ(w.CountPanelModulesInState(0, 2), 1);
    EXPECT_EQ(w.CountPanelModulesInState(0, 0), 3);

    for (auto [inverter, string] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 2}}) {
        SCOPED_TRACE(testing::Message() << inverter << "/" << string);
        EXPECT_EQ(w.GetStringLength(inverter, string), 0);
        // -1 sets a missing string apart from an empty one, which counts 0. The length and the
        // free count make no such difference and answer 0 for both.
        EXPECT_EQ(w.GetWiredModuleCount(inverter, string), -1);
        EXPECT_EQ(w.GetFreePositionCount(inverter, string), 0);
        EXPECT_FALSE(w.IsStringTarget(inverter, string));
        EXPECT_EQ(w.GetEntryPanel(inverter, string, 0), -1);
        EXPECT_EQ(w.GetEntryModule(inverter, string, 0), -1);
        int p = 5, m = 5;
        EXPECT_FALSE(w.GetStringEntry(inverter, string, 0, p, m));
        EXPECT_EQ(std::pair(p, m), std::pair(-1, -1));
        EXPECT_FALSE(w.CompactString(inverter, string));
    }
    for (int inverter : {-1, 1}) {
        EXPECT_EQ(w.GetInverterStringCount(inverter), 0);
        EXPECT_EQ(w.GetDefinedStringCount(inverter), 0);
        EXPECT_EQ(w.GetInverterCapacity(inverter), 0.0);
    }
    int p = 5, m = 5;
    EXPECT_TRUE(w.GetStringEntry(0, 0, 0, p, m));
    EXPECT_EQ(std::pair(p, m), std::pair(0, 0));
    EXPECT_FALSE(w.GetStringEntry(0, 0, 1, p, m)); // past the length
    EXPECT_EQ(w.GetEntryPanel(0, 0, 1), -1);
}

TEST(WiringControl, CapacitiesSumTheWiredModules) {
    // The last argument is the power of one module. Capacities are the sum of the wired modules
    // divided by 1000: 300 + 2 x 200 = 700 gives 0.7. Cell 1 of array B is not wired and adds
    // nothing.
    Tpanel arrays[] = {MakeArray(2, 1, "A", 300.0), MakeArray(3, 1, "B", 200.0)};
    WireCell(arrays[0], 0, 0, 0, 0);
    WireCell(arrays[1], 0, 1, 0, 0);
    WireCell(arrays[1], 2, 1, 0, 1);
    TwiringControl w;
    w.SetSize(2, 2, 1);
    w.LoadFromPanels(arrays, 2);
    EXPECT_DOUBLE_EQ(w.GetWiredCapacity(), 0.7);
    // Each array is wired to an inverter of its own, so a sum that ignored the inverter would give
    // 0.7 here as well.
    EXPECT_DOUBLE_EQ(w.GetInverterCapacity(0), 0.3);
    EXPECT_DOUBLE_EQ(w.GetInverterCapacity(1), 0.4);
}

TEST(WiringControl, CopiesAreIndependentAndComplete) {
    Tpanel arrays[] = {MakeArray(3, 1)};
    WireCell(arrays[0], 1, 0, 0, 0);
    TwiringControl w;
    w.SetSize(1, 3, 2);
    // Direction 0 and the dummy below differ from the values of a new model, so a copy that missed
    // one of them would fail.
    w.SetWiringDirection(0);
    w.LoadFromPanels(arrays, 1);
    w.SetModuleDummy(0, 2, true);

    TwiringControl copy(w);
    EXPECT_EQ(copy.GetWiringDirection(), 0);
    EXPECT_EQ(copy.GetModulesPerString(), 3);
    EXPECT_EQ(copy.GetStringCount(), 2);
    EXPECT_EQ(WiringOf(copy, 0, 1), Place(0, 0, 0));
    EXPECT_EQ(copy.GetDummyModuleCount(), 1);
    EXPECT_EQ(copy.GetPanelName(0), "A");

    // Clearing the copy must not reach the original; strings or panels shared between the two
    // would show up as a lost place in w.
    copy.ClearAllWiring();
    EXPECT_EQ(WiringOf(w, 0, 1), Place(0, 0, 0));
    // Assignment has to replace existing wiring, not add to it: module 1 loses its place in w, and
    // the dummy mark goes too because ClearAllWiring removed it from the copy.
    w = copy;
    EXPECT_EQ(WiringOf(w, 0, 1), Place(-1, -1, -1));
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
}

}  // namespace electrical_wiringcontrol_test_file
