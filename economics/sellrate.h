#pragma once
// The selling rate of a tariff in per cent, held in all three forms side by
// side: one value for the year, one per season, one per month. The tariff's
// selling-rate kind says which form is in force (0 annual, 1 seasons, 2 months).

#include "core/binfile.h"

#include <array>
#include <string>
#include <vector>

class TSellRate {
public:
    // The values by index: 0 annual, 1..4 spring, summer, autumn, winter,
    // 5..16 January to December.
    static constexpr int kValueCount = 17;
    static constexpr int kSeasonCount = 4;
    static constexpr int kMonthCount = 12;

    double GetAnnual() const { return AnnualRate; }
    void SetAnnual(double value) { AnnualRate = value; }
    // Seasons 0..3 (spring first); 0 and nothing set for another season.
    double GetSeason(int season) const;
    void SetSeason(int season, double value);
    // Months 1..12; 0 and nothing set for another month.
    double GetMonth(int month) const;
    void SetMonth(int month, double value);
    void SetAll(double value);
    // Nothing set for an index outside 0..16.
    void SetByIndex(int index, double value);
    // 0 for an index outside 0..16.
    double GetByIndex(int index) const;
    // A value outside 0..100 is replaced by the stored value at the index.
    void KeepValidRate(double& value, int index) const;

    // The texts of the 17 rate edits, by index, written "#0.#".
    std::array<std::string, kValueCount> ShowInControls() const;
    // The 17 values from the edits' texts; raises EConvertError (and changes
    // nothing) when one of them is not a number.
    void ReadControls(const std::array<std::string, kValueCount>& texts);

    // Makes the list exactly 12 long and fills it with the fractions (per cent
    // x 0.01) of January to December in the form of the kind; returns 12.
    int ToMonthlyFractions(int kind, std::vector<double>& fractions) const;

    // With counts (the tariff files): annual, int32 4, the seasons, int32 12,
    // the months; 144 bytes. Without counts (the project document): the 17
    // values; 136 bytes.
    void Write(HBINFILE file, bool withCounts) const;
    // With counts, the values beyond 4 seasons or 12 months are passed over
    // and fewer stored values leave the others as they were. A negative count,
    // a count beyond the rest of the file or a read cut short flags the file
    // and returns false with the record unchanged.
    bool Read(HBINFILE file, bool withCounts);

    bool operator==(const TSellRate& other) const = default;

    double AnnualRate = 0.0;
    std::array<double, kSeasonCount> SeasonRates{};
    std::array<double, kMonthCount> MonthlyRates{};
};
