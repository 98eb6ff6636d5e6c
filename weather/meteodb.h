#pragma once
// What the weather-database kind alone decides: its display name, the file
// names of its station table and monthly data, and the launch of the outside
// weather import program. The capability table (IsInCategory) is in
// model/meteokind.h, the per-locale list of kinds offered by the selection
// frame in model/meteodbindex.h.
//
// File names are kept as the system writes them ("Meteo_data\日射量.CSV"): the
// loaders join them behind their folder and turn the result into a native path
// (Platform::Files::NativePath) only when they open the file.

#include "model/meteodbindex.h"
#include "model/meteokind.h"

#include <functional>
#include <string>
#include <vector>

namespace Meteo {

// "Not defined" for a number outside 0..13.
std::string GetMeteoDBName(EMeteoDB kind);
// The station-table file of the kind. Kinds 8 and 13 give a full path in the
// user's weather folder, which asking creates; kind 9 the name inside the TMY3
// folder; the others a name inside the program folder. Kinds without a station
// table (6, 11, any other number) give an empty text.
std::string GetStationFileName(EMeteoDB kind);
// The monthly data files of the kind, by position (the loaders read entries by
// their position). Kinds 8 and 13 resolve inside the user's documents folder,
// the others inside the program folder.
std::vector<std::string> GetDataFileNames(EMeteoDB kind);

// Starts an outside program given its native path; false when it could not be
// started. The program installs one (weather/ui); headless runs have none.
using TProgramLauncher = std::function<bool(const std::string& program)>;
void SetWeatherImportLauncher(TProgramLauncher launcher);

// The weather import program "Meteo\Ombrix" of the program folder, without
// parameters. When it is missing, no launcher is installed or it fails to
// start, the error message Message/OmbrixWork is shown and the result is false.
bool StartWeatherImportProgram();

} // namespace Meteo
