// Text pasted into the grid of the warning-threshold dialog, as the form
// does it: the clipboard text into the cells from the selected cell on, every
// data cell put right against the record, then OK's reading of the cells. The
// first input byte chooses the cell the paste starts at and whether the
// record holds its defaults or values at the ends of the range. Whatever the
// text, every data cell shows a value within 0..10000 in the grid's form, put
// right again it stays, and what OK stores lies within the range.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"
#include "electrical/warningthresholdgrid.h"
#include "iv/warningthreshold.h"

#include <cmath>

namespace FuzzThresholdPaste {

namespace G = WarningThresholdGrid;

bool InRange(double v) {
    return std::isfinite(v) && v >= G::kLowest && v <= G::kHighest;
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const int left = mode & 3;
    const int top = (mode >> 2) & 7;
    TWarningThreshold record;
    if ((mode & 0x20) != 0) {
        record.CapacityLower = 0.0;
        record.CapacityUpper = 10000.0;
        record.MaxDcCurrentLower = 9999.99;
        record.MaxDcCurrentUpper = 10000.0;
    }
    const TWarningThreshold original = record;
    TGridCellStore grid(G::kCols + 1, G::kRows + 1);
    G::FillGrid(grid, record);
    PasteGridText(grid, std::string(data), left, top);
    G::TakePastedCells(grid, record);

    for (int r = 1; r <= G::kRows; ++r) {
        for (int c = 1; c <= G::kCols; ++c) {
            const std::string text = grid.Cell(c, r);
            const double v = G::TextValue(text);
            VSM_FUZZ_CHECK(InRange(v));
            VSM_FUZZ_CHECK(text == G::FormatValue(v));
            VSM_FUZZ_CHECK(G::ValidateText(text, -1.0) == text);
        }
    }
    const G::TValues values = G::GridValues(grid);
    if (G::LowerNotAboveUpper(values)) {
        G::Store(values, record);
        for (int r = 1; r <= G::kRows; ++r) {
            for (int c = 1; c <= G::kCols; ++c) {
                VSM_FUZZ_CHECK(InRange(G::FieldValue(record, c, r)));
                VSM_FUZZ_CHECK(G::FieldValue(record, c, r) <= G::FieldValue(record, 2, r));
            }
        }
    } else {
        for (int r = 1; r <= G::kRows; ++r) {
            for (int c = 1; c <= G::kCols; ++c) {
                VSM_FUZZ_CHECK(G::FieldValue(record, c, r) == G::FieldValue(original, c, r));
            }
        }
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("rows", std::string(1, '\x05') + "70,130\r\n75.5,125\r\n80,120\r\n85,115.25\r\n");
    seed("ends", std::string(1, '\x25') + "0,10000\r\n-0.01,10000.01\r\n\"1,000\",2\r\n");
    seed("lower-above", std::string(1, '\x05') + "150,100\r\n");
    seed("offset", std::string(1, '\x0a') + "x,1e400,nan\r\n\t-0 , 0.005\r\n,\r\n");
}

} // namespace FuzzThresholdPaste

VSM_FUZZ_TARGET(thresholdpaste, FuzzThresholdPaste::Read, FuzzThresholdPaste::Seeds)
