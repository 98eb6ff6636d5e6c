// The economy reports of the application core: the document's and the
// standard one, rebound to every new economics model, rebuilt after every
// economy run, and the column settings' unshown steps that new documents take.

#include "app/applicationcore.h"
#include "reports/columnsettings.h"
#include "reports/econochohyo.h"

namespace App {

void TApplicationCore::RebindEconomyReports() {
    auto standard = std::make_unique<TEconoChohyo>(econo_.get());
    if (standardEconomyReport_) {
        standard->columns = standardEconomyReport_->columns;
        standard->columnCount = standardEconomyReport_->columnCount;
        standard->InitColumns();
    }
    standardEconomyReport_ = std::move(standard);
    economyReport_ = std::make_unique<TEconoChohyo>(econo_.get());
}

void TApplicationCore::RebuildEconomyReport() {
    economyReport_->InitColumns();
    economyReport_->BuildRows(watt_->GetSysInf().spec.capacity);
}

void TApplicationCore::TakeStandardEconomyReportColumns() {
    TColumnSettingsEditor editor(EconomyReportColumnPolicy(), economyReport_.get(),
                                 standardEconomyReport_.get(), -1, 0);
    editor.Standard_BtnClick();
    editor.OK_BtnClick();
}

} // namespace App
