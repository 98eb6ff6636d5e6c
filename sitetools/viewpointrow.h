#pragma once
// One row of the viewpoint book: a stored view as the grid's columns show it,
// and the way back from edited columns onto the slot's record. Unset values
// are not-a-number; the centre is the length text of the user's unit ("---"
// when unset).

#include "document/viewinfo.h"

#include <string>

namespace ViewPointRow {

// Grid columns; 0 holds the row captions.
enum TColumn {
    kColDirection = 1,
    kColElevation = 2,
    kColCenterX = 3,
    kColCenterY = 4,
    kColWidth = 5,
    kColMonth = 6,
    kColDay = 7,
    kColHour = 8,
    kColMinute = 9,
    kColumnCount = 10
};
constexpr int kRowCount = 10; // caption row and slots 1..9

extern const char* const kUnsetText; // "---"

struct TRow {
    double Direction;
    double Elevation;
    std::string CenterX;
    std::string CenterY;
    double Width;
    double Month;
    double Day;
    double Hour;
    double Minute;
};

struct TRange {
    double Min;
    double Max;
    bool Whole; // whole numbers only
};

// The editor range of a spin column (the day's from the row's month); a zero
// range for the caption and centre columns.
TRange ColumnRange(int column, double month);
// 28 for February, 30 for April, June, September and November, 31 otherwise
// (the grid cannot hold 29 February).
int DayLimit(double month);
// The day lowered to the month's limit.
double ClampDay(double month, double day);

TRow WriteRow(const TViewInfo& view);
// slot is the stored record: its year and seconds stay. The direction is
// folded, the elevation clamped; the window becomes the square of the width
// around the centre; month, day, hour and minute are rounded and set in that
// order.
TViewInfo ReadRow(const TRow& row, const TViewInfo& slot);

} // namespace ViewPointRow
