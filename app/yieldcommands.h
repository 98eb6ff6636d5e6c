#pragma once
// The batch commands Calculation and CalcSpecificDay on the application
// core's yield engine, shown on the display given (headless: standard error).
// A run that did not take place fails the batch run.

#include "yield/rundisplay.h"

namespace App {

class TApplicationCore;
class TBatchRunner;

void WireYieldCommands(TBatchRunner& runner, TApplicationCore& core, TYieldRunDisplay& display);

} // namespace App
