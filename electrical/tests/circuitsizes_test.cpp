// Sizes, wiring commands, the diagnosis labels and the booster lists of the
// circuit configuration.
#include "electrical/circuitsizes.h"

#include "core/numformat.h"
#include "electrical/tests/circuittestutil.h"
#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

namespace electrical_circuitsizes_test_file {

using namespace CircuitSizes;
using circuit_test::Record;

namespace {

// A wiring of size pcs x series x parallel over one array of n modules,
// every module wired.
TwiringControl Wired(int pcs, int series, int parallel, int n, std::vector<Tpanel>& arrays) {
    // The array goes into the caller's vector, so it is still there after this function has
    // returned the wiring. The size is set before the panels are loaded and wired, because a
    // change of size clears wiring.
    arrays = {wiring_test::MakeArray(n, 1, "A")};
    TwiringControl w;
    w.SetSize(pcs, series, parallel);
    w.LoadFromPanels(arrays.data(), 1);
    w.AutoWireAll();
    return w;
}

} // namespace

// Each case gives a wiring its old size, leaves one edit with the given texts and checks what that
// edit then shows and whether the wiring was resized. A refused text is replaced by the wiring's
// current count, so text and wiring agree again.
TEST(CircuitSizes, LimitsOfTheSizeEdits) {
    struct Case {
        const char* what;
        int tag; // 0 PCS, 1 series, 2 parallel
        TSizeTexts texts;
        int pcs, series, parallel; // the wiring before
        const char* shown;         // the sender's text after leaving it
        bool resized;
    };
    // The product is PCS x series x parallel: 2 x 400 x 400 = 320000 is accepted, while 2 x 401 x
    // 400 = 320800 is refused and the series text goes back to 10. An empty text is not an error
    // in the edit being left: it counts as 0 for series and as 1 for PCS.
    const Case cases[] = {
        {"product exactly 320000", 1, {"2", "400", "400"}, 2, 10, 400, "400", true},
        {"series 401 over the product", 1, {"2", "401", "400"}, 2, 10, 400, "10", false},
        {"series over 160000", 1, {"1", "160001", "1"}, 1, 5, 1, "5", false},
        {"parallel not a number", 2, {"1", "5", "x"}, 1, 5, 1, "1", false},
        {"empty series is 0", 1, {"1", "", "1"}, 1, 5, 1, "0", true},
        {"same value keeps the wiring", 1, {"1", "5", "1"}, 1, 5, 1, "5", false},
        {"PCS 401", 0, {"401", "1", "1"}, 1, 1, 1, "1", false},
        {"PCS 0", 0, {"0", "1", "1"}, 3, 1, 1, "3", false},
        {"PCS over the product", 0, {"3", "400", "400"}, 2, 400, 400, "2", false},
        {"empty PCS is 1", 0, {"", "2", "2"}, 2, 2, 2, "1", true},
        {"PCS not a number", 0, {"1x", "2", "2"}, 2, 2, 2, "2", false},
        // A partner edit without a whole number stands for the current value.
        {"PCS with a bad series text", 0, {"4", "abc", "2"}, 2, 3, 2, "4", true},
        {"series with a bad PCS text", 1, {"", "7", "2"}, 2, 3, 2, "7", true},
    };
    for (const Case& c : cases) {
        TwiringControl w;
        w.SetSize(c.pcs, c.series, c.parallel);
        TSizeTexts t = c.texts;
        // One record per PCS of the old size, which is the state the PCS edit starts from.
        std::vector<Tinv> records(static_cast<std::size_t>(c.pcs));
        const bool resized =
            c.tag == 0 ? InverterEditExit(t, w, records) : SeriesParallelEditExit(c.tag, t, w);
        const std::string& shown = c.tag == 0 ? t.Pcs : (c.tag == 1 ? t.Series : t.Parallel);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(resized, c.resized) << c.what;
    }
    // The same bad partner text once more, now looking at the wiring itself. "abc" stands for the
    // current 3 modules per string, so the new size is 4 x 3 x 2 and the records grow from 1 to 4
    // with the PCS count.
    TwiringControl w;
    w.SetSize(1, 3, 2);
    TSizeTexts t{"4", "abc", "2"};
    std::vector<Tinv> records(1);
    ASSERT_TRUE(InverterEditExit(t, w, records));
    EXPECT_EQ(w.GetInverterCount(), 4);
    EXPECT_EQ(w.GetModulesPerString(), 3);
    EXPECT_EQ(records.size(), 4u);
}

TEST(CircuitSizes, PositionLimitAtItAndPastItWithoutOverflow) {
    // PCS x series x parallel against 320000, the product taken whole: three
    // counts whose product passes 2^63 are over the limit, not wrapped below it.
    struct Case {
        int64_t pcs, series, parallel;
        // The two checks share the product limit but differ in their own bounds. 401 PCS fails the
        // first alone, and 160001 modules per string fails the second alone.
        bool pcsAccepted, sizesAccepted;
    };
    // With 3 x 2000000000 x 2000000000 the product is 1.2e19, past 2^63 (about 9.2e18). Wrapped to
    // a signed 64-bit value it would be negative and pass as below 320000. In the last row the
    // product is 0, so the refusal comes from a bound on the parallel count itself.
    const Case cases[] = {
        {2, 400, 400, true, true},          // exactly 320000
        {2, 401, 400, false, false},        // one module past
        {401, 1, 1, false, true},           // one PCS past; the sizes alone fit
        {400, 1, 800, true, true},          // exactly 320000 at the most PCS
        {1, 160000, 2, true, true},         // the most per string, at the limit
        {1, 160001, 1, true, false},        // one past the most per string
        {400, 2000000000, 2000000000, false, false},
        {3, 2000000000, 2000000000, false, false},
        {2147483647, 160000, 160000, false, false},
        {1, 0, 2147483647, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InverterCountAccepted(c.pcs, c.series, c.parallel), c.pcsAccepted)
            << c.pcs << " x " << c.series << " x " << c.parallel;
        EXPECT_EQ(SeriesParallelAccepted(c.pcs, c.series, c.parallel), c.sizesAccepted)
            << c.pcs << " x " << c.series << " x " << c.parallel;
    }
    // Through the PCS edit: the wiring keeps its sizes.
    TwiringControl w;
    // 400 PCS is within the PCS bound, so it is the product with the two partner texts that
    // refuses this edit. The text returns to 2 and the records are not resized either.
    w.SetSize(2, 10, 3);
    TSizeTexts t{"400", "2000000000", "2000000000"};
    std::vector<Tinv> records(2);
    EXPECT_FALSE(InverterEditExit(t, w, records));
    EXPECT_EQ(t.Pcs, "2");
    EXPECT_EQ(w.GetInverterCount(), 2);
    EXPECT_EQ(w.GetModulesPerString(), 10);
    EXPECT_EQ(w.GetStringCount(), 3);
    EXPECT_EQ(records.size(), 2u);
}

// More PCS append copies of the last record, fewer PCS cut records from the end, and the resize
// drops the wiring.
TEST(CircuitSizes, InverterCountResizesRecordsAndClearsWiring) {
    std::vector<Tpanel> arrays;
    TwiringControl w = Wired(2, 5, 1, 10, arrays);
    ASSERT_GT(w.GetWiredCapacity(), 0.0);
    std::vector<Tinv> records{Record("first"), Record("second")};
    TSizeTexts t{"5", "5", "1"};
    ASSERT_TRUE(InverterEditExit(t, w, records));
    EXPECT_EQ(w.GetWiredCapacity(), 0.0);
    ASSERT_EQ(records.size(), 5u);
    // Index 1 is the original second record and 2 to 4 are its copies. The first record is not
    // used as the pattern.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(records[i].Model, "second") << i;
    }
    // Distinct names at the end show which records the cut from 5 to 3 removes: 3 and 4 go, and 2
    // stays.
    records[3].Model = "fourth";
    records[4].Model = "fifth";
    t.Pcs = "3";
    ASSERT_TRUE(InverterEditExit(t, w, records));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].Model, "second");
    // With no last record to copy, the list still has to reach the requested length.
    std::vector<Tinv> none;
    ResizeInverterRecords(none, 2);
    EXPECT_EQ(none.size(), 2u);
}

// There are 1 x 10 x 3 = 30 places for 25 modules. Before wiring, the summary counts all 30 places
// and reports 5 too many. Automatic wiring shortens the last string to 5, which brings the count
// to 25 and clears the alert, while Positions stays at the full 30.
TEST(CircuitSizes, AutomaticWiringCutsStringsToTheirModules) {
    std::vector<Tpanel> arrays{wiring_test::MakeArray(25, 1, "A")};
    TwiringControl w;
    w.SetSize(1, 10, 3);
    w.LoadFromPanels(arrays.data(), 1);
    TSummary before = UpdateSummary(w);
    EXPECT_EQ(before.CircuitModules, 30);
    EXPECT_EQ(before.Alert, "5 枚分超過しています");
    AutoWireAll(w, {0});
    EXPECT_EQ(GetStringLengths(w), (std::vector<std::vector<int>>{{10, 10, 5}}));
    const TSummary after = UpdateSummary(w);
    EXPECT_EQ(after.CircuitModules, 25);
    EXPECT_EQ(after.Alert, "");
    EXPECT_EQ(after.Positions, "30");
    EXPECT_EQ(after.Capacity, FormatNumber(25 * 0.25, 2));
    // Two PCS are asked for but the wiring has one, so the second row comes back empty.
    EXPECT_EQ(CountStringWiredModules(w, 2), (std::vector<std::vector<int>>{{10, 10, 5}, {}}));
}

// Dummies do not count as modules to be wired: 30 - 3 = 27 real modules against 1 x 10 x 2 = 20
// places leaves 7 short.
TEST(CircuitSizes, DummiesAndShortage) {
    std::vector<Tpanel> arrays{wiring_test::MakeArray(30, 1, "A")};
    TwiringControl w;
    w.SetSize(1, 10, 2);
    w.LoadFromPanels(arrays.data(), 1);
    for (int m = 0; m < 3; ++m) {
        ASSERT_TRUE(w.SetModuleDummy(0, m, true));
    }
    const TSummary s = UpdateSummary(w);
    EXPECT_EQ(s.AllModules, "30");
    EXPECT_EQ(s.DummyModules, "3");
    EXPECT_EQ(s.RealModules, "27");
    EXPECT_EQ(s.CircuitModules, 20);
    EXPECT_EQ(s.Alert, "7 枚分不足しています");
}

// Unwiring places 1 and 3 of a full string of 5 leaves 3 wired modules, but the string keeps its
// length of 5. The gaps are not closed.
TEST(CircuitSizes, StringWiredCountsLeaveOutUnwiredPlaces) {
    std::vector<Tpanel> arrays;
    TwiringControl w = Wired(1, 5, 1, 5, arrays);
    ASSERT_TRUE(w.UnwireModule(0, 1));
    ASSERT_TRUE(w.UnwireModule(0, 3));
    EXPECT_EQ(CountStringWiredModules(w, 1), (std::vector<std::vector<int>>{{3}}));
    EXPECT_EQ(GetStringLengths(w), (std::vector<std::vector<int>>{{5}}));
}

// Twelve modules fill the first string with 10 and the second with 2. Cutting the second to length
// 1 unwires both of its modules, not just the one past the new end.
TEST(CircuitSizes, StringLengthsShortenedBelowTheirModulesUnwireThem) {
    std::vector<Tpanel> arrays;
    TwiringControl w = Wired(1, 10, 2, 12, arrays);
    w.SetStringLength(0, 1, 1); // 2 wired
    EXPECT_EQ(w.GetWiredModuleCount(0, 1), 0);
    w.SetStringLength(0, 0, 10); // unchanged
    EXPECT_EQ(w.GetWiredModuleCount(0, 0), 10);
}

TEST(CircuitSizes, PcsLabels) {
    const std::vector<Tinv> known{Record("A", 5.0), Record("", 5.0)};
    const std::vector<Tinv> unknown{Record("A", 5.0), Record("B", -1.0)};
    EXPECT_EQ(PvRatioText(false, known, 4.0), "---");
    EXPECT_EQ(PvRatioText(true, unknown, 4.0), "---");
    // 4.0 over 5.0 + 5.0 is 40 percent, so a record without a model name still adds its capacity.
    // One negative capacity makes the ratio unknown, and a total of 0 gives 0.00 instead of a
    // division by zero.
    EXPECT_EQ(PvRatioText(true, known, 4.0), "40.00");
    EXPECT_EQ(PvRatioText(true, {Record("A", 0.0)}, 4.0), "0.00");

    // The caller's predicate decides whether the joined names fit. If they do not, the label falls
    // back to the first name with a suffix.
    const auto fitsAll = [](const std::string&) { return true; };
    const auto fitsNone = [](const std::string&) { return false; };
    EXPECT_EQ(PcsModelLabel(true, 3, {Record("A"), Record(""), Record("A")}, fitsAll), "A");
    EXPECT_EQ(PcsModelLabel(true, 2, {Record("A"), Record("B")}, fitsAll), "A, B");
    EXPECT_EQ(PcsModelLabel(true, 2, {Record("A"), Record("B")}, fitsNone), "A 他");
    EXPECT_EQ(PcsModelLabel(false, 2, {Record("A")}, fitsAll), "---");
    EXPECT_EQ(PcsModelLabel(true, 0, {Record("A")}, fitsAll), "---");
    EXPECT_EQ(PcsModelLabel(true, 1, {Record("")}, fitsAll), "---");

    EXPECT_TRUE(InverterModelNames(false, 2, {Record("A"), Record("B")}).empty());
    // A PCS count above the number of records yields the names that exist and does not read past
    // the end.
    EXPECT_EQ(InverterModelNames(true, 3, {Record("A"), Record("B")}),
              (std::vector<std::string>{"A", "B"}));
}

// The accepted range is 0 to 1 with both ends included. Any other text leaves the stored value
// alone, and the edit shows that value again with three decimals.
TEST(CircuitSizes, EfficiencyEdit) {
    struct Case {
        const char* text;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"1.5", 0.945, "0.945"}, {"abc", 0.945, "0.945"}, {"", 0.945, "0.945"},
        {"0.96", 0.96, "0.960"}, {"1", 1.0, "1.000"},     {"0", 0.0, "0.000"},
    };
    for (const Case& c : cases) {
        double eff = 0.945;
        EXPECT_EQ(EfficiencyEditExit(c.text, eff), c.shown) << c.text;
        EXPECT_EQ(eff, c.stored) << c.text;
    }
}

// Zero and empty both turn an edit yellow here and disable the commands, although leaving an empty
// series edit is accepted as 0.
TEST(CircuitSizes, SizeEditColoursAndCommands) {
    EXPECT_TRUE(CheckSizeEdits({"1", "2", "3"}).CommandsEnabled);
    const TSizeEditState s = CheckSizeEdits({"1", "0", ""});
    EXPECT_FALSE(s.CommandsEnabled);
    EXPECT_FALSE(s.PcsYellow);
    EXPECT_TRUE(s.SeriesYellow);
    EXPECT_TRUE(s.ParallelYellow);
}

// One text that is not a whole number is enough to refuse the command, and the wiring then stays
// as it was.
TEST(CircuitSizes, DeleteAllWiringNeedsWholeNumbers) {
    std::vector<Tpanel> arrays;
    TwiringControl w = Wired(1, 5, 1, 5, arrays);
    EXPECT_FALSE(DeleteAllWiring({"1", "x", "1"}, w));
    EXPECT_GT(w.GetWiredCapacity(), 0.0);
    EXPECT_TRUE(DeleteAllWiring({"1", "5", "1"}, w));
    EXPECT_EQ(w.GetWiredCapacity(), 0.0);
}

// The effective list has one entry per record. Record a takes the stored pair, c has none and
// takes the default, and b, with input type 1, becomes StringMppt with the default value 0.97.
TEST(CircuitBoosters, EffectiveListsAndStoringBack) {
    const std::vector<Tinv> records{Record("a", -1, 0), Record("b", -1, 1), Record("c", -1, 0)};
    const TBoosterListPair effective =
        MakeEffectiveBoosterList({PcsMppt}, {0.95}, records, PcsMpptBooster, 0.97);
    EXPECT_EQ(effective.Kinds, (std::vector<TMpptBooster>{PcsMppt, StringMppt, PcsMpptBooster}));
    EXPECT_EQ(effective.Values, (std::vector<double>{0.95, 0.97, 0.97}));
    // The booster dialog cancelled: what it was given comes back.
    const TBoosterListPair stored = RestoreInverterBoosters(
        effective.Kinds, effective.Values, {PcsMppt}, {0.95}, PcsMpptBooster, 0.97);
    EXPECT_EQ(stored.Kinds, (std::vector<TMpptBooster>{PcsMppt, PcsMpptBooster, PcsMpptBooster}));
    EXPECT_EQ(stored.Values, (std::vector<double>{0.95, 0.97, 0.97}));
    // A string-tracking entry with a stored one keeps it.
    const TBoosterListPair kept =
        RestoreInverterBoosters({StringMppt}, {0.5}, {ModuleMppt}, {0.8}, PcsMpptBooster, 0.97);
    // The stored pair at the same index wins over the edited one, so the value is 0.8 and not 0.5.
    // In the case above, index 1 had no stored pair and went back to the default kind.
    EXPECT_EQ(kept.Kinds, (std::vector<TMpptBooster>{ModuleMppt}));
    EXPECT_EQ(kept.Values, (std::vector<double>{0.8}));
}

}  // namespace electrical_circuitsizes_test_file
