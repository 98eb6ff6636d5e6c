#pragma once
// The rules of the economy graph settings dialog ("グラフ設定"), headless: the
// three pages of the yearly chart (monthly generation, load and charge
// saving), the payback chart (cost and saving over the years) and the charges
// chart (sold-power and bought-power charges and the saving); the series each
// page offers with their standard colours, drawing kinds and axes; the range,
// angle and money-unit state of the controls as texts; and the handlers that
// rebuild the axes from the series boxes, take the edits, fit the automatic
// ranges to the economy tables and write the configurations back.
//
// Money in the economy tables is already divided by the chart's money unit
// (1, 1,000, 10,000 or 1,000,000 of the currency); the page's unit combo may
// choose another unit, and the range edits follow its factor.
//
// The three working configurations are read from the charts when the
// settings are made and reach them only through Accept, ApplyConfigs and the
// two operations the main window runs without a dialog: AutoAdjustRanges
// after every economy rebuild, RebuildForOldDocument for a document older
// than version 5.

#include "core/canvas.h"
#include "core/currency.h"
#include "graphs/economygraphs.h"
#include "graphs/graphconfig.h"

#include <array>
#include <string>
#include <vector>

class TGraphPlotEconomy;

enum TEcoGraphPage : int { kEcoPageYearly = 0, kEcoPageRecovery = 1, kEcoPageCharges = 2 };
constexpr int kEcoPageCount = 3;
// The largest number of series on one page.
constexpr int kEcoPageSeries = 3;

struct TEcoGraphSeries {
    int series;            // the economy channel the chart draws
    const char* checkName; // the check box
    const char* panelName; // the colour panel
    TColor standardColor;
    int kind; // 0 line, 1 bar
};
// The series of a page in table order; count receives how many (2 or 3).
const TEcoGraphSeries* EcoGraphPageSeries(int page, int& count);

// The ten range edits: energy, yearly saving, cost, charges, display period.
enum TEcoRangeEdit : int {
    kEdtPowerMin,
    kEdtPowerMax,
    kEdtYearlyPaymentMin,
    kEdtYearlyPaymentMax,
    kEdtCostMin,
    kEdtCostMax,
    kEdtPriceMin,
    kEdtPriceMax,
    kEdtTimePeriodMin,
    kEdtTimePeriodMax,
    kEcoRangeEditCount
};
const char* EcoRangeEditName(int edit);

// The axis titles the series boxes give.
extern const char* const kEcoEnergyAxisTitle;  // "電　力　量　　[kWh]"
extern const char* const kEcoPaymentAxisTitle; // "電気料金\t　 [円]"
extern const char* const kEcoMoneyAxisTitle;   // "電気料金　　　 [円]"

// The payback chart's display period in years for the payback months:
// ceil(months x 1.5 / 12 x 0.2) x 5, 100 when that reaches 100.
int EcoDisplayPeriodYears(int paybackMonths);
// The last month of the payback chart's automatic range: ceil(months x 1.5 /
// 12 x 0.2) x 60, at most 1200.
int EcoAutoRangeMonths(int paybackMonths);
// The range edits' typing check: a number with 0 <= v < 10000000000.
bool EcoRangeTextValid(const std::string& text);
// The angle edits' typing check: a number with 0 <= v <= 45.
bool EcoAngleTextValid(const std::string& text);

struct TEcoGraphPageState {
    std::array<bool, kEcoPageSeries> checked{};
    std::array<TColor, kEcoPageSeries> colors{};
    bool is3D = false;
    bool anglesEnabled = false;
    std::string angleJouge; // up-down (elevation), degrees
    std::string angleSayu;  // left-right (azimuth), degrees
    int barLayout = 0;      // yearly and charges: 1 when series 1 is in front
    int gridType = 0;
    // The money unit: the combo's items, the chosen one (empty: none), whether
    // the combo and its label are shown, the unit label beside the edits.
    std::vector<std::string> unitItems;
    std::string unitText;
    bool unitShown = true;
    std::string unitLabel;
    // The unit the page's money edits are in now.
    int unitScale = 0;
};

class TEcoGraphSettings {
public:
    // The working configurations and units from the charts; the tables give
    // the maxima of the automatic ranges (empty tables: none).
    TEcoGraphSettings(const TCurrency& currency, const TEconomyGraphTables& tables,
                      TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                      TGraphPlotEconomy& charges);

    // Standard colours, every box off, the standard ranges, edits disabled.
    void ResetControls();
    // ResetControls, then each page from its configuration.
    void LoadControls();
    // A series box toggled (checked already set): the page's axes anew.
    void SeriesClicked(int page);
    // Leaving a range edit with the text: stored within its rules, or the
    // stored value shown again.
    void RangeExit(int edit, const std::string& text);
    // Leaving an angle edit: 0..45 degrees stored to hundredths, any other
    // text stores nothing; the edit shows the stored angle.
    void AngleExit(int page, bool jouge, const std::string& text);
    void Is3DClicked(int page, bool on);
    void BarLayoutClicked(int page, int item);
    void GridTypeClicked(int page, int item);
    // A colour panel's new colour (index in the page's table).
    void SetSeriesColor(int page, int index, TColor color);
    void DefaultColors(int page);
    // The automatic range of one page.
    void AdjustRange(int page);
    // The unit combo's new text: the label, the money edits rescaled and
    // stored, then the automatic range.
    void UnitChanged(int page, const std::string& text);
    // The default charts Env_data/Cost0-2.ksk of the folder into the working
    // configurations, the controls left as they are; a file that cannot be
    // read leaves its configuration. False when any could not be read.
    bool RestoreFactory(const std::string& programFolder);
    // ApplyConfigs, then the charts saved under those names; false when a
    // file could not be written.
    bool SaveKsk(const std::string& programFolder);
    // OK: unit scales and unit texts into the charts, then ApplyConfigs.
    void Accept();
    void ApplyConfigs();
    // LoadControls; kind 0 every page's automatic range, 1 the yearly, 2 the
    // payback, 3 the charges page's; then ApplyConfigs.
    void AutoAdjustRanges(int kind);
    // ResetControls, LoadControls, the charges configuration rebuilt from its
    // boxes, then AutoAdjustRanges(0).
    void RebuildForOldDocument();

    TEcoGraphConfig& Config(int page) { return configs_[static_cast<std::size_t>(page)]; }
    const TEcoGraphConfig& Config(int page) const {
        return configs_[static_cast<std::size_t>(page)];
    }

    // ---- control state ----
    std::array<TEcoGraphPageState, kEcoPageCount> pages;
    std::array<std::string, kEcoRangeEditCount> rangeText;
    std::array<bool, kEcoRangeEditCount> rangeEnabled{};

private:
    TEcoGraphPageState& Page(int page) { return pages[static_cast<std::size_t>(page)]; }
    TGraphPlotEconomy& Plot(int page) const;
    void FillUnitCombo(int page);
    void UpdateUnitLabel(int page);
    void LoadPage(int page);
    void EnableRange(int minEdit, bool enabled);
    void SetRangeText(int edit, double value, int decimals);
    double RangeValue(int edit) const;
    void AdjustYearly();
    void AdjustRecovery();
    void AdjustCharges();
    // The money factor ratio of the chart's unit to the page's unit.
    double UnitRatio(int page) const;

    TCurrency currency_;
    const TEconomyGraphTables& tables_;
    TGraphPlotEconomy& yearly_;
    TGraphPlotEconomy& recovery_;
    TGraphPlotEconomy& charges_;
    std::array<TEcoGraphConfig, kEcoPageCount> configs_;
    bool loading_ = false;
};

// The automatic ranges of the three economy charts after an economy rebuild:
// a settings object made for the charts, never shown.
void AutoAdjustEconomyPlots(const TCurrency& currency, const TEconomyGraphTables& tables,
                            TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                            TGraphPlotEconomy& charges);
// The economy charts of a document older than version 5, rebuilt from the state.
void RebuildEconomyPlotsForOldDocument(const TCurrency& currency, const TEconomyGraphTables& tables,
                                       TGraphPlotEconomy& yearly, TGraphPlotEconomy& recovery,
                                       TGraphPlotEconomy& charges);
