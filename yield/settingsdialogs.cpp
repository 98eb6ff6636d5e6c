/*
 * Keeps the two installed dialogs and the last period title in function-local statics and forwards
 * each request to the dialog, if there is one. An empty function is the uninstalled state: a
 * request then answers Cancel and leaves its arguments untouched. Installing again replaces the
 * earlier dialog.
 */
#include "yield/settingsdialogs.h"

#include "core/message.h"

namespace YieldSettingsDialogs {

namespace {

// Made at the first call, so a dialog can be installed during static initialisation, whatever the
// order of the source files.
TPowerSettingsDialog& PowerSettingsDialog() {
    static TPowerSettingsDialog dialog;
    return dialog;
}

TCalcPeriodDialog& CalcPeriodDialog() {
    static TCalcPeriodDialog dialog;
    return dialog;
}

std::string& LastCalcPeriodTitle() {
    static std::string title;
    return title;
}

} // namespace

const std::string& CalcPeriodTitle() {
    return LastCalcPeriodTitle();
}

void NoteCalcPeriodTitle(std::string title) {
    LastCalcPeriodTitle() = std::move(title);
}

void SetPowerSettingsDialog(TPowerSettingsDialog dialog) {
    PowerSettingsDialog() = std::move(dialog);
}

void SetCalcPeriodDialog(TCalcPeriodDialog dialog) {
    CalcPeriodDialog() = std::move(dialog);
}

int ShowPowerSettings(bool standard, const Tsetubi& setubi, Twatt& watt,
                      const std::function<void(const Tsetubi&)>& setSetubi) {
    const TPowerSettingsDialog& dialog = PowerSettingsDialog();
    return dialog ? dialog(standard, setubi, watt, setSetubi) : Message::mrCancel;
}

int ShowCalcPeriod(Tsetubi& setubi, Twatt& watt, bool readData, TOutputControlState control) {
    const TCalcPeriodDialog& dialog = CalcPeriodDialog();
    return dialog ? dialog(setubi, watt, readData, control) : Message::mrCancel;
}

} // namespace YieldSettingsDialogs
