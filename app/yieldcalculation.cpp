// The yield calculation of the application core and its batch commands.

#include "app/applicationcore.h"
#include "app/batchrunner.h"
#include "app/batchscript.h"
#include "app/yieldcommands.h"
#include "model/meteokind.h"
#include "model/setubi.h"

namespace App {

void TApplicationCore::SetSystemStep(TSystemStepCalculator* step) {
    systemStep_ = step;
    watt_->SetSystemStep(step);
}

bool TApplicationCore::CalculateYield(TYieldRunDisplay* display) {
    // A document keeps an hourly station by its name only: its number comes
    // back from the station table of the settings' weather folder.
    Tsetubi site = document_->GetSetubi();
    if (Meteo::IsInCategory(site.meteoDB, 1) && site.selectedStation.hourlyNo < 0) {
        site.RestoreStationByPlaceName();
        document_->SetSetubi(site);
    }
    Tpv modules;
    modules.Modules = ModuleDatabase.Modules;
    modules.Modules.insert(modules.Modules.end(), ExtraModules.begin(), ExtraModules.end());
    if (!watt_->Calculate(document_.get(), &modules, display)) {
        return false;
    }
    watt_->RecordFileConditions();
    return true;
}

bool TApplicationCore::CalculateSpecificDay(int year, int month, int day,
                                            TYieldRunDisplay* display) {
    watt_->calcMode = 0;
    watt_->calcYear = year;
    watt_->calcMonth = month;
    watt_->calcDay = day;
    return CalculateYield(display);
}

void WireYieldCommands(TBatchRunner& runner, TApplicationCore& core, TYieldRunDisplay& display) {
    runner.YieldCommands.Calculation = [&core, &display] {
        if (!core.CalculateYield(&display)) {
            throw TBatchFailure("the yield calculation did not run");
        }
    };
    runner.YieldCommands.CalcSpecificDay = [&core, &display](int year, int month, int day) {
        if (!core.CalculateSpecificDay(year, month, day, &display)) {
            throw TBatchFailure("the yield calculation did not run");
        }
    };
}

} // namespace App
