#pragma once
// The value forms of the model-view charts' INI files (the graph model's data
// sections and the view's settings): numbers always with ASCII digits and a
// point, whatever the locale, and reals in the shortest text that reads back
// to the same bits.

#include "core/color.h"
#include "core/rect.h"
#include "platform/ini.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace GraphIni {

// The shortest text that reads back to exactly this value ("1.5", "2.25",
// "1e+300"); "inf", "-inf" or "nan" for what is not a finite number.
std::string FloatText(double value);
// The decimal number at the start of the text; 0.0 when the text does not
// start with one or when it does not fit a double (a stored "1e999").
double FloatFromText(std::string_view text);

// A whole text as an integer: optional sign, decimal digits, or hexadecimal
// after "$" or "0x"; false for anything else and for values outside
// [minimum, maximum].
bool ParseIntegerText(std::string_view text, int64_t minimum, int64_t maximum, int64_t& value);

using TIniFile = Platform::Ini::TProfile;

// Readers of one key: the default when the key is missing or its value is not
// of the form.
std::string ReadString(const TIniFile& ini, std::string_view section, std::string_view key,
                       const std::string& fallback);
int32_t ReadInteger(const TIniFile& ini, std::string_view section, std::string_view key,
                    int32_t fallback);
// Any non-zero integer is true.
bool ReadBool(const TIniFile& ini, std::string_view section, std::string_view key, bool fallback);
// A colour as a 32-bit value: written unsigned, and a negative 32-bit integer
// of an older writer is taken as its bits.
TColor ReadColor(const TIniFile& ini, std::string_view section, std::string_view key,
                 TColor fallback);

// A text is stored on one line: line breaks are written as blanks.
void WriteString(TIniFile& ini, std::string_view section, std::string_view key,
                 std::string_view value);
void WriteInteger(TIniFile& ini, std::string_view section, std::string_view key, int32_t value);
// "1" or "0".
void WriteBool(TIniFile& ini, std::string_view section, std::string_view key, bool value);
// A whole number without a point (white is 16777215).
void WriteColor(TIniFile& ini, std::string_view section, std::string_view key, TColor value);

// The most a rectangle's side read from a file can be away from 0.
inline constexpr int32_t kGraphRectLimit = 1000000;
// A side computed from others (an item fitted to its text), truncated and
// held to the same bound, so that it is stored as it is read.
int32_t BoundRectSide(double value);

// A rectangle in four keys, name.Top, name.Left, name.Bottom and name.Right
// in that order; each side read on its own, with its own default, and held
// to +-kGraphRectLimit.
TRect ReadRect(const TIniFile& ini, std::string_view section, std::string_view name,
               const TRect& fallback);
void WriteRect(TIniFile& ini, std::string_view section, std::string_view name, const TRect& value);

} // namespace GraphIni
