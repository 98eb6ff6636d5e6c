#pragma once
// Installs the yield-settings dialogs behind the entry points of
// yield/settingsdialogs.h, owned by the active window. The program calls it
// once its application object exists.

void InstallQtYieldSettingsDialogs();
