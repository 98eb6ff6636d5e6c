// The power report's 1-hour and instantaneous tables.

#include "reports/powerchohyo.h"

#include "core/excel.h"
#include "core/folders.h"
#include "core/message.h"
#include "localisation/transstring.h"
#include "yield/watt.h"

#include <cstdio>

namespace {

void ShowFailToAccess() {
    Message::TErrorDialog().Show(Translation::TransString().GetVesmiraIni()->Message.FailToAccess);
}

} // namespace

bool SavePowerHourTable(const TPowerChohyo& report, bool instantaneous, const std::string& fileName,
                        bool workbook) {
    TPowerChohyo copy(report);
    Twatt* watt = copy.GetWatt();
    const int inverters =
        watt && !watt->results.empty() ? watt->results.front().InverterCount() : 0;
    const int inverter = inverters < 2 ? 0 : watt->selectedInverter;
    if (instantaneous) {
        copy.BuildRows(inverter, kPeriodTimeSteps, kCsvLabels, true);
        for (TFieldConfig& setting : copy.columns) {
            const int32_t item = setting.GetItemNo();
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
    const std::string temporary = MakeTempFileName();
    if (temporary.empty()) {
        ShowFailToAccess();
        return false;
    }
    // A failed CSV write has been reported by the writer.
    if (!copy.SaveTableCSV(temporary)) {
        std::remove(temporary.c_str());
        return false;
    }
    // The converter removes the temporary CSV in every case and shows nothing.
    if (!TExcel(fileName, temporary).ConvertCsv()) {
        ShowFailToAccess();
        return false;
    }
    return true;
}
