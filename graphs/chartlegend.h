#pragma once
// The legend of the first chart engine: rows of a symbol (a line in the
// series' pattern, or a bar swatch) and the series name, drawn where the
// caller chooses; the drawing reports the rectangle it covered.

#include "graphs/chartelements.h"

#include <string>
#include <vector>

struct THanreiDataSeries {
    std::string seriesText;
    int32_t symbolKind = 0;  // 0 or 2 line, 1 bar, other: no symbol
    int32_t symbolStyle = 0; // line: pattern 0..5; bar: hatch 0..6
    TColor symbolColor = 0;
};

class THanrei : public TText {
public:
    std::vector<THanreiDataSeries> legendRows;
    uint8_t bar3D = 0;

    explicit THanrei(void* owner);
    void Init();
    // Rows from the pixel point (x, y) down, in the canvas font scaled by scale
    // (from the font the canvas has on entry, which comes back afterwards).
    TRect Draw(TCanvas& canvas, int x, int y, float scale);
};

// The legend line pattern of a style: 0..5 from the pattern table, any other
// style solid.
uint16_t LegendLinePattern(int symbolStyle);
