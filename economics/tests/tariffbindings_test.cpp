/*
 * Checks the table that ties the controls of the tariff dialog to fields of a TRecord, in two
 * independent ways. Dump turns the bindings into text with byte offsets, which is compared line by
 * line with a stored file. ListedControls states by hand which control stands for which field, and
 * two tests compare that list with the table in both directions: each listed control must be bound
 * as stated, and each binding must be listed or be a sell ratio. Fields are identified by their
 * address, so both sides of a comparison have to use the same record object.
 */
#include "economics/tariffbindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sstream>

namespace economics_tariffbindings_test_file {

namespace {

using namespace TariffDialog;

// Where a getter reaches into a record: the byte offset of its field, -1
// without a getter. The offsets name the fields independently of how the
// table is written.
long OffsetOf(const void* field, const TRecord& record) {
    // The distance is counted in bytes, hence the char pointers. It means something only for a
    // field inside the given record.
    return static_cast<long>(static_cast<const char*>(field) -
                             reinterpret_cast<const char*>(&record));
}
// The getter is tested before it is called, since a binding fills only the getters of its kind. -1
// cannot be mistaken for a field, as the first one lies at offset 0.
template <class TGetter> long Offset(const TGetter& get, TRecord& record) {
    return get ? OffsetOf(get(record), record) : -1;
}

// One line a binding: its control, kind, exit, the numbers that qualify it and
// the fields it reaches.
std::string Dump(const std::vector<TBinding>& bindings) {
    // One record serves all bindings, so the offsets share one base. Its contents do not matter,
    // because only addresses go into the text.
    auto record = std::make_unique<TRecord>();
    std::ostringstream out;
    for (const TBinding& b : bindings) {
        // Kind and exit are printed as numbers, so reordering their enumerators changes the dump
        // even if the table stays the same. A binding with only a Real getter prints its offset
        // after "real" and -1 after whole, seasons, hours and courses. Any change to this text,
        // even a blank, requires a new stored file.
        out << b.Control << " kind " << static_cast<int>(b.Kind) << " exit "
            << static_cast<int>(b.Exit) << " band " << b.BandKind << " rate " << b.RateIndex
            << (b.IndustryRate ? " industry" : "") << (b.Stored ? "" : " shown") << " tag "
            << b.Tag << " real " << Offset(b.Real, *record) << " whole "
            << Offset(b.Whole, *record) << " seasons " << Offset(b.Seasons, *record)
            << " hours " << Offset(b.Hours, *record) << " courses "
            << Offset(b.Courses, *record);
        // Tiers returns a pair of pointers instead of one field, so it gets two offsets, and the
        // words are left out entirely for bindings without it.
        if (b.Tiers) {
            const TTiers tiers = b.Tiers(*record);
            out << " tiers " << OffsetOf(tiers.Bounds, *record) << ' '
                << OffsetOf(tiers.Prices, *record);
        }
        out << '\n';
    }
    return out.str();
}

TEST(TariffBindings, TheTableBindsTheSameControlsToTheSameFields) {
    // The dump of the table as it stood when it was first written out row by
    // row; the record's layout is that of companytariff.h.
    std::ifstream file(std::string(VSM_TEST_DATA_DIR) + "/tariff/bindings.txt", std::ios::binary);
    ASSERT_TRUE(file) << "no stored dump";
    std::stringstream stored;
    // The file is opened in binary mode and taken byte for byte. If it were saved with CRLF line
    // ends, the carriage return would stay at the end of each wanted line and the first comparison
    // would fail.
    stored << file.rdbuf();
    std::istringstream expected(stored.str());
    std::istringstream actual(Dump(Bindings()));
    std::string want;
    std::string got;
    int line = 0;
    while (std::getline(expected, want)) {
        ++line;
        // Stops the test here, because after a failed read there is no line left to compare.
        ASSERT_TRUE(std::getline(actual, got)) << "the table ends before line " << line;
        // Ends at the first difference: one inserted row shifts all the rows after it, and further
        // messages would only repeat that.
        ASSERT_EQ(got, want) << "line " << line;
    }
    // Catches rows added at the end of the table, which the loop does not see as it runs over the
    // stored lines. With an empty stored file the loop does not run at all, and this check fails
    // as soon as the table has one row.
    EXPECT_FALSE(std::getline(actual, got)) << "the table goes on after line " << line;
}

// ---- the bindings as the dialog's pages list them ----

// A field of the record a control stands for, by its address in one record.
using TField = std::function<const void*(TRecord&)>;
// Makes a getter from a member path, so that VSM_FIELD(MeteredPlans[0].TierLimit) returns the
// address of that array, which is also the address of its first element. The macro is removed
// again after the list.
#define VSM_FIELD(expr) [](TRecord& r) -> const void* { return &(r.expr); }

// One control as the pages list it: its text form, the commit on leaving it,
// the field (for tier grids the bounds, with the prices as second), the band
// editor of an hour strip and the tag of a common price.
struct TListed {
    // Held as a string and not as a pointer, because the names of the three-band pages are put
    // together at run time.
    std::string control;
    TBindingKind kind;
    TExit exit;
    TField field;
    // Empty except for tier grids; the comparison then expects a null second pointer.
    TField second = {};
    // The order of the members matters, as the rows are written as plain braced lists: a row with
    // a band kind or a tag has to fill the places before it, with {} for the second field.
    int bandKind = 0;
    int tag = 0;
    // False for controls that only display a field. Such a control may share its field with the
    // one that stores it.
    bool stored = true;
};

// The pages of the plans with a basic charge pair: power borders (whole),
// basic prices and the unit basic price, by the names of one page.
template <class TPlan>
void AddPair(std::vector<TListed>& rows, std::array<const char*, 5> names,
             TPlan& (*plan)(TRecord&)) {
    // TPlan is deduced from the accessor, so the same code serves any plan type with these three
    // members. Deduction needs a real function pointer, which is why the calls below that pass a
    // lambda put a + before it.
    struct TPick {
        TBindingKind kind;
        std::function<const void*(TRecord&)> field;
    };
    // The order here fixes the order of the names: two power borders, two basic prices, the unit
    // price. The getters capture the accessor by value, so they stay valid after this function
    // returns.
    const TPick picks[5] = {
        {TBindingKind::Whole, [plan](TRecord& r) -> const void* { return &plan(r).SizeLimit[0]; }},
        {TBindingKind::Whole, [plan](TRecord& r) -> const void* { return &plan(r).SizeLimit[1]; }},
        {TBindingKind::Price,
         [plan](TRecord& r) -> const void* { return &plan(r).BasicCharge[0]; }},
        {TBindingKind::Price,
         [plan](TRecord& r) -> const void* { return &plan(r).BasicCharge[1]; }},
        {TBindingKind::Price,
         [plan](TRecord& r) -> const void* { return &plan(r).UnitBasicCharge; }},
    };
    for (int k = 0; k < 5; ++k) {
        rows.push_back({names[static_cast<std::size_t>(k)], picks[k].kind, TExit::Residential,
                        picks[k].field});
    }
}

void AddSeason(std::vector<TListed>& rows, const char* start, const char* end, TField first,
               TField last) {
    // Start and end are both plain whole numbers here, each with a field of its own. Seasons kept
    // as a row of start months do not fit this helper and are listed by hand with the kind
    // EndMonth.
    rows.push_back({start, TBindingKind::Whole, TExit::SeasonMonth, std::move(first)});
    rows.push_back({end, TBindingKind::Whole, TExit::SeasonMonth, std::move(last)});
}

void AddPrice(std::vector<TListed>& rows, const char* control, TField field) {
    // For prices of a residential plan only; the common prices have a different exit and are added
    // directly.
    rows.push_back({control, TBindingKind::Price, TExit::Residential, std::move(field)});
}

void AddHours(std::vector<TListed>& rows, const char* strip, int bandKind, TField field) {
    // A strip has no exit commit of its own, and the band kind says which hour editor belongs to
    // it.
    rows.push_back({strip, TBindingKind::Hours, TExit::None, std::move(field), {}, bandKind});
}

void AddTiers(std::vector<TListed>& rows, const char* grid, bool looped, TField bounds,
              TField prices) {
    // The bounds become the first field and the prices the second, the same order in which Reached
    // returns them. Swapping them at a call makes both comparisons fail.
    rows.push_back({grid, looped ? TBindingKind::LoopedTiers : TBindingKind::FixedTiers,
                    TExit::None, std::move(bounds), std::move(prices)});
}

std::vector<TListed> ListedControls() {
    using K = TBindingKind;
    // A new binding needs a row here as well as a line in the stored dump; without the row, the
    // reverse test reports its control as not listed.
    std::vector<TListed> rows;
    // Common prices: buying and selling (tag 0), the fuel adjustments (tag 1).
    rows.push_back({"edt_nenryo", K::Price, TExit::CommonPrice, VSM_FIELD(ResidentialFuelAdjustment),
                    {}, 0, 1});
    // Tag and band kind are left at 0 here, while the fuel adjustment rows set the tag to 1.
    rows.push_back({"Edt_KWTanka", K::Price, TExit::CommonPrice, VSM_FIELD(ResidentialPrice)});
    rows.push_back(
        {"Edt_UridenTanka", K::Price, TExit::CommonPrice, VSM_FIELD(ResidentialSellPrice)});
    rows.push_back({"Edt_nenryo_s", K::Price, TExit::CommonPrice, VSM_FIELD(IndustryFuelAdjustment),
                    {}, 0, 1});
    rows.push_back({"Edt_KWTanka_s", K::Price, TExit::CommonPrice, VSM_FIELD(IndustryPrice)});
    rows.push_back(
        {"Edt_UridenTanka_s", K::Price, TExit::CommonPrice, VSM_FIELD(IndustrySellPrice)});

    // Metered lighting A, B and C.
    AddPrice(rows, "edt_min_pay", VSM_FIELD(MeteredPlans[0].MinimumCharge));
    AddTiers(rows, "StringGrid1", true, VSM_FIELD(MeteredPlans[0].TierLimit),
             VSM_FIELD(MeteredPlans[0].TierPrice));
    // The course grid stands for the whole plan, not for one member. Its address is that of the
    // start of the plan, so another stored control bound to a member lying right there would count
    // as a clash in the uniqueness test.
    rows.push_back({"SGrdJuryoBBasePrices", K::Courses, TExit::None, VSM_FIELD(MeteredPlans[1])});
    AddTiers(rows, "StringGrid4", true, VSM_FIELD(MeteredPlans[1].TierLimit),
             VSM_FIELD(MeteredPlans[1].TierPrice));
    AddPrice(rows, "edt_amp_tanka", VSM_FIELD(MeteredPlans[2].UnitBasicCharge));
    AddTiers(rows, "StringGrid2", true, VSM_FIELD(MeteredPlans[2].TierLimit),
             VSM_FIELD(MeteredPlans[2].TierPrice));

    // Time-band lighting 1 to 5: the first two with looped grids.
    struct TTimePage {
        // Names in the order AddPair expects: borders 1 and 2, basic prices 1 and 2, unit price.
        std::array<const char*, 5> pair;
        const char* grid;
        bool looped;
        const char* night;
        const char* strip;
        int bandKind;
    };
    // The band kinds 1, 3, 8, 9 and 10 have gaps, because 2 and 4 belong to the three-band pages
    // and 5 to 7 to the pages after them. They are therefore written out and cannot be computed
    // from the index.
    const TTimePage time[5] = {
        {{"edt_yoryo1", "edt_yoryo2", "edt_kihon1", "edt_kihon2", "edt_kihon3"}, "StringGrid3",
         true, "edt_yakan", "pnl_jikan_hour", 1},
        {{"edt_yoryo1_2", "edt_yoryo2_2", "edt_kihon1_2", "edt_kihon2_2", "edt_kihon3_2"},
         "StringGrid3_2", true, "edt_yakan_2", "pnl_jikan_hour_2", 3},
        {{"EditPowerBorder1Time3", "EditPowerBorder2Time3", "EditBasicPrice1Time3",
          "EditBasicPrice2Time3", "EditBasicUnitPriceTime3"},
         "StringGridDayPriceTime3", false, "EditNightPriceTime3", "PanelTime3_", 8},
        {{"EditPowerBorder1Time4", "EditPowerBorder2Time4", "EditBasicPrice1Time4",
          "EditBasicPrice2Time4", "EditBasicUnitPriceTime4"},
         "StringGridDayPriceTime4", false, "EditNightPriceTime4", "PanelTime4_", 9},
        {{"EditPowerBorder1Time5", "EditPowerBorder2Time5", "EditBasicPrice1Time5",
          "EditBasicPrice2Time5", "EditBasicUnitPriceTime5"},
         "StringGridDayPriceTime5", false, "EditNightPriceTime5", "PanelTime5_", 10},
    };
    using TTimeOf = TTimeLightingPlan& (*)(TRecord&);
    // One function for each index: a plain function pointer cannot carry k, and AddPair takes
    // nothing else. Entry k has to match page k of the table above.
    const TTimeOf timeOf[5] = {
        [](TRecord& r) -> TTimeLightingPlan& { return r.TimePlans[0]; },
        [](TRecord& r) -> TTimeLightingPlan& { return r.TimePlans[1]; },
        [](TRecord& r) -> TTimeLightingPlan& { return r.TimePlans[2]; },
        [](TRecord& r) -> TTimeLightingPlan& { return r.TimePlans[3]; },
        [](TRecord& r) -> TTimeLightingPlan& { return r.TimePlans[4]; },
    };
    for (int k = 0; k < 5; ++k) {
        // A copy of the pointer, which the lambdas below capture by value. Capturing timeOf by
        // reference would leave them dangling once the list is returned.
        const TTimeOf of = timeOf[k];
        AddPair(rows, time[k].pair, of);
        // The address of the whole array equals that of its first element, so it compares equal to
        // a bounds or prices pointer at the start of the array.
        AddTiers(rows, time[k].grid, time[k].looped,
                 [of](TRecord& r) -> const void* { return &of(r).TierLimit; },
                 [of](TRecord& r) -> const void* { return &of(r).TierPrice; });
        AddPrice(rows, time[k].night, [of](TRecord& r) -> const void* { return &of(r).NightPrice; });
        AddHours(rows, time[k].strip, time[k].bandKind,
                 [of](TRecord& r) -> const void* { return &of(r).HourBands; });
    }

    // Three-band lighting 1 and 2.
    for (int k = 0; k < 2; ++k) {
        // The second page uses the names of the first with a suffix: edt_3jikan_yoryo1 becomes
        // edt_3jikan_yoryo1_2.
        const std::string x = k == 0 ? "" : "_2";
        using TOf = TThreeBandLightingPlan& (*)(TRecord&);
        // Each lambda is turned into the same pointer type, so both branches give one kind of
        // value that AddPair can take.
        const TOf of = k == 0 ? TOf{[](TRecord& r) -> TThreeBandLightingPlan& {
                                     return r.ThreeBandPlans[0];
                                 }}
                              : TOf{[](TRecord& r) -> TThreeBandLightingPlan& {
                                     return r.ThreeBandPlans[1];
                                 }};
        const std::string names[5] = {"edt_3jikan_yoryo1" + x, "edt_3jikan_yoryo2" + x,
                                      "edt_3jikan_kihon1" + x, "edt_3jikan_kihon2" + x,
                                      "edt_3jikan_kihon3" + x};
        // Names outlive the rows: copied into them.
        const std::size_t first = rows.size();
        // AddPair takes literals, so it gets empty names first, and the loop then writes the
        // composed ones into the five rows starting at first. Those rows must still be the last
        // ones when the loop runs.
        AddPair(rows, {"", "", "", "", ""}, of);
        for (int n = 0; n < 5; ++n) {
            rows[first + static_cast<std::size_t>(n)].control = names[n];
        }
        const char* bands[3] = {"day", "living", "night"};
        for (int b = 0; b < 3; ++b) {
            // Index 1 of a band's prices is summer. Both b and the accessor are captured by value,
            // as the getter runs long after the loop has ended.
            rows.push_back({"edt_3jikan_" + std::string(bands[b]) + "_summer" + x, K::Price,
                            TExit::Residential, [of, b](TRecord& r) -> const void* {
                                return &of(r).BandPrice[static_cast<std::size_t>(b)][1];
                            }});
            // Bound to the whole price row of the band, whose address is that of element 0. It
            // therefore differs from the summer price at element 1, and the two controls do not
            // count as storing one field.
            rows.push_back({"edt_3jikan_" + std::string(bands[b]) + x, K::OtherSeasons,
                            TExit::Residential, [of, b](TRecord& r) -> const void* {
                                return &of(r).BandPrice[static_cast<std::size_t>(b)];
                            }});
        }
        rows.push_back({"edt_summer_start_month" + x, K::Whole, TExit::SeasonMonth,
                        [of](TRecord& r) -> const void* { return &of(r).SeasonStart[1]; }});
        // The end control is tied to SeasonStart[2], an entry for a start month, and so has the
        // kind EndMonth where the start control has Whole.
        rows.push_back({"edt_summer_end_month" + x, K::EndMonth, TExit::SeasonMonth,
                        [of](TRecord& r) -> const void* { return &of(r).SeasonStart[2]; }});
        rows.push_back({"pnl_3jikan_hour" + x, K::Hours, TExit::None,
                        [of](TRecord& r) -> const void* { return &of(r).HourBands; }, {},
                        k == 0 ? 2 : 4});
    }

    // Peak-shift lighting.
    AddPair(rows, {"EditBasicPowerBorder1", "EditBasicPowerBorder2", "EditBasicPrice1",
                   "EditBasicPrice2", "EditBasicUnitPrice"},
            +[](TRecord& r) -> TPeakShiftPlan& { return r.PeakShiftPlans[0]; });
    AddPrice(rows, "EditPeakUnitPrice", VSM_FIELD(PeakShiftPlans[0].PeakPrice));
    // Tier limits and prices here form a fixed grid, unlike the looped grids of the metered plans.
    AddTiers(rows, "StringGridOffPeakUnitPrice", false, VSM_FIELD(PeakShiftPlans[0].TierLimit),
             VSM_FIELD(PeakShiftPlans[0].TierPrice));
    AddPrice(rows, "EditNightUnitPrice", VSM_FIELD(PeakShiftPlans[0].NightPrice));
    AddSeason(rows, "EditPeakShiftSummerStart", "EditPeakShiftSummerEnd",
              VSM_FIELD(PeakShiftPlans[0].Summer.Start), VSM_FIELD(PeakShiftPlans[0].Summer.End));
    // From here on each hour strip has a band kind not used by another page; two strips with the
    // same number would point to one editor.
    AddHours(rows, "PanelPeakShift", 5, VSM_FIELD(PeakShiftPlans[0].HourBands));

    // Low-tension power by season, and its high-load twin.
    AddPrice(rows, "EditBasicPriceSeasonLowTension",
             VSM_FIELD(SeasonLowTensionPlans[0].UnitBasicCharge));
    AddPrice(rows, "EditSummerPriceSeasonLowTension",
             VSM_FIELD(SeasonLowTensionPlans[0].SummerPrice));
    AddPrice(rows, "EditNotSummerPriceSeasonLowTension",
             VSM_FIELD(SeasonLowTensionPlans[0].OtherPrice));
    AddSeason(rows, "EditSummerStartSeasonLowTension", "EditSummerEndSeasonLowTension",
              VSM_FIELD(SeasonLowTensionPlans[0].Summer.Start),
              VSM_FIELD(SeasonLowTensionPlans[0].Summer.End));
    // The twin uses the same plan type in the same array, and only the index 1 separates it. A
    // getter copied with index 0 would make two controls store one field.
    AddPrice(rows, "EditBasicPriceLowTensionHighLoad",
             VSM_FIELD(SeasonLowTensionPlans[1].UnitBasicCharge));
    AddPrice(rows, "EditSummerPriceLowTensionHighLoad",
             VSM_FIELD(SeasonLowTensionPlans[1].SummerPrice));
    AddPrice(rows, "EditNotSummerPriceLowTensionHighLoad",
             VSM_FIELD(SeasonLowTensionPlans[1].OtherPrice));
    AddSeason(rows, "EditSummerStartLowTensionHighLoad", "EditSummerEndLowTensionHighLoad",
              VSM_FIELD(SeasonLowTensionPlans[1].Summer.Start),
              VSM_FIELD(SeasonLowTensionPlans[1].Summer.End));

    // Flexible high-load contract.
    AddPair(rows, {"EditBasicPowerBorderFlexibleHighLoad1", "EditBasicPowerBorderFlexibleHighLoad2",
                   "EditBasicPriceFlexibleHighLoad1", "EditBasicPriceFlexibleHighLoad2",
                   "EditBasicPriceFlexibleHighLoad3"},
            +[](TRecord& r) -> TFlexibleHighLoadPlan& { return r.FlexibleHighLoadPlans[0]; });
    AddPrice(rows, "EditSummerPriceFlexibleHighLoad",
             VSM_FIELD(FlexibleHighLoadPlans[0].DaySummerPrice));
    AddPrice(rows, "EditNotSummerPriceFlexibleHighLoad",
             VSM_FIELD(FlexibleHighLoadPlans[0].DayOtherPrice));
    AddPrice(rows, "EditNightPriceFlexibleHighLoad", VSM_FIELD(FlexibleHighLoadPlans[0].NightPrice));
    AddSeason(rows, "EditSummerStartFlexibleHighLoad", "EditSummerEndFlexibleHighLoad",
              VSM_FIELD(FlexibleHighLoadPlans[0].Summer.Start),
              VSM_FIELD(FlexibleHighLoadPlans[0].Summer.End));
    // In this plan the hour strip stands beside the summer months, so the day price has a summer
    // and an other value while the night price has only one.
    AddHours(rows, "PanelFlexibleHighLoad", 6, VSM_FIELD(FlexibleHighLoadPlans[0].HourBands));

    // Flexible low-tension power.
    AddPrice(rows, "EditBasicPriceFlexibleLowTension",
             VSM_FIELD(FlexibleLowTensionPlans[0].UnitBasicCharge));
    // The prices match the flexible high-load contract, but there are no power borders, so only
    // the unit basic charge is listed and AddPair is not used.
    AddPrice(rows, "EditSummerPriceFlexibleLowTension",
             VSM_FIELD(FlexibleLowTensionPlans[0].DaySummerPrice));
    AddPrice(rows, "EditNotSummerPriceFlexibleLowTension",
             VSM_FIELD(FlexibleLowTensionPlans[0].DayOtherPrice));
    AddPrice(rows, "EditNightPriceFlexibleLowTension",
             VSM_FIELD(FlexibleLowTensionPlans[0].NightPrice));
    AddSeason(rows, "EditSummerStartFlexibleLowTension", "EditSummerEndFlexibleLowTension",
              VSM_FIELD(FlexibleLowTensionPlans[0].Summer.Start),
              VSM_FIELD(FlexibleLowTensionPlans[0].Summer.End));
    AddHours(rows, "PanelFlexibleLowTension", 7, VSM_FIELD(FlexibleLowTensionPlans[0].HourBands));

    // Peak-shift lighting 2.
    AddPair(rows, {"EditPowerBorder1PeakShiftUnit", "EditPowerBorder2PeakShiftUnit",
                   "EditBasicPrice1PeakShiftUnit", "EditBasicPrice2PeakShiftUnit",
                   "EditBasicUnitPricePeakShiftUnit"},
            +[](TRecord& r) -> TPeakShiftUnitPlan& { return r.PeakShiftUnitPlans[0]; });
    AddPrice(rows, "EditPeakPricePeakShiftUnit", VSM_FIELD(PeakShiftUnitPlans[0].PeakPrice));
    // Three single prices for peak, day and night: this page has no tier grid, unlike the first
    // peak-shift page.
    AddPrice(rows, "EditDayPricePeakShiftUnit", VSM_FIELD(PeakShiftUnitPlans[0].DayPrice));
    AddPrice(rows, "EditNightPricePeakShiftUnit", VSM_FIELD(PeakShiftUnitPlans[0].NightPrice));
    AddSeason(rows, "EditSummerStartPeakShiftUnit", "EditSummerEndPeakShiftUnit",
              VSM_FIELD(PeakShiftUnitPlans[0].Summer.Start),
              VSM_FIELD(PeakShiftUnitPlans[0].Summer.End));
    AddHours(rows, "PanelPeakShiftUnit", 11, VSM_FIELD(PeakShiftUnitPlans[0].HourBands));

    // Time-band lighting 6, with its day limit.
    AddPair(rows, {"EditPowerBorder1Time6", "EditPowerBorder2Time6", "EditBasicPrice1Time6",
                   "EditBasicPrice2Time6", "EditBasicUnitPriceTime6"},
            +[](TRecord& r) -> TTimeLimitPlan& { return r.TimeLimitPlans[0]; });
    AddPrice(rows, "EditDayPriceTime6", VSM_FIELD(TimeLimitPlans[0].DayPrice));
    AddPrice(rows, "EditNightPriceTime6", VSM_FIELD(TimeLimitPlans[0].NightPrice));
    // A limit and not a price, hence the kind Whole; it is added directly because AddPrice would
    // set the kind Price.
    rows.push_back({"EditDayPriceLimitTime6", K::Whole, TExit::Residential,
                    VSM_FIELD(TimeLimitPlans[0].DayLimit)});
    AddHours(rows, "PanelTime6_", 12, VSM_FIELD(TimeLimitPlans[0].HourBands));

    // Peak-down time-band lighting.
    AddPair(rows, {"EditPowerBorder1PeakDown", "EditPowerBorder2PeakDown",
                   "EditBasicPrice1PeakDown", "EditBasicPrice2PeakDown",
                   "EditBasicUnitPricePeakDown"},
            +[](TRecord& r) -> TPeakDownPlan& { return r.PeakDownPlans[0]; });
    AddPrice(rows, "EditPeakPricePeakDown", VSM_FIELD(PeakDownPlans[0].PeakPrice));
    AddPrice(rows, "EditNightPricePeakDown", VSM_FIELD(PeakDownPlans[0].NightPrice));
    // This plan holds two tier tables, winter and the rest of the year, and each grid needs its
    // own pair of bounds and prices.
    AddTiers(rows, "StringGridWinterPricePeakDown", false,
             VSM_FIELD(PeakDownPlans[0].WinterTierLimit), VSM_FIELD(PeakDownPlans[0].WinterTierPrice));
    AddTiers(rows, "StringGridNotWinterPricePeakDown", false,
             VSM_FIELD(PeakDownPlans[0].OtherTierLimit), VSM_FIELD(PeakDownPlans[0].OtherTierPrice));
    // The season of this plan is winter, where the other pages with AddSeason have summer.
    AddSeason(rows, "EditWinterStartPeakDown", "EditWinterEndPeakDown",
              VSM_FIELD(PeakDownPlans[0].Winter.Start), VSM_FIELD(PeakDownPlans[0].Winter.End));
    AddHours(rows, "PanelPeakDown", 13, VSM_FIELD(PeakDownPlans[0].HourBands));

    // Low-tension power, and by time band.
    AddPrice(rows, "EditBasicPriceLowTension", VSM_FIELD(LowTensionPlans[0].UnitBasicCharge));
    // One energy price for all hours and months, so neither a season nor an hour strip follows.
    AddPrice(rows, "EditUnitPriceLowTension", VSM_FIELD(LowTensionPlans[0].EnergyPrice));
    AddPrice(rows, "EditBasicPriceTimeLowTension",
             VSM_FIELD(TimeLowTensionPlans[0].UnitBasicCharge));
    AddPrice(rows, "EditDayPriceTimeLowTension", VSM_FIELD(TimeLowTensionPlans[0].DayPrice));
    AddPrice(rows, "EditNightPriceTimeLowTension", VSM_FIELD(TimeLowTensionPlans[0].NightPrice));
    // Only the plan by time band has a strip; the plain low-tension plan above shares nothing with
    // it but the page group.
    AddHours(rows, "PanelTimeLowTension", 14, VSM_FIELD(TimeLowTensionPlans[0].HourBands));

    // High-load-factor lighting.
    AddPair(rows, {"EditPowerBorder1SeasonHighLoad", "EditPowerBorder2SeasonHighLoad",
                   "EditBasicPrice1SeasonHighLoad", "EditBasicPrice2SeasonHighLoad",
                   "EditBasicUnitPriceSeasonHighLoad"},
            +[](TRecord& r) -> TSeasonHighLoadPlan& { return r.SeasonHighLoadPlans[0]; });
    AddPrice(rows, "EditSummerPriceSeasonHighLoad", VSM_FIELD(SeasonHighLoadPlans[0].SummerPrice));
    AddPrice(rows, "EditNotSummerPriceSeasonHighLoad", VSM_FIELD(SeasonHighLoadPlans[0].OtherPrice));
    // The price depends on the season alone, so there are months but no hour strip.
    AddSeason(rows, "EditSummerStartSeasonHighLoad", "EditSummerEndSeasonHighLoad",
              VSM_FIELD(SeasonHighLoadPlans[0].Summer.Start),
              VSM_FIELD(SeasonHighLoadPlans[0].Summer.End));

    // Low-tension power by season and time band.
    AddPair(rows, {"EditPowerBorder1PeakLowTension", "EditPowerBorder2PeakLowTension",
                   "EditBasicPrice1PeakLowTension", "EditBasicPrice2PeakLowTension",
                   "EditBasicUnitPricePeakLowTension"},
            +[](TRecord& r) -> TPeakLowTensionPlan& { return r.PeakLowTensionPlans[0]; });
    AddPrice(rows, "EditPeakPricePeakLowTension", VSM_FIELD(PeakLowTensionPlans[0].PeakPrice));
    AddPrice(rows, "EditNotPeakPricePeakLowTension", VSM_FIELD(PeakLowTensionPlans[0].OtherPrice));
    AddSeason(rows, "EditSummerStartPeakLowTension", "EditSummerEndPeakLowTension",
              VSM_FIELD(PeakLowTensionPlans[0].Summer.Start),
              VSM_FIELD(PeakLowTensionPlans[0].Summer.End));
    // The highest band kind written as a number in this list; the industrial strip uses a named
    // constant.
    AddHours(rows, "PanelPeakLowTension", 15, VSM_FIELD(PeakLowTensionPlans[0].HourBands));

    // The industrial panel: its hour strip and summer of the season-and-time
    // plans; the months of the season plans are shown only.
    AddHours(rows, "pnl_jikan_hour_s", kIndustryBandKind, VSM_FIELD(IndustryHourBands));
    // This pair stores the industrial summer months. As on the three-band pages, the end is tied
    // to the start entry at index 2 and has the kind EndMonth.
    rows.push_back({"Edt_summer_start2", K::Whole, TExit::SeasonMonth,
                    VSM_FIELD(IndustrySeasonStart[1])});
    rows.push_back({"Edt_summer_end2", K::EndMonth, TExit::SeasonMonth,
                    VSM_FIELD(IndustrySeasonStart[2])});
    // The same two fields as the pair before, but with stored set to false and without an exit.
    // Were they marked as stored, the uniqueness test would report both.
    rows.push_back({"Edt_summer_start", K::Whole, TExit::None, VSM_FIELD(IndustrySeasonStart[1]),
                    {}, 0, 0, false});
    rows.push_back({"Edt_summer_end", K::EndMonth, TExit::None, VSM_FIELD(IndustrySeasonStart[2]),
                    {}, 0, 0, false});
    return rows;
}
#undef VSM_FIELD

// The first field a binding reaches and, for a tier grid, its prices.
std::pair<const void*, const void*> Reached(const TBinding& b, TRecord& record) {
    // Returns the first getter that is set, in this order. Should a binding have several, the
    // others show only in the dump, which prints all of them.
    if (b.Real) {
        return {b.Real(record), nullptr};
    }
    if (b.Whole) {
        return {b.Whole(record), nullptr};
    }
    if (b.Seasons) {
        return {b.Seasons(record), nullptr};
    }
    if (b.Tiers) {
        // Both pointers come from one call on the given record, so they can be compared with the
        // addresses a listed row gives for the same record.
        const TTiers tiers = b.Tiers(record);
        return {tiers.Bounds, tiers.Prices};
    }
    if (b.Hours) {
        return {b.Hours(record), nullptr};
    }
    if (b.Courses) {
        return {b.Courses(record), nullptr};
    }
    // Two nulls cannot match a listed field, so a listed control bound to nothing fails its
    // comparison.
    return {nullptr, nullptr};
}

TEST(TariffBindings, EveryListedControlReachesItsOwnField) {
    auto record = std::make_unique<TRecord>();
    const std::vector<TListed> listed = ListedControls();
    for (const TListed& row : listed) {
        const TBinding* b = FindBinding(row.control);
        // Stops before the pointer is used, so an unknown name ends the test at that control.
        ASSERT_NE(b, nullptr) << row.control;
        EXPECT_EQ(b->Kind, row.kind) << row.control;
        EXPECT_EQ(b->Exit, row.exit) << row.control;
        EXPECT_EQ(b->Stored, row.stored) << row.control;
        EXPECT_EQ(b->BandKind, row.bandKind) << row.control;
        EXPECT_EQ(b->Tag, row.tag) << row.control;
        // The same record goes to the binding and to the listed getters below. With two records
        // even a correct binding would give different addresses.
        const auto [field, second] = Reached(*b, *record);
        EXPECT_EQ(field, row.field(*record)) << row.control;
        // Expects null for a row without a second field, so a control that unexpectedly has tier
        // prices fails too.
        EXPECT_EQ(second, row.second ? row.second(*record) : nullptr) << row.control;
    }
}

TEST(TariffBindings, EveryBindingIsListedOrASellRatioAndNoTwoStoreOneField) {
    const std::vector<TListed> listed = ListedControls();
    auto record = std::make_unique<TRecord>();
    // Keyed by field address, with the control that stores it as the value, so that a clash can
    // name both controls.
    std::map<const void*, std::string> stored;
    int ratios = 0;
    for (const TBinding& b : Bindings()) {
        // The comparison is by exact name; upper and lower case count, as in edt_nenryo and
        // Edt_nenryo_s.
        const bool isListed = std::any_of(listed.begin(), listed.end(), [&](const TListed& row) {
            return row.control == b.Control;
        });
        if (b.Kind == TBindingKind::Ratio) {
            // The run-time sell-ratio edits: annual, four seasons, twelve months.
            EXPECT_FALSE(isListed) << b.Control;
            EXPECT_EQ(b.Exit, TExit::Ratio) << b.Control;
            const std::string prefix = b.IndustryRate ? "_s" : "";
            const int i = b.RateIndex;
            // Index 0 is the year, 1 to 4 the seasons and 5 to 16 the months, and the number in
            // the name starts at 0 in each group. So 4 gives U_Season_edt3, 5 gives U_Month_edt0,
            // and 16 on the industrial side gives U_Month_edt_s11.
            const std::string expected = i == 0  ? "U_Year_edt" + prefix
                                         : i < 5 ? "U_Season_edt" + prefix + std::to_string(i - 1)
                                                 : "U_Month_edt" + prefix + std::to_string(i - 5);
            EXPECT_EQ(b.Control, expected);
            ++ratios;
            // Ratios are checked by name and exit only and take no part in the list or in the
            // uniqueness check.
            continue;
        }
        EXPECT_TRUE(isListed) << b.Control;
        const void* field = Reached(b, *record).first;
        if (b.Stored) {
            // emplace keeps an existing entry and returns it, so on a clash the message names the
            // control that came first. Bindings that are only shown are left out, since they share
            // fields on purpose.
            const auto [at, fresh] = stored.emplace(field, b.Control);
            EXPECT_TRUE(fresh) << b.Control << " stores the field of " << at->second;
        }
    }
    // Residential and industrial each have 1 + 4 + 12 = 17 ratios, 34 together.
    EXPECT_EQ(ratios, 2 * (1 + 4 + 12));
    // Adds what the name checks cannot see: a control bound twice but only shown passes all of
    // them and still makes the table one row too long. The 34 has to follow the ratio count above.
    EXPECT_EQ(Bindings().size(), listed.size() + 34u);
}

} // namespace

} // namespace economics_tariffbindings_test_file
