#include "electrical/warningthresholdgrid.h"

#include "core/gridtext.h"
#include "core/numformat.h"
#include "iv/warningthreshold.h"

namespace WarningThresholdGrid {

double* Field(TWarningThreshold& t, int col, int row) {
    if (col < 1 || col > kCols || row < 1 || row > kRows) {
        return nullptr;
    }
    double* rows[kRows][kCols] = {{&t.CapacityLower, &t.CapacityUpper},
                                  {&t.WorkVoltageLower, &t.WorkVoltageUpper},
                                  {&t.MpptVoltageLower, &t.MpptVoltageUpper},
                                  {&t.MaxDcCurrentLower, &t.MaxDcCurrentUpper}};
    return rows[row - 1][col - 1];
}

double FieldValue(const TWarningThreshold& t, int col, int row) {
    const double* f = Field(const_cast<TWarningThreshold&>(t), col, row);
    return f ? *f : 0.0;
}

std::string FormatValue(double value) {
    return FormatFixed(value, 2);
}

std::string ValidateText(const std::string& text, double fallback) {
    try {
        const double v = ParseNumber(text);
        if (v >= kLowest && v <= kHighest) {
            return FormatValue(v);
        }
    } catch (const EConvertError&) {
    }
    return FormatValue(fallback);
}

double TextValue(const std::string& text) {
    try {
        return ParseNumber(text);
    } catch (const EConvertError&) {
        return 0.0;
    }
}

bool LowerNotAboveUpper(const TValues& values) {
    for (const auto& row : values) {
        if (row[0] > row[1]) {
            return false;
        }
    }
    return true;
}

void Store(const TValues& values, TWarningThreshold& t) {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            *Field(t, c, r) =
                values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
        }
    }
}

void FillGrid(IGridCells& grid, const TWarningThreshold& t) {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            grid.SetCell(c, r, FormatValue(FieldValue(t, c, r)));
        }
    }
}

void TakePastedCells(IGridCells& grid, const TWarningThreshold& t) {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            grid.SetCell(c, r, ValidateText(grid.Cell(c, r), FieldValue(t, c, r)));
        }
    }
}

TValues GridValues(const IGridCells& grid) {
    TValues values{};
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            values[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                TextValue(grid.Cell(c, r));
        }
    }
    return values;
}

} // namespace WarningThresholdGrid
