/*
 * Keeps the string grid's row list and count tables, switches wiring targets, and computes the
 * dialog's size. Build must come first: it sizes the tables, lists the strings that have a length
 * and resets the other counts to -1. Refresh then fills the wired and free counts of the listed
 * strings, and has to run again after wiring changes, because State and Toggle judge by the stored
 * free counts. The target flag itself is read from the model each time. GrowLayout stands apart
 * and works only on the numbers it is given.
 */
#include "electrical/mousewiringrows.h"

#include "electrical/mousewiring.h"
#include "model/wiringcontrol.h"

#include <algorithm>

namespace MouseWiring {

void TStringRows::Build(const TwiringControl& wiring) {
    inverters_ = wiring.GetInverterCount();
    strings_ = wiring.GetStringCount();
    const std::size_t cells = static_cast<std::size_t>(std::max(inverters_, 0)) *
                              static_cast<std::size_t>(std::max(strings_, 0));
    // The tables are flat, with string j of inverter i at i * strings_ + j. Until Refresh runs,
    // the free count is -1, so Toggle refuses the row and State does not report it as done.
    lengths_.assign(cells, -1);
    wired_.assign(cells, -1);
    free_.assign(cells, -1);
    rows_.clear();
    for (int i = 0; i < inverters_; ++i) {
        for (int j = 0; j < strings_; ++j) {
            const int length = wiring.GetWiredModuleCount(i, j) + wiring.GetFreePositionCount(i, j);
            lengths_[static_cast<std::size_t>(i) * strings_ + j] = length;
            if (length > 0) {
                rows_.emplace_back(i, j);
            }
        }
    }
}

void TStringRows::Refresh(const TwiringControl& wiring) {
    for (const auto& [i, j] : rows_) {
        // The index uses the string count stored by Build, so a model whose inverter or string
        // count has changed needs Build again before this.
        const std::size_t k = static_cast<std::size_t>(i) * strings_ + j;
        wired_[k] = wiring.GetWiredModuleCount(i, j);
        free_[k] = wiring.GetFreePositionCount(i, j);
    }
}

int TStringRows::Cell(const std::vector<int>& table, int inverter, int string) const {
    if (inverter < 0 || inverter >= inverters_ || string < 0 || string >= strings_) {
        return -1;
    }
    return table[static_cast<std::size_t>(inverter) * strings_ + string];
}

TStringRows::TState TStringRows::State(const TwiringControl& wiring, int index) const {
    // The index is not checked here and must lie in 0 to Size() - 1.
    const auto& [i, j] = Entry(index);
    if (Free(i, j) == 0) {
        return kDone;
    }
    return wiring.IsStringTarget(i, j) ? kTarget : kHold;
}

std::string TStringRows::RowLabel(const std::string& pcs, int inverter, int string) {
    return pcs + std::to_string(inverter + 1) + "-" + std::to_string(string + 1);
}

bool TStringRows::Toggle(TwiringControl& wiring, int gridRow, int gridRowCount,
                         bool& target) const {
    // Row 0 is the header. With 3 entries and a gridRowCount of 3, rows 1 and 2 are accepted and
    // row 3 is refused.
    if (gridRow < 1 || gridRow > Size() || gridRow >= gridRowCount) {
        return false;
    }
    const auto& [i, j] = Entry(gridRow - 1);
    // Refuses both a full string (0) and one not yet counted (-1), leaving target untouched.
    if (Free(i, j) < 1) {
        return false;
    }
    target = !wiring.IsStringTarget(i, j);
    wiring.SetStringTarget(i, j, target);
    return true;
}

void SetAllTargets(TwiringControl& wiring) {
    // By length rather than by the first defined-count strings: a string
    // emptied to length 0 may sit between strings that have one.
    for (int i = 0; i < wiring.GetInverterCount(); ++i) {
        for (int j = 0; j < wiring.GetStringCount(); ++j) {
            wiring.SetStringTarget(i, j, wiring.GetStringLength(i, j) > 0);
        }
    }
}

void UnsetAllTargets(TwiringControl& wiring) {
    for (int i = 0; i < wiring.GetInverterCount(); ++i) {
        for (int j = 0; j < wiring.GetStringCount(); ++j) {
            wiring.SetStringTarget(i, j, false);
        }
    }
}

TLayout GrowLayout(const TLayoutInput& in) {
    TLayout out;
    const int columns = std::max(in.Columns, 1);
    const int rows = std::max(in.Rows, 1);
    // The height the grid lacks to show all its rows. With 11 rows of 20, line width 1 and a grid
    // height of 100, that is 220 + 12 + 3 - 100 = 135. It is negative when the grid has room to
    // spare.
    const int extra =
        in.GridRows * in.GridRowHeight + (in.GridRows + 1) * in.GridLineWidth + 3 - in.GridHeight;
    out.FullGridHeight = in.GridHeight + extra;
    out.FullTargetGroupHeight = in.TargetGroupHeight + extra;
    int grow = std::max(0, extra + in.TargetGroupHeight - in.ClientHeight + 8);

    out.MapWidth = MapWidth(columns);
    out.MapHeight = MapHeight(rows);
    out.MapBoxMaxWidth = out.MapWidth + 4 + in.ScrollArrow;
    out.FullMapBoxHeight = out.MapHeight + 4 + in.ScrollArrow;

    const int mapGrow = kPitch * (rows - 1);
    // The group and the map box share the client height, so the form grows by the larger of their
    // two needs, keeping 8 pixels for the group and 15 for the box.
    grow = std::max(grow, mapGrow + in.MapBoxHeight - in.ClientHeight + 15);
    int widen = kPitch * (columns - 1);
    out.MaxWidth = in.MinWidth + widen;
    out.MaxHeight = in.MinHeight + grow;
    // The maximum sizes were taken before this cap. With MinHeight 500 and a need of 400,
    // MaxHeight is 900 but the form grows by only 268.
    grow = std::min(grow, 768 - in.MinHeight);
    widen = std::min(widen, 1024 - in.MinWidth);

    // Works out as the smaller of the full group height and the grown client height less 8, so a
    // capped form shortens the group. The map box follows the same rule with 15.
    out.TargetGroupHeight =
        in.TargetGroupHeight + std::min(extra, in.ClientHeight + grow - in.TargetGroupHeight - 8);
    out.MapBoxHeight =
        in.MapBoxHeight + std::min(mapGrow, in.ClientHeight + grow - in.MapBoxHeight - 15);
    out.Widen = widen;
    out.Grow = grow;
    return out;
}

} // namespace MouseWiring
