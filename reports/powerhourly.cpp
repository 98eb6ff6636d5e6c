// The power report's 1-hour and instantaneous tables.

#include "reports/powerchohyo.h"

#include "core/excel.h"
#include "yield/watt.h"

#include <cstdio>

// Works on a copy, so that rebuilding the rows and renaming the columns leaves the caller's report
// as it was.
bool SavePowerHourTable(const TPowerChohyo& report, bool instantaneous, const std::string& fileName,
                        bool workbook) {
    TPowerChohyo copy(report);
    Twatt* watt = copy.GetWatt();
    const int inverters =
        watt && !watt->results.empty() ? watt->results.front().InverterCount() : 0;
    // Without a result the count is 0, so this test also keeps the null watt from being read. A
    // single inverter is taken as index 0 whatever the selection says.
    const int inverter = inverters < 2 ? 0 : watt->selectedInverter;
    if (instantaneous) {
        copy.BuildRows(inverter, kPeriodTimeSteps, kCsvLabels, true);
        for (TFieldConfig& setting : copy.columns) {
            const int32_t item = setting.GetItemNo();
            // Item 0 is the row label and keeps its heading; item 1 belongs to channel 0, hence
            // the item - 1.
            if (item >= 1 && watt) {
                setting.SetTitle(setting.GetInstName());
                setting.SetUnit(GetInstantaneousChannelUnit(watt->items, item - 1));
            }
        }
    } else {
        copy.BuildRows(inverter, 0, kCsvLabels, true);
    }
    copy.OnProgressStep = report.OnProgressStep;
    if (!workbook) {
        return copy.SaveTableCSV(fileName);
    }
    // A failed CSV write has been reported by the writer, under the
    // workbook's name.
    return WriteWorkbookThroughCsv(fileName, [&](const std::string& csv) {
        return copy.SaveTableCSV(csv);
    });
}
