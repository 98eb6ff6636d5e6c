// The counts a tariff file gives (plans of a list, bands and seasons of a
// price table, values of a list) against the bytes of their section: a count
// the section cannot hold is damage, read in time of the file's size, and the
// company's tables stay as they were.

#include "economics/companytariff.h"

#include "core/tests/scratchfile.h"
#include "economics/econo.h"
#include "economics/tests/streambytes.h"
#include "economics/tests/tarifffolders.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace economics_tariffcounts_test_file {

namespace {

using EconomicsTest::Fill;
using EconomicsTest::TTariffFolders;
namespace fs = std::filesystem;

std::string Int(int32_t v) {
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}
std::string Double(double v) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &v, 8);
    return bytes;
}
std::string Section(int32_t tag, const std::string& payload) {
    return Int(tag) + Int(static_cast<int32_t>(payload.size())) + payload;
}
const std::string kEnd = Section(kEndSectionTag, "");

// A residential file of the current form holding one utility's block.
std::string ResidentialFile(int32_t company, const std::string& block) {
    const std::string header("\x11\x00\x02\x00\x12\x00", 6);
    return header + Section(2, Int(company) + block + kEnd) + kEnd;
}
// An industrial file of the current form holding one utility's block.
std::string IndustryFile(int32_t company, const std::string& block) {
    return Section(0, Int(18)) + Section(2, Int(company) + block + kEnd) + kEnd;
}

// The three-band plan list (block section 4) of one record.
std::string ThreeBandList(int32_t plans, const std::string& record) {
    return Section(4, Int(plans) + record + kEnd);
}
std::string BandTable(int32_t bands, int32_t seasons, int values) {
    std::string doubles;
    for (int i = 0; i < values; ++i) {
        doubles += Double(10.0 + i);
    }
    return Section(4, Int(bands) + Int(seasons) + doubles);
}

class TariffCounts : public TTariffFolders {};

// The file of under a hundred bytes that claimed two thousand million bands of
// no seasons: each band was a turn of the loop, for minutes.
TEST_F(TariffCounts, ABandCountOfNoBytesIsDamageReadAtOnce) {
    const std::string bytes = ResidentialFile(0, ThreeBandList(1, BandTable(0x7fffffff, 0, 1)));
    ASSERT_LT(bytes.size(), 100u);
    TScratchFile file;
    Fill(file, bytes);
    TCompanyPowerPrice tables;
    tables.SetDefaults(0);
    const TCompanyPowerPrice before = tables;
    EXPECT_FALSE(Tariff::ReadResidentialFile(file, tables, 0));
    EXPECT_EQ(tables, before);
}

TEST_F(TariffCounts, ACountTheSectionCannotHoldRefusesTheUtility) {
    // Read first in each block: a flat price the refusal must not keep.
    const std::string price = Section(5, Double(41.0) + Double(42.0));
    const struct {
        const char* what;
        std::string block;
    } cases[] = {
        {"bands", ThreeBandList(1, BandTable(0x7fffffff, 0, 12))},
        {"seasons", ThreeBandList(1, BandTable(3, 0x7fffffff, 12))},
        {"bands times seasons", ThreeBandList(1, BandTable(0x10000, 0x10000, 12))},
        {"negative bands", ThreeBandList(1, BandTable(-1, 4, 12))},
        {"plans", ThreeBandList(0x7fffffff, BandTable(3, 4, 12))},
        {"negative plans", ThreeBandList(-5, BandTable(3, 4, 12))},
        {"size limits", ThreeBandList(1, Section(2, Int(0x7fffffff) + Int(30) + Double(1.0)))},
        {"season starts", ThreeBandList(1, Section(5, Int(0x7fffffff) + Int(2) + Int(5)))},
        {"a negative count in a record", Section(4, Int(1) + Section(5, Int(-1)) + kEnd)},
    };
    for (const auto& c : cases) {
        TScratchFile file;
        Fill(file, ResidentialFile(3, price + c.block));
        TCompanyPowerPrice tables;
        tables.SetDefaults(3);
        const TCompanyPowerPrice before = tables;
        EXPECT_FALSE(Tariff::ReadResidentialFile(file, tables, 3)) << c.what;
        EXPECT_EQ(tables, before) << c.what;
    }

    // The same block with counts its sections hold reads whole.
    TScratchFile file;
    Fill(file,
         ResidentialFile(3, price + ThreeBandList(1, BandTable(3, 4, 12) +
                                                         Section(5, Int(2) + Int(2) + Int(5)))));
    TCompanyPowerPrice tables;
    tables.SetDefaults(3);
    EXPECT_TRUE(Tariff::ReadResidentialFile(file, tables, 3));
    EXPECT_EQ(tables.ResidentialPrice, 41.0);
    EXPECT_EQ(tables.ThreeBandPlans[0].BandPrice[2][3], 21.0);
    EXPECT_EQ(tables.ThreeBandPlans[0].SeasonStart, (std::array<int32_t, 4>{2, 5, 7, 10}));
}

TEST_F(TariffCounts, AnIndustrialCountTheSectionCannotHoldRefusesTheUtility) {
    const std::string price = Section(6, Double(31.0) + Double(32.0));
    const auto seasonPlan = [](int32_t values) {
        return Section(4, Int(values) + Double(7.0) + Double(8.0)) + kEnd;
    };
    const struct {
        const char* what;
        std::string block;
    } cases[] = {
        {"plans", Section(2, Int(0x7fffffff) + seasonPlan(2))},
        {"prices", Section(2, Int(1) + seasonPlan(0x7fffffff))},
        {"season starts", Section(4, Int(0x40000000) + Int(4))},
    };
    for (const auto& c : cases) {
        TScratchFile file;
        Fill(file, IndustryFile(2, price + c.block));
        TCompanyPowerPrice tables;
        tables.SetDefaults(2);
        const TCompanyPowerPrice before = tables;
        Tariff::TIndustryPlanCounts counts{4, 5};
        EXPECT_FALSE(Tariff::ReadIndustryFile(file, tables, 2, counts)) << c.what;
        EXPECT_EQ(tables, before) << c.what;
        EXPECT_EQ(counts.Season, 4) << c.what;
        EXPECT_EQ(counts.SeasonTime, 5) << c.what;
    }

    TScratchFile file;
    Fill(file, IndustryFile(2, price + Section(2, Int(1) + seasonPlan(2))));
    TCompanyPowerPrice tables;
    tables.SetDefaults(2);
    Tariff::TIndustryPlanCounts counts;
    EXPECT_TRUE(Tariff::ReadIndustryFile(file, tables, 2, counts));
    EXPECT_EQ(counts.Season, 1);
    EXPECT_EQ(tables.IndustryPrice, 31.0);
    EXPECT_EQ(tables.IndustrySeasonPlans[0].Price, (std::array<double, 2>{7.0, 8.0}));
}

// A settings folder's residential file claiming two thousand million bands for
// the project's utility: the economy run prices the customer's plan with the
// built-in prices and says so, as without a file.
TEST_F(TariffCounts, TheEconomyRunFallsBackOnADamagedTariffFile) {
    const std::string bytes = ResidentialFile(TCompanyPowerPrice::kDefaultCompany,
                                              Section(5, Double(41.0) + Double(42.0)) +
                                                  ThreeBandList(1, BandTable(0x7fffffff, 0, 12)));
    WriteText(SettingsDir() / Tariff::kResidentialFileName, bytes);
    TEcono model;
    ASSERT_EQ(model.Tariff.CompanyIndex, TCompanyPowerPrice::kDefaultCompany);
    model.Tariff.ResidentialPlanId = 0;
    const TEcono::TRunInput input = model.CollectRunInput(Twatt());
    EXPECT_FALSE(input.Tables.ResidentialHeld);
    EXPECT_EQ(input.Tables.ResidentialPrice, 24.0);
    EXPECT_TRUE(model.UsesBuiltInPrices(input.Tables));
    EXPECT_EQ(input.DamagedTariffFile, (SettingsDir() / Tariff::kResidentialFileName).string());
}

// A settings folder's residential file whose block for the utility ends
// before its end section (a file cut short): the run takes nothing of it, not
// the flat prices read before the cut, and names the file; the same block
// with its end section prices the run.
TEST_F(TariffCounts, TheEconomyRunTakesNothingOfATariffFileCutShort) {
    const std::string price = Section(5, Double(41.0) + Double(42.0));
    const std::string header("\x11\x00\x02\x00\x12\x00", 6);
    const int32_t company = TCompanyPowerPrice::kDefaultCompany;
    const fs::path path = SettingsDir() / Tariff::kResidentialFileName;
    WriteText(path, header + Section(2, Int(company) + price) + kEnd);
    TEcono model;
    model.Tariff.ResidentialPlanId = 0;
    TEcono::TRunInput input = model.CollectRunInput(Twatt());
    EXPECT_FALSE(input.Tables.ResidentialHeld);
    EXPECT_EQ(input.Tables.ResidentialPrice, 24.0);
    EXPECT_EQ(input.Tables.ResidentialSellPrice, 33.0);
    EXPECT_EQ(input.DamagedTariffFile, path.string());

    WriteText(path, ResidentialFile(company, price));
    input = model.CollectRunInput(Twatt());
    EXPECT_TRUE(input.Tables.ResidentialHeld);
    EXPECT_EQ(input.Tables.ResidentialPrice, 41.0);
    EXPECT_EQ(input.Tables.ResidentialSellPrice, 42.0);
    EXPECT_EQ(input.DamagedTariffFile, "");
}

// The user's residential file that stands there and cannot be read (a folder
// in its place): the run prices with the program folder's file, which holds
// the utility, and its notice names what priced it and the user's file it
// could not read, with why; once the user's file is gone, nothing is said.
TEST_F(TariffCounts, TheEconomyRunNamesTheUserFileItCouldNotRead) {
    const int32_t company = TCompanyPowerPrice::kDefaultCompany;
    WriteText(ProgramDir() / Tariff::kResidentialFileName,
              ResidentialFile(company, Section(5, Double(41.0) + Double(42.0))));
    const fs::path path = SettingsDir() / Tariff::kResidentialFileName;
    fs::create_directories(path / "inside");
    TEcono model;
    model.Tariff.ResidentialPlanId = 0;
    TEcono::TRunInput input = model.CollectRunInput(Twatt());
    EXPECT_TRUE(input.Tables.ResidentialHeld);
    EXPECT_EQ(input.Tables.ResidentialPrice, 41.0);
    EXPECT_EQ(input.UnreadableTariffFile, path.string());
    EXPECT_EQ(input.UnreadableTariffError, EISDIR);
    EXPECT_EQ(input.DamagedTariffFile, "");
    input.HasResult = true;
    model.AllocateMonthlyEnergy(input, 2013);
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    EXPECT_EQ(model.PriceNotice(),
              Localisation::FormatText(texts.Econo.TariffUnreadablePrices,
                                       texts.EcoGraph.ProgramTariffPrices,
                                       std::string(Tariff::kResidentialFileName)));
    EXPECT_EQ(model.DamagedTariffWarning(),
              Localisation::FormatText(texts.Econo.TariffUnreadableRun, path.string(),
                                       texts.Message.ReasonIsFolder,
                                       texts.EcoGraph.ProgramTariffPrices));
    EXPECT_TRUE(fs::is_directory(path / "inside"));

    fs::remove_all(path);
    input = model.CollectRunInput(Twatt());
    EXPECT_EQ(input.UnreadableTariffFile, "");
    input.HasResult = true;
    model.AllocateMonthlyEnergy(input, 2013);
    EXPECT_EQ(model.PriceNotice(), "");
    EXPECT_EQ(model.DamagedTariffWarning(), "");
}

} // namespace

} // namespace economics_tariffcounts_test_file
