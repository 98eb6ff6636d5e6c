#pragma once
// The lists of the PV-temperature choice in the yield settings: which
// formulas, installation forms and module constructions each list offers, in
// what order, and how a stored choice maps to a list item and back; the
// recommended coefficients of a choice and whether a holder's coefficients
// are the user's own.

#include "yield/pvtemperature.h"

#include <vector>

namespace PvTemprature {

// The formulas offered: the simple formula, and with wind data the JIS
// formula in the Japanese edition, the Sandia model otherwise.
std::vector<int32_t> FormulaItems(bool withWind, bool japanese);
// List item 1 is the wind formula of the edition; every other item the simple one.
int32_t FormulaKindFromIndex(int index, bool japanese);
// Simple 0, JIS or Sandia 1; -1 for another value.
int FormulaIndex(int32_t formula);

// The installation forms of the formula in list order: simple 0, 3, 4, 1, 2;
// JIS 0, 3, 4, 2; Sandia 0, 1, 5.
std::vector<int32_t> InstallModeItems(int32_t formula);
// The stored installation form as an item of the formula's list.
int InstallModeIndex(int32_t formula, int32_t installMode);
// The installation form after a change of formula: index is the item of the
// previous formula's list, old the form before the change, previousNotSimple
// whether the previous formula item was not the simple formula.
int32_t InstallModeFromIndex(int32_t newFormula, int index, int32_t old, bool previousNotSimple);

// The constructions offered for the installation form (Sandia): all three
// for Open, glass/glass for Close, glass/polymer for InsulatedBack.
std::vector<int32_t> ModuleItems(int32_t installMode);
int ModuleKindIndex(int32_t installMode, int32_t moduleType);
int32_t ModuleKindFromIndex(int32_t installMode, int index);

// The recommended coefficients of the choice (the engine's defaults).
TSimpleParam RecommendedSimpleParam(int32_t installMode);
TJisParam RecommendedJisParam(int32_t installMode);
TSandiaParam RecommendedSandiaParam(int32_t installMode, int32_t moduleType);

// The calculator's coefficients are the user's own: the form is "other", or
// they differ from the recommended ones of the selection (the simple set
// compared by the calculator's annual flag).
bool IsUserCoefficients(const TCalcPvTemprature& calc, const TPvTempSelection& selection);
// Gives the calculator the recommended coefficients of the selection.
void ApplyRecommended(TCalcPvTemprature& calc, const TPvTempSelection& selection);

} // namespace PvTemprature
