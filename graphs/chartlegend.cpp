/*
 * Draws a chart legend as a column of symbols and names, and tells the caller how far it reached.
 * Draw sets a scaled copy of the canvas font first, since character width, row height and so the
 * whole layout are measured from it. The line patterns come from LegendLinePattern, which falls
 * back to solid.
 */
#include "graphs/chartlegend.h"

#include "core/drawfunc.h"
#include "core/formatprintf.h"
#include "core/palette.h"
#include "core/programstate.h"

#include <algorithm>

uint16_t LegendLinePattern(int symbolStyle) {
    static constexpr uint16_t kPatterns[6] = {0xFFFF, 0x3333, 0xF0F0, 0x00FF, 0xF99F, 0xE667};
    return symbolStyle >= 0 && symbolStyle < 6 ? kPatterns[symbolStyle] : 0xFFFF;
}

THanrei::THanrei(void* ownerForm) : TText(ownerForm) {
    elementKind = kElementLegend;
    THanrei::Init();
}

void THanrei::Init() {
    // The base defaults go in first so that the legend's own values replace them.
    TText::Init();
    left = 67;
    top = 17;
    right = 79;
    bottom = 24;
    frameStyle = 1;
    baseFont.lfHeight = 16;
    visible = 1;
}

TRect THanrei::Draw(TCanvas& canvas, int x, int y, float scale) {
    const TCanvasFont saved = canvas.Font;
    const TProgramState& state = ProgramState();
    LOGFONT lf = canvas.Font.Log;
    lf.lfHeight = static_cast<int32_t>(saved.Log.lfHeight * scale);
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = state.FontCharset;
    lf.lfFaceName = state.FontNameAlt;
    canvas.Font.Log = lf;

    const int cw = GetTextAveCharWidth(canvas);
    const int lh = GetTextLineHeight(canvas) + 2;
    int maxLen = 0;
    const int tx = x + 8 * cw;
    int r = y;
    for (size_t i = 0; i < legendRows.size(); ++i) {
        const THanreiDataSeries& row = legendRows[i];
        // Rows are 1.5 line heights apart, each worked out from y so truncation doesn't build up:
        // with lh 15 they start at y, y + 22 and y + 45.
        r = static_cast<int>(y + static_cast<double>(i) * lh * 1.5);
        if (row.symbolKind == 0 || row.symbolKind == 2) {
            const int w = static_cast<int>(4 * scale);
            const uint16_t pattern = LegendLinePattern(row.symbolStyle);
            const int ys = static_cast<int>(r + 0.5 * lh + 1);
            // Shadow first, one pixel right and down, so the coloured line is drawn over it.
            DrawThickDottedLine(canvas, x + 1, ys, x + 5 * cw + 1, ys, textShadowColor, pattern, w);
            const int yl = static_cast<int>(r + 0.5 * lh);
            DrawThickDottedLine(canvas, x, yl, x + 5 * cw, yl, row.symbolColor, pattern, w);
        } else if (row.symbolKind == 1) {
            if (bar3D) {
                DrawBar3D(canvas, x + cw, static_cast<int>(r + 0.5 * lh), x + 4 * cw, r + lh, 3, 3,
                          row.symbolColor);
            } else {
                FillRectWithFrame(canvas, row.symbolColor, 1, row.symbolColor,
                                  HatchToBrushStyle(row.symbolStyle),
                                  {x, r + 1, x + 5 * cw, r + lh - 1});
            }
        }
        TextOutFormat(canvas, tx + 2, r + 2, textShadowColor, "%s", row.seriesText.c_str());
        TextOutFormat(canvas, tx, r, textColor, "%s", row.seriesText.c_str());
        maxLen = std::max(maxLen, AnsiLength(row.seriesText));
    }
    TRect covered;
    if (legendRows.empty()) {
        covered = {0, 0, x + 6 * cw, y + 2 * lh};
    } else {
        // Left and top are the canvas origin; right and bottom are absolute positions, with six
        // characters of slack after the longest name.
        covered = {0, 0, tx + (maxLen + 6) * cw, r + 2 * lh};
    }
    canvas.Font = saved;
    return covered;
}
