/*
 * Registers two functions with YieldSettingsDialogs, one opening the power settings dialog and one
 * running the calculation-period dialog. Both look up the active window when they are called, not
 * at registration, so a dialog is owned by the window in front at that moment.
 */
#include "yield/ui/settingsdialogs.h"

#include "yield/settingsdialogs.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/ui/wattsetteifrm.h"

#include <QApplication>

void InstallQtYieldSettingsDialogs() {
    YieldSettingsDialogs::SetPowerSettingsDialog(
        [](bool standard, const Tsetubi& setubi, Twatt& watt,
           const std::function<void(const Tsetubi&)>& setSetubi) {
            return OpenPowerSettingsDialog(QApplication::activeWindow(), standard, setubi, watt,
                                           setSetubi);
        });
    YieldSettingsDialogs::SetCalcPeriodDialog([](Tsetubi& setubi, Twatt& watt, bool readData,
                                                 TOutputControlState control) {
        return RunCalcPeriodDialog(QApplication::activeWindow(), setubi, watt, readData, control);
    });
}
