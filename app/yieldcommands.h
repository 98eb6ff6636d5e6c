#pragma once
// The batch commands Calculation and CalcSpecificDay on the application
// core's yield engine, shown on the display given (headless: standard error).
// A run that did not take place fails the batch run. After a run its AC
// energy (the year's for a run that covers a whole year) and its run time go
// to the results file.
// OutPowerCSV writes the power report of the whole system, OutPowerHourlyCSV
// its 1-hour table.

#include "yield/rundisplay.h"

#include <cstdio>
#include <string>

namespace App {

class TApplicationCore;
class TBatchRunner;

// The power report of the core's result, in its standard layout with the rows
// of the result's own period, for the whole system, as one CSV file. False
// (after the FailToAccess message) when the file could not be written.
bool SavePowerReportCsv(TApplicationCore& core, const std::string& path);
// The 1-hour table of the document report's period and columns, as the
// report window writes it. False (after the FailToAccess message) when the
// file could not be written.
bool SavePowerReportHourlyCsv(TApplicationCore& core, const std::string& path);

void WireYieldCommands(TBatchRunner& runner, TApplicationCore& core, TYieldRunDisplay& display,
                       std::FILE* results = stdout);

} // namespace App
