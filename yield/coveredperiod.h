#pragma once
// The period a stored result's records cover against the period its run was
// asked for: a run stopped midway keeps the records up to the stop, and what
// shows them says they cover less. Read from the records and the result's
// calculation mode, so a result read back from its file tells the same.

#include "core/ttime.h"

#include <string>

class Twatt;

struct TCoveredPeriod {
    bool cut = false; // the records end before the asked period does
    Ttime first;      // the first and the last record
    Ttime last;
};

// While a run is in progress its records are not cut: they are not yet a
// result (cut stays false).
TCoveredPeriod CoveredPeriod(const Twatt& watt);

// "Records of 1/ 1 00:30 to 2/10 11:50 only: the run was stopped", from the
// program string table; empty when the records cover the asked period. Every
// page, report, CSV, print and money figure of a result says it in these words.
std::string CutPeriodText(const Twatt& watt);
// The same of a period taken from a result before (the economy keeps the
// period of the result it priced).
std::string CutPeriodText(const TCoveredPeriod& period);
