#pragma once
// The batch commands Calculation and CalcSpecificDay on the application
// core's yield engine, shown on the display given (headless: standard error).
// A run that did not take place fails the batch run. After a run its AC
// energy (the year's for a year run) and its run time go to the results file.

#include "yield/rundisplay.h"

#include <cstdio>

namespace App {

class TApplicationCore;
class TBatchRunner;

void WireYieldCommands(TBatchRunner& runner, TApplicationCore& core, TYieldRunDisplay& display,
                       std::FILE* results = stdout);

} // namespace App
