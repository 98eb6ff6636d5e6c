#pragma once
// Number texts of chart labels.

#include <string>

// "%+8.1e" of the value nudged up by 1e-5 of itself, the exponent as printf
// writes it ("+1.6e+03"): the exponent caption of an axis shows its two digits.
std::string ChartFormatExp(double value);
// A formatted label written again with thousands separators and the decimals;
// a text that is not a number stays as it is.
std::string ChartLabelWithSeparators(const std::string& formatted, int decimals);
