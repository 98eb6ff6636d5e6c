#pragma once
// Rows of the weather station tables and of the prefecture table, and the
// readers of the files they come from.
//
// Station and prefecture files are comma-separated text in the ANSI code page
// of the locale (CP932 for "JPN", CP1252 otherwise); fields are split on the
// raw bytes and converted to UTF-8 one by one. Every reader takes any bytes: a
// line it cannot use is skipped.

#include "model/meteokind.h"
#include "model/stationrows.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The field starting at position; position moves past the comma that ends it.
// A double quote toggles quoting and is dropped; NUL, CR and LF end the text
// and leave position on them (so every further call gives ""); at most 299
// characters are taken, the next call going on from the 300th.
std::string ReadCsvField(std::string_view text, int& position);

namespace Meteo {

// Column layouts of the station files of the kinds (None: no station file of
// this form).
enum class TStationLayout { None, A, B, C, D };
TStationLayout StationLayoutOf(EMeteoDB kind);

// Rows of a prefecture file's text, in file order, duplicates included.
std::vector<Tken_data> ParsePrefectureText(std::string_view bytes);
// Rows of a station file's text for the kind; for Japanese kinds each row
// takes its area from the first matching prefecture row.
std::vector<Ttiten_data> ParseStationText(std::string_view bytes, EMeteoDB kind,
                                          const std::vector<Tken_data>& prefectures);
// One line (bytes) in the layout; false when an integer column is not a whole
// number or the line is a comment.
bool ParseStationLine(std::string_view line, TStationLayout layout, Ttiten_data& row);

// The prefecture file name inside the program folder for the locale.
std::string GetPrefectureFileName();

} // namespace Meteo

// A row built from the fields of one line of a user station file.
using TStationRowConverter = Ttiten_data (*)(const std::vector<std::string>& fields);
// One row per line of the file (lines end at LF, a CR before it is dropped),
// fields split at commas outside double quotes; empty when it cannot be read.
std::vector<Ttiten_data> ReadStationList(const std::string& fileName,
                                         TStationRowConverter converter);
std::vector<Ttiten_data> ParseStationList(std::string_view bytes, TStationRowConverter converter);
// "titen_USER.CSV": area code, name, area, region, south flag, latitude
// degrees and minutes, west flag, longitude degrees and minutes, elevation.
// Columns missing from a short line keep the row's construction values.
Ttiten_data UserStationRow(const std::vector<std::string>& fields);
// "titen_USER_Hourly.CSV": hourly number, region, area, name, latitude,
// longitude (signed decimal degrees), elevation.
Ttiten_data UserHourlyStationRow(const std::vector<std::string>& fields);
