// The core's economics model: a new one per project with what the settings
// file keeps, and the economy run on the yield result.

#include "app/applicationcore.h"

#include "app/documentplots.h"
#include "app/economygraphtables.h"
#include "graphs/ecographsettings.h"
#include "localisation/transstring.h"

#include "core/moneyscale.h"
#include "platform/locale.h"

namespace App {

namespace {
namespace economy_detail {

// Reads a settings record's payload as kept, from memory: the read needs no
// room in any folder.
void ReadPayload(const TCarriedSection& section, const std::function<void(HBINFILE)>& read) {
    // When the payload cannot be opened the callback is not run, and its target keeps the values
    // it had.
    if (HBINFILE file =
            BinOpenBytes(std::string_view(section.Payload.data(), section.Payload.size()))) {
        // Closes the file on leaving the block, also when the callback throws.
        TBinFileCloser closer(file);
        read(file);
    }
}

} // namespace economy_detail
} // namespace

// Builds the model in layers: carried currency, defaults, carried summary settings, tariff
// defaults. Without an earlier econo_ the carried layers are skipped and the model's own values
// stand.
std::unique_ptr<TEcono> TApplicationCore::CreateEcono() const {
    auto model = std::make_unique<TEcono>();
    if (econo_) {
        // Goes in before CopyDefaultCurrency and SetDefaults, so that both run on a model already
        // holding the carried currency.
        model->Currencies[0] = econo_->Currencies[0];
    }
    model->CopyDefaultCurrency();
    model->SetDefaults();
    // Copied after SetDefaults, so that the carried values have the last word.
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
        // Without record 16 in the settings, the tariff stays as SetDefaults left it.
        if (const TCarriedSection* defaults = SettingCarry.Find(16)) {
            economy_detail::ReadPayload(*defaults,
                                        [&](HBINFILE file) { model->Tariff.ReadDefaults(file); });
        }
    }
    return model;
}

namespace {
namespace economy_detail2 {

std::vector<Tch_data> DataRows(const std::vector<Tch>& rows) {
    return std::vector<Tch_data>(rows.begin(), rows.end());
}

} // namespace economy_detail2
} // namespace

bool EconomyGraphTablesOf(const TEcono& econo, TEconomyGraphTables& tables) {
    // All three series must have rows, because the unit loop below takes the front row of each. On
    // false the tables are left untouched.
    if (econo.MonthlySeries.empty() || econo.CostRecoverySeries.empty() ||
        econo.ChargeSeries.empty()) {
        return false;
    }
    // The member names do not follow the series names: yearly takes MonthlySeries and monthly
    // takes CostRecoverySeries.
    tables.yearly = economy_detail2::DataRows(econo.MonthlySeries);
    tables.monthly = economy_detail2::DataRows(econo.CostRecoverySeries);
    tables.charges = economy_detail2::DataRows(econo.ChargeSeries);
    tables.paybackMonths = econo.PaybackMonths;
    // Each money axis in the unit of its own table, naming the period of a
    // stopped run and the prices unless a tariff file's plan gave them.
    const std::string notice = econo.ShortMoneyNotice();
    const std::vector<Tch>* series[] = {&econo.MonthlySeries, &econo.CostRecoverySeries,
                                        &econo.ChargeSeries};
    for (std::size_t k = 0; k < tables.moneyUnits.size(); ++k) {
        // The order of the series array decides which table a unit belongs to. A unit "k" with a
        // notice "n" becomes "k, n"; an empty unit leaves the notice alone, without a comma.
        std::string unit = series[k]->front().units[2];
        if (!notice.empty()) {
            unit = unit.empty() ? notice : unit + ", " + notice;
        }
        tables.moneyUnits[k] = unit;
    }
    return true;
}

void TApplicationCore::RunEconomy() {
    // The plots' money units are inputs of the run, so after a change of unit the engine has to
    // run again. The report is rebuilt after it to match the new result.
    econo_->RunEconomy(*watt_, plots_->EcoYearlyPlot.moneyUnit, plots_->EcoRecoveryPlot.moneyUnit,
                       plots_->EcoChargePlot.moneyUnit);
    RebuildEconomyReport();
}

void TApplicationCore::ResetEcoCurrencyScales() {
    plots_->ResetEcoCurrencyScales(*econo_);
}

void TApplicationCore::RecalculateEconomy() {
    RunEconomy();
    // The callback is optional, and an empty one is skipped.
    if (RecalculateEconomyGraphs) {
        RecalculateEconomyGraphs();
    }
    // Comes after the callback, which can adjust the plots, so that the names are made for the
    // units they end up with.
    plots_->NameEconomyChannels(*econo_);
}

void TApplicationCore::ApplyCurrencyToEconomyGraphs() {
    plots_->NameEconomyChannels(*econo_);
    // Has to precede the fits below, which take their maxima from the result of this run.
    RunEconomy();
    const TEcono& e = *econo_;
    FitPlotVerticalAxis(plots_->EcoYearlyPlot, {e.MaxMonthlyChargeReduction()}, {2});
    FitPlotVerticalAxis(plots_->EcoRecoveryPlot,
                        {e.GetPaybackAxisSavings(), e.GetPaybackAxisCost()}, {2, 1});
    FitPlotVerticalAxis(plots_->EcoChargePlot,
                        {e.MaxChargeReduction(), e.MaxBuyCharge(), e.MaxSellCharge()}, {2, 1, 0});
}

// Puts AdjustEconomyGraphs behind both callbacks, replacing any set before. They capture this, so
// they must not be called once the core is gone.
void TApplicationCore::FitEconomyGraphsWithoutWindow() {
    RebuildOldEconomyGraphs = [this] { AdjustEconomyGraphs(true); };
    RecalculateEconomyGraphs = [this] { AdjustEconomyGraphs(); };
}

void TApplicationCore::AdjustEconomyGraphs(bool oldDocument) {
    TEconomyGraphTables tables;
    EconomyGraphTablesOf(*econo_, tables);
    TDocumentPlots& plots = *plots_;
    // Either branch works on the three plots in place, with the same tables and the same currency;
    // only the way of fitting differs.
    if (oldDocument) {
        RebuildEconomyPlotsForOldDocument(econo_->GetCurrency(1), tables, plots.EcoYearlyPlot,
                                          plots.EcoRecoveryPlot, plots.EcoChargePlot);
    } else {
        AutoAdjustEconomyPlots(econo_->GetCurrency(1), tables, plots.EcoYearlyPlot,
                               plots.EcoRecoveryPlot, plots.EcoChargePlot);
    }
}

} // namespace App
