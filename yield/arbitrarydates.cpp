/*
 * Reduces the engine's result steps to lists of distinct days in one pass, with Scratch holding
 * the month being gathered.
 */
#include "yield/arbitrarydates.h"

#include "yield/watt.h"

void TArbitraryDateSetting::Build() {
    if (Kind == 0) {
        CollectDays();
    }
}

void TArbitraryDateSetting::CollectDays() {
    DayLists.clear();
    Scratch.clear();
    if (Engine == nullptr) {
        // Without an engine the outcome is still one list, an empty one.
        DayLists.push_back(Scratch);
        return;
    }
    int32_t lastMonth = 0;
    int32_t lastDay = 0;
    for (const TDataEachTime& step : Engine->results) {
        const int32_t month = step.time.GetMonth();
        if (month < 1 || month > 12 ||
            !Engine->monthSelected[static_cast<std::size_t>(month - 1)]) {
            continue;
        }
        if (month != lastMonth) {
            if (!Scratch.empty()) {
                DayLists.push_back(Scratch);
                Scratch.clear();
                // Without this reset, 15 February directly after 15 January would be taken for the
                // same day and dropped.
                lastDay = 0;
            }
            lastMonth = month;
            Scratch.push_back(month);
        }
        const int32_t day = step.time.GetDay();
        if (day != lastDay) {
            lastDay = day;
            Scratch.push_back(day);
        }
    }
    DayLists.push_back(Scratch); // also when empty
}
