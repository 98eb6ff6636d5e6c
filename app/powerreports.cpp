// The power reports of the application core: the document's and the
// standard one, rebound to every new document and engine, and the column
// settings' unshown steps that new documents and batch runs take.

#include "app/applicationcore.h"
#include "reports/columnsettings.h"
#include "reports/powerchohyo.h"

#include "platform/locale.h"

namespace App {

void TApplicationCore::RebindPowerReports(bool keepDocumentColumns) {
    // Without a condition source: building the reports records nothing into
    // the engine's result conditions, so reading and saving a document keeps
    // its bytes. What shows the conditions builds its own report on them.
    auto standard = std::make_unique<TPowerChohyo>(watt_.get(), nullptr, document_.get());
    auto report = std::make_unique<TPowerChohyo>(watt_.get(), nullptr, document_.get());
    if (standardPowerReport_) {
        standard->columns = standardPowerReport_->columns;
        standard->columnCount = standardPowerReport_->columnCount;
    }
    if (keepDocumentColumns && powerReport_) {
        report->columns = powerReport_->columns;
        report->columnCount = powerReport_->columnCount;
        report->inverterIndex = powerReport_->inverterIndex;
    }
    standardPowerReport_ = std::move(standard);
    powerReport_ = std::move(report);
}

void TApplicationCore::TakeStandardPowerReportColumns() {
    TColumnSettingsEditor editor(PowerReportColumnPolicy(Platform::IsJapaneseEdition()),
                                 powerReport_.get(), standardPowerReport_.get(),
                                 watt_->selectedInverter, 0);
    editor.Standard_BtnClick();
    editor.OK_BtnClick();
}

void TApplicationCore::NormalisePowerReportColumns(int inverterCount) {
    TColumnSettingsEditor editor(PowerReportColumnPolicy(Platform::IsJapaneseEdition()),
                                 powerReport_.get(), standardPowerReport_.get(),
                                 watt_->selectedInverter, inverterCount);
    editor.FormShow();
    editor.OK_BtnClick();
}

} // namespace App
