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

// The known sections of a company's blocks: residential 2..18, industrial 2..8.
constexpr int32_t kLastResidentialTag = 18;
constexpr int32_t kLastIndustryTag = 8;

// The section whose content starts at the current position, whole as it
// stands in the file (tag, length, content); empty when it cannot be read.
std::string WholeSection(HBINFILE file, int32_t tag, int32_t length) {
    std::string section(8 + static_cast<std::size_t>(length), '\0');
    for (int shift = 0; shift < 32; shift += 8) {
        section[static_cast<std::size_t>(shift / 8)] = static_cast<char>(tag >> shift);
        section[static_cast<std::size_t>(4 + shift / 8)] = static_cast<char>(length >> shift);
    }
    if (BinReadRaw(file, section.data() + 8, length) != length) {
        section.clear();
    }
    return section;
}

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
        std::string section = WholeSection(f, tag, length);
        if (!section.empty()) {
            carried.push_back(std::move(section));
        }
    });
}

// Walks the top of a file for the company's section (tag 2, its index
// first), which read reads. Every section the edition does not know (another
// tag than 2 and those known allows, or a utility past the ten) is kept whole
// in before, when it stands between the previous utility's section and the
// company's, or in after, when it follows the company's section and no other
// utility's does.
template <typename Known, typename Read>
void ReadCompanyFile(HBINFILE file, int32_t company, std::vector<std::string>& before,
                     std::vector<std::string>& after, Known known, Read read) {
    before.clear();
    after.clear();
    std::vector<std::string> pending;
    bool found = false;
    bool last = false;
    ReadRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        if (known(f, tag, found)) {
            return;
        }
        const int32_t start = BinTell(f);
        if (tag == 2 && length >= 4) {
            const int32_t index = BinReadInt(f);
            if (index >= 0 && index < TCompanyPowerPrice::kCompanyCount) {
                last = !found && index == company;
                if (last) {
                    found = true;
                    before = std::move(pending);
                    read(f);
                }
                pending.clear();
                return;
            }
            BinSeek(f, start, BIN_BEGIN);
        }
        std::string section = WholeSection(f, tag, length);
        if (!section.empty()) {
            pending.push_back(std::move(section));
        }
    });
    if (last) {
        after = std::move(pending);
    }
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
        tarifffile_detail::WriteCarried(file, copy.ResidentialBefore);
        int32_t position = 0;
        BinBeginSection(file, 2, position);
        BinWriteInt(file, copy.CompanyIndex);
        tarifffile_detail::TWriter writer(file);
        Records::VisitResidential(writer, copy);
        tarifffile_detail::WriteCarried(file, copy.ResidentialCarried);
        BinWriteEndSection(file);
        BinEndSection(file, position);
        tarifffile_detail::WriteCarried(file, copy.ResidentialAfter);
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
        tarifffile_detail::WriteCarried(file, copy.IndustryBefore);
        BinBeginSection(file, 2, position);
        BinWriteInt(file, copy.CompanyIndex);
        tarifffile_detail::TWriter writer(file);
        Records::VisitIndustry(writer, copy, written);
        tarifffile_detail::WriteCarried(file, copy.IndustryCarried);
        BinWriteEndSection(file);
        BinEndSection(file, position);
        tarifffile_detail::WriteCarried(file, copy.IndustryAfter);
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
        tables.ResidentialBefore.clear();
        tables.ResidentialAfter.clear();
        return ReadResidentialFile16(file, tables, company, whole);
    }
    bool found = false;
    bool ended = false;
    bool damaged = false;
    tarifffile_detail::ReadCompanyFile(
        file, company, tables.ResidentialBefore, tables.ResidentialAfter,
        [](HBINFILE, int32_t, bool) { return false; },
        [&](HBINFILE f) {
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
    tarifffile_detail::ReadCompanyFile(
        file, company, tables.IndustryBefore, tables.IndustryAfter,
        [&](HBINFILE f, int32_t tag, bool foundAlready) {
            if (tag != 0) {
                return false;
            }
            if (!foundAlready) {
                tables.IndustryVersion = BinReadIntOr(f, tables.IndustryVersion);
            }
            return true;
        },
        [&](HBINFILE f) {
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
