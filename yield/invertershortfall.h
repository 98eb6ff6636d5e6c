#pragma once
// The AC energy each inverter of a stored result did not deliver: while it
// was stopped with DC power at its input (an input voltage above its maximum,
// the start and stop conditions), and what its output limit cut. Read from
// the result's records and the inverter records of the detailed model, so a
// result read back from its file tells the same; the records stay as they are.
//
// A stopped step counts the AC power the inverter would have given at the
// step's DC power (its efficiency, capped at the output limit); a limited
// step the AC power above the limit. Both in kWh, summed as the result's AC
// energy is (the hour's mean of its steps), before the AC-side corrections.

#include <string>
#include <vector>

class Twatt;

struct TInverterShortfall {
    double stopped = 0.0;   // kWh
    double limited = 0.0;   // kWh
    double delivered = 0.0; // kWh of the AC energy channel
};

// One entry per inverter of the result; none without the detailed inverter
// model or without results.
std::vector<TInverterShortfall> InverterShortfalls(const Twatt& watt);

// A shortfall worth telling: more than 1 % of what the inverter delivered
// (any at all for an inverter that delivered nothing).
bool IsSignificantShortfall(const TInverterShortfall& s);

// The text of one inverter's shortfall (inverter 0-based), from the program
// string table.
std::string ShortfallText(int inverter, const TInverterShortfall& s);
// The texts of the significant shortfalls in inverter order; empty when none.
std::vector<std::string> ShortfallLines(const std::vector<TInverterShortfall>& shortfalls);
