// Graph configurations to and from the charts: the value axes with their
// five series slots, the plot rectangle and axis positions, the 3D fields,
// the hidden series and the calculation mode of the power result, the axis
// titles placed beside the axes (power and I-V charts), and the horizontal
// axis of the economy charts.

#include "graphs/graphconfig.h"

#include "core/programstate.h"
#include "graphs/plotchart.h"
#include "platform/codec.h"
#include "yield/watt.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Upper end that a chart axis gets, with 0 as its lower end, when it is emptied. An axis that
// receives no series keeps this range.
constexpr double kGraphConfigEmptyMax = 399.0;
constexpr TColor kGraphConfigEmptySlotColor = 0xFF8080;
constexpr TColor kGraphConfigTitleColor = 0xFF0000;
constexpr TColor kGraphConfigTitleBack = 0xFFFFFF;
constexpr int32_t kGraphConfigTitleHeight = 13;

// Number of axes that may be touched: the smaller of the stored axes and the chart's own count, so
// 8 stored axes with axisCount 3 give 3. The count is raised to 0 before the cast, because a
// negative one would turn into a huge unsigned number and the whole vector would be used.
int GraphConfigChartAxes(const Tgraph& chart) {
    return static_cast<int>(
        std::min(chart.axes.size(), static_cast<std::size_t>(std::max(chart.axisCount, 0))));
}

// Null for an index outside the list and for an entry that holds no label, so callers test the
// result. Index 1 is the title of the horizontal axis, 2 + k that of vertical axis k.
TText* GraphConfigTitle(Tgraph& chart, int index) {
    if (index < 0 || index >= static_cast<int>(chart.titles.size())) {
        return nullptr;
    }
    return chart.titles[static_cast<std::size_t>(index)].get();
}

const TText* GraphConfigTitle(const Tgraph& chart, int index) {
    if (index < 0 || index >= static_cast<int>(chart.titles.size())) {
        return nullptr;
    }
    return chart.titles[static_cast<std::size_t>(index)].get();
}

std::string GraphConfigTitleText(const Tgraph& chart, int index) {
    const TText* title = GraphConfigTitle(chart, index);
    return title ? title->labelText : std::string();
}

// A text longer than kLabelTextBytes - 1 is cut, so a long title can come back shorter from the
// chart. Without a label the text is dropped silently.
void GraphConfigSetTitleText(Tgraph& chart, int index, const std::string& text) {
    if (TText* title = GraphConfigTitle(chart, index)) {
        title->labelText =
            Platform::Codec::TruncateEncoded(text, static_cast<std::size_t>(kLabelTextBytes - 1));
    }
}

// The size is taken before the corners are overwritten, so the label moves without being resized:
// left 10 and right 60 moved to x 100 become 100 and 150.
void GraphConfigMoveLabel(TText& label, int x, int y) {
    const int32_t width = label.right - label.left;
    const int32_t height = label.bottom - label.top;
    label.left = x;
    label.top = y;
    label.right = x + width;
    label.bottom = y + height;
}

} // namespace

// Works in two passes, first emptying the chart's axes and then filling those that have series.
// The plot rectangle and the axis positions are left to the callers, which treat them differently.
void TGraphConfig::WriteAxesTo(Tgraph& chart) const {
    chart.alignAxes = alignAxes;
    chart.is3D = is3D ? 1 : 0;
    chart.azimuth = azimuth;
    chart.elevation = elevation;
    const int chartAxes = GraphConfigChartAxes(chart);
    // Without this pass an axis that the configuration lacks, or holds without series, would go on
    // showing the chart's earlier series and title.
    for (int k = 0; k < chartAxes; ++k) {
        Tjiku& axis = chart.axes[static_cast<std::size_t>(k)];
        axis.seriesCount = 0;
        axis.min = 0.0;
        axis.max = kGraphConfigEmptyMax;
        GraphConfigSetTitleText(chart, 2 + k, "");
        for (TjikuSeries& slot : axis.series) {
            // Channel -1 marks a free slot; ReadAxesFrom skips such slots.
            slot.channel = -1;
            slot.color = kGraphConfigEmptySlotColor;
            slot.kind = 0;
        }
    }
    for (int k = 0; k < std::min(GetAxisCount(), chartAxes); ++k) {
        const TDataAxis& source = verticalAxes[static_cast<std::size_t>(k)];
        // An axis without series stays in the emptied state, so its own title and range do not
        // reach the chart.
        if (source.seriesCount <= 0) {
            continue;
        }
        Tjiku& axis = chart.axes[static_cast<std::size_t>(k)];
        // The count is written in full even above the number of slots: with 7 series the chart
        // gets 7, but slots for orders 0 to 4. Reading back counts the filled slots and gives 5.
        axis.seriesCount = source.seriesCount;
        axis.min = GetAxisMin(1, k);
        axis.max = GetAxisMax(1, k);
        GraphConfigSetTitleText(chart, 2 + k, GetAxisTitle(1, k));
        // The chart holds five slots per axis: later orders are not written.
        for (int j = 0; j < std::min(source.seriesCount, kSlotsPerAxis); ++j) {
            int id = -1;
            // Orders can have gaps, since detaching a series does not lower its axis's count. The
            // slot then stays free, and reading back closes the gap: orders 0 and 2 return as 0
            // and 1.
            if (!FindSeriesAt(1, k, j, id)) {
                continue;
            }
            TjikuSeries& slot = axis.series[static_cast<std::size_t>(j)];
            slot.channel = id;
            TColor color = 0;
            GetSeriesColor(1, id, color);
            slot.color = color;
            int kind = 0;
            GetSeriesKind(1, id, kind);
            slot.kind = kind;
        }
    }
}

// The plot rectangle has to be in the chart before the titles are placed, because their
// coordinates are computed from it. Axis positions are absolute x values in the configuration but
// offsets from the plot's left edge in the chart.
void TGraphConfig::ApplyTo(Tgraph& chart, Twatt& watt) const {
    watt.calcMode = calcMode;
    WriteAxesTo(chart);
    chart.nondisplaySeries.clear();
    const int chartAxes = GraphConfigChartAxes(chart);
    chart.plotRect = plotRect;
    const int32_t left = plotRect[0];
    if (chartAxes > 0) {
        // The first two axes are tied to the plot's edges whatever position the configuration
        // holds for them: a plot from x 80 to 560 gives 0 and 480.
        chart.axes[0].position = 0;
    }
    if (chartAxes > 1) {
        chart.axes[1].position = plotRect[2] - left;
    }
    // Hides the titles of the chart's axes first; the loop below shows again those of axes that
    // the configuration has.
    for (int k = 0; k < chartAxes; ++k) {
        if (TText* title = GraphConfigTitle(chart, 2 + k)) {
            title->visible = 0;
        }
    }
    const TProgramState& state = ProgramState();
    for (int k = 0; k < std::min(GetAxisCount(), chartAxes); ++k) {
        Tjiku& axis = chart.axes[static_cast<std::size_t>(k)];
        if (k > 1) {
            // An axis at x 30 beside a plot starting at 80 is stored as -50. ReadPlotAreaFrom adds
            // the left edge again.
            axis.position = verticalAxes[static_cast<std::size_t>(k)].position - left;
        }
        TText* title = GraphConfigTitle(chart, 2 + k);
        if (!title) {
            continue;
        }
        const int p = axis.position + chart.plotRect[0];
        int x = 0;
        if (k % 2 == 0) {
            // A LOGFONT height may be negative, hence the absolute value. With the axis at x 80
            // and a height of -13 the title starts at 32 in a flat chart and at 37 in a 3D one.
            x = p - std::abs(title->baseFont.lfHeight) - (is3D ? 30 : 35);
            title->direction = 2;
        } else {
            x = p + (is3D ? 45 : 40);
            title->direction = 1;
        }
        title->visible = 1;
        title->frameStyle = 0;
        title->textColor = kGraphConfigTitleColor;
        title->fillColor = kGraphConfigTitleBack;
        LOGFONT& font = title->baseFont;
        font.lfHeight = kGraphConfigTitleHeight;
        font.lfCharSet = state.FontCharset;
        font.lfOutPrecision = 0;
        font.lfClipPrecision = 0;
        font.lfQuality = 0;
        font.lfPitchAndFamily = 0;
        font.lfFaceName = state.FontNameAlt;
        // Copied after the last field of the base font is set, so that both fonts agree.
        title->workFont = font;
        // A plot from y 40 to 340 gives 380 * 0.34, cut to 129: the title's top lies above the
        // plot's middle at 190.
        const int y = static_cast<int>((chart.plotRect[1] + chart.plotRect[3]) * 0.34);
        GraphConfigMoveLabel(*title, x, y);
    }
    if (HasNondisplaySeries()) {
        chart.nondisplaySeries = nondisplaySeries;
    }
}

// Expects the axis and series lists to be empty: an existing axis would keep its count, and new
// series would be numbered after it. The setters ignore values out of range, so a chart angle
// above 45 degrees leaves the configuration's earlier angle in place.
void TGraphConfig::ReadAxesFrom(const Tgraph& chart) {
    SetAlignAxes(chart.alignAxes);
    is3D = chart.is3D != 0;
    SetAzimuth(chart.azimuth);
    SetElevation(chart.elevation);
    const int chartAxes = GraphConfigChartAxes(chart);
    for (int k = 0; k < chartAxes; ++k) {
        const Tjiku& axis = chart.axes[static_cast<std::size_t>(k)];
        // Empty axes after the last used one are not added. Counts of 2, 0, 1, 0 give axes 0, 1
        // and 2, with axis 1 empty.
        if (axis.seriesCount == 0) {
            continue;
        }
        // Axes without series before this one are kept (empty), so that ids
        // stay equal to the chart's indexes and the next write keeps them all.
        for (int skipped = GetAxisCount(); skipped < k; ++skipped) {
            AddAxis(1, skipped);
        }
        AddAxis(1, k);
        SetAxisMin(1, k, axis.min);
        SetAxisMax(1, k, axis.max);
        SetAxisTitle(1, k, GraphConfigTitleText(chart, 2 + k));
        for (const TjikuSeries& slot : axis.series) {
            if (slot.channel == -1) {
                continue;
            }
            // The order of these calls matters: adding detaches the series and resets its kind, so
            // axis and kind must follow it. A channel found on two axes therefore ends on the
            // later one, while the earlier axis still counts it.
            AddSeries(1, slot.channel);
            AssignSeriesToAxis(1, slot.channel, k);
            SetSeriesColor(1, slot.channel, slot.color);
            SetSeriesKind(1, slot.channel, slot.kind);
        }
    }
}

// Must run after the axes are read, since it walks the configuration's own axes and replaces the
// provisional positions AddAxis gave them. An offset of -50 with the plot starting at 80 gives x
// 30.
void TGraphConfig::ReadPlotAreaFrom(const Tgraph& chart) {
    SetPlotRect(chart.plotRect);
    const int chartAxes = GraphConfigChartAxes(chart);
    for (int k = 0; k < GetAxisCount(); ++k) {
        const int chartPosition =
            k < chartAxes ? chart.axes[static_cast<std::size_t>(k)].position : 0;
        verticalAxes[static_cast<std::size_t>(k)].position = chartPosition + chart.plotRect[0];
    }
}

// The lists are cleared first so that axis ids and series orders start again at 0. A calculation
// mode outside 0 to 3 is ignored and the earlier one stays.
void TGraphConfig::ReadFrom(const Tgraph& chart, const Twatt& watt) {
    verticalSeries.clear();
    horizontalSeries.clear();
    verticalAxes.clear();
    horizontalAxes.clear();
    nondisplaySeries.clear();
    SetCalcMode(watt.calcMode);
    ReadAxesFrom(chart);
    ReadPlotAreaFrom(chart);
    nondisplaySeries = chart.nondisplaySeries;
}

void TEcoGraphConfig::ApplyToPlot(TGraphPlotEconomy& chart) const {
    WriteAxesTo(chart);
    // With a negative source the chart's x range and title stay as they are. The casts round to
    // single precision, so a limit of 0.1 reads back as about 0.1000000015.
    if (chart.xSource != -3 && chart.xSource >= 0) {
        chart.xMin = static_cast<float>(GetAxisMin(0, 0));
        chart.xMax = static_cast<float>(GetAxisMax(0, 0));
        GraphConfigSetTitleText(chart, 1, GetAxisTitle(0, 0));
    }
    chart.plotRect = plotRect;
    const int chartAxes = GraphConfigChartAxes(chart);
    if (chartAxes > 0) {
        chart.axes[0].position = 0;
    }
    if (chartAxes > 1) {
        chart.axes[1].position = plotRect[2] - plotRect[0];
    }
    // Unlike ApplyTo, this includes axes 0 and 1: the edge positions set above last just for axes
    // that the configuration does not have.
    for (int k = 0; k < std::min(GetAxisCount(), chartAxes); ++k) {
        chart.axes[static_cast<std::size_t>(k)].position =
            verticalAxes[static_cast<std::size_t>(k)].position - plotRect[0];
    }
}

// The calculation mode and the hidden series are not touched and keep their earlier values.
void TEcoGraphConfig::ReadFromPlot(const TGraphPlotEconomy& chart) {
    verticalSeries.clear();
    horizontalSeries.clear();
    verticalAxes.clear();
    horizontalAxes.clear();
    ReadAxesFrom(chart);
    if (chart.xSource != -3 && chart.xSource >= 0) {
        // The axis comes before the series, because assigning to an index outside the axis list
        // does nothing.
        AddAxis(0, 0);
        SetAxisMin(0, 0, chart.xMin);
        SetAxisMax(0, 0, chart.xMax);
        SetAxisTitle(0, 0, GraphConfigTitleText(chart, 1));
        AddSeries(0, chart.xSource);
        AssignSeriesToAxis(0, chart.xSource, 0);
    }
    ReadPlotAreaFrom(chart);
}
