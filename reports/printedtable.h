#pragma once
// The printed form of a report table: a grid of cells kept column by column,
// built from the report's items and column settings (two heading rows, the
// data rows, four summary rows), then fitted into one area of a page or
// picture and drawn there, scaled up or down, never split.
//
//   table.SetupCanvas(canvas, area);   // or SetupPrinter on the page's canvas
//   table.Build(items, settings, ...);
//   table.DrawOn(canvas, area);        // or PrintOut(area)

#include "core/canvas.h"
#include "core/rect.h"
#include "reports/reportitem.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TPrintedChohyoCell {
    // In a numeric cell a decimal number, formatted again when drawn.
    std::string Text;
    int LineTop = 0;
    int LineBottom = 0;
    int LineLeft = 0;
    int LineRight = 0;
    // Shown as it stands; otherwise a number formatted with Decimals.
    bool IsText = false;
    int Decimals = 2;
};

struct TPrintedChohyoCol {
    std::vector<TPrintedChohyoCell> Cells;
    int SummaryKind = 0;
};

// Columns 1 .. n - 1 of a table whose columns are that wide, cut into at most
// bands contiguous bands of about equal width (column 0 leads every band).
std::vector<std::pair<int, int>> PrintedChohyoBands(const std::vector<int>& widths, int bands);

class TPrintedChohyo {
public:
    // Rows of the grid of a report with N data rows: 0 title, 1 unit,
    // 2 .. N + 1 data, then maximum, time of maximum, mean and sum.
    static constexpr int kHeadingRows = 2;
    static constexpr int kSummaryRows = 4;

    // The printer's page canvas, not owned: where PrintOut draws.
    TCanvas* Printer = nullptr;
    int RowHeight = 18;
    std::vector<int> ColWidths;
    int PadX = 12;
    int PadY = 6;
    int ColCount = 0;
    int RowCount = 0;
    std::vector<TPrintedChohyoCol> Cols;
    // Area width / 639 at the last setup.
    double Scale = 1.0;
    // The table's top-left corner.
    int CursorX = 0;
    int CursorY = 0;
    // Inclusive ranges to draw; fitting leaves one pair covering everything.
    std::vector<std::pair<int, int>> ColRanges;
    std::vector<std::pair<int, int>> RowRanges;

    // Builds the grid: columnCount columns (settings holds at least that many)
    // of rowCount + 6 rows. plainSummary set switches off the power report's
    // summary rules; moduleArea, moduleAreas and inverterIndex feed the PV
    // efficiency mean; without hourlyWeather the wind speed has no time of
    // maximum, mean or sum. An item shorter than rowCount leaves its missing
    // rows empty.
    void Build(const std::vector<Tchoitem>& items, const std::vector<TFieldConfig>& settings,
               int columnCount, int rowCount, int32_t plainSummary, double moduleArea,
               const std::vector<double>& moduleAreas, int inverterIndex, bool hourlyWeather);

    // Prepare the target for the area: the report font scaled to the area's
    // width, the pen width, the paddings and the row height (a printer's rows
    // are one vertical padding lower than a screen's or picture's).
    void SetupPrinter(TCanvas& printer, const TRect& area);
    void SetupCanvas(TCanvas& canvas, const TRect& area);
    // Measures the columns and scales the font, the widths, the row height and
    // the paddings so that the grid fits the area; returns the left margin
    // that centres the scaled table in it.
    int FitToArea(TCanvas& canvas, const TRect& area);
    // Draws rows firstRow..lastRow of columns firstCol..lastCol, moved right by
    // offset; the pen's style and colour and the brush come back as they were.
    void DrawCells(TCanvas& canvas, int firstRow, int lastRow, int firstCol, int lastCol,
                   int offset);
    // Fits into the area on the printer's canvas and draws everything; the
    // scaled metrics stay. Starts no page. A table whose type would be larger
    // so is printed in up to four bands of its columns stacked down the area,
    // each band led by column 0 (ColRanges then holds the bands).
    void PrintOut(const TRect& area);
    // Fits into the area on the canvas and draws everything, then puts the
    // font height, row height and paddings back.
    void DrawOn(TCanvas& canvas, const TRect& area);

    // The text a cell is drawn with, and the text its width is measured by.
    static std::string DisplayText(const TPrintedChohyoCell& cell);
    static std::string MeasuredText(const TPrintedChohyoCell& cell);

private:
    void Setup(TCanvas& canvas, const TRect& area, int rowPads);
};
