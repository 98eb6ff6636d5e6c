#pragma once
// The columns of the circuit configuration's array list: twenty kinds, each
// known by its tag (never by its position), with caption, cell text, number
// format, alignment and the key the list sorts by; and the list of visible
// tags in display order with its show, hide and read-back rules.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Tpanel;
class TwiringControl;

namespace CircuitColumns {

inline constexpr int kColumnCount = 20;

enum TColumnTag : int {
    ColName = 0,
    ColMaker = 1,
    ColModel = 2,
    ColUnwired = 3,
    ColWired = 4,
    ColX = 5,
    ColY = 6,
    ColZ = 7,
    ColDirection = 8,
    ColTilt = 9,
    ColShape = 10,
    ColWidth = 11,
    ColHeight = 12,
    ColColumns = 13,
    ColRows = 14,
    ColReflection = 15,
    ColTracking = 16,
    ColArch = 17,
    ColBipv = 18,
    ColCreation = 19,
};

// The corner positions of the house-attached arrays, by array id: the
// leftmost x and the lowest site Y of its modules on its house.
struct THouseCorner {
    double X = 0.0;
    double Y = 0.0;
};
using THouseArrayCorners = std::map<int32_t, THouseCorner>;

// Everything a cell needs: the working arrays in document order, the
// working wiring model (loaded from those arrays) and the corners.
struct TColumnContext {
    const std::vector<const Tpanel*>& Panels;
    const TwiringControl& Wiring;
    const THouseArrayCorners& Corners;
};

// Empty for a tag outside 0..19.
std::string ColumnCaption(int tag);
bool IsRightAligned(int tag);

// The position in panels of the entry with the array's id; -1 when none.
int FindPanelIndex(const std::vector<const Tpanel*>& panels, const Tpanel* panel);
// Over the modules the wiring holds for the array at this index: state 0
// (not wired), respectively 2 (wired); 0 when the model has not loaded it.
int CountUnwiredModules(const TColumnContext& c, int panelIndex);
int CountWiredModules(const TColumnContext& c, int panelIndex);

// House-attached arrays give their corner; none when it is not known.
std::optional<double> ArrayXValue(const Tpanel& a, const THouseArrayCorners& corners);
std::optional<double> ArrayYValue(const Tpanel& a, const THouseArrayCorners& corners);
double ArrayZValue(const Tpanel& a);
double ArrayWidth(const Tpanel& a);
double ArrayLength(const Tpanel& a);
std::string ShapeText(const Tpanel& a);
std::string TrackingText(const Tpanel& a);

// Empty for a row whose array is not in the context's list and for a bad tag.
std::string CellText(int tag, const TColumnContext& c, const Tpanel* panel);

// Texts compare as their CP932 bytes, unsigned, a prefix first.
int CompareText(const std::string& a, const std::string& b);
// The sort comparison of two rows' arrays by a column: below 0, 0 or above 0.
int CompareArrays(int tag, const TColumnContext& c, const Tpanel* a, const Tpanel* b);

// ---- the visible columns ----
std::vector<int> InitialColumnOrder();
// A tag shown again goes back to its own index when the list is longer than
// the tag, else to the end; nothing when it is shown already.
void ShowColumn(std::vector<int>& order, int tag);
// The name column cannot be hidden.
void HideColumn(std::vector<int>& order, int tag);
bool IsShown(const std::vector<int>& order, int tag);
// The tags of the list's columns in display order, columns of width 0 left out.
std::vector<int> ReadColumnOrder(const std::vector<int>& tagsInDisplayOrder,
                                 const std::vector<int>& widths);

} // namespace CircuitColumns
