/*
 * Keeps annual, seasonal and monthly rates reachable through one flat index, and turns them into
 * edit texts, monthly fractions and a binary record. The index setter and getter route to the
 * season and month accessors, whose range checks also catch a bad index. ReadControls and Read
 * fill a copy and assign it at the end, so a failure midway leaves the object as it was.
 */
#include "economics/sellrate.h"

#include "core/numformat.h"

#include <cstddef>

namespace {
namespace sellrate_detail {

constexpr int32_t kPlainBytes = 8 * TSellRate::kValueCount;

// Reads a count and that many values into the slots, passing over the
// surplus; false for a count the rest of the file cannot hold.
template <std::size_t N> bool ReadCountedRates(HBINFILE file, std::array<double, N>& slots) {
    if (BinRemaining(file) < 4) {
        return false;
    }
    const int32_t count = BinReadLong(file);
    // Dividing the bytes left by 8, instead of multiplying the count, rules out an overflow from a
    // huge stored count.
    if (count < 0 || count > BinRemaining(file) / 8) {
        return false;
    }
    // Every stored value is consumed even when the slots are full, because the next field starts
    // right after them: a count of 6 for the seasons stores four and discards two.
    for (int32_t i = 0; i < count; ++i) {
        const double value = BinReadDouble(file);
        if (static_cast<std::size_t>(i) < N) {
            slots[static_cast<std::size_t>(i)] = value;
        }
    }
    return true;
}

// The season of a month 1..12: December to February winter (3), March to May
// spring (0), and so on.
int SeasonOfMonth(int month) {
    // Months 1 and 2 divide to 0 and are sent to winter; 3 to 5 divide to 1 and give season 0; 9
    // to 11 divide to 3 and give season 2.
    return month == 12 ? 3 : month / 3 == 0 ? 3 : month / 3 - 1;
}

} // namespace sellrate_detail
} // namespace

double TSellRate::GetSeason(int season) const {
    return season >= 0 && season < kSeasonCount ? SeasonRates[static_cast<std::size_t>(season)]
                                                : 0.0;
}

void TSellRate::SetSeason(int season, double value) {
    if (season >= 0 && season < kSeasonCount) {
        SeasonRates[static_cast<std::size_t>(season)] = value;
    }
}

double TSellRate::GetMonth(int month) const {
    return month >= 1 && month <= kMonthCount ? MonthlyRates[static_cast<std::size_t>(month - 1)]
                                              : 0.0;
}

void TSellRate::SetMonth(int month, double value) {
    if (month >= 1 && month <= kMonthCount) {
        MonthlyRates[static_cast<std::size_t>(month - 1)] = value;
    }
}

void TSellRate::SetAll(double value) {
    for (int i = 0; i < kValueCount; ++i) {
        SetByIndex(i, value);
    }
}

void TSellRate::SetByIndex(int index, double value) {
    if (index == 0) {
        AnnualRate = value;
    } else if (index >= 1 && index <= kSeasonCount) {
        SetSeason(index - 1, value);
    } else {
        // Index 5 becomes month 1 and 16 becomes month 12. A negative index also lands here and
        // stays negative, so SetMonth ignores it.
        SetMonth(index - kSeasonCount, value);
    }
}

double TSellRate::GetByIndex(int index) const {
    if (index == 0) {
        return AnnualRate;
    }
    if (index >= 1 && index <= kSeasonCount) {
        return GetSeason(index - 1);
    }
    return GetMonth(index - kSeasonCount);
}

void TSellRate::KeepValidRate(double& value, int index) const {
    // The negated range test also catches NaN, which fails both comparisons.
    if (!(value >= 0.0 && value <= 100.0)) {
        value = GetByIndex(index);
    }
}

std::array<std::string, TSellRate::kValueCount> TSellRate::ShowInControls() const {
    std::array<std::string, kValueCount> texts;
    for (int i = 0; i < kValueCount; ++i) {
        texts[static_cast<std::size_t>(i)] = FormatUpToDecimals(GetByIndex(i), 1);
    }
    return texts;
}

void TSellRate::ReadControls(const std::array<std::string, kValueCount>& texts) {
    TSellRate read = *this;
    for (int i = 0; i < kValueCount; ++i) {
        read.SetByIndex(i, ParseNumber(texts[static_cast<std::size_t>(i)]));
    }
    *this = read;
}

int TSellRate::ToMonthlyFractions(int kind, std::vector<double>& fractions) const {
    fractions.resize(kMonthCount, 0.0);
    for (int month = 1; month <= kMonthCount; ++month) {
        // A kind other than 1 or 2 keeps the annual rate for all twelve months.
        double rate = AnnualRate;
        if (kind == 1) {
            rate = GetSeason(sellrate_detail::SeasonOfMonth(month));
        } else if (kind == 2) {
            rate = GetMonth(month);
        }
        fractions[static_cast<std::size_t>(month - 1)] = rate * 0.01;
    }
    return kMonthCount;
}

void TSellRate::Write(HBINFILE file, bool withCounts) const {
    BinWriteDouble(file, AnnualRate);
    if (withCounts) {
        BinWriteLong(file, kSeasonCount);
    }
    for (double v : SeasonRates) {
        BinWriteDouble(file, v);
    }
    if (withCounts) {
        BinWriteLong(file, kMonthCount);
    }
    for (double v : MonthlyRates) {
        BinWriteDouble(file, v);
    }
}

bool TSellRate::Read(HBINFILE file, bool withCounts) {
    // With counts only the annual rate is checked here, as the length of the rest is known only
    // once each count is read, and ReadCountedRates checks that itself. Without counts all 136
    // bytes must be present, so the plain loops need no checks.
    const int32_t needed = withCounts ? 8 : sellrate_detail::kPlainBytes;
    if (BinRemaining(file) < needed) {
        BinSetError(file);
        return false;
    }
    TSellRate read = *this;
    read.AnnualRate = BinReadDouble(file);
    if (withCounts) {
        if (!sellrate_detail::ReadCountedRates(file, read.SeasonRates) ||
            !sellrate_detail::ReadCountedRates(file, read.MonthlyRates)) {
            BinSetError(file);
            return false;
        }
    } else {
        for (double& v : read.SeasonRates) {
            v = BinReadDouble(file);
        }
        for (double& v : read.MonthlyRates) {
            v = BinReadDouble(file);
        }
    }
    *this = read;
    return true;
}
