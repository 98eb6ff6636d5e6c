// The inverter dialog's rules: tidying the edited record and the number check.
#include "electrical/inverterinput.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace electrical_inverterinput_test_file {

using InverterInput::NormalizeWork;

namespace {

// A record with the given bounds and efficiencies; the rest unset.
Tinv Table(const std::vector<double>& bounds, const std::vector<double>& effs) {
    // Every bound and efficiency starts at -1, the mark for unset, so what the lists don't cover
    // stays empty. The lists go in from index 0 with no length check, so a list must not be longer
    // than its array.
    Tinv t;
    t.StagePower.fill(-1.0);
    t.StageEfficiency.fill(-1.0);
    for (std::size_t i = 0; i < bounds.size(); ++i)
        t.StagePower[i] = bounds[i];
    for (std::size_t i = 0; i < effs.size(); ++i)
        t.StageEfficiency[i] = effs[i];
    return t;
}

std::vector<double> Bounds(const Tinv& t) {
    std::vector<double> v;
    // Negative bounds are dropped wherever they stand and 0.0 is kept, so a gap between two bounds
    // would not show in the result.
    for (double b : t.StagePower) {
        if (b >= 0.0)
            v.push_back(b);
    }
    return v;
}

std::vector<double> Effs(const Tinv& t) {
    // Unset rows stay in as -1, which is why the expected lists below spell out all ten rows.
    return {t.StageEfficiency.begin(), t.StageEfficiency.end()};
}

} // namespace

TEST(NormalizeWork, StopConditionsNotAboveStart) {
    Tinv t;
    t.StartVoltage = 150.0;
    t.StopVoltage = 180.0;
    t.StartCurrent = 0.5;
    t.StopCurrent = 0.2;
    NormalizeWork(t);
    EXPECT_EQ(t.StopVoltage, 150.0);
    EXPECT_EQ(t.StopCurrent, 0.2);
    // A stop value above its start value is lowered to it: 180 V became 150 V above, while 0.2 A
    // under a start of 0.5 A was left alone. Now 0.9 A must come down to 0.5 A.
    t.StopCurrent = 0.9;
    NormalizeWork(t);
    EXPECT_EQ(t.StopCurrent, 0.5);
}

TEST(NormalizeWork, MaxAcPowerRaisedToRating) {
    // Only a positive maximum below the rating is raised, as 4.0 to 5.5. Zero and the unset -1
    // pass through unchanged, and 6.0 is already above the rating.
    struct Case {
        double max, nominal, expected;
    } cases[] = {{4.0, 5.5, 5.5}, {0.0, 5.5, 0.0}, {-1.0, 5.5, -1.0}, {6.0, 5.5, 6.0}};
    for (const Case& c : cases) {
        Tinv t;
        t.MaxAcPower = c.max;
        t.NominalAcPower = c.nominal;
        NormalizeWork(t);
        EXPECT_EQ(t.MaxAcPower, c.expected) << c.max;
    }
}

TEST(NormalizeWork, EfficiencyTable) {
    const double u = -1.0;
    // With n bounds, n + 1 efficiency rows are in use and the later ones are cleared. Efficiency
    // ends up equal to the last row in use. In the second case bound 3 is dropped because it is
    // below 4, 6 takes its place, and .96 goes while .97 moves up behind 6.
    struct Case {
        const char* what;
        Tinv in;
        std::vector<double> bounds;
        std::vector<double> effs;
        double efficiency;
    } cases[] = {
        {"a falling bound ends the table",
         Table({2, 4, 3}, {.90, .92, .95, .96, .97}),
         {2, 4},
         {.90, .92, .95, u, u, u, u, u, u, u},
         .95},
        {"a larger bound moves up",
         Table({2, 4, 3, 6}, {.90, .92, .95, .96, .97}),
         {2, 4, 6},
         {.90, .92, .95, .97, u, u, u, u, u, u},
         .97},
        {"an empty efficiency takes the row above",
         Table({2, 4}, {.90, u, .95}),
         {2, 4},
         {.90, .90, .95, u, u, u, u, u, u, u},
         .95},
        {"no table shows the representative efficiency",
         Table({}, {}),
         {},
         {.945, u, u, u, u, u, u, u, u, u},
         .945},
        {"an efficiency above 1 clears it and the rest",
         Table({2, 4}, {.90, 1.2, .95}),
         {2, 4},
         {.90, .90, .90, u, u, u, u, u, u, u},
         .90},
    };
    for (Case& c : cases) {
        NormalizeWork(c.in);
        EXPECT_EQ(Bounds(c.in), c.bounds) << c.what;
        EXPECT_EQ(Effs(c.in), c.effs) << c.what;
        // The sum of rules above is compared exactly in the vectors; this check allows a few units
        // of rounding in the last place.
        EXPECT_DOUBLE_EQ(c.in.Efficiency, c.efficiency) << c.what;
    }
}

TEST(NormalizeWork, KeepsATidyRecord) {
    Tinv t = Table({2, 4, 6}, {.9, .92, .95, .96});
    t.StartVoltage = 150;
    t.StopVoltage = 140;
    t.MaxAcPower = 6;
    t.NominalAcPower = 5.5;
    Tinv before = t;
    NormalizeWork(t);
    NormalizeWork(before);
    // A second pass over an already normalized record must change nothing, so the comparison is
    // between one pass and two, not with the raw input.
    Tinv again = before;
    NormalizeWork(again);
    EXPECT_EQ(Effs(again), Effs(before));
    EXPECT_EQ(again.StagePower, before.StagePower);
    EXPECT_EQ(Bounds(t), (std::vector<double>{2, 4, 6}));
}

TEST(FormatInputNumber, Cases) {
    // Unreadable text, or a number outside 0 to 1000000, gives way to the fallback, and a negative
    // fallback shows as empty. Empty text stays empty even when the fallback is 7.
    struct Case {
        const char* text;
        double fallback;
        int decimals;
        const char* expected;
    } cases[] = {
        {"12.346", 1.0, 2, "12.35"}, {"abc", 7.0, 2, "7.00"},
        {"abc", -1.0, 2, ""},        {"", 7.0, 2, ""},
        {"2000000", 3.0, 2, "3.00"}, {"1000000", 3.0, 2, "1000000.00"},
        {"-2", 3.0, 2, "3.00"},      {"0.9456", 0.0, 3, "0.946"},
        {"5", -1.0, 3, "5.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatInputNumber(c.text, c.fallback, c.decimals), c.expected) << c.text;
    }
}

TEST(InverterInput, RangeCheckAndOk) {
    // Both ends of the range belong to it, and text that is no number fails whatever the range.
    EXPECT_TRUE(InverterInput::IsNumberInRange("1", 0, 1));
    EXPECT_TRUE(InverterInput::IsNumberInRange("0", 0, 1));
    EXPECT_FALSE(InverterInput::IsNumberInRange("1.2", 0, 1));
    EXPECT_FALSE(InverterInput::IsNumberInRange("x", 0, 1000000));
    EXPECT_EQ(InverterInput::ValueOfText(""), -1.0);
    EXPECT_EQ(InverterInput::ValueOfText("4.50"), 4.5);

    Tinv t;
    t.Maker = "M";
    t.Model = "X";
    t.MaxAcPower = 4.0;
    t.NominalAcPower = 5.5;
    t.FromDatabase = false;
    InverterInput::PrepareForOk(t);
    // The limit is the larger of the two powers: 5.5 over a maximum of 4.0 here, 6.0 over 5.5
    // below. Maker and model are blanked because the record is not from the database.
    EXPECT_EQ(t.OutputLimit, 5.5);
    EXPECT_EQ(t.Maker, "");
    EXPECT_EQ(t.Model, "");
    t.Maker = "M";
    t.FromDatabase = true;
    t.MaxAcPower = 6.0;
    InverterInput::PrepareForOk(t);
    EXPECT_EQ(t.OutputLimit, 6.0);
    EXPECT_EQ(t.Maker, "M");
}

}  // namespace electrical_inverterinput_test_file
