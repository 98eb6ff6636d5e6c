#pragma once
// The money value of each month of a monthly band table under a tariff: in
// purchase mode the charge for energy bought from the grid (basic charge,
// energy charge by plan kind, fuel-cost adjustment), in sold mode the value
// of energy sold with the energy rates alone, or the sold energy itself (kWh)
// when sold energy is paid with the sell price. Nothing is rounded.

#include "economics/companytariff.h"
#include "economics/energyprice.h"

#include <array>
#include <cstdint>

namespace Tariff {

enum TChargeMode : int { SoldMode = 0, PurchaseMode = 1 };

// The tables CalcMonthlyCharges works from: the utility's tables read from the
// tariff files, or the built-in defaults of that utility when neither file
// can be opened. A run that charges several tables reads them once. A file
// that does not hold the utility's tables whole (damaged, cut short) prices
// nothing of its kind: those tables are the defaults and not held, so the
// built-in prices stand in as without the file. read (when given) tells how
// the files held the utility.
TCompanyPowerPrice ReadChargeTables(int32_t company, TTablesRead* read = nullptr);

// The tier charge of an energy x: the energy above the first limit priced
// tier by tier; a limit within 0.0004 of zero ends the tiers before it.
double TierCharge(double x, const std::array<int32_t, 3>& limits,
                  const std::array<double, 3>& prices);

// The basic charge of a plan's pair of contract sizes for the contract size c.
double BasicChargeOfPair(double c, const std::array<int32_t, 2>& sizeLimits,
                         const std::array<double, 2>& basicCharges, double unitBasicCharge);

} // namespace Tariff

// Overwrites the 12 money values of the table from its 36 energies; mode 1
// purchase, any other sold. Returns true.
bool CalcMonthlyCharges(const TEnergyPrice& tariff, int mode, TMonthlyBandTable& table,
                        const TCompanyPowerPrice& tables);
// As above with the utility's tables read for this call.
bool CalcMonthlyCharges(const TEnergyPrice& tariff, int mode, TMonthlyBandTable& table);
