#include "economics/tariffbindings.h"

#include "core/numformat.h"

#include <cctype>
#include <charconv>
#include <deque>
#include <cmath>
#include <limits>

namespace TariffDialog {

namespace {
namespace tariffbindings_detail {

using K = TBindingKind;
using E = TExit;

TBinding Price(const char* control, double* (*get)(TRecord&), E exit = E::Residential) {
    TBinding b;
    b.Control = control;
    b.Kind = K::Price;
    b.Exit = exit;
    b.Real = get;
    return b;
}
TBinding Whole(const char* control, int32_t* (*get)(TRecord&), E exit = E::Residential) {
    TBinding b;
    b.Control = control;
    b.Kind = K::Whole;
    b.Exit = exit;
    b.Whole = get;
    return b;
}
TBinding Month(const char* control, int32_t* (*get)(TRecord&)) {
    return Whole(control, get, E::SeasonMonth);
}
TBinding EndMonth(const char* control, int32_t* (*get)(TRecord&)) {
    TBinding b = Whole(control, get, E::SeasonMonth);
    b.Kind = K::EndMonth;
    return b;
}
TBinding Others(const char* control, std::array<double, 4>* (*get)(TRecord&)) {
    TBinding b;
    b.Control = control;
    b.Kind = K::OtherSeasons;
    b.Exit = E::Residential;
    b.Seasons = get;
    return b;
}
TBinding Tiers(const char* control, bool looped, TTiers (*get)(TRecord&)) {
    TBinding b;
    b.Control = control;
    b.Kind = looped ? K::LoopedTiers : K::FixedTiers;
    b.Tiers = get;
    return b;
}
TBinding Hours(const char* control, int bandKind, Tariff::THourBands* (*get)(TRecord&)) {
    TBinding b;
    b.Control = control;
    b.Kind = K::Hours;
    b.Hours = get;
    b.BandKind = bandKind;
    return b;
}
TBinding Rate(const std::string& control, int index, bool industry) {
    // The names outlive the table (a deque never moves its elements).
    static std::deque<std::string>* names = new std::deque<std::string>();
    names->push_back(control);
    TBinding b;
    b.Control = names->back().c_str();
    b.Kind = K::Ratio;
    b.Exit = E::Ratio;
    b.RateIndex = index;
    b.IndustryRate = industry;
    return b;
}
void AddRates(std::vector<TBinding>& list, const std::string& suffix, bool industry) {
    list.push_back(Rate("U_Year_edt" + suffix, 0, industry));
    for (int s = 0; s < 4; ++s) {
        list.push_back(Rate("U_Season_edt" + suffix + std::to_string(s), 1 + s, industry));
    }
    for (int m = 0; m < 12; ++m) {
        list.push_back(Rate("U_Month_edt" + suffix + std::to_string(m), 5 + m, industry));
    }
}
TBinding Common(const char* control, double* (*get)(TRecord&), int tag) {
    TBinding b = Price(control, get, E::CommonPrice);
    b.Tag = tag;
    return b;
}

#define VSM_PLAN(expr) [](TRecord& r) { return &(expr); }

std::vector<TBinding> MakeBindings() {
    std::vector<TBinding> l;
    l.reserve(360);
    l.push_back(Common("edt_nenryo", VSM_PLAN(r.ResidentialFuelAdjustment), 1));

    // 従量電灯A, B, C.
    l.push_back(Price("edt_min_pay", VSM_PLAN(r.MeteredPlans[0].MinimumCharge)));
    l.push_back(Tiers("StringGrid1", true, [](TRecord& r) {
        return TTiers{&r.MeteredPlans[0].TierLimit, &r.MeteredPlans[0].TierPrice};
    }));
    {
        TBinding b;
        b.Control = "SGrdJuryoBBasePrices";
        b.Kind = K::Courses;
        b.Courses = [](TRecord& r) { return &r.MeteredPlans[1]; };
        l.push_back(b);
    }
    l.push_back(Tiers("StringGrid4", true, [](TRecord& r) {
        return TTiers{&r.MeteredPlans[1].TierLimit, &r.MeteredPlans[1].TierPrice};
    }));
    l.push_back(Price("edt_amp_tanka", VSM_PLAN(r.MeteredPlans[2].UnitBasicCharge)));
    l.push_back(Tiers("StringGrid2", true, [](TRecord& r) {
        return TTiers{&r.MeteredPlans[2].TierLimit, &r.MeteredPlans[2].TierPrice};
    }));

    // 時間帯別電灯, 時間帯別電灯2.
    l.push_back(Whole("edt_yoryo1", VSM_PLAN(r.TimePlans[0].SizeLimit[0])));
    l.push_back(Whole("edt_yoryo2", VSM_PLAN(r.TimePlans[0].SizeLimit[1])));
    l.push_back(Price("edt_kihon1", VSM_PLAN(r.TimePlans[0].BasicCharge[0])));
    l.push_back(Price("edt_kihon2", VSM_PLAN(r.TimePlans[0].BasicCharge[1])));
    l.push_back(Price("edt_kihon3", VSM_PLAN(r.TimePlans[0].UnitBasicCharge)));
    l.push_back(Tiers("StringGrid3", true, [](TRecord& r) {
        return TTiers{&r.TimePlans[0].TierLimit, &r.TimePlans[0].TierPrice};
    }));
    l.push_back(Price("edt_yakan", VSM_PLAN(r.TimePlans[0].NightPrice)));
    l.push_back(Hours("pnl_jikan_hour", 1, VSM_PLAN(r.TimePlans[0].HourBands)));
    l.push_back(Whole("edt_yoryo1_2", VSM_PLAN(r.TimePlans[1].SizeLimit[0])));
    l.push_back(Whole("edt_yoryo2_2", VSM_PLAN(r.TimePlans[1].SizeLimit[1])));
    l.push_back(Price("edt_kihon1_2", VSM_PLAN(r.TimePlans[1].BasicCharge[0])));
    l.push_back(Price("edt_kihon2_2", VSM_PLAN(r.TimePlans[1].BasicCharge[1])));
    l.push_back(Price("edt_kihon3_2", VSM_PLAN(r.TimePlans[1].UnitBasicCharge)));
    l.push_back(Tiers("StringGrid3_2", true, [](TRecord& r) {
        return TTiers{&r.TimePlans[1].TierLimit, &r.TimePlans[1].TierPrice};
    }));
    l.push_back(Price("edt_yakan_2", VSM_PLAN(r.TimePlans[1].NightPrice)));
    l.push_back(Hours("pnl_jikan_hour_2", 3, VSM_PLAN(r.TimePlans[1].HourBands)));

    // ３時間帯別電灯, ３時間帯別電灯2: bands 0 day, 1 morning and evening, 2
    // night; season 1 is the summer.
#define VSM_THREE(i, s)                                                                            \
    l.push_back(Whole("edt_3jikan_yoryo1" s, VSM_PLAN(r.ThreeBandPlans[i].SizeLimit[0])));        \
    l.push_back(Whole("edt_3jikan_yoryo2" s, VSM_PLAN(r.ThreeBandPlans[i].SizeLimit[1])));        \
    l.push_back(Price("edt_3jikan_kihon1" s, VSM_PLAN(r.ThreeBandPlans[i].BasicCharge[0])));      \
    l.push_back(Price("edt_3jikan_kihon2" s, VSM_PLAN(r.ThreeBandPlans[i].BasicCharge[1])));      \
    l.push_back(Price("edt_3jikan_kihon3" s, VSM_PLAN(r.ThreeBandPlans[i].UnitBasicCharge)));     \
    l.push_back(Price("edt_3jikan_day_summer" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[0][1]))); \
    l.push_back(Others("edt_3jikan_day" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[0])));          \
    l.push_back(                                                                                   \
        Price("edt_3jikan_living_summer" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[1][1])));      \
    l.push_back(Others("edt_3jikan_living" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[1])));       \
    l.push_back(                                                                                   \
        Price("edt_3jikan_night_summer" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[2][1])));       \
    l.push_back(Others("edt_3jikan_night" s, VSM_PLAN(r.ThreeBandPlans[i].BandPrice[2])));        \
    l.push_back(Hours("pnl_3jikan_hour" s, i == 0 ? 2 : 4, VSM_PLAN(r.ThreeBandPlans[i].HourBands))); \
    l.push_back(Month("edt_summer_start_month" s, VSM_PLAN(r.ThreeBandPlans[i].SeasonStart[1])));   \
    l.push_back(EndMonth("edt_summer_end_month" s, VSM_PLAN(r.ThreeBandPlans[i].SeasonStart[2])));
    VSM_THREE(0, "")
    VSM_THREE(1, "_2")
#undef VSM_THREE

    // ピークシフト電灯.
    l.push_back(Whole("EditBasicPowerBorder1", VSM_PLAN(r.PeakShiftPlans[0].SizeLimit[0])));
    l.push_back(Whole("EditBasicPowerBorder2", VSM_PLAN(r.PeakShiftPlans[0].SizeLimit[1])));
    l.push_back(Price("EditBasicPrice1", VSM_PLAN(r.PeakShiftPlans[0].BasicCharge[0])));
    l.push_back(Price("EditBasicPrice2", VSM_PLAN(r.PeakShiftPlans[0].BasicCharge[1])));
    l.push_back(Price("EditBasicUnitPrice", VSM_PLAN(r.PeakShiftPlans[0].UnitBasicCharge)));
    l.push_back(Price("EditPeakUnitPrice", VSM_PLAN(r.PeakShiftPlans[0].PeakPrice)));
    l.push_back(Tiers("StringGridOffPeakUnitPrice", false, [](TRecord& r) {
        return TTiers{&r.PeakShiftPlans[0].TierLimit, &r.PeakShiftPlans[0].TierPrice};
    }));
    l.push_back(Price("EditNightUnitPrice", VSM_PLAN(r.PeakShiftPlans[0].NightPrice)));
    l.push_back(Hours("PanelPeakShift", 5, VSM_PLAN(r.PeakShiftPlans[0].HourBands)));
    l.push_back(Month("EditPeakShiftSummerStart", VSM_PLAN(r.PeakShiftPlans[0].Summer.Start)));
    l.push_back(Month("EditPeakShiftSummerEnd", VSM_PLAN(r.PeakShiftPlans[0].Summer.End)));

    // 低圧電力(季節別).
#define VSM_SEASON(i, s)                                                                           \
    l.push_back(Price("EditBasicPrice" s, VSM_PLAN(r.SeasonLowTensionPlans[i].UnitBasicCharge)));  \
    l.push_back(Price("EditSummerPrice" s, VSM_PLAN(r.SeasonLowTensionPlans[i].SummerPrice)));     \
    l.push_back(Price("EditNotSummerPrice" s, VSM_PLAN(r.SeasonLowTensionPlans[i].OtherPrice)));   \
    l.push_back(Month("EditSummerStart" s, VSM_PLAN(r.SeasonLowTensionPlans[i].Summer.Start)));    \
    l.push_back(Month("EditSummerEnd" s, VSM_PLAN(r.SeasonLowTensionPlans[i].Summer.End)));
    VSM_SEASON(0, "SeasonLowTension")

    // 高負荷契約.
    {
#define P r.FlexibleHighLoadPlans[0]
        l.push_back(Whole("EditBasicPowerBorderFlexibleHighLoad1", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditBasicPowerBorderFlexibleHighLoad2", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPriceFlexibleHighLoad1", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPriceFlexibleHighLoad2", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicPriceFlexibleHighLoad3", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditSummerPriceFlexibleHighLoad", VSM_PLAN(P.DaySummerPrice)));
        l.push_back(Price("EditNotSummerPriceFlexibleHighLoad", VSM_PLAN(P.DayOtherPrice)));
        l.push_back(Price("EditNightPriceFlexibleHighLoad", VSM_PLAN(P.NightPrice)));
        l.push_back(Hours("PanelFlexibleHighLoad", 6, VSM_PLAN(P.HourBands)));
        l.push_back(Month("EditSummerStartFlexibleHighLoad", VSM_PLAN(P.Summer.Start)));
        l.push_back(Month("EditSummerEndFlexibleHighLoad", VSM_PLAN(P.Summer.End)));
#undef P
    }
    // 低圧季時別電力.
    {
#define P r.FlexibleLowTensionPlans[0]
        l.push_back(Price("EditBasicPriceFlexibleLowTension", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditSummerPriceFlexibleLowTension", VSM_PLAN(P.DaySummerPrice)));
        l.push_back(Price("EditNotSummerPriceFlexibleLowTension", VSM_PLAN(P.DayOtherPrice)));
        l.push_back(Price("EditNightPriceFlexibleLowTension", VSM_PLAN(P.NightPrice)));
        l.push_back(Hours("PanelFlexibleLowTension", 7, VSM_PLAN(P.HourBands)));
        l.push_back(Month("EditSummerStartFlexibleLowTension", VSM_PLAN(P.Summer.Start)));
        l.push_back(Month("EditSummerEndFlexibleLowTension", VSM_PLAN(P.Summer.End)));
#undef P
    }
    // 低圧高負荷契約.
    VSM_SEASON(1, "LowTensionHighLoad")
#undef VSM_SEASON

    // 時間帯別電灯3, 4, 5.
#define VSM_TIME(i, s, kind)                                                                       \
    l.push_back(Whole("EditPowerBorder1" s, VSM_PLAN(r.TimePlans[i].SizeLimit[0])));               \
    l.push_back(Whole("EditPowerBorder2" s, VSM_PLAN(r.TimePlans[i].SizeLimit[1])));               \
    l.push_back(Price("EditBasicPrice1" s, VSM_PLAN(r.TimePlans[i].BasicCharge[0])));              \
    l.push_back(Price("EditBasicPrice2" s, VSM_PLAN(r.TimePlans[i].BasicCharge[1])));              \
    l.push_back(Price("EditBasicUnitPrice" s, VSM_PLAN(r.TimePlans[i].UnitBasicCharge)));          \
    l.push_back(Tiers("StringGridDayPrice" s, false, [](TRecord& r) {                              \
        return TTiers{&r.TimePlans[i].TierLimit, &r.TimePlans[i].TierPrice};                       \
    }));                                                                                           \
    l.push_back(Price("EditNightPrice" s, VSM_PLAN(r.TimePlans[i].NightPrice)));                   \
    l.push_back(Hours("Panel" s "_", kind, VSM_PLAN(r.TimePlans[i].HourBands)));
    VSM_TIME(2, "Time3", 8)
    VSM_TIME(3, "Time4", 9)
    VSM_TIME(4, "Time5", 10)
#undef VSM_TIME

    // ピークシフト電灯2.
    {
#define P r.PeakShiftUnitPlans[0]
        l.push_back(Whole("EditPowerBorder1PeakShiftUnit", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditPowerBorder2PeakShiftUnit", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPrice1PeakShiftUnit", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPrice2PeakShiftUnit", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicUnitPricePeakShiftUnit", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditPeakPricePeakShiftUnit", VSM_PLAN(P.PeakPrice)));
        l.push_back(Price("EditDayPricePeakShiftUnit", VSM_PLAN(P.DayPrice)));
        l.push_back(Price("EditNightPricePeakShiftUnit", VSM_PLAN(P.NightPrice)));
        l.push_back(Hours("PanelPeakShiftUnit", 11, VSM_PLAN(P.HourBands)));
        l.push_back(Month("EditSummerStartPeakShiftUnit", VSM_PLAN(P.Summer.Start)));
        l.push_back(Month("EditSummerEndPeakShiftUnit", VSM_PLAN(P.Summer.End)));
#undef P
    }
    // 時間帯別電灯6.
    {
#define P r.TimeLimitPlans[0]
        l.push_back(Whole("EditPowerBorder1Time6", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditPowerBorder2Time6", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPrice1Time6", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPrice2Time6", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicUnitPriceTime6", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditDayPriceTime6", VSM_PLAN(P.DayPrice)));
        l.push_back(Whole("EditDayPriceLimitTime6", VSM_PLAN(P.DayLimit)));
        l.push_back(Price("EditNightPriceTime6", VSM_PLAN(P.NightPrice)));
        l.push_back(Hours("PanelTime6_", 12, VSM_PLAN(P.HourBands)));
#undef P
    }
    // ピーク抑制型時間帯別電灯.
    {
#define P r.PeakDownPlans[0]
        l.push_back(Whole("EditPowerBorder1PeakDown", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditPowerBorder2PeakDown", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPrice1PeakDown", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPrice2PeakDown", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicUnitPricePeakDown", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditPeakPricePeakDown", VSM_PLAN(P.PeakPrice)));
        l.push_back(Tiers("StringGridWinterPricePeakDown", false, [](TRecord& r) {
            return TTiers{&P.WinterTierLimit, &P.WinterTierPrice};
        }));
        l.push_back(Tiers("StringGridNotWinterPricePeakDown", false, [](TRecord& r) {
            return TTiers{&P.OtherTierLimit, &P.OtherTierPrice};
        }));
        l.push_back(Price("EditNightPricePeakDown", VSM_PLAN(P.NightPrice)));
        l.push_back(Hours("PanelPeakDown", 13, VSM_PLAN(P.HourBands)));
        l.push_back(Month("EditWinterStartPeakDown", VSM_PLAN(P.Winter.Start)));
        l.push_back(Month("EditWinterEndPeakDown", VSM_PLAN(P.Winter.End)));
#undef P
    }
    // 低圧電力, 低圧時間帯別電力.
    l.push_back(Price("EditBasicPriceLowTension", VSM_PLAN(r.LowTensionPlans[0].UnitBasicCharge)));
    l.push_back(Price("EditUnitPriceLowTension", VSM_PLAN(r.LowTensionPlans[0].EnergyPrice)));
    l.push_back(
        Price("EditBasicPriceTimeLowTension", VSM_PLAN(r.TimeLowTensionPlans[0].UnitBasicCharge)));
    l.push_back(Price("EditDayPriceTimeLowTension", VSM_PLAN(r.TimeLowTensionPlans[0].DayPrice)));
    l.push_back(
        Price("EditNightPriceTimeLowTension", VSM_PLAN(r.TimeLowTensionPlans[0].NightPrice)));
    l.push_back(Hours("PanelTimeLowTension", 14, VSM_PLAN(r.TimeLowTensionPlans[0].HourBands)));
    // 高負荷率電灯.
    {
#define P r.SeasonHighLoadPlans[0]
        l.push_back(Whole("EditPowerBorder1SeasonHighLoad", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditPowerBorder2SeasonHighLoad", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPrice1SeasonHighLoad", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPrice2SeasonHighLoad", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicUnitPriceSeasonHighLoad", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditSummerPriceSeasonHighLoad", VSM_PLAN(P.SummerPrice)));
        l.push_back(Price("EditNotSummerPriceSeasonHighLoad", VSM_PLAN(P.OtherPrice)));
        l.push_back(Month("EditSummerStartSeasonHighLoad", VSM_PLAN(P.Summer.Start)));
        l.push_back(Month("EditSummerEndSeasonHighLoad", VSM_PLAN(P.Summer.End)));
#undef P
    }
    // 低圧季節別時間帯別電力 ("0.00" is the same text as "#0.00").
    {
#define P r.PeakLowTensionPlans[0]
        l.push_back(Whole("EditPowerBorder1PeakLowTension", VSM_PLAN(P.SizeLimit[0])));
        l.push_back(Whole("EditPowerBorder2PeakLowTension", VSM_PLAN(P.SizeLimit[1])));
        l.push_back(Price("EditBasicPrice1PeakLowTension", VSM_PLAN(P.BasicCharge[0])));
        l.push_back(Price("EditBasicPrice2PeakLowTension", VSM_PLAN(P.BasicCharge[1])));
        l.push_back(Price("EditBasicUnitPricePeakLowTension", VSM_PLAN(P.UnitBasicCharge)));
        l.push_back(Price("EditPeakPricePeakLowTension", VSM_PLAN(P.PeakPrice)));
        l.push_back(Price("EditNotPeakPricePeakLowTension", VSM_PLAN(P.OtherPrice)));
        l.push_back(Hours("PanelPeakLowTension", 15, VSM_PLAN(P.HourBands)));
        l.push_back(Month("EditSummerStartPeakLowTension", VSM_PLAN(P.Summer.Start)));
        l.push_back(Month("EditSummerEndPeakLowTension", VSM_PLAN(P.Summer.End)));
#undef P
    }

    // Residential common prices and sell ratios.
    l.push_back(Common("Edt_KWTanka", VSM_PLAN(r.ResidentialPrice), 0));
    l.push_back(Common("Edt_UridenTanka", VSM_PLAN(r.ResidentialSellPrice), 0));
    AddRates(l, "", false);

    // Industrial panel. The summer months of the seasonal page mirror those of
    // the seasonal time-of-use page and are not stored.
    l.push_back(Common("Edt_nenryo_s", VSM_PLAN(r.IndustryFuelAdjustment), 1));
    {
        TBinding start = Whole("Edt_summer_start", VSM_PLAN(r.IndustrySeasonStart[1]), E::None);
        start.Stored = false;
        l.push_back(start);
        TBinding end = EndMonth("Edt_summer_end", VSM_PLAN(r.IndustrySeasonStart[2]));
        end.Exit = E::None;
        end.Stored = false;
        l.push_back(end);
    }
    l.push_back(Hours("pnl_jikan_hour_s", kIndustryBandKind, VSM_PLAN(r.IndustryHourBands)));
    {
        TBinding start = Month("Edt_summer_start2", VSM_PLAN(r.IndustrySeasonStart[1]));
        l.push_back(start);
        l.push_back(EndMonth("Edt_summer_end2", VSM_PLAN(r.IndustrySeasonStart[2])));
    }
    l.push_back(Common("Edt_KWTanka_s", VSM_PLAN(r.IndustryPrice), 0));
    l.push_back(Common("Edt_UridenTanka_s", VSM_PLAN(r.IndustrySellPrice), 0));
    AddRates(l, "_s", true);
    return l;
}
#undef VSM_PLAN

bool AllDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Blanks around the number are allowed, as the edits right-align with them.
std::string_view Trimmed(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

TTiers TiersOf(const TBinding& b, TRecord& r) {
    return b.Tiers(r);
}

void ShowTiers(const TTiers& t, TGridTexts& g) {
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        g[static_cast<std::size_t>(k)][1] = FormatWhole((*t.Bounds)[i]);
        g[static_cast<std::size_t>(k)][5] = FormatPrice((*t.Prices)[i]);
        if (k < 3) {
            g[static_cast<std::size_t>(k)][3] = FormatWhole((*t.Bounds)[i + 1]);
        }
    }
}

bool StoreLoopedTiers(const TGridTexts& g, TTiers t) {
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const std::string& bound = g[static_cast<std::size_t>(k)][1];
        const std::string& price = g[static_cast<std::size_t>(k)][5];
        int32_t b = 0;
        double p = 0.0;
        if (!bound.empty() && !ParseWhole(bound, b)) {
            return false;
        }
        if (!price.empty() && !ParseDecimal(price, p)) {
            return false;
        }
        (*t.Bounds)[i] = b;
        (*t.Prices)[i] = p;
    }
    return true;
}

bool StoreFixedTiers(const TGridTexts& g, TTiers t) {
    // A lower bound overwrites the upper bound of the tier before it.
    static constexpr int kCells[5][3] = {{1, 1, 0}, {1, 3, 1}, {2, 1, 1}, {2, 3, 2}, {3, 1, 2}};
    for (const auto& c : kCells) {
        int32_t b = 0;
        if (!ParseWhole(g[static_cast<std::size_t>(c[0])][static_cast<std::size_t>(c[1])], b)) {
            return false;
        }
        (*t.Bounds)[static_cast<std::size_t>(c[2])] = b;
    }
    for (int k = 1; k <= 3; ++k) {
        double p = 0.0;
        if (!ParseDecimal(g[static_cast<std::size_t>(k)][5], p)) {
            return false;
        }
        (*t.Prices)[static_cast<std::size_t>(k - 1)] = p;
    }
    return true;
}

void ShowCourses(const TMeteredLightingPlan& p, TGridTexts& g) {
    for (std::size_t c = 1; c <= 10; ++c) {
        const int32_t ampere = p.SizeLimit[c - 1];
        g[c][1] = ampere < 1 ? std::string() : FormatWhole(ampere);
        g[c][2] = FormatPrice(p.BasicCharge[c - 1]);
    }
}

bool StoreCourses(const TGridTexts& g, TMeteredLightingPlan& p) {
    for (std::size_t c = 1; c <= 10; ++c) {
        int32_t ampere = 0;
        double price = 0.0;
        if (!g[c][1].empty()) {
            if (!ParseWhole(g[c][1], ampere) || !ParseDecimal(g[c][2], price)) {
                return false;
            }
        }
        p.SizeLimit[c - 1] = ampere;
        p.BasicCharge[c - 1] = price;
    }
    return true;
}

} // namespace tariffbindings_detail
} // namespace

std::string FormatPrice(double value) {
    return FormatFixed(value, 2);
}

std::string FormatRatio(double value) {
    return FormatUpToDecimals(value, 1);
}

std::string FormatWhole(int32_t value) {
    return std::to_string(value);
}

std::string FormatEndMonth(int32_t nextSeasonStart) {
    return nextSeasonStart < 2 ? std::string("12") : FormatWhole(nextSeasonStart - 1);
}

int32_t NextSeasonStartOf(int32_t endMonth) {
    return endMonth >= 12 ? 1 : endMonth + 1;
}

bool ParseDecimal(const std::string& text, double& value) {
    using namespace tariffbindings_detail;
    std::string_view s = Trimmed(text);
    if (s.empty()) {
        return false;
    }
    std::string_view body = s;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        body.remove_prefix(1);
    }
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view part =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    if (whole.empty() && part.empty()) {
        return false;
    }
    if ((!whole.empty() && !AllDigits(whole)) || (!part.empty() && !AllDigits(part))) {
        return false;
    }
    double v = 0.0;
    const std::string copy(s.front() == '+' ? s.substr(1) : s);
    const auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), v);
    if (ec != std::errc() || end != copy.data() + copy.size() || !std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ParseWhole(const std::string& text, int32_t& value) {
    using namespace tariffbindings_detail;
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    if (!AllDigits(digits)) {
        return false;
    }
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    value = v;
    return true;
}

TGridTexts MakeTierGrid() {
    TGridTexts g(4, std::vector<std::string>(6));
    g[0][1] = "最低(ｋWh)";
    g[0][3] = "最高(kWh)";
    g[0][5] = "単価(円/kWh)";
    for (std::size_t n = 1; n <= 3; ++n) {
        g[n][0] = "第" + std::to_string(n) + "段";
        g[n][2] = "超過";
        g[n][4] = "まで";
    }
    return g;
}

TGridTexts MakeCourseGrid() {
    TGridTexts g(11, std::vector<std::string>(3));
    g[0][1] = "契約容量(A)";
    g[0][2] = "価格(円)";
    for (std::size_t n = 1; n <= 10; ++n) {
        g[n][0] = " コース " + std::to_string(n);
    }
    return g;
}

const std::vector<TBinding>& Bindings() {
    static const std::vector<TBinding> list = tariffbindings_detail::MakeBindings();
    return list;
}

const TBinding* FindBinding(const std::string& control) {
    static const std::map<std::string, const TBinding*> index = [] {
        std::map<std::string, const TBinding*> m;
        for (const TBinding& b : Bindings()) {
            m.emplace(b.Control, &b);
        }
        return m;
    }();
    const auto it = index.find(control);
    return it == index.end() ? nullptr : it->second;
}

int32_t ShownBandCode(int bandKind, int32_t stored) {
    switch (bandKind) {
    case 1:
    case 3:
    case 8:
    case 9:
    case 10:
        return stored == 0 ? 0 : 1;
    case 6:
    case 7:
    case 12:
    case 14:
    case 15:
        return stored == 0 || stored == 1 ? stored : -1;
    case 2:
    case 4:
    case kIndustryBandKind:
        return stored == 0 || stored == 1 ? stored : 2;
    case 5:
    case 11:
    case 13:
        return stored >= 0 && stored <= 2 ? stored : -1;
    default:
        return -1;
    }
}

const std::vector<TStripInfo>& Strips() {
    // Colours: 0 night (navy, white text), 1 day, off-peak and other time
    // (cream), 2 morning and evening and the peaks (yellow).
    static const std::vector<TStripInfo> list = {
        {"pnl_jikan_hour", 1,
         {{"pnl_jikan_night", "Label33", "夜間：", 0, 0},
          {"pnl_jikan_day", "Label35", "昼間：", 1, 1}}},
        {"pnl_jikan_hour_2", 3,
         {{"pnl_jikan_night_2", "Label33_2", "夜間：", 0, 0},
          {"pnl_jikan_day_2", "Label35_2", "昼間：", 1, 1}}},
        {"pnl_3jikan_hour", 2,
         {{"pnl_3jikan_night", "Label30", "夜間：", 0, 0},
          {"pnl_3jikan_living", "Label31", "朝夕：", 2, 2},
          {"pnl_3jikan_day", "Label32", "昼間：", 1, 1}}},
        {"pnl_3jikan_hour_2", 4,
         {{"pnl_3jikan_night_2", "Label30_2", "夜間：", 0, 0},
          {"pnl_3jikan_living_2", "Label31_2", "朝夕：", 2, 2},
          {"pnl_3jikan_day_2", "Label32_2", "昼間：", 1, 1}}},
        {"pnl_jikan_hour_s", kIndustryBandKind,
         {{"Pnl_jikan_night_s", "Lbl_jikan_night_s", "夜間：", 0, 0},
          {"Pnl_jikan_day_s", "Lbl_jikan_day_s", "昼間：", 1, 1},
          {"Pnl_jikan_peak_s", "LblPeak", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelPeakShift", 5,
         {{"PanelPeakShiftNight", "LabelNightTimeTitle", "夜間：", 0, 0},
          {"PanelPeakShiftOffPeak", "LabelOffPeakTimeTitle", "オフピーク時間：", 1, 1},
          {"PanelPeakShiftPeak", "LabelPeakTimeTitle", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelFlexibleHighLoad", 6,
         {{"PanelNightFlexibleHighLoad", "LabelNightSettingTitleFlexibleHighLoad", "夜間：", 0, 0},
          {"PanelDayFlexibleHighLoad", "LabelDaySettingTitleFlexibleHighLoad", "昼間：", 1, 1}}},
        {"PanelFlexibleLowTension", 7,
         {{"PanelNightFlexibleLowTension", "LabelNightTitleFlexibleLowTension", "夜間：", 0, 0},
          {"PanelDayFlexibleLowTension", "LabelDayTitleFlexibleLowTension", "昼間：", 1, 1}}},
        {"PanelTime3_", 8,
         {{"PanelNightTime3", "LabelNightTitleTime3", "夜間：", 0, 0},
          {"PanelDayTime3", "LabelDayTitleTime3", "昼間：", 1, 1}}},
        {"PanelTime4_", 9,
         {{"PanelNightTime4", "LabelNightTitleTime4", "夜間：", 0, 0},
          {"PanelDayTime4", "LabelDayTitleTime4", "昼間：", 1, 1}}},
        {"PanelTime5_", 10,
         {{"PanelNightTime5", "LabelNightTitleTime5", "夜間：", 0, 0},
          {"PanelDayTime5", "LabelDayTitleTime5", "昼間：", 1, 1}}},
        {"PanelPeakShiftUnit", 11,
         {{"PanelNightPeakShiftUnit", "LabelNightTitlePeakShiftUnit", "夜間：", 0, 0},
          {"PanelDayPeakShiftUnit", "LabelDayTitlePeakShiftUnit", "昼間：", 1, 1},
          {"PanelPeakPeakShiftUnit", "LabelPeakTitlePeakShiftUnit", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelTime6_", 12,
         {{"PanelNightTime6", "LabelNightTitleTime6", "夜間：", 0, 0},
          {"PanelDayTime6", "LabelDayTitleTime6", "昼間：", 1, 1}}},
        {"PanelPeakDown", 13,
         {{"PanelNightPeakDown", "LabelNightTitlePeakDown", "夜間：", 0, 0},
          {"PanelDayPeakDown", "LabelDayTitlePeakDown", "昼間：", 1, 1},
          {"PanelPeakPeakDown", "LabelPeakTitlePeakDown", "ピーク時間(冬)：", 2, 2}}},
        {"PanelTimeLowTension", 14,
         {{"PanelNightTimeLowTension", "LabelNightTitleTimeLowTension", "夜間：", 0, 0},
          {"PanelDayTimeLowTension", "LabelDayTitleTimeLowTension", "昼間：", 1, 1}}},
        {"PanelPeakLowTension", 15,
         {{"PanelNotPeakPeakLowTension", "LabelNotPeakTitlePeakLowTension", "その他時間：", 0, 1},
          {"PanelPeakPeakLowTension", "LabelPeakTitlePeakLowTension", "ピーク時間(夏季)：", 1,
           2}}},
    };
    return list;
}

const TStripInfo* FindStrip(const std::string& name) {
    for (const TStripInfo& s : Strips()) {
        if (name == s.Name) {
            return &s;
        }
    }
    return nullptr;
}

void ShowRecord(const TRecord& source, TView& view) {
    using namespace tariffbindings_detail;
    TRecord r = source;
    for (const TBinding& b : Bindings()) {
        switch (b.Kind) {
        case K::Price:
            view.Edits[b.Control] = FormatPrice(*b.Real(r));
            break;
        case K::Whole:
            view.Edits[b.Control] = FormatWhole(*b.Whole(r));
            break;
        case K::EndMonth:
            view.Edits[b.Control] = FormatEndMonth(*b.Whole(r));
            break;
        case K::Ratio: {
            const TSellRate& rates = b.IndustryRate ? r.IndustrySellRates : r.ResidentialSellRates;
            view.Edits[b.Control] = FormatRatio(rates.GetByIndex(b.RateIndex));
            break;
        }
        case K::OtherSeasons:
            // Written for seasons 0, 2 and 3 in turn: the last one stays.
            view.Edits[b.Control] = FormatPrice((*b.Seasons(r))[3]);
            break;
        case K::LoopedTiers:
        case K::FixedTiers: {
            TGridTexts& g = view.Grids[b.Control];
            if (g.size() != 4) {
                g = MakeTierGrid();
            }
            ShowTiers(TiersOf(b, r), g);
            break;
        }
        case K::Courses: {
            TGridTexts& g = view.Grids[b.Control];
            if (g.size() != 11) {
                g = MakeCourseGrid();
            }
            ShowCourses(*b.Courses(r), g);
            break;
        }
        case K::Hours: {
            THourStrip& strip = view.Strips[b.Control];
            const Tariff::THourBands& hours = *b.Hours(r);
            for (std::size_t h = 0; h < 24; ++h) {
                const int32_t code = ShownBandCode(b.BandKind, hours[h]);
                if (code >= 0) {
                    strip.Codes[h] = code;
                }
            }
            break;
        }
        }
    }
}

bool StoreRecord(const TView& view, TRecord& record, std::string* failed) {
    using namespace tariffbindings_detail;
    TRecord r = record;
    static const std::string kEmpty;
    const auto text = [&](const TBinding& b) -> const std::string& {
        const auto it = view.Edits.find(b.Control);
        return it == view.Edits.end() ? kEmpty : it->second;
    };
    for (const TBinding& b : Bindings()) {
        if (!b.Stored) {
            continue;
        }
        bool ok = true;
        switch (b.Kind) {
        case K::Price:
            ok = ParseDecimal(text(b), *b.Real(r));
            break;
        case K::Whole:
            ok = ParseWhole(text(b), *b.Whole(r));
            break;
        case K::EndMonth: {
            int32_t month = 0;
            ok = ParseWhole(text(b), month);
            if (ok) {
                *b.Whole(r) = NextSeasonStartOf(month);
            }
            break;
        }
        case K::Ratio: {
            double v = 0.0;
            ok = ParseDecimal(text(b), v);
            TSellRate& rates = b.IndustryRate ? r.IndustrySellRates : r.ResidentialSellRates;
            if (ok) {
                rates.SetByIndex(b.RateIndex, v);
            }
            break;
        }
        case K::OtherSeasons: {
            double v = 0.0;
            ok = ParseDecimal(text(b), v);
            if (ok) {
                std::array<double, 4>& seasons = *b.Seasons(r);
                seasons[0] = v;
                seasons[2] = v;
                seasons[3] = v;
            }
            break;
        }
        case K::LoopedTiers:
        case K::FixedTiers: {
            const auto it = view.Grids.find(b.Control);
            ok = it != view.Grids.end() && it->second.size() == 4 &&
                 (b.Kind == K::LoopedTiers ? StoreLoopedTiers(it->second, TiersOf(b, r))
                                           : StoreFixedTiers(it->second, TiersOf(b, r)));
            break;
        }
        case K::Courses: {
            const auto it = view.Grids.find(b.Control);
            ok = it != view.Grids.end() && it->second.size() == 11 &&
                 StoreCourses(it->second, *b.Courses(r));
            break;
        }
        case K::Hours: {
            const auto it = view.Strips.find(b.Control);
            if (it != view.Strips.end()) {
                std::copy(it->second.Codes.begin(), it->second.Codes.end(), b.Hours(r)->begin());
            }
            break;
        }
        }
        if (!ok) {
            if (failed) {
                *failed = b.Control;
            }
            return false;
        }
    }
    record = r;
    return true;
}

bool ValidateRecord(const TRecord& r) {
    const auto tiersValid = [](const std::array<int32_t, 3>& b) {
        const bool second = b[1] > b[0] || (b[1] == 0 && b[2] == 0);
        const bool third = b[2] == 0 || (b[2] > b[1] && b[2] > b[0]);
        return second && third;
    };
    const auto bordersValid = [](const auto& plan) {
        return (plan.SizeLimit[1] > plan.SizeLimit[0] || plan.SizeLimit[1] == 0) &&
               plan.UnitBasicCharge >= 0.0;
    };
    return tiersValid(r.MeteredPlans[0].TierLimit) && tiersValid(r.MeteredPlans[1].TierLimit) &&
           tiersValid(r.TimePlans[0].TierLimit) && tiersValid(r.TimePlans[1].TierLimit) &&
           bordersValid(r.TimePlans[0]) && bordersValid(r.TimePlans[1]) &&
           bordersValid(r.ThreeBandPlans[0]) && bordersValid(r.ThreeBandPlans[1]);
}

} // namespace TariffDialog
