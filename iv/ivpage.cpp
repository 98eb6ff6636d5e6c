// The I-V page of the main window drawn from the document's I-V chart.

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/rect.h"
#include "document/kage.h"
#include "graphs/chartlegend.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "iv/ivgraph.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>

namespace {

constexpr TColor kIvPageRed = 0x0000FF;
constexpr TColor kIvPageBlue = 0xFF0000;
// The chart's design space, in which its texts and plot rectangle are placed.
constexpr double kIvPageDesignWidth = 640.0;
constexpr double kIvPageDesignHeight = 400.0;

void SetTitle(Tgraph_plot& plot, std::size_t k, const std::string& text, TColor color) {
    if (k < plot.titles.size()) {
        plot.titles[k]->labelText = text;
        plot.titles[k]->textColor = color;
    }
}

} // namespace

void DrawIvLegend(const TIV& iv, TCanvas& canvas, int x, int y, float scale) {
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    // The legend names the curves shown, rebuilt at every drawing.
    THanrei legend(nullptr);
    if (iv.ShowIv) {
        legend.legendRows.push_back({ini.MainForm.IV_graph, 0, 0, kIvPageRed});
    }
    if (iv.ShowPv) {
        legend.legendRows.push_back({ini.MainForm.PV_graph, 0, 0, kIvPageBlue});
    }
    if (iv.ShowPickCurves == 1) {
        const int picks = std::clamp<int>(iv.PickCount, 0, TIV::kMaxPicks);
        for (int p = 0; p < picks; ++p) {
            const std::size_t i = static_cast<std::size_t>(p);
            legend.legendRows.push_back(
                {Localisation::FormatText(ini.MainForm.InvParaSeri, iv.PickInverter[i] + 1,
                                          iv.PickString[i] + 1, iv.PickModule[i] + 1),
                 0, 0, iv.PickColor[i]});
        }
    }
    if (!legend.legendRows.empty()) {
        legend.Draw(canvas, x, y, scale);
    }
}

void DrawIvPage(const TIV& iv, const Tkage& document, Tgraph_plot& plot,
                const TColorSetting& colors, TCanvas& canvas, const TRect& rect, int upper,
                int lower, bool withLegend, bool forPrint) {
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    using Localisation::FormatText;
    if (plot.axes.size() <= static_cast<std::size_t>(kIvPowerAxis)) {
        SetDefaultIvPlot(plot);
    }
    plot.gridColor = colors.GraphAuxLine;
    plot.plotColor = colors.Graph;
    plot.labelColor = colors.GraphScale;
    plot.frameColor = colors.GraphFrame;
    plot.fillColor = colors.GraphBack;
    SetTitle(plot, 1, FormatText("%s [%s]", ini.ChName.Voltage, ini.ChUnit.Voltage),
             colors.GraphAxisTitle);
    SetTitle(plot, 2, FormatText("%s [%s]", ini.ChName.Current, ini.ChUnit.Current), kIvPageRed);
    SetTitle(plot, 3, FormatText("%s [%s]", ini.ChName.Power, ini.ChUnit.Power), kIvPageBlue);
    SetIvPlotRanges(plot, iv);
    iv.SetGraphTexts(document, plot, upper, lower);

    plot.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom, forPrint);
    const int first = upper < 0 ? 0 : upper;
    iv.PlotAnswer(canvas, plot, first);
    if (lower >= 0 && lower != first) {
        iv.PlotAnswer(canvas, plot, lower);
    }

    if (!withLegend) {
        return;
    }
    const double sx = (rect.right - rect.left) / kIvPageDesignWidth;
    const double sy = (rect.bottom - rect.top) / kIvPageDesignHeight;
    DrawIvLegend(iv, canvas, rect.left + static_cast<int>((plot.plotRect[0] + 8) * sx),
                 rect.top + static_cast<int>((plot.plotRect[1] + 6) * sy),
                 static_cast<float>(std::min(sx, sy)));
}
