#pragma once
// Plain rules of the main window's 3D page: the day track bar's position of a
// date, and the captions of the undo and redo drop-down lists.

#include <string>
#include <vector>

class Ttime;

namespace App {

// At most this many steps are offered in an undo or redo list.
constexpr int kHistoryMenuItems = 10;

// The day of the year from 0 (January 1), counting the months of the time's year.
int DayOfYearIndex(const Ttime& time);

// The positions of the two time bars: minute of the day and day of the year.
struct TTimeBarPositions {
    int minute = 0;
    int day = 0;
};
TTimeBarPositions TimeBarPositions(const Ttime& time);

// The list of the newest names, at most kHistoryMenuItems: name n + "(&n)".
// Choosing entry n undoes (or redoes) n + 1 steps.
std::vector<std::string> HistoryMenuCaptions(const std::vector<std::string>& names);

} // namespace App
