/*
 * Turns mouse positions on the module map into changes to the wiring model, and works out the
 * scrolling, legend and arrow that go with them. Clicks go through ModulesAt, which tests the cell
 * of each module of the panel, and the handlers then act on the indices it returns. A drag goes
 * through DragWalkOf, which picks a start corner and step directions, and WireModulesInRect, which
 * follows that walk and places modules one by one. No state is held here: the model is passed into
 * each call that needs it, and the scroll and arrow functions are plain arithmetic.
 */
#include "electrical/mousewiring.h"

#include "model/wiringcontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MouseWiring {

TRect CellRect(int column, int displayRow) {
    const int left = CellLeft(column);
    const int top = CellTop(displayRow);
    return TRect(left, top, left + kCellSize, top + kCellSize);
}

bool CellContains(int column, int displayRow, int x, int y) {
    const int left = CellLeft(column);
    const int top = CellTop(displayRow);
    // Both edges count, so column 0 takes x from 15 to 31 and column 1 starts at 35. The pixels 32
    // to 34 between them belong to no cell.
    return x >= left && x <= left + kCellSize && y >= top && y <= top + kCellSize;
}

std::vector<int> ModulesAt(const TwiringControl& wiring, int panel, int x, int y) {
    std::vector<int> found;
    const int count = wiring.GetPanelInfo(panel, 2);
    for (int m = 0; m < count; ++m) {
        if (CellContains(wiring.GetModuleColumn(panel, m), wiring.GetModuleDisplayRow(panel, m), x,
                         y)) {
            found.push_back(m);
        }
    }
    return found;
}

// ---- the drag walk ----

TDragWalk DragWalkOf(int direction, bool rightwards, bool upwards, int columns, int rows) {
    TDragWalk w;
    const int lastColumn = columns - 1;
    const int lastRow = rows - 1;
    // Rows count from the bottom, so an upward drag starts at row 0 and adds. With direction 1, a
    // drag right and up over 4 columns and 3 rows starts at (0, 0) with StepColumn 1 and LineRow
    // 1. The steps not set here stay 0, so a step moves along one axis only.
    w.StartColumn = rightwards ? 0 : lastColumn;
    w.StartRow = upwards ? 0 : lastRow;
    const int alongColumns = rightwards ? 1 : -1;
    const int alongRows = upwards ? 1 : -1;
    if (direction == 1) {
        w.StepColumn = alongColumns;
        w.LineRow = alongRows;
    } else {
        w.StepRow = alongRows;
        w.LineColumn = alongColumns;
    }
    return w;
}

namespace {

// The module at the grid position, wired at the cursor; false when the
// placement failed.
bool PlaceModuleAt(TwiringControl& wiring, int panel, int column, int row, int& inverter,
                   int& string, int& position) {
    const int m = wiring.FindModuleAt(panel, column, row);
    return m >= 0 && wiring.PlaceModule(panel, m, inverter, string, position);
}

bool Wireable(const TwiringControl& wiring, int panel, int module) {
    bool dummy = false;
    wiring.GetModuleDummy(panel, module, dummy);
    // State 0 is the only one accepted, so a module already wired is passed over and a drag across
    // it leaves it in its string.
    return !dummy && wiring.GetModuleWiringState(panel, module) == 0;
}

} // namespace

int WireModulesInRect(TwiringControl& wiring, int panel, TPoint press, TPoint current) {
    int inverter = 0;
    int string = 0;
    int position = 0;
    wiring.FindNextFreePosition(inverter, string, position);
    // A negative value in any of the three means there is no free position, so the drag wires
    // nothing.
    if (inverter < 0 || string < 0 || position < 0) {
        return 0;
    }
    const int columns = wiring.GetPanelInfo(panel, 0);
    const int rows = wiring.GetPanelInfo(panel, 1);
    if (columns <= 0 || rows <= 0) {
        return 0;
    }
    const int left = std::min(press.x, current.x);
    const int right = std::max(press.x, current.x);
    const int top = std::min(press.y, current.y);
    const int bottom = std::max(press.y, current.y);
    const bool rightwards = current.x >= press.x;
    const bool upwards = current.y <= press.y;
    TDragWalk walk = DragWalkOf(wiring.GetWiringDirection(), rightwards, upwards, columns, rows);

    int column = walk.StartColumn;
    int row = walk.StartRow;
    bool placedOnLine = false;
    int wired = 0;
    // One step per grid position is enough, because the walk crosses each line from edge to edge
    // once. The product is formed in 64 bits so that large counts cannot overflow int.
    const int64_t steps = int64_t{columns} * rows;
    for (int64_t n = 0; n < steps; ++n) {
        const int m = wiring.FindModuleAt(panel, column, row);
        if (m >= 0) {
            // The walk uses model rows, but the rectangle is in map pixels, so the module's
            // display row is needed for its centre. A grid position without a module is skipped
            // yet still uses up a step.
            const int cx = CellCenterX(wiring.GetModuleColumn(panel, m));
            const int cy = CellCenterY(wiring.GetModuleDisplayRow(panel, m));
            if (cx >= left && cx <= right && cy >= top && cy <= bottom &&
                Wireable(wiring, panel, m)) {
                if (!PlaceModuleAt(wiring, panel, column, row, inverter, string, position)) {
                    // A failed placement ends the whole drag. Modules placed before it stay wired
                    // and are counted in the result.
                    break;
                }
                ++wired;
                placedOnLine = true;
                // These are the variables just handed to PlaceModuleAt, tested again after every
                // placement. A negative one means no position is left for another module.
                if (inverter < 0 || string < 0 || position < 0) {
                    break;
                }
            }
        }
        column += walk.StepColumn;
        row += walk.StepRow;
        const bool leftGrid = column < 0 || column >= columns || row < 0 || row >= rows;
        if (!leftGrid) {
            continue;
        }
        // Back onto the edge where the finished line ended, then one line on.
        column -= walk.StepColumn;
        row -= walk.StepRow;
        // With 4 columns and a step to the right, the walk leaves the grid at column 4 and is set
        // back to 3. If the line wired nothing, the next one starts at column 0 and runs right
        // again. Lines passed before the rectangle is reached therefore do not turn the walk, and
        // the first line that wires runs in the drag's direction.
        if (!placedOnLine) {
            // The new line starts where the finished one began.
            if (walk.StepColumn != 0) {
                column = walk.StepColumn > 0 ? 0 : columns - 1;
            } else {
                row = walk.StepRow > 0 ? 0 : rows - 1;
            }
        } else {
            // After a line that wired something, the next starts at the edge just reached and runs
            // back, which gives the serpentine. The flag is cleared so that each line decides for
            // itself.
            walk.StepColumn = -walk.StepColumn;
            walk.StepRow = -walk.StepRow;
            placedOnLine = false;
        }
        column += walk.LineColumn;
        row += walk.LineRow;
    }
    return wired;
}

// ---- auto-scroll ----

int AutoScrollPosition(int position, int extent, int x, int currentX) {
    const double h = position;
    if (x > currentX && x > position + extent) {
        // At position 100 with extent 200, x = 350 overshoots by 50 and gives 102.5, so 102. An
        // overshoot of 10 gives 100.5 and stays at 100.
        return static_cast<int>(std::trunc(h + 0.05 * (x - (h + extent))));
    }
    if (x < currentX && x < position) {
        // Here the overshoot is negative. From position 100, x = 90 gives 99.5 and so 99:
        // truncating the sum makes even a small overshoot scroll by a pixel on this side while the
        // position is positive.
        return static_cast<int>(std::trunc(h + 0.05 * (x - h)));
    }
    return position;
}

int ClampToVisible(int x, int position, int extent) {
    // A point exactly on either edge is left alone. For position 100 and extent 200, 305 becomes
    // 299, 90 becomes 101 and 300 stays.
    if (x > position + extent) {
        return position + extent - 1;
    }
    if (x < position) {
        return position + 1;
    }
    return x;
}

// ---- clicks ----

bool ToggleDummyAt(TwiringControl& wiring, int panel, int x, int y) {
    const std::vector<int> under = ModulesAt(wiring, panel, x, y);
    if (under.empty()) {
        return false;
    }
    bool dummy = false;
    wiring.GetModuleDummy(panel, under.front(), dummy);
    return wiring.SetModuleDummy(panel, under.front(), !dummy);
}

bool RemoveAt(TwiringControl& wiring, int panel, int x, int y, bool dummyMode) {
    bool changed = false;
    for (int m : ModulesAt(wiring, panel, x, y)) {
        if (dummyMode) {
            bool dummy = false;
            wiring.GetModuleDummy(panel, m, dummy);
            if (dummy) {
                return wiring.SetModuleDummy(panel, m, false);
            }
        } else if (wiring.GetModuleWiringState(panel, m) == 2) {
            // The call stands left of the || so that it still runs once changed is true. The
            // wiring state is read afresh for each module, so one that an earlier pass has already
            // unwired is skipped.
            changed = wiring.UnwirePanelFromString(panel, m) || changed;
        }
    }
    return changed;
}

void ClearDummies(TwiringControl& wiring, int panel) {
    const int count = wiring.GetPanelInfo(panel, 2);
    for (int m = 0; m < count; ++m) {
        bool dummy = false;
        if (wiring.GetModuleDummy(panel, m, dummy) && dummy) {
            wiring.SetModuleDummy(panel, m, false);
        }
    }
}

// ---- painting aids ----

std::vector<int> LegendInverters(const TwiringControl& wiring, int panel) {
    std::vector<int> inverters;
    const int count = wiring.GetPanelInfo(panel, 2);
    for (int m = 0; m < count; ++m) {
        int inverter = -1, string = -1, position = -1;
        bool dummy = false;
        wiring.GetModuleDummy(panel, m, dummy);
        if (dummy || wiring.GetModuleWiringState(panel, m) != 2 ||
            !wiring.GetModuleWiring(panel, m, inverter, string, position)) {
            continue;
        }
        // Inverters are collected once each in module order and sorted afterwards: modules on
        // inverters 2, 0 and 2 give 0, 2.
        if (std::find(inverters.begin(), inverters.end(), inverter) == inverters.end()) {
            inverters.push_back(inverter);
        }
    }
    std::sort(inverters.begin(), inverters.end());
    return inverters;
}

std::vector<TArrowStroke> OrderArrow(TPoint press, TPoint current, int directionItem) {
    const double dx = current.x - press.x;
    const double dy = current.y - press.y;
    // The arrow starts a tenth of the way into the drag and ends nine tenths in. For item 0 and a
    // drag of (100, 60) from the origin, it runs through (10, 6), (90, 22), (10, 38) and (90, 54).
    double px = press.x + 0.1 * dx;
    double py = press.y + 0.1 * dy;
    double vx = 0.0, vy = 0.0, fx = 1.0, fy = 1.0;
    if (directionItem == 0) {
        vx = 0.8 * dx;
        vy = 0.8 * dy / 3;
        fx = -1.0;
    } else {
        vx = 0.8 * dx / 3;
        vy = 0.8 * dy;
        fy = -1.0;
    }
    constexpr double kBarb = 2.792526803190927; // 160 degrees
    // Each barb is the leg vector turned by 160 degrees to one side and shortened to 0.3, so it
    // points back from the tip. The first leg's vector serves for the last leg too, because two
    // sign flips lie between them.
    const double ax = 0.3 * (vx * std::cos(kBarb) - vy * std::sin(kBarb));
    const double ay = 0.3 * (vx * std::sin(kBarb) + vy * std::cos(kBarb));
    const double bx = 0.3 * (vx * std::cos(-kBarb) - vy * std::sin(-kBarb));
    const double by = 0.3 * (vx * std::sin(-kBarb) + vy * std::cos(-kBarb));
    auto at = [](double x, double y) {
        return TPoint{static_cast<int32_t>(std::trunc(x)), static_cast<int32_t>(std::trunc(y))};
    };
    std::vector<TArrowStroke> strokes;
    strokes.push_back({true, at(px, py)});
    for (int leg = 0; leg < 3; ++leg) {
        // The running point stays in double and only the stored copies are truncated, so rounding
        // does not add up from leg to leg.
        px += vx;
        py += vy;
        vx *= fx;
        vy *= fy;
        strokes.push_back({false, at(px, py)});
    }
    strokes.push_back({false, at(px + ax, py + ay)});
    // The pen goes back to the tip, otherwise the second barb would be drawn from the end of the
    // first.
    strokes.push_back({true, at(px, py)});
    strokes.push_back({false, at(px + bx, py + by)});
    return strokes;
}

} // namespace MouseWiring
