/*
 * Turns the period mode of a Tkage into the list of days to calculate. Three modes go through
 * AddPeriodDay, which puts a month and day on copies of the simulation period; patterns go
 * straight to AddDay with their own times and step. Both ways end in AddDay, the one place that
 * drops a step below 1.
 */
#include "shading/calctime.h"

#include "document/kage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Shadow {

namespace {

void AddDay(std::vector<TCalcTime>& days, const Ttime& start, const Ttime& end, int interval) {
    if (interval < 1) {
        return;
    }
    TCalcTime day;
    day.Start = Ttime(start.GetTotalSeconds());
    day.End = Ttime(end.GetTotalSeconds());
    day.Interval = interval;
    days.push_back(std::move(day));
}

void AddPeriodDay(std::vector<TCalcTime>& days, const Tkage& document, int month, int dayOfMonth) {
    Ttime start(document.SimStart.GetTotalSeconds());
    Ttime end(document.SimEnd.GetTotalSeconds());
    // Each end keeps its own year, so both must accept the date: 29 February may fit the start and
    // not the end, and then no day is added.
    if (start.SetMonthDay(month, dayOfMonth) && end.SetMonthDay(month, dayOfMonth)) {
        AddDay(days, start, end, document.SimStep);
    }
}

} // namespace

std::vector<TCalcTime> MakeCalcDays(const Tkage& document) {
    std::vector<TCalcTime> days;
    switch (document.PeriodMode) {
    case LocusPeriodSeasons: {
        constexpr std::array<std::pair<int, int>, 4> kSeasons = {
            std::pair{3, 21}, std::pair{6, 21}, std::pair{9, 23}, std::pair{12, 22}};
        for (const auto& [month, day] : kSeasons) {
            AddPeriodDay(days, document, month, day);
        }
        break;
    }
    case LocusPeriodMonthly:
        for (int month = 1; month <= 12; ++month) {
            AddPeriodDay(days, document, month, 15);
        }
        break;
    case LocusPeriodPatterns: {
        // The three lists are read in parallel, so the shortest sets the count: 5 starts, 5 ends
        // and 4 steps give 4 days.
        const std::size_t n = std::min({document.PeriodStarts.size(), document.PeriodEnds.size(),
                                        document.PeriodSteps.size()});
        for (std::size_t k = 0; k < n; ++k) {
            AddDay(days, document.PeriodStarts[k], document.PeriodEnds[k],
                   document.PeriodSteps[k]);
        }
        break;
    }
    case LocusPeriodOneDay:
        AddPeriodDay(days, document, document.GetTime().GetMonth(), document.GetTime().GetDay());
        break;
    default:
        break;
    }
    return days;
}

} // namespace Shadow
