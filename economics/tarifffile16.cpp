// Residential tariff files of version 16 and older: 16-bit sections (int16
// tag, int16 length) with 32-bit floats. A company's data starts with section
// 18 holding its index and runs until the next section 18; a section holding
// the values of one or two plan records fills two records when it is longer
// than one record's values.

#include "economics/companytariff.h"

#include "core/binfile.h"

namespace {
namespace tarifffile16_detail {

constexpr int16_t kCompanyTag = 18;

struct TSection16 {
    int16_t tag = 0;
    int32_t start = 0; // of the payload
    int32_t length = 0;
};

// The next section from the current position; false at the end of the file
// or for a negative or over-long length, which ends the walk.
bool NextSection(HBINFILE file, TSection16& section) {
    if (BinRemaining(file) < 4) {
        return false;
    }
    section.tag = BinReadShort(file);
    section.length = BinReadShort(file);
    section.start = BinTell(file);
    return section.length >= 0 && section.length <= BinRemaining(file);
}

template <std::size_t N> void ReadInts(HBINFILE file, std::array<int32_t, N>& values) {
    for (int32_t& v : values) {
        v = BinReadIntOr(file, v);
    }
}

template <std::size_t N> void ReadFloats(HBINFILE file, std::array<double, N>& values) {
    for (double& v : values) {
        v = BinReadFloatOr(file, v);
    }
}

void ReadFloat(HBINFILE file, double& value) {
    value = BinReadFloatOr(file, value);
}

// Applies the reading of one record's values to one or two records from place 0.
template <typename Plans, typename Read>
void ForRecords(HBINFILE file, const TSection16& section, int32_t recordBytes, Plans& plans,
                Read read) {
    const int count = section.length <= recordBytes ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        read(file, plans[static_cast<std::size_t>(i)]);
    }
}

void ReadSection(HBINFILE file, const TSection16& section, TCompanyPowerPrice& t) {
    auto& metered = t.MeteredPlans;
    switch (section.tag) {
    case 20:
        ReadFloat(file, t.ResidentialFuelAdjustment);
        break;
    case 21:
        ReadFloat(file, metered[0].MinimumCharge);
        break;
    case 22:
        ReadInts(file, metered[0].TierLimit);
        break;
    case 23:
        ReadFloats(file, metered[0].TierPrice);
        break;
    case 24:
        ReadInts(file, metered[1].SizeLimit);
        break;
    case 25:
        ReadFloats(file, metered[1].BasicCharge);
        break;
    case 26:
        ReadInts(file, metered[1].TierLimit);
        break;
    case 27:
        ReadFloats(file, metered[1].TierPrice);
        break;
    case 28:
        ReadFloat(file, metered[2].UnitBasicCharge);
        break;
    case 29:
        ReadInts(file, metered[2].TierLimit);
        break;
    case 30:
        ReadFloats(file, metered[2].TierPrice);
        break;
    case 31:
        ForRecords(file, section, 8, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.SizeLimit); });
        break;
    case 32:
        ForRecords(file, section, 8, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadFloats(f, p.BasicCharge); });
        break;
    case 33:
        ForRecords(file, section, 4, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadFloat(f, p.UnitBasicCharge); });
        break;
    case 34:
        ForRecords(file, section, 12, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.TierLimit); });
        break;
    case 35:
        ForRecords(file, section, 12, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadFloats(f, p.TierPrice); });
        break;
    case 36:
        ForRecords(file, section, 4, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadFloat(f, p.NightPrice); });
        break;
    case 37:
        ForRecords(file, section, 96, t.TimePlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.HourBands); });
        break;
    case 38:
        ForRecords(file, section, 8, t.ThreeBandPlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.SizeLimit); });
        break;
    case 39:
        ForRecords(file, section, 8, t.ThreeBandPlans,
                   [](HBINFILE f, auto& p) { ReadFloats(f, p.BasicCharge); });
        break;
    case 40:
        ForRecords(file, section, 4, t.ThreeBandPlans,
                   [](HBINFILE f, auto& p) { ReadFloat(f, p.UnitBasicCharge); });
        break;
    case 41:
    case 42:
    case 43: {
        const std::size_t band = static_cast<std::size_t>(section.tag - 41);
        ForRecords(file, section, 16, t.ThreeBandPlans,
                   [band](HBINFILE f, auto& p) { ReadFloats(f, p.BandPrice[band]); });
        break;
    }
    case 44:
        ForRecords(file, section, 16, t.ThreeBandPlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.SeasonStart); });
        break;
    case 45:
        ForRecords(file, section, 96, t.ThreeBandPlans,
                   [](HBINFILE f, auto& p) { ReadInts(f, p.HourBands); });
        break;
    case 46:
        t.ResidentialPrice = BinReadDoubleOr(file, t.ResidentialPrice);
        t.ResidentialSellPrice = BinReadDoubleOr(file, t.ResidentialSellPrice);
        t.ResidentialSellRates.Read(file, false);
        break;
    default:
        break;
    }
}

} // namespace tarifffile16_detail
} // namespace

namespace Tariff {

bool ReadResidentialFile16(HBINFILE file, TCompanyPowerPrice& tables, int32_t company,
                           bool* whole) {
    using namespace tarifffile16_detail;
    BinSeek(file, 0, BIN_BEGIN);
    TSection16 section;
    bool found = false;
    // The form has no end mark, and a file of it need not hold every
    // utility: what tells a damaged file is a section that does not fit the
    // file, or a piece too short for a section's header at its end.
    bool framed = true;
    while (BinRemaining(file) > 0) {
        if (!NextSection(file, section)) {
            framed = false;
            break;
        }
        const int32_t next = section.start + section.length;
        if (!found && section.tag == kCompanyTag && section.length >= 4) {
            found = BinReadInt(file) == company;
        } else if (found && section.tag == kCompanyTag) {
            break;
        } else if (found) {
            TBinReadLimit limit(file, next);
            ReadSection(file, section, tables);
        }
        BinSeek(file, next, BIN_BEGIN);
    }
    if (whole) {
        *whole = framed;
    }
    return found;
}

} // namespace Tariff
