#pragma once
// The I-V chart: a plot chart of kind 6 with the current (axis 0) and the
// power (axis 1) over the voltage. Line 0 of axis 0 is the I-V curve, lines 1
// to 4 the picked modules, line 0 of axis 1 the P-V curve; its text items 0
// to 7 are the title, the captions, Pmax, Vpm, Ipm, Voc, Isc and the
// conditions of the I-V page.

#include <memory>

class TIV;
class Tgraph_plot;

constexpr int kIvPlotKind = 6;
constexpr int kIvCurrentAxis = 0;
constexpr int kIvPowerAxis = 1;
constexpr int kIvTextItems = 8;

// The chart's look without a settings file: colours, line slots, axis
// titles and the places of the eight text items.
void SetDefaultIvPlot(Tgraph_plot& plot);
// A chart of the I-V kind with the default look and the calculator's ranges.
std::unique_ptr<Tgraph_plot> MakeIvPlot(void* owner, const TIV& iv);
// The calculator's voltage, current and power ranges on the chart's axes.
void SetIvPlotRanges(Tgraph_plot& plot, const TIV& iv);

#include <vector>

class TCanvas;
class TMeasuredRecordingBackend;
class TColorSetting;
class Tkage;
struct TPoint;
struct TRect;

// The I-V page: the chart with the graph colours, the axis titles and the
// calculator's ranges, the texts of the upper and lower answer (lower -1: one
// answer), the curves of both and, unless withLegend is false, a legend of the
// curves shown. forPrint draws the chart in its print form (the print face
// and a black frame on white).
void DrawIvPage(const TIV& iv, const Tkage& document, Tgraph_plot& plot,
                const TColorSetting& colors, TCanvas& canvas, const TRect& rect, int upper,
                int lower, bool withLegend = true, bool forPrint = false);
// The legend of the curves the page shows (I-V, P-V, the picked modules),
// rows from the point down in the canvas font scaled by scale; nothing when
// it names no curve.
void DrawIvLegend(const TIV& iv, TCanvas& canvas, int x, int y, float scale);
// Where the page's legend is drawn from, for its first place (x, y): that
// place, unless its box covers a curve or a text of the plot, else the place
// the graphs' one legend placement (graphs/legendplace.h) gives it in the plot
// area.
TPoint IvLegendPlace(const TIV& iv, Tgraph_plot& plot, TCanvas& canvas, const TRect& rect,
                     bool forPrint, int first, int lower, int x, int y, float scale);
// The boxes of what a trial drawing holds: its lines with their pen's width,
// and with `texts` its texts and rectangles too.
std::vector<TRect> IvDrawnBoxes(TMeasuredRecordingBackend& recorded, bool texts);
