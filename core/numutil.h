#pragma once
// Number and text helpers shared by the file readers, the charts, the report
// tables and the geometry: number reading, rounding, axis steps, an exponent
// format, index stepping around closed polygons and one CSV line splitter.

#include <cstdint>
#include <string>
#include <vector>

// The C library's conversions in the C locale: leading blanks skipped, stopping
// at the first character that does not fit; an empty or null text gives 0.
double CharsToDouble(const char* text);
double StrToDouble(const std::string& text);
// Decimal digits after an optional sign; saturates at the 32-bit limits.
int32_t StrToLong(const std::string& text);

// Rounds to n decimals, halves (and values within 0.00001 below a half of the
// scaled value) away from zero: 2.345 -> 2.35, -2.345 -> -2.35.
double RoundToDigits(double x, int n);
// True for values single precision cannot keep: above 3.2e38, below -3.2e38,
// not a number, or positive and below 2e-10.
bool IsBadFloat(double x);
// Axis-label exponent form: "%+8.1e" of x x 1.00001 with a leading zero of the
// exponent removed (1234 -> "+1.2e+3", 1e12 -> "+1.0e+12").
std::string FormatExp(double x);

// step = D x 10^k with D its first two significant digits; D becomes 10, 20,
// 30, 50 or 100 (below 16, 25, 40, 65, else); other is scaled like step. A zero
// or non-finite step is left as it is.
void RoundToNiceStep(double& step, double& other);
// D of 10, 20, 30, 50 becomes 20, 30, 50, 100; other steps stay.
void NextNiceStep(double& step);
// The rounded-up axis maximum: 1 -> 1.2, 380 -> 400, -0.9 -> -1, 0 -> 0.
double CeilToNiceValue(double x);
// Pixel width of an axis label: characters for the sign, the integer digits of
// the larger of |step| and |value| and the decimals that the step needs, times
// charWidth. The counts come back as integerDigits (sign included), characters
// and decimals (the label pattern is "0" followed by "." and that many "0").
int GetAxisLabelWidth(double step, double value, int& integerDigits, int& characters, int& decimals,
                      int charWidth);

// Stepping around a closed polygon.
inline int NextIndex(int i, int first, int count) {
    return i < count - 1 ? i + 1 : first;
}
inline int PrevIndex(int i, int low, int count) {
    return i > low ? i - 1 : count - 1;
}

inline void SwapInt(int32_t& a, int32_t& b) {
    const int32_t t = a;
    a = b;
    b = t;
}
template <class T>
requires(sizeof(T) == 8) void SwapPair(T& a, T& b) {
    const T t = a;
    a = b;
    b = t;
}

// R = (h P + g Q) / (g + h): the point that divides P->Q in the ratio g : h.
template <class TPoint>
void DividePoint(const TPoint& p, const TPoint& q, TPoint& r, double g, double h) {
    r.x = (h * p.x + g * q.x) / (g + h);
    r.y = (h * p.y + g * q.y) / (g + h);
    r.z = (h * p.z + g * q.z) / (g + h);
}

// Fields of one comma-separated line. A double quote or an apostrophe toggles
// quoting (commas inside do not split); two quote characters in a row stand for
// one double quote. Blanks are kept; a line of n commas gives n + 1 fields.
void SplitCsvLine(const std::string& line, std::vector<std::string>& list);
// The same with the double quote the only quote character (an apostrophe is a
// letter): the fields TCsv::QuoteField writes.
void SplitDoubleQuotedCsvLine(const std::string& line, std::vector<std::string>& list);
