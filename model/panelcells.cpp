// The module cells: the cell itself, its record, and the array operations that
// number, rewire and clear cells.
#include "model/panel.h"

#include <algorithm>
#include <climits>
#include <cstring>

// ---- Tmodule ----

void Tmodule::Clear() {
    StringPosition = -1;
    StringIndex = -1;
    CircuitIndex = -1;
    WiringAux = 1;
    Excluded = false;
    Column = 0;
    Row = 0;
    HalfColumn = 0;
    Shaded = false;
    ShadeRate = 0.0;
    SampleGrid.reset();
    GridMarked = false;
    Frame.reset();
}

// Makes a deep copy: the sample grid is owned by the cell, so its numbers are copied into this
// cell's own buffer. Frame is not touched, so the target keeps the one it had.
void Tmodule::Assign(const Tmodule& other) {
    // Copying a cell onto itself would hand memcpy the same buffer as source and target, which it
    // does not allow.
    if (&other == this) {
        return;
    }
    StringPosition = other.StringPosition;
    StringIndex = other.StringIndex;
    CircuitIndex = other.CircuitIndex;
    WiringAux = other.WiringAux;
    Excluded = other.Excluded;
    Column = other.Column;
    Row = other.Row;
    HalfColumn = other.HalfColumn;
    Shaded = other.Shaded;
    ShadeRate = other.ShadeRate;
    // An existing buffer is reused, since the copy overwrites all of it. A source without a grid
    // makes this cell drop its own.
    if (other.SampleGrid) {
        if (!SampleGrid) {
            SampleGrid = std::make_unique<int32_t[]>(ModuleSampleCellCount);
        }
        std::memcpy(SampleGrid.get(), other.SampleGrid.get(),
                    sizeof(int32_t) * ModuleSampleCellCount);
        GridMarked = other.GridMarked;
    } else {
        SampleGrid.reset();
        GridMarked = false;
    }
}

// Takes over the wiring but leaves grid position, shade and samples alone, so wiring can move to a
// cell that has already been placed elsewhere.
void Tmodule::CopyWiring(const Tmodule& other) {
    CircuitIndex = other.CircuitIndex;
    StringIndex = other.StringIndex;
    StringPosition = other.StringPosition;
    WiringAux = other.WiringAux;
    Excluded = other.Excluded;
}

// Marks the grid and hands out the buffer, whereas PrepareSampleGrid leaves the mark as it is. The
// cell keeps ownership; the pointer dies with Clear or with Assign from a cell without a grid.
int32_t* Tmodule::EnsureSampleGrid() {
    GridMarked = true;
    return PrepareSampleGrid();
}

int32_t* Tmodule::PrepareSampleGrid() {
    if (!SampleGrid) {
        SampleGrid = std::make_unique<int32_t[]>(ModuleSampleCellCount); // zeroed
    }
    return SampleGrid.get();
}

// Returns the length written, as the end position less the start. The order of values inside each
// tag must match Read. Shade and sample grid are not stored.
int32_t Tmodule::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagWiring);
    BinWriteLong(file, Excluded ? 1 : 0);
    BinWriteLong(file, CircuitIndex);
    BinWriteLong(file, StringIndex);
    BinWriteLong(file, StringPosition);
    record.Next(kTagGrid);
    BinWriteLong(file, Column);
    BinWriteLong(file, Row);
    BinWriteLong(file, HalfColumn);
    record.Next(kTagAux);
    BinWriteLong(file, WiringAux);
    return record.End() - start;
}

TReadResult Tmodule::Read(HBINFILE file) {
    // Values are dispatched by tag, so fields whose tag does not occur keep what they held before
    // the call.
    return ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagWiring:
            Excluded = BinReadLong(in) != 0;
            CircuitIndex = BinReadLong(in);
            StringIndex = BinReadLong(in);
            StringPosition = BinReadLong(in);
            break;
        case kTagGrid:
            Column = BinReadLong(in);
            Row = BinReadLong(in);
            HalfColumn = BinReadLong(in);
            break;
        case kTagAux:
            WiringAux = BinReadLong(in);
            break;
        default:
            break;
        }
    });
}

// ---- cell operations of the array ----

void Tpanel::ClearCellsFrom(int first) {
    // A negative start means the whole array; a start at or past kMaxModules clears nothing.
    for (int i = std::max(first, 0); i < kMaxModules; ++i) {
        cells_[static_cast<std::size_t>(i)].Clear();
    }
}

void Tpanel::AssignModuleGrid() {
    // The size must be set before h is read below: for free rows h is the longest row, the box in
    // which shorter rows are justified.
    if (ArrayShape == PANEL_NINI) {
        ModuleNumberHorizontal = LongestFreeRow();
        ModuleNumberVertical = FreeRowCount;
    }
    const int count = std::min(GetModuleCount(), kMaxModules);
    const int h = ModuleNumberHorizontal;
    switch (ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        // h is the divisor below.
        if (h <= 0) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            // Cells run along a row, then on to the next: with h = 4, cell 6 gets column 2, row 1.
            Cell(i).Column = i % h;
            Cell(i).Row = i / h;
        }
        break;
    case PANEL_NINI: {
        // i runs on across the rows, because rows of different length rule out a division. Row 0
        // is the lowest.
        int i = 0;
        for (int r = 0; r < FreeRowCount && i < count; ++r) {
            const int n = FreeRowFromBottom(r);
            for (int c = 0; c < n && i < count; ++c, ++i) {
                Tmodule& cell = Cell(i);
                cell.Row = r;
                switch (FreeArrayJustification) {
                case PANEL_LEFT:
                    cell.Column = c;
                    break;
                case PANEL_RIGHT:
                    // With h = 5 and n = 3 the row takes columns 2, 3 and 4.
                    cell.Column = h + c - n;
                    break;
                default:
                    // An odd remainder rounds down: h = 5 and n = 2 start at column 1, leaving one
                    // free column on the left and two on the right.
                    cell.Column = c + (h - n) / 2;
                    break;
                }
            }
        }
        break;
    }
    default:
        break;
    }
}

// Carries wiring over from cells in the older numbering, which for rectangles and free rows began
// at the top row, while cells here are numbered from the bottom.
void Tpanel::ImportWiring(const TCells& old) {
    const int count = std::min(GetModuleCount(), kMaxModules);
    const int h = ModuleNumberHorizontal;
    const int v = ModuleNumberVertical;
    switch (ArrayShape) {
    case PANEL_KUKEI:
        if (h <= 0) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            // Flips the row and keeps the column: with h = 4 and v = 3, cell 1 takes entry 9 and
            // cell 9 takes entry 1.
            const int entry = (v - 1 - i / h) * h + i % h;
            if (entry >= 0 && entry < kMaxModules) {
                Cell(i).CopyWiring(old[static_cast<std::size_t>(entry)]);
            }
        }
        break;
    case PANEL_NINI: {
        int remaining = 0; // old entries not yet taken: 0 .. remaining - 1
        for (int r = 0; r < FreeRowCount; ++r) {
            remaining += FreeRowFromBottom(r);
        }
        remaining = std::min(remaining, kMaxModules);
        int i = 0;
        // New rows go upwards, so old entries are taken from the end. With 3 modules in the bottom
        // row and 2 above, the first pass takes entries 2 to 4 and the second 0 and 1.
        // Right-justified rows were numbered from the right, so there the first pass takes 4, 3,
        // 2.
        for (int r = 0; r < FreeRowCount && i < count; ++r) {
            const int n = std::min(FreeRowFromBottom(r), remaining);
            const int first = remaining - n;
            for (int c = 0; c < n && i < count; ++c, ++i) {
                const int entry =
                    FreeArrayJustification == PANEL_RIGHT ? remaining - 1 - c : first + c;
                Cell(i).CopyWiring(old[static_cast<std::size_t>(entry)]);
            }
            remaining = first;
        }
        break;
    }
    case PANEL_HISI:
        // The rhombus keeps its numbering, so entries match one to one.
        for (int i = 0; i < count; ++i) {
            Cell(i).CopyWiring(old[static_cast<std::size_t>(i)]);
        }
        break;
    default:
        break;
    }
}

// Expects raw columns in half-module steps and rewrites them as whole column plus HalfColumn,
// counted from the smallest. A second call would take the whole columns for half steps, so run it
// once per set of raw positions. Returns false if more than kMaxRows rows hold modules; the list
// then has just the topmost ones.
bool Tpanel::NormalizeScatteredGrid() {
    const int count = std::min(GetModuleCount(), kMaxModules);
    if (count <= 0) {
        return true;
    }
    int cmin = INT_MAX;
    int cmax = INT_MIN;
    int rmin = INT_MAX;
    int rmax = INT_MIN;
    for (int i = 0; i < count; ++i) {
        cmin = std::min(cmin, Cell(i).Column);
        cmax = std::max(cmax, Cell(i).Column);
        rmin = std::min(rmin, Cell(i).Row);
        rmax = std::max(rmax, Cell(i).Row);
    }
    // In 64 bits: the raw positions may lie anywhere.
    const long long columnSpan = static_cast<long long>(cmax) - cmin + 2;
    const long long rowSpan = static_cast<long long>(rmax) - rmin + 1;
    // A module spans two half steps, hence the 2 added to the span. Raw columns 0 and 3 give a
    // span of 5: two whole columns, but a width of 2.5 cells.
    ModuleNumberHorizontal = static_cast<int32_t>(std::min<long long>(columnSpan / 2, INT_MAX));
    ModuleNumberVertical = static_cast<int32_t>(std::min<long long>(rowSpan, INT_MAX));
    ArrayWidth = CellWidth() * 0.5 * static_cast<double>(columnSpan);
    ArrayDepth = CellDepth() * static_cast<double>(rowSpan);

    // Rows from the top; rows without a module leave no entry.
    std::vector<int> rowsWithCells;
    for (int i = 0; i < count; ++i) {
        rowsWithCells.push_back(Cell(i).Row);
    }
    // Sorting brings equal rows together, so each run's length is a module count. Rows 0, 0, 2
    // give the list 1, 2, while ModuleNumberVertical still counts the empty row and becomes 3.
    std::sort(rowsWithCells.begin(), rowsWithCells.end(), std::greater<>());
    FreeRowModules.fill(0);
    FreeRowCount = 0;
    int filledRows = 0;
    for (std::size_t k = 0; k < rowsWithCells.size();) {
        std::size_t end = k;
        while (end < rowsWithCells.size() && rowsWithCells[end] == rowsWithCells[k]) {
            ++end;
        }
        if (filledRows < kMaxRows) {
            FreeRowModules[static_cast<std::size_t>(filledRows)] = static_cast<int32_t>(end - k);
            FreeRowCount = filledRows + 1;
        }
        ++filledRows;
        k = end;
    }

    for (int i = 0; i < count; ++i) {
        Tmodule& cell = Cell(i);
        // d cannot be negative, as cmin was taken before any cell changed. With cmin = 3, raw
        // column 6 gives d = 3: column 1, half column 1.
        const long long d = static_cast<long long>(cell.Column) - cmin;
        cell.Column = static_cast<int32_t>(d / 2);
        cell.HalfColumn = static_cast<int32_t>(d % 2);
        cell.Row = static_cast<int32_t>(static_cast<long long>(cell.Row) - rmin);
    }
    return filledRows <= kMaxRows;
}

// Resets the cells in use and leaves their grid positions. The loop is capped at kMaxModules, the
// returned count is not.
int Tpanel::ClearWiring() {
    const int count = std::min(GetModuleCount(), kMaxModules);
    for (int i = 0; i < count; ++i) {
        Tmodule& cell = Cell(i);
        cell.CircuitIndex = -1;
        cell.StringIndex = -1;
        cell.StringPosition = -1;
        cell.WiringAux = -1;
        cell.Excluded = false;
    }
    return GetModuleCount();
}

int Tpanel::CountWiredModules() const {
    const int count = std::min(GetModuleCount(), kMaxModules);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (Cell(i).IsWired()) {
            ++n;
        }
    }
    return n;
}
