// The power report's CSV file: its calculation conditions, PV arrays and
// summary rows, and the whole file in one write.

#include "core/csv.h"
#include "localisation/transstring.h"
#include "reports/correctionfactorrows.h"
#include "reports/fixedtext.h"
#include "reports/powerchohyo.h"
#include "reports/reportcsv.h"
#include "reports/reportsummary.h"
#include "weather/meteodb.h"
#include "yield/coveredperiod.h"
#include "yield/watt.h"

namespace {
namespace powercsv_detail {

std::string Integer(long long value) {
    return std::to_string(value);
}

// Gives null for a negative index or one past the end, so callers test the pointer instead of the
// index. The pointer leads into the list itself and holds only while the list is unchanged.
template <class T> const T* EntryOf(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

// One row of label and value cells from column 0 on.
void SetRow(TCsv& table, int row, std::initializer_list<std::string> cells) {
    // Cells are placed from left to right. An empty string still takes its column, so the cells
    // after it keep their places.
    int column = 0;
    for (const std::string& cell : cells) {
        table.SetCell(column++, row, ReportCsvCell(cell));
    }
}

// Shape 0 and unlisted numbers read as a rectangle, so an array row always has a shape text.
std::string ShapeText(int32_t shape) {
    const auto& texts = Translation::TransString().GetVesmiraIni()->ModuleData;
    switch (shape) {
    case 1:
        return texts.Free;
    case 2:
        return texts.Parallelogram;
    case 3:
        return texts.HouseAttached;
    default:
        return texts.Rectangle;
    }
}

} // namespace powercsv_detail
} // namespace

// Settles which inverter a report part is for. The index comes back only if all four per-inverter
// lists have an entry for it, otherwise -1, which stands for the whole system. With three
// capacities but two efficiencies, inverter 2 gives -1. AddConditionRows indexes the capacities
// and efficiencies without a further check and relies on this. Passing a result through again
// changes nothing.
int TPowerChohyo::KnownInverter(int inverter) const {
    if (!watt_ || inverter < 0) {
        return -1;
    }
    const TSysInf& info = watt_->GetSysInf();
    const size_t i = static_cast<size_t>(inverter);
    const bool known =
        i < info.spec.inverterCapacities.size() && i < info.spec.inverterParallelCounts.size() &&
        i < info.spec.inverterSeriesCounts.size() && i < info.param.inverterEfficiencies.size();
    return known ? inverter : -1;
}

// Each factor row gives one name and one value with three decimals: an annual factor its own value
// under the annual name, another the mean of its year under the mean name. Without a result the
// factors are those of a default TLossFactor.
std::vector<TCalcCondition> TPowerChohyo::MakeCalcConditions() const {
    const TLossFactor factors = watt_ ? watt_->GetSysInf().param.lossFactors : TLossFactor();
    std::vector<TCalcCondition> list;
    for (const TCorrectionFactorRow& r : CorrectionFactorRows(factors)) {
        const bool annual = r.factor.annual;
        list.push_back({annual ? r.annualName : r.meanName,
                        FixedText(annual ? r.factor.annualValue : r.factor.GetAnnualMean(), 3)});
    }
    return list;
}

// Does not check the index; the caller keeps it below the size of the list.
void TPowerChohyo::WriteCalcCondition(TCsv& table, int column, int& row,
                                      const std::vector<TCalcCondition>& list, size_t index) {
    table.SetCell(column, row, ReportCsvCell(list[index].Name));
    table.SetCell(column + 1, row, ReportCsvCell(list[index].Value));
    ++row;
}

void TPowerChohyo::WriteCalcConditions(TCsv& table, int& row,
                                       const std::vector<TCalcCondition>& list) {
    // The block takes five rows whatever the length of the list, so the rows below it keep their
    // distance. With three conditions and first = 10, rows 10 to 12 are filled, 13 and 14 stay
    // blank and row becomes 15. Conditions past the fifth are not written.
    const int first = row;
    for (size_t i = 0; i < 5; ++i) {
        if (i >= list.size()) {
            row = first + 5;
            return;
        }
        WriteCalcCondition(table, 0, row, list, i);
    }
}

// Appends the conditions from the given row on and leaves row at the next free one. Without a
// result it writes nothing and row stays as it was. Some rows depend on the settings, so later
// blocks must start from row and not from a fixed position.
void TPowerChohyo::AddConditionRows(TCsv& table, int& row, int inverter) const {
    namespace detail = powercsv_detail;
    if (!watt_) {
        return;
    }
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    const auto& control = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
    const TSysInf& info = watt_->GetSysInf();
    const int k = KnownInverter(inverter);
    // For the whole system k is -1 and this becomes a huge index, so it may be used only in
    // branches where k is not negative.
    const size_t ki = static_cast<size_t>(k);
    const int32_t db = info.facilities.meteoDB;

    // The row is not advanced yet, because the subtitle may still go into column 2 of the same
    // line. It does so for four of the databases, and for any database when the covered period is
    // cut.
    detail::SetRow(table, row, {report.ReportName, title_});
    if (db == 0 || db == 1 || db == 5 || db == 12 || CoveredPeriod(*watt_).cut) {
        table.SetCell(2, row, ReportCsvCell(subtitle_));
    }
    ++row;
    detail::SetRow(table, row++, {report.Area, info.facilities.areaName});
    detail::SetRow(table, row++, {report.Site, info.facilities.placeName});
    // The NEDO mark of the result goes before the database name. The row is advanced only after
    // the year kind below has had its chance to fill column 2.
    detail::SetRow(
        table, row,
        {report.MeteoData, info.nedoData ? std::string("NEDOデータ") : Meteo::GetMeteoDBName(db)});
    if (db == 2 || db == 3 || db == 4 || db == 10) {
        const std::string* year = nullptr;
        switch (info.facilities.metpvYearKind) {
        case 0:
            year = &report.METPV_data_Average;
            break;
        case 1:
            year = &report.METPV_data_Sunniness;
            break;
        case 2:
            year = &report.METPV_data_Poor;
            break;
        // An unlisted year kind leaves the pointer null, and column 2 stays empty.
        default:
            break;
        }
        if (year) {
            table.SetCell(2, row, ReportCsvCell(*year));
        }
    }
    ++row;
    detail::SetRow(table, row++, {report.Inv_su, detail::Integer(info.spec.inverterCount)});
    // Inverters are counted from 0 inside and from 1 on the report: k = 0 is written as the
    // inverter label followed by 1.
    detail::SetRow(
        table, row++,
        {report.Inverter, k < 0 ? report.AllInverter : report.Inverter + detail::Integer(k + 1)});
    detail::SetRow(table, row++,
                   {k < 0 ? report.SystemCap : report.InvSystemCap,
                    FixedText(k < 0 ? info.spec.capacity : info.spec.inverterCapacities[ki], 2)});
    // Strings of unequal lengths stand as their counts of each length.
    const std::string unequal = info.spec.UnequalStringsText(k);
    // With unequal strings the text takes the place of the parallel count and already holds the
    // lengths, so the series label stays but its value is blank. Otherwise both counts are
    // written, for k = -1 as for a single inverter.
    detail::SetRow(table, row++,
                   {report.Parallel,
                    unequal.empty() ? detail::Integer(info.spec.HeldParallelCount(k)) : unequal,
                    report.Serial,
                    unequal.empty() ? detail::Integer(info.spec.HeldSeriesCount(k)) : ""});
    // One efficiency can stand for the whole system only if the inverters share it; otherwise the
    // row is left out.
    if (k >= 0 || info.uniformInverterEfficiency) {
        detail::SetRow(table, row++,
                       {report.InvEff, FixedText(k < 0 ? info.param.inverterEfficiency
                                                       : info.param.inverterEfficiencies[ki],
                                                 3)});
    }
    // In this row and the next two, the text whose name ends in 0 belongs to the setting that is
    // on, and the one ending in 1 to the setting that is off.
    detail::SetRow(table, row++,
                   {report.Shadow,
                    info.param.shadowLinked != 0 ? report.ShadowGearing0 : report.ShadowGearing1});
    detail::SetRow(table, row++,
                   {report.TempChr, info.param.tempCharacteristic ? report.TempCharacteristic0
                                                                  : report.TempCharacteristic1});
    detail::SetRow(
        table, row++,
        {report.WindData, info.param.windDataUse ? report.WindDataUse0 : report.WindDataUse1});
    WriteCalcConditions(table, row, MakeCalcConditions());
    if (watt_->ReportsOutputControl()) {
        detail::SetRow(table, row++,
                       {control.ReportOutputPowerControl, watt_->GetOutputControlStateText()});
        detail::SetRow(table, row++,
                       {control.ReportTargetCapacity, watt_->FormatControlledCapacity(k)});
    }
    for (const TCalcCondition& c : GetShortfallConditions(k)) {
        detail::SetRow(table, row++, {c.Name, c.Value});
    }
}

// Writes the heading row even without a result, then one row per array. A negative inverter lists
// the arrays of the system, another the arrays connected to that inverter.
void TPowerChohyo::AddArrayRows(TCsv& table, int& row, int inverter) const {
    namespace detail = powercsv_detail;
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    detail::SetRow(table, row++,
                   {report.StrName, report.StrPVCom, report.StrPVType, report.StrOblique,
                    report.StrAzimuth, report.StrForm, report.StrSheets});
    if (!watt_) {
        return;
    }
    const TSysInf& info = watt_->GetSysInf();
    // The module count is passed apart from the panel, because one inverter may hold only some of
    // the modules of an array. Each call moves row on by one.
    const auto addArray = [&](const TSysInf::TPanelInfo& panel, int32_t modules) {
        detail::SetRow(table, row++,
                       {panel.name, panel.makerModel.first, panel.makerModel.second,
                        FixedText(panel.tilt, 2), FixedText(panel.azimuth, 2),
                        detail::ShapeText(panel.shape), detail::Integer(modules)});
    };
    if (inverter < 0) {
        for (int i = 0; i < info.spec.arrayCount; ++i) {
            // An array without a panel entry is skipped and takes no row: arrayCount 4 with three
            // panel entries gives three rows.
            if (const TSysInf::TPanelInfo* panel = detail::EntryOf(info.panelInfos, i)) {
                addArray(*panel, panel->moduleCount);
            }
        }
        return;
    }
    // A system without per-inverter tables (one inverter) lists none.
    const std::map<int32_t, int32_t>* modules =
        detail::EntryOf(info.inverterArrayModules, inverter);
    if (!modules) {
        return;
    }
    // The map runs in ascending order of array index, so the rows keep the order of the system
    // list. The count is this inverter's own and not the panel's moduleCount.
    for (const auto& [array, count] : *modules) {
        if (const TSysInf::TPanelInfo* panel = detail::EntryOf(info.panelInfos, array)) {
            addArray(*panel, count);
        }
    }
}

// Replaces a wind speed text by the no-value text when the weather data is not hourly. An empty
// text stays empty, so a cell meant to be blank does not turn into a mark, and a column without a
// setting keeps its text.
std::string TPowerChohyo::WindChecked(int column, const std::string& raw) const {
    if (raw.empty() || column < 0 || column >= static_cast<int>(columns.size())) {
        return raw;
    }
    const bool wind = columns[static_cast<size_t>(column)].GetItemNo() == ReportItem::kWindSpeed;
    const bool hourly = watt_ && watt_->GetSysInf().param.hourlyData;
    return wind && !hourly ? std::string(kNoValueText) : raw;
}

std::string TPowerChohyo::GetSummaryMax(int column) const {
    return WindChecked(column, GetMaxText(column));
}

// The time of the maximum is the text of column 0 in the row where the maximum stands. A row
// outside the data gives an empty text, which WindChecked leaves empty.
std::string TPowerChohyo::GetSummaryMaxTime(int column) const {
    const int row = GetMaxRow(column);
    const std::string raw = row >= 0 && row < rowCount ? GetCellText(0, row) : std::string();
    return WindChecked(column, raw);
}

std::string TPowerChohyo::GetSummaryMean(int column, const std::vector<double>& areas,
                                         double totalArea) const {
    return WindChecked(column, GetMeanText(column, areas, totalArea));
}

std::string TPowerChohyo::GetSummarySum(int column) const {
    return WindChecked(column, GetSumText(column));
}

// Writes four rows below the data, in the order maximum, its time, mean and sum. Starting at row
// 30 they fill 30 to 33, and row becomes 34.
void TPowerChohyo::AddSummaryRows(TCsv& table, int& row) const {
    // A report without columns has no summary lines.
    if (columnCount <= 0) {
        return;
    }
    const auto& report = Translation::TransString().GetVesmiraIni()->Report;
    // The module areas recorded with the result.
    static const std::vector<double> kNoAreas;
    // The static empty list gives the reference something lasting to refer to when there is no
    // result; the total area is then 0.
    const std::vector<double>& areas = watt_ ? watt_->GetSysInf().inverterModuleAreas : kNoAreas;
    const double totalArea = watt_ ? watt_->GetSysInf().moduleArea : 0.0;
    for (int c = 0; c < columnCount; ++c) {
        table.SetCell(c, row, ReportCsvCell(GetSummaryMax(c)));
        table.SetCell(c, row + 1, ReportCsvCell(GetSummaryMaxTime(c)));
        table.SetCell(c, row + 2, ReportCsvCell(GetSummaryMean(c, areas, totalArea)));
        table.SetCell(c, row + 3, ReportCsvCell(GetSummarySum(c)));
    }
    // The loop has filled column 0 as well, so the labels must be set after it; set before, they
    // would be overwritten.
    table.SetCell(0, row, ReportCsvCell(report.MaxValue));
    table.SetCell(0, row + 1, ReportCsvCell(report.MaxTime));
    table.SetCell(0, row + 2, ReportCsvCell(report.MeanValue));
    table.SetCell(0, row + 3, ReportCsvCell(report.SumValue));
    row += 4;
}

// The inverter may be passed unchecked, since AddConditionRows puts it through KnownInverter
// itself.
bool TPowerChohyo::SaveConditionCSV(const std::string& fileName, int mode, int inverter) {
    TCsv table;
    int row = 0;
    AddConditionRows(table, row, inverter);
    return WriteReportCsv(table, fileName, mode);
}

// Takes the inverter of the report itself and not one from the caller. If that inverter has no
// module table, the file holds the heading row alone.
bool TPowerChohyo::SaveArrayCSV(const std::string& fileName, int mode) {
    TCsv table;
    int row = 0;
    AddArrayRows(table, row, inverterIndex);
    return WriteReportCsv(table, fileName, mode);
}

bool TPowerChohyo::SaveSummaryCSV(const std::string& fileName, int mode) {
    TCsv table;
    int row = 0;
    AddSummaryRows(table, row);
    return WriteReportCsv(table, fileName, mode);
}

// The inverter is settled once for both blocks that take it. With an unknown inverter 7, the
// conditions would fall back to the whole system by themselves while the array block found no
// table and listed nothing; with k = -1 both describe the system. The order of the calls is the
// order of the blocks in the file, and the file is written once, after the last block.
bool TPowerChohyo::SaveCSV(const std::string& fileName, int inverter) {
    const int k = KnownInverter(inverter);
    TCsv table;
    int row = 0;
    AddConditionRows(table, row, k);
    AddArrayRows(table, row, k);
    AddHeadingRows(table, row);
    AddDataRows(table, row);
    AddSummaryRows(table, row);
    return WriteReportCsv(table, fileName, 0);
}
