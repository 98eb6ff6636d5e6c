#pragma once
// The bundled equipment databases from public lists: the Sandia module list
// and the California Energy Commission inverter list (CSV, three header
// lines each). The rules:
//
// Modules: maker and model from the name without its bracketed vintage; the
// maker is the first word, with the second when that is one of "Solar",
// "Baer", "Fabrik", "Frontier", "Semiconductor", "World" (a one-word name
// is its own model, its maker the part before the first hyphen). One entry
// per maker and model, the first in the list. Pmax = Impo x Vmpo, Voc, Isc,
// Vpm, Ipm from Voco, Isco, Vmpo, Impo; cells in series; Dn the list's diode
// factor N; the cell type by the material (c-Si mono, mc-Si and EFG mc-Si
// poly, a-Si amorphous, a-Si / mono-Si hybrid, Si-Film and CdTe other thin
// film, HIT-Si HIT, CIS, CIGS, others "Others"); the temperature coefficient
// of Pmax 100 (Bvmpo / Vmpo + Aimp) %/degC to three decimals; the sides in
// the ratio 5 : 3 with the list's area, to the millimetre. No price, no
// expected yield. A module whose data sheet the single-diode fit cannot
// match (as the file stores it) is left out, so that every bundled module can
// be calculated. Every module is then adjusted by the module-parameter
// optimiser as the program would adjust it, so that a fresh installation has
// nothing to convert; one the optimiser cannot adjust is left out too.
//
// Inverters: maker before the first ": " of the name, model after it
// without a bracketed AC voltage; one entry per maker and model, the first in
// the list, with Paco < Pdco. Of these, ordered by Paco (list order among
// equals), 300 at even steps from the smallest to the largest. Rated AC
// power Paco, rated DC voltage Vdco, rated AC voltage Vac, the upper DC
// voltage and the DC current limits Vdcmax and Idcmax, the MPPT window, the
// efficiency Paco / Pdco; a value of 0 and what the list lacks stay unset.

#include "equipment/inverterdatabase.h"
#include "equipment/moduleoptimiser.h"
#include "model/pvmodule.h"

#include <string>

namespace PublicLists {

inline constexpr int kInverterCount = 300;

// From the text of each list.
Tpv ModulesFromSandiaList(const std::string& csv);
Tinv_DataBase InvertersFromCecList(const std::string& csv);

// Runs the optimiser (with the module model's maximum power) over every
// module as MODULE.MDL gives it back; keeps the adjusted ones.
void AdjustModules(Tpv& db, const TModulePowerFunction& power);

// Reads both lists and writes MODULE.MDL (its modules adjusted) and
// inverters.inv into the folder (texts in the current ANSI code page). False
// with a reason on failure.
bool Convert(const std::string& sandiaCsv, const std::string& cecCsv, const std::string& folder,
             const TModulePowerFunction& power, std::string& error);

} // namespace PublicLists
