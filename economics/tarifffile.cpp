#include "economics/companytariff.h"

#include "economics/tariffrecords.h"

#include <algorithm>

namespace {
namespace tarifffile_detail {

using Tariff::Records::TReader;
using Tariff::Records::TWriter;

constexpr int16_t kHeaderTag = 17;
constexpr int16_t kHeaderLength = 2;
// Residential files up to this version hold the 16-bit form.
constexpr int32_t kLastSixteenBitVersion = 16;

// Walks the sections of a block from the current position until its end
// section, the end of the file or a bad length.
template <typename Handler> TReadResult ReadBlock(HBINFILE file, Handler handler) {
    return ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t) { handler(f, tag); });
}

} // namespace tarifffile_detail
} // namespace

namespace Tariff {

// The 16-bit form of old residential files (tarifffile16.cpp): the walk from
// byte 0 to the company's data and its sections; whole when every section
// the walk met fits the file.
bool ReadResidentialFile16(HBINFILE file, TCompanyPowerPrice& tables, int32_t company,
                           bool* whole);

void WriteResidentialFile(HBINFILE file, const std::vector<TCompanyPowerPrice>& companies) {
    BinWriteShort(file, tarifffile_detail::kHeaderTag);
    BinWriteShort(file, tarifffile_detail::kHeaderLength);
    BinWriteShort(file, static_cast<int16_t>(TCompanyPowerPrice::kFileVersion));
    for (const TCompanyPowerPrice& tables : companies) {
        TCompanyPowerPrice copy = tables;
        int32_t position = 0;
        BinBeginSection(file, 2, position);
        BinWriteInt(file, copy.CompanyIndex);
        tarifffile_detail::TWriter writer(file);
        Records::VisitResidential(writer, copy);
        BinWriteEndSection(file);
        BinEndSection(file, position);
    }
    BinWriteEndSection(file);
}

void WriteIndustryFile(HBINFILE file, const std::vector<TCompanyPowerPrice>& companies,
                       const std::vector<TIndustryPlanCounts>& counts) {
    int32_t position = 0;
    BinBeginSection(file, 0, position);
    BinWriteInt(file, TCompanyPowerPrice::kFileVersion);
    BinEndSection(file, position);
    for (std::size_t i = 0; i < companies.size(); ++i) {
        TCompanyPowerPrice copy = companies[i];
        TIndustryPlanCounts written = i < counts.size() ? counts[i] : TIndustryPlanCounts{};
        written.Season = std::clamp(written.Season, 0, TCompanyPowerPrice::kPlaces);
        written.SeasonTime = std::clamp(written.SeasonTime, 0, TCompanyPowerPrice::kPlaces);
        BinBeginSection(file, 2, position);
        BinWriteInt(file, copy.CompanyIndex);
        tarifffile_detail::TWriter writer(file);
        Records::VisitIndustry(writer, copy, written);
        BinWriteEndSection(file);
        BinEndSection(file, position);
    }
    BinWriteEndSection(file);
}

bool ReadResidentialFile(HBINFILE file, TCompanyPowerPrice& tables, int32_t company, bool* whole) {
    const TCompanyPowerPrice before = tables;
    BinSeek(file, 0, BIN_BEGIN);
    BinReadShort(file);
    BinReadShort(file);
    tables.ResidentialVersion = BinReadShort(file);
    if (tables.ResidentialVersion <= tarifffile_detail::kLastSixteenBitVersion) {
        return ReadResidentialFile16(file, tables, company, whole);
    }
    bool found = false;
    bool ended = false;
    bool damaged = false;
    tarifffile_detail::ReadBlock(file, [&](HBINFILE f, int32_t tag) {
        if (found || tag != 2 || BinRemaining(f) < 4 || BinReadInt(f) != company) {
            return;
        }
        found = true;
        ended = tarifffile_detail::ReadBlock(f, [&](HBINFILE g, int32_t inner) {
                    if (!damaged) {
                        tarifffile_detail::TReader reader(g, inner, &damaged);
                        Records::VisitResidential(reader, tables);
                    }
                }) == TReadResult::Ok;
    });
    if (whole) {
        *whole = found && ended && !damaged;
    }
    if (damaged) {
        tables = before;
        return false;
    }
    return found;
}

bool ReadIndustryFile(HBINFILE file, TCompanyPowerPrice& tables, int32_t company,
                      TIndustryPlanCounts& counts, bool* whole) {
    BinSeek(file, 0, BIN_BEGIN);
    const TCompanyPowerPrice before = tables;
    const TIndustryPlanCounts countsBefore = counts;
    bool found = false;
    bool ended = false;
    bool damaged = false;
    tarifffile_detail::ReadBlock(file, [&](HBINFILE f, int32_t tag) {
        if (found) {
            return;
        }
        if (tag == 0) {
            tables.IndustryVersion = BinReadIntOr(f, tables.IndustryVersion);
            return;
        }
        if (tag != 2 || BinRemaining(f) < 4 || BinReadInt(f) != company) {
            return;
        }
        found = true;
        ended = tarifffile_detail::ReadBlock(f, [&](HBINFILE g, int32_t inner) {
                    if (!damaged) {
                        tarifffile_detail::TReader reader(g, inner, &damaged);
                        Records::VisitIndustry(reader, tables, counts);
                    }
                }) == TReadResult::Ok;
    });
    if (whole) {
        *whole = found && ended && !damaged;
    }
    if (damaged) {
        tables = before;
        counts = countsBefore;
        return false;
    }
    return found;
}

} // namespace Tariff
