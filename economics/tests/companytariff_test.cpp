/*
 * Checks that a utility's prices, plans and industrial settings survive the trip through the
 * residential and industrial tariff files. Tests place fixture, patched or cut files in a program
 * folder and a settings folder, read one utility by its index and compare the record with known
 * values; the write tests save to the settings folder and read back. The two expectation functions
 * hold the shared reference values: the built-in defaults, and the fixture formulas, which depend
 * on the utility index so that a block read for the wrong utility shows up. The remaining tests
 * cover the older residential form, writes that must leave both files as they were, and damaged
 * files, where a read keeps what it could get and reports which part was whole.
 */
#include "economics/companytariff.h"

#include "economics/tests/tarifffolders.h"
#include "platform/tests/noreadaccess.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

namespace economics_companytariff_test_file {

namespace {

using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

// Gives the suite its own name; the folders and file helpers used below come from the base.
class CompanyTariff : public TTariffFolders {};

// Only the two residential prices are parameters, because they follow the locale; the industrial
// prices, sell rates, seasons and hour bands are expected to be the same in both locales tested.
void ExpectBuiltInDefaults(const TCompanyPowerPrice& t, double price, double sell) {
    EXPECT_EQ(t.ResidentialPrice, price);
    EXPECT_EQ(t.ResidentialSellPrice, sell);
    EXPECT_EQ(t.IndustryPrice, 24.0);
    EXPECT_EQ(t.IndustrySellPrice, 27.0);
    // Goes through the rates by flat index, so the annual, seasonal and monthly values are covered
    // without naming them.
    for (int i = 0; i < TSellRate::kValueCount; ++i) {
        EXPECT_EQ(t.ResidentialSellRates.GetByIndex(i), 60.0);
        EXPECT_EQ(t.IndustrySellRates.GetByIndex(i), 60.0);
    }
    EXPECT_EQ(t.IndustrySeasonStart, (std::array<int32_t, 4>{3, 7, 10, 12}));
    // Hours 0 to 7 and 22 to 23 have code 0, hours 13 to 15 code 2, and the hours between, 8 to 12
    // and 16 to 21, code 1.
    const Tariff::THourBands bands = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1,
                                      1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0, 0};
    EXPECT_EQ(t.IndustryHourBands, bands);
    EXPECT_EQ(t.ResidentialFuelAdjustment, 0.0);
    EXPECT_EQ(t.IndustryFuelAdjustment, 0.0);
}

// A read without files returns false but still leaves a usable record: the index is set, the
// versions are -1 and the tables hold defaults.
TEST_F(CompanyTariff, NoFilesGiveTheDefaults) {
    TCompanyPowerPrice tables;
    EXPECT_FALSE(tables.Read(3));
    EXPECT_EQ(tables.CompanyIndex, 3);
    EXPECT_EQ(tables.ResidentialVersion, -1);
    EXPECT_EQ(tables.IndustryVersion, -1);
    ExpectBuiltInDefaults(tables, 24.0, 33.0);
    // The three-band plans have their own season starts, which differ from the industrial 3, 7,
    // 10, 12 checked above.
    EXPECT_EQ(tables.ThreeBandPlans[1].SeasonStart, (std::array<int32_t, 4>{1, 4, 7, 10}));
    EXPECT_EQ(tables.PeakDownPlans[0].Winter, (Tariff::TSeason{1, 1}));

    // The locale has to change before the next read, since that read fills in the defaults.
    SetLocale("USA");
    TCompanyPowerPrice other;
    EXPECT_FALSE(other.Read(0));
    ExpectBuiltInDefaults(other, 0.24, 0.48);
}

// The values the fixture script gives utility c.
void ExpectFixtureCompany(const TCompanyPowerPrice& t, int c) {
    // Adds the utility index to each failure message below, as callers run this in a loop.
    SCOPED_TRACE(c);
    EXPECT_EQ(t.CompanyIndex, c);
    EXPECT_EQ(t.ResidentialVersion, 18);
    EXPECT_EQ(t.IndustryVersion, 18);
    EXPECT_EQ(t.MeteredPlans[0].MinimumCharge, 200.0 + c);
    EXPECT_EQ(t.MeteredPlans[0].TierLimit, (std::array<int32_t, 3>{0, 120, 300}));
    EXPECT_EQ(t.MeteredPlans[0].TierPrice[2], 29.5 + c);
    EXPECT_EQ(t.MeteredPlans[1].SizeLimit[9], 100);
    // Index 3 is the fourth size, hence the factor 4: for utility 2 the charge is 28.5 * 4 + 2 =
    // 116.
    EXPECT_EQ(t.MeteredPlans[1].BasicCharge[3], 28.5 * 4 + c);
    EXPECT_EQ(t.MeteredPlans[2].UnitBasicCharge, 280.0 + c);
    for (int j = 0; j < 5; ++j) {
        const TTimeLightingPlan& p = t.TimePlans[static_cast<std::size_t>(j)];
        EXPECT_EQ(p.SizeLimit, (std::array<int32_t, 2>{6 + j, 10 + j}));
        EXPECT_EQ(p.BasicCharge[1], 1500.0 + c + j);
        EXPECT_EQ(p.UnitBasicCharge, 300.0 + c + j);
        // The day band begins at hour 7 + j, so these two lines check both sides of the switch:
        // for j = 4, hour 10 is still night and hour 11 is day.
        EXPECT_EQ(p.HourBands[6 + j], 0);
        EXPECT_EQ(p.HourBands[7 + j], 1);
        EXPECT_EQ(p.TierLimit[1], 90 + j);
        EXPECT_EQ(p.TierPrice[2], 30.0 + j);
        EXPECT_EQ(p.NightPrice, 10.0 + j + c * 0.5);
    }
    // The residential block carries five time-of-use plans, so the sixth place must stay as
    // constructed.
    EXPECT_EQ(t.TimePlans[5], TTimeLightingPlan());
    for (int k = 0; k < 2; ++k) {
        const TThreeBandLightingPlan& p = t.ThreeBandPlans[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.UnitBasicCharge, 300.0 + c + 10 + k);
        // Band 2 in season 3 gives 23 + k and band 0 in season 1 gives 31 + k; mixing up the band
        // and season order while reading would break these.
        EXPECT_EQ(p.BandPrice[2][3], 30.0 - 10 + 3 + k);
        EXPECT_EQ(p.BandPrice[0][1], 31.0 + k);
        EXPECT_EQ(p.SeasonStart, (std::array<int32_t, 4>{1, 7, 10, 12 - k}));
        EXPECT_EQ(p.HourBands[5], 2);
    }
    EXPECT_EQ(t.ResidentialPrice, 20.5 + c);
    EXPECT_EQ(t.ResidentialSellPrice, 30.0 + c);
    EXPECT_EQ(t.ResidentialSellRates.GetAnnual(), 40.0 + c);
    EXPECT_EQ(t.ResidentialSellRates.GetSeason(3), 44.0 + c);
    EXPECT_EQ(t.ResidentialSellRates.GetMonth(12), 62.0 + c);
    // The adjustment is negative up to utility 5, zero at 6 and positive from 7, so the sign must
    // survive. Quarter steps are exact in a double, which allows the plain equality.
    EXPECT_EQ(t.ResidentialFuelAdjustment, -1.5 + c * 0.25);
    EXPECT_EQ(t.PeakShiftPlans[0].PeakPrice, 50.0 + c);
    EXPECT_EQ(t.PeakShiftPlans[0].TierPrice[1], 22.0);
    EXPECT_EQ(t.PeakShiftPlans[0].HourBands[23], 2);
    EXPECT_EQ(t.PeakShiftPlans[0].Summer, (Tariff::TSeason{7, 9}));
    EXPECT_EQ(t.SeasonLowTensionPlans[1].UnitBasicCharge, 1001.0);
    EXPECT_EQ(t.SeasonLowTensionPlans[1].OtherPrice, 16.0);
    EXPECT_EQ(t.SeasonLowTensionPlans[1].Summer, (Tariff::TSeason{8, 9}));
    EXPECT_EQ(t.FlexibleHighLoadPlans[0].DayOtherPrice, 20.0);
    EXPECT_EQ(t.FlexibleHighLoadPlans[0].NightPrice, 11.0);
    EXPECT_EQ(t.FlexibleLowTensionPlans[0].Summer, (Tariff::TSeason{6, 9}));
    EXPECT_EQ(t.FlexibleLowTensionPlans[0].DaySummerPrice, 23.0);
    EXPECT_EQ(t.PeakShiftUnitPlans[0].DayPrice, 30.0);
    EXPECT_EQ(t.PeakShiftUnitPlans[0].BasicCharge[0], 1000.0 + c + 40);
    EXPECT_EQ(t.TimeLimitPlans[0].DayPrice, 33.25);
    // The file stores this limit as a double next to the price; the reader truncates it to an
    // integer.
    EXPECT_EQ(t.TimeLimitPlans[0].DayLimit, 90);
    EXPECT_EQ(t.TimeLimitPlans[0].HourBands[8], 1);
    EXPECT_EQ(t.PeakDownPlans[0].WinterTierLimit[1], 80);
    EXPECT_EQ(t.PeakDownPlans[0].OtherTierPrice[2], 24.0);
    EXPECT_EQ(t.PeakDownPlans[0].NightPrice, 13.0);
    // Start after end is valid here: the winter runs from December into February and must not be
    // swapped or reordered.
    EXPECT_EQ(t.PeakDownPlans[0].Winter, (Tariff::TSeason{12, 2}));
    EXPECT_EQ(t.LowTensionPlans[0].EnergyPrice, 14.5);
    EXPECT_EQ(t.TimeLowTensionPlans[0].NightPrice, 12.5);
    EXPECT_EQ(t.SeasonHighLoadPlans[0].SummerPrice, 27.0);
    EXPECT_EQ(t.PeakLowTensionPlans[0].PeakPrice, 35.0);
    EXPECT_EQ(t.PeakLowTensionPlans[0].HourBands[14], 1);
    EXPECT_EQ(t.PeakLowTensionPlans[0].HourBands[16], 0);

    // Utility c has c % 3 + 1 seasonal plans and c % 3 seasonal time-of-use plans. Utility 5, for
    // example, has three and two, while utility 3 has one and none.
    for (int p = 0; p <= c % 3; ++p) {
        EXPECT_EQ(t.IndustrySeasonPlans[static_cast<std::size_t>(p)].UnitBasicCharge, 1500.0 + p);
        EXPECT_EQ(t.IndustrySeasonPlans[static_cast<std::size_t>(p)].Price[1], 17.0 + p);
    }
    // The first place after the stored plans must be untouched. The index reaches 3, so the array
    // needs at least four places.
    EXPECT_EQ(t.IndustrySeasonPlans[static_cast<std::size_t>(c % 3 + 1)], TIndustrySeasonPlan());
    // Does nothing for utilities 0, 3, 6 and 9, which have no such plan.
    for (int p = 0; p < c % 3; ++p) {
        EXPECT_EQ(t.IndustrySeasonTimePlans[static_cast<std::size_t>(p)].Price[3], 16.0 + p);
    }
    EXPECT_EQ(t.IndustrySeasonStart, (std::array<int32_t, 4>{4, 7, 10, 1}));
    EXPECT_EQ(t.IndustryHourBands[0], c % 3);
    EXPECT_EQ(t.IndustryPrice, 22.0 + c);
    EXPECT_EQ(t.IndustrySellPrice, 26.0 + c);
    EXPECT_EQ(t.IndustrySellRates.GetMonth(1), 61.0 + c);
    EXPECT_EQ(t.IndustryFuelAdjustment, 0.5 + c);
}

TEST_F(CompanyTariff, ReadsEveryUtilityOfTheFiles) {
    CopyFixture("PowerPriceInfo.set", ProgramDir());
    CopyFixture("PowerPriceIndu.set", ProgramDir());
    for (int c = 0; c < 10; ++c) {
        TCompanyPowerPrice tables;
        EXPECT_TRUE(tables.Read(c));
        ExpectFixtureCompany(tables, c);
    }
    // The fourth metered plan of utility 7 is beyond the places.
    TCompanyPowerPrice seven;
    seven.Read(7);
    // 280 + 7: the third plan keeps its own value, because the reader puts a surplus record into a
    // scratch plan and drops it.
    EXPECT_EQ(seven.MeteredPlans[2].UnitBasicCharge, 287.0);

    TCompanyPowerPrice missing;
    // Index 10 is in neither file, so the read fails, yet the version is still reported because it
    // belongs to the file and not to a utility's block.
    EXPECT_FALSE(missing.Read(10));
    EXPECT_EQ(missing.ResidentialVersion, 18);
}

TEST_F(CompanyTariff, VersionSeventeenIsTheCurrentForm) {
    std::string residential = Bytes(Fixture("PowerPriceInfo.set"));
    // Byte 4 is the low byte of the version in the file header, so this turns 18 into 17 and
    // leaves the content alone.
    residential[4] = 17;
    WriteText(ProgramDir() / Tariff::kResidentialFileName, residential);
    CopyFixture("PowerPriceIndu.set", ProgramDir());
    TCompanyPowerPrice tables;
    EXPECT_TRUE(tables.Read(6));
    EXPECT_EQ(tables.ResidentialVersion, 17);
    // 20.5 + 6, the same value the version 18 file gives.
    EXPECT_EQ(tables.ResidentialPrice, 26.5);
}

TEST_F(CompanyTariff, SettingsFolderFileHidesTheProgramFolders) {
    CopyFixture("PowerPriceInfo.set", ProgramDir());
    CopyFixture("PowerPriceIndu.set", ProgramDir());
    // The settings folder's residential file lacks every utility.
    WriteText(SettingsDir() / Tariff::kResidentialFileName,
              std::string("\x11\x00\x02\x00\x12\x00\x01\x00\x00\x00\x00\x00\x00\x00", 14));
    TCompanyPowerPrice tables;
    // False because one of the two files lacks the utility, even though the other one holds it.
    EXPECT_FALSE(tables.Read(4));
    // This is the default. The program folder's file would have given 20.5 + 4 = 24.5, so a
    // utility missing from the settings file is not looked up there.
    EXPECT_EQ(tables.ResidentialPrice, 24.0);
    EXPECT_EQ(tables.IndustryPrice, 26.0) << "the industrial file still comes from the program";
}

TEST_F(CompanyTariff, VersionSixteenFileInTheOldForm) {
    // The old file is copied under the current residential name, so the reader must tell the form
    // from the content.
    CopyFixture("PowerPriceInfo16.set", ProgramDir(), Tariff::kResidentialFileName);
    TCompanyPowerPrice two;
    EXPECT_FALSE(two.Read(2)) << "no industrial file";
    EXPECT_EQ(two.ResidentialVersion, 16);
    Tariff::THourBands allDay;
    allDay.fill(1);
    // An hour table is 24 values of 4 bytes, 96 bytes in all. The size of the old section
    // therefore tells how many plans it covers, here one and for utility 3 two.
    EXPECT_EQ(two.TimePlans[0].HourBands, allDay);
    EXPECT_EQ(two.TimePlans[1].HourBands, Tariff::THourBands{}) << "96 bytes: one plan";

    TCompanyPowerPrice three;
    three.Read(3);
    EXPECT_EQ(three.TimePlans[0].HourBands[5], 1);
    EXPECT_EQ(three.TimePlans[1].HourBands[5], 1) << "192 bytes: two plans";
    EXPECT_EQ(three.TimePlans[1].HourBands[4], 0);
    EXPECT_EQ(three.ResidentialFuelAdjustment, 1.25);
    EXPECT_EQ(three.MeteredPlans[1].SizeLimit[9], 50);
    EXPECT_EQ(three.MeteredPlans[1].BasicCharge[2], 102.5);
    EXPECT_EQ(three.TimePlans[0].NightPrice, 9.5);
    // The second plan got its hours from the longer section but has no night price in this file,
    // so the price stays zero.
    EXPECT_EQ(three.TimePlans[1].NightPrice, 0.0);
    EXPECT_EQ(three.ThreeBandPlans[0].BandPrice[0], (std::array<double, 4>{31, 32, 33, 34}));
    EXPECT_EQ(three.ThreeBandPlans[1].BandPrice[0], (std::array<double, 4>{41, 42, 43, 44}));
    EXPECT_EQ(three.ThreeBandPlans[0].SeasonStart, (std::array<int32_t, 4>{1, 6, 9, 11}));
    // The old form gives season starts for the first plan; the second keeps its defaults although
    // its prices were read.
    EXPECT_EQ(three.ThreeBandPlans[1].SeasonStart, (std::array<int32_t, 4>{1, 4, 7, 10}));
    EXPECT_EQ(three.ResidentialPrice, 22.5);
    EXPECT_EQ(three.ResidentialSellPrice, 32.5);
    EXPECT_EQ(three.ResidentialSellRates.GetMonth(12), 86.0);

    TCompanyPowerPrice zero;
    zero.Read(0);
    EXPECT_EQ(zero.ResidentialPrice, 21.5);
    EXPECT_EQ(zero.TimePlans[0].HourBands, Tariff::THourBands{}) << "utility 3's data is not 0's";
}

TEST_F(CompanyTariff, WriteKeepsTheOtherUtilitiesAndRoundTrips) {
    CopyFixture("PowerPriceInfo.set", ProgramDir());
    CopyFixture("PowerPriceIndu.set", ProgramDir());
    TCompanyPowerPrice four;
    four.Read(4);
    four.ResidentialPrice = 99.5;
    four.PeakLowTensionPlans[0].Summer = {6, 10};
    // Utility 4 has two seasonal plans in the fixture, so this fills the third place, which is
    // saved only because the write below passes a count of 3.
    four.IndustrySeasonPlans[2].Price = {1.0, 2.0};
    // The two lists are the numbers of seasonal and seasonal time-of-use plans for each given
    // utility. The nine utilities not given must be carried over from the files now in use.
    ASSERT_TRUE(WritePowerPriceFiles({four}, {3}, {0}));
    // The header ends in the version, 0x12 or 18. The length is passed explicitly because the
    // literal contains zero bytes and would otherwise end at the first.
    EXPECT_EQ(Bytes(SettingsDir() / Tariff::kResidentialFileName).substr(0, 6),
              std::string("\x11\x00\x02\x00\x12\x00", 6));

    for (int c = 0; c < 10; ++c) {
        TCompanyPowerPrice read;
        EXPECT_TRUE(read.Read(c));
        if (c == 4) {
            // Utility 4 is given without seasonal time-of-use plans.
            four.IndustrySeasonTimePlans[0] = TIndustrySeasonTimePlan();
            // Compares the whole record, so any field lost in writing or reading fails here.
            EXPECT_EQ(read, four);
        } else {
            ExpectFixtureCompany(read, c);
        }
    }
    // Utility 4 wrote no industrial seasonal time-of-use plan; utility 2's
    // counts come from the file: two such plans.
    TCompanyPowerPrice two;
    Tariff::TIndustryPlanCounts counts;
    Tariff::ReadCompanyTables(two, 2, counts);
    // From the fixture formulas for utility 2: 2 % 3 + 1 = 3 and 2 % 3 = 2.
    EXPECT_EQ(counts.Season, 3);
    EXPECT_EQ(counts.SeasonTime, 2);
    // Reuses the same counts on purpose of the check: a stored count of 0 must replace the 2 left
    // from the previous read, unlike an absent section, which leaves the count alone.
    Tariff::ReadCompanyTables(two, 4, counts);
    EXPECT_EQ(counts.Season, 3);
    EXPECT_EQ(counts.SeasonTime, 0);
}

TEST_F(CompanyTariff, AllTenUtilitiesWrittenReadBackEqual) {
    std::vector<TCompanyPowerPrice> all(10);
    for (int c = 0; c < 10; ++c) {
        TCompanyPowerPrice& t = all[static_cast<std::size_t>(c)];
        t.SetDefaults(c);
        // Reading back reports version 18, so the originals need it too for the final comparison
        // to hold.
        t.ResidentialVersion = 18;
        t.IndustryVersion = 18;
        t.MeteredPlans[1].BasicCharge[9] = 10.0 * c;
        // Goes up to 9, beyond the plan's band codes: tables are stored as given, without a range
        // check. The same goes for the summer starting in month 0 below.
        t.TimePlans[4].HourBands[3] = c;
        // Most multiples of 0.1 are not exact in binary, so equality needs the full double to be
        // stored.
        t.ThreeBandPlans[1].BandPrice[1][2] = 0.1 * c;
        t.SeasonLowTensionPlans[1].Summer = {c, c + 1};
        t.TimeLimitPlans[0].DayLimit = 100 + c;
        t.PeakDownPlans[0].OtherTierLimit[2] = c;
        t.IndustrySeasonTimePlans[1].Price[3] = 7.0 + c;
        t.IndustrySellRates.SetMonth(6, 12.5 + c);
    }
    // Two seasonal time-of-use plans per utility are needed here, since the loop above set a price
    // in the second one.
    ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 1), std::vector<int>(10, 2)));
    for (int c = 0; c < 10; ++c) {
        TCompanyPowerPrice read;
        EXPECT_TRUE(read.Read(c));
        // What the files hold, as the files give it.
        TCompanyPowerPrice expected = all[static_cast<std::size_t>(c)];
        // These flags say that the read found the utility in a file. The records built here did
        // not come from one, so the flags are set before comparing.
        expected.ResidentialHeld = true;
        expected.IndustryHeld = true;
        EXPECT_EQ(read, expected) << c;
    }
}

TEST_F(CompanyTariff, OnlyTheFirstRecordsAreWritten) {
    TCompanyPowerPrice t;
    t.SetDefaults(1);
    // These four values sit one place beyond what the residential block stores: five time-of-use
    // plans, two seasonal low-tension plans and one of each of the other two kinds.
    t.TimePlans[5].NightPrice = 5.0;
    t.SeasonLowTensionPlans[2].SummerPrice = 5.0;
    t.PeakShiftPlans[1].PeakPrice = 5.0;
    t.LowTensionPlans[1].EnergyPrice = 5.0;
    // The last places that are still stored, to catch a limit that is one too low.
    t.TimePlans[4].NightPrice = 4.0;
    t.SeasonLowTensionPlans[1].SummerPrice = 4.0;
    // Fits the array but lies beyond the count of 1 passed below, so it is left out.
    t.IndustrySeasonPlans[1].Price[0] = 3.0;
    ASSERT_TRUE(WritePowerPriceFiles({t}, {1}, {0}));
    TCompanyPowerPrice read;
    read.Read(1);
    EXPECT_EQ(read.TimePlans[4].NightPrice, 4.0);
    EXPECT_EQ(read.SeasonLowTensionPlans[1].SummerPrice, 4.0);
    EXPECT_EQ(read.TimePlans[5].NightPrice, 0.0);
    EXPECT_EQ(read.SeasonLowTensionPlans[2].SummerPrice, 0.0);
    EXPECT_EQ(read.PeakShiftPlans[1].PeakPrice, 0.0);
    EXPECT_EQ(read.LowTensionPlans[1].EnergyPrice, 0.0);
    EXPECT_EQ(read.IndustrySeasonPlans[1].Price[0], 0.0) << "one seasonal plan given";
}

// The two files are replaced as a pair: when one cannot be, the other must keep its old bytes too.
TEST_F(CompanyTariff, FailedWriteKeepsTheOldFiles) {
    TCompanyPowerPrice t;
    t.SetDefaults(6);
    t.ResidentialPrice = 11.0;
    ASSERT_TRUE(WritePowerPriceFiles({t}, {1}, {1}));
    const std::string residential = Bytes(SettingsDir() / Tariff::kResidentialFileName);
    const std::string industry = Bytes(SettingsDir() / Tariff::kIndustryFileName);

    // The industrial file cannot be replaced: a folder stands in its place.
    fs::remove(SettingsDir() / Tariff::kIndustryFileName);
    // A regular file cannot be renamed over a directory, which makes this replacement fail.
    fs::create_directory(SettingsDir() / Tariff::kIndustryFileName);
    // The new price makes the new bytes differ from the old; without it, the comparison below
    // would pass even after an overwrite.
    t.ResidentialPrice = 12.0;
    EXPECT_FALSE(WritePowerPriceFiles({t}, {1}, {1}));
    EXPECT_EQ(Bytes(SettingsDir() / Tariff::kResidentialFileName), residential);
    // Temporary files are recognised by a leading dot in the name.
    for (const auto& entry : fs::directory_iterator(SettingsDir())) {
        EXPECT_TRUE(entry.path().filename().string()[0] != '.') << "no temporary file left";
    }
    (void)industry;
}

// A settings folder's file that stands there and cannot be read (no
// permission; the folder lets anyone replace its files, so that a write would
// pass) is not written over: its utilities not given would be taken from the
// program folder's file in its place. Either file refuses the pair.
TEST_F(CompanyTariff, AFileThatCannotBeReadIsNotWrittenOver) {
    // Makes first one file and then the other unreadable. The second pass starts from the files of
    // the first, so its initial write also depends on the mode having been restored.
    for (const char* name : {Tariff::kResidentialFileName, Tariff::kIndustryFileName}) {
        SCOPED_TRACE(name);
        TCompanyPowerPrice t;
        t.SetDefaults(6);
        t.ResidentialPrice = 11.0;
        ASSERT_TRUE(WritePowerPriceFiles({t}, {1}, {1}));
        const fs::path path = SettingsDir() / name;
        // Both contents are taken before the mode changes, while the files can still be read.
        const std::string residential = Bytes(SettingsDir() / Tariff::kResidentialFileName);
        const std::string industry = Bytes(SettingsDir() / Tariff::kIndustryFileName);
        ASSERT_EQ(::chmod(SettingsDir().c_str(), 0777), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
        // The guard lives inside the lambda, so normal access is back as soon as the list is
        // returned.
        const std::vector<Tariff::TUnreadableFile> unreadable = [&] {
            const TNoReadAccess nobody;
            return Tariff::UnreadableTariffFiles();
        }();
        bool written = true;
        {
            const TNoReadAccess nobody;
            t.ResidentialPrice = 12.0;
            written = WritePowerPriceFiles({t}, {1}, {1});
        }
        ::chmod(path.c_str(), 0644);
        // The checks wait until the mode is restored, because a failing ASSERT leaves the test at
        // once and would skip the restore.
        ASSERT_EQ(unreadable.size(), 1u);
        EXPECT_EQ(unreadable[0].Path, path.string());
        EXPECT_EQ(unreadable[0].Error, EACCES);
        EXPECT_FALSE(written);
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(Bytes(SettingsDir() / Tariff::kResidentialFileName) == residential);
        EXPECT_TRUE(Bytes(SettingsDir() / Tariff::kIndustryFileName) == industry);
    }
}

TEST_F(CompanyTariff, DamagedFilesEndTheWalk) {
    // Utility 0's first residential section claims more than the file holds,
    // and the industrial file ends inside the blocks.
    const std::string residential = Bytes(Fixture("PowerPriceInfo.set"));
    const std::string industry = Bytes(Fixture("PowerPriceIndu.set"));
    // Overwrites bytes 22 to 25 with the length 2147483647; the file keeps its size, so the blocks
    // that follow stay where they were.
    WriteText(ProgramDir() / Tariff::kResidentialFileName, residential.substr(0, 22) +
                                                               std::string("\xff\xff\xff\x7f", 4) +
                                                               residential.substr(26));
    WriteText(ProgramDir() / Tariff::kIndustryFileName, industry.substr(0, industry.size() / 3));
    TCompanyPowerPrice zero;
    zero.Read(0);
    // The damaged section is the one that would have filled these plans, so they remain as
    // constructed.
    EXPECT_EQ(zero.MeteredPlans, TCompanyPowerPrice().MeteredPlans);
    EXPECT_EQ(zero.ResidentialPrice, 24.0) << "the block's walk ended at the bad length";
    // Utility 0's industrial block lies before the cut and is read normally.
    EXPECT_EQ(zero.IndustryPrice, 22.0);
    TCompanyPowerPrice one;
    // A bad length inside utility 0's block must not stop the reader from finding the next
    // utility.
    EXPECT_TRUE(one.Read(1));
    ExpectFixtureCompany(one, 1);
    TCompanyPowerPrice nine;
    EXPECT_FALSE(nine.Read(9));
    // The two files fail independently: the residential price is 20.5 + 9, while the industrial
    // one falls back to the default instead of 22 + 9 = 31.
    EXPECT_EQ(nine.ResidentialPrice, 29.5);
    EXPECT_EQ(nine.IndustryPrice, 24.0);
}

// The read says which tables each file held whole: a block whose walk ended
// at a bad length, and a company beyond the end of a cut file, are not.
TEST_F(CompanyTariff, TheReadSaysWhichUtilitiesEachFileHeldWhole) {
    const std::string residential = Bytes(Fixture("PowerPriceInfo.set"));
    const std::string industry = Bytes(Fixture("PowerPriceIndu.set"));
    WriteText(ProgramDir() / Tariff::kResidentialFileName, residential.substr(0, 22) +
                                                               std::string("\xff\xff\xff\x7f", 4) +
                                                               residential.substr(26));
    WriteText(ProgramDir() / Tariff::kIndustryFileName, industry.substr(0, industry.size() / 3));
    struct TCase {
        int company;
        bool residentialWhole;
        bool industryWhole;
    };
    // Utility 0 has the bad residential length, utility 9 lies beyond the industrial cut, and
    // utility 1 is unaffected by either.
    for (const TCase& c : {TCase{0, false, true}, TCase{1, true, true}, TCase{9, true, false}}) {
        SCOPED_TRACE(c.company);
        TCompanyPowerPrice tables;
        Tariff::TIndustryPlanCounts counts;
        Tariff::TTablesRead read;
        Tariff::ReadCompanyTables(tables, c.company, counts, nullptr, &read);
        // A file counts as present even when it is damaged; only the whole flags tell whether this
        // utility's tables can be relied on.
        EXPECT_TRUE(read.ResidentialFile);
        EXPECT_TRUE(read.IndustryFile);
        EXPECT_EQ(read.ResidentialWhole, c.residentialWhole);
        EXPECT_EQ(read.IndustryWhole, c.industryWhole);
    }
    // Whole files hold every utility whole; without files nothing is.
    WriteText(ProgramDir() / Tariff::kResidentialFileName, residential);
    WriteText(ProgramDir() / Tariff::kIndustryFileName, industry);
    for (int company = 0; company < 10; ++company) {
        TCompanyPowerPrice tables;
        Tariff::TIndustryPlanCounts counts;
        Tariff::TTablesRead read;
        Tariff::ReadCompanyTables(tables, company, counts, nullptr, &read);
        EXPECT_TRUE(read.ResidentialWhole && read.IndustryWhole) << company;
    }
    fs::remove(ProgramDir() / Tariff::kResidentialFileName);
    fs::remove(ProgramDir() / Tariff::kIndustryFileName);
    TCompanyPowerPrice tables;
    Tariff::TIndustryPlanCounts counts;
    Tariff::TTablesRead read;
    Tariff::ReadCompanyTables(tables, 3, counts, nullptr, &read);
    // One check for four flags: if any of them is set without files, it fails.
    EXPECT_FALSE(read.ResidentialFile || read.IndustryFile || read.ResidentialWhole ||
                 read.IndustryWhole);
}

} // namespace

}  // namespace economics_companytariff_test_file
