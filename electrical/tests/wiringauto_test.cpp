// Automatic wiring along the serpentine walk and next-free placement.
#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

namespace electrical_wiringauto_test_file {

using namespace wiring_test;

namespace {

// One array loaded unwired into inverters x strings x positions.
TwiringControl LoadUnwired(std::vector<Tpanel>& arrays, int inverters, int positions, int strings,
                           uint8_t direction = 1) {
    // The sizes must be set before loading, because SetSize clears wiring and loading checks each
    // cell's claim against these counts. Cells wired beforehand keep their claims; nothing here
    // removes them.
    TwiringControl w;
    w.SetSize(inverters, positions, strings);
    w.SetWiringDirection(direction);
    w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    return w;
}

// (column, row) of the grid -> expected place, for the array's modules.
struct Expect {
    int column, row;
    Place place;
};

// Modules are looked up by grid cell, so the expectations don't depend on module numbering. A cell
// without a module ends this helper early, before the invariant check, while the calling test goes
// on.
void ExpectPlaces(const TwiringControl& w, int panel, const std::vector<Expect>& expects) {
    for (const Expect& e : expects) {
        const int m = w.FindModuleAt(panel, e.column, e.row);
        ASSERT_GE(m, 0);
        EXPECT_EQ(WiringOf(w, panel, m), e.place) << "module at " << e.column << ", " << e.row;
    }
    EXPECT_EQ(CheckInvariants(w), "");
}

} // namespace

// With strings of three, the row walk breaks between strings exactly at the end of row 0. The
// column walk breaks inside column 1: (1, 1) is the last position of string 0 and (1, 0) opens
// string 1.
TEST(WiringAuto, SerpentineOrders) {
    struct Case {
        uint8_t direction;
        std::vector<Expect> expects;
    };
    const Case cases[] = {
        {1,
         {{0, 0, {0, 0, 0}},
          {1, 0, {0, 0, 1}},
          {2, 0, {0, 0, 2}},
          {2, 1, {0, 1, 0}},
          {1, 1, {0, 1, 1}},
          {0, 1, {0, 1, 2}}}},
        {0,
         {{0, 0, {0, 0, 0}},
          {0, 1, {0, 0, 1}},
          {1, 1, {0, 0, 2}},
          {1, 0, {0, 1, 0}},
          {2, 0, {0, 1, 1}},
          {2, 1, {0, 1, 2}}}},
    };
    // The inner list yields 1 and 1 for the first case, 0 and 7 for the second, so 7 must give the
    // same order as 0.
    for (const Case& c : cases) {
        // Any direction other than 1 walks up and down.
        for (uint8_t direction : {c.direction, uint8_t(c.direction == 1 ? 1 : 7)}) {
            SCOPED_TRACE(int(direction));
            std::vector<Tpanel> arrays{MakeArray(3, 2)};
            TwiringControl w = LoadUnwired(arrays, 1, 3, 2, direction);
            w.AutoWireAll();
            ExpectPlaces(w, 0, c.expects);
        }
    }
}

// The walk turns after a line that received modules, not after each line of the grid. If the
// excluded row 1 also turned it, row 2 would start at column 0 and (0, 2) would get position 3
// instead of 5.
TEST(WiringAuto, ALineThatPlacesNothingDoesNotTurnTheWalk) {
    std::vector<Tpanel> arrays{MakeArray(3, 3)};
    for (int cell : {3, 4, 5}) {
        arrays[0].Cell(cell).Excluded = true; // row 1
    }
    TwiringControl w = LoadUnwired(arrays, 1, 6, 1);
    w.AutoWireAll();
    // Row 2 runs right to left like row 1, from column 2.
    ExpectPlaces(w, 0,
                 {{0, 0, {0, 0, 0}},
                  {1, 0, {0, 0, 1}},
                  {2, 0, {0, 0, 2}},
                  {2, 2, {0, 0, 3}},
                  {1, 2, {0, 0, 4}},
                  {0, 2, {0, 0, 5}},
                  {1, 1, {-1, -1, -1}}});

    // The same in up-down order with the middle column missing.
    std::vector<Tpanel> columns{MakeArray(3, 3)};
    // Cells are numbered row by row, so in a grid three wide 1, 4 and 7 are column 1 of rows 0, 1
    // and 2. Column 0 takes positions 0 to 2, then column 2 takes 3 to 5 from row 2 back to row 0.
    for (int cell : {1, 4, 7}) {
        columns[0].Cell(cell).Excluded = true;
    }
    TwiringControl u = LoadUnwired(columns, 1, 6, 1, 0);
    u.AutoWireAll();
    ExpectPlaces(u, 0,
                 {{0, 0, {0, 0, 0}}, {0, 2, {0, 0, 2}}, {2, 2, {0, 0, 3}}, {2, 0, {0, 0, 5}}});
}

TEST(WiringAuto, QueueRunsInverterStringPositionOverTargetsOnly) {
    std::vector<Tpanel> arrays{MakeArray(8, 1)};
    // Two inverters with three strings of two positions give 12 places. Switching off two strings
    // leaves 8, just enough for the 8 modules, so a place used in a switched-off string would
    // shift the modules after it.
    TwiringControl w = LoadUnwired(arrays, 2, 2, 3);
    w.SetStringTarget(0, 1, false);
    w.SetStringTarget(1, 0, false);
    w.AutoWireAll();
    const std::vector<Place> want = {{0, 0, 0}, {0, 0, 1}, {0, 2, 0}, {0, 2, 1},
                                     {1, 1, 0}, {1, 1, 1}, {1, 2, 0}, {1, 2, 1}};
    // The array is a single row, so the module index is also the module's rank in the walk and can
    // index the expected queue directly.
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(WiringOf(w, 0, m), want[static_cast<std::size_t>(m)]) << m;
    }
    EXPECT_EQ(w.GetWiredModuleCount(0, 1), 0);
    EXPECT_EQ(w.GetWiredModuleCount(1, 0), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringAuto, MoreModulesThanPositionsAndTheOtherWayRound) {
    {
        std::vector<Tpanel> arrays{MakeArray(7, 1)};
        TwiringControl w = LoadUnwired(arrays, 1, 5, 1);
        w.AutoWireAll();
        // State 2 means wired. The two modules left over stay unwired, and running out of
        // positions disturbs none of the five already placed.
        EXPECT_EQ(w.CountPanelModulesInState(0, 2), 5);
        EXPECT_EQ(WiringOf(w, 0, 4), Place(0, 0, 4));
        EXPECT_EQ(WiringOf(w, 0, 5), Place(-1, -1, -1));
        EXPECT_EQ(WiringOf(w, 0, 6), Place(-1, -1, -1));
        EXPECT_EQ(CheckInvariants(w), "");
    }
    {
        std::vector<Tpanel> arrays{MakeArray(5, 1)};
        TwiringControl w = LoadUnwired(arrays, 1, 4, 2);
        w.AutoWireAll();
        EXPECT_EQ(w.GetWiredModuleCount(0, 0), 4);
        // The fifth module opens string 1. Its three remaining positions stay in the string as
        // pairs of -1, since wiring fills positions without shortening the string.
        EXPECT_EQ(StringContents(w, 0, 1),
                  (std::vector<std::pair<int, int>>{{0, 4}, {-1, -1}, {-1, -1}, {-1, -1}}));
        EXPECT_EQ(CheckInvariants(w), "");
    }
}

TEST(WiringAuto, PanelsAreWiredInListOrder) {
    std::vector<Tpanel> arrays{MakeArray(2, 1, "P0"), MakeArray(2, 1, "P1")};
    TwiringControl w = LoadUnwired(arrays, 1, 4, 1);
    // 5 and -1 name no panel and are passed over without ending the run. Panel 1 is then wired
    // before panel 0, so the order of the list decides, not the panel index.
    w.AutoWirePanels({5, -1, 1, 0});
    EXPECT_EQ(StringContents(w, 0, 0),
              (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringAuto, WiredModulesKeepTheirPlaces) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    WireCell(arrays[0], 2, 0, 0, 0);
    TwiringControl w = LoadUnwired(arrays, 1, 3, 1);
    // Loading a wired cell cuts the string to its wired count, here 1. Without restoring length 3
    // there would be no free position for modules 0 and 1.
    w.SetStringLength(0, 0, 3);
    w.AutoWireAll();
    EXPECT_EQ(StringContents(w, 0, 0), (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {0, 1}}));
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringAuto, ClearAndAutoWireStartsAfresh) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    WireCell(arrays[0], 2, 0, 0, 0);
    arrays[0].Cell(0).Excluded = true;
    TwiringControl w = LoadUnwired(arrays, 1, 3, 1);
    w.SetStringLength(0, 0, 3);
    w.SetStringTarget(0, 0, false);
    // The only string was switched off and module 0 was a dummy, yet all three modules end up
    // wired in walk order. The call therefore drops the dummy marks, the old places and the
    // switched-off state before it wires.
    w.ClearAndAutoWire();
    EXPECT_EQ(w.GetDummyModuleCount(), 0);
    EXPECT_EQ(StringContents(w, 0, 0), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(WiringAuto, FindNextFreePositionIncludesTheCursorsStringAndSkipsEarlierOnes) {
    std::vector<Tpanel> arrays{MakeArray(6, 1)};
    TwiringControl w = LoadUnwired(arrays, 2, 4, 2);
    // The position passed in is only an output, so -1 does no harm. Modules 0 to 3 fill string 1
    // of inverter 0, then 4 and 5 go to string 0 of inverter 1.
    int i = 0, s = 1, k = -1;
    for (int m = 0; m < 6; ++m) {
        ASSERT_TRUE(w.PlaceModule(0, m, i, s, k)) << m;
        if (m == 2) {
            // The partly filled string keeps receiving modules.
            EXPECT_EQ(Place(i, s, k), Place(0, 1, 3));
        }
    }
    // String 0 of inverter 0 stays empty because the search runs forward from the cursor and does
    // not go back to earlier strings.
    ASSERT_EQ(w.GetWiredModuleCount(0, 0), 0);
    ASSERT_EQ(w.GetWiredModuleCount(0, 1), 4);
    ASSERT_EQ(w.GetWiredModuleCount(1, 0), 2);
    EXPECT_EQ(Place(i, s, k), Place(1, 0, 2)); // the cursor after the last placement

    i = 0, s = 1, k = 9;
    EXPECT_TRUE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(1, 0, 2));

    // A cursor before the beginning is taken as the beginning, so the empty string skipped above
    // is found now.
    i = -3, s = -3;
    EXPECT_TRUE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(0, 0, 0));

    // String 0 of inverter 1 still has two free positions, but as a non-target it is passed over
    // in favour of string 1.
    w.SetStringTarget(1, 0, false);
    i = 0, s = 1;
    EXPECT_TRUE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(1, 1, 0));

    i = 1, s = 2;
    EXPECT_FALSE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));
    i = 2, s = 0, k = 0;
    EXPECT_FALSE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));

    // This query looks at one string and ignores the target flag: string 0 of inverter 1 is
    // switched off and still answers 2. A full string and an inverter out of range both give -1.
    EXPECT_EQ(w.FindFirstFreePosition(1, 0), 2);
    EXPECT_EQ(w.FindFirstFreePosition(0, 1), -1);
    EXPECT_EQ(w.FindFirstFreePosition(2, 0), -1);
    EXPECT_EQ(CheckInvariants(w), "");
}

TEST(WiringAuto, StringsOfLengthZeroAreNotFree) {
    std::vector<Tpanel> arrays{MakeArray(2, 1)};
    TwiringControl w = LoadUnwired(arrays, 1, 2, 2);
    // String 0 has no wired module either, but with length 0 it offers no position, so the search
    // must go on to string 1.
    w.SetStringLength(0, 0, 0);
    int i = 0, s = 0, k = 0;
    EXPECT_TRUE(w.FindNextFreePosition(i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(0, 1, 0));
}

TEST(WiringAuto, PlaceModuleEdges) {
    std::vector<Tpanel> arrays{MakeArray(3, 1)};
    arrays[0].Cell(1).Excluded = true;
    TwiringControl w = LoadUnwired(arrays, 1, 1, 1);

    int i = 0, s = 0, k = 0;
    // Panel -1 and module 3, one past the last, are refused before the cursor is touched.
    EXPECT_FALSE(w.PlaceModule(-1, 0, i, s, k));
    EXPECT_FALSE(w.PlaceModule(0, 3, i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(0, 0, 0));

    // A dummy: true, the cursor stays, the module stays unwired.
    i = 0, s = 0, k = 7;
    EXPECT_TRUE(w.PlaceModule(0, 1, i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(0, 0, 7));
    EXPECT_EQ(w.GetModuleWiringState(0, 1), 0);

    // The last free position: true, and the cursor has nowhere to go.
    i = 0, s = 0;
    EXPECT_TRUE(w.PlaceModule(0, 0, i, s, k));
    EXPECT_EQ(WiringOf(w, 0, 0), Place(0, 0, 0));
    EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));

    // A wired module is not wired a second time.
    w.SetSize(1, 2, 1);
    i = 0, s = 0;
    ASSERT_TRUE(w.PlaceModule(0, 0, i, s, k));
    // The first call moved the cursor on to position 1. The repeated call reports success but
    // neither takes that position nor advances the cursor, so the count stays 1.
    EXPECT_TRUE(w.PlaceModule(0, 0, i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(0, 0, 1));
    EXPECT_EQ(w.GetWiredModuleCount(0, 0), 1);

    // No free position left: false, cursor -1; a failed search restarts from
    // the beginning and fails again.
    ASSERT_TRUE(w.PlaceModule(0, 2, i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));
    // Module 1 is the dummy that was answered with true while a position was free. With the string
    // full the same call returns false.
    EXPECT_FALSE(w.PlaceModule(0, 1, i, s, k));
    EXPECT_EQ(Place(i, s, k), Place(-1, -1, -1));
    EXPECT_EQ(w.GetModuleWiringState(0, 1), 0);
    EXPECT_EQ(CheckInvariants(w), "");
}

}  // namespace electrical_wiringauto_test_file
