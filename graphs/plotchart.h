#pragma once
// The plot chart of the result pages (I-V curve, power and energy, economy): a
// chart with a plot kind, the path of the result file it shows, the channel
// names and units that label its series, and a period kept for its owner.
// TGraphPlotEconomy adds the money unit of the economy charts.

#include "core/binfile.h"
#include "graphs/chartlegend.h"
#include "graphs/chartmodel.h"

#include <string>
#include <vector>

class Tgraph_plot : public Tgraph {
public:
    struct TPeriodRange {
        Ttime start;
        Ttime end;
        int32_t flag = 1;
    };

    int32_t plotKind = -1; // -1 unassigned, 0 values per time step, else totals per period
    std::string dataPath;
    TChartChannelTexts dataRow;
    TPeriodRange periodRange;

    Tgraph_plot(void* owner, int seriesCount);

    int GetPlotKind() const { return plotKind; }
    void SetPlotKind(int kind) { plotKind = kind; }
    // Takes the rows into the chart one by one, drawing bars then lines after
    // each, then the 3D front edges. With texts, the channel names and units
    // are taken first (rows not empty).
    void PlotRows(TCanvas& canvas, const std::vector<TChartRecord>& rows,
                  const TChartChannelTexts* texts = nullptr);
    // One legend row per used slot of an axis in use.
    void FillLegend(THanrei& legend) const;

    // ---- graph-plot records (plotchartfile.cpp) ----
    // The plot's records for its first axisCount axes (6 or 8) at the file
    // position, inside a 16-bit section of the tag when the tag is above 0.
    // False when a nested record grew past what its 16-bit length holds or a
    // write failed.
    bool Write(HBINFILE file, int16_t tag, int axisCount) const;
    // With a tag above 0 the section of the tag is looked for from the file
    // position first; without it nothing changes. Then the records up to
    // record 325, the end of the section or of the file. A damaged record set
    // (a length below 0 or past the section or file) changes nothing. False
    // when nothing was read.
    bool Read(HBINFILE file, int16_t tag);
    // The .ksk file: a version record, the records of six axes, an end
    // record; saved through a temporary file, so a failure keeps the previous
    // file. False when the file could not be written.
    bool SaveToFile(const std::string& fileName) const;
    // False, with the plot unchanged, when the file cannot be opened or is damaged.
    bool LoadFromFile(const std::string& fileName);
    // As LoadFromFile, saying which of the two kept the plot unchanged.
    enum class TFileRead { Read, NotOpened, Damaged };
    TFileRead ReadFile(const std::string& fileName);
};

// Fits each value axis to the series on it: its maximum becomes the largest
// CeilToNiceValue of the values given for its series (channels), never below
// 1.0. Axes holding none of the series keep their range.
void FitPlotVerticalAxis(Tgraph_plot& plot, std::vector<double> values, std::vector<int> seriesIds);

class TGraphPlotEconomy : public Tgraph_plot {
public:
    int32_t moneyUnit = 0; // 0 ones, 1 thousands, 2 ten thousands, 3 millions

    // currencyUnit: the default money unit of the display currency (2 yen, 0
    // for a currency whose name starts with a digit, else 1).
    TGraphPlotEconomy(void* owner, int currencyUnit, bool useCurrencyUnit, int seriesCount);

    void SetMoneyUnitFromCurrency(int currencyUnit, bool useCurrencyUnit);
    int GetMoneyUnit() const { return moneyUnit; }
    int GetUnitScale() const { return moneyUnit; }
    void SetMoneyUnit(int unit) { moneyUnit = unit; }
    // "1" 0; "1,000 " or "千" 1; "10,000 " or "万" 2; "1,000,000 " or "百万" 3;
    // any other text 0.
    void SetMoneyUnitFromText(const std::string& text);
    void SetUnitScaleFromText(const std::string& text) { SetMoneyUnitFromText(text); }

    // A 32-bit tagged section holding the unit.
    bool WriteMoneyUnit(HBINFILE file, int32_t tag) const;
    // From the file position: the section with the tag sets the unit (0..3);
    // tag 1, the end of the file, or a section that does not fit the file ends
    // the search, leaving the currency's default. The file is left at the
    // start of the section after the last one examined.
    void ReadMoneyUnit(HBINFILE file, int32_t tag, int currencyUnit, bool useCurrencyUnit);
};

// The divisor of a money unit: 1, 1,000, 10,000 or 1,000,000.
double MoneyUnitDivisorOf(int unit);
