#pragma once
// The rules of the inverter settings dialog, kept apart from its widgets: the
// number-text check of its edits and the tidying of the edited record that
// runs before every display of it.

#include "equipment/inverter.h"

#include <string>

namespace InverterInput {

// Upper bound of every value the dialog accepts; efficiencies go to 1.
inline constexpr double kMaxValue = 1000000.0;
inline constexpr double kMaxEfficiency = 1.0;

// "#0.00" / "#0.000": the value with exactly that many decimals when it is 0
// or more, else an empty text.
std::string FormatSetValue(double value, int decimals);

// True when the text is a number from lo to hi, both included (the colour
// check while typing).
bool IsNumberInRange(const std::string& text, double lo, double hi);

// The value of an edit's text; -1 (not set) for an empty text or one that is
// not a number.
double ValueOfText(const std::string& text);

// Tidies the record being edited: stop conditions not above the start
// conditions, the largest operating capacity not below the rated one, and an
// efficiency table of ascending bounds with an efficiency for every range.
void NormalizeWork(Tinv& work);

// What OK makes of the edited record: OutputLimit from the ratings and, for
// values entered by hand, no maker and model.
void PrepareForOk(Tinv& work);

} // namespace InverterInput

// The check and reformat of a numeric edit's text when it is left: an empty
// text stays empty; a number from 0 to 1,000,000 is written with the decimals;
// anything else gives the fallback with the decimals, or an empty text when
// the fallback is negative.
std::string FormatInputNumber(const std::string& text, double fallback, int decimals);
