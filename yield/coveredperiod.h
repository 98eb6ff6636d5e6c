#pragma once
// The period a stored result's records cover against the period its run was
// asked for: a run stopped midway keeps the records up to the stop, and what
// shows them says they cover less. Read from the records and the result's
// calculation mode, so a result read back from its file tells the same.

#include "core/ttime.h"

#include <array>
#include <cstdint>
#include <string>

class Twatt;

struct TCoveredPeriod {
    bool cut = false; // the records end before the asked period does
    bool records = false; // the result holds records
    Ttime first;      // the first and the last record
    Ttime last;
    int step = 0;      // seconds from one record to the next
    int calcMode = 0;  // the result's calculation mode
    std::array<bool, 12> months{}; // the months a run of selected months was asked for
};

// The payback period of money priced from a cut run: part of a year tells
// none, and what shows it says that a whole year's run is needed.
constexpr int32_t kPaybackNeedsWholeYear = -2;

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

// The records cover every month of a year: a run of twelve representative
// days or of all twelve months, not stopped (and a result without records,
// of which nothing is told). A run of a day, a month or some months is no
// year's: it gives no payback period and its money names its day or months
// (a day's money is its month's, the day standing for it).
bool CoversWholeYear(const TCoveredPeriod& period);

// What every figure made from the records says of their period when they
// are no whole year: the stopped run's words (CutPeriodText), else the months
// run ("Months run: January, February, March") or the day ("Day run:
// 6/21"); empty for a whole year.
std::string PartYearText(const TCoveredPeriod& period);
// The same in the few words of an axis title: CutPeriodShortText when cut,
// three months or more in a row as their first and last ("Jan-Nov").
std::string PartYearShortText(const TCoveredPeriod& period);
// What a view of the results (the yield page's graph, the power report) says
// beside its title: a stopped run's records (CutPeriodText); in the year's
// view of a run of some months or of their representative days, the months it
// holds (PartYearText). A day's or a month's view is titled by its day or month.
std::string ViewPeriodText(const Twatt& watt, bool yearView);

// The part of the month's asked period (its days; for a run of days its
// day) that the records of a cut run cover: 1 before the month of the last
// record, the part up to the last record's step in that month, 0 after it
// and in a month a run of selected months was not asked for. A run not cut
// but of less than a year: 1 in the months it ran, 0 in the others. 1 for every month of a
// whole year. What a month's load is taken for.
double CoveredShareOfMonth(const TCoveredPeriod& period, int month);

// The same period in the few words an axis title has room for ("records to
// 3/15 11:50 only"); empty when the records cover the asked period.
std::string CutPeriodShortText(const TCoveredPeriod& period);
