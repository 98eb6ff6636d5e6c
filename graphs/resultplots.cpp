/*
 * Fills a plot's axes from fixed lists that assign a channel and colour to an axis. Each list
 * first wipes the ranges and series of all axes, so nothing of an earlier look mixes in and
 * repeating a call gives the same plot.
 */
#include "graphs/resultplots.h"

#include <memory>

namespace {

// axis must be below both 3, the size of the slot counters, and the number of axes requested.
struct TResultPlotEntry {
    int axis;
    int channel;
    TColor color;
};

// Every axis without a range (it comes from the data) and without entries,
// then the entries.
void ResultPlotUse(Tgraph_plot& plot, int axes, std::initializer_list<TResultPlotEntry> entries) {
    // Axes are only added: a plot with five keeps five, the surplus ones emptied.
    if (plot.axes.size() < static_cast<std::size_t>(axes)) {
        plot.axes.resize(static_cast<std::size_t>(axes));
    }
    plot.axisCount = static_cast<int32_t>(plot.axes.size());
    // The chart keeps a title per axis and two more.
    while (plot.titles.size() < plot.axes.size() + 2) {
        plot.titles.push_back(std::make_unique<TText>(plot.owner));
    }
    for (Tjiku& axis : plot.axes) {
        axis.min = 0.0;
        axis.max = 0.0;
        axis.seriesCount = 0;
        for (TjikuSeries& s : axis.series) {
            // -1 marks a series place as unused.
            s.channel = -1;
        }
    }
    // Counts the next free series place per axis, so list order is series order. The power list
    // ends with counts of 2, 2 and 1.
    int slot[3] = {0, 0, 0};
    for (const TResultPlotEntry& e : entries) {
        TjikuSeries& s = plot.axes[static_cast<std::size_t>(e.axis)]
                             .series[static_cast<std::size_t>(slot[e.axis]++)];
        s.channel = e.channel;
        s.color = e.color;
    }
    for (std::size_t a = 0; a < 3 && a < plot.axes.size(); ++a) {
        plot.axes[a].seriesCount = slot[a];
    }
}

} // namespace

void SetResultPowerPlot(Tgraph_plot& plot, int periodKind) {
    plot.SetPlotKind(periodKind);
    ResultPlotUse(plot, 3,
                  {{0, 5, 0x30B050},
                   {0, 6, 0x3080F0},
                   {1, 1, 0x0000C0},
                   {1, 0, 0x00A0FF},
                   {2, 45, 0x008000}});
}

// Unlike the power plot, this leaves the plot kind as it is.
void SetResultEconomyPlot(Tgraph_plot& plot, TEconomyPlot which) {
    switch (which) {
    case kEconomyEnergyBalance:
        ResultPlotUse(plot, 2, {{0, 0, 0x3080F0}, {0, 1, 0x30B050}, {1, 2, 0x2040C0}});
        break;
    case kEconomyRecovery:
        ResultPlotUse(plot, 1, {{0, 1, 0x2040C0}, {0, 2, 0x30B050}});
        break;
    case kEconomyCharge:
        ResultPlotUse(plot, 1, {{0, 0, 0x30B050}, {0, 1, 0x3080F0}, {0, 2, 0x2040C0}});
        break;
    }
}
