#pragma once
// Numbers as texts. Every number is written and read with ASCII digits and a
// point as decimal separator, whatever the process locale says, so a file or a
// box written under one locale reads back under any other. Only the numbers
// shown with thousands separators (FormatNumber) take the user's separator.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised by ParseNumber for a text that is not a number.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// The C library's decimal conversion in the C locale: skips leading white space
// and reads an optional sign, digits with at most one point and an optional
// exponent. Returns the number of characters taken (0 and value 0 when the text
// does not start with a number). Overflow gives +-HUGE_VAL as strtod does.
std::size_t ReadNumberPrefix(std::string_view text, double& value);
// The value of the number at the start of the text; 0 when there is none.
double LeadingNumber(std::string_view text);

// The value rounded to decimals places (half away from zero, after rounding to
// 15 significant digits as the picture formatting has always done), with
// thousandsSeparator between groups of three integer digits when it is not 0.
// A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int decimals, char thousandsSeparator = 0);

// The number format "0.##" (with decimals '#'): at least one integer digit, at
// most decimals places, no trailing zeros and no bare point.
std::string FormatUpToDecimals(double value, int decimals);

// The value with the user's thousands separators and exactly decimals places.
std::string FormatNumber(double value, int decimals);
// FormatNumber without its thousands separators.
std::string FormatNumberPlain(double value, int decimals);

// The thousands separator of the user's locale (LC_NUMERIC from the
// environment), found on first use and kept. A separator that cannot stand in
// one byte, or that is the decimal point itself (decimal-comma locales), is
// replaced by a blank so that what FormatNumber writes reads back. 0 when the
// locale groups no digits.
char GetThousandSeparatorChar();
// Replaces the cached separator (tests, or a locale chosen in the program);
// ResetThousandSeparatorChar makes the next call read the locale again.
void SetThousandSeparatorChar(char separator);
void ResetThousandSeparatorChar();

// Removes the thousands separators, then converts strictly: blanks around the
// number are allowed, anything else raises EConvertError (an empty text too).
double ParseNumber(const std::string& text);
// Removes the thousands separators, then reads the leading number; 0 when there
// is none. Text after the number is ignored.
double ParseNumberOrZero(const std::string& text);
// A copy of the text without its comma characters.
std::string RemoveCommas(const std::string& text);

// Key filters of numeric edit boxes: the typed character is set to 0 (swallowed)
// unless it is allowed. Backspace is character 8. They judge single characters
// only: a second point or a minus inside the text is not stopped here.
bool IsNumericKey(char key);  // 0-9 - . , and backspace; changes nothing
bool FilterNumericKey(char& key);
void FilterDigitKey(char& key);            // 0-9
void FilterDecimalKey(char& key);          // 0-9 . ,
void FilterSignedIntKey(char& key);        // 0-9 - ,
void FilterUnsignedDecimalKey(char& key);  // 0-9 .
void RejectKey(char& key);

// Fields of a text up to each delimiter: an empty text gives no field, a
// delimiter at the end gives no empty field after it.
std::vector<std::string> SplitText(const std::string& text, char delimiter, int expected);
// Fields with quoting: a quote toggles "inside" (delimiters inside do not
// split), escape followed by quote inside stands for one quote. The last field
// is always added, so an empty text gives one empty field.
std::vector<std::string> SplitQuotedText(const std::string& text, char delimiter, char quote,
                                         char escape);
