/*
 * Draws arrays as boxes holding three lines of text and a square per module, coloured by circuit
 * and string wiring. Two layouts feed the same drawing: DrawArrayPatterns places boxes in a fixed
 * band through ArrayBandBoxes, while PrintArrayPatterns flows them over pages. Both end in
 * DrawArrayBox, which has FitArrayCells place and shrink the squares. Nearly all distances are
 * multiples of the text line height h, so the pattern font must be set on the canvas before
 * anything is measured.
 */
#include "iv/arraypattern.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "iv/iv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Halves round away from zero, so -2.5 becomes -3.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// Width limit of one band row, counted in cells of h, not in pixels.
constexpr int kBandCells = 80;

using Translation::Texts;

// Keeps the order of the input, so sizes and the boxes made from them share the arrays' index. The
// pointers are dereferenced and must not be null.
std::vector<TArrayGridSize> SizesOf(const std::vector<const Tpanel*>& arrays) {
    std::vector<TArrayGridSize> sizes;
    sizes.reserve(arrays.size());
    for (const Tpanel* a : arrays) {
        sizes.push_back(ArrayGridSize(*a));
    }
    return sizes;
}

} // namespace

// Two shapes carry their column and row counts directly; any other shape is measured row by row,
// its longest row giving the columns. Free rows of 3, 5 and 4 modules give 5 columns and 3 rows.
TArrayGridSize ArrayGridSize(const Tpanel& array) {
    if (array.ArrayShape == PANEL_KUKEI || array.ArrayShape == PANEL_HISI) {
        return {array.ModuleNumberHorizontal, array.ModuleNumberVertical};
    }
    // The clamp keeps the row index below kMaxRows and turns a negative count into an empty grid.
    const int rows = std::clamp<int>(array.FreeRowCount, 0, Tpanel::kMaxRows);
    int longest = 0;
    for (int r = 0; r < rows; ++r) {
        longest = std::max(longest, array.FreeRowModules[static_cast<std::size_t>(r)]);
    }
    return {longest, rows};
}

// At least five columns are reserved so that a narrow array still leaves space for its texts: 4
// columns take 8 cells, 10 take 13.
int ArrayBoxCells(int columns) {
    return std::max(columns, 5) + 3;
}

// Returns one box per size, in order, starting four lines below the band's top. Three arrays of 30
// columns count 33, 66, then 99, which exceeds 80, so the third opens a new row at the left edge.
// If the first two are at most 4 rows high, that row starts 4 + 8 = 12 lines lower.
std::vector<TRect> ArrayBandBoxes(const TRect& band, int h,
                                  const std::vector<TArrayGridSize>& sizes) {
    std::vector<TRect> boxes;
    boxes.reserve(sizes.size());
    int x = band.left;
    int y = band.top + 4 * h;
    int height = (band.bottom - band.top) / 2;
    int used = 0;
    int tallest = -1;
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        const int k = sizes[j].columns;
        used += k + 3;
        // The j > 0 test keeps the first array in the first row even when it alone exceeds the
        // limit.
        if (j > 0 && used > kBandCells) {
            x = band.left;
            height = h * (tallest + 8);
            y += height;
            used = ArrayBoxCells(k);
            tallest = -1;
        }
        tallest = std::max(tallest, sizes[j].rows);
        const int width = h * ArrayBoxCells(k);
        boxes.push_back({x, y, x + width, y + height});
        x += width;
    }
    return boxes;
}

// Centres are first laid out one cell of h apart, then shrunk if they overrun the box; they are
// never enlarged. Entry i of centres belongs to array.Cell(i), which DrawArrayBox relies on.
TArrayCellSquares FitArrayCells(const TRect& box, int h, const Tpanel& array) {
    TArrayCellSquares out;
    out.half = Round(0.4 * h);
    const int x0 = box.left + h;
    // Five lines down clears the three text lines that DrawArrayBox writes at the top of the box.
    const int y0 = box.top + 5 * h;
    const int rows = ArrayGridSize(array).rows;
    const int count = std::clamp(array.GetModuleCount(), 0, Tpanel::kMaxModules);
    out.centres.reserve(static_cast<std::size_t>(count));
    int xmin = box.right;
    int xmax = box.left;
    int ymin = box.bottom;
    int ymax = box.top;
    for (int i = 0; i < count; ++i) {
        const Tmodule& cell = array.Cell(i);
        // Row 0 is the bottom row, while canvas y grows downwards: with 3 rows, row 0 lies 2h
        // below y0 and row 2 on y0.
        const TPoint c{x0 + cell.Column * h, y0 + (rows - cell.Row - 1) * h};
        xmin = std::min(xmin, c.x);
        xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
        out.centres.push_back(c);
    }
    // The span runs between outer edges, so half a square is added on both sides of the extreme
    // centres.
    const double spanX = xmax - xmin + 2.0 * out.half;
    const double spanY = ymax - ymin + 2.0 * out.half;
    if (count == 0 || spanX <= 0.0 || spanY <= 0.0) {
        return out;
    }
    // The tighter direction sets one factor for both, which keeps the squares square.
    const double f = std::min((box.right - x0) / spanX, (box.bottom - y0) / spanY);
    if (f < 1.0) {
        out.half = Round(f * out.half);
        for (TPoint& c : out.centres) {
            // Scales about the leftmost and topmost centres, which stay put: with f = 0.5 and xmin
            // = 100, a centre at 140 moves to 120.
            c = {Round(c.x * f + xmin * (1.0 - f)), Round(c.y * f + ymin * (1.0 - f))};
        }
    }
    return out;
}

// Resets the text angles too, so a rotation left on the canvas by earlier drawing does not carry
// over.
void SetArrayPatternFont(TCanvas& canvas, double scale) {
    const TProgramState& state = ProgramState();
    canvas.Font.Log.lfFaceName = state.FontNameAlt;
    canvas.Font.Log.lfCharSet = state.FontCharset;
    canvas.Font.Log.lfEscapement = 0;
    canvas.Font.Log.lfOrientation = 0;
    canvas.Font.SetHeight(Round(-8.0 * scale));
}

namespace {

struct TArrayBoxTexts {
    std::string name, azimuth, tilt;
};

TArrayBoxTexts ArrayBoxTexts(const Tpanel& array) {
    const Dovuvaz_VesmiraIni& ini = Texts();
    using Localisation::FormatText;
    return {FormatText(ini.IV.IV_kessen0, array.Name),
            FormatText(ini.IV.IV_kessen1, FormatFixed(array.GetAzimuth(), 2)),
            FormatText(ini.IV.IV_kessen2, FormatFixed(array.GetSurfaceTilt(), 2))};
}

} // namespace

// Measures with the canvas's current font, so SetArrayPatternFont must come first. The two lower
// lines count with the indent DrawArrayBox gives them, and half a line height is added as a gap to
// the next box.
int ArrayBoxTextWidth(TCanvas& canvas, double s, const Tpanel& array) {
    const TArrayBoxTexts texts = ArrayBoxTexts(array);
    const int indent = Round(8 * s);
    const int widest = std::max({canvas.TextWidth(texts.name), indent + canvas.TextWidth(texts.azimuth),
                                 indent + canvas.TextWidth(texts.tilt)});
    return widest + GetTextLineHeight(canvas) / 2;
}

// Expects the pattern font to be set already, since h is measured here. Text lines step by 8 * s,
// matching the font height of 8 * scale.
void DrawArrayBox(TCanvas& canvas, const TRect& box, double s, const Tpanel& array,
                  const TivSyst& system) {
    const int h = GetTextLineHeight(canvas);
    const TArrayCellSquares squares = FitArrayCells(box, h, array);
    const TArrayBoxTexts texts = ArrayBoxTexts(array);
    TextOutFormat(canvas, box.left, box.top, clBlack, "%s", texts.name.c_str());
    TextOutFormat(canvas, box.left + Round(8 * s), box.top + Round(8 * s), clBlack, "%s",
                  texts.azimuth.c_str());
    TextOutFormat(canvas, box.left + Round(8 * s), box.top + Round(16 * s), clBlack, "%s",
                  texts.tilt.c_str());
    const int g = squares.half;
    for (std::size_t i = 0; i < squares.centres.size(); ++i) {
        const Tmodule& cell = array.Cell(static_cast<int>(i));
        const TPoint c = squares.centres[i];
        const TRect square{c.x - g, c.y - g, c.x + g, c.y + g};
        // Checked before At is called, because a module need not have a place in the circuits;
        // such modules are drawn in the else branch.
        if (system.IsValidIndex(cell.CircuitIndex, cell.StringIndex, cell.StringPosition)) {
            const Tivmodule& m =
                system.At(cell.CircuitIndex, cell.StringIndex, cell.StringPosition);
            if (m.Shaded) {
                FillRectWithFrame(canvas, clBlack, 1, clBlack, bsSolid, square);
            } else {
                // The frame tells the circuit and the fill the string. Its width follows the
                // square, so g = 10 gives a frame of 4 and shrunken squares get thinner ones.
                FillRectWithFrame(canvas, SeriesColorDark(cell.CircuitIndex), Round(0.4 * g),
                                  SeriesColorLight(cell.StringIndex), bsSolid, square);
            }
        } else {
            // Modules outside the circuits are crossed out when excluded and plain white
            // otherwise.
            FillRectWithFrame(canvas, clBlack, 1, cell.Excluded ? clBlack : clWhite,
                              cell.Excluded ? bsDiagCross : bsSolid, square);
        }
    }
}

void TIV::DrawArrayPattern(TCanvas& canvas, const TRect& box, double scale,
                           const Tpanel& array) const {
    SetArrayPatternFont(canvas, scale);
    DrawArrayBox(canvas, box, scale, array, Syst);
}

void TIV::DrawArrayPatterns(TCanvas& canvas, const TRect& band,
                            const std::vector<const Tpanel*>& panels, double scale) const {
    const int saved = canvas.Font.Height();
    // Must precede ArrayBandBoxes, whose line height is measured with this font. Only the height
    // is restored at the end; face, charset and angles stay as set.
    SetArrayPatternFont(canvas, scale);
    const std::vector<TRect> boxes =
        ArrayBandBoxes(band, GetTextLineHeight(canvas), SizesOf(panels));
    for (std::size_t j = 0; j < panels.size(); ++j) {
        DrawArrayPattern(canvas, boxes[j], scale, *panels[j]);
    }
    canvas.Font.SetHeight(saved);
}

// Fills rows from left to right and asks for a new page when the next row would pass the bottom of
// the area.
void TIV::PrintArrayPatterns(IArrayPatternPages& pages, const TRect& first,
                             const std::vector<const Tpanel*>& arrays, double scale) const {
    TCanvas* canvas = &pages.Canvas();
    TRect area = first;
    const int saved = canvas->Font.Height();
    SetArrayPatternFont(*canvas, scale);
    int h = GetTextLineHeight(*canvas);
    int x = area.left;
    int y = area.top + 4 * h;
    int tallest = -1;
    int previous = 0;
    for (const Tpanel* array : arrays) {
        const TArrayGridSize size = ArrayGridSize(*array);
        tallest = std::max(tallest, size.rows);
        // Wide enough for both grid and texts, but capped at the area's width; FitArrayCells then
        // shrinks the squares of a capped box. The cap also means the first box cannot trigger the
        // wrap below.
        const int width =
            std::min(std::max(h * ArrayBoxCells(size.columns), ArrayBoxTextWidth(*canvas, scale, *array)),
                     area.right - area.left);
        const int height = std::min(h * (tallest + 8), area.bottom - (area.top + 4 * h));
        if (x + width > area.right) {
            y += previous;
            if (y + height > area.bottom) {
                // The height goes back on the old page's canvas before NewPage, after which
                // canvas, area, font and line height are all fetched or set again, as the new page
                // may differ in them.
                canvas->Font.SetHeight(saved);
                pages.NewPage();
                canvas = &pages.Canvas();
                area = pages.PrintRect();
                SetArrayPatternFont(*canvas, scale);
                h = GetTextLineHeight(*canvas);
                y = area.top + 4 * h;
            }
            x = area.left;
            tallest = -1;
        }
        DrawArrayPattern(*canvas, {x, y, x + width, y + height}, scale, *array);
        x += width;
        // Kept for the next wrap, which moves y down by the height of the last box drawn.
        previous = height;
    }
    canvas->Font.SetHeight(saved);
}
