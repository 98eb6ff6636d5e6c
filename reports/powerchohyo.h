#pragma once
// The power report: the report table of a yield result, one column per chosen
// result channel (item k holds channel k - 1, item 0 the row labels), one row
// per time step, hour, day or month, with the standard layout of sixteen
// columns, the channels offered for columns and the report's title.

#include "core/rect.h"
#include "reports/chohyo.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TCsv;
class Tkage;
class Tpanel;
class TResultConditionSource;
class Twatt;

// One result channel offered for a column.
struct Tch_name {
    std::string instName; // the name in per-time-step output
    std::string name;     // the result's name of the channel
    std::string unit;
    int32_t channel = -1;
};

// A label and its value, formatted for display.
struct TCalcCondition {
    TCalcCondition() = default;
    TCalcCondition(std::string name, std::string value)
        : Name(std::move(name)), Value(std::move(value)) {}
    // The number with exactly three decimals and a point: 0.95 -> "0.950".
    TCalcCondition(std::string name, double value);
    std::string Name;
    std::string Value;
};

class TPowerChohyo : public Tchohyo {
public:
    // The tag of the document's report columns in their section.
    static constexpr int16_t kSettingsTag = 1536;
    // Items: the label item and one per result channel.
    static constexpr int kItemCount = 47;

    // The report of the engine's result with the standard layout and no rows.
    // conditions is what the result's system summary reads of the document and
    // its I-V calculator (the application core's source over both); document
    // gives the PV arrays. Either may be null (no summary is recorded then);
    // none of the three is owned, and all must outlive the report.
    TPowerChohyo(Twatt* watt, TResultConditionSource* conditions, const Tkage* document);
    // A copy of the columns, rows, names and titles; the inverter index, the
    // printed table and the progress step are not copied.
    TPowerChohyo(const TPowerChohyo& other);
    TPowerChohyo& operator=(const TPowerChohyo& other);
    ~TPowerChohyo() override;

    void Assign(const TPowerChohyo& other);

    // Records the result's system summary with these arrays (and, with
    // refreshHourlyFlag, whether the weather source is hourly), then the item
    // names and the title.
    void UpdateSummary(const std::vector<const Tpanel*>& arrays, bool refreshHourlyFlag);
    // The title, then the offered channels: 0 to 16, 23 and 38 to 45, and 37
    // in the Japanese edition.
    void BuildItemNames();
    // The title and the day-kind subtitle from the result and the report period.
    void MakeTitle();

    // Column edits in channel numbers (item = channel + 1). SetColumn leaves
    // the label column alone; PutColumn takes it.
    void SetColumn(int column, int32_t channel, const std::string& title, const std::string& unit,
                   int32_t decimals, int32_t summaryKind, bool inUse);
    void PutColumn(int column, const TFieldConfig& setting);
    bool CopyColumn(int column, TFieldConfig& setting) const;

    // Fills the items with the result's rows for an inverter (-1 the whole
    // system): period code 0 hours, 1 days, 2 and 3 months, 555 time steps,
    // -999 the result's own calculation mode; label style 1 CSV labels and
    // headings, any other value display labels. Rows of months not selected
    // are left out. Without a result nothing changes. With inReportPeriod
    // the rows are those of the report period setting (the day, month or
    // year chosen for the report) instead of the result's own period.
    void BuildRows(int inverter, int periodCode, int labelStyle, bool inReportPeriod = false);

    // ---- CSV files ----
    // The full file: calculation conditions, PV arrays, headings, data rows and
    // summaries, all for the one inverter given (-1 the whole system; an index
    // the result does not know counts as the whole system). Written in one
    // step through a temporary file: a failure shows the FailToAccess message
    // once and leaves the previous file as it was.
    bool SaveCSV(const std::string& fileName, int inverter);
    // The sections alone; mode 0 replaces the file, 1 appends, any other
    // writes nothing and succeeds. The array section lists the arrays of the
    // report's inverter index.
    bool SaveConditionCSV(const std::string& fileName, int mode, int inverter);
    bool SaveArrayCSV(const std::string& fileName, int mode);
    bool SaveSummaryCSV(const std::string& fileName, int mode);

    // The five correction factors of the result: the annual value, or the
    // mean of the months (the "average" label) for a factor given per month.
    std::vector<TCalcCondition> MakeCalcConditions() const;
    // Five rows from row on, label and value; a shorter list leaves rows
    // empty, entries after the fifth are not written.
    static void WriteCalcConditions(TCsv& table, int& row, const std::vector<TCalcCondition>& list);
    static void WriteCalcCondition(TCsv& table, int column, int& row,
                                   const std::vector<TCalcCondition>& list, size_t index);

    // ---- condition lines (powerconditions.cpp), built anew on each call ----
    // The site lines, the inverter lines and the option lines: 13 lines for
    // one inverter.
    std::vector<TCalcCondition> GetCalcConditions() const;
    // Country, site, weather data (with the measured-irradiance note) and the
    // number of inverters.
    std::vector<TCalcCondition> GetSiteConditions() const;
    // The whole system's lines for the selected inverter -1 (or one the
    // result does not know), else the six lines of that inverter.
    std::vector<TCalcCondition> GetInverterConditions() const;
    std::vector<TCalcCondition> GetSingleInverterConditions() const;
    // Inverter "All Inverter", maker and model of the first array, capacity,
    // parallels x series and, when all inverters share it, the efficiency.
    std::vector<TCalcCondition> GetSystemConditions() const;
    // Shading, temperature characteristic (with the anneal note) and the
    // wind-data flag of the result.
    std::vector<TCalcCondition> GetOptionConditions() const;
    // The energy the inverters in view (the one given, -1 or one the result
    // does not know: all) did not deliver, one line per inverter whose
    // shortfall is worth telling.
    std::vector<TCalcCondition> GetShortfallConditions(int inverter) const;
    // The five correction factors: the annual value (or the mean of the
    // months) for an annual factor or a year's result, else the month's value
    // under the factor's "(平均)" label, as the product has always shown it.
    std::vector<TCalcCondition> GetCorrectionFactors() const;
    // Module types of the arrays in order (scope -1 all arrays, else those
    // of the selected inverter); a type is counted again when it comes back
    // after another.
    int CountModuleTypes(int scope) const;
    bool HasOneModuleType() const;
    // Empty for one module type, else the "etc" text.
    std::string GetModuleTypeSuffix() const;

    // Summary texts of a column as the CSV file and the report window show
    // them: a wind-speed column without hourly weather data reads "---".
    std::string GetSummaryMax(int column) const;
    std::string GetSummaryMaxTime(int column) const;
    std::string GetSummaryMean(int column, const std::vector<double>& areas,
                               double totalArea) const;
    std::string GetSummarySum(int column) const;

    // The sections' rows appended to a table from row on.
    void AddConditionRows(TCsv& table, int& row, int inverter) const;
    void AddArrayRows(TCsv& table, int& row, int inverter) const;
    void AddSummaryRows(TCsv& table, int& row) const;

    // ---- printed page and pictures (powerprint.cpp) ----
    // One page: the title line, the condition lines in label and value
    // columns, the five correction factors under them, in the Japanese
    // edition the two output-control lines, then the table shrunk into the
    // rest of the page rectangle. Draws on the current page; starts none.
    void PrintPage(TCanvas& printer, const TRect& page, std::vector<TCalcCondition> conditions,
                   std::vector<TCalcCondition> corrections);
    // PrintPage with the report's own condition lines and correction factors.
    void PrintReport(TCanvas& printer, const TRect& page);
    // The table set up for the printer, filled and printed into the rectangle.
    void PrintTable(TCanvas& printer, const TRect& rect);
    // The title line and the table on any canvas, the rectangle cleared first.
    void DrawOnCanvas(TCanvas& canvas, const TRect& rect);
    // Whether result item 24 (wind speed) has values: hourly weather.
    bool IsItem24Enabled() const;

    Twatt* GetWatt() const { return watt_; }
    const std::vector<Tch_name>& GetItemNames() const { return itemNames_; }
    const std::string& GetTitle() const { return title_; }
    const std::string& GetSubtitle() const { return subtitle_; }

protected:
    // Item 0: the time column; item n: channel n - 1 under its name and unit
    // (the period tables) and under its per-step name and unit (the tables of
    // time steps), in the current edition's words.
    std::vector<TFieldConfig> StandardHeadings(int32_t item) const override;

private:
    void MakeStandardLayout();
    // The inverter, or -1 when the result has no entry for it.
    int KnownInverter(int inverter) const;
    std::string WindChecked(int column, const std::string& raw) const;

    Twatt* watt_ = nullptr;
    TResultConditionSource* conditions_ = nullptr;
    const Tkage* document_ = nullptr;
    std::vector<Tch_name> itemNames_;
    std::string title_;
    std::string subtitle_;
};

// The 1-hour table (one row per hour) or, with instantaneous, the table of
// time steps with every column under its per-step name and unit, of the
// report period, through a copy of the report: for inverter 0 when the result
// has fewer than two inverters, else for the result's selected inverter. The
// headings and the cells as one CSV file written in one step, or with
// workbook the spreadsheet of it (through a temporary CSV that is removed).
// False when the file could not be written.
bool SavePowerHourTable(const TPowerChohyo& report, bool instantaneous, const std::string& fileName,
                        bool workbook);

// The power report's rectangle on a page of width x height device pixels
// whose printable area starts offsetX, offsetY pixels in: the offsets, each
// raised to 15 mm when below it (dotsPerMmX across, dotsPerMmY down), with
// the same margins on the right and at the bottom.
TRect PowerReportPrintRect(int width, int height, int offsetX, int offsetY, int dotsPerMmX,
                           int dotsPerMmY);

// The rows' period codes beyond the calculation modes 0 to 3.
inline constexpr int kPeriodTimeSteps = 555;
inline constexpr int kPeriodOfResult = -999;
// The label style of CSV labels and headings.
inline constexpr int kCsvLabels = 1;
