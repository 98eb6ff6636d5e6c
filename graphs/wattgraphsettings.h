#pragma once
// The rules of the power graph settings dialog ("グラフ設定"), headless: the
// eleven result streams a power chart can draw, their groups (one value axis
// per group), range limits and axis titles; the dialog's control state as
// texts, check states and colours; and the handlers that build the axes from
// the checked streams, fit the ranges to the results, take the edits, restore
// the factory plot, save a .ksk file and apply the working configuration.
//
// The working configuration is read from the chart when the settings are
// made and reaches the chart only through Accept, SaveKsk or AutoAdjust.

#include "core/canvas.h"
#include "graphs/graphconfig.h"

#include <array>
#include <string>

class Tgraph_plot;
class Twatt;

constexpr int kWattStreamCount = 11;
constexpr int kWattGroupCount = 7;

enum TWattGroup : int {
    kWattGroupPower,
    kWattGroupIrradiance,
    kWattGroupVoltage,
    kWattGroupCurrent,
    kWattGroupTemperature,
    kWattGroupEfficiency,
    kWattGroupControlRate,
};

struct TWattStream {
    int channel;
    const char* checkName; // the check box
    const char* panelName; // the colour panel
    TColor defaultColor;
    int group;
};
// In the order the axes are built.
const std::array<TWattStream, kWattStreamCount>& WattStreams();
// The stream of a channel; -1 when none.
int WattStreamOfChannel(int channel);
// The edits of a group: EdtPowerMin / EdtPowerMax and so on.
const char* WattGroupMinEdit(int group);
const char* WattGroupMaxEdit(int group);

struct TWattLimit {
    double lo;
    double hi;
};
// A maximum entry is valid in [lo, hi], a minimum entry in [lo, hi - 0.1].
TWattLimit WattGroupLimit(int group, int chartKind);
std::string WattGroupTitle(int group, int chartKind);
// 8 value axes for the chart of kind 0, else 6.
int WattChartAxesOfKind(int chartKind);

// The control-rate maximum's text above 1000.
constexpr const char* kWattNoRateText = "---";
// The smallest gap kept between an axis minimum and maximum.
constexpr double kWattRangeGap = 0.1;

class TWattGraphSettings {
public:
    // The working configuration from the chart.
    TWattGraphSettings(Twatt& watt, Tgraph_plot& chart);

    // The chart kind (0 day, 1 month, 2 year) and its value axes.
    int ChartKind() const;
    int ChartAxes() const;
    // The control-rate stream and its controls are offered (language JPN, kind 0).
    bool OffersControlRate(const std::string& language) const;

    // The controls from the working configuration and the result's flags.
    void Fill();
    // A stream's box toggled (already set in checked): false when the box was
    // cleared again because the streams would need more axes than the chart has.
    bool StreamClicked(int stream);
    void AdjustRanges();
    void AutoRangeClicked();
    void ControlRateStandardClicked();
    // Range edits: the typing check and the exit.
    bool RangeTextValid(int group, bool isMax, const std::string& text) const;
    void RangeExit(int group, bool isMax, const std::string& text);
    // Entering the control-rate maximum while it shows "---".
    void LimitingMaxEntered();
    bool AngleTextValid(const std::string& text) const;
    void AngleExit(bool vertical, const std::string& text);
    void Is3DClicked(bool on);
    void GridTypeClicked(int type);
    // side 0 left, 1 top, 2 right, 3 bottom.
    void PlotAreaExit(int side, const std::string& text);
    void LeftMarginExit(const std::string& text);
    void RightMarginExit(const std::string& text);
    void SetStreamColor(int stream, TColor color);
    void DefaultColors();
    // The factory plot Env_data/Watt0-2.ksk of the folder into the working
    // configuration; false (nothing changed) when it cannot be read, with the
    // message naming the file and whether it could not be opened or is
    // damaged in failure when given.
    bool RestoreFactory(const std::string& programFolder, std::string* failure = nullptr);
    // The configuration into the chart, then the chart to the file; false
    // when the file could not be written (the chart has the settings).
    bool SaveKsk(const std::string& path);
    // OK: hidden streams, spacings, the configuration into the chart, the flags.
    void Accept();
    // Fill, AdjustRanges, then Accept without the hidden streams.
    void AutoAdjust();
    // The same control state and working configuration: OK would store the
    // same into the chart and the result's flags.
    bool SameControls(const TWattGraphSettings& other) const;

    // Extremes over all stored results of the whole system (the summary print).
    bool wholeSystem = false;

    // ---- control state ----
    std::array<bool, kWattStreamCount> checked{};
    std::array<TColor, kWattStreamCount> colors{};
    std::array<std::string, kWattGroupCount> minText;
    std::array<std::string, kWattGroupCount> maxText;
    std::array<bool, kWattGroupCount> rangeEnabled{};
    bool adjustEnabled = true;
    bool autoRange = false;
    bool controlRateStandard = false;
    bool controlRateStandardEnabled = false;
    bool is3D = false;
    bool anglesEnabled = false;
    std::string angleJouge; // vertical (elevation), degrees
    std::string angleSayu;  // horizontal (azimuth), degrees
    int gridType = 0;
    std::array<std::string, 4> plotAreaText;
    std::string leftMarginText;
    std::string rightMarginText;

    TWattGraphConfig config;

private:
    void ResetControls();
    void UpdateEnabled();
    int GroupAxis(int group) const;
    void SetGroupRange(int group, double min, double max);
    double ReadGroupMin(int group) const;
    double ReadGroupMax(int group) const;
    double ControlCapacity() const;
    bool PowerChecked() const;
    void ControlRateRange();
    void PowerRangeForControlRate();
    void AppendHiddenStreams();
    void ApplyToChart();

    Twatt& watt_;
    Tgraph_plot& chart_;
};

// The automatic range of a power chart after a run or when it is drawn: a
// settings object made for the chart, never shown, fitting the ranges.
void AutoAdjustPowerPlot(Twatt& watt, Tgraph_plot& chart, bool wholeSystem = false);
