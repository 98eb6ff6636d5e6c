/*
 * Turns a model time into track-bar positions and step names into menu captions.
 */
#include "app/cadpagerules.h"

#include "core/ttime.h"

namespace App {

int DayOfYearIndex(const Ttime& time) {
    // 1 March gives 0 + 31 + 28 = 59, or 60 in a leap year.
    int day = time.GetDay() - 1;
    for (int month = 1; month < time.GetMonth(); ++month) {
        day += Ttime::DaysInMonth(time.GetYear(), month);
    }
    return day;
}

TTimeBarPositions TimeBarPositions(const Ttime& time) {
    return {time.GetHour() * 60 + time.GetMinute(), DayOfYearIndex(time)};
}

std::vector<std::string> HistoryMenuCaptions(const std::vector<std::string>& names) {
    std::vector<std::string> captions;
    for (int n = 0; n < static_cast<int>(names.size()) && n < kHistoryMenuItems; ++n) {
        // The limit of ten keeps n a single digit, so it works as the access key.
        captions.push_back(names[static_cast<std::size_t>(n)] + "(&" + std::to_string(n) + ")");
    }
    return captions;
}

} // namespace App
