#pragma once
// The light a load sweep's first call reads of each module position: the
// beam, diffuse and temperature of its array (or of its row, where the array
// has rows) and its shade rate. A run takes them once per step into a table
// of its own, so that the step's sweeps can begin on other threads while the
// run changes the document's arrays and the strings' shade for the next step.

class Tpanel;

struct TSweepLightEntry {
    double Beam = 0.0;        // W/m2
    double Diffuse = 0.0;     // W/m2, with the reflected light
    double Temperature = 0.0; // degC
};

// The module light of array's row (-1, or a row the array has no light of:
// the array's plane), as the first call reads it from the document.
TSweepLightEntry ArrayLightOf(const Tpanel& array, int row);

// One inverter's view of a step's table: the module k of string s is the
// position First[s] + k of Positions and Rates.
struct TSweepLight {
    const TSweepLightEntry* Entries = nullptr;
    const int* Positions = nullptr; // the entry of each position; -1: no array gives it light
    const double* Rates = nullptr;  // the shade rate of each position
    const int* First = nullptr;     // by string
};
