#pragma once
// Number texts with a fixed number of decimals, as money amounts and prices
// are edited: the text is brought to the decimals by cutting, never by
// rounding, so what the user typed is never raised. The point is the decimal
// separator; commas are thousands separators and are dropped.

#include <string>

// The number format of that many decimals: "#0" for 0, else "#0." and that
// many "0" (a negative count counts as 1).
std::string DecimalPattern(int decimals);

// The text with its commas removed and exactly that many decimals: a missing
// point and a missing leading zero are added, surplus digits cut, missing ones
// filled with "0"; with 0 decimals no point. The fallback when the rest is
// not a number (an empty text too).
std::string FormatDecimalText(const std::string& text, int decimals, const std::string& fallback);
// As above; raises EConvertError (core/numformat.h) when the text is not a number.
std::string FormatDecimalText(const std::string& text, int decimals);

// A stored amount or price shown with that many decimals: its 15-digit text
// (what the double stands for: a single-precision 0.24 is 0.2399999946...)
// rounded half away from zero on its digits, so it reads the same in every
// edition. Typed texts are cut instead (FormatDecimalText).
std::string FormatStoredDecimal(double value, int decimals);

// The value re-expressed when a currency goes from oldDecimals to newDecimals:
// rounded at oldDecimals (its 15-significant-digit text, half away from zero,
// as FormatFixed writes it), then cut to newDecimals. A value exact at the old
// decimals is thus cut, never rounded up. Infinities and NaN come back as they are.
double RoundToDecimals(double value, int newDecimals, int oldDecimals);

// The number of the text with that many decimals, rounded half away from zero
// (on its 15-digit form), when it reads as a number from 0 to 1000000; else
// the fallback so written, or the empty text for a negative fallback. An
// empty text stays empty.
std::string NormalizeDecimalText(const std::string& text, double fallback, unsigned decimals);
