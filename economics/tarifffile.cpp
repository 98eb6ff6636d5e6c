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

// The known sections of a company's blocks: residential 2..18, industrial 2..8.
constexpr int32_t kLastResidentialTag = 18;
constexpr int32_t kLastIndustryTag = 8;

// Walks a company's block: the sections of tags 2..last through read, every
// other one kept whole in carried, as read, for the writer to give back.
template <typename Read>
TReadResult ReadCompanyBlock(HBINFILE file, int32_t last, std::vector<std::string>& carried,
                             Read read) {
    carried.clear();
    return ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        if (tag >= 2 && tag <= last) {
            read(f, tag);
            return;
        }
        std::string section(8 + static_cast<std::size_t>(length), '\0');
        for (int shift = 0; shift < 32; shift += 8) {
            section[static_cast<std::size_t>(shift / 8)] = static_cast<char>(tag >> shift);
            section[static_cast<std::size_t>(4 + shift / 8)] = static_cast<char>(length >> shift);
        }
        if (BinReadRaw(f, section.data() + 8, length) == length) {
            carried.push_back(std::move(section));
        }
    });
}

void WriteCarried(HBINFILE file, const std::vector<std::string>& carried) {
    for (const std::string& section : carried) {
        BinWriteRaw(file, section.data(), static_cast<int32_t>(section.size()));
    }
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
        tarifffile_detail::WriteCarried(file, copy.ResidentialCarried);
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
        tarifffile_detail::WriteCarried(file, copy.IndustryCarried);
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
        ended = tarifffile_detail::ReadCompanyBlock(
                    f, tarifffile_detail::kLastResidentialTag, tables.ResidentialCarried,
                    [&](HBINFILE g, int32_t inner) {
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
        ended = tarifffile_detail::ReadCompanyBlock(
                    f, tarifffile_detail::kLastIndustryTag, tables.IndustryCarried,
                    [&](HBINFILE g, int32_t inner) {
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
