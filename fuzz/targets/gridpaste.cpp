// Clipboard text pasted into the grids whose cells the forms read after a
// paste: the ground shape's point table (0), the check area's polygon rows
// (1), the load and price dialog's load grid (2), a twelve-month input grid
// (3), the locus simulation's pattern list (4), the tree's crown outline (5),
// the series/parallel dialogs' module counts (6) and the booster dialog's
// boost factors (7). The first input byte chooses the grid (its low three
// bits) and the cell the paste starts at. Whatever the text, what is taken
// from the cells lies within its grid's limits, and taking it again gives
// the same.

#include "fuzz/fuzztarget.h"

#include "core/gridtext.h"
#include "core/unitconverter.h"
#include "economics/econo.h"
#include "economics/loadprice.h"
#include "electrical/boostersettings.h"
#include "electrical/stringcounttable.h"
#include "model/hanshamoni.h"
#include "objectdialogs/checkareas.h"
#include "objectdialogs/treeoutline.h"
#include "shading/locuspatterngrid.h"
#include "sitetools/shapegrid.h"
#include "yield/monthlyinput.h"

#include <cmath>

namespace FuzzGridPaste {

// The limit itself is allowed. Infinity and NaN are refused before the size is looked at.
bool Within(double v, double limit) {
    return std::isfinite(v) && std::abs(v) <= limit;
}

void PasteShape(const std::string& text, int left, int top) {
    using namespace Cad::SettingView;
    // Row 0 and column 0 are not point data: the checks below start at row 1 and read columns 1
    // and 2. The extra row leaves kShapeGridRows rows for points.
    TGridCellStore grid(3, kShapeGridRows + 1);
    SetupShapeGrid(grid);
    ShowShapePoints(grid, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}});
    // NormaliseShapeGrid needs the cells as they were before the paste, so this copy must be taken
    // ahead of PasteGridText.
    const TGridValues before(grid);
    PasteGridText(grid, text, left, top);
    NormaliseShapeGrid(grid, before);
    const std::vector<TPoint2> points = ShapeGridPoints(grid);
    VSM_FUZZ_CHECK(points.size() <= static_cast<std::size_t>(kShapeGridRows));
    for (const TPoint2& p : points) {
        // The margin of one part in ten thousand keeps the check from hinging on the last digits
        // of a converted number.
        VSM_FUZZ_CHECK(Within(p.x, kShapeCellLimit * 1.0001) &&
                       Within(p.y, kShapeCellLimit * 1.0001));
    }
    CheckShapeGrid(grid);
    // The normalised cells normalise to themselves.
    const TGridValues normalised(grid);
    NormaliseShapeGrid(grid, normalised);
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int col = 1; col <= 2; ++col) {
            VSM_FUZZ_CHECK(grid.Cell(col, row) == normalised.Cell(col, row));
        }
    }
}

void PasteCheckArea(const std::string& text, int left, int top) {
    Thansha_moni area;
    area.CheckOutline = {{0.0, 0.0}, {2.0, 0.0}, {2.0, 1.5}};
    // The row count comes from the area, so the outline is set before the grid is made.
    TGridCellStore grid(3, ObjectDialogs::CheckAreaGridRows(area));
    ObjectDialogs::CheckAreaToGrid(area, grid);
    ObjectDialogs::TCheckAreaCoordinates stored;
    // Loaded from the same outline the grid shows, before the paste, so that the commit has the
    // coordinates behind the old cells.
    stored.Load(area);
    PasteGridText(grid, text, left, top);
    // The commit works on the pasted cells first; GridToCheckArea then builds the polygon from
    // what the commit left in them.
    ObjectDialogs::CommitCheckAreaCells(grid, stored);
    ObjectDialogs::GridToCheckArea(grid, area);
    // Strictly less, because the header row cannot give a point.
    VSM_FUZZ_CHECK(area.CheckOutline.size() < static_cast<std::size_t>(grid.RowCount()));
    for (const TPoint2& p : area.CheckOutline) {
        VSM_FUZZ_CHECK(Within(p.x, ObjectDialogs::kCheckAreaLimit * 1.0001) &&
                       Within(p.y, ObjectDialogs::kCheckAreaLimit * 1.0001));
    }
    ObjectDialogs::CheckCheckAreaGrid(grid);
    // Committed again, the cells and the polygon stay.
    const std::vector<TPoint2> polygon = area.CheckOutline;
    ObjectDialogs::CommitCheckAreaCells(grid, stored);
    ObjectDialogs::GridToCheckArea(grid, area);
    // Compares the number of points: a second commit may neither drop nor add a corner.
    VSM_FUZZ_CHECK(area.CheckOutline.size() == polygon.size());
}

void PasteLoads(const std::string& text, int left, int top) {
    using P = TLoadPricePresenter;
    TEcono econo;
    P presenter(econo);
    presenter.FormShow();
    // Puts the selection on a load cell before the paste, as a user would have it.
    presenter.SelectCell(1, P::kFirstMonthRow);
    presenter.Paste(text, left, top);
    // The working tariff is checked before Ok is called, so the limits must already hold right
    // after the paste and not just once the dialog closes.
    const TEnergyPrice& tariff = presenter.WorkingTariff();
    for (int band = 0; band < 3; ++band) {
        for (int month = 0; month < 12; ++month) {
            const double v = tariff.LoadTable.Energy(band, month);
            VSM_FUZZ_CHECK(std::isfinite(v) && v >= 0.0 && v <= P::kMaxLoad);
        }
    }
    presenter.GridExit();
    presenter.Ok();
}

void PasteMonths(const std::string& text, int left, int top) {
    std::array<double, 12> a{}, b{}, defaults{};
    a.fill(20.0);
    b.fill(5.0);
    TMonthlyInput grid;
    // The lists run by column: column 1 edits a within -1000 to 1000, column 2 edits b within 0 to
    // 100. The grid is given raw pointers, so the arrays are declared ahead of it and outlive it.
    grid.Setup({a.data(), b.data()}, {defaults.data(), defaults.data()}, {-1000.0, 0.0},
               {1000.0, 100.0}, {"a", "b"}, {2, 0}, 2, false);
    grid.SelectCell(1, 1);
    grid.Paste(text, left, top);
    for (int col = 1; col <= 2; ++col) {
        for (int row = 1; row <= TMonthlyInput::kMonths; ++row) {
            // Columns and months count from 1 here, while the arrays count from 0.
            const double v = grid.WorkingValue(col, row);
            VSM_FUZZ_CHECK(std::isfinite(v) && v >= (col == 1 ? -1000.0 : 0.0) &&
                           v <= (col == 1 ? 1000.0 : 100.0));
        }
    }
    grid.OK();
    // After OK the caller's own array is checked, not the grid's working values.
    for (int m = 0; m < 12; ++m) {
        VSM_FUZZ_CHECK(a[static_cast<std::size_t>(m)] >= -1000.0 &&
                       a[static_cast<std::size_t>(m)] <= 1000.0);
    }
}

void PastePatterns(const std::string& text, int left, int top) {
    TLocusPatternGrid grid(2020);
    TLocusPatternGrid::TPatterns patterns;
    patterns.Starts.push_back(Ttime(2020, 6, 21, 9, 0, 0));
    patterns.Ends.push_back(Ttime(2020, 6, 21, 15, 0, 0));
    patterns.Intervals.push_back(30);
    grid.Load(patterns);
    const int rows = grid.RowCount();
    // This grid pastes at its current cell, so the start is set here instead of being passed to
    // Paste. With the bounds in Read, left is 1 or 3 and top 1 to 16.
    grid.SetCurrent(left, top);
    grid.Paste(text);
    // Text with more lines than the grid has room for may not add rows.
    VSM_FUZZ_CHECK(grid.RowCount() == rows);
    for (int row = 1; row < grid.RowCount(); ++row) {
        // The answer is not used; the call makes sure that half-filled and odd rows can be asked
        // about.
        grid.IsCompleteRow(row);
    }
    grid.Arrange();
    const TLocusPatternGrid::TPatterns taken = grid.Patterns(Ttime(2020, 1, 1, 0, 0, 0));
    // Starts, ends and intervals are parallel lists, and the loop below indexes all three by the
    // length of the first.
    VSM_FUZZ_CHECK(taken.Starts.size() == taken.Ends.size() &&
                   taken.Starts.size() == taken.Intervals.size());
    for (std::size_t i = 0; i < taken.Starts.size(); ++i) {
        VSM_FUZZ_CHECK(taken.Intervals[i] >= 1 && taken.Intervals[i] <= 180);
        // A pattern may start and end at the same second but may not end before it starts.
        VSM_FUZZ_CHECK(taken.Starts[i].GetTotalSeconds() <= taken.Ends[i].GetTotalSeconds());
    }
}

// Takes no start cell: the text goes in at column 1, row 1, so the upper five bits of the mode
// byte make no difference to this grid.
void PasteTree(const std::string& text) {
    const std::vector<std::string> lines = SplitTextLines(text);
    // The grid is sized from the number of pasted lines, so its height follows the input.
    TGridCellStore grid(ObjectDialogs::kTreeGridColumns,
                        ObjectDialogs::TreePasteRowCount(lines.size()));
    ObjectDialogs::ClearTreeGrid(grid);
    ObjectDialogs::NumberTreeGridRows(grid);
    ObjectDialogs::SetTreeGridHeaders(grid);
    PasteGridText(grid, text, 1, 1);
    ObjectDialogs::CheckPastedTreeCells(grid);
    const std::vector<TPoint2> outline = ObjectDialogs::TreeGridToOutline(grid);
    VSM_FUZZ_CHECK(outline.size() <= lines.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        VSM_FUZZ_CHECK(Within(outline[i].x, ObjectDialogs::kTreePointLimit * 1.0001) &&
                       Within(outline[i].y, ObjectDialogs::kTreePointLimit * 1.0001));
        // Points come out ordered by rising height, with equal heights allowed. Testing i == 0
        // first keeps outline[i - 1] from being read before the start.
        VSM_FUZZ_CHECK(i == 0 || outline[i - 1].y <= outline[i].y);
    }
}

void PasteStringCounts(const std::string& text, int left, int top) {
    constexpr int kMaxSeries = 25;
    // Starts with 10 + 10 + 12 = 32 against the 40 given here, a shortfall of 8. Entries may go up
    // to 25.
    TStringCountTable table({{10, 10, 0}, {12, 0}}, 3, kMaxSeries, 40,
                            TStringCountTable::TEmptyRule::Restore);
    // One extra column and row for the headings, hence the + 1 on both indices wherever table and
    // grid are matched.
    TGridCellStore grid(table.InverterCount() + 1, table.StringCount() + 1);
    for (int i = 0; i < table.InverterCount(); ++i) {
        for (int s = 0; s < table.StringCount(); ++s) {
            grid.SetCell(i + 1, s + 1, std::to_string(table.Entry(i, s)));
        }
    }
    PasteGridText(grid, text, left, top);
    for (int i = 0; i < table.InverterCount(); ++i) {
        for (int s = 0; s < table.StringCount(); ++s) {
            // Revalidate takes the pasted text into the table and returns the text the cell should
            // show, so table and grid agree after this loop.
            grid.SetCell(i + 1, s + 1, table.Revalidate(i, s, grid.Cell(i + 1, s + 1)));
        }
    }
    int sum = 0;
    for (int i = 0; i < table.InverterCount(); ++i) {
        for (int s = 0; s < table.StringCount(); ++s) {
            const int entry = table.Entry(i, s);
            VSM_FUZZ_CHECK(entry >= 0 && entry <= kMaxSeries);
            sum += entry;
        }
        VSM_FUZZ_CHECK(table.SeriesCount(i) <= kMaxSeries);
    }
    // The shortfall is signed: entries adding up to 45 must give -5, not 0.
    VSM_FUZZ_CHECK(table.Sum() == sum && table.Shortfall() == 40 - sum);
}

void PasteBoostFactors(const std::string& text, int left, int top) {
    using namespace BoosterSettings;
    // A paste starts at column 1 or 3, so a line reaches this column with its fourth or its second
    // field.
    constexpr int kValueColumn = 4; // the form's factor column
    std::vector<Tinv> inverters(3);
    for (std::size_t i = 0; i < inverters.size(); ++i) {
        inverters[i].InputType = i == 1 ? 1 : 0;
        inverters[i].Model = "PCS-" + std::to_string(i + 1);
    }
    TBoosterTable table(inverters, false, {PcsMpptBooster, PcsMppt, PcsMpptBooster},
                        {0.95, 0.96, 0.97}, 0.97, TBoosterTexts());
    TGridCellStore grid(6, table.RowCount() + 1);
    for (int i = 0; i < table.RowCount(); ++i) {
        grid.SetCell(kValueColumn, i + 1, table.Row(i).Value);
    }
    PasteGridText(grid, text, left, top);
    for (int i = 0; i < table.RowCount(); ++i) {
        // All cell texts go into the table before RevalidateAll, which then judges the rows
        // together.
        table.SetValueText(i, grid.Cell(kValueColumn, i + 1));
    }
    table.RevalidateAll();
    for (int i = 0; i < table.RowCount(); ++i) {
        // Just the booster rows have a factor to check; the others are passed over.
        if (table.IsBoosterRow(i)) {
            const double v = table.ValueNumber(i);
            VSM_FUZZ_CHECK(v >= 0.0 && v <= 1.0);
            // The text shown must be exactly the formatted form of the stored number, so what the
            // user sees cannot drift from the value used.
            VSM_FUZZ_CHECK(table.Row(i).Value == FormatFactor(v));
        }
    }
    std::vector<TMpptBooster> boosters;
    std::vector<double> values;
    table.Result(boosters, values);
    // One booster and one value per inverter, including inverters whose row is not a booster row.
    VSM_FUZZ_CHECK(boosters.size() == inverters.size() && values.size() == inverters.size());
}

void Read(std::string_view data) {
    const unsigned char mode = Fuzz::Selector(data);
    const std::string text(data);
    // Bit 3 chooses the left column and the top four bits the row, 1 to 16. Mode 0x12 means grid
    // 2, left 1, top 2; mode 0x0f means grid 7, left 3, top 1.
    const int left = (mode & 8) ? 3 : 1;
    const int top = 1 + (mode >> 4);
    switch (mode & 7) {
    case 0:
        PasteShape(text, left, top);
        break;
    case 1:
        PasteCheckArea(text, left, top);
        break;
    case 2:
        PasteLoads(text, left, top);
        break;
    case 3:
        PasteMonths(text, left, top);
        break;
    case 4:
        PastePatterns(text, left, top);
        break;
    case 5:
        PasteTree(text);
        break;
    case 6:
        PasteStringCounts(text, left, top);
        break;
    // Takes the one value left, 7, so each mode byte leads to a grid.
    default:
        PasteBoostFactors(text, left, top);
        break;
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // Mode bytes: the grid with left 1 and top 1 (top 2 for the loads).
    const std::string points = "0,0\r\n12.5,0\r\n12.5,8\r\n0,8\r\n";
    seed("shape", std::string(1, '\x00') + points);
    seed("shape-far", std::string(1, '\x00') + "20000,1\r\n-9999.99,\"3\"\r\nx,y\r\n,\r\n");
    seed("check-area", std::string(1, '\x01') + "0 0\n1.5 0\n1.5 1\n0 1\n600,1\n");
    std::string loads;
    // Twelve tab-separated lines, one per month and three bands wide; the third is 30, 3 and 9.25.
    for (int m = 1; m <= 12; ++m) {
        loads += std::to_string(m * 10) + "\t" + std::to_string(m) + "\t" + std::to_string(m * 3) +
                 ".25\r\n";
    }
    seed("loads", std::string(1, '\x12') + loads);
    seed("loads-odd", std::string(1, '\x12') + "-5,1e308,abc\r\n\"7\",,99999999999\r\n");
    seed("months", std::string(1, '\x03') + "1.5,2\r\n-2000,50\r\nx,\"7\"\r\n3\t4\r\n");
    // The first line repeats the pattern already in the grid, 21 June from 9:00 to 15:00 every 30
    // minutes. The second names 30 February and an interval of 200, above the 180 allowed; the
    // third stops after two fields.
    seed("patterns", std::string(1, '\x04') + "6,21,9,0,15,0,30\r\n2,30,8,0,7,0,200\r\n12,1\r\n");
    seed("string-counts", std::string(1, '\x06') + "12,9\r\n30,x\r\n-1,7,8\r\n");
    // With left 3 the "m" lands in column 3 and the number in column 4, the factor column. 1.5
    // lies above the upper bound of 1.
    seed("boost-factors", std::string(1, '\x0f') + "m,0.9\r\nm,abc\r\nm,1.5\r\n");
    seed("tree", std::string(1, '\x05') + "0,0\r\n2.5,1\r\n3,4.5\r\n-1,20000\r\nabc,2\r\n");
}

} // namespace FuzzGridPaste

VSM_FUZZ_TARGET(gridpaste, FuzzGridPaste::Read, FuzzGridPaste::Seeds)
