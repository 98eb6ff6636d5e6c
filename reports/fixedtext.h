#pragma once
// Numbers of the power report in fixed-point form.

#include <string>

// "%.*f" in the C locale: a point whatever the locale, however long.
std::string FixedText(double value, int decimals);
