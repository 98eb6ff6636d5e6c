/*
 * Keeps the control state of a three-page economy graph settings dialog in step with one chart
 * configuration per page. The constructor reads the configurations from the plots, LoadControls
 * turns them into checks, colours and texts, and the click and exit handlers write single changes
 * back. The plots themselves change only in Accept, SaveKsk and AutoAdjustRanges, which end in or
 * pass through ApplyConfigs. Axis numbers depend on which series are switched on, so most methods
 * look an axis up by its series. Range limits live both as edit texts and in the configuration,
 * and each change must keep the two equal.
 */
#include "graphs/ecographsettings.h"

#include "core/inputcheck.h"
#include "core/moneyscale.h"
#include "core/numformat.h"
#include "core/numutil.h"
#include "graphs/plotchart.h"
#include "yield/channels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The yearly page uses the first two titles; the other pages give their single vertical axis the
// last one.
const char* const kEcoEnergyAxisTitle = "電　力　量　　[kWh]";
const char* const kEcoPaymentAxisTitle = "電気料金\t　 [円]";
const char* const kEcoMoneyAxisTitle = "電気料金　　　 [円]";

namespace {
namespace ecographsettings_detail {

constexpr int kVertical = 1;
constexpr int kHorizontal = 0;
constexpr double kRangeLimit = 10000000000.0;
constexpr double kMaxAngleDegrees = 45.0;
constexpr double kMaxPeriodYears = 120.0;

// The first number is the series in the chart and also the channel in the data rows. On this page
// and the charges page it equals the position in the table, which AdjustYearly and AdjustCharges
// rely on.
const TEcoGraphSeries kYearlySeries[] = {
    {0, "ChkPVPower", "PnlPVPower", 0xCC3333, 1},
    {1, "ChkLordPower", "PnlLordPower", 0x33CC33, 1},
    {2, "ChkYearlyPayment", "PnlYearlyPayment", 0x6666FF, 0},
};
// Here the position differs from the series number: position 0 is series 1. Series 0 is the time
// on the horizontal axis, so code for this page must go through the table.
const TEcoGraphSeries kRecoverySeries[] = {
    {1, "ChkCost", "PnlCost", 0x99FFFF, 0},
    {2, "ChkIncome", "PnlIncome", 0xFF9999, 0},
};
const TEcoGraphSeries kChargeSeries[] = {
    {0, "ChkSoldPower", "PnlSoldPower", 0xFF9999, 1},
    {1, "ChkBoughtPower", "PnlBoughtPower", 0x99FF99, 1},
    {2, "ChkChargePayment", "PnlChargePayment", 0x6666FF, 0},
};

// In the order of the kEdt constants, each minimum at an even index with its maximum right after
// it. RuleOf (edit / 2), RangeExit (edit % 2) and each use of minEdit + 1 depend on this pairing.
const char* const kRangeEditNames[kEcoRangeEditCount] = {
    "EdtPowerMin", "EdtPowerMax", "EdtYearlyPaymentMin", "EdtYearlyPaymentMax", "EdtCostMin",
    "EdtCostMax",  "EdtPriceMin", "EdtPriceMax",         "EdtTimePeriodMin",    "EdtTimePeriodMax"};

// What leaving a range edit does: the page, direction and series whose axis
// it sets (the first that exists), its limits, rounding and gap.
struct TRangeRule {
    int page;
    int dir;
    std::vector<int> series;
    bool energy; // hundredths, "#0.00"; else whole units, "#0"
    bool period; // 0 <= v <= 120; else 0 <= v < 10000000000
};

TRangeRule RuleOf(int edit) {
    switch (edit / 2) {
    case 0:
        return {kEcoPageYearly, kVertical, {0, 1}, true, false};
    case 1:
        return {kEcoPageYearly, kVertical, {2}, false, false};
    case 2:
        return {kEcoPageRecovery, kVertical, {1, 2}, false, false};
    case 3:
        return {kEcoPageCharges, kVertical, {0, 1, 2}, false, false};
    default:
        return {kEcoPageRecovery, kHorizontal, {0}, false, true};
    }
}

// The page's money range edits (its first, the minimum).
int MoneyEditOf(int page) {
    return page == kEcoPageYearly     ? kEdtYearlyPaymentMin
           : page == kEcoPageRecovery ? kEdtCostMin
                                      : kEdtPriceMin;
}

// False for text that is no number and for infinite or NaN results. In the latter case value has
// already been overwritten, so callers must test the result before they use it.
bool ParseValue(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

// The largest value of a channel over the first 12 rows; 0 when none is positive.
double MaxOfFirstYear(const std::vector<Tch_data>& rows, int channel) {
    double best = 0.0;
    for (std::size_t i = 0; i < rows.size() && i < 12; ++i) {
        best = std::max(best, rows[i].values[static_cast<std::size_t>(channel)]);
    }
    return best;
}

// A row outside the table and a negative amount both count as 0, which AdjustRecovery takes as
// nothing to fit a range to.
double ValueAtRow(const std::vector<Tch_data>& rows, int row, int channel) {
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return 0.0;
    }
    return std::max(0.0,
                    rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(channel)]);
}

// The number of five-year steps the payback chart stretches over.
double PaybackSteps(int paybackMonths) {
    return std::ceil(paybackMonths * 1.5 / 12 * 0.2);
}

// The default chart of a page, as a new project starts with it.
constexpr int kDefaultChartAxes = 6;
// RestoreFactory reads and SaveKsk writes these same files, so saving replaces what a later
// restore brings back.
std::string DefaultChartPath(const std::string& programFolder, int page) {
    return programFolder + "/Env_data/Cost" + std::to_string(page) + ".ksk";
}

std::string Degrees(float radians) {
    return FormatFixed(radians * 180.0 / std::numbers::pi, 2);
}

} // namespace ecographsettings_detail
} // namespace

namespace egs = ecographsettings_detail;

// A page other than the first two gets the charges table, as in Plot, MoneyEditOf and AdjustRange.
const TEcoGraphSeries* EcoGraphPageSeries(int page, int& count) {
    switch (page) {
    case kEcoPageYearly:
        count = 3;
        return egs::kYearlySeries;
    case kEcoPageRecovery:
        count = 2;
        return egs::kRecoverySeries;
    default:
        count = 3;
        return egs::kChargeSeries;
    }
}

const char* EcoRangeEditName(int edit) {
    return edit >= 0 && edit < kEcoRangeEditCount ? egs::kRangeEditNames[edit] : "";
}

// Five years a step, at most 100: 100 months of payback show 15 years. A negative payback counts
// as 0 and gives 0 years.
int EcoDisplayPeriodYears(int paybackMonths) {
    const double years = egs::PaybackSteps(std::max(paybackMonths, 0)) * 5;
    return years >= 100 ? 100 : static_cast<int>(years);
}

// The same period in months, at most 1200: 100 months of payback give 3 * 60 = 180.
int EcoAutoRangeMonths(int paybackMonths) {
    const double months = egs::PaybackSteps(std::max(paybackMonths, 0)) * 60;
    return months > 1200 ? 1200 : static_cast<int>(months);
}

// Does not know which edit the text belongs to, so the tighter limit of 120 years for the period
// edits is applied only in RangeExit.
bool EcoRangeTextValid(const std::string& text) {
    return CheckInputValue(text, egs::kRangeLimit, 0.0, InputRangeOpenHigh, InputKindNumber);
}

bool EcoAngleTextValid(const std::string& text) {
    return CheckInputValue(text, egs::kMaxAngleDegrees, 0.0, InputRangeClosed, InputKindNumber);
}

// FillUnitCombo must run before UpdateUnitLabel, which reads the unit text it sets. ResetControls
// touches neither the units nor the configurations just read; the charts' own settings appear in
// the controls only after LoadControls.
TEcoGraphSettings::TEcoGraphSettings(const TCurrency& currency, const TEconomyGraphTables& tables,
                                     TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                                     TGraphPlotEconomy& charges)
    : currency_(currency), tables_(tables), yearly_(yearly), recovery_(recovery),
      charges_(charges) {
    for (int page = 0; page < kEcoPageCount; ++page) {
        Page(page).unitScale = Plot(page).GetUnitScale();
        FillUnitCombo(page);
        UpdateUnitLabel(page);
        Config(page).ReadFromPlot(Plot(page));
    }
    ResetControls();
}

TGraphPlotEconomy& TEcoGraphSettings::Plot(int page) const {
    return page == kEcoPageYearly ? yearly_ : page == kEcoPageRecovery ? recovery_ : charges_;
}

// Scale 2 is offered only for yen, and only where the unit is shown; it goes in at position 2 so
// the list stays in scale order. A plot whose scale is not in the list leaves the unit text empty.
void TEcoGraphSettings::FillUnitCombo(int page) {
    TEcoGraphPageState& s = Page(page);
    s.unitItems = {ScaleText(0), ScaleText(1), ScaleText(3)};
    s.unitShown = !currency_.BeginsWithDigit();
    if (s.unitShown && currency_.IsYen()) {
        s.unitItems.insert(s.unitItems.begin() + 2, ScaleText(2));
    }
    const std::string wanted = ScaleText(Plot(page).GetUnitScale());
    const bool listed =
        std::find(s.unitItems.begin(), s.unitItems.end(), wanted) != s.unitItems.end();
    s.unitText = listed ? wanted : std::string();
}

void TEcoGraphSettings::UpdateUnitLabel(int page) {
    TEcoGraphPageState& s = Page(page);
    s.unitLabel = MoneyUnitText(ScaleKindFromText(s.unitText), currency_);
}

void TEcoGraphSettings::EnableRange(int minEdit, bool enabled) {
    rangeEnabled[static_cast<std::size_t>(minEdit)] = enabled;
    rangeEnabled[static_cast<std::size_t>(minEdit + 1)] = enabled;
}

void TEcoGraphSettings::SetRangeText(int edit, double value, int decimals) {
    rangeText[static_cast<std::size_t>(edit)] = FormatFixed(value, decimals);
}

// Text that is no number counts as 0, so an axis built from it still gets a finite limit.
double TEcoGraphSettings::RangeValue(int edit) const {
    double value = 0.0;
    return egs::ParseValue(rangeText[static_cast<std::size_t>(edit)], value) ? value : 0.0;
}

// Sets the controls only and leaves the configurations alone. loading_ goes back to its former
// value rather than to false, so a call made during a load does not lift the guard early.
void TEcoGraphSettings::ResetControls() {
    const bool wasLoading = loading_;
    loading_ = true;
    for (int page = 0; page < kEcoPageCount; ++page) {
        TEcoGraphPageState& s = Page(page);
        int count = 0;
        const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
        for (int i = 0; i < kEcoPageSeries; ++i) {
            s.checked[static_cast<std::size_t>(i)] = false;
            // Positions past the page's table have no series, so their colour is just cleared.
            s.colors[static_cast<std::size_t>(i)] = i < count ? table[i].standardColor : 0;
        }
        s.is3D = false;
        s.anglesEnabled = false;
        s.angleJouge = FormatFixed(0.0, 2);
        s.angleSayu = FormatFixed(0.0, 2);
        s.barLayout = 0;
        s.gridType = 0;
    }
    SetRangeText(kEdtPowerMin, 0.0, 2);
    SetRangeText(kEdtPowerMax, 100.0, 2);
    for (const int edit : {kEdtYearlyPaymentMin, kEdtCostMin, kEdtPriceMin}) {
        SetRangeText(edit, 0.0, 0);
        SetRangeText(edit + 1, 100.0, 0);
    }
    SetRangeText(kEdtTimePeriodMin, 0.0, 0);
    SetRangeText(kEdtTimePeriodMax, 10.0, 0);
    rangeEnabled.fill(false);
    loading_ = wasLoading;
}

// LoadPage sets only what it finds in the configuration, so the reset must come first. While
// loading_ is set, SeriesClicked and BarLayoutClicked do not write half-loaded controls back.
void TEcoGraphSettings::LoadControls() {
    ResetControls();
    loading_ = true;
    for (int page = 0; page < kEcoPageCount; ++page) {
        LoadPage(page);
    }
    loading_ = false;
}

void TEcoGraphSettings::LoadPage(int page) {
    TEcoGraphPageState& s = Page(page);
    const TEcoGraphConfig& config = Config(page);
    int count = 0;
    const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
    for (int i = 0; i < count; ++i) {
        int axis = -1;
        // Having an axis is what marks a series as switched on; one without keeps the unchecked
        // state and standard colour from the reset.
        if (!config.FindSeriesAxis(egs::kVertical, table[i].series, axis)) {
            continue;
        }
        s.checked[static_cast<std::size_t>(i)] = true;
        TColor color = 0;
        config.GetSeriesColor(egs::kVertical, table[i].series, color);
        s.colors[static_cast<std::size_t>(i)] = color;
        // On the yearly page series 0 and 1 use the power edits with two decimals; all else uses
        // the page's money edits in whole units.
        const bool energy = page == kEcoPageYearly && table[i].series != 2;
        const int minEdit = energy ? kEdtPowerMin : egs::MoneyEditOf(page);
        EnableRange(minEdit, true);
        SetRangeText(minEdit, config.GetAxisMin(egs::kVertical, axis), energy ? 2 : 0);
        SetRangeText(minEdit + 1, config.GetAxisMax(egs::kVertical, axis), energy ? 2 : 0);
    }
    if (page == kEcoPageRecovery) {
        int axis = -1;
        if (config.FindSeriesAxis(egs::kHorizontal, 0, axis)) {
            SetRangeText(kEdtTimePeriodMin, 0.0, 0);
            // The period shown is worked out from the payback time and not read from the axis.
            SetRangeText(kEdtTimePeriodMax, EcoDisplayPeriodYears(tables_.paybackMonths), 0);
        }
    }
    if (page != kEcoPageRecovery) {
        int first = -1;
        int second = -1;
        // The series with the lower order is in front, so 1 means series 1 is. If either order is
        // missing the layout stays 0.
        s.barLayout =
            config.GetSeriesOrder(0, first) && config.GetSeriesOrder(1, second) && first >= second
                ? 1
                : 0;
    }
    s.gridType = config.GetAlignAxes();
    s.is3D = config.is3D;
    s.angleJouge = egs::Degrees(config.GetElevation());
    s.angleSayu = egs::Degrees(config.GetAzimuth());
    s.anglesEnabled = s.is3D;
}

// Rebuilds all vertical axes of the page from the checks. Clearing them loses their limits, so
// these are taken again from the range edits, whose texts must be up to date by now. An axis has
// to be added before series are assigned to it.
void TEcoGraphSettings::SeriesClicked(int page) {
    if (loading_) {
        return;
    }
    TEcoGraphPageState& s = Page(page);
    TEcoGraphConfig& config = Config(page);
    int count = 0;
    const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
    const auto on = [&](int i) { return s.checked[static_cast<std::size_t>(i)]; };
    const auto add = [&](int i, int axis) {
        config.SetSeriesKind(egs::kVertical, table[i].series, table[i].kind);
        config.AssignSeriesToAxis(egs::kVertical, table[i].series, axis);
        config.SetSeriesColor(egs::kVertical, table[i].series,
                              s.colors[static_cast<std::size_t>(i)]);
    };
    const auto addAxis = [&](int axis, int minEdit, const char* title) {
        EnableRange(minEdit, true);
        config.AddAxis(egs::kVertical, axis);
        config.SetAxisMin(egs::kVertical, axis, RangeValue(minEdit));
        config.SetAxisMax(egs::kVertical, axis, RangeValue(minEdit + 1));
        config.SetAxisTitle(egs::kVertical, axis, title);
    };
    // Both ranges are switched off first; addAxis switches on again those whose axis is built.
    if (page == kEcoPageYearly) {
        EnableRange(kEdtPowerMin, false);
    }
    EnableRange(egs::MoneyEditOf(page), false);
    config.ClearAxes(egs::kVertical);
    if (page == kEcoPageYearly) {
        // The payment axis is number 0 when it stands alone and 1 when an energy axis comes before
        // it.
        int paymentAxis = 0;
        if (on(0) || on(1)) {
            addAxis(0, kEdtPowerMin, kEcoEnergyAxisTitle);
            for (int i = 0; i < 2; ++i) {
                if (on(i)) {
                    add(i, 0);
                }
            }
            paymentAxis = 1;
        }
        if (on(2)) {
            addAxis(paymentAxis, kEdtYearlyPaymentMin, kEcoPaymentAxisTitle);
            add(2, paymentAxis);
        }
        return;
    }
    bool any = false;
    for (int i = 0; i < count; ++i) {
        any = any || on(i);
    }
    // With nothing checked the page stays without vertical axes and its range edits stay disabled.
    if (!any) {
        return;
    }
    addAxis(0, egs::MoneyEditOf(page), kEcoMoneyAxisTitle);
    for (int i = 0; i < count; ++i) {
        if (on(i)) {
            add(i, 0);
        }
    }
}

// Stores the text of a range edit as an axis limit and shows what the axis then holds, so refused
// input falls back to the former limit. Without an axis for any series of the rule nothing
// changes.
void TEcoGraphSettings::RangeExit(int edit, const std::string& text) {
    if (edit < 0 || edit >= kEcoRangeEditCount) {
        return;
    }
    const egs::TRangeRule rule = egs::RuleOf(edit);
    TEcoGraphConfig& config = Config(rule.page);
    int axis = -1;
    bool found = false;
    for (const int series : rule.series) {
        if (config.FindSeriesAxis(rule.dir, series, axis)) {
            found = true;
            break;
        }
    }
    if (!found) {
        return;
    }
    const bool isMax = edit % 2 == 1;
    const int minEdit = edit - (isMax ? 1 : 0);
    double value = 0.0;
    const bool accepted = egs::ParseValue(text, value) && value >= 0 &&
                          (rule.period ? value <= egs::kMaxPeriodYears : value < egs::kRangeLimit);
    if (accepted) {
        // Cuts extra digits off instead of rounding: 12.349 becomes 12.34. The 0.001 makes up for
        // binary fractions: 0.29 * 100 comes out just below 29 and would otherwise be cut to 0.28.
        const double stored =
            rule.energy ? std::floor(value * 100 + 0.001) / 100 : std::floor(value + 0.001);
        if (isMax) {
            config.SetAxisMax(rule.dir, axis, stored);
        } else {
            config.SetAxisMin(rule.dir, axis, stored);
        }
    }
    const int decimals = rule.energy ? 2 : 0;
    SetRangeText(edit,
                 isMax ? config.GetAxisMax(rule.dir, axis) : config.GetAxisMin(rule.dir, axis),
                 decimals);
    // The maximum must exceed the minimum by at least this gap. The maximum gives way whichever
    // edit was left: with minimum 50, entering a maximum of 20 stores 51. Both texts are then
    // rewritten, since the other edit may have changed too.
    const double gap = rule.energy ? 0.1 : 1.0;
    const double lo = config.GetAxisMin(rule.dir, axis);
    if (config.GetAxisMax(rule.dir, axis) < lo + gap) {
        config.SetAxisMax(rule.dir, axis, lo + gap);
        const int both = rule.period ? 0 : 2;
        SetRangeText(minEdit, lo, both);
        SetRangeText(minEdit + 1, lo + gap, both);
    }
}

// Takes 0 to 45 degrees, cut to two decimals, and stores radians. The text is written back from
// the configuration, so refused input returns to the former angle. jouge selects the elevation,
// otherwise the azimuth is set.
void TEcoGraphSettings::AngleExit(int page, bool jouge, const std::string& text) {
    TEcoGraphPageState& s = Page(page);
    TEcoGraphConfig& config = Config(page);
    double degrees = 0.0;
    if (egs::ParseValue(text, degrees) && degrees >= 0 && degrees <= egs::kMaxAngleDegrees) {
        const double rounded = std::floor(degrees * 100 + 0.001) / 100;
        const auto radians = static_cast<float>(rounded * std::numbers::pi / 180.0);
        if (jouge) {
            config.SetElevation(radians);
        } else {
            config.SetAzimuth(radians);
        }
    }
    (jouge ? s.angleJouge : s.angleSayu) =
        egs::Degrees(jouge ? config.GetElevation() : config.GetAzimuth());
}

void TEcoGraphSettings::Is3DClicked(int page, bool on) {
    Config(page).is3D = on;
    Page(page).is3D = on;
    Page(page).anglesEnabled = on;
}

// The shown choice is updated even while loading, but the configuration only afterwards. Both
// series need an order, and the swap happens only when the present order is the opposite one, so
// choosing the same item twice does not turn it back.
void TEcoGraphSettings::BarLayoutClicked(int page, int item) {
    Page(page).barLayout = item;
    if (loading_ || page == kEcoPageRecovery) {
        return;
    }
    TEcoGraphConfig& config = Config(page);
    int first = -1;
    int second = -1;
    int axis = -1;
    if (!config.GetSeriesOrder(0, first) || !config.GetSeriesOrder(1, second) ||
        !config.FindSeriesAxis(egs::kVertical, 0, axis)) {
        return;
    }
    // Item 0 puts series 0 in front (the lower order), item 1 series 1.
    if ((item == 0 && first > second) || (item == 1 && first < second)) {
        config.SwapSeriesOrder(axis, first, second);
    }
}

void TEcoGraphSettings::GridTypeClicked(int page, int item) {
    Page(page).gridType = item;
    Config(page).SetAlignAxes(item);
}

// index is the position in the page's table, not the series number: on the recovery page 0 colours
// series 1. The colour is also kept in the page state, from where SeriesClicked applies it when
// the series is switched on later.
void TEcoGraphSettings::SetSeriesColor(int page, int index, TColor color) {
    int count = 0;
    const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
    if (index < 0 || index >= count) {
        return;
    }
    Page(page).colors[static_cast<std::size_t>(index)] = color;
    Config(page).SetSeriesColor(egs::kVertical, table[index].series, color);
}

void TEcoGraphSettings::DefaultColors(int page) {
    int count = 0;
    const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
    for (int i = 0; i < count; ++i) {
        SetSeriesColor(page, i, table[i].standardColor);
    }
}

// Factor from the plot's present money scale to the one chosen in the unit list: with divisors 1
// and 1000 it is 0.001.
double TEcoGraphSettings::UnitRatio(int page) const {
    const TEcoGraphPageState& s = pages[static_cast<std::size_t>(page)];
    return ScaleDivisor(Plot(page).GetUnitScale()) / ScaleDivisor(ScaleKindFromText(s.unitText));
}

// Fits the energy and payment ranges to the checked series over the first 12 rows. Energy values
// that are all 0 or less leave that range as it was.
void TEcoGraphSettings::AdjustYearly() {
    const TEcoGraphPageState& s = Page(kEcoPageYearly);
    TEcoGraphConfig& config = Config(kEcoPageYearly);
    double most = 0.0;
    int axis = -1;
    bool found = false;
    for (int i = 0; i < 2; ++i) {
        if (!s.checked[static_cast<std::size_t>(i)]) {
            continue;
        }
        most = std::max(most, egs::MaxOfFirstYear(tables_.yearly, i));
        int seriesAxis = -1;
        if (config.FindSeriesAxis(egs::kVertical, i, seriesAxis)) {
            axis = seriesAxis;
            found = true;
        }
    }
    if (found && most > 0) {
        SetRangeText(kEdtPowerMin, 0.0, 2);
        SetRangeText(kEdtPowerMax, CeilToNiceValue(most), 2);
        config.SetAxisMin(egs::kVertical, axis, 0.0);
        // Read back from the text, so the axis gets exactly the rounded value that the edit shows.
        config.SetAxisMax(egs::kVertical, axis, RangeValue(kEdtPowerMax));
    }
    if (!s.checked[2]) {
        return;
    }
    SetRangeText(kEdtYearlyPaymentMin, 0.0, 0);
    const double f = egs::MaxOfFirstYear(tables_.yearly, 2) * UnitRatio(kEcoPageYearly);
    // Below 1 the text would round to few or no whole units, so 1 is used and the axis keeps some
    // height even when the year's payments are 0.
    rangeText[kEdtYearlyPaymentMax] = f >= 1 ? FormatFixed(CeilToNiceValue(f), 0) : "1";
    int savingAxis = -1;
    if (config.FindSeriesAxis(egs::kVertical, 2, savingAxis)) {
        config.SetAxisMin(egs::kVertical, savingAxis, 0.0);
        config.SetAxisMax(egs::kVertical, savingAxis, RangeValue(kEdtYearlyPaymentMax));
    }
}

// The page's series share one axis, so the largest value of all checked series sets the maximum.
// Without a checked series on an axis, or without a positive value, the range stays as it is.
void TEcoGraphSettings::AdjustCharges() {
    const TEcoGraphPageState& s = Page(kEcoPageCharges);
    TEcoGraphConfig& config = Config(kEcoPageCharges);
    double most = 0.0;
    int axis = -1;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        if (!s.checked[static_cast<std::size_t>(i)]) {
            continue;
        }
        most = std::max(most, egs::MaxOfFirstYear(tables_.charges, i));
        int seriesAxis = -1;
        if (config.FindSeriesAxis(egs::kVertical, i, seriesAxis)) {
            axis = seriesAxis;
            found = true;
        }
    }
    if (!found || most <= 0) {
        return;
    }
    SetRangeText(kEdtPriceMin, 0.0, 0);
    const double f = most * UnitRatio(kEcoPageCharges);
    rangeText[kEdtPriceMax] = f >= 1 ? FormatFixed(CeilToNiceValue(f), 0) : "1";
    config.SetAxisMin(egs::kVertical, axis, 0.0);
    config.SetAxisMax(egs::kVertical, axis, RangeValue(kEdtPriceMax));
}

void TEcoGraphSettings::AdjustRecovery() {
    const TEcoGraphPageState& s = Page(kEcoPageRecovery);
    TEcoGraphConfig& config = Config(kEcoPageRecovery);
    // Without costs (a negative period) the graph spans all its hundred years.
    const bool noCosts = tables_.paybackMonths < 0;
    // Also the row read below, so without costs it is the last one: 1201 rows give 1200 months. An
    // empty table would give -1 and is raised to 0.
    const int months =
        noCosts ? std::clamp(static_cast<int>(tables_.monthly.size()) - 1, 0, 1200)
                : EcoAutoRangeMonths(tables_.paybackMonths);
    SetRangeText(kEdtTimePeriodMin, 0.0, 0);
    SetRangeText(kEdtTimePeriodMax, months / 12.0, 0);
    int periodAxis = -1;
    if (config.FindSeriesAxis(egs::kHorizontal, 0, periodAxis)) {
        config.SetAxisMin(egs::kHorizontal, periodAxis, 0.0);
        config.SetAxisMax(egs::kHorizontal, periodAxis, RangeValue(kEdtTimePeriodMax));
    }
    double most = 0.0;
    int axis = -1;
    bool found = false;
    int count = 0;
    const TEcoGraphSeries* table = EcoGraphPageSeries(kEcoPageRecovery, count);
    for (int i = 0; i < count; ++i) {
        if (!s.checked[static_cast<std::size_t>(i)]) {
            continue;
        }
        // Only the row at the end of the period counts, not the ones before it.
        most = std::max(most, egs::ValueAtRow(tables_.monthly, months, table[i].series));
        int seriesAxis = -1;
        if (config.FindSeriesAxis(egs::kVertical, table[i].series, seriesAxis)) {
            axis = seriesAxis;
            found = true;
        }
    }
    if (found && most <= 0 && noCosts) {
        // Nothing paid and nothing saved: no range of money to keep (the
        // graph then shows the one value 0).
        SetRangeText(kEdtCostMin, 0.0, 0);
        SetRangeText(kEdtCostMax, 0.0, 0);
        config.SetAxisMin(egs::kVertical, axis, 0.0);
        config.SetAxisMax(egs::kVertical, axis, 0.0);
        return;
    }
    // Keeps the former money range; the period set above stays changed.
    if (!found || most <= 0) {
        return;
    }
    SetRangeText(kEdtCostMin, 0.0, 0);
    SetRangeText(kEdtCostMax, CeilToNiceValue(most * UnitRatio(kEcoPageRecovery)), 0);
    config.SetAxisMin(egs::kVertical, axis, 0.0);
    config.SetAxisMax(egs::kVertical, axis, RangeValue(kEdtCostMax));
}

void TEcoGraphSettings::AdjustRange(int page) {
    if (page == kEcoPageYearly) {
        AdjustYearly();
    } else if (page == kEcoPageRecovery) {
        AdjustRecovery();
    } else {
        AdjustCharges();
    }
}

// Carries the page's money range over to another unit and then fits it to the data. The new unit
// text must be set first, as both the label and UnitRatio read it.
void TEcoGraphSettings::UnitChanged(int page, const std::string& text) {
    TEcoGraphPageState& s = Page(page);
    s.unitText = text;
    UpdateUnitLabel(page);
    const int newScale = ScaleKindFromText(text);
    // unitScale is still the old scale here: going from divisor 1 to 1000 turns a limit of 50000
    // into 50.
    const double ratio = ScaleDivisor(s.unitScale) / ScaleDivisor(newScale);
    const int minEdit = egs::MoneyEditOf(page);
    for (const int edit : {minEdit, minEdit + 1}) {
        SetRangeText(edit, RangeValue(edit) * ratio, 2);
    }
    s.unitScale = newScale;
    // RangeExit brings the converted texts into the configuration, with its cutting and its
    // minimum gap.
    RangeExit(minEdit, rangeText[static_cast<std::size_t>(minEdit)]);
    RangeExit(minEdit + 1, rangeText[static_cast<std::size_t>(minEdit + 1)]);
    AdjustRange(page);
}

// A page whose file cannot be loaded keeps its configuration, and the result is then false. Only
// configurations change; the controls show them after LoadControls.
bool TEcoGraphSettings::RestoreFactory(const std::string& programFolder) {
    bool all = true;
    for (int page = 0; page < kEcoPageCount; ++page) {
        TGraphPlotEconomy chart(nullptr, 0, false, egs::kDefaultChartAxes);
        if (chart.LoadFromFile(egs::DefaultChartPath(programFolder, page))) {
            Config(page).ReadFromPlot(chart);
        } else {
            all = false;
        }
    }
    return all;
}

// Applies the configurations first because the files are written from the plots, so the open plots
// take on the settings as well.
bool TEcoGraphSettings::SaveKsk(const std::string& programFolder) {
    ApplyConfigs();
    bool all = true;
    for (int page = 0; page < kEcoPageCount; ++page) {
        // The call stands before && so that the remaining pages are still saved after one has
        // failed.
        all = Plot(page).SaveToFile(egs::DefaultChartPath(programFolder, page)) && all;
    }
    return all;
}

void TEcoGraphSettings::ApplyConfigs() {
    for (int page = 0; page < kEcoPageCount; ++page) {
        Config(page).ApplyToPlot(Plot(page));
    }
}

// Hands everything to the plots: the scale, the unit text of the money channels, then the
// configurations. On the yearly page only channel 2 is money, so the energy channels keep their
// units.
void TEcoGraphSettings::Accept() {
    for (int page = 0; page < kEcoPageCount; ++page) {
        Plot(page).SetUnitScaleFromText(Page(page).unitText);
    }
    const auto setUnit = [](TGraphPlotEconomy& plot, int channel, const std::string& text) {
        plot.dataRow.units[static_cast<std::size_t>(channel)] = FitUnitText(text);
    };
    setUnit(yearly_, 2, Page(kEcoPageYearly).unitLabel);
    for (const int channel : {1, 2}) {
        setUnit(recovery_, channel, Page(kEcoPageRecovery).unitLabel);
    }
    for (const int channel : {0, 1, 2}) {
        setUnit(charges_, channel, Page(kEcoPageCharges).unitLabel);
    }
    ApplyConfigs();
}

// kind 0 fits all pages, 1 the yearly, 2 the recovery and 3 the charges page. The controls must be
// loaded first, since the fitting looks only at checked series and a fresh object has none.
void TEcoGraphSettings::AutoAdjustRanges(int kind) {
    LoadControls();
    if (kind == 0 || kind == 1) {
        AdjustYearly();
    }
    if (kind == 0 || kind == 2) {
        AdjustRecovery();
    }
    if (kind == 0 || kind == 3) {
        AdjustCharges();
    }
    ApplyConfigs();
}

// Rebuilds the vertical axes of the charges page from the series it already shows, which gives it
// one titled money axis. SeriesClicked needs the checks loaded and loading_ off, as LoadControls
// leaves them; AutoAdjustRanges then loads the rebuilt state again and fits it.
void TEcoGraphSettings::RebuildForOldDocument() {
    ResetControls();
    LoadControls();
    SeriesClicked(kEcoPageCharges);
    AutoAdjustRanges(0);
}

// The temporary settings object needs no Accept, because AutoAdjustRanges writes the fitted ranges
// to the plots itself.
void AutoAdjustEconomyPlots(const TCurrency& currency, const TEconomyGraphTables& tables,
                            TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                            TGraphPlotEconomy& charges) {
    TEcoGraphSettings(currency, tables, yearly, recovery, charges).AutoAdjustRanges(0);
}

void RebuildEconomyPlotsForOldDocument(const TCurrency& currency, const TEconomyGraphTables& tables,
                                       TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                                       TGraphPlotEconomy& charges) {
    TEcoGraphSettings(currency, tables, yearly, recovery, charges).RebuildForOldDocument();
}
