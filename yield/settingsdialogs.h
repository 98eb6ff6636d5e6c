#pragma once
// The entry points through which the program's windows open the yield-settings
// dialogs without knowing the user interface: the program installs the dialogs
// (yield/ui); headless runs have none, and then nothing is shown or changed.

#include "yield/calcperiod.h"

#include <functional>
#include <string>

class Tsetubi;
class Twatt;

namespace YieldSettingsDialogs {

// The power-calculation settings for the document (standard false) or as the
// user's standards; after OK the edited site settings go to setSetubi. The
// modal result: 1 OK, 2 Cancel (also without an installed dialog).
using TPowerSettingsDialog =
    std::function<int(bool standard, const Tsetubi& setubi, Twatt& watt,
                      const std::function<void(const Tsetubi&)>& setSetubi)>;
// The calculation period before a run (readData: before a measured file is
// read). 1 OK with the period stored, 2 Cancel.
using TCalcPeriodDialog =
    std::function<int(Tsetubi& setubi, Twatt& watt, bool readData, TOutputControlState control)>;

void SetPowerSettingsDialog(TPowerSettingsDialog dialog);
void SetCalcPeriodDialog(TCalcPeriodDialog dialog);

int ShowPowerSettings(bool standard, const Tsetubi& setubi, Twatt& watt,
                      const std::function<void(const Tsetubi&)>& setSetubi);
int ShowCalcPeriod(Tsetubi& setubi, Twatt& watt, bool readData = false,
                   TOutputControlState control = {});
// The title the period dialog showed last, which names the step of its OK;
// the installed dialog notes it.
const std::string& CalcPeriodTitle();
void NoteCalcPeriodTitle(std::string title);

} // namespace YieldSettingsDialogs
