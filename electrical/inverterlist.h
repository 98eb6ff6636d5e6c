#pragma once
// The rules of the inverter detail list, kept apart from its widgets: the
// cell texts of the 17 rows per inverter, the sizes of the form and of the
// check-box area for a number of inverters, the selection rectangle over the
// check boxes with its automatic scrolling, and the copying of one record
// into the other checked ones.

#include "equipment/inverter.h"

#include <string>
#include <vector>

namespace InverterList {

inline constexpr int kRowCount = 17; // data rows below the title row
inline constexpr int kVisibleColumns = 8;
inline constexpr int kBoxesPerRow = 10;
inline constexpr int kBoxWidth = 65;
inline constexpr int kBoxHeight = 17;
inline constexpr int kBoxPitchY = 24;
inline constexpr int kBoxLeft = 14;
inline constexpr int kBoxTop = 12;

// The texts the list shows for set and unset values.
struct TListTexts {
    std::string Single = "一括入力方式";
    std::string Multi = "マルチストリング方式";
    std::string Yes = "Yes";
    std::string No = "No";
};
// The texts of the program string table.
TListTexts ProgramListTexts();

// Row 1..17 of a record's column; "---" for a value that is not set.
std::string CellText(const Tinv& record, int row, const TListTexts& texts);

// Growth of the form and its grid for n inverters, from the design of two
// columns: with more than 8, six more columns and a horizontal scroll bar.
struct TGridGrowth {
    int Width = 0;
    int Height = 0;
    bool HorizontalScrollBar = false;
};
TGridGrowth GridGrowth(int inverters, int columnWidth, int gridLineWidth, int scrollBarSize);

struct TBoxRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

// Check box i: ten to a row.
TBoxRect CheckBoxRect(int index);

// The check-box area for n inverters from the panel's design height: the
// panel's size and the scroll box's width and height (the scroll box fits the
// panel up to 40 inverters and scrolls the rows beyond).
struct TCheckArea {
    int PanelWidth = 0;
    int PanelHeight = 0;
    int ScrollWidth = 0;
    int ScrollHeight = 0;
    bool Scrolls = false;
};
TCheckArea CheckArea(int inverters, int designPanelHeight, int designScrollHeight);

// The boxes whose point (left + 8, top + 8) lies in the rectangle spanned by
// the two corners, edges included, in either drag direction.
std::vector<int> BoxesInBand(int inverters, int x0, int y0, int x1, int y1);

// A dragged corner's y kept inside the visible part of the scroll box.
int ClampToVisible(int y, int scrollPosition, int visibleHeight);

// One tick of automatic scrolling while dragging: how far to scroll (down is
// positive, 0 for none) and the timer interval to use.
struct TAutoScroll {
    int Delta = 0;
    int Interval = 30;
};
TAutoScroll AutoScrollStep(int mouseY, int scrollPosition, int visibleHeight, int interval);

// The lowest checked index (0 when none is checked).
int FirstChecked(const std::vector<bool>& checked);
// Every checked record after the first checked one becomes a copy of it.
void CopyToChecked(std::vector<Tinv>& records, const std::vector<bool>& checked);

} // namespace InverterList
