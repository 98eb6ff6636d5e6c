#pragma once
// Length units and their texts: metric numbers, feet-and-inches texts for
// ordinary lengths (5'6.5") and inch texts for small lengths (module pitch,
// margins). The feet mark is the apostrophe, the inch mark the double quote.
// Lengths are metres in the model; the unit converter chooses among these
// functions by the active unit system. Numbers are read and written in the C
// locale's form (see core/numformat.h).

#include <string>

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerInch = 0.0254;
constexpr long double kFeetPerMetre = 3.2808398950131L;
constexpr long double kInchesPerMetre = 39.370078740157L;
constexpr int kInchesPerFoot = 12;
// IsInchText rejects inch texts of a larger magnitude.
constexpr double kLargestInchTextMetres = 10.0;

// Checks. A text is "wholly a number" when the C library's decimal conversion
// stops at its end; the empty text is a number with the value 0.
bool IsNumberText(const std::string& text);
bool IsNonNegativeNumberText(const std::string& text);
// The number at the start of the text (the rest ignored) plus 0.5, truncated
// toward zero, is not 0.
bool IsNonZeroIntegerText(const std::string& text);
bool IsFeetInchText(const std::string& text);
bool IsInchText(const std::string& text);

// Metres of a text that IsFeetInchText accepts. A leading minus applies to both
// parts (-5'6" is -1.6764 m), also when the feet are -0 (-0'3.9" is -0.09906 m);
// without feet an inch part keeps its own sign (-3" is -0.0762 m).
double ParseFeetInch(const std::string& text);
// Metres of a text that IsInchText accepts: the number before the inch mark.
double ParseInches(const std::string& text);

// 1.0 m -> 3'3.4", 0.3048 m -> 1'0.0", -0.1 m -> -0'3.9" (inches in tenths,
// rounded half away from zero; 12.0 inches carry into the feet).
std::string FormatFeetInch(double metres);
// 0.02 m -> 0.8", 0.0254 m -> 1.0".
std::string FormatInches(double metres);
std::string FormatMetres(double value);       // "0.000"
std::string FormatMillimetres(double value);  // "0"; the caller passes millimetres
std::string FormatAngle(double value);        // "0.00"
std::string FormatDirection(double value);    // "0.00"
// The value as a standard output stream writes it by default (six significant
// digits, plain or exponent form).
std::string DoubleToText(double value);
// value x 10^k with k = -exponent - 1 when positive, else 0, plus 0.5 (minus 0.5
// for negative values); a result strictly between -1 and 1 becomes 0. Callers
// truncate it: with exponent -2 this is tenths rounded half away from zero.
double ScaleAndRound(double value, int exponent);

// Keystroke filters of edit boxes (true: the character may enter; 8 = backspace).
bool IsSignedFeetInchChar(char key);  // digits, backspace, " ' - .
bool IsFeetInchChar(char key);        // digits, backspace, " ' .
bool IsInchChar(char key);            // digits, backspace, " .
bool IsSignedNumberChar(char key);    // digits, backspace, - .
bool IsNumberChar(char key);          // digits, backspace, .
