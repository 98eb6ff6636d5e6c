// The residential and industrial tariff files: the first input byte chooses
// the file kind (bit 7) and the utility looked for (mod 10). A file of any
// bytes fills at most that utility's tables: the company stays the one asked
// for and nothing beyond the file's sections is read.

#include "fuzz/fuzztarget.h"

#include "economics/companytariff.h"

namespace FuzzTariffFiles {

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    const int32_t company = selector % 10;
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    TCompanyPowerPrice tables;
    tables.SetDefaults(company);
    if (selector & 0x80) {
        Tariff::TIndustryPlanCounts counts;
        Tariff::ReadIndustryFile(file, tables, company, counts);
        VSM_FUZZ_CHECK(counts.Season >= 0 && counts.Season <= TCompanyPowerPrice::kPlaces);
        VSM_FUZZ_CHECK(counts.SeasonTime >= 0 && counts.SeasonTime <= TCompanyPowerPrice::kPlaces);
    } else {
        Tariff::ReadResidentialFile(file, tables, company);
        VSM_FUZZ_CHECK(tables.ResidentialVersion >= -32768 && tables.ResidentialVersion <= 32767);
    }
    VSM_FUZZ_CHECK(tables.CompanyIndex == company);
    VSM_FUZZ_CHECK(BinTell(file) >= 0 && BinTell(file) <= BinSize(file));
}

std::vector<TCompanyPowerPrice> SeedTables() {
    std::vector<TCompanyPowerPrice> all(2);
    for (int c = 0; c < 2; ++c) {
        TCompanyPowerPrice& t = all[static_cast<std::size_t>(c)];
        t.SetDefaults(c);
        t.MeteredPlans[1].BasicCharge[2] = 300.0 + c;
        t.TimePlans[3].HourBands[9] = 1;
        t.ThreeBandPlans[1].BandPrice[2][1] = 12.5;
        t.TimeLimitPlans[0].DayLimit = 90;
        t.IndustrySeasonTimePlans[0].Price[3] = 30.0;
    }
    return all;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    const std::vector<TCompanyPowerPrice> all = SeedTables();
    seed("residential", std::string(1, '\1') + Fuzz::WrittenBytes([&](HBINFILE f) {
                            Tariff::WriteResidentialFile(f, all);
                        }));
    seed("industry", std::string(1, '\x80') + Fuzz::WrittenBytes([&](HBINFILE f) {
                         Tariff::WriteIndustryFile(f, all, {{2, 1}, {1, 2}});
                     }));
    // The 16-bit form: the version section, utility 1's index, one time
    // plan's hours and the prices.
    std::string old("\x11\x00\x02\x00\x10\x00\x12\x00\x04\x00\x01\x00\x00\x00\x25\x00\x60\x00", 18);
    for (int h = 0; h < 24; ++h) {
        old += std::string(h >= 7 && h < 23 ? "\x01" : "\x00", 1) + std::string(3, '\0');
    }
    old += std::string("\x14\x00\x04\x00\x00\x00\xa0\x3f", 8);
    seed("residential-16", std::string(1, '\1') + old);
}

} // namespace FuzzTariffFiles

VSM_FUZZ_TARGET(tarifffiles, FuzzTariffFiles::Read, FuzzTariffFiles::Seeds)
