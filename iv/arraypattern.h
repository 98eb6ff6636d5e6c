#pragma once
// The wiring boxes of the PV arrays: one box per array with its module grid,
// every module a small square coloured by the inverter (frame) and string
// (fill) it is wired to, black when shaded, cross-hatched when excluded. The
// I-V image puts them in a band under its chart; printing puts them on pages.
// Sizes are in lines of the box font (second face, height -8 x scale).

#include "core/point.h"
#include "core/rect.h"

#include <vector>

class TCanvas;
class TivSyst;
class Tpanel;

// The pages the boxes are printed on.
class IArrayPatternPages {
public:
    virtual ~IArrayPatternPages() = default;
    virtual TCanvas& Canvas() = 0;
    // The printable rectangle of the current page.
    virtual TRect PrintRect() = 0;
    virtual void NewPage() = 0;
};

// Columns k and rows n of an array's grid: the grid's counts for the
// rectangle and the rhombus, else the longest row and the number of rows.
struct TArrayGridSize {
    int columns = 0;
    int rows = 0;
};
TArrayGridSize ArrayGridSize(const Tpanel& array);

// Box width in lines: max(k, 5) + 3.
int ArrayBoxCells(int columns);

// The boxes of the image band (left x0, top y0, bottom y1): lines start 4
// text lines down; a line holds boxes while the running count of k + 3 stays
// within 80 cells; the first line's boxes are half the band high, later
// lines' as high as the tallest grid of the line before plus 8 lines.
std::vector<TRect> ArrayBandBoxes(const TRect& band, int lineHeight,
                                  const std::vector<TArrayGridSize>& sizes);

// The module squares of one box: centres per cell in cell order, and the half
// size. A grid larger than the box is shrunk about its smallest corner.
struct TArrayCellSquares {
    int half = 0;
    std::vector<TPoint> centres;
};
TArrayCellSquares FitArrayCells(const TRect& box, int lineHeight, const Tpanel& array);

// The font of the boxes on the canvas: second face, height -8 x scale.
void SetArrayPatternFont(TCanvas& canvas, double scale);

// The width the box's three texts take in the canvas font, with a gap of
// half a line after the widest; a printed box is at least this wide, so that
// long texts (names, other languages) stay apart from the next box's.
int ArrayBoxTextWidth(TCanvas& canvas, double scale, const Tpanel& array);

// Draws one box (texts and squares); the font is the caller's.
void DrawArrayBox(TCanvas& canvas, const TRect& box, double scale, const Tpanel& array,
                  const TivSyst& system);
