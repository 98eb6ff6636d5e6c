// Automatic wiring along the serpentine walk of each array's grid, and the
// next-free placement of single modules behind a cursor.
#include "model/wiringcontrol.h"

#include <algorithm>

// All panels draw on one queue of free positions, ordered by inverter, string and position, so
// each panel continues where the previous one stopped. Once the queue is empty, the remaining
// modules stay unwired. A panel listed twice gains nothing from its second turn unless positions
// ran short, since its modules are wired by then.
void TwiringControl::AutoWirePanels(const std::vector<int>& panels) {
    // This first pass only sizes the queue.
    std::size_t freePositions = 0;
    for (const std::vector<TwiringString>& strings : inverters_) {
        for (const TwiringString& s : strings) {
            if (s.Target) {
                freePositions += static_cast<std::size_t>(s.GetFreeCount());
            }
        }
    }
    TipsQueue queue;
    queue.Reserve(freePositions);
    for (int i = 0; i < static_cast<int>(inverters_.size()); ++i) {
        const std::vector<TwiringString>& strings = inverters_[static_cast<std::size_t>(i)];
        for (int s = 0; s < static_cast<int>(strings.size()); ++s) {
            const TwiringString& string = strings[static_cast<std::size_t>(s)];
            if (!string.Target) {
                continue;
            }
            for (int k = 0; k < static_cast<int>(string.Entries.size()); ++k) {
                if (string.Entries[static_cast<std::size_t>(k)].IsFree()) {
                    queue.Push(Tips{i, s, k});
                }
            }
        }
    }
    for (int p : panels) {
        AutoWirePanel(p, queue);
    }
}

void TwiringControl::AutoWireAll() {
    std::vector<int> all(panels_.size());
    for (std::size_t p = 0; p < all.size(); ++p) {
        all[p] = static_cast<int>(p);
    }
    AutoWirePanels(all);
}

// Clearing must come first: wired modules are passed over and their positions are not free, so the
// old wiring would otherwise stay.
void TwiringControl::ClearAndAutoWire() {
    ClearAllWiring();
    AutoWireAll();
}

void TwiringControl::AutoWirePanel(int panel, TipsQueue& queue) {
    if (panel < 0 || panel >= GetPanelCount() || queue.Empty()) {
        return;
    }
    TwiringPanel& target = panels_[static_cast<std::size_t>(panel)];
    const int columns = target.Columns;
    const int rows = target.Rows;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    // Left-right walks along the rows and moves up a row at a line's end;
    // up-down walks up the columns and moves right.
    const bool leftRight = direction_ == 1;
    int stepColumn = leftRight ? 1 : 0;
    int stepRow = leftRight ? 0 : 1;
    const int lineColumn = leftRight ? 0 : 1;
    const int lineRow = leftRight ? 1 : 0;
    int column = 0;
    int row = 0;
    // A line turns the walk only when it placed a module.
    bool placed = false;
    // Called when a step has left the grid. With 4 columns walked left to right, a row that
    // received a module sends the next one back from column 3; a row of gaps, dummies or wired
    // modules keeps the direction, and the next row starts again at column 0.
    auto nextLine = [&](int& coordinate, int turnedTo, int keptTo) {
        column += lineColumn;
        row += lineRow;
        if (placed) {
            coordinate = turnedTo;
            stepColumn = -stepColumn;
            stepRow = -stepRow;
            placed = false;
        } else {
            coordinate = keptTo;
        }
    };
    // One step per grid cell, multiplied in 64 bits so that a large grid cannot overflow int.
    const int64_t steps = int64_t{columns} * rows;
    for (int64_t n = 0; n < steps; ++n) {
        const int m = FindModuleAt(panel, column, row);
        if (m >= 0 && !queue.Empty()) {
            TwiringModule& module = target.Modules[static_cast<std::size_t>(m)];
            if (!module.IsWired() && !module.Dummy) {
                const Tips t = queue.Front();
                queue.Pop();
                // The link is kept on both sides, in the module and in the string's entry, and the
                // two must be set together.
                module.Inverter = t.Inverter;
                module.String = t.String;
                module.Position = t.Position;
                StringAt(t.Inverter, t.String)->SetEntry(t.Position, panel, m);
                placed = true;
            }
        }
        column += stepColumn;
        row += stepRow;
        if (column < 0) {
            nextLine(column, 0, columns - 1);
        } else if (column > columns - 1) {
            nextLine(column, columns - 1, 0);
        } else if (row < 0) {
            nextLine(row, 0, rows - 1);
        } else if (row > rows - 1) {
            nextLine(row, rows - 1, 0);
        }
    }
}

// Gives -1 both for a string that does not exist and for one without a free entry.
int TwiringControl::FindFirstFreePosition(int inverter, int string) const {
    const TwiringString* s = StringAt(inverter, string);
    if (s == nullptr) {
        return -1;
    }
    for (std::size_t k = 0; k < s->Entries.size(); ++k) {
        if (s->Entries[k].IsFree()) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The search starts at the given string and does not return to earlier ones; the incoming position
// is not looked at. After a failure all three are -1, which makes a following search begin at the
// first string.
bool TwiringControl::FindNextFreePosition(int& inverter, int& string, int& position) const {
    const int first = std::max(inverter, 0);
    const int from = std::max(string, 0);
    for (int i = first; i < static_cast<int>(inverters_.size()); ++i) {
        const std::vector<TwiringString>& strings = inverters_[static_cast<std::size_t>(i)];
        // The starting string counts only for the first inverter: from (1, 2) the search goes on
        // to inverter 2 at string 0.
        for (int s = i == first ? from : 0; s < static_cast<int>(strings.size()); ++s) {
            const TwiringString& candidate = strings[static_cast<std::size_t>(s)];
            if (!candidate.Target) {
                continue;
            }
            const int state = candidate.GetState();
            if (state == TwiringString::kEmpty || state == TwiringString::kPartial) {
                inverter = i;
                string = s;
                // A partly filled string may have gaps: with entries 0, 1 and 3 taken, the result
                // is 2.
                position = state == TwiringString::kEmpty ? 0 : FindFirstFreePosition(i, s);
                return true;
            }
        }
    }
    inverter = string = position = -1;
    return false;
}

bool TwiringControl::PlaceModule(int panel, int module, int& inverter, int& string, int& position) {
    if (!ValidModule(panel, module)) {
        return false;
    }
    TwiringModule& m =
        panels_[static_cast<std::size_t>(panel)].Modules[static_cast<std::size_t>(module)];
    // A wired module stays where it is: wiring it twice would hold it in two places.
    if (m.Dummy || m.IsWired()) {
        return true;
    }
    // The cursor is searched afresh before use, because its position may have been filled since
    // the last call.
    if (!FindNextFreePosition(inverter, string, position) || position < 0) {
        return false;
    }
    m.Inverter = inverter;
    m.String = string;
    m.Position = position;
    StringAt(inverter, string)->SetEntry(position, panel, module);
    // Moves the cursor on for the next module. Finding nothing leaves it at -1, but this module
    // has been placed, so the result is still true.
    FindNextFreePosition(inverter, string, position);
    return true;
}
