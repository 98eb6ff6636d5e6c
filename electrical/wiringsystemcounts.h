#pragma once
// The wiring's string counts into the I-V system tree.

class TivSyst;
class TwiringControl;

// Every inverter of the I-V system: its parallel count (strings holding at
// least one module) and series count (the most modules in one string), both
// 0 for an inverter the wiring does not have.
void UpdateSystemCounts(const TwiringControl& wiring, TivSyst& system);
