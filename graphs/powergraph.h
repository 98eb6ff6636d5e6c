#pragma once
// The power graph of the main window's power page (and its printed page):
// the day, month or year graph of the displayed period of a yield result,
// built through the power-graph controller in the order view type, settings
// file, clear, data, plot look and texts, draw. The settings files are
// Env_data/watt_day.ksk, watt_month.ksk and watt_year.ksk of the program
// folder, read again at every draw; a missing file leaves the view's
// defaults. Results without time steps give the graph with its settings and
// texts and no data.

#include "core/canvas.h"
#include "core/rect.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/lineproducer.h"
#include "graphs/plotchart.h"

#include <functional>
#include <string>
#include <vector>

class Twatt;

// 1 for a displayed month, 2 for the year-like kinds 2 and 3, else 0 (a day).
int PowerGraphKindOf(int displayKind);

// The line source of a day graph over a yield result: the displayed month
// and day, and the applied output-control pattern of a date.
class TWattLineSource : public IGraphLineSource {
public:
    explicit TWattLineSource(const Twatt& watt) : watt_(watt) {}
    int GraphMonth() const override;
    int GraphDay() const override;
    std::vector<TControlPair> ControlPairs(const Ttime& date) const override;

private:
    const Twatt& watt_;
};

// The x labels of a month graph: the label text split at commas, each comma
// ending one label (text after the last comma is dropped).
std::vector<std::string> SplitGraphLabels(const std::string& text);
// The month graph's label text and its days for the displayed month of the
// calculation year: February 29 days only in a leap year with actual-year
// weather.
const std::string& MonthGraphLabels(int month, int year, bool actualYear, int& days);

// The plots of the three kinds (each given its plot kind here).
struct TPowerGraphPlots {
    Tgraph_plot* day = nullptr;
    Tgraph_plot* month = nullptr;
    Tgraph_plot* year = nullptr;
};

// The plot of the result's displayed kind (given its plot kind); with its
// automatic-range flag set, its value ranges fitted to the results first.
Tgraph_plot& PreparePowerGraphPlot(Twatt& watt, const TPowerGraphPlots& plots);

// The summary print's year graph: the whole stored result by its own period
// (the whole system when the result has per-inverter entries, else inverter
// 0) as a 3D or stacked graph of the year plot, padded to twelve months, on
// white, with Env_data/watt_year.ksk of the folder.
void DrawYearlyPowerGraph(Tgraph_ctrl_vsx& ctrl, Tgraph_plot& yearPlot, const Twatt& watt,
                          const std::string& programFolder, TCanvas& canvas, const TRect& rect);
// Draws the power graph of the result's displayed kind into the rectangle;
// programFolder holds Env_data. Returns the kind drawn.
int DrawPowerGraph(Tgraph_ctrl_vsx& ctrl, const TPowerGraphPlots& plots, const Twatt& watt,
                   const std::string& programFolder, TCanvas& canvas, const TRect& rect);

// The printed power page on the page's printable rectangle: the plot of the
// displayed kind framed (frame style 1) on white, the graph at the top left
// (the page's width in portrait, 40 % of it in landscape; 0.75 of its width
// high), then with a black pen the power report table below it down to the
// page's bottom (drawTable, which fills its rectangle first). Returns the
// graph's rectangle.
TRect DrawPowerPrintPage(Tgraph_ctrl_vsx& ctrl, const TPowerGraphPlots& plots, const Twatt& watt,
                         const std::string& programFolder, TCanvas& canvas, const TRect& page,
                         const std::function<void(TCanvas&, const TRect&)>& drawTable);
