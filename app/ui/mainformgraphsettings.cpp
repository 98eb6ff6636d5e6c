// The main window's graph settings commands: the economy graph settings, the
// graph colours and the conversion factors of the economics model.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/documentplots.h"
#include "app/economygraphtables.h"
#include "document/kage.h"
#include "graphs/ui/ecographfrm.h"
#include "reports/ui/convertcoefficientform.h"

#include <QWidget>

#include <array>

namespace App {

void TMainForm::EcoGraphConfigItemClick() {
    TEconomyGraphTables tables;
    EconomyGraphTablesOf(core_.GetEcono(), tables);
    TDocumentPlots& plots = core_.GetPlots();
    const std::array<int, 3> units{plots.EcoYearlyPlot.GetUnitScale(),
                                   plots.EcoRecoveryPlot.GetUnitScale(),
                                   plots.EcoChargePlot.GetUnitScale()};
    TEco_Graph_frm dialog(this, core_.GetEcono().GetCurrency(1), tables, plots.EcoChargePlot,
                          plots.EcoRecoveryPlot, plots.EcoYearlyPlot);
    // What OK or Apply set is one step named by the dialog, whatever the
    // result (a Cancel after Apply keeps what Apply set; without a change
    // there is no step).
    if (Tkage* document = Document()) {
        document->RunProjectStep(
            [&dialog] {
                dialog.exec();
                return 1;
            },
            [&dialog] { return dialog.windowTitle().toStdString(); });
    } else {
        dialog.exec();
    }
    // A chart whose money unit changed gets its table in the new unit: the
    // run again, its money in the charts' units, all else as it was.
    const std::array<int, 3> chosen{plots.EcoYearlyPlot.GetUnitScale(),
                                    plots.EcoRecoveryPlot.GetUnitScale(),
                                    plots.EcoChargePlot.GetUnitScale()};
    if (chosen != units && tables.yearly.size() + tables.monthly.size() > 0) {
        core_.RunEconomy();
    }
    RepaintEconomyPages();
}

void TMainForm::GraphColorSettingsItemClick() {
    TColor_Select_Graph_frm dialog(this, &core_.ColorSetting);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    core_.SaveSettings();
    if (core_.IsDocumentOpen()) {
        IV_sht->update();
        RepaintPowerGraph();
        RepaintEconomyPages();
    }
}

void TMainForm::ConvertCoefficientItemClick() {
    TFormConvertCoefficient dialog(this, &core_.GetEcono());
    if (dialog.exec() == QDialog::Accepted) {
        core_.SaveSettings();
    }
}

} // namespace App
