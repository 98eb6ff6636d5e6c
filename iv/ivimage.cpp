// The I-V image: the chart of one answer with two lines of datasheet and
// calculated values under its title, and below the chart the band of array
// boxes, as tall again as the chart.

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "document/kage.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "iv/ivgraph.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>

namespace {

int RoundPixel(double v) {
    return static_cast<int>(std::lround(v));
}

// Both sides of the chart are held to this, and the height is the tighter one: an image 80 pixels
// wide gives a chart 50 high and passes, one of 79 gives 49 and is refused.
constexpr int kMinChartPixels = 50;

// Escapement and orientation go back to zero so that a rotated font left on the canvas does not
// tilt the text lines. The canvas keeps the new font, so the caller has to save the old one and
// put it back.
void SetChartTextFont(TCanvas& canvas, int height) {
    const TProgramState& state = ProgramState();
    canvas.Font.Log.lfFaceName = state.FontName;
    canvas.Font.Log.lfCharSet = state.FontCharset;
    canvas.Font.Log.lfEscapement = 0;
    canvas.Font.Log.lfOrientation = 0;
    canvas.Font.SetHeight(height);
}

} // namespace

// Gathers pointers, not copies, in document order. The order matters: the first array is the one
// whose datasheet values the image prints.
bool TIV::DrawGraphImage(TCanvas& canvas, const TRect& rect, const Tkage& document, void* owner,
                         int answer) const {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    return DrawGraphImage(canvas, rect, panels, owner, answer);
}

// Only the width of rect sets the size; its bottom is not read. A width of 640 gives margins of
// 40, a chart of 560 by 400 and a band of 400 below it, 840 pixels down from rect.top in all, so
// the caller must leave that room. A chart that is too small returns false before anything is
// drawn.
bool TIV::DrawGraphImage(TCanvas& canvas, const TRect& rect,
                         const std::vector<const Tpanel*>& panels, void* owner, int answer) const {
    const int w = rect.right - rect.left;
    const int margin = RoundPixel(w / 16.0);
    const TRect chart{rect.left + margin, rect.top + margin, rect.right - margin,
                      rect.top + margin + RoundPixel(0.625 * w)};
    const int cw = chart.right - chart.left;
    const int ch = chart.bottom - chart.top;
    if (cw < kMinChartPixels || ch < kMinChartPixels) {
        return false;
    }
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    using Localisation::FormatText;

    std::unique_ptr<Tgraph_plot> plot = MakeIvPlot(owner, *this);
    // The image writes its own lines of values; the page's text items stay off.
    for (int k = 0; k < kIvTextItems && k < static_cast<int>(plot->texts.size()); ++k) {
        plot->texts[static_cast<std::size_t>(k)]->visible = 0;
    }
    plot->Draw(canvas, chart.left, chart.top, chart.right, chart.bottom, true);
    if (answer < 0 || static_cast<std::size_t>(answer) >= Answers.size()) {
        answer = 0;
    }
    // The curve follows Draw, so that nothing painted there lands on top of it.
    PlotAnswer(canvas, *plot, answer);

    // The scale of the texts and of the array band: 1 when the chart's sides add up to 1040, about
    // 0.92 for a chart of 560 by 400, where the title's -11 becomes -10.
    const double s = (cw + ch) / 1040.0;
    const TColor colour = PaletteColor(16);
    const int savedHeight = canvas.Font.Height();
    const LOGFONT savedFont = canvas.Font.Log;
    // This size only serves for measuring: the title starts 1.5 average characters in and one line
    // down in this font, and is then written in a larger one.
    SetChartTextFont(canvas, RoundPixel(-9 * s));
    int x = chart.left + RoundPixel(1.5 * GetTextAveCharWidth(canvas));
    int y = chart.top + GetTextLineHeight(canvas);

    const Tpanel* firstArray = panels.empty() ? nullptr : panels.front();
    const std::string maker = firstArray ? firstArray->GetModuleMaker() : std::string();
    const std::string model = firstArray ? firstArray->GetModuleModelNumber() : std::string();
    SetChartTextFont(canvas, RoundPixel(-11 * s));
    TextOutFormat(
        canvas, x, y, colour, "%s",
        FormatText(ini.IV.IV_graph0, maker, model, InverterCount, StringCount, SeriesCount)
            .c_str());

    SetChartTextFont(canvas, RoundPixel(-8 * s));
    const int c = GetTextAveCharWidth(canvas);
    const int lh = GetTextLineHeight(canvas);
    // Stands in when there is no array, and has to live as long as sheet, which may refer to it.
    const Tpvmodule none;
    const Tpvmodule& sheet = firstArray ? firstArray->Module : none;
    // The conditional yields a temporary, so the answer is copied here and the reference keeps
    // that copy alive to the end of the function.
    const TivAns& ans = Answers.empty() ? TivAns() : Answers[static_cast<std::size_t>(answer)];
    const std::string captions[2] = {ini.IV.IV_graph1, FormatText("        %s", ini.IV.IV_graph2)};
    const char* formats[5] = {"Pmax=%s[W]", "Vpm=%s[V]", "Ipm=%s[A]", "Voc=%s[V]", "Isc=%s[A]"};
    const double values[2][5] = {
        {firstArray ? sheet.Pmax : 0.0, firstArray ? sheet.Vpm : 0.0, firstArray ? sheet.Ipm : 0.0,
         firstArray ? sheet.Voc : 0.0, firstArray ? sheet.Isc : 0.0},
        {ans.Pmax, ans.Vpm, ans.Ipm, ans.Voc, ans.Isc}};
    // The columns of both lines: each at its usual step from the one before,
    // and at least a character clear of the widest text before it in either
    // line, the captions' in the edition's words among them.
    static constexpr int kSteps[5] = {18, 17, 15, 15, 15};
    int columns[6] = {};
    // Starts as the wider caption. With c = 6 and captions up to 130 pixels, the first value
    // stands 136 pixels from the caption, not the usual 108; after a value 80 wide the next keeps
    // its step of 102.
    int before = std::max(canvas.TextWidth(captions[0]), canvas.TextWidth(captions[1]));
    columns[0] = chart.left + 2 * c;
    for (int k = 0; k < 5; ++k) {
        columns[k + 1] = std::max(columns[k] + kSteps[k] * c, columns[k] + before + c);
        before = 0;
        for (int line = 0; line < 2; ++line) {
            before = std::max(before, canvas.TextWidth(FormatText(
                                          formats[k], FormatFixed(values[line][k], 2))));
        }
    }
    // y is captured by reference, so moving it between the calls moves the line.
    const auto valueLine = [&](int line) {
        TextOutFormat(canvas, columns[0], y, colour, "%s", captions[line].c_str());
        for (int k = 0; k < 5; ++k) {
            TextOutFormat(canvas, columns[k + 1], y, colour, "%s",
                          FormatText(formats[k], FormatFixed(values[line][k], 2)).c_str());
        }
    };
    y += 2 * lh;
    valueLine(0);
    y += lh;
    valueLine(1);
    // before now holds the wider of the two Isc texts, and y is still on the second line, so the
    // conditions follow the calculated values there.
    x = columns[5] + std::max(15 * c, before + c);
    // As on the page: the irradiance and the shadow density.
    const std::string conditions =
        UseCadIrradiance ? FormatText(ini.IV.IV_graph3, ShadeDensity)
                         : FormatText(ini.IV.IV_graph4, FormatFixed(Irradiance, 2), ShadeDensity);
    TextOutFormat(canvas, x, y, colour, "%s", conditions.c_str());
    // The whole record goes back first and the height is set after it, as in SetChartTextFont; the
    // array band is then drawn with the caller's font.
    canvas.Font.Log = savedFont;
    canvas.Font.SetHeight(savedHeight);

    DrawArrayPatterns(canvas, {rect.left, chart.bottom, rect.right, chart.bottom + ch}, panels, s);
    return true;
}
