#pragma once
// The comma-text rules of a string list and the integer conversion that the
// reference record's text form is read with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Report::Custom {

// Splits a text into values: commas separate values, and so do blanks (any
// character up to the space) outside double quotes; a quoted value keeps its
// blanks and commas and reads a doubled quote as one; a comma at the end
// gives a last empty value. A zero character ends the text.
std::vector<std::string> SplitCommaText(std::string_view text);

// A whole signed 32-bit number: leading blanks, an optional sign, decimal
// digits or a hexadecimal number after "$" or "0x"; nothing else.
std::optional<int> TextToInt(std::string_view text);

// The conversion's error text for a value that is not an integer.
std::string InvalidIntegerText(std::string_view text);

} // namespace Report::Custom
