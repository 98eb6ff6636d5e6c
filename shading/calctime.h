#pragma once
// The calculation days of a locus run, expanded from the document's locus
// settings: the period mode picks the days, the simulation period (or each
// pattern) gives the times and the step.

#include "core/ttime.h"

#include <vector>

class Tkage;

namespace Shadow {

// One calculation day: Start and End carry the date and the times of the
// first and last locus line, Interval the minutes between two lines.
struct TCalcTime {
    Ttime Start;
    Ttime End;
    int Interval = 0;
};

// The period modes of the document's PeriodMode.
enum TLocusPeriodMode : int {
    LocusPeriodSeasons = 0, // 21 March, 21 June, 23 September, 22 December
    LocusPeriodMonthly = 1, // the 15th of every month
    LocusPeriodPatterns = 2, // one day per stored pattern
    LocusPeriodOneDay = 3, // the month and day of the model time
};

// The days the run calculates, in run order. Modes 0, 1 and 3 take the
// simulation period with the day's month and day; mode 2 the patterns (none
// when there are none). A day whose interval is below 1 is left out here, so
// that the run's results line up with the list; so is a day that the year of
// the period cannot hold (29 February outside a leap year). Any other mode
// gives no day.
std::vector<TCalcTime> MakeCalcDays(const Tkage& document);

} // namespace Shadow
