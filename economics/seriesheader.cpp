/*
 * Sets the channel count, names and units of a series row according to the series kind.
 * SetSeriesHeader handles the monthly, cost recovery and charge kinds itself and passes the report
 * kind to SetReportSeriesHeader; both write through SetChannel. An unknown kind leaves the row
 * untouched.
 */
#include "economics/econo.h"

#include "core/moneyscale.h"
#include "localisation/transstring.h"

namespace {
namespace seriesheader_detail {

// The channel must be a valid index of names; the callers pass 0 to 5.
void SetChannel(Tch& row, int32_t channel, const std::string& name, const std::string& unit) {
    row.names[static_cast<std::size_t>(channel)] = name;
    // A long currency name is cut to the unit field, never inside a character.
    row.SetUnit(channel, unit);
}

} // namespace seriesheader_detail
} // namespace

void TEcono::SetSeriesHeader(Tch& row, int32_t kind, int32_t scaleKind) const {
    using seriesheader_detail::SetChannel;
    const auto* ini = Translation::TransString().GetVesmiraIni();
    const std::string money = MoneyUnitText(scaleKind, GetCurrency(1));
    switch (kind) {
    case MonthlySeriesKind:
        row.chCount = 3;
        SetChannel(row, 0, ini->Report.PowerEnergy, "kWh");
        SetChannel(row, 1, ini->ChName.LoadEnergy, "kWh");
        SetChannel(row, 2, ini->ChName.ChargeReduction, money);
        break;
    case CostRecoverySeriesKind:
        // Channel 0 carries the elapsed years and keeps the row's own header.
        row.chCount = 2;
        // The count leaves out channel 0, so the highest channel here equals chCount, where the
        // other kinds end at chCount - 1.
        SetChannel(row, 1, ini->ChName.Cost, money);
        SetChannel(row, 2, ini->ChName.CumulativeSavings, money);
        break;
    case ChargeSeriesKind:
        row.chCount = 3;
        SetChannel(row, 0, ini->ChName.ChargeSell, money);
        SetChannel(row, 1, ini->ChName.ChargeBuy, money);
        SetChannel(row, 2, ini->ChName.ChargeReduction, money);
        break;
    case ReportSeriesKind:
        SetReportSeriesHeader(row);
        break;
    default:
        break;
    }
}

void TEcono::SetReportSeriesHeader(Tch& row) const {
    using seriesheader_detail::SetChannel;
    const auto* ini = Translation::TransString().GetVesmiraIni();
    // The bare currency name is the unit here: scaleKind is not passed in, so it has no effect on
    // the report's money channels.
    const std::string& currency = GetCurrency(1).CurrencyName;
    row.chCount = 6;
    SetChannel(row, 0, ini->Report.PowerEnergy, "kWh");
    SetChannel(row, 1, ini->Report.ComparedPowerEnergy, "kWh/kWp");
    SetChannel(row, 2, ini->ChName.LoadEnergy, "kWh");
    SetChannel(row, 3, ini->ChName.ChargeReduction, currency);
    SetChannel(row, 4, ini->ChName.ChargeSell, currency);
    SetChannel(row, 5, ini->ChName.ChargeBuy, currency);
}
