// The booster dialog's rules: rows, edits, the returned lists, the tab views.
#include "electrical/boostersettings.h"

#include "electrical/tests/wiringtestutil.h"

#include <gtest/gtest.h>

namespace electrical_boostersettings_test_file {

using namespace BoosterSettings;

namespace {

// Input type 0 is expected to show as single and 1 as multi in the detailed table; the model names
// count from 1.
std::vector<Tinv> Records(std::vector<int> inputTypes) {
    std::vector<Tinv> r(inputTypes.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].InputType = inputTypes[i];
        r[i].Model = "PCS-" + std::to_string(i + 1);
    }
    return r;
}

// One row per mode of interest. The first factor, 0.95, differs from the default 0.97, so a test
// can tell an incoming factor from the default.
TBoosterTable ThreeRecords(bool detail) {
    return TBoosterTable(Records({0, 1, 0}), detail, {PcsMppt, StringMppt, PcsMpptBooster},
                         {0.95, 0.97, 0.97}, 0.97, TBoosterTexts());
}

} // namespace

TEST(BoosterTable, DetailedRowsAndResult) {
    const TBoosterTexts t;
    TBoosterTable table = ThreeRecords(true);
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Row(0).Mode, t.Modes[PcsMppt]);
    EXPECT_EQ(table.Row(0).Value, "---");
    EXPECT_EQ(table.Row(1).Mode, t.Modes[StringMppt]);
    EXPECT_EQ(table.Row(1).InputType, t.Multi);
    EXPECT_EQ(table.Row(1).Value, "---");
    EXPECT_FALSE(table.HasCheckBox(1));
    EXPECT_EQ(table.Row(2).Mode, t.Modes[PcsMpptBooster]);
    EXPECT_EQ(table.Row(2).Value, "0.970");
    EXPECT_EQ(table.Row(0).Model, "PCS-1");

    std::vector<TMpptBooster> modes;
    std::vector<double> values;
    table.Result(modes, values);
    EXPECT_EQ(modes, (std::vector<TMpptBooster>{PcsMppt, StringMppt, PcsMpptBooster}));
    // Row 0 came in with 0.95 but is not in booster mode, so the default 0.97 is returned in its
    // place.
    EXPECT_EQ(values, (std::vector<double>{0.97, 0.97, 0.97}));

    // A multi-string row cannot be checked by a click.
    table.ToggleCheck(1);
    EXPECT_FALSE(table.Row(1).Checked);
    EXPECT_FALSE(table.AnyChecked());
}

// Uses the same records as the detailed test. Row 1, multi-string and StringMppt there, must now
// show as single, in booster mode and with a factor.
TEST(BoosterTable, WithoutDetailedMode) {
    const TBoosterTexts t;
    const TBoosterTable table = ThreeRecords(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Row(i).InputType, t.Single) << i;
        EXPECT_EQ(table.Row(i).Model, "---") << i;
    }
    EXPECT_EQ(table.Row(1).Mode, t.Modes[PcsMpptBooster]);
    EXPECT_EQ(table.Row(1).Value, "0.970");
    EXPECT_TRUE(table.CheckAllEnabled());
    const TBoosterTable multi(Records({1, 1}), false, {}, {}, 0.97, t);
    // Both tables show their rows as single, yet the records still decide: {0, 1, 0} enables
    // checking all, {1, 1} does not.
    EXPECT_FALSE(multi.CheckAllEnabled());
    // Beyond the incoming lists: booster mode with the default factor.
    EXPECT_EQ(multi.Row(1).Mode, t.Modes[PcsMpptBooster]);
    EXPECT_EQ(multi.Row(1).Value, "0.970");
}

// A factor is accepted from 0 to 1, both ends included. A larger number, a decimal comma or an
// empty text falls back to the value given to Validate.
TEST(BoosterTable, TypedFactors) {
    TBoosterTable table(Records({0}), false, {PcsMpptBooster}, {0.95}, 0.97, TBoosterTexts());
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"1.2", "0.950"}, {"1", "1.000"}, {"0", "0.000"}, {"0,5", "0.950"}, {"", "0.950"}};
    // The cases share one row, so their order matters: "0,5" follows an accepted 0.000, and
    // getting 0.950 shows that the fallback is the argument, not the text shown before.
    for (const Case& c : cases) {
        table.SetValueText(0, c.typed);
        table.Validate(0, 0.95);
        EXPECT_EQ(table.Row(0).Value, c.shown) << c.typed;
    }
    EXPECT_TRUE(table.IsFactorEditable(0));
}

// Each row falls back to its own incoming factor: "abc" in row 1 gives 0.960, not the default
// 0.97. Row 2 is not in booster mode, so the pasted 0.7 is dropped for dashes.
TEST(BoosterTable, PasteRevalidatesAgainstIncoming) {
    TBoosterTable table(Records({0, 0, 0}), false, {PcsMpptBooster, PcsMpptBooster, PcsMppt},
                        {0.95, 0.96, 0.97}, 0.97, TBoosterTexts());
    table.SetValueText(0, "0.9");
    table.SetValueText(1, "abc");
    table.SetValueText(2, "0.7");
    table.RevalidateAll();
    EXPECT_EQ(table.Row(0).Value, "0.900");
    EXPECT_EQ(table.Row(1).Value, "0.960");
    EXPECT_EQ(table.Row(2).Value, "---");
}

// The incoming factors all differ from the default, which shows where a value comes from. Rows 0
// and 2 are checked; row 1 must keep its 0.6 throughout.
TEST(BoosterTable, ModeComboOnCheckedRows) {
    const TBoosterTexts t;
    TBoosterTable table(Records({0, 0, 0}), false, {}, {0.5, 0.6, 0.7}, 0.97, t);
    table.ToggleCheck(0);
    table.ToggleCheck(2);
    EXPECT_TRUE(table.AnyChecked());
    table.ApplyMode(t.Modes[ModuleMppt]);
    EXPECT_EQ(table.Row(0).Mode, t.Modes[ModuleMppt]);
    EXPECT_EQ(table.Row(0).Value, "---");
    EXPECT_EQ(table.Row(2).Value, "---");
    EXPECT_EQ(table.Row(1).Value, "0.600");
    table.ApplyMode(t.Modes[PcsMpptBooster]);
    // Leaving booster mode gives up the factor: on return the row gets the default 0.97, not its
    // incoming 0.5.
    EXPECT_EQ(table.Row(0).Value, "0.970");
    EXPECT_EQ(table.Row(2).Value, "0.970");
    std::vector<TMpptBooster> modes;
    std::vector<double> values;
    table.Result(modes, values);
    EXPECT_EQ(values, (std::vector<double>{0.97, 0.6, 0.97}));
}

// With a pitch of 20 and a margin of 30: 20 * (8 + 1) + 30 = 210 and 20 * (12 + 1) + 30 = 290.
TEST(BoosterViews, DiagramSizeAndHitTest) {
    const TDiagramSize s = DiagramSize(8, 12);
    EXPECT_EQ(s.Width, 210);
    EXPECT_EQ(s.Height, 290);
}

TEST(BoosterViews, ArraysAndVoltagesThroughArrayIndex) {
    using namespace wiring_test;
    // Array 0 has no usable module type, so the model's panel 0 is array 1.
    std::vector<Tpanel> arrays{MakeArray(2, 1, "Skip"), MakeArray(10, 1, "East"),
                               MakeArray(2, 1, "East")};
    arrays[0].Module.Valid = false;
    // A value that would stand out if the panel index were used as the array index: string 1 would
    // then give 990 V instead of 374 V.
    arrays[0].Module.Voc = 99.0;
    arrays[1].Module.Voc = 37.4;
    arrays[2].Module.Voc = 40.0;
    TwiringControl w;
    w.SetSize(1, 10, 2);
    w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    ASSERT_EQ(w.GetPanelCount(), 2);
    w.AutoWireAll();

    // The two wired arrays share name and model, so they give one entry.
    EXPECT_EQ(ArrayList(w, 0), (std::vector<std::string>{"East(East-model)"}));
    const std::vector<std::vector<int>> wired{{10, 2}};
    const auto voc = [&](int array, double& v) {
        if (array < 0 || array >= static_cast<int>(arrays.size()))
            return false;
        v = arrays[static_cast<std::size_t>(array)].Module.Voc;
        return true;
    };
    const auto list = StringVoltages(w, 0, wired, voc);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Series, 10);
    // 10 modules of 37.4 V, then 2 of 40.0 V from the other array.
    EXPECT_NEAR(list[0].Voc, 374.0, 1e-9);
    EXPECT_NEAR(list[1].Voc, 80.0, 1e-9);

    int k = -1, j = -1;
    // With a 20-pixel pitch the second column is centred on x = 30, and y = 57 lies in its second
    // position. The calls below each change this to reach one kind of miss.
    EXPECT_TRUE(ModuleAt(w, 0, wired, 30, 57, k, j));
    EXPECT_EQ(k, 1);
    EXPECT_EQ(j, 1);
    EXPECT_FALSE(ModuleAt(w, 0, wired, 30, 75, k, j)); // string 2 holds two modules
    EXPECT_FALSE(ModuleAt(w, 0, wired, 19, 35, k, j)); // between the boxes
    EXPECT_FALSE(ModuleAt(w, 0, wired, 50, 35, k, j)); // no third string

    // Sized but never loaded with arrays, so there is nothing to list.
    TwiringControl empty;
    empty.SetSize(2, 10, 2);
    EXPECT_TRUE(ArrayList(empty, 0).empty());
}

}  // namespace electrical_boostersettings_test_file
