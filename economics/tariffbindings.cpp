/*
 * Ties the named controls of a tariff dialog to the fields of a TRecord through one table of
 * bindings, so that showing, storing and lookup walk the same list. MakeBindings builds the table
 * once; a row holds a control name, a kind that selects the conversion, and usually a getter that
 * returns a pointer into the record it is handed. ShowRecord turns fields into view texts, and
 * StoreRecord parses them back into a copy that replaces the record only when no row fails.
 * ValidateRecord is a separate check of tier and border order that neither of them calls. The hour
 * strips have a second table, linked to the bindings by control name and band kind.
 */
#include "economics/tariffbindings.h"

#include "core/numformat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <type_traits>

namespace TariffDialog {

namespace {
namespace tariffbindings_detail {

using K = TBindingKind;
using E = TExit;

// A getter takes the record as its argument and returns a pointer into it, so one table serves any
// record and the same getter both reads and writes. The pointer is good only as long as that
// record lives.
template <class T> using TGetter = std::function<T*(TRecord&)>;

// The control names outlive the table (a deque never moves its elements).
const char* ControlName(const std::string& control) {
    // Many names are temporaries joined from a stem and a suffix, so a pointer into them would
    // dangle. Each is copied into a string that is kept until the process ends.
    static std::deque<std::string>* names = new std::deque<std::string>();
    names->push_back(control);
    return names->back().c_str();
}

// This and the builders that follow fix the kind and set the one getter that kind uses. ShowRecord
// and StoreRecord choose the getter by the kind, so a row whose kind and getter disagree would
// call a getter that was never set.
TBinding Price(const std::string& control, TGetter<double> get, E exit = E::Residential) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = K::Price;
    b.Exit = exit;
    b.Real = std::move(get);
    return b;
}
TBinding Whole(const std::string& control, TGetter<int32_t> get, E exit = E::Residential) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = K::Whole;
    b.Exit = exit;
    b.Whole = std::move(get);
    return b;
}
TBinding Month(const std::string& control, TGetter<int32_t> get) {
    return Whole(control, std::move(get), E::SeasonMonth);
}
// The field behind this row holds the first month of the next season, not the month on screen.
// Changing the kind is what makes showing and storing convert between the two.
TBinding EndMonth(const std::string& control, TGetter<int32_t> get) {
    TBinding b = Whole(control, std::move(get), E::SeasonMonth);
    b.Kind = K::EndMonth;
    return b;
}
// The getter hands out the whole four-season array, but only elements 0, 2 and 3 are written
// through it. Season 1 has an edit of its own.
TBinding Others(const std::string& control, TGetter<std::array<double, 4>> get) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = K::OtherSeasons;
    b.Exit = E::Residential;
    b.Seasons = std::move(get);
    return b;
}
// The looped flag chooses how the grid is stored: looped tiers read empty cells as 0, while fixed
// tiers need a number in each value cell.
TBinding Tiers(const std::string& control, bool looped, std::function<TTiers(TRecord&)> get) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = looped ? K::LoopedTiers : K::FixedTiers;
    b.Tiers = std::move(get);
    return b;
}
TBinding Hours(const std::string& control, int bandKind, TGetter<Tariff::THourBands> get) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = K::Hours;
    b.Hours = std::move(get);
    b.BandKind = bandKind;
    return b;
}
TBinding Rate(const std::string& control, int index, bool industry) {
    TBinding b;
    b.Control = ControlName(control);
    b.Kind = K::Ratio;
    b.Exit = E::Ratio;
    b.RateIndex = index;
    b.IndustryRate = industry;
    return b;
}
// Adds 17 rows in the index order of TSellRate: 0 for the year, 1 + s for the seasons, 5 + m for
// the months. The control numbers count from 0, so "U_Month_edt11" is December at index 16.
void AddRates(std::vector<TBinding>& list, const std::string& suffix, bool industry) {
    list.push_back(Rate("U_Year_edt" + suffix, 0, industry));
    for (int s = 0; s < 4; ++s) {
        list.push_back(Rate("U_Season_edt" + suffix + std::to_string(s), 1 + s, industry));
    }
    for (int m = 0; m < 12; ++m) {
        list.push_back(Rate("U_Month_edt" + suffix + std::to_string(m), 5 + m, industry));
    }
}
TBinding Common(const std::string& control, TGetter<double> get, int tag) {
    TBinding b = Price(control, std::move(get), E::CommonPrice);
    b.Tag = tag;
    return b;
}

// The rows of one plan of the record: each reaches a field of the plan, or an
// element of an array field.
template <class TPlan> class TPlanRows {
public:
    using TPlanType = TPlan;

    // The accessor keeps a member pointer and an index instead of an address, which lets it find
    // the plan in whatever record it is given. The index has to lie inside the plan array.
    template <std::size_t N>
    TPlanRows(std::vector<TBinding>& list, std::array<TPlan, N> TRecord::*plans, std::size_t index)
        : list_(list), plan_([plans, index](TRecord& r) -> TPlan& { return (r.*plans)[index]; }) {}

    // The two contract-size borders, the basic charges up to them and the
    // unit basic charge above them.
    void Basic(const std::string& border1, const std::string& border2, const std::string& price1,
               const std::string& price2, const std::string& unitPrice) {
        namespace d = tariffbindings_detail;
        // The alias is needed because the members Whole and Price hide the builders of the same
        // names.
        list_.push_back(d::Whole(border1, Element(&TPlan::SizeLimit, 0)));
        list_.push_back(d::Whole(border2, Element(&TPlan::SizeLimit, 1)));
        list_.push_back(d::Price(price1, Element(&TPlan::BasicCharge, 0)));
        list_.push_back(d::Price(price2, Element(&TPlan::BasicCharge, 1)));
        list_.push_back(d::Price(unitPrice, Field(&TPlan::UnitBasicCharge)));
    }
    void Price(const std::string& control, double TPlan::*field) {
        list_.push_back(tariffbindings_detail::Price(control, Field(field)));
    }
    void Whole(const std::string& control, int32_t TPlan::*field) {
        list_.push_back(tariffbindings_detail::Whole(control, Field(field)));
    }
    void Tiers(const std::string& control, bool looped, std::array<int32_t, 3> TPlan::*bounds,
               std::array<double, 3> TPlan::*prices) {
        // TTiers is later passed by value, yet storing through it reaches the record, because it
        // carries pointers to the plan's two arrays.
        list_.push_back(tariffbindings_detail::Tiers(control, looped,
                                                     [plan = plan_, bounds, prices](TRecord& r) {
                                                         TPlan& p = plan(r);
                                                         return TTiers{&(p.*bounds), &(p.*prices)};
                                                     }));
    }
    void Hours(const std::string& control, int bandKind) {
        list_.push_back(tariffbindings_detail::Hours(control, bandKind, Field(&TPlan::HourBands)));
    }
    // The first and last month of a season.
    void Season(const std::string& start, const std::string& end, Tariff::TSeason TPlan::*season) {
        // Both months are stored as typed, so both are plain month rows. The three-band plans
        // differ: their last month is worked out from the start of the next season.
        list_.push_back(
            Month(start, [plan = plan_, season](TRecord& r) { return &(plan(r).*season).Start; }));
        list_.push_back(
            Month(end, [plan = plan_, season](TRecord& r) { return &(plan(r).*season).End; }));
    }

    template <class T> TGetter<T> Field(T TPlan::*field) const {
        // The lambda copies plan_ and does not capture this, because the TPlanRows objects are
        // short-lived in MakeBindings and are gone when the getter runs.
        return [plan = plan_, field](TRecord& r) { return &(plan(r).*field); };
    }
    template <class T, std::size_t N>
    TGetter<T> Element(std::array<T, N> TPlan::*field, std::size_t i) const {
        return [plan = plan_, field, i](TRecord& r) { return &(plan(r).*field)[i]; };
    }

private:
    // Used only while the table is being built; the getters hold no reference to it.
    std::vector<TBinding>& list_;
    std::function<TPlan&(TRecord&)> plan_;
};

template <class TPlan, std::size_t N>
TPlanRows<TPlan> Rows(std::vector<TBinding>& list, std::array<TPlan, N> TRecord::*plans,
                      std::size_t index = 0) {
    return TPlanRows<TPlan>(list, plans, index);
}

TGetter<double> RecordPrice(double TRecord::*field) {
    return [field](TRecord& r) { return &(r.*field); };
}
TGetter<int32_t> IndustrySeasonStart(std::size_t season) {
    return [season](TRecord& r) { return &r.IndustrySeasonStart[season]; };
}

// StoreRecord works through the rows in this order and stops at the first bad one, so the order
// decides which control is named when several hold bad text.
std::vector<TBinding> MakeBindings() {
    std::vector<TBinding> l;
    // Only a capacity hint. Pointers to the rows are first taken in FindBinding, when the list is
    // complete.
    l.reserve(360);
    l.push_back(Common("edt_nenryo", RecordPrice(&TRecord::ResidentialFuelAdjustment), 1));

    // 従量電灯A, B, C.
    {
        auto a = Rows(l, &TRecord::MeteredPlans, 0);
        a.Price("edt_min_pay", &TMeteredLightingPlan::MinimumCharge);
        a.Tiers("StringGrid1", true, &TMeteredLightingPlan::TierLimit,
                &TMeteredLightingPlan::TierPrice);
        // Filled in by hand, as none of the builders makes this kind. The getter returns the whole
        // plan because the grid shows two of its arrays, SizeLimit and BasicCharge.
        TBinding b;
        b.Control = "SGrdJuryoBBasePrices";
        b.Kind = K::Courses;
        b.Courses = [](TRecord& r) { return &r.MeteredPlans[1]; };
        l.push_back(b);
        Rows(l, &TRecord::MeteredPlans, 1)
            .Tiers("StringGrid4", true, &TMeteredLightingPlan::TierLimit,
                   &TMeteredLightingPlan::TierPrice);
        auto c = Rows(l, &TRecord::MeteredPlans, 2);
        c.Price("edt_amp_tanka", &TMeteredLightingPlan::UnitBasicCharge);
        c.Tiers("StringGrid2", true, &TMeteredLightingPlan::TierLimit,
                &TMeteredLightingPlan::TierPrice);
    }

    // 時間帯別電灯, 時間帯別電灯2.
    using TTime = TTimeLightingPlan;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string s = i == 0 ? "" : "_2";
        auto p = Rows(l, &TRecord::TimePlans, i);
        p.Basic("edt_yoryo1" + s, "edt_yoryo2" + s, "edt_kihon1" + s, "edt_kihon2" + s,
                "edt_kihon3" + s);
        p.Tiers("StringGrid3" + s, true, &TTime::TierLimit, &TTime::TierPrice);
        p.Price("edt_yakan" + s, &TTime::NightPrice);
        // The band kind selects the code rules in ShownBandCode and has to equal the kind given to
        // the same panel in Strips: 1 for the first plan, 3 for the second.
        p.Hours("pnl_jikan_hour" + s, i == 0 ? 1 : 3);
    }

    // ３時間帯別電灯, ３時間帯別電灯2: bands 0 day, 1 morning and evening, 2
    // night; season 1 is the summer.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string s = i == 0 ? "" : "_2";
        auto p = Rows(l, &TRecord::ThreeBandPlans, i);
        p.Basic("edt_3jikan_yoryo1" + s, "edt_3jikan_yoryo2" + s, "edt_3jikan_kihon1" + s,
                "edt_3jikan_kihon2" + s, "edt_3jikan_kihon3" + s);
        const char* const bands[] = {"day", "living", "night"};
        for (std::size_t band = 0; band < 3; ++band) {
            // Reaches the four season prices of one band. The summer edit gets a pointer to
            // element 1 and the plain edit covers the other three, so the two rows share the array
            // without writing the same element.
            const auto prices = p.Element(&TThreeBandLightingPlan::BandPrice, band);
            const std::string stem = std::string("edt_3jikan_") + bands[band];
            l.push_back(
                Price(stem + "_summer" + s, [prices](TRecord& r) { return &(*prices(r))[1]; }));
            l.push_back(Others(stem + s, prices));
        }
        p.Hours("pnl_3jikan_hour" + s, i == 0 ? 2 : 4);
        l.push_back(Month("edt_summer_start_month" + s,
                          p.Element(&TThreeBandLightingPlan::SeasonStart, 1)));
        // The last summer month is not held by itself: it is the month before season 2 starts, so
        // a start of 10 is shown as 9.
        l.push_back(EndMonth("edt_summer_end_month" + s,
                             p.Element(&TThreeBandLightingPlan::SeasonStart, 2)));
    }

    // ピークシフト電灯.
    {
        using T = TPeakShiftPlan;
        auto p = Rows(l, &TRecord::PeakShiftPlans);
        p.Basic("EditBasicPowerBorder1", "EditBasicPowerBorder2", "EditBasicPrice1",
                "EditBasicPrice2", "EditBasicUnitPrice");
        p.Price("EditPeakUnitPrice", &T::PeakPrice);
        p.Tiers("StringGridOffPeakUnitPrice", false, &T::TierLimit, &T::TierPrice);
        p.Price("EditNightUnitPrice", &T::NightPrice);
        p.Hours("PanelPeakShift", 5);
        p.Season("EditPeakShiftSummerStart", "EditPeakShiftSummerEnd", &T::Summer);
    }

    // 低圧電力(季節別) and 低圧高負荷契約, apart in the table.
    const auto seasonLowTension = [&l](std::size_t i, const std::string& s) {
        using T = TSeasonLowTensionPlan;
        auto p = Rows(l, &TRecord::SeasonLowTensionPlans, i);
        p.Price("EditBasicPrice" + s, &T::UnitBasicCharge);
        p.Price("EditSummerPrice" + s, &T::SummerPrice);
        p.Price("EditNotSummerPrice" + s, &T::OtherPrice);
        p.Season("EditSummerStart" + s, "EditSummerEnd" + s, &T::Summer);
    };
    seasonLowTension(0, "SeasonLowTension");

    // 高負荷契約 and 低圧季時別電力: the day prices in and out of the summer,
    // the night price, the hours and the summer.
    const auto flexible = [](auto& p, const std::string& s, int bandKind) {
        using T = typename std::decay_t<decltype(p)>::TPlanType;
        // The lambda is generic because it serves two plan types. TPlanType supplies the type for
        // the member pointers, so both plans must keep these field names.
        p.Price("EditSummerPrice" + s, &T::DaySummerPrice);
        p.Price("EditNotSummerPrice" + s, &T::DayOtherPrice);
        p.Price("EditNightPrice" + s, &T::NightPrice);
        p.Hours("Panel" + s, bandKind);
        p.Season("EditSummerStart" + s, "EditSummerEnd" + s, &T::Summer);
    };
    {
        const std::string s = "FlexibleHighLoad";
        auto p = Rows(l, &TRecord::FlexibleHighLoadPlans);
        p.Basic("EditBasicPowerBorder" + s + "1", "EditBasicPowerBorder" + s + "2",
                "EditBasicPrice" + s + "1", "EditBasicPrice" + s + "2", "EditBasicPrice" + s + "3");
        flexible(p, s, 6);
    }
    {
        const std::string s = "FlexibleLowTension";
        auto p = Rows(l, &TRecord::FlexibleLowTensionPlans);
        p.Price("EditBasicPrice" + s, &TFlexibleLowTensionPlan::UnitBasicCharge);
        flexible(p, s, 7);
    }
    // 低圧高負荷契約.
    seasonLowTension(1, "LowTensionHighLoad");

    // The later plans name their controls by the field, then the plan; they
    // begin with the basic rows.
    const auto basic = [&l](auto plans, const std::string& s, std::size_t index) {
        auto p = Rows(l, plans, index);
        p.Basic("EditPowerBorder1" + s, "EditPowerBorder2" + s, "EditBasicPrice1" + s,
                "EditBasicPrice2" + s, "EditBasicUnitPrice" + s);
        // The rows object is handed back so that the caller can add the rest of the same plan's
        // rows after the five basic ones.
        return p;
    };

    // 時間帯別電灯3, 4, 5.
    for (std::size_t i = 2; i <= 4; ++i) {
        const std::string s = "Time" + std::to_string(i + 1);
        auto p = basic(&TRecord::TimePlans, s, i);
        p.Tiers("StringGridDayPrice" + s, false, &TTime::TierLimit, &TTime::TierPrice);
        p.Price("EditNightPrice" + s, &TTime::NightPrice);
        // The index runs from 2 to 4, which gives the names Time3 to Time5 and the band kinds 8 to
        // 10.
        p.Hours("Panel" + s + "_", static_cast<int>(i) + 6);
    }

    // ピークシフト電灯2.
    {
        using T = TPeakShiftUnitPlan;
        const std::string s = "PeakShiftUnit";
        auto p = basic(&TRecord::PeakShiftUnitPlans, s, 0);
        p.Price("EditPeakPrice" + s, &T::PeakPrice);
        p.Price("EditDayPrice" + s, &T::DayPrice);
        p.Price("EditNightPrice" + s, &T::NightPrice);
        p.Hours("Panel" + s, 11);
        p.Season("EditSummerStart" + s, "EditSummerEnd" + s, &T::Summer);
    }
    // 時間帯別電灯6.
    {
        using T = TTimeLimitPlan;
        const std::string s = "Time6";
        auto p = basic(&TRecord::TimeLimitPlans, s, 0);
        p.Price("EditDayPrice" + s, &T::DayPrice);
        p.Whole("EditDayPriceLimit" + s, &T::DayLimit);
        p.Price("EditNightPrice" + s, &T::NightPrice);
        p.Hours("Panel" + s + "_", 12);
    }
    // ピーク抑制型時間帯別電灯.
    {
        using T = TPeakDownPlan;
        const std::string s = "PeakDown";
        auto p = basic(&TRecord::PeakDownPlans, s, 0);
        p.Price("EditPeakPrice" + s, &T::PeakPrice);
        p.Tiers("StringGridWinterPrice" + s, false, &T::WinterTierLimit, &T::WinterTierPrice);
        p.Tiers("StringGridNotWinterPrice" + s, false, &T::OtherTierLimit, &T::OtherTierPrice);
        p.Price("EditNightPrice" + s, &T::NightPrice);
        p.Hours("Panel" + s, 13);
        p.Season("EditWinterStart" + s, "EditWinterEnd" + s, &T::Winter);
    }
    // 低圧電力, 低圧時間帯別電力.
    {
        auto p = Rows(l, &TRecord::LowTensionPlans);
        p.Price("EditBasicPriceLowTension", &TLowTensionPlan::UnitBasicCharge);
        p.Price("EditUnitPriceLowTension", &TLowTensionPlan::EnergyPrice);
        using T = TTimeLowTensionPlan;
        const std::string s = "TimeLowTension";
        auto t = Rows(l, &TRecord::TimeLowTensionPlans);
        t.Price("EditBasicPrice" + s, &T::UnitBasicCharge);
        t.Price("EditDayPrice" + s, &T::DayPrice);
        t.Price("EditNightPrice" + s, &T::NightPrice);
        t.Hours("Panel" + s, 14);
    }
    // 高負荷率電灯.
    {
        using T = TSeasonHighLoadPlan;
        const std::string s = "SeasonHighLoad";
        auto p = basic(&TRecord::SeasonHighLoadPlans, s, 0);
        p.Price("EditSummerPrice" + s, &T::SummerPrice);
        p.Price("EditNotSummerPrice" + s, &T::OtherPrice);
        p.Season("EditSummerStart" + s, "EditSummerEnd" + s, &T::Summer);
    }
    // 低圧季節別時間帯別電力 ("0.00" is the same text as "#0.00").
    {
        using T = TPeakLowTensionPlan;
        const std::string s = "PeakLowTension";
        auto p = basic(&TRecord::PeakLowTensionPlans, s, 0);
        p.Price("EditPeakPrice" + s, &T::PeakPrice);
        p.Price("EditNotPeakPrice" + s, &T::OtherPrice);
        p.Hours("Panel" + s, 15);
        p.Season("EditSummerStart" + s, "EditSummerEnd" + s, &T::Summer);
    }

    // Residential common prices and sell ratios.
    l.push_back(Common("Edt_KWTanka", RecordPrice(&TRecord::ResidentialPrice), 0));
    l.push_back(Common("Edt_UridenTanka", RecordPrice(&TRecord::ResidentialSellPrice), 0));
    AddRates(l, "", false);

    // Industrial panel. The summer months of the seasonal page mirror those of
    // the seasonal time-of-use page and are not stored.
    l.push_back(Common("Edt_nenryo_s", RecordPrice(&TRecord::IndustryFuelAdjustment), 1));
    {
        TBinding start = Whole("Edt_summer_start", IndustrySeasonStart(1), E::None);
        // Two edits show this month. If the mirror were stored as well, an outdated or empty text
        // in it could fail the whole store, although the seasonal time-of-use page holds the value
        // that counts.
        start.Stored = false;
        l.push_back(start);
        TBinding end = EndMonth("Edt_summer_end", IndustrySeasonStart(2));
        end.Exit = E::None;
        end.Stored = false;
        l.push_back(end);
    }
    l.push_back(Hours("pnl_jikan_hour_s", kIndustryBandKind,
                      [](TRecord& r) { return &r.IndustryHourBands; }));
    l.push_back(Month("Edt_summer_start2", IndustrySeasonStart(1)));
    l.push_back(EndMonth("Edt_summer_end2", IndustrySeasonStart(2)));
    l.push_back(Common("Edt_KWTanka_s", RecordPrice(&TRecord::IndustryPrice), 0));
    l.push_back(Common("Edt_UridenTanka_s", RecordPrice(&TRecord::IndustrySellPrice), 0));
    AddRates(l, "_s", true);
    return l;
}

bool AllDigits(std::string_view s) {
    // An empty text has no digits and is refused, which is how ParseWhole turns down a blank edit
    // or a lone minus sign.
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
    // The view points into the caller's string and must not outlive it. Only spaces are stripped;
    // a tab stays and makes the later parse fail.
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
    // Column 1 holds the lower bound, column 3 the upper bound and column 5 the price. A tier ends
    // where the next begins, so bounds 0, 120 and 300 show as 0 to 120, 120 to 300, and 300 with
    // its upper cell left alone.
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
    // Column 3 is not read, since it repeats the lower bound of the next row. An empty bound or
    // price stores 0, but other text that does not parse ends the store. Earlier tiers are already
    // written by then, so the pointers must lead into a working copy, as StoreRecord's do.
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
    // The triples are grid row, grid column and bound index. Bounds 1 and 2 are written twice:
    // with 120 as the upper cell of row 1 and 150 as the lower cell of row 2, 150 is kept. All
    // five cells must parse, including those whose value is overwritten.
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
        // A size below 1 leaves its cell empty, while the price beside it is still written.
        const int32_t ampere = p.SizeLimit[c - 1];
        g[c][1] = ampere < 1 ? std::string() : FormatWhole(ampere);
        g[c][2] = FormatPrice(p.BasicCharge[c - 1]);
    }
}

bool StoreCourses(const TGridTexts& g, TMeteredLightingPlan& p) {
    for (std::size_t c = 1; c <= 10; ++c) {
        // An empty size cell clears the course: both fields become 0 and the price cell is not
        // looked at. Once a size is entered, the price must be a number too.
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
    // The stored value is the month after the last one: 10 shows as 9, and 1 wraps round to 12.
    // Zero and negative values also show as 12.
    return nextSeasonStart < 2 ? std::string("12") : FormatWhole(nextSeasonStart - 1);
}

int32_t NextSeasonStartOf(int32_t endMonth) {
    // Undoes FormatEndMonth for months 1 to 12: 9 gives 10 and 12 gives 1. Numbers above 12 are
    // stored as 1 too.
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
    // The form is checked by hand because from_chars would also take exponents and names such as
    // "inf". What passes is an optional sign and digits with at most one point, which may stand
    // first or last: "5", ".5" and "-5." are accepted, "1e3", "1,5" and "." are not.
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
    // from_chars reads a minus sign but not a plus, so only the plus is dropped.
    const std::string copy(s.front() == '+' ? s.substr(1) : s);
    const auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), v);
    if (ec != std::errc() || end != copy.data() + copy.size() || !std::isfinite(v)) {
        return false;
    }
    // Assigned only on success, so a field passed in directly keeps its value when the text is
    // bad.
    value = v;
    return true;
}

bool ParseWhole(const std::string& text, int32_t& value) {
    using namespace tariffbindings_detail;
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    // The digit test runs without the minus sign, while the conversion below works on s, which
    // still has it.
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    if (!AllDigits(digits)) {
        return false;
    }
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number of pure digits can still fail here: 3000000000 does not fit into int32 and is
    // reported as out of range, and value stays unchanged.
    if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    value = v;
    return true;
}

TGridTexts MakeTierGrid() {
    // Captions fill row 0 and columns 0, 2 and 4, which leaves columns 1, 3 and 5 of rows 1 to 3
    // for ShowTiers. ShowRecord and StoreRecord recognise a tier grid by its 4 rows, so that
    // number has to change in all three places together.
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
    // One header row and ten courses; the 11 rows are what ShowRecord and StoreRecord test for.
    TGridTexts g(11, std::vector<std::string>(3));
    g[0][1] = "契約容量(A)";
    g[0][2] = "価格(円)";
    for (std::size_t n = 1; n <= 10; ++n) {
        g[n][0] = " コース " + std::to_string(n);
    }
    return g;
}

const std::vector<TBinding>& Bindings() {
    // Built on the first call and kept for the life of the process. FindBinding stores pointers to
    // its elements, so the list must not change afterwards.
    static const std::vector<TBinding> list = tariffbindings_detail::MakeBindings();
    return list;
}

const TBinding* FindBinding(const std::string& control) {
    static const std::map<std::string, const TBinding*> index = [] {
        std::map<std::string, const TBinding*> m;
        for (const TBinding& b : Bindings()) {
            // emplace keeps the first row if a control name comes up twice.
            m.emplace(b.Control, &b);
        }
        return m;
    }();
    const auto it = index.find(control);
    return it == index.end() ? nullptr : it->second;
}

int32_t ShownBandCode(int bandKind, int32_t stored) {
    // The groups differ in how they treat a code outside their bands. A stored 2 gives 1 for kind
    // 1, where any nonzero code is day; 2 for kind 2, where anything but 0 and 1 falls into the
    // third band; and -1 for kind 6, which knows only 0 and 1. The result -1 means the code has no
    // band to show.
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

// An entry gives the hour panel's name, its band kind, and per band the panel, label, caption,
// code and colour. Name and kind must match the Hours rows of MakeBindings: "PanelTime3_" is kind
// 8 in both. Code and colour are separate values: in kind 15 code 0 has colour 1 and code 1 has
// colour 2, while in the other kinds they are equal.
const std::vector<TStripInfo>& Strips() {
    // Colours: 0 night (navy, white text), 1 day, off-peak and other time
    // (cream), 2 morning and evening and the peaks (yellow).
    static const std::vector<TStripInfo> list = {
        {"pnl_jikan_hour",
         1,
         {{"pnl_jikan_night", "Label33", "夜間：", 0, 0},
          {"pnl_jikan_day", "Label35", "昼間：", 1, 1}}},
        {"pnl_jikan_hour_2",
         3,
         {{"pnl_jikan_night_2", "Label33_2", "夜間：", 0, 0},
          {"pnl_jikan_day_2", "Label35_2", "昼間：", 1, 1}}},
        {"pnl_3jikan_hour",
         2,
         {{"pnl_3jikan_night", "Label30", "夜間：", 0, 0},
          {"pnl_3jikan_living", "Label31", "朝夕：", 2, 2},
          {"pnl_3jikan_day", "Label32", "昼間：", 1, 1}}},
        {"pnl_3jikan_hour_2",
         4,
         {{"pnl_3jikan_night_2", "Label30_2", "夜間：", 0, 0},
          {"pnl_3jikan_living_2", "Label31_2", "朝夕：", 2, 2},
          {"pnl_3jikan_day_2", "Label32_2", "昼間：", 1, 1}}},
        {"pnl_jikan_hour_s",
         kIndustryBandKind,
         {{"Pnl_jikan_night_s", "Lbl_jikan_night_s", "夜間：", 0, 0},
          {"Pnl_jikan_day_s", "Lbl_jikan_day_s", "昼間：", 1, 1},
          {"Pnl_jikan_peak_s", "LblPeak", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelPeakShift",
         5,
         {{"PanelPeakShiftNight", "LabelNightTimeTitle", "夜間：", 0, 0},
          {"PanelPeakShiftOffPeak", "LabelOffPeakTimeTitle", "オフピーク時間：", 1, 1},
          {"PanelPeakShiftPeak", "LabelPeakTimeTitle", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelFlexibleHighLoad",
         6,
         {{"PanelNightFlexibleHighLoad", "LabelNightSettingTitleFlexibleHighLoad", "夜間：", 0, 0},
          {"PanelDayFlexibleHighLoad", "LabelDaySettingTitleFlexibleHighLoad", "昼間：", 1, 1}}},
        {"PanelFlexibleLowTension",
         7,
         {{"PanelNightFlexibleLowTension", "LabelNightTitleFlexibleLowTension", "夜間：", 0, 0},
          {"PanelDayFlexibleLowTension", "LabelDayTitleFlexibleLowTension", "昼間：", 1, 1}}},
        {"PanelTime3_",
         8,
         {{"PanelNightTime3", "LabelNightTitleTime3", "夜間：", 0, 0},
          {"PanelDayTime3", "LabelDayTitleTime3", "昼間：", 1, 1}}},
        {"PanelTime4_",
         9,
         {{"PanelNightTime4", "LabelNightTitleTime4", "夜間：", 0, 0},
          {"PanelDayTime4", "LabelDayTitleTime4", "昼間：", 1, 1}}},
        {"PanelTime5_",
         10,
         {{"PanelNightTime5", "LabelNightTitleTime5", "夜間：", 0, 0},
          {"PanelDayTime5", "LabelDayTitleTime5", "昼間：", 1, 1}}},
        {"PanelPeakShiftUnit",
         11,
         {{"PanelNightPeakShiftUnit", "LabelNightTitlePeakShiftUnit", "夜間：", 0, 0},
          {"PanelDayPeakShiftUnit", "LabelDayTitlePeakShiftUnit", "昼間：", 1, 1},
          {"PanelPeakPeakShiftUnit", "LabelPeakTitlePeakShiftUnit", "ピーク時間(夏季)：", 2, 2}}},
        {"PanelTime6_",
         12,
         {{"PanelNightTime6", "LabelNightTitleTime6", "夜間：", 0, 0},
          {"PanelDayTime6", "LabelDayTitleTime6", "昼間：", 1, 1}}},
        {"PanelPeakDown",
         13,
         {{"PanelNightPeakDown", "LabelNightTitlePeakDown", "夜間：", 0, 0},
          {"PanelDayPeakDown", "LabelDayTitlePeakDown", "昼間：", 1, 1},
          {"PanelPeakPeakDown", "LabelPeakTitlePeakDown", "ピーク時間(冬)：", 2, 2}}},
        {"PanelTimeLowTension",
         14,
         {{"PanelNightTimeLowTension", "LabelNightTitleTimeLowTension", "夜間：", 0, 0},
          {"PanelDayTimeLowTension", "LabelDayTitleTimeLowTension", "昼間：", 1, 1}}},
        {"PanelPeakLowTension",
         15,
         {{"PanelNotPeakPeakLowTension", "LabelNotPeakTitlePeakLowTension", "その他時間：", 0, 1},
          {"PanelPeakPeakLowTension", "LabelPeakTitlePeakLowTension", "ピーク時間(夏季)：", 1, 2}}},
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
    // The getters need a record that is not const, because storing uses them as well. They get a
    // copy here, so the source stays untouched.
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
            // The captions are made only when the grid is new or has another height; otherwise
            // just the value cells are rewritten.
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
                // An hour whose code has no band keeps the code the strip already had, so the
                // result can depend on what the view held before.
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
    // A control that is missing from the view reads as an empty text, which both parsers refuse,
    // so a missing edit fails the store. The empty string is static because the lambda returns a
    // reference. A missing hour strip is different: it is passed over and the record keeps its
    // hours.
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
                // Season 1 is left to the summer edit of the same band. With 20 typed here and 30
                // there, the array ends as 20, 30, 20, 20.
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
            // The height is tested before any row is indexed. The rows themselves must have the
            // six columns MakeTierGrid gives them.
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
                // The codes are taken as the strip holds them, so showing and then storing can
                // change an hour: a stored 2 in band kind 1 is shown as 1 and comes back as 1.
                std::copy(it->second.Codes.begin(), it->second.Codes.end(), b.Hours(r)->begin());
            }
            break;
        }
        }
        if (!ok) {
            // The caller may pass null when the name of the failing control is of no interest.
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
        // Zero stands for an upper tier that is not used. The bounds 0, 120, 300 pass, as do 0,
        // 120, 0 and 0, 0, 0, but 0, 0, 300 fails because the third tier is set without the
        // second.
        const bool second = b[1] > b[0] || (b[1] == 0 && b[2] == 0);
        const bool third = b[2] == 0 || (b[2] > b[1] && b[2] > b[0]);
        return second && third;
    };
    const auto bordersValid = [](const auto& plan) {
        // A second border of 0 is accepted whatever the first one is; otherwise it must be the
        // larger. A NaN charge fails the comparison and is refused with the negative ones.
        return (plan.SizeLimit[1] > plan.SizeLimit[0] || plan.SizeLimit[1] == 0) &&
               plan.UnitBasicCharge >= 0.0;
    };
    // The tier check covers metered plans 0 and 1 and time plans 0 and 1, and the border check
    // covers time and three-band plans 0 and 1. The result says nothing about the other plans of
    // the record.
    return tiersValid(r.MeteredPlans[0].TierLimit) && tiersValid(r.MeteredPlans[1].TierLimit) &&
           tiersValid(r.TimePlans[0].TierLimit) && tiersValid(r.TimePlans[1].TierLimit) &&
           bordersValid(r.TimePlans[0]) && bordersValid(r.TimePlans[1]) &&
           bordersValid(r.ThreeBandPlans[0]) && bordersValid(r.ThreeBandPlans[1]);
}

} // namespace TariffDialog
