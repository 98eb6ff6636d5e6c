// The rows of the power report: one per time step, hour, day or month of the
// result's own period, for one inverter or the whole system.

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "reports/fixedtext.h"
#include "reports/powerchohyo.h"
#include "yield/reportcalculator.h"
#include "yield/resultrows.h"
#include "yield/watt.h"

namespace {
namespace powerrows_detail {

// Counted from 0 among the channels; in items it stands one place later, behind the row labels.
constexpr int kWindSpeedChannel = 23;

// CSV labels are plain numbers joined by commas: 15 July, 9:30 gives 7,15,9,30, and a user weather
// file puts the year in front. The other style gives 09:30. Period codes other than 0 and 1 are
// labelled by month.
std::string RowLabel(const Ttime& time, int periodCode, int labelStyle, bool userWeatherFile) {
    using Localisation::FormatText;
    const int month = time.GetMonth();
    if (periodCode == 0) {
        if (labelStyle == kCsvLabels) {
            return userWeatherFile ? FormatText("%d,%d,%d,%d,%d", time.GetYear(), month,
                                                time.GetDay(), time.GetHour(), time.GetMinute())
                                   : FormatText("%d,%d,%d,%d", month, time.GetDay(), time.GetHour(),
                                                time.GetMinute());
        }
        return FormatText("%02d:%02d", time.GetHour(), time.GetMinute());
    }
    if (periodCode == 1) {
        if (labelStyle == kCsvLabels) {
            return FormatText("%d,%d", month, time.GetDay());
        }
        return FormatText(Translation::TransString().GetVesmiraIni()->Report.CSVMnt1,
                          time.GetDay());
    }
    if (labelStyle == kCsvLabels) {
        return FormatText("%d", month);
    }
    return Translation::TransString().GetMonthName(month);
}

} // namespace powerrows_detail
} // namespace

// Fills items and rowCount from the result. Without a result, both keep what they held; with a
// result but no rows in the range, the items are blank, rowCount is 0 and the column headings are
// not touched.
void TPowerChohyo::BuildRows(int inverter, int periodCode, int labelStyle, bool inReportPeriod) {
    namespace detail = powerrows_detail;
    if (!watt_) {
        return;
    }
    const Twatt& watt = *watt_;
    // Must be settled first, because the choice of source and the labels below depend on the
    // actual period.
    if (periodCode == kPeriodOfResult) {
        periodCode = watt.GetResultCalcMode();
    }
    const Twatt::TResultRange range =
        inReportPeriod ? watt.GetReportPeriodRange() : watt.GetResultRange();
    std::vector<Tch_data> rows;
    // Time steps are taken from the result as they are, without aggregation. From here on they
    // count as period 0 and get CSV labels whatever style was asked for, so that the minutes are
    // part of each label.
    if (periodCode == kPeriodTimeSteps) {
        ExtractChDataRows(rows, range.first, range.second, inverter);
        periodCode = 0;
        labelStyle = kCsvLabels;
    } else {
        Reportcalculator::TResultSource source;
        source.result = &watt.results;
        source.labels = &watt.items;
        source.totalArea = watt.totalModuleArea;
        source.inverterAreas = &watt.inverterModuleAreas;
        source.calcMode = watt.GetResultCalcMode();
        Reportcalculator::AggregatePeriods(inverter, rows, range.first, range.second, periodCode,
                                           source);
    }

    // Starting from fresh items keeps values of an earlier build from staying behind.
    items.assign(kItemCount, Tchoitem{});
    if (rows.empty()) {
        rowCount = 0;
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const bool userWeatherFile = watt.UsesUserWeatherFile();
    if (!columns.empty()) {
        TFieldConfig& label = columns.front();
        label.SetTitle(ini.ChName.Name);
        label.SetUnit(ini.ChUnit.Unit);
        // A CSV label column carries the same heading as title and as unit, naming the parts its
        // labels are made of. This changes the report's own column setting.
        if (labelStyle == kCsvLabels) {
            std::string heading;
            if (periodCode == 0) {
                heading = userWeatherFile ? ini.Report.CSVMeasuredDay : ini.Report.CSVDay;
            } else if (periodCode == 1) {
                heading = ini.Report.CSVMnt0;
            } else {
                heading = ini.Report.CSVYear;
            }
            label.SetTitle(heading);
            label.SetUnit(heading);
        }
    }

    // The months the run took in, not the selection as it stands now: a
    // change of the settings after the run hides no rows.
    const std::array<bool, 12>& months = watt.GetResultMonths();
    // These pointers lead into rows, which must not grow or be reordered from here on.
    std::vector<const Tch_data*> included;
    included.reserve(rows.size());
    for (const Tch_data& row : rows) {
        const int month = row.time.GetMonth();
        // The range test comes before the lookup, which counts from 0: July is 7 and reads entry
        // 6.
        if (month >= 1 && month <= 12 && months[static_cast<size_t>(month - 1)]) {
            included.push_back(&row);
        }
    }

    std::vector<std::string> texts;
    texts.reserve(included.size());
    for (const Tch_data* row : included) {
        texts.push_back(detail::RowLabel(row->time, periodCode, labelStyle, userWeatherFile));
    }
    items[0].SetValues(texts);
    items[0].SetText(true);

    const bool hourlyWeather = watt.GetSysInf().param.hourlyData;
    for (int c = 0; c < kChannelCount; ++c) {
        texts.clear();
        rowCount = 0;
        for (const Tch_data* row : included) {
            // The values are stored with twelve decimals, so that the decimals of a column can
            // still be applied later.
            std::string text = c == detail::kWindSpeedChannel && !hourlyWeather
                                   ? std::string(kNoValueText)
                                   : FixedText(row->values[static_cast<size_t>(c)], 12);
            // A missing row keeps its label and its place in the count, but each channel shows the
            // no-value text, even where a number was formatted above.
            if (row->missing) {
                text = kNoValueText;
            }
            texts.push_back(std::move(text));
            ++rowCount;
        }
        items[static_cast<size_t>(c) + 1].SetValues(texts);
    }
    rowCount = static_cast<int32_t>(included.size());
}
