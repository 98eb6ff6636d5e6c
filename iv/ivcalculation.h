#pragma once
// The I-V calculation of the I-V menu: the plane-of-array irradiance of every
// PV array from the clear-day sun at the document's time, then per inverter
// a load sweep from near short circuit to near open circuit, one solved
// array point (iv/arraypoint.h) and one answer point per step. TIV::Calculate
// runs it after refitting the arrays' modules and checking the conditions.

class TIV;
class Tkage;
class TSweepContext;

// Records the point the sweep context holds into the inverter's answer: the
// curve point with the picked modules of this inverter and the answer's
// summary values (first: the point sets Isc). An inverter outside the tree or
// the answers does nothing.
void AddArrayCurvePoint(TIV& iv, const TSweepContext& ctx, const Tkage* document, bool first,
                        bool useCad, int inverter);

// Checks the module parameters (an error box and nothing computed for the
// first that fails), computes the arrays' plane irradiance with the sun's
// weather switch off, sets their module temperature and runs
// ComputeInverterCurves.
void RunIvCalculation(TIV& iv, Tkage& document);

// Fresh answers, the I-V system prepared, and each inverter's curve by a load
// sweep. Inverters with one tracker per string report the sum of the string
// maxima. Raises the calculation abort flag at the end.
void ComputeInverterCurves(TIV& iv, const Tkage& document);
