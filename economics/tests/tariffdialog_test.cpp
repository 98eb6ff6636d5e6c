#include "economics/tariffdialog.h"

#include "economics/monthlycharges.h"

#include "economics/tests/tarifffolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sys/stat.h>

namespace economics_tariffdialog_test_file {

namespace {

using EconomicsTest::TTariffFolders;
using namespace TariffDialog;
namespace fs = std::filesystem;

// A 32-bit little-endian integer of the files at the offset.
int32_t IntAt(const std::string& bytes, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return static_cast<int32_t>(v);
}

// A section of the files: tag, length, content.
std::string Section(int32_t tag, const std::string& content) {
    std::string s(8, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>(tag >> (8 * i));
        s[static_cast<std::size_t>(4 + i)] =
            static_cast<char>(static_cast<int32_t>(content.size()) >> (8 * i));
    }
    return s + content;
}

// A dialog whose questions are answered from a list and whose messages are
// kept.
class TariffDialogTest : public TTariffFolders {
protected:
    TTariffDialog& Open(const TEnergyPrice::TIndustryPlans& catalogue = {}) {
        dialog_ = std::make_unique<TTariffDialog>(catalogue);
        dialog_->Ask = [this](const std::string& text) {
            asked_.push_back(text);
            const bool yes = answers_.empty() ? false : answers_.front();
            if (!answers_.empty()) {
                answers_.erase(answers_.begin());
            }
            return yes;
        };
        dialog_->Warn = [this](const std::string& text) { warned_.push_back(text); };
        dialog_->FormShow();
        dialog_->WarnOfDamagedFiles();
        return *dialog_;
    }
    // Types into an edit and leaves it.
    void Type(const std::string& edit, const std::string& text) {
        dialog_->EditEnter(edit);
        dialog_->SetEditText(edit, text);
        dialog_->EditExit(edit);
    }
    // Types into a grid cell and moves to another cell of the grid.
    void TypeCell(const std::string& grid, int row, int col, const std::string& text) {
        dialog_->GridSelectCell(grid, row, col);
        dialog_->GridGetEditText(grid, row, col);
        dialog_->SetGridCell(grid, row, col, text);
        const int other = row == 1 ? 2 : 1;
        dialog_->GridSelectCell(grid, other, 5);
        dialog_->GridGetEditText(grid, other, 5);
    }
    std::unique_ptr<TTariffDialog> dialog_;
    std::vector<bool> answers_;
    std::vector<std::string> asked_;
    std::vector<std::string> warned_;
};

TEST_F(TariffDialogTest, FirstUseShowsKansaiWithTheDefaultPrices) {
    struct TCase {
        const char* locale;
        const char* buy;
        const char* sell;
    };
    for (const TCase& c : {TCase{"JPN", "24.00", "33.00"}, TCase{"USA", "0.24", "0.48"}}) {
        SetLocale(c.locale);
        TTariffDialog& d = Open();
        EXPECT_EQ(d.CurrentCompany(), 5);
        EXPECT_EQ(d.Edit("Edt_KWTanka"), c.buy) << c.locale;
        EXPECT_EQ(d.Edit("Edt_UridenTanka"), c.sell) << c.locale;
        EXPECT_EQ(d.Edit("Edt_KWTanka_s"), "24.00");
        EXPECT_EQ(d.Edit("Edt_UridenTanka_s"), "27.00");
        for (const TBinding& b : Bindings()) {
            if (b.Kind == TBindingKind::Ratio) {
                EXPECT_EQ(d.Edit(b.Control), "60") << b.Control;
            }
        }
        EXPECT_FALSE(d.ApplyEnabled());
        EXPECT_TRUE(d.ShowCompleted());
    }
}

TEST_F(TariffDialogTest, ResidentialEditsTakeValuesBelowOneHundredThousand) {
    TTariffDialog& d = Open();
    struct TCase {
        const char* typed;
        const char* shown;
        bool apply;
    };
    const TCase cases[] = {{"0", "0", false}, {"-1", "0.00", false},          {"100000", "0.00", false},
                           {"abc", "0.00", false},         {"99999.99", "99999.99", true},
                           {"12.345", "12.35", true},      {"12.35", "12.35", true}};
    for (const TCase& c : cases) {
        Type("edt_min_pay", c.typed);
        EXPECT_EQ(d.Edit("edt_min_pay"), c.shown) << c.typed;
        EXPECT_EQ(d.ApplyEnabled(), c.apply) << c.typed;
    }
    // The record holds what was typed until the next store reads the shown text.
    EXPECT_DOUBLE_EQ(d.Company(5).MeteredPlans[0].MinimumCharge, 12.345);
    // A rejected input after an accepted one turns Apply off again.
    Type("edt_kihon1", "5");
    EXPECT_TRUE(d.ApplyEnabled());
    EXPECT_DOUBLE_EQ(d.Company(5).MeteredPlans[0].MinimumCharge, 12.35);
    Type("edt_yakan", "-3");
    EXPECT_FALSE(d.ApplyEnabled());
    EXPECT_EQ(d.Company(5).TimePlans[0].BasicCharge[0], 5.0);
}

TEST_F(TariffDialogTest, TheValidityRulesOfTiersAndBorders) {
    struct TCase {
        std::array<int32_t, 3> tiers;
        bool valid;
    };
    for (const TCase& c : {TCase{{0, 0, 0}, true}, TCase{{0, 100, 100}, false},
                           TCase{{0, 0, 100}, false}, TCase{{0, 100, 0}, true},
                           TCase{{0, 100, 200}, true}}) {
        for (int plan : {0, 1}) {
            TCompanyPowerPrice r;
            r.MeteredPlans[static_cast<std::size_t>(plan)].TierLimit = c.tiers;
            EXPECT_EQ(ValidateRecord(r), c.valid) << c.tiers[1] << " " << c.tiers[2];
            TCompanyPowerPrice t;
            t.TimePlans[static_cast<std::size_t>(plan)].TierLimit = c.tiers;
            EXPECT_EQ(ValidateRecord(t), c.valid);
        }
    }
    TCompanyPowerPrice r;
    r.TimePlans[0].SizeLimit = {10, 0};
    EXPECT_TRUE(ValidateRecord(r));
    r.TimePlans[0].SizeLimit = {10, 10};
    EXPECT_FALSE(ValidateRecord(r));
    TCompanyPowerPrice n;
    n.ThreeBandPlans[1].UnitBasicCharge = -1.0;
    EXPECT_FALSE(ValidateRecord(n));
    n.ThreeBandPlans[1].UnitBasicCharge = std::nan("");
    EXPECT_FALSE(ValidateRecord(n));
    // Other plans are not checked.
    TCompanyPowerPrice o;
    o.MeteredPlans[2].TierLimit = {0, 100, 100};
    EXPECT_TRUE(ValidateRecord(o));
}

TEST_F(TariffDialogTest, AnInvalidUtilityIsNotWrittenButTheOthersAre) {
    // Utility 2 holds 7.5 in the files before.
    {
        TCompanyPowerPrice two;
        two.SetDefaults(2);
        two.ResidentialPrice = 7.5;
        ASSERT_TRUE(WritePowerPriceFiles({two}, {0}, {0}));
    }
    TTariffDialog& d = Open();
    for (int i = 0; i < 10; ++i) {
        d.Company(i).ResidentialPrice = 100.0 + i;
    }
    d.Company(2).MeteredPlans[0].TierLimit = {0, 100, 100};
    d.EnableApply();
    EXPECT_FALSE(d.Apply());
    ASSERT_EQ(warned_.size(), 1u);
    EXPECT_EQ(warned_[0], "入力値が不正です。");
    EXPECT_TRUE(d.ApplyEnabled());
    for (int i = 0; i < 10; ++i) {
        TCompanyPowerPrice read;
        read.Read(i);
        EXPECT_EQ(read.ResidentialPrice, i == 2 ? 7.5 : 100.0 + i) << i;
    }
    // OK does the same and keeps the dialog open.
    EXPECT_FALSE(d.Ok());
    d.Company(2).MeteredPlans[0].TierLimit = {0, 100, 200};
    EXPECT_TRUE(d.Ok());
    EXPECT_FALSE(d.ApplyEnabled());
}

TEST_F(TariffDialogTest, LeavingAnInvalidUtilityAsksWhetherToDiscardIt) {
    TTariffDialog& d = Open();
    Type("edt_yoryo1", "10");
    Type("edt_yoryo2", "10"); // borders (10, 10): invalid
    ASSERT_FALSE(d.ValidateCompany(5));
    answers_ = {false};
    EXPECT_EQ(d.ChangeCompany(2), 5);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "入力値が不正です。変更内容を破棄しますか？");
    EXPECT_EQ(d.CurrentCompany(), 5);
    EXPECT_EQ(d.Edit("edt_yoryo2"), "10");
    answers_ = {true};
    EXPECT_EQ(d.ChangeCompany(2), 2);
    EXPECT_EQ(d.CurrentCompany(), 2);
    EXPECT_TRUE(d.ApplyEnabled());
    EXPECT_TRUE(d.ValidateCompany(5));
    EXPECT_EQ(d.Company(5).TimePlans[0].SizeLimit[1], 0);
    // A valid utility changes without a question and keeps Apply's state.
    Type("edt_kihon1", "3");
    EXPECT_EQ(d.ChangeCompany(4), 4);
    EXPECT_TRUE(d.ApplyEnabled());
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(d.Company(2).TimePlans[0].BasicCharge[0], 3.0);
}

TEST_F(TariffDialogTest, CoursesAndTiersShowAndStore) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    for (std::size_t c = 0; c < 10; ++c) {
        r.MeteredPlans[1].SizeLimit[c] = static_cast<int32_t>(10 * (c + 1));
        r.MeteredPlans[1].BasicCharge[c] = 100.5 + static_cast<double>(c);
    }
    r.MeteredPlans[1].SizeLimit[3] = 0;
    r.MeteredPlans[0].TierLimit = {0, 120, 300};
    r.MeteredPlans[0].TierPrice = {19.88, 26.46, 30.57};
    d.ShowCompany();
    const TGridTexts& courses = d.Grid("SGrdJuryoBBasePrices");
    EXPECT_EQ(courses[4][1], "");
    EXPECT_EQ(courses[4][2], "103.50");
    EXPECT_EQ(courses[10][1], "100");
    const TGridTexts& tiers = d.Grid("StringGrid1");
    EXPECT_EQ(tiers[1][1], "0");
    EXPECT_EQ(tiers[1][3], "120");
    EXPECT_EQ(tiers[2][1], "120");
    EXPECT_EQ(tiers[2][3], "300");
    EXPECT_EQ(tiers[3][1], "300");
    EXPECT_EQ(tiers[3][3], "");
    EXPECT_EQ(tiers[3][5], "30.57");
    const TCompanyPowerPrice before = r;
    ASSERT_TRUE(d.StoreCompany());
    TCompanyPowerPrice expected = before;
    expected.MeteredPlans[1].BasicCharge[3] = 0.0; // the empty course
    EXPECT_EQ(r.MeteredPlans[1], expected.MeteredPlans[1]);
    EXPECT_EQ(r.MeteredPlans[0], before.MeteredPlans[0]);

    // A looped grid stores empty cells as 0; a fixed-cell grid takes the
    // lower bound of a tier over the upper bound of the one before.
    d.SetGridCell("StringGrid1", 2, 5, "");
    d.SetGridCell("StringGridOffPeakUnitPrice", 1, 3, "100");
    d.SetGridCell("StringGridOffPeakUnitPrice", 2, 1, "120");
    ASSERT_TRUE(d.StoreCompany());
    EXPECT_EQ(r.MeteredPlans[0].TierPrice[1], 0.0);
    EXPECT_EQ(r.PeakShiftPlans[0].TierLimit[1], 120);
    // A fixed-cell grid takes no empty cell: nothing is stored.
    d.SetGridCell("StringGridOffPeakUnitPrice", 2, 1, "");
    d.SetEditText("edt_min_pay", "55");
    std::string failed;
    EXPECT_FALSE(StoreRecord(d.View(), r, &failed));
    EXPECT_EQ(failed, "StringGridOffPeakUnitPrice");
    EXPECT_EQ(r.MeteredPlans[0].MinimumCharge, 0.0);
}

TEST_F(TariffDialogTest, ThreeBandSeasonsAndEndMonths) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    r.ThreeBandPlans[0].BandPrice[0] = {20.0, 40.0, 25.0, 30.0};
    r.ThreeBandPlans[0].SeasonStart = {1, 6, 10, 12};
    r.ThreeBandPlans[1].SeasonStart = {1, 6, 1, 12};
    d.ShowCompany();
    EXPECT_EQ(d.Edit("edt_3jikan_day"), "30.00");
    EXPECT_EQ(d.Edit("edt_3jikan_day_summer"), "40.00");
    EXPECT_EQ(d.Edit("edt_summer_end_month"), "9");
    EXPECT_EQ(d.Edit("edt_summer_end_month_2"), "12");
    ASSERT_TRUE(d.StoreCompany());
    EXPECT_EQ(r.ThreeBandPlans[0].BandPrice[0], (std::array<double, 4>{30.0, 40.0, 30.0, 30.0}));
    for (auto [typed, stored] : {std::pair{"9", 10}, std::pair{"12", 1}, std::pair{"1", 2}}) {
        Type("edt_summer_end_month", typed);
        EXPECT_EQ(r.ThreeBandPlans[0].SeasonStart[2], stored) << typed;
        EXPECT_EQ(r.ThreeBandPlans[0].SeasonStart[0], 1);
        EXPECT_EQ(r.ThreeBandPlans[0].SeasonStart[3], 12);
    }
    EXPECT_EQ(FormatEndMonth(NextSeasonStartOf(12)), "12");
}

TEST_F(TariffDialogTest, TierCellsAreCheckedWhenLeft) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    r.MeteredPlans[0].TierLimit = {0, 120, 300};
    r.MeteredPlans[0].TierPrice = {20.0, 25.0, 30.0};
    d.ShowCompany();
    // Zero or almost zero as a price gives the stored price back.
    for (const char* zero : {"0", "0.0001"}) {
        TypeCell("StringGrid1", 2, 5, zero);
        EXPECT_EQ(d.Grid("StringGrid1")[2][5], "25.00") << zero;
        EXPECT_EQ(r.MeteredPlans[0].TierPrice[1], 25.0);
    }
    // A price with a comma reverts and leaves Apply off, also after it was on.
    d.EnableApply();
    TypeCell("StringGrid1", 2, 5, "1,5");
    EXPECT_EQ(d.Grid("StringGrid1")[2][5], "25.00");
    EXPECT_FALSE(d.ApplyEnabled());
    // A price is stored and enables Apply.
    TypeCell("StringGrid1", 3, 5, "31.5");
    EXPECT_EQ(r.MeteredPlans[0].TierPrice[2], 31.5);
    EXPECT_TRUE(d.ApplyEnabled());
    // A bound shows again as the upper bound of the tier before.
    TypeCell("StringGrid1", 2, 1, "150");
    EXPECT_EQ(d.Grid("StringGrid1")[1][3], "150");
    EXPECT_EQ(r.MeteredPlans[0].TierLimit[1], 150);
    TypeCell("StringGrid1", 1, 3, "130");
    EXPECT_EQ(d.Grid("StringGrid1")[2][1], "130");
    EXPECT_EQ(r.MeteredPlans[0].TierLimit[1], 130);
    // Zero as the lower bound of tier 2 asks; No keeps, Yes clears tiers 2 and 3.
    answers_ = {false};
    TypeCell("StringGrid1", 2, 1, "0");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "第2段以降の料金設定はクリアされます。\r\nよろしいですか？");
    EXPECT_EQ(r.MeteredPlans[0].TierLimit[1], 130);
    answers_ = {true};
    TypeCell("StringGrid1", 2, 1, "0");
    EXPECT_EQ(r.MeteredPlans[0].TierLimit, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(r.MeteredPlans[0].TierPrice, (std::array<double, 3>{20.0, 0.0, 0.0}));
    EXPECT_EQ(d.Grid("StringGrid1")[1][3], "0");
    // The upper bound of tier 2 asks with the number 3.
    r.MeteredPlans[0].TierLimit = {0, 120, 300};
    d.ShowCompany();
    answers_ = {false};
    TypeCell("StringGrid1", 2, 3, "0");
    EXPECT_EQ(asked_.back(), "第3段以降の料金設定はクリアされます。\r\nよろしいですか？");
    EXPECT_EQ(r.MeteredPlans[0].TierLimit[2], 300);
    // Typing into a word column gives the word back.
    TypeCell("StringGrid1", 1, 2, "x");
    EXPECT_EQ(d.Grid("StringGrid1")[1][2], "超過");
    TypeCell("StringGrid1", 1, 4, "x");
    EXPECT_EQ(d.Grid("StringGrid1")[1][4], "まで");
    // Leaving the grid ends the pending edit.
    d.GridExit("StringGrid1");
    EXPECT_EQ(d.GridCellText(), kGridExit);
}

TEST_F(TariffDialogTest, ShowThenStoreKeepsEveryRecordOnTheTwoDecimalGrid) {
    TTariffDialog& d = Open();
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> cents(0, 9999999);
    std::uniform_int_distribution<int> whole(0, 99999);
    std::uniform_int_distribution<int> months(2, 12);
    std::uniform_int_distribution<int> tenths(0, 1000);
    for (int round = 0; round < 40; ++round) {
        TCompanyPowerPrice r;
        TView view;
        // Every stored binding gets a random value of its form.
        for (const TBinding& b : Bindings()) {
            switch (b.Kind) {
            case TBindingKind::Price:
                *b.Real(r) = cents(random) / 100.0;
                break;
            case TBindingKind::Whole:
                *b.Whole(r) = b.Exit == TExit::SeasonMonth ? months(random) - 1 : whole(random);
                break;
            case TBindingKind::EndMonth:
                *b.Whole(r) = months(random);
                break;
            case TBindingKind::Ratio:
                (b.IndustryRate ? r.IndustrySellRates : r.ResidentialSellRates)
                    .SetByIndex(b.RateIndex, tenths(random) / 10.0);
                break;
            case TBindingKind::OtherSeasons: {
                const double v = cents(random) / 100.0;
                auto& s = *b.Seasons(r);
                s[0] = v;
                s[2] = v;
                s[3] = v;
                break;
            }
            case TBindingKind::LoopedTiers:
            case TBindingKind::FixedTiers: {
                TTiers t = b.Tiers(r);
                for (std::size_t k = 0; k < 3; ++k) {
                    (*t.Bounds)[k] = whole(random);
                    (*t.Prices)[k] = cents(random) / 100.0;
                }
                break;
            }
            case TBindingKind::Courses: {
                TMeteredLightingPlan& p = *b.Courses(r);
                for (std::size_t c = 0; c < 10; ++c) {
                    p.SizeLimit[c] = whole(random) % 3 == 0 ? 0 : 1 + whole(random);
                    p.BasicCharge[c] = p.SizeLimit[c] == 0 ? 0.0 : cents(random) / 100.0;
                }
                break;
            }
            case TBindingKind::Hours: {
                for (int32_t& h : *b.Hours(r)) {
                    h = ShownBandCode(b.BandKind, whole(random) % 3);
                    if (h < 0) {
                        h = 0;
                    }
                }
                break;
            }
            }
        }
        // The industrial seasonal page's months mirror the other page's.
        ShowRecord(r, view);
        TCompanyPowerPrice stored = d.Company(0);
        ASSERT_TRUE(StoreRecord(view, stored));
        TCompanyPowerPrice expected = r;
        expected.CompanyIndex = stored.CompanyIndex;
        // Fields no control shows keep the target's values.
        expected.IndustrySeasonPlans = stored.IndustrySeasonPlans;
        expected.IndustrySeasonTimePlans = stored.IndustrySeasonTimePlans;
        expected.IndustrySeasonStart[0] = stored.IndustrySeasonStart[0];
        expected.IndustrySeasonStart[3] = stored.IndustrySeasonStart[3];
        for (std::size_t i = 0; i < 2; ++i) {
            expected.ThreeBandPlans[i].SeasonStart[0] = stored.ThreeBandPlans[i].SeasonStart[0];
            expected.ThreeBandPlans[i].SeasonStart[3] = stored.ThreeBandPlans[i].SeasonStart[3];
        }
        expected.MeteredPlans[0].SizeLimit = stored.MeteredPlans[0].SizeLimit;
        expected.MeteredPlans[0].BasicCharge = stored.MeteredPlans[0].BasicCharge;
        expected.MeteredPlans[0].UnitBasicCharge = stored.MeteredPlans[0].UnitBasicCharge;
        expected.MeteredPlans[1].UnitBasicCharge = stored.MeteredPlans[1].UnitBasicCharge;
        expected.MeteredPlans[1].MinimumCharge = stored.MeteredPlans[1].MinimumCharge;
        expected.MeteredPlans[2].SizeLimit = stored.MeteredPlans[2].SizeLimit;
        expected.MeteredPlans[2].BasicCharge = stored.MeteredPlans[2].BasicCharge;
        expected.MeteredPlans[2].MinimumCharge = stored.MeteredPlans[2].MinimumCharge;
        for (std::size_t i = 5; i < TCompanyPowerPrice::kPlaces; ++i) {
            expected.TimePlans[i] = stored.TimePlans[i];
        }
        const auto keepFrom = [](auto& to, const auto& from, std::size_t first) {
            for (std::size_t i = first; i < to.size(); ++i) {
                to[i] = from[i];
            }
        };
        keepFrom(expected.PeakShiftPlans, stored.PeakShiftPlans, 1);
        keepFrom(expected.SeasonLowTensionPlans, stored.SeasonLowTensionPlans, 2);
        keepFrom(expected.FlexibleHighLoadPlans, stored.FlexibleHighLoadPlans, 1);
        keepFrom(expected.FlexibleLowTensionPlans, stored.FlexibleLowTensionPlans, 1);
        keepFrom(expected.PeakShiftUnitPlans, stored.PeakShiftUnitPlans, 1);
        keepFrom(expected.TimeLimitPlans, stored.TimeLimitPlans, 1);
        keepFrom(expected.PeakDownPlans, stored.PeakDownPlans, 1);
        keepFrom(expected.LowTensionPlans, stored.LowTensionPlans, 1);
        keepFrom(expected.TimeLowTensionPlans, stored.TimeLowTensionPlans, 1);
        keepFrom(expected.SeasonHighLoadPlans, stored.SeasonHighLoadPlans, 1);
        keepFrom(expected.PeakLowTensionPlans, stored.PeakLowTensionPlans, 1);
        expected.ResidentialVersion = stored.ResidentialVersion;
        expected.IndustryVersion = stored.IndustryVersion;
        expected.ResidentialHeld = stored.ResidentialHeld;
        expected.IndustryHeld = stored.IndustryHeld;
        ASSERT_EQ(stored, expected) << "round " << round;
    }
}

TEST_F(TariffDialogTest, AFileThatCannotBeWrittenIsReported) {
    TTariffDialog& d = Open();
    Type("edt_min_pay", "700");
    ASSERT_TRUE(d.ApplyEnabled());
    ASSERT_TRUE(d.Apply());
    const std::string residential = Bytes(SettingsDir() / Tariff::kResidentialFileName);
    // A read-only industrial file: neither file changes.
    ASSERT_EQ(::chmod((SettingsDir() / Tariff::kIndustryFileName).c_str(), 0444), 0);
    Type("edt_min_pay", "800");
    EXPECT_FALSE(d.Apply());
    EXPECT_TRUE(d.ApplyEnabled());
    ASSERT_EQ(warned_.size(), 1u);
    EXPECT_NE(warned_[0].find("プロセスはファイルにアクセスできません"), std::string::npos);
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(Bytes(SettingsDir() / Tariff::kResidentialFileName), residential);
    // A settings folder that cannot take files (a file in its place).
    ::chmod((SettingsDir() / Tariff::kIndustryFileName).c_str(), 0644);
    std::string folder = GetSettingsDir();
    folder.pop_back();
    fs::remove_all(folder);
    WriteText(folder, "not a folder");
    warned_.clear();
    EXPECT_FALSE(d.Apply());
    EXPECT_EQ(warned_.size(), 1u);
}

// A tariff file cut short says on opening which utilities it could not give
// whole, and OK keeps the damaged file beside the one it writes: every
// utility the cut file held keeps its value, the typed one is written, and a
// second OK keeps no second copy.
TEST_F(TariffDialogTest, ATruncatedTariffFileIsNamedAndKeptBeforeOkWritesIt) {
    const char* const names[] = {"北海道電力", "東北電力", "東京電力", "中部電力", "北陸電力",
                                 "関西電力",   "中国電力", "四国電力", "九州電力", "沖縄電力"};
    {
        std::vector<TCompanyPowerPrice> all(10);
        for (int i = 0; i < 10; ++i) {
            all[static_cast<std::size_t>(i)].SetDefaults(i);
            all[static_cast<std::size_t>(i)].ResidentialPrice = 100.0 + i;
        }
        ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
    }
    const fs::path file = SettingsDir() / Tariff::kResidentialFileName;
    const std::string whole = Bytes(file);
    const std::string cut = whole.substr(0, whole.size() * 6 / 10);
    WriteText(file, cut);

    TTariffDialog& d = Open();
    // The utilities the cut file still held whole show their values; the
    // others are named.
    std::vector<int> held;
    for (int i = 0; i < 10; ++i) {
        if (d.Company(i).ResidentialPrice == 100.0 + i) {
            held.push_back(i);
        }
    }
    ASSERT_FALSE(held.empty());
    ASSERT_LT(held.size(), 10u);
    ASSERT_EQ(warned_.size(), 1u);
    EXPECT_NE(warned_[0].find("料金ファイルを最後まで読み込めなかった"), std::string::npos);
    EXPECT_NE(warned_[0].find(file.string()), std::string::npos);
    for (int i = 0; i < 10; ++i) {
        const bool wasHeld = std::find(held.begin(), held.end(), i) != held.end();
        EXPECT_EQ(warned_[0].find(names[i]) != std::string::npos, !wasHeld) << i;
    }
    // The industrial file is whole and is not named.
    EXPECT_EQ(warned_[0].find(Tariff::kIndustryFileName), std::string::npos);

    // A value typed into the last utility, then OK.
    answers_ = {true};
    d.ChangeCompany(9);
    Type("Edt_KWTanka", "31");
    warned_.clear();
    ASSERT_TRUE(d.Ok());
    const fs::path copy = SettingsDir() / (std::string(Tariff::kResidentialFileName) + ".damaged");
    EXPECT_EQ(Bytes(copy), cut);
    ASSERT_EQ(warned_.size(), 1u);
    EXPECT_NE(warned_[0].find(copy.string()), std::string::npos);
    for (int i = 0; i < 10; ++i) {
        TCompanyPowerPrice read;
        ASSERT_TRUE(read.Read(i)) << i;
        const bool wasHeld = std::find(held.begin(), held.end(), i) != held.end();
        if (i == 9) {
            EXPECT_EQ(read.ResidentialPrice, 31.0);
        } else if (wasHeld) {
            EXPECT_EQ(read.ResidentialPrice, 100.0 + i) << i;
        }
    }
    // The file now reads whole: reopening warns of nothing, OK keeps no copy.
    warned_.clear();
    TTariffDialog& again = Open();
    EXPECT_EQ(warned_, std::vector<std::string>{});
    again.EnableApply();
    ASSERT_TRUE(again.Ok());
    EXPECT_FALSE(
        fs::exists(SettingsDir() / (std::string(Tariff::kResidentialFileName) + ".damaged2")));
    EXPECT_EQ(Bytes(copy), cut);
}

// A tariff file of another format version than the one the program writes
// (an older or a later one) is read whole, and before OK writes it anew in the program's version it is kept
// beside itself as <name>.v<version>, which a warning names; the file written
// then has the program's version, so a second OK keeps nothing more.
TEST_F(TariffDialogTest, ATariffFileOfAnotherFormatVersionIsKeptBeforeOkWritesIt) {
    // The version's place in each file: the residential header's int16, the
    // industrial file's first section's int32.
    struct TCase {
        const char* name;
        bool residential;
        int version;
    };
    const TCase cases[] = {{"residential 17", true, 17},
                           {"residential 19", true, 19},
                           {"industrial 17", false, 17},
                           {"industrial 19", false, 19}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SettingsDir());
        const fs::path file =
            SettingsDir() / (c.residential ? Tariff::kResidentialFileName : Tariff::kIndustryFileName);
        {
            std::vector<TCompanyPowerPrice> all(10);
            for (int i = 0; i < 10; ++i) {
                all[static_cast<std::size_t>(i)].SetDefaults(i);
            }
            ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
            std::string bytes = Bytes(file);
            const std::size_t at = c.residential ? 4 : 8;
            ASSERT_EQ(bytes[at], static_cast<char>(TCompanyPowerPrice::kFileVersion));
            bytes[at] = static_cast<char>(c.version);
            WriteText(file, bytes);
        }
        const std::string standing = Bytes(file);
        warned_.clear();
        TTariffDialog& d = Open();
        EXPECT_EQ(warned_, std::vector<std::string>{});
        d.EnableApply();
        ASSERT_TRUE(d.Ok());
        const fs::path copy = file.string() + ".v" + std::to_string(c.version);
        EXPECT_EQ(Bytes(copy), standing);
        ASSERT_EQ(warned_.size(), 1u);
        EXPECT_NE(warned_[0].find(file.string()), std::string::npos) << warned_[0];
        EXPECT_NE(warned_[0].find(copy.string()), std::string::npos) << warned_[0];
        const std::string written = Bytes(file);
        ASSERT_GT(written.size(), 8u);
        EXPECT_EQ(written[c.residential ? 4 : 8], static_cast<char>(TCompanyPowerPrice::kFileVersion));
        // Nothing else of the folder's is kept.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(SettingsDir())) {
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(files, 3);
        warned_.clear();
        TTariffDialog& again = Open();
        again.EnableApply();
        ASSERT_TRUE(again.Ok());
        EXPECT_EQ(warned_, std::vector<std::string>{});
        EXPECT_EQ(Bytes(copy), standing);
        EXPECT_FALSE(fs::exists(copy.string() + "2"));
    }
}

// A residential file of the old 16-bit form need not hold every utility: one
// whose sections all fit the file is read whole (the utilities it lacks take
// the defaults, as without a file) and is kept under its version before OK
// writes it anew; one cut inside a section is damaged, naming the utilities
// it could not give whole, and is kept as such.
TEST_F(TariffDialogTest, AnOldFormTariffFileIsDamagedOnlyWhenItsSectionsAreCut) {
    const char* const names[] = {"北海道電力", "東北電力", "東京電力", "中部電力", "北陸電力",
                                 "関西電力",   "中国電力", "四国電力", "九州電力", "沖縄電力"};
    const std::string old = Bytes(Fixture("PowerPriceInfo16.set"));
    // The fixture holds utilities 0, 2 and 3; its last section (utility 3's
    // prices, tag 46 of 152 bytes) ends the file.
    ASSERT_EQ(old.size(), 809u);
    struct TCase {
        const char* name;
        std::size_t size;
        const char* kept;
        std::vector<int> named;
    };
    const TCase cases[] = {{"whole, three utilities", old.size(), ".v16", {}},
                           {"cut in utility 3's last section", old.size() - 20, ".damaged",
                            {1, 3, 4, 5, 6, 7, 8, 9}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SettingsDir());
        fs::create_directories(SettingsDir());
        const fs::path file = SettingsDir() / Tariff::kResidentialFileName;
        const std::string standing = old.substr(0, c.size);
        WriteText(file, standing);
        warned_.clear();
        TTariffDialog& d = Open();
        if (c.named.empty()) {
            EXPECT_EQ(warned_, std::vector<std::string>{});
            EXPECT_EQ(d.Company(3).ResidentialPrice, 22.5);
        } else {
            ASSERT_EQ(warned_.size(), 1u);
            EXPECT_NE(warned_[0].find(file.string()), std::string::npos) << warned_[0];
            for (int i = 0; i < 10; ++i) {
                const bool named = std::find(c.named.begin(), c.named.end(), i) != c.named.end();
                EXPECT_EQ(warned_[0].find(names[i]) != std::string::npos, named) << i;
            }
        }
        EXPECT_EQ(d.Company(0).ResidentialPrice, 21.5);
        warned_.clear();
        d.EnableApply();
        ASSERT_TRUE(d.Ok());
        const fs::path copy = file.string() + c.kept;
        EXPECT_EQ(Bytes(copy), standing);
        ASSERT_EQ(warned_.size(), 1u);
        EXPECT_NE(warned_[0].find(copy.string()), std::string::npos) << warned_[0];
        // Only the one copy, the two files written.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(SettingsDir())) {
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(files, 3);
        // The file written holds what the old one gave, in this version.
        const std::string written = Bytes(file);
        ASSERT_GT(written.size(), 8u);
        EXPECT_EQ(written[4], static_cast<char>(TCompanyPowerPrice::kFileVersion));
        Tariff::TIndustryPlanCounts counts;
        TCompanyPowerPrice zero;
        ASSERT_TRUE(Tariff::ReadCompanyTables(zero, 0, counts));
        EXPECT_EQ(zero.ResidentialPrice, 21.5);
        if (c.named.empty()) {
            TCompanyPowerPrice three;
            ASSERT_TRUE(Tariff::ReadCompanyTables(three, 3, counts));
            EXPECT_EQ(three.ResidentialPrice, 22.5);
            EXPECT_EQ(three.ResidentialSellPrice, 32.5);
        }
    }
}

// A later edition's tariff files hold sections this one does not know inside
// a utility's blocks: OK writes them back in that utility's block as they
// were (after the sections this edition writes), so the files written differ
// from a later edition's only in their version; a second OK keeps them too.
TEST_F(TariffDialogTest, SectionsOfALaterEditionAreCarriedWhenOkWritesTheFiles) {
    // Puts the section last in the utility's block, before its end section.
    const auto carry = [&](std::string& bytes, std::size_t from, int32_t company,
                           const std::string& added) {
        for (std::size_t at = from; at + 12 <= bytes.size();
             at += 8 + static_cast<std::size_t>(IntAt(bytes, at + 4))) {
            const int32_t length = IntAt(bytes, at + 4);
            if (IntAt(bytes, at) == 2 && IntAt(bytes, at + 8) == company) {
                bytes.insert(at + 8 + static_cast<std::size_t>(length) - 8, added);
                const int32_t longer = length + static_cast<int32_t>(added.size());
                for (int i = 0; i < 4; ++i) {
                    bytes[at + 4 + static_cast<std::size_t>(i)] = static_cast<char>(longer >> (8 * i));
                }
                return true;
            }
        }
        return false;
    };
    {
        std::vector<TCompanyPowerPrice> all(10);
        for (int i = 0; i < 10; ++i) {
            all[static_cast<std::size_t>(i)].SetDefaults(i);
        }
        ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
    }
    const fs::path residential = SettingsDir() / Tariff::kResidentialFileName;
    const fs::path industry = SettingsDir() / Tariff::kIndustryFileName;
    std::string later = Bytes(residential);
    std::string laterIndustry = Bytes(industry);
    ASSERT_TRUE(carry(later, 6, 4, Section(19, "a later plan")));
    ASSERT_TRUE(carry(later, 6, 4, Section(25, std::string("\x01\x00\x00\x00", 4))));
    ASSERT_TRUE(carry(laterIndustry, 12, 7, Section(9, "a later price")));
    // As this edition writes them, only their version differs.
    std::string expected = later;
    std::string expectedIndustry = laterIndustry;
    later[4] = 19;
    laterIndustry[8] = 19;
    WriteText(residential, later);
    WriteText(industry, laterIndustry);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the later edition's files" : "the files written");
        TTariffDialog& d = Open();
        d.EnableApply();
        ASSERT_TRUE(d.Ok());
        EXPECT_TRUE(Bytes(residential) == expected) << "the residential file";
        EXPECT_TRUE(Bytes(industry) == expectedIndustry) << "the industrial file";
    }
    EXPECT_EQ(Bytes(residential.string() + ".v19"), later);
    EXPECT_EQ(Bytes(industry.string() + ".v19"), laterIndustry);
}

// With the residential file gone, the industrial file is still read: the
// dialog shows its prices and OK writes them back, not the defaults.
// A later edition's tariff files hold sections this one does not know at
// their top, around the utilities' sections: one of a tag of its own before
// the first utility, an eleventh utility's and another between two, one after
// the last. OK writes them back in their places, so the files written differ
// from a later edition's only in their version; a second OK keeps them too.
TEST_F(TariffDialogTest, TopSectionsOfALaterEditionAreCarriedInTheirPlaces) {
    // Where the utility's section starts, walking from the offset.
    const auto companyAt = [](const std::string& bytes, std::size_t from, int32_t company) {
        for (std::size_t at = from; at + 12 <= bytes.size();
             at += 8 + static_cast<std::size_t>(IntAt(bytes, at + 4))) {
            if (IntAt(bytes, at) == 2 && IntAt(bytes, at + 8) == company) {
                return at;
            }
        }
        return std::string::npos;
    };
    {
        std::vector<TCompanyPowerPrice> all(10);
        for (int i = 0; i < 10; ++i) {
            all[static_cast<std::size_t>(i)].SetDefaults(i);
        }
        ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
    }
    const fs::path residential = SettingsDir() / Tariff::kResidentialFileName;
    const fs::path industry = SettingsDir() / Tariff::kIndustryFileName;
    std::string later = Bytes(residential);
    std::string laterIndustry = Bytes(industry);
    const std::string eleventh = Section(2, std::string("\x0a\x00\x00\x00", 4) + "utility 10");
    // Each file ends with its end section (8 bytes); the residential file's
    // sections start after its 6-byte header, the industrial file's utilities
    // after its version section (12 bytes).
    later.insert(later.size() - 8, Section(40, "after the last utility"));
    const std::size_t five = companyAt(later, 6, 5);
    ASSERT_NE(five, std::string::npos);
    later.insert(five, eleventh + Section(41, std::string("\x07\x00\x00\x00", 4)));
    later.insert(6, Section(42, "before the first utility"));
    laterIndustry.insert(laterIndustry.size() - 8, eleventh);
    laterIndustry.insert(12, Section(40, "a later table"));
    std::string expected = later;
    std::string expectedIndustry = laterIndustry;
    later[4] = 19;
    laterIndustry[8] = 19;
    WriteText(residential, later);
    WriteText(industry, laterIndustry);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the later edition's files" : "the files written");
        TTariffDialog& d = Open();
        d.EnableApply();
        ASSERT_TRUE(d.Ok());
        EXPECT_TRUE(Bytes(residential) == expected) << "the residential file";
        EXPECT_TRUE(Bytes(industry) == expectedIndustry) << "the industrial file";
    }
    EXPECT_EQ(Bytes(residential.string() + ".v19"), later);
    EXPECT_EQ(Bytes(industry.string() + ".v19"), laterIndustry);
}

TEST_F(TariffDialogTest, TheIndustrialFileAloneIsReadAndKept) {
    {
        std::vector<TCompanyPowerPrice> all(10);
        for (int i = 0; i < 10; ++i) {
            all[static_cast<std::size_t>(i)].SetDefaults(i);
            all[static_cast<std::size_t>(i)].IndustryPrice = 50.0 + i;
        }
        ASSERT_TRUE(WritePowerPriceFiles(all, std::vector<int>(10, 0), std::vector<int>(10, 0)));
    }
    fs::remove(SettingsDir() / Tariff::kResidentialFileName);
    TTariffDialog& d = Open();
    EXPECT_EQ(d.Edit("Edt_KWTanka_s"), "55.00");
    EXPECT_EQ(warned_, std::vector<std::string>{});
    d.EnableApply();
    ASSERT_TRUE(d.Ok());
    for (int i = 0; i < 10; ++i) {
        TCompanyPowerPrice read;
        ASSERT_TRUE(read.Read(i));
        EXPECT_EQ(read.IndustryPrice, 50.0 + i) << i;
    }
}

TEST_F(TariffDialogTest, AConfirmedTierPriceIsInTheFileAndShownOnReopening) {
    // A project of utility 5 on its first metered plan, 400 kWh a month.
    TEnergyPrice project;
    project.CompanyIndex = 5;
    project.CustomerKind = 0;
    TEnergyPrice::TResidentialPlanInfo plan;
    plan.PlanId = 1;
    plan.PlanKind = 1;
    plan.BandCount = 2;
    project.ResidentialPlansOf(5) = {plan};
    project.ResidentialPlanId = 1;
    project.PurchasePrice = 20.0;
    TMonthlyBandTable before;
    before.Energy(0, 0) = 400.0;
    TMonthlyBandTable after = before;
    ASSERT_TRUE(CalcMonthlyCharges(project, Tariff::PurchaseMode, before));

    TTariffDialog& d = Open();
    d.Company(5).MeteredPlans[0].TierLimit = {0, 120, 300};
    d.ShowCompany();
    TypeCell("StringGrid1", 2, 5, "26.48");
    ASSERT_TRUE(d.ApplyEnabled());
    ASSERT_TRUE(d.Ok());
    TCompanyPowerPrice read;
    ASSERT_TRUE(read.Read(5));
    EXPECT_EQ(read.MeteredPlans[0].TierPrice[1], 26.48);
    EXPECT_TRUE(read.ResidentialHeld);
    TTariffDialog& again = Open();
    EXPECT_EQ(again.Grid("StringGrid1")[2][5], "26.48");
    // The project's charges now come from the file: 180 kWh in tier 2.
    ASSERT_TRUE(CalcMonthlyCharges(project, Tariff::PurchaseMode, after));
    EXPECT_EQ(before.Money(0), 400.0 * 20.0) << "the built-in price before";
    EXPECT_NE(after.Money(0), before.Money(0));
    EXPECT_NEAR(after.Money(0), 180.0 * 26.48, 0.01);
    // Cancel writes nothing: a dropped dialog leaves the file as it was.
    const std::string written = Bytes(SettingsDir() / Tariff::kResidentialFileName);
    Type("edt_min_pay", "1");
    dialog_.reset();
    EXPECT_EQ(Bytes(SettingsDir() / Tariff::kResidentialFileName), written);
}

TEST_F(TariffDialogTest, HourStripsStoreTheCodesOfTheirBands) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    // Three bands: the selectors in form order are night, morning and
    // evening, day.
    for (auto [selector, code] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 0}}) {
        d.PressSelector("pnl_3jikan_hour", selector);
        d.ClickHour("pnl_3jikan_hour", 10);
        EXPECT_EQ(r.ThreeBandPlans[0].HourBands[10], code) << selector;
    }
    // A selector alone stores nothing and leaves Apply off; painting an hour
    // with its own band stores but leaves Apply off too.
    d.ShowCompany();
    d.PressSelector("PanelPeakLowTension", 1);
    EXPECT_FALSE(d.ApplyEnabled());
    r.MeteredPlans[0].MinimumCharge = 3.0;
    d.ClickHour("pnl_3jikan_hour", 10);
    EXPECT_FALSE(d.ApplyEnabled());
    EXPECT_EQ(r.MeteredPlans[0].MinimumCharge, 0.0) << "the store ran";
    // The peak of the low-voltage seasonal time-of-use plan is code 1.
    d.ClickHour("PanelPeakLowTension", 14);
    EXPECT_EQ(r.PeakLowTensionPlans[0].HourBands[14], 1);
    EXPECT_TRUE(d.ApplyEnabled());
    d.PressSelector("PanelPeakLowTension", 0);
    d.ClickHour("PanelPeakLowTension", 14);
    EXPECT_EQ(r.PeakLowTensionPlans[0].HourBands[14], 0);
    // A code that picks no band leaves the hour as shown, which the next
    // store writes.
    r.PeakShiftPlans[0].HourBands[3] = 1;
    d.ShowCompany();
    r.PeakShiftPlans[0].HourBands[3] = 3;
    d.ShowCompany();
    EXPECT_EQ(d.Strip("PanelPeakShift").Codes[3], 1);
    ASSERT_TRUE(d.StoreCompany());
    EXPECT_EQ(r.PeakShiftPlans[0].HourBands[3], 1);
    EXPECT_EQ(ShownBandCode(1, 7), 1);
    EXPECT_EQ(ShownBandCode(6, 2), -1);
    EXPECT_EQ(ShownBandCode(kIndustryBandKind, 5), 2);
}

TEST_F(TariffDialogTest, SeasonMonthsTakeOneToTwelve) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    for (const char* bad : {"0", "13", ""}) {
        Type("EditPeakShiftSummerStart", bad);
        EXPECT_EQ(d.Edit("EditPeakShiftSummerStart"), "1") << bad;
        EXPECT_FALSE(d.ApplyEnabled());
    }
    Type("EditPeakShiftSummerStart", "11");
    Type("EditPeakShiftSummerEnd", "2");
    EXPECT_EQ(r.PeakShiftPlans[0].Summer.Start, 11);
    EXPECT_EQ(r.PeakShiftPlans[0].Summer.End, 2);
    EXPECT_TRUE(d.ApplyEnabled());
    // A rejected month leaves Apply as it was.
    Type("EditPeakShiftSummerEnd", "13");
    EXPECT_EQ(d.Edit("EditPeakShiftSummerEnd"), "2");
    EXPECT_TRUE(d.ApplyEnabled());
    // "06" after 6 is no change: nothing is stored, the text stays.
    Type("EditWinterStartPeakDown", "6");
    d.Company(5).MeteredPlans[0].MinimumCharge = 4.0;
    Type("EditWinterStartPeakDown", "06");
    EXPECT_EQ(d.Edit("EditWinterStartPeakDown"), "06");
    EXPECT_EQ(r.MeteredPlans[0].MinimumCharge, 4.0);
    // The industrial seasonal page's months only mirror the other page's.
    Type("Edt_summer_start2", "6");
    EXPECT_EQ(r.IndustrySeasonStart[1], 6);
    EXPECT_EQ(d.Edit("Edt_summer_start"), "7") << "shown again at the next show only";
    d.ShowCompany();
    EXPECT_EQ(d.Edit("Edt_summer_start"), "6");
    Type("Edt_summer_start", "9");
    d.StoreCompany();
    EXPECT_EQ(r.IndustrySeasonStart[1], 6);
}

TEST_F(TariffDialogTest, CommonPricesAndSellRatios) {
    TTariffDialog& d = Open();
    TCompanyPowerPrice& r = d.Company(5);
    Type("Edt_KWTanka", "1000");
    EXPECT_EQ(r.ResidentialPrice, 1000.0);
    Type("Edt_KWTanka", "1000.01");
    EXPECT_EQ(d.Edit("Edt_KWTanka"), "1000.00");
    EXPECT_EQ(r.ResidentialPrice, 1000.0);
    Type("edt_nenryo", "-1000");
    EXPECT_EQ(r.ResidentialFuelAdjustment, -1000.0);
    Type("Edt_UridenTanka", "-1");
    EXPECT_EQ(r.ResidentialSellPrice, 33.0);
    struct TCase {
        const char* typed;
        const char* shown;
        double stored;
    };
    for (const TCase& c : {TCase{"100", "100", 100.0}, TCase{"100.5", "100", 100.0},
                           TCase{"33.33", "33.3", 33.3}, TCase{"x", "33.3", 33.3}}) {
        Type("U_Month_edt_s3", c.typed);
        EXPECT_EQ(d.Edit("U_Month_edt_s3"), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(r.IndustrySellRates.GetMonth(4), c.stored) << c.typed;
    }
    // A valid ratio always enables Apply, even unchanged.
    d.ShowCompany();
    Type("U_Year_edt", "60");
    EXPECT_TRUE(d.ApplyEnabled());
}

TEST_F(TariffDialogTest, TheCourseGridAsksBeforeClearingCourses) {
    TTariffDialog& d = Open();
    TMeteredLightingPlan& p = d.Company(5).MeteredPlans[1];
    for (std::size_t c = 0; c < 5; ++c) {
        p.SizeLimit[c] = static_cast<int32_t>(10 * (c + 1));
        p.BasicCharge[c] = 100.0 * static_cast<double>(c + 1);
    }
    d.ShowCompany();
    const auto edit = [&](int row, int col, const std::string& text) {
        d.CourseGridEnter(row, col);
        d.SetGridCell("SGrdJuryoBBasePrices", row, col, text);
        d.CourseGridExit();
    };
    answers_ = {false};
    edit(3, 1, "");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "コース3以降の料金設定はクリアされます。\r\nよろしいですか？");
    EXPECT_EQ(d.Grid("SGrdJuryoBBasePrices")[3][1], "30");
    EXPECT_EQ(p.SizeLimit[2], 30);
    answers_ = {true};
    edit(3, 1, "");
    EXPECT_EQ(p.SizeLimit, (std::array<int32_t, 10>{10, 20, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.Grid("SGrdJuryoBBasePrices")[4][1], "");
    EXPECT_EQ(d.Grid("SGrdJuryoBBasePrices")[4][2], "0.00");
    EXPECT_FALSE(d.ApplyEnabled()) << "the table enables nothing";
    // Beyond the last course no question; a current with decimals keeps the
    // previous one; a price is stored and shown with two decimals.
    edit(8, 1, "");
    EXPECT_EQ(asked_.size(), 2u);
    edit(2, 1, "30.5");
    EXPECT_EQ(p.SizeLimit[1], 20);
    EXPECT_EQ(d.Grid("SGrdJuryoBBasePrices")[2][1], "20");
    edit(2, 2, "250.125");
    EXPECT_EQ(p.BasicCharge[1], 250.125);
    EXPECT_EQ(d.Grid("SGrdJuryoBBasePrices")[2][2], "250.13");
}

TEST_F(TariffDialogTest, IndustrialPlansAndVoltagesComeFromTheCatalogue) {
    TEnergyPrice::TIndustryPlans catalogue;
    // Utility 5: a seasonal plan without voltages, one with two, and a
    // seasonal time-of-use plan; an entry whose slot lies beyond the 30.
    catalogue[5] = {{0, 1, 0, "季節別A", -1, "---"},  {1, 1, 1, "季節別B", 0, "6kV"},
                    {1, 1, 2, "季節別B", 1, "20kV"}, {0, 2, 0, "季時別", -1, "---"},
                    {1, 2, 40, "壊れた", -1, "---"}};
    TTariffDialog& d = Open(catalogue);
    TCompanyPowerPrice& r = d.Company(5);
    EXPECT_EQ(d.Combo("cmb_plan").Items, (std::vector<std::string>{"季節別A", "季節別B"}));
    EXPECT_EQ(d.Combo("cmb_plan2").Items, (std::vector<std::string>{"季時別", "壊れた"}));
    EXPECT_TRUE(d.Combo("cmb_denatsu").Items.empty());
    EXPECT_FALSE(d.Combo("cmb_denatsu").Enabled);
    EXPECT_EQ(d.Edit("Edt_kihon_s"), "0.00");
    r.IndustrySeasonPlans[2] = {1500.0, {11.0, 12.5}};
    d.SelectPlan(1, 1);
    EXPECT_EQ(d.Combo("cmb_denatsu").Items, (std::vector<std::string>{"6kV", "20kV"}));
    d.SelectVoltage(1, 1);
    EXPECT_EQ(d.Edit("Edt_kihon_s"), "1500.00");
    EXPECT_EQ(d.Edit("Edt_kaki_tanka_s"), "12.50");
    for (const char* bad : {"-5", "100001", "x"}) {
        Type("Edt_kihon_s", bad);
        EXPECT_EQ(d.Edit("Edt_kihon_s"), "1500.00") << bad;
        EXPECT_FALSE(d.ApplyEnabled());
    }
    Type("Edt_kihon_s", "1500.0003");
    EXPECT_FALSE(d.ApplyEnabled()) << "a change of 0.0004 or less";
    Type("Edt_kihon_s", "12.346");
    EXPECT_EQ(d.Edit("Edt_kihon_s"), "12.35");
    EXPECT_EQ(r.IndustrySeasonPlans[2].UnitBasicCharge, 12.35);
    EXPECT_TRUE(d.ApplyEnabled());
    // The broken slot is never read or written.
    d.SelectPlan(2, 1);
    Type("Edt_kiji_peak_kaki", "9");
    EXPECT_EQ(d.Edit("Edt_kihon_s2"), "");
    // Apply counts the plans of each kind.
    EXPECT_EQ(d.CountIndustryPlans(5, 1), 3);
    EXPECT_EQ(d.CountIndustryPlans(5, 2), 2);
    EXPECT_EQ(d.CountIndustryPlans(4, 1), 0);
    // A utility without a list: empty, disabled lists.
    d.ChangeCompany(4);
    EXPECT_TRUE(d.Combo("cmb_plan").Items.empty());
    EXPECT_FALSE(d.Combo("cmb_plan").Enabled);
    EXPECT_EQ(d.Combo("cmb_plan").Index, -1);
}

TEST_F(TariffDialogTest, EveryUtilityHasItsRowOfPages) {
    // Tab counts and a caption of each row, as the plan tables give them.
    const std::array<std::size_t, 10> counts = {8, 10, 13, 7, 10, 6, 9, 5, 9, 3};
    const std::array<const char*, 10> timeBand = {"ドリーム8",   "時間帯別電灯A", "おトクなナイト8",
                                                  "タイムプラン", "エルフナイト8", "時間帯別電灯",
                                                  "エコノミーナイト", "得トクナイト", "時間帯別電灯",
                                                  "時間帯別電灯"};
    for (int c = 0; c < 10; ++c) {
        const TCompanyPages p = CompanyPages(c);
        EXPECT_EQ(p.Tabs.size(), counts[static_cast<std::size_t>(c)]) << c;
        const auto tab = std::find_if(p.Tabs.begin(), p.Tabs.end(),
                                      [](const TText& t) { return t.first == "Sht_Jikantai"; });
        ASSERT_NE(tab, p.Tabs.end());
        EXPECT_EQ(tab->second, timeBand[static_cast<std::size_t>(c)]);
        for (const TText& t : p.Tabs) {
            EXPECT_TRUE(std::any_of(ResidentialTabs().begin(), ResidentialTabs().end(),
                                    [&](const TText& r) { return r.first == t.first; }))
                << t.first;
        }
    }
    const TCompanyPages kansai = CompanyPages(5);
    EXPECT_TRUE(std::any_of(kansai.Tabs.begin(), kansai.Tabs.end(), [](const TText& t) {
        return t.first == "Sht_JuryoC" && t.second == "従量電灯B";
    }));
    EXPECT_TRUE(std::none_of(kansai.Tabs.begin(), kansai.Tabs.end(),
                             [](const TText& t) { return t.first == "Sht_JuryoB"; }));
    EXPECT_FALSE(kansai.DaySummerEnabled);
    EXPECT_TRUE(CompanyPages(0).NightSummerEnabled);
    EXPECT_FALSE(CompanyPages(0).SummerItems);
    EXPECT_TRUE(CompanyPages(10).Tabs.empty());
}

} // namespace

} // namespace economics_tariffdialog_test_file
