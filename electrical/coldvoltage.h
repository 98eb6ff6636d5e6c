#pragma once
// A module's open-circuit voltage at another module temperature, under
// 1 kW/m2: the data sheet's Voc carried to the temperature by the ratio of the
// module's own single-diode open-circuit voltages (the model the yield run
// solves), so that at 25 degC it is the data sheet's value exactly. A module
// without a usable fit (no diode factor, saturation or photocurrent) keeps
// its data-sheet Voc. Units: V, degC.

class Tpvmodule;

// The temperature the string checks assume where the site gives none.
inline constexpr double kStandardModuleTemperature = 25.0;

// The single-diode open-circuit voltage at irradiance ratio g and module
// temperature t; 0 when the fit is not usable.
double ModelOpenCircuitVoltage(const Tpvmodule& module, double g, double t);
// The data sheet's Voc at module temperature t.
double ModuleVocAt(const Tpvmodule& module, double t);
