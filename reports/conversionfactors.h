#pragma once
// The rules of the conversion-factor dialog ("換算係数設定"): the crude-oil and
// CO2 factors of the economics model (litres and kg of CO2 per kWh), each
// from 0 to 100 inclusive, shown with three to five decimals. An edit left
// with a text that is no such number shows the last valid value again.

#include <string>

constexpr double kConversionFactorMin = 0.0;
constexpr double kConversionFactorMax = 100.0;

// The format "0.000##": 0.257 "0.257", 0.5045 "0.5045", 0.1234567 "0.12346".
std::string FormatConversionFactor(double value);
// The typing check: a plain decimal number from 0 to 100.
bool ConversionFactorTextValid(const std::string& text);
// Leaving an edit: the text it shows afterwards; lastValid becomes its value.
std::string ConversionFactorExit(const std::string& text, double& lastValid);
