#pragma once
// Text rules shared by the yield-settings dialogs: the strict reading of a
// typed number or whole number, and the colouring test while typing.

#include <string>

namespace YieldSettingsInput {

// The whole text, blanks around it allowed, as one number; false otherwise.
bool ReadNumber(const std::string& text, double& value);
// The whole text as a whole number without point or exponent; false otherwise.
bool ReadInteger(const std::string& text, int& value);
// True when the text is a number with lo <= v <= hi (the edit is white).
bool InRange(const std::string& text, double lo, double hi);
// The value with the given decimals, read back: what the edit shows is what
// is kept.
double RoundAsShown(double value, int decimals);

} // namespace YieldSettingsInput
