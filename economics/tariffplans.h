#pragma once
// The plan records of a utility's tariff tables, one type per plan layout.
// Prices are per kWh or per month in the display currency; an hour table
// gives the band code of each hour 0..23 (the meaning of the codes is given
// per plan); a season is the months (start, end).
//
// The basic charge pair of a plan: the monthly charge up to the first and up
// to the second contract size (SizeLimit, kVA or kW) and UnitBasicCharge per
// unit of contract size above the second.
//
// The tariff dialog calls these records by other names; the field map:
//   TMeteredLightingPlan  = TMeteredPlan: SizeLimit courseAmpere, BasicCharge coursePrice,
//       UnitBasicCharge unitBasicPrice, MinimumCharge minimumCharge, TierLimit tierBound,
//       TierPrice tierPrice
//   basic charge pair: SizeLimit powerBorder, BasicCharge basicPrice,
//       UnitBasicCharge unitBasicPrice (the kW price of the low-tension plans: basicPrice)
//   HourBands hourBand; Summer summerStart/summerEnd; Winter winterStart/winterEnd;
//   SeasonStart seasonStart; OtherPrice notSummerPrice (notPeakPrice of the peak
//   low-tension plan); DaySummerPrice summerPrice and DayOtherPrice notSummerPrice of
//   the flexible plans; EnergyPrice unitPrice; DayLimit dayPriceLimit
//   TTimeLightingPlan = TTimeBandPlan, TThreeBandLightingPlan = TThreeBandPlan,
//   TSeasonLowTensionPlan = TSeasonPowerPlan, TTimeLimitPlan = TDayLimitPlan,
//   TIndustrySeasonPlan = TIndustrySeasonPrice (Price[0] notSummerPrice,
//   Price[1] summerPrice), TIndustrySeasonTimePlan = TIndustryTimePrice (Price
//   nightPrice, dayNotSummerPrice, daySummerPrice, peakSummerPrice).

#include <array>
#include <cstdint>

namespace Tariff {

using THourBands = std::array<int32_t, 24>;

struct TSeason {
    int32_t Start = 1;
    int32_t End = 1;
    bool operator==(const TSeason&) const = default;
};

} // namespace Tariff

// "従量電灯A", "従量電灯B", "従量電灯C".
struct TMeteredLightingPlan {
    std::array<int32_t, 10> SizeLimit{};  // contract sizes offered (amperes for B)
    std::array<double, 10> BasicCharge{}; // basic charge of each size (B)
    double UnitBasicCharge = 0.0;         // per kVA (C)
    double MinimumCharge = 0.0;           // per month (A)
    std::array<int32_t, 3> TierLimit{};   // kWh per month
    std::array<double, 3> TierPrice{};    // per kWh above each limit
    bool operator==(const TMeteredLightingPlan&) const = default;
};

// "時間帯別電灯" .. "時間帯別電灯5". Hours: 1 day (band 0), 0 night (band 2).
struct TTimeLightingPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    Tariff::THourBands HourBands{};
    std::array<int32_t, 3> TierLimit{}; // of the day energy
    std::array<double, 3> TierPrice{};
    double NightPrice = 0.0;
    bool operator==(const TTimeLightingPlan&) const = default;
};

// "３時間帯別電灯", "３時間帯別電灯2". Hours: 1 band 0, 2 band 1, 0 band 2.
struct TThreeBandLightingPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    // Band-major: band 0 day, 1 morning and evening, 2 night; seasons 0..3.
    std::array<std::array<double, 4>, 3> BandPrice{};
    std::array<int32_t, 4> SeasonStart{1, 4, 7, 10};
    Tariff::THourBands HourBands{};
    bool operator==(const TThreeBandLightingPlan&) const = default;
};

// "ピークシフト電灯". Hours: 0 night (band 2), 1 off-peak (band 0), 2 peak (band 1).
struct TPeakShiftPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double PeakPrice = 0.0;             // band 1 in summer
    std::array<int32_t, 3> TierLimit{}; // of the off-peak energy
    std::array<double, 3> TierPrice{};
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Summer;
    bool operator==(const TPeakShiftPlan&) const = default;
};

// "低圧電力(季節別)", "低圧高負荷契約".
struct TSeasonLowTensionPlan {
    double UnitBasicCharge = 0.0; // per kW
    double SummerPrice = 0.0;
    double OtherPrice = 0.0;
    Tariff::TSeason Summer;
    bool operator==(const TSeasonLowTensionPlan&) const = default;
};

// "高負荷契約". Hours: 1 day (band 0), 0 night (band 2).
struct TFlexibleHighLoadPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double DaySummerPrice = 0.0;
    double DayOtherPrice = 0.0;
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Summer;
    bool operator==(const TFlexibleHighLoadPlan&) const = default;
};

// "低圧季時別電力". Hours: 1 day (band 0), 0 night (band 2).
struct TFlexibleLowTensionPlan {
    double UnitBasicCharge = 0.0; // per kW
    double DaySummerPrice = 0.0;
    double DayOtherPrice = 0.0;
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Summer;
    bool operator==(const TFlexibleLowTensionPlan&) const = default;
};

// "ピークシフト電灯2". Hours: 0 night (band 2), 1 day (band 0), 2 peak (band 1).
struct TPeakShiftUnitPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double PeakPrice = 0.0; // band 1 in summer
    double DayPrice = 0.0;
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Summer;
    bool operator==(const TPeakShiftUnitPlan&) const = default;
};

// "時間帯別電灯6". Hours: 1 day (band 0), 0 night (band 2).
struct TTimeLimitPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double DayPrice = 0.0;
    int32_t DayLimit = 0; // kWh
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    bool operator==(const TTimeLimitPlan&) const = default;
};

// "ピーク抑制型時間帯別電灯". Hours: 0 night (band 2), 1 day (band 0), 2 winter
// peak (band 1). The winter may run over the turn of the year.
struct TPeakDownPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double PeakPrice = 0.0; // band 1 in winter
    std::array<int32_t, 3> WinterTierLimit{};
    std::array<double, 3> WinterTierPrice{};
    std::array<int32_t, 3> OtherTierLimit{};
    std::array<double, 3> OtherTierPrice{};
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Winter;
    bool operator==(const TPeakDownPlan&) const = default;
};

// "低圧電力".
struct TLowTensionPlan {
    double UnitBasicCharge = 0.0; // per kW
    double EnergyPrice = 0.0;
    bool operator==(const TLowTensionPlan&) const = default;
};

// "低圧時間帯別電力". Hours: 1 day (band 0), 0 night (band 2).
struct TTimeLowTensionPlan {
    double UnitBasicCharge = 0.0; // per kW
    double DayPrice = 0.0;
    double NightPrice = 0.0;
    Tariff::THourBands HourBands{};
    bool operator==(const TTimeLowTensionPlan&) const = default;
};

// "高負荷率電灯".
struct TSeasonHighLoadPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0;
    double SummerPrice = 0.0;
    double OtherPrice = 0.0;
    Tariff::TSeason Summer;
    bool operator==(const TSeasonHighLoadPlan&) const = default;
};

// "低圧季節別時間帯別電力" (sizes in kW). Hours: 1 peak (band 0), 0 the other
// hours (band 2), as the tariff dialog paints them.
struct TPeakLowTensionPlan {
    std::array<int32_t, 2> SizeLimit{};
    std::array<double, 2> BasicCharge{};
    double UnitBasicCharge = 0.0; // per kW
    double PeakPrice = 0.0;       // the peak band in summer
    double OtherPrice = 0.0;
    Tariff::THourBands HourBands{};
    Tariff::TSeason Summer;
    bool operator==(const TPeakLowTensionPlan&) const = default;
};

// Industrial "季節別": Price outside summer, in summer.
struct TIndustrySeasonPlan {
    double UnitBasicCharge = 0.0; // per kW
    std::array<double, 2> Price{};
    bool operator==(const TIndustrySeasonPlan&) const = default;
};

// Industrial "季節別時間帯別": Price night, day outside summer, day in summer,
// summer peak.
struct TIndustrySeasonTimePlan {
    double UnitBasicCharge = 0.0; // per kW
    std::array<double, 4> Price{};
    bool operator==(const TIndustrySeasonTimePlan&) const = default;
};
