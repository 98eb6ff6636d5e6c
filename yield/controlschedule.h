#pragma once
// What the output-power-control dialog does to its working copy without a
// window: the years its calendar offers, the repetition of a day's pattern
// over the displayed year, and the checks before the control is applied to
// results already calculated.

#include "core/ttime.h"
#include "yield/outputpowercontrol.h"

#include <cstdint>

namespace PowerControl {

// The calendar offers the years a Ttime holds, so that a repetition never
// runs on a date it cannot represent.
constexpr int kFirstCalendarYear = 1970;
constexpr int kLastCalendarYear = 2037;

enum TRepeatKind { RepeatDaily = 0, RepeatWeekly = 1, RepeatMonthly = 2 };

// Writes id on the days a repetition of the selected day (a 2016 key) reaches
// in the displayed year, from start to end (dates of that year, 00:00): every
// day, every seventh day or the same day of every month (months without that
// day get nothing). The selected day itself is not written. Returns the
// number of days written.
int RepeatPatternInYear(TOutputPowerControl& control, const Ttime& selectedDay, int displayedYear,
                        int kind, const Ttime& start, const Ttime& end, int32_t id);

// Why the control cannot be applied to the stored results, in the order the
// checks run; the last one only asks.
enum TReflectCheck {
    ReflectPossible,
    ReflectNotCalculated, // no results
    ReflectOldData,       // results without capacities
    ReflectPcsSetting,    // inverter target without every rating
    ReflectUserSetting,   // user target without every capacity
    ReflectCapacityGap,   // a controlled capacity far below the PV capacity
};
// The first failing check; with control off only the first two run.
TReflectCheck CheckReflect(const TOutputPowerControl& control, bool noResults);

} // namespace PowerControl
