/*
 * Holds the editable state of the power chart's settings and the rules that keep it consistent.
 * Control values are kept as texts and flags beside config, a working copy of the chart's
 * configuration, so edits reach the chart only through ApplyToChart. Fill turns config into
 * control values; the click and exit methods change config and then rewrite the texts from it.
 * AdjustRanges derives axis ranges from the calculated results, and StreamClicked rebuilds the
 * axes from the checked streams. Accept stores the outcome in the chart and in Twatt, and
 * AutoAdjust does the whole round without a dialog.
 */
#include "graphs/wattgraphsettings.h"

#include "core/numformat.h"
#include "core/numutil.h"
#include "graphs/plotchart.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/reportcalculator.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

// One row per stream in dialog order: channel, check box name, panel name, default colour, group.
// Streams of one group must stay adjacent, because they share one axis and StreamClicked closes a
// group at the first row of another. The control rate must stay last, as the form hides the last
// row.
const std::array<TWattStream, kWattStreamCount> kWattStreamTable = {{
    {5, "ChkPVPower", "PnlPVPower", 0xFF0000, kWattGroupPower},
    {6, "ChkInvPower", "PnlInvPower", 0x0000FF, kWattGroupPower},
    {1, "ChkIncIrradiance", "PnlIncIrradiance", 0x00FFFF, kWattGroupIrradiance},
    {2, "ChkHoliIrradiance", "PnlHoliIrradiance", 0x0080FF, kWattGroupIrradiance},
    {0, "ChkNorIrradiance", "PnlNorIrradiance", 0x8080FF, kWattGroupIrradiance},
    {7, "ChkVoltage", "PnlVoltage", 0x008000, kWattGroupVoltage},
    {8, "ChkCurrent", "PnlCurrent", 0x808000, kWattGroupCurrent},
    {9, "ChkPVHeat", "PnlPVHeat", 0xFF80FF, kWattGroupTemperature},
    {10, "ChkTemperature", "PnlTemperature", 0x000000, kWattGroupTemperature},
    {11, "ChkEfficiency", "PnlEfficiency", 0xCCCCCC, kWattGroupEfficiency},
    {45, "ChkLimiting", "PnlLimiting", 0x800080, kWattGroupControlRate},
}};

// These three are row positions in the table above, not channels: row 10 holds channel 45, row 0
// channel 5 and row 1 channel 6. They have to follow when rows are moved.
constexpr int kWattControlStream = 10;
constexpr int kWattPvPowerStream = 0;
constexpr int kWattAcPowerStream = 1;
// Control rates in percent. Above 1000 the edit shows kWattNoRateText in place of the number, 110
// is the fixed top when the control rate is the standard, and 10000 is the axis top used when no
// capacity is known to calculate one.
constexpr double kWattRateMaxShown = 1000.0;
constexpr double kWattRateStandardMax = 110.0;
constexpr double kWattRateUnknownMax = 10000.0;

std::string WattFormat(double value) {
    return FormatFixed(value, 2);
}

// A number, or false for any other text.
bool WattParse(const std::string& text, double& value) {
    try {
        value = ParseNumber(text);
        // Infinity and NaN are refused although they are parsed, since they would spoil axis
        // arithmetic. The output is already written in that case, so callers may use it only after
        // a true result.
        return std::isfinite(value);
    } catch (const EConvertError&) {
        return false;
    }
}

// A whole number (digits with an optional sign and blanks around), or false.
bool WattParseInt(const std::string& text, int& value) {
    double v = 0.0;
    // The bound of 1e9 keeps the cast within the range of int. A text that parses to 12 is taken,
    // while 12.5 fails the comparison with its floor.
    if (!WattParse(text, v) || v != std::floor(v) || std::abs(v) > 1e9) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

double WattDegrees(float radians) {
    return static_cast<double>(radians) * 180.0 / std::numbers::pi;
}

// The last stream of each group closes it: the group's axis gets its title.
bool WattClosesGroup(int stream) {
    // The test for the last row stands first, so the lookup of stream + 1 stays inside the table.
    // Row 0 is followed by another power stream and closes nothing; row 1 is followed by
    // irradiance and closes the power group.
    return stream == kWattStreamCount - 1 ||
           kWattStreamTable[static_cast<std::size_t>(stream)].group !=
               kWattStreamTable[static_cast<std::size_t>(stream + 1)].group;
}

} // namespace

const std::array<TWattStream, kWattStreamCount>& WattStreams() {
    return kWattStreamTable;
}

int WattStreamOfChannel(int channel) {
    // AdjustRanges walks through channel numbers, and some have no row here: channel 3 gives -1,
    // channel 45 gives 10.
    for (int i = 0; i < kWattStreamCount; ++i) {
        if (kWattStreamTable[static_cast<std::size_t>(i)].channel == channel) {
            return i;
        }
    }
    return -1;
}

const char* WattGroupMinEdit(int group) {
    // The names stand in the order of the group constants, because the group number is the index.
    // WattGroupMaxEdit relies on the same order.
    static const char* const names[kWattGroupCount] = {
        "EdtPowerMin", "EdtIrradianceMin", "EdtVoltageMin", "EdtCurrentMin",
        "EdtHeatMin",  "EdtEfficiencyMin", "EdtLimitingMin"};
    return group >= 0 && group < kWattGroupCount ? names[group] : "";
}

const char* WattGroupMaxEdit(int group) {
    static const char* const names[kWattGroupCount] = {
        "EdtPowerMax", "EdtIrradianceMax", "EdtVoltageMax", "EdtCurrentMax",
        "EdtHeatMax",  "EdtEfficiencyMax", "EdtLimitingMax"};
    return group >= 0 && group < kWattGroupCount ? names[group] : "";
}

TWattLimit WattGroupLimit(int group, int chartKind) {
    switch (group) {
    case kWattGroupIrradiance:
        // Irradiance is the one group whose limit depends on the chart: up to 10 for kind 0 and up
        // to 10000 for the others.
        return {0.0, chartKind == 0 ? 10.0 : 10000.0};
    case kWattGroupTemperature:
        return {-50.0, 1000.0};
    case kWattGroupEfficiency:
    case kWattGroupControlRate:
        return {0.0, 1000.0};
    // Power, voltage and current share this range, and so does an unknown group number.
    default:
        return {0.0, 10000000.0};
    }
}

std::string WattGroupTitle(int group, int chartKind) {
    const auto& t = Translation::Texts().WattGraphTitle;
    switch (group) {
    case kWattGroupPower:
        return chartKind == 0 ? t.PowerDay : t.PowerPeriod;
    case kWattGroupIrradiance:
        return chartKind == 0 ? t.IrradianceDay : t.IrradiancePeriod;
    case kWattGroupVoltage:
        return t.Voltage;
    case kWattGroupCurrent:
        return t.Current;
    case kWattGroupTemperature:
        return t.Temperature;
    case kWattGroupEfficiency:
        return t.Efficiency;
    default:
        return t.ControlRate;
    }
}

int WattChartAxesOfKind(int chartKind) {
    // The number of axes a chart of this kind is created with. RestoreFactory needs it to set up a
    // chart before reading a file into it.
    return chartKind == 0 ? 8 : 6;
}

TWattGraphSettings::TWattGraphSettings(Twatt& watt, Tgraph_plot& chart)
    : watt_(watt), chart_(chart) {
    // config is read once here, and ResetControls gives the controls neutral values. Until Fill
    // has run, the texts and ticks do not describe the chart.
    config.ReadFrom(chart_, watt_);
    ResetControls();
}

int TWattGraphSettings::ChartKind() const {
    const int kind = chart_.GetPlotKind();
    // Any plot kind other than 1 or 2 counts as 0, so the result is always a valid index from 0 to
    // 2 for graphAutoRange.
    return kind == 1 || kind == 2 ? kind : 0;
}

int TWattGraphSettings::ChartAxes() const {
    // The smaller of the axes present and the axes declared. A negative axisCount is raised to 0
    // first, as it would otherwise turn into a huge unsigned number and lose the comparison.
    return static_cast<int>(
        std::min(chart_.axes.size(), static_cast<std::size_t>(std::max(chart_.axisCount, 0))));
}

bool TWattGraphSettings::OffersControlRate(const std::string& language) const {
    return language == "JPN" && ChartKind() == 0;
}

void TWattGraphSettings::ResetControls() {
    for (int i = 0; i < kWattStreamCount; ++i) {
        colors[static_cast<std::size_t>(i)] =
            kWattStreamTable[static_cast<std::size_t>(i)].defaultColor;
    }
    checked.fill(false);
    is3D = false;
    angleJouge = WattFormat(0.0);
    angleSayu = WattFormat(0.0);
    anglesEnabled = false;
    for (int g = 0; g < kWattGroupCount; ++g) {
        minText[static_cast<std::size_t>(g)] = WattFormat(0.0);
        maxText[static_cast<std::size_t>(g)] = WattFormat(100.0);
    }
    rangeEnabled.fill(false);
}

int TWattGraphSettings::GroupAxis(int group) const {
    // Streams of a group share an axis, so the first one found on an axis answers for the whole
    // group. The result is -1 when none of them is shown, and callers then leave config alone.
    for (const TWattStream& s : kWattStreamTable) {
        int axis = -1;
        if (s.group == group && config.FindSeriesAxis(1, s.channel, axis) && axis >= 0) {
            return axis;
        }
    }
    return -1;
}

void TWattGraphSettings::UpdateEnabled() {
    adjustEnabled = !autoRange;
    for (int g = 0; g < kWattGroupCount; ++g) {
        // A range can be typed only when it is not automatic and the group has an axis to receive
        // it.
        rangeEnabled[static_cast<std::size_t>(g)] = !autoRange && GroupAxis(g) >= 0;
    }
}

void TWattGraphSettings::Fill() {
    // The steps below go from weak to strong sources: defaults, then values remembered for hidden
    // streams, then what the chart really shows. Later steps overwrite earlier ones, so their
    // order decides the result.
    ResetControls();
    for (int i = 0; i < kWattStreamCount; ++i) {
        int axis = -1;
        checked[static_cast<std::size_t>(i)] =
            config.FindSeriesAxis(1, kWattStreamTable[static_cast<std::size_t>(i)].channel, axis) &&
            axis >= 0;
    }
    if (config.HasNondisplaySeries()) {
        // Hidden streams have no axis, so their colour and range come from the list
        // AppendHiddenStreams wrote. If a group has both a hidden and a shown stream, the range
        // set here is replaced further down by the one of the real axis.
        for (int i = 0; i < kWattStreamCount; ++i) {
            if (checked[static_cast<std::size_t>(i)]) {
                continue;
            }
            const TWattStream& s = kWattStreamTable[static_cast<std::size_t>(i)];
            colors[static_cast<std::size_t>(i)] =
                config.GetNondisplayColor(s.channel, colors[static_cast<std::size_t>(i)]);
            minText[static_cast<std::size_t>(s.group)] =
                WattFormat(config.GetNondisplayLower(s.channel));
            maxText[static_cast<std::size_t>(s.group)] =
                WattFormat(config.GetNondisplayUpper(s.channel));
        }
    }
    for (int i = 0; i < kWattStreamCount; ++i) {
        const TWattStream& s = kWattStreamTable[static_cast<std::size_t>(i)];
        TColor color = 0;
        if (config.GetSeriesColor(1, s.channel, color)) {
            colors[static_cast<std::size_t>(i)] = color;
        }
    }
    // Switched off for the moment, so the stored axis ranges are loaded as they are. The flag's
    // real value follows at the end, once all other fields are filled.
    autoRange = false;
    UpdateEnabled();
    for (int i = 0; i < kWattStreamCount; ++i) {
        const TWattStream& s = kWattStreamTable[static_cast<std::size_t>(i)];
        int axis = -1;
        if (!config.FindSeriesAxis(1, s.channel, axis) || axis < 0) {
            continue;
        }
        const double max = config.GetAxisMax(1, axis);
        minText[static_cast<std::size_t>(s.group)] = WattFormat(config.GetAxisMin(1, axis));
        // A control rate axis above 1000 is shown as kWattNoRateText; an axis top of 1250, for
        // example, gives the text and not 1250.00.
        maxText[static_cast<std::size_t>(s.group)] =
            s.group == kWattGroupControlRate && max > kWattRateMaxShown ? kWattNoRateText
                                                                        : WattFormat(max);
    }
    gridType = config.GetAlignAxes();
    is3D = config.is3D;
    anglesEnabled = is3D;
    // The configuration keeps angles in radians, the edits show degrees with two decimals.
    angleSayu = WattFormat(WattDegrees(config.GetAzimuth()));
    angleJouge = WattFormat(WattDegrees(config.GetElevation()));
    const TGraphRect& rect = config.GetPlotArea();
    for (int side = 0; side < 4; ++side) {
        plotAreaText[static_cast<std::size_t>(side)] =
            std::to_string(rect[static_cast<std::size_t>(side)]);
    }
    int position = 0;
    // The spacing is shown as the distance from the plot area to the first extra axis on that
    // side, axis 2 on the left and axis 3 on the right. With the plot's left edge at 120 and axis
    // 2 at 80, the left text is 40.
    leftMarginText = std::to_string(config.GetAxisPosition(2, position) ? rect[0] - position
                                                                        : (640 - rect[2]) / 3);
    rightMarginText =
        std::to_string(config.GetAxisPosition(3, position) ? position - rect[2] : rect[0] / 3);
    // The standard is known before the automatic ranges run; clearing the
    // automatic range clears it, and the flag sets it again afterwards.
    controlRateStandard = watt_.graphControlRateReference;
    // The flag is kept separately for each chart kind. If it is on, AutoRangeClicked recalculates
    // at once, so the ranges loaded above can already be replaced when the form appears.
    autoRange = watt_.graphAutoRange[static_cast<std::size_t>(ChartKind())];
    AutoRangeClicked();
    controlRateStandard = watt_.graphControlRateReference;
}

bool TWattGraphSettings::StreamClicked(int stream) {
    if (stream < 0 || stream >= kWattStreamCount) {
        return true;
    }
    // checked[stream] must already hold the new state. AdjustRanges also writes texts for groups
    // that have no axis yet, and the rebuild below reads those texts, so a newly ticked stream
    // starts with a fitting range.
    if (autoRange) {
        AdjustRanges();
    }
    std::array<bool, kWattGroupCount> used{};
    for (int i = 0; i < kWattStreamCount; ++i) {
        if (checked[static_cast<std::size_t>(i)]) {
            used[static_cast<std::size_t>(kWattStreamTable[static_cast<std::size_t>(i)].group)] =
                true;
        }
    }
    // Each used group needs one axis. With six axes in the chart, a tick that brings in a seventh
    // group is taken back before the axes are touched, and false tells the caller so. Unticking is
    // not refused.
    if (std::count(used.begin(), used.end(), true) > ChartAxes() &&
        checked[static_cast<std::size_t>(stream)]) {
        checked[static_cast<std::size_t>(stream)] = false;
        return false;
    }
    rangeEnabled.fill(false);
    // The axes are built again from the first one, because removing a group shifts the number of
    // every axis after it. The ranges survive this in minText and maxText.
    config.ClearAxes(1);
    const int kind = ChartKind();
    // index is the next free axis, groupAxis the axis of the current group or -1. With both power
    // streams and the voltage checked, row 0 opens axis 0, row 1 joins it and closes the group,
    // and the voltage row opens axis 1.
    int index = 0;
    int groupAxis = -1;
    for (int i = 0; i < kWattStreamCount; ++i) {
        const TWattStream& s = kWattStreamTable[static_cast<std::size_t>(i)];
        if (checked[static_cast<std::size_t>(i)]) {
            if (groupAxis < 0) {
                groupAxis = index;
                config.AddAxis(1, index);
                config.SetAxisMin(1, index, ReadGroupMin(s.group));
                config.SetAxisMax(1, index, ReadGroupMax(s.group));
                rangeEnabled[static_cast<std::size_t>(s.group)] = !autoRange;
            }
            // Only the two power streams change their drawing kind with the chart: 0 for a chart
            // of kind 0, 1 for the others.
            if (i == kWattPvPowerStream || i == kWattAcPowerStream) {
                config.SetSeriesDrawKind(1, s.channel, kind == 0 ? 0 : 1);
            }
            config.SetSeriesAxis(1, s.channel, groupAxis);
            config.SetSeriesColor(1, s.channel, colors[static_cast<std::size_t>(i)]);
        }
        if (WattClosesGroup(i)) {
            // A group without a checked stream opened no axis, so it uses up no number and gets no
            // title.
            if (groupAxis >= 0) {
                config.SetAxisTitle(1, groupAxis, WattGroupTitle(s.group, kind));
                ++index;
            }
            groupAxis = -1;
        }
    }
    config.LayoutAxes();
    return true;
}

void TWattGraphSettings::SetGroupRange(int group, double min, double max) {
    // The texts are set even if the group has no axis, since StreamClicked reads them when it
    // creates one. The axis keeps the exact value, the text has two decimals.
    minText[static_cast<std::size_t>(group)] = WattFormat(min);
    maxText[static_cast<std::size_t>(group)] = WattFormat(max);
    const int axis = GroupAxis(group);
    if (axis >= 0) {
        config.SetAxisMin(1, axis, min);
        config.SetAxisMax(1, axis, max);
    }
}

double TWattGraphSettings::ReadGroupMin(int group) const {
    double value = 0.0;
    // An unreadable text counts as 0, so callers always get a finite number.
    return WattParse(minText[static_cast<std::size_t>(group)], value) ? value : 0.0;
}

double TWattGraphSettings::ReadGroupMax(int group) const {
    const std::string& text = maxText[static_cast<std::size_t>(group)];
    if (group == kWattGroupControlRate && text == kWattNoRateText) {
        // The text stands for a rate too high to show, so the number is worked out again from the
        // power axis. A power maximum of 500 and a capacity of 40 give 500 / 40 * 100 = 1250.
        // Without a capacity the fixed top of 10000 is used, which also avoids a division by zero.
        const double c = ControlCapacity();
        return c > 0.0 ? ReadGroupMax(kWattGroupPower) / c * 100.0 : kWattRateUnknownMax;
    }
    double value = 0.0;
    return WattParse(text, value) ? value : 0.0;
}

double TWattGraphSettings::ControlCapacity() const {
    return watt_.GetControlledCapacity(watt_.pageSelection.inverter);
}

bool TWattGraphSettings::PowerChecked() const {
    return checked[kWattPvPowerStream] || checked[kWattAcPowerStream];
}

void TWattGraphSettings::AdjustRanges() {
    Tch highest;
    Tch lowest;
    const int kind = ChartKind();
    // The period of the results must match the chart: hours for kind 0, days for kind 1, and
    // months for kind 2, where calculation mode 2 uses representative months.
    const int periodCode = kind == 0   ? Reportcalculator::PeriodHour
                           : kind == 1 ? Reportcalculator::PeriodDay
                           : watt_.GetResultCalcMode() == 2
                               ? Reportcalculator::PeriodRepresentativeMonth
                               : Reportcalculator::PeriodMonth;
    const int displayedKind = watt_.pageSelection.periodKind;
    const int inverter = watt_.pageSelection.inverter;
    // Three ways to choose the results: the whole system with -1 as inverter, all periods of the
    // selected inverter for the displayed kinds 2 and 3, or just the period the graph shows.
    // Maxima and minima must come from the same choice.
    if (wholeSystem) {
        watt_.FindChannelMaxima(highest, periodCode, watt_.results, -1);
        watt_.FindChannelMinima(lowest, periodCode, watt_.results, -1);
    } else if (displayedKind == 2 || displayedKind == 3) {
        watt_.FindChannelMaxima(highest, periodCode, watt_.results, inverter);
        watt_.FindChannelMinima(lowest, periodCode, watt_.results, inverter);
    } else {
        const Twatt::TResultRange range = watt_.GetGraphPeriodRange();
        watt_.FindChannelMaximaInRange(highest, periodCode, range.first, range.second, inverter);
        watt_.FindChannelMinimaInRange(lowest, periodCode, range.first, range.second, inverter);
    }

    // Highest axis top found so far in each group, already rounded up. A second stream of a shared
    // group changes the range only if it exceeds that top: if 42 was rounded up to 50, a following
    // 38 or 48 leaves it at 50.
    std::array<double, kWattGroupCount> running{};
    for (int channel = 0; channel <= 45; ++channel) {
        const int stream = WattStreamOfChannel(channel);
        if (stream < 0 || !checked[static_cast<std::size_t>(stream)]) {
            continue;
        }
        const int group = kWattStreamTable[static_cast<std::size_t>(stream)].group;
        const bool shared = group == kWattGroupIrradiance || group == kWattGroupPower ||
                            group == kWattGroupTemperature;
        double& top = running[static_cast<std::size_t>(group)];
        if (!shared) {
            top = 0.0;
        }
        // Tch holds kChannelCount values, so a channel beyond them counts as 0 and is not read.
        // For the control rate, a value of 0 or less leads to the maximum of the graph's day.
        const double value =
            channel < kChannelCount ? highest.values[static_cast<std::size_t>(channel)] : 0.0;
        if (group == kWattGroupControlRate && value <= 0.0) {
            // For the other groups a value of 0 or less changes nothing, and the group keeps the
            // range it had.
            SetGroupRange(group, 0.0, watt_.GetMaxControlRateOfGraphDay());
        } else if (value > top) {
            top = CeilToNiceValue(value);
            SetGroupRange(group, 0.0, top);
        }
    }
    double bottom = 0.0;
    // Temperatures alone may need an axis below zero. This runs after the loop above, because
    // SetGroupRange puts the minimum back to 0. The second channel counts only if it is lower than
    // the first.
    for (int channel : {9, 10}) {
        const int stream = WattStreamOfChannel(channel);
        const double value = lowest.values[static_cast<std::size_t>(channel)];
        if (!checked[static_cast<std::size_t>(stream)] || !(value < bottom)) {
            continue;
        }
        bottom = value;
        // Rounds down to a multiple of 10 with at least 10 degrees of room: -3.2 gives
        // floor(-1.319) * 10 = -20, and -10 gives floor(-1.999) * 10 = -20. The 0.001 keeps a tiny
        // rounding error from pushing an exact multiple one step further down.
        const double min = std::floor((bottom - 10.0) * 0.1 + 0.001) * 10.0;
        minText[kWattGroupTemperature] = WattFormat(min);
        const int axis = GroupAxis(kWattGroupTemperature);
        if (axis >= 0) {
            config.SetAxisMin(1, axis, min);
        }
    }
    // Last, because both calls replace ranges found above and the control rate is derived from the
    // finished power maximum.
    if (kind == 0 && watt_.IsOutputControlInEffect() && checked[kWattControlStream]) {
        ControlRateRange();
        PowerRangeForControlRate();
    }
}

void TWattGraphSettings::ControlRateRange() {
    // With the standard on, the rate ends at 110. Otherwise its axis follows the power axis, so
    // equal heights mean equal power: a power top of 55 and a capacity of 50 give 110.00, while a
    // power top of 600 would give 1200 and shows kWattNoRateText.
    if (controlRateStandard) {
        maxText[kWattGroupControlRate] = WattFormat(kWattRateStandardMax);
    } else if (PowerChecked()) {
        const double c = ControlCapacity();
        const double rate = c > 0.0 ? ReadGroupMax(kWattGroupPower) / c * 100.0 : 0.0;
        maxText[kWattGroupControlRate] =
            c > 0.0 && rate <= kWattRateMaxShown ? WattFormat(rate) : kWattNoRateText;
    } else {
        // With neither the standard nor a power stream there is nothing to align with, and the
        // range found by AdjustRanges stays.
        return;
    }
    minText[kWattGroupControlRate] = WattFormat(0.0);
    const int axis = GroupAxis(kWattGroupControlRate);
    if (axis >= 0) {
        config.SetAxisMin(1, axis, 0.0);
        // ReadGroupMax turns kWattNoRateText back into a number, so the axis gets the real top
        // even where the edit shows none.
        config.SetAxisMax(1, axis, ReadGroupMax(kWattGroupControlRate));
    }
}

void TWattGraphSettings::PowerRangeForControlRate() {
    // The counterpart for the power axis: it is fitted to 110 percent of the capacity only when
    // the rate is the standard and a power stream is shown.
    if (!controlRateStandard || !PowerChecked()) {
        return;
    }
    const double c = ControlCapacity();
    if (c > 0.0) {
        // A capacity of 50 gives 55.00, so 110 percent and the matching power lie at the same
        // height. Without a capacity the maximum stays and only the minimum is set to 0.
        maxText[kWattGroupPower] = WattFormat(c * 110.0 * 0.01);
    }
    minText[kWattGroupPower] = WattFormat(0.0);
    const int axis = GroupAxis(kWattGroupPower);
    if (axis >= 0) {
        config.SetAxisMin(1, axis, 0.0);
        config.SetAxisMax(1, axis, ReadGroupMax(kWattGroupPower));
    }
}

void TWattGraphSettings::AutoRangeClicked() {
    if (autoRange) {
        controlRateStandardEnabled = true;
        UpdateEnabled();
        // Runs after the enabling, and uses controlRateStandard as it stands, so Fill has to set
        // that flag before calling this method.
        AdjustRanges();
    } else {
        // The standard has a meaning only with automatic ranges, so it is cleared and locked here.
        // The ranges themselves keep their last values as a start for manual entry.
        controlRateStandard = false;
        controlRateStandardEnabled = false;
        UpdateEnabled();
    }
}

void TWattGraphSettings::ControlRateStandardClicked() {
    if (autoRange) {
        // Switching the standard off needs the full recalculation as well, because the power range
        // fitted to the capacity has to return to one based on the results.
        AdjustRanges();
    }
}

bool TWattGraphSettings::RangeTextValid(int group, bool isMax, const std::string& text) const {
    if (group < 0 || group >= kWattGroupCount) {
        return false;
    }
    double v = 0.0;
    if (!WattParse(text, v)) {
        return false;
    }
    const TWattLimit limit = WattGroupLimit(group, ChartKind());
    // A minimum must stay kWattRangeGap below the upper limit, so there is always room for a
    // maximum that keeps the gap without leaving the range.
    return v >= limit.lo && v <= (isMax ? limit.hi : limit.hi - kWattRangeGap);
}

void TWattGraphSettings::RangeExit(int group, bool isMax, const std::string& text) {
    if (group < 0 || group >= kWattGroupCount) {
        return;
    }
    const int axis = GroupAxis(group);
    if (axis < 0) {
        return;
    }
    // An invalid text changes no axis value. The method goes on nevertheless, so the texts at the
    // end are set back to what the axis holds.
    if (RangeTextValid(group, isMax, text)) {
        const double v = ParseNumber(text);
        if (isMax) {
            config.SetAxisMax(1, axis, v);
        } else {
            config.SetAxisMin(1, axis, v);
        }
    }
    const double min = config.GetAxisMin(1, axis);
    // The maximum always gives way, whichever of the two was typed. With a minimum of 20, a
    // maximum entered as 10 becomes 20 + kWattRangeGap.
    if (config.GetAxisMax(1, axis) < min + kWattRangeGap) {
        config.SetAxisMax(1, axis, min + kWattRangeGap);
    }
    minText[static_cast<std::size_t>(group)] = WattFormat(config.GetAxisMin(1, axis));
    maxText[static_cast<std::size_t>(group)] = WattFormat(config.GetAxisMax(1, axis));
}

void TWattGraphSettings::LimitingMaxEntered() {
    if (maxText[kWattGroupControlRate] != kWattNoRateText) {
        return;
    }
    // Text and axis change together. The axis may have stood higher than 1000, and changing the
    // text alone would leave the edit and the chart apart.
    maxText[kWattGroupControlRate] = WattFormat(kWattRateMaxShown);
    const int axis = GroupAxis(kWattGroupControlRate);
    if (axis >= 0) {
        config.SetAxisMax(1, axis, kWattRateMaxShown);
    }
}

bool TWattGraphSettings::AngleTextValid(const std::string& text) const {
    double v = 0.0;
    return WattParse(text, v) && v >= 0.0 && v <= 45.0;
}

void TWattGraphSettings::AngleExit(bool vertical, const std::string& text) {
    double v = 0.0;
    // Values outside 45 degrees either way are ignored, and the text returns to the stored angle
    // below.
    if (WattParse(text, v) && std::abs(v) <= 45.0) {
        // Cuts to two decimals, so 12.345 is stored as 12.34. The 0.001 is there because the
        // product can fall just below a whole number, which would turn an exact 12.34 into 12.33.
        const double degrees = std::floor(v * 100.0 + 0.001) / 100.0;
        const auto radians = static_cast<float>(degrees * std::numbers::pi / 180.0);
        if (vertical) {
            config.SetElevation(radians);
        } else {
            config.SetAzimuth(radians);
        }
    }
    if (vertical) {
        angleJouge = WattFormat(WattDegrees(config.GetElevation()));
    } else {
        angleSayu = WattFormat(WattDegrees(config.GetAzimuth()));
    }
}

void TWattGraphSettings::Is3DClicked(bool on) {
    is3D = on;
    // Both copies are set: config carries the choice to the chart, is3D feeds the check box. The
    // angles keep their values while they are locked.
    config.is3D = on;
    anglesEnabled = on;
}

void TWattGraphSettings::GridTypeClicked(int type) {
    config.SetAlignAxes(type);
    // Read back and not copied from type, so the radio buttons show what the configuration really
    // holds.
    gridType = config.GetAlignAxes();
}

void TWattGraphSettings::PlotAreaExit(int side, const std::string& text) {
    if (side < 0 || side > 3) {
        return;
    }
    TGraphRect rect = config.GetPlotArea();
    int v = 0;
    const int limit = side == 0 || side == 2 ? 640 : 400;
    if (WattParseInt(text, v) && v >= 0 && v <= limit) {
        // Only the one side is replaced in a copy of the rectangle. The extra axes are not moved
        // here; Accept places them again from the margin texts and the new rectangle.
        rect[static_cast<std::size_t>(side)] = v;
        config.SetPlotArea(rect);
    }
    // Taken from the configuration in either case, so a refused entry falls back to the stored
    // number.
    plotAreaText[static_cast<std::size_t>(side)] =
        std::to_string(config.GetPlotArea()[static_cast<std::size_t>(side)]);
}

void TWattGraphSettings::LeftMarginExit(const std::string& text) {
    const TGraphRect& rect = config.GetPlotArea();
    // k is how many steps of spacing must fit on one side: 8 axes give 6 / 3 + 1 = 3, 6 axes give
    // 4 / 3 + 1 = 2. The first two axes have no spacing of their own.
    const int k = (config.GetAxisCount() - 2) / 3 + 1;
    int b = 0;
    if (WattParseInt(text, b) && b >= 0 && rect[0] - k * b >= 0) {
        // Even axes lie to the left, each one step further out. With 8 axes, a left edge of 120
        // and a spacing of 40, axes 2, 4 and 6 stand at 80, 40 and 0; a spacing of 41 would need
        // 123 and is refused.
        for (int i = 2; i < config.GetAxisCount(); i += 2) {
            config.SetAxisPosition(i, rect[0] - b * (i / 2));
        }
        leftMarginText = std::to_string(b);
        return;
    }
    int position = 0;
    leftMarginText =
        std::to_string(config.GetAxisPosition(2, position) ? rect[0] - position : rect[0]);
}

void TWattGraphSettings::RightMarginExit(const std::string& text) {
    const TGraphRect& rect = config.GetPlotArea();
    const int k = (config.GetAxisCount() - 2) / 3 + 1;
    int b = 0;
    // The same rule against the right border at 640: with 8 axes, a right edge of 520 and a
    // spacing of 40, the odd axes 3, 5 and 7 stand at 560, 600 and 640.
    if (WattParseInt(text, b) && b >= 0 && rect[2] + k * b <= 640) {
        for (int i = 3; i < config.GetAxisCount(); i += 2) {
            config.SetAxisPosition(i, rect[2] + b * (i / 2));
        }
        rightMarginText = std::to_string(b);
        return;
    }
    int position = 0;
    rightMarginText =
        std::to_string(config.GetAxisPosition(3, position) ? position - rect[2] : rect[2]);
}

void TWattGraphSettings::SetStreamColor(int stream, TColor color) {
    if (stream < 0 || stream >= kWattStreamCount) {
        return;
    }
    // The colour is kept in colors for hidden streams too. StreamClicked uses it when the stream
    // is ticked, and AppendHiddenStreams saves it otherwise.
    colors[static_cast<std::size_t>(stream)] = color;
    config.SetSeriesColor(1, kWattStreamTable[static_cast<std::size_t>(stream)].channel, color);
}

void TWattGraphSettings::DefaultColors() {
    for (int i = 0; i < kWattStreamCount; ++i) {
        SetStreamColor(i, kWattStreamTable[static_cast<std::size_t>(i)].defaultColor);
    }
}

bool TWattGraphSettings::RestoreFactory(const std::string& programFolder, std::string* failure) {
    const int mode = watt_.pageSelection.periodKind;
    // Picks Watt0.ksk, Watt1.ksk or, for every other period kind, Watt2.ksk. The file number also
    // serves as the chart kind that decides the number of axes.
    const int file = mode == 0 ? 0 : mode == 1 ? 1 : 2;
    Tgraph_plot factory(nullptr, WattChartAxesOfKind(file));
    const std::string path = (std::filesystem::path(programFolder) / "Env_data" /
                              ("Watt" + std::to_string(file) + ".ksk"))
                                 .string();
    const Tgraph_plot::TFileRead read = factory.ReadFile(path);
    // The file is read into a temporary chart, so a damaged or unopened file leaves config as it
    // was. failure may be null when the caller wants no text.
    if (read != Tgraph_plot::TFileRead::Read) {
        if (failure) {
            const auto& texts = Translation::Texts().Message;
            *failure = Localisation::FormatText(read == Tgraph_plot::TFileRead::Damaged
                                                    ? texts.PlotFileDamaged
                                                    : texts.PlotFileNotOpened,
                                                path);
        }
        return false;
    }
    config.ReadFrom(factory, watt_);
    return true;
}

void TWattGraphSettings::ApplyToChart() {
    config.ApplyTo(chart_, watt_);
}

bool TWattGraphSettings::SaveKsk(const std::string& path) {
    // The file is written from the chart and not from config, so the settings must be applied
    // first. The chart therefore changes even if writing fails or the dialog is cancelled
    // afterwards.
    ApplyToChart();
    const int mode = watt_.pageSelection.periodKind;
    if (mode == 2 || mode == 3) {
        chart_.stepUnit = 4;
        int axis = -1;
        // The step setting goes to the axis that carries channel 6, or channel 5 if channel 6 has
        // no axis. Both belong to the power group.
        if (!config.FindSeriesAxis(1, 6, axis) || axis < 0) {
            config.FindSeriesAxis(1, 5, axis);
        }
        if (axis >= 0 && axis < ChartAxes()) {
            for (TjikuSeries& slot : chart_.axes[static_cast<std::size_t>(axis)].series) {
                // Empty slots have channel -1 and are passed over, as are series of drawing kind
                // 1.
                if (slot.channel != -1 && slot.kind != 1) {
                    slot.stepUnit = 4;
                }
            }
        }
    }
    return chart_.SaveToFile(path);
}

void TWattGraphSettings::AppendHiddenStreams() {
    // Saves colour and range of the streams that are not shown, which Fill reads back the next
    // time. Without this a hidden stream would return with default colours.
    for (int i = 0; i < kWattStreamCount; ++i) {
        if (checked[static_cast<std::size_t>(i)]) {
            continue;
        }
        const TWattStream& s = kWattStreamTable[static_cast<std::size_t>(i)];
        // One entry per stream: the list would otherwise grow at every OK.
        std::erase_if(config.nondisplaySeries,
                      [&s](const TNondisplaySeries& e) { return e.id == s.channel; });
        config.AddNondisplaySeries(s.channel, colors[static_cast<std::size_t>(i)],
                                   ReadGroupMin(s.group), ReadGroupMax(s.group));
    }
}

void TWattGraphSettings::Accept() {
    // Has to come before ApplyToChart, so that the list of hidden streams goes to the chart with
    // the rest of config.
    AppendHiddenStreams();
    // Ticking streams rebuilds the axes and a new plot area moves their reference edge, so the
    // extra axes are placed once more from the margin texts before the chart is written.
    LeftMarginExit(leftMarginText);
    RightMarginExit(rightMarginText);
    ApplyToChart();
    watt_.graphAutoRange[static_cast<std::size_t>(ChartKind())] = autoRange;
    watt_.graphControlRateReference = controlRateStandard;
}

void TWattGraphSettings::AutoAdjust() {
    Fill();
    // Called even when automatic ranges are off for this chart, because fitting the ranges is the
    // purpose here. The stored flag keeps the value Fill read.
    AdjustRanges();
    LeftMarginExit(leftMarginText);
    RightMarginExit(rightMarginText);
    ApplyToChart();
    watt_.graphAutoRange[static_cast<std::size_t>(ChartKind())] = autoRange;
    watt_.graphControlRateReference = controlRateStandard;
}

bool TWattGraphSettings::SameControls(const TWattGraphSettings& other) const {
    // The enabled flags are left out because they follow from the values compared here. config is
    // included to catch changes that show in no control, such as the remembered hidden streams.
    return checked == other.checked && colors == other.colors && minText == other.minText &&
           maxText == other.maxText && autoRange == other.autoRange &&
           controlRateStandard == other.controlRateStandard && is3D == other.is3D &&
           angleJouge == other.angleJouge && angleSayu == other.angleSayu &&
           gridType == other.gridType && plotAreaText == other.plotAreaText &&
           leftMarginText == other.leftMarginText && rightMarginText == other.rightMarginText &&
           config == other.config;
}

void AutoAdjustPowerPlot(Twatt& watt, Tgraph_plot& chart, bool wholeSystem) {
    TWattGraphSettings settings(watt, chart);
    // Must be set before AutoAdjust, since Fill may already calculate ranges and would otherwise
    // use the selected inverter.
    settings.wholeSystem = wholeSystem;
    settings.AutoAdjust();
}
