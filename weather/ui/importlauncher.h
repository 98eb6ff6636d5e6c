#pragma once
// Starts the outside weather import program for Meteo::StartWeatherImportProgram.

// Installs the launcher: the program is started detached, without parameters,
// in the current folder. The program calls it once its application object exists.
void InstallQtWeatherImportLauncher();
