// The I-V page of the main window drawn from the document's I-V chart.

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "core/rect.h"
#include "document/kage.h"
#include "graphs/chartlegend.h"
#include "graphs/legendplace.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "iv/ivgraph.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A TColor holds red in its lowest byte and blue in its third, so 0x0000FF is red.
constexpr TColor kIvPageRed = 0x0000FF;
constexpr TColor kIvPageBlue = 0xFF0000;
// The chart's design space, in which its texts and plot rectangle are placed.
constexpr double kIvPageDesignWidth = 640.0;
// A page of 1280 by 600 pixels scales design units by 2 across and by 1.5 down.
constexpr double kIvPageDesignHeight = 400.0;

// A title the plot does not have is passed over.
void SetTitle(Tgraph_plot& plot, std::size_t k, const std::string& text, TColor color) {
    if (k < plot.titles.size()) {
        plot.titles[k]->labelText = text;
        plot.titles[k]->textColor = color;
    }
}

} // namespace

// With texts set, the boxes cover texts, two-point lines and rectangles, which is what a legend
// consists of; without it, only the two-point lines, for the curves. Lines recorded with more
// points give no box in either case.
std::vector<TRect> IvDrawnBoxes(TMeasuredRecordingBackend& recorded, bool texts) {
    std::vector<TRect> boxes;
    for (const TCanvasCall& call : recorded.calls) {
        if (texts && call.kind == TCanvasCall::Text && !call.text.empty()) {
            boxes.push_back(RecordedTextBox(recorded, call));
        } else if (call.kind == TCanvasCall::Line && call.points.size() == 2) {
            boxes.push_back(RecordedLineBox(call));
        } else if (texts && (call.kind == TCanvasCall::Rectangle ||
                             call.kind == TCanvasCall::FillRect)) {
            boxes.push_back(call.rect);
        }
    }
    return boxes;
}

// Runs twice for one page, first on a recording canvas to measure the legend and then on the real
// one, so it has to draw the same rows both times.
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
        // The clamp keeps the index inside the pick arrays whatever PickCount holds.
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

// The order counts: colours, titles, ranges and texts are set before Draw, the curves follow it,
// and the legend comes last because its place depends on all of them.
void DrawIvPage(const TIV& iv, const Tkage& document, Tgraph_plot& plot,
                const TColorSetting& colors, TCanvas& canvas, const TRect& rect, int upper,
                int lower, bool withLegend, bool forPrint) {
    const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
    using Localisation::FormatText;
    // Only a plot without the power axis gets the defaults; one already set up keeps its own
    // layout.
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
    // Current and power take the colours of the I-V and P-V rows in the legend, which ties each
    // axis to its curve.
    SetTitle(plot, 2, FormatText("%s [%s]", ini.ChName.Current, ini.ChUnit.Current), kIvPageRed);
    SetTitle(plot, 3, FormatText("%s [%s]", ini.ChName.Power, ini.ChUnit.Power), kIvPageBlue);
    SetIvPlotRanges(plot, iv);
    iv.SetGraphTexts(document, plot, upper, lower);

    plot.Draw(canvas, rect.left, rect.top, rect.right, rect.bottom, forPrint);
    // No upper answer means answer 0. With upper -1 and lower 0 both name the same answer, and the
    // test below keeps it from being drawn twice.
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
    // The first choice of place, 8 by 6 design units inside the plot's top left corner;
    // IvLegendPlace may move it.
    const int x = rect.left + static_cast<int>((plot.plotRect[0] + 8) * sx);
    const int y = rect.top + static_cast<int>((plot.plotRect[1] + 6) * sy);
    // The smaller of the two scales, so that on a stretched page the legend does not outgrow the
    // shorter direction.
    const float scale = static_cast<float>(std::min(sx, sy));
    const TPoint at = IvLegendPlace(iv, plot, canvas, rect, forPrint, first, lower, x, y, scale);
    DrawIvLegend(iv, canvas, at.x, at.y, scale);
}

// Records the legend, the plot and the curves in three separate trial drawings, turns them into
// boxes, and has PlaceLegendClear look for a place with those boxes as its tests. The plot must
// already have its ranges and texts, or the recorded boxes would differ from the drawn page.
TPoint IvLegendPlace(const TIV& iv, Tgraph_plot& plot, TCanvas& canvas, const TRect& rect,
                     bool forPrint, int first, int lower, int x, int y, float scale) {
    // The legend's box where it would stand, from a trial drawing.
    TMeasuredRecordingBackend trial(canvas.Handle());
    TCanvas shapes(&trial);
    // Text is measured in the font of the real drawing; another font would give boxes of the wrong
    // size.
    shapes.Font = canvas.Font;
    DrawIvLegend(iv, shapes, x, y, scale);
    std::optional<TRect> own;
    // Grows the box to enclose the part: (10,10,50,20) with (40,15,90,30) becomes (10,10,90,30).
    // The first part is taken as it is.
    const auto add = [](std::optional<TRect>& box, const TRect& part) {
        box = box ? TRect(std::min(box->left, part.left), std::min(box->top, part.top),
                          std::max(box->right, part.right), std::max(box->bottom, part.bottom))
                  : part;
    };
    const std::vector<TRect> legendParts = IvDrawnBoxes(trial, true);
    for (const TRect& part : legendParts) {
        add(own, part);
    }
    // A legend without rows draws nothing, so there is no box to move.
    if (!own) {
        return {x, y};
    }
    // What the page draws: the texts of the plot (its axes' labels and
    // titles, its notes) and the curves of the answers shown.
    TMeasuredRecordingBackend labels(canvas.Handle());
    TCanvas labelShapes(&labels);
    labelShapes.Font = canvas.Font;
    plot.Draw(labelShapes, rect.left, rect.top, rect.right, rect.bottom, forPrint);
    std::vector<TRect> labelBoxes;
    for (const TCanvasCall& call : labels.calls) {
        // A text of spaces alone shows nothing, so the legend may cover it.
        if (call.kind == TCanvasCall::Text && call.text.find_first_not_of(' ') != std::string::npos) {
            labelBoxes.push_back(RecordedTextBox(labels, call));
        }
    }
    TMeasuredRecordingBackend curves(canvas.Handle());
    TCanvas curveShapes(&curves);
    iv.PlotAnswer(curveShapes, plot, first);
    // The same condition as in DrawIvPage; if the two differ, the legend avoids a curve that is
    // not drawn or covers one that is.
    if (lower >= 0 && lower != first) {
        iv.PlotAnswer(curveShapes, plot, lower);
    }
    const std::vector<TRect> curveBoxes = IvDrawnBoxes(curves, false);
    const double sx = (rect.right - rect.left) / kIvPageDesignWidth;
    const double sy = (rect.bottom - rect.top) / kIvPageDesignHeight;
    TLegendField field;
    field.area = TRect(rect.left + static_cast<int>(plot.plotRect[0] * sx),
                       rect.top + static_cast<int>(plot.plotRect[1] * sy),
                       rect.left + static_cast<int>(plot.plotRect[2] * sx),
                       rect.top + static_cast<int>(plot.plotRect[3] * sy));
    field.roomTop = field.area.top;
    field.reach = field.area;
    // A page 1280 wide is searched in steps of 8 pixels; the lower bound of 2 keeps the step from
    // reaching zero on a small one.
    field.step = std::max(2, (rect.right - rect.left) / 160);
    // The page has a single legend, so there is no other to run into.
    field.overlapsLegend = [](const TRect&) { return false; };
    // This test and the next refer to the local box lists, so field must not outlive this call.
    field.coversLabels = [&](const TRect& box) {
        return std::any_of(labelBoxes.begin(), labelBoxes.end(),
                           [&](const TRect& label) { return FootprintMeets(box, label); });
    };
    field.seriesCovered = [&](const TRect& box) { return FootprintCovered(box, curveBoxes); };
    const int margin = std::max(2, static_cast<int>(2 * scale));
    const TRect chosen = PlaceLegendClear(field, *own, margin, 0);
    // The legend's box need not begin at its drawing point, so the point moves by as much as the
    // box does: with x = 100, a box from 96 and a chosen one from 300, the legend is drawn at 304.
    return {x + chosen.left - own->left, y + chosen.top - own->top};
}
