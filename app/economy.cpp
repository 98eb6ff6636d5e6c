// The core's economics model: a new one per project with what the settings
// file keeps, and the economy run on the yield result.

#include "app/applicationcore.h"

#include "app/documentplots.h"
#include "core/folders.h"
#include "core/moneyscale.h"
#include "platform/files.h"
#include "platform/locale.h"

namespace App {

namespace {
namespace economy_detail {

// Reads a settings record's payload through a temporary file.
void ReadPayload(const TCarriedSection& section, const std::function<void(HBINFILE)>& read) {
    const std::string path = MakeTempFileName();
    if (path.empty() ||
        !Platform::Files::WriteFileAtomically(
            path, std::string_view(section.Payload.data(), section.Payload.size()))) {
        return;
    }
    if (HBINFILE file = BinOpen(path, "rb")) {
        TBinFileCloser closer(file);
        read(file);
    }
    DeleteFileForced(path);
}

} // namespace economy_detail
} // namespace

std::unique_ptr<TEcono> TApplicationCore::CreateEcono() const {
    auto model = std::make_unique<TEcono>();
    if (econo_) {
        model->Currencies[0] = econo_->Currencies[0];
    }
    model->CopyDefaultCurrency();
    model->SetDefaults();
    if (econo_) {
        // The summary-sheet settings belong to the settings file, not the project.
        model->TotalLoadFlag = econo_->TotalLoadFlag;
        model->CostDownFlag = econo_->CostDownFlag;
        model->CostReturnFlag = econo_->CostReturnFlag;
        model->NoteFlag = econo_->NoteFlag;
        model->CrudeOilFactor = econo_->CrudeOilFactor;
        model->Co2Factor = econo_->Co2Factor;
        model->Notes = econo_->Notes;
        model->DefaultNotes = econo_->DefaultNotes;
    }
    if (!Platform::IsJapaneseEdition()) {
        if (const TCarriedSection* defaults = SettingCarry.Find(16)) {
            economy_detail::ReadPayload(*defaults,
                                        [&](HBINFILE file) { model->Tariff.ReadDefaults(file); });
        }
    }
    return model;
}

void TApplicationCore::RunEconomy() {
    econo_->RunEconomy(*watt_, plots_->EcoYearlyPlot.moneyUnit, plots_->EcoRecoveryPlot.moneyUnit,
                       plots_->EcoChargePlot.moneyUnit);
    RebuildEconomyReport();
}

void TApplicationCore::ResetEcoCurrencyScales() {
    plots_->ResetEcoCurrencyScales(*econo_);
}

void TApplicationCore::RecalculateEconomy() {
    RunEconomy();
    if (RecalculateEconomyGraphs) {
        RecalculateEconomyGraphs();
    }
    plots_->NameEconomyChannels(*econo_);
}

void TApplicationCore::ApplyCurrencyToEconomyGraphs() {
    plots_->NameEconomyChannels(*econo_);
    RunEconomy();
    const TEcono& e = *econo_;
    FitPlotVerticalAxis(plots_->EcoYearlyPlot, {e.MaxMonthlyChargeReduction()}, {2});
    FitPlotVerticalAxis(plots_->EcoRecoveryPlot,
                        {e.GetPaybackAxisSavings(), e.GetPaybackAxisCost()}, {2, 1});
    FitPlotVerticalAxis(plots_->EcoChargePlot,
                        {e.MaxChargeReduction(), e.MaxBuyCharge(), e.MaxSellCharge()}, {2, 1, 0});
}

} // namespace App
