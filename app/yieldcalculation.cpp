// The yield calculation of the application core and its batch commands.

#include "app/applicationcore.h"
#include "app/batchrunner.h"
#include "app/batchscript.h"
#include "app/yieldcommands.h"

namespace App {

void TApplicationCore::SetSystemStep(TSystemStepCalculator* step) {
    systemStep_ = step;
    watt_->SetSystemStep(step);
}

bool TApplicationCore::CalculateYield(TYieldRunDisplay* display) {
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
