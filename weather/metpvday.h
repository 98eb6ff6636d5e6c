#pragma once
// METPV hourly data sets: the file of a station, year series and month, the
// day number inside it and the fixed-length day record (1458 bytes, nine text
// lines; 28 fields of five characters from column 15 on the used lines).

#include "core/binfile.h"
#include "model/meteokind.h"
#include "weather/metpvdata.h"

#include <string>

namespace Meteo::Metpv {

constexpr int32_t kRecordLength = 1458;

// Day number of month and day (1970 month lengths) in the file of the series:
// the sunny and cloudy series of METPV-1 to -3 start on 1 May (May to August)
// and 1 November (November to February). A series other than 1 or 2 counts as
// the average year.
int DayNumber(EMeteoDB kind, int yearKind, int month, int day);
// Start of the record of day n.
int32_t RecordOffset(EMeteoDB kind, int dayNumber);
// The file of the station for the kind, series and month, in the stored form
// (backslashes); METPV-1 falls back on the MEAN folder when its mean1 / mean2
// file is missing.
std::string FileName(const std::string& folder, EMeteoDB kind, int yearKind, int station,
                     int month);
// The first entry of the folder, in name order, that holds files beginning
// with the series prefix ("mea", "max", "min"); "" when none.
std::string FindSeriesFolder(const std::string& folder, int yearKind);
// The METPV-11 file in a folder found by FindSeriesFolder.
std::string SeriesFileIn(const std::string& seriesFolder, int yearKind, int station);

enum class TRecordResult { Read, Rejected, Short };
// Reads the day record at the file's position into the six series, scaled:
// Rejected when a field of hours 0..23 carries the flag "1" or a field's value
// is beyond single precision, Short when the file ends inside the record. The record is filled only on Read.
TRecordResult ReadDayRecord(HBINFILE file, METPV_Data& out);

} // namespace Meteo::Metpv
