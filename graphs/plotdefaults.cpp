#include "graphs/plotdefaults.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"

#include <string>
#include <vector>

namespace {

using Translation::Texts;

// Series colours of the power graph settings.
constexpr TColor kPvPowerColor = 0xFF0000;
constexpr TColor kAcPowerColor = 0x0000FF;
constexpr TColor kTotalIrrColor = 0x00FFFF;
constexpr TColor kHorizontalIrrColor = 0x0080FF;
constexpr TColor kPvTempColor = 0xFF80FF;
constexpr TColor kAirTempColor = 0x000000;
constexpr TColor kLoadColor = 0x00A000;
constexpr TColor kReductionColor = 0x008080;

// Result channels of the power plots.
constexpr int kChTotalIrr = 1;
constexpr int kChHorizontalIrr = 2;
constexpr int kChPvPower = 5;
constexpr int kChAcPower = 6;
constexpr int kChPvTemp = 9;
constexpr int kChAirTemp = 10;

// Step units of the time axis.
constexpr int kStepDay = 3;
constexpr int kStepMonth = 4;

struct TDefaultSeries {
    int channel;
    TColor color;
    int kind; // 0 line, 1 bar
};

struct TDefaultAxis {
    double min;
    double max;
    std::string title;
    std::vector<TDefaultSeries> series;
};

// The axes side by side as the graph settings lay out up to four axes
// without 3D: the plot at (140, 90)-(490, 370), the even axes from its left
// edge and the odd ones from its right edge, 74 apart.
void DefaultPlotLayout(Tgraph_plot& plot) {
    constexpr int kSpacing = 74;
    plot.plotRect = {140, 90, 490, 370};
    const int width = plot.plotRect[2] - plot.plotRect[0];
    for (std::size_t i = 0; i < plot.axes.size(); ++i) {
        const int k = static_cast<int>(i);
        plot.axes[i].position = k % 2 == 0 ? -k * kSpacing / 2 : width + (k - 1) * kSpacing / 2;
    }
}

void DefaultPlotAxes(Tgraph_plot& plot, const std::vector<TDefaultAxis>& axes, int stepCount,
                     int stepUnit) {
    plot.xSource = -3;
    plot.is3D = 0;
    plot.barLayout = 1;
    plot.alignAxes = 0;
    plot.stepCount = stepCount;
    plot.stepUnit = stepUnit;
    plot.plotColor = 0xFFFFFF;
    plot.gridColor = 0xC0C0C0;
    plot.labelColor = 0x000000;
    // A fixed day rather than the moment the plot was made.
    plot.timeStart.SetTotalSeconds(0);
    plot.timeEnd.SetTotalSeconds(86400);
    DefaultPlotLayout(plot);
    for (std::size_t i = 0; i < plot.axes.size(); ++i) {
        Tjiku& a = plot.axes[i];
        TText& title = *plot.titles[i + 2];
        title.labelText.clear();
        title.visible = 0;
        a.seriesCount = 0;
        for (TjikuSeries& s : a.series) {
            s.channel = -1;
            s.stepCount = stepCount;
            s.stepUnit = stepUnit;
        }
        if (i >= axes.size()) {
            a.min = 0.0;
            a.max = 399.0;
            continue;
        }
        const TDefaultAxis& d = axes[i];
        a.min = d.min;
        a.max = d.max;
        a.grid = i == 0 ? 1 : 0;
        for (std::size_t j = 0; j < d.series.size() && j < a.series.size(); ++j) {
            TjikuSeries& s = a.series[j];
            s.channel = d.series[j].channel;
            s.color = d.series[j].color;
            s.kind = d.series[j].kind;
            s.lineStyle = 0;
            s.width = 2;
            ++a.seriesCount;
        }
        // Titles beside their axes, turned, in the axis colours of the
        // graph settings.
        const int x = plot.plotRect[0] + a.position;
        title.labelText = d.title;
        title.left = i % 2 == 0 ? x - 12 - 35 : x + 40;
        title.top = static_cast<int>((plot.plotRect[1] + plot.plotRect[3]) * 0.34);
        title.direction = i % 2 == 0 ? 2 : 1;
        title.frameStyle = 0;
        title.textColor = 0xFF0000;
        title.fillColor = 0xFFFFFF;
        title.visible = 1;
    }
    // The chart label and the horizontal axis's title stay empty and unframed
    // (the time axis writes its own unit).
    for (std::size_t i = 0; i < 2; ++i) {
        plot.titles[i]->labelText.clear();
        plot.titles[i]->frameStyle = 0;
        plot.titles[i]->visible = 0;
    }
}

std::string DefaultAxisTitle(const std::string& name, const std::string& unit) {
    return Localisation::FormatText("%s [%s]", name, unit);
}

} // namespace

namespace {

// The axis titles the built-in looks give (the I-V chart's among them), each
// from one text table.
std::vector<std::string> BuiltInAxisTitles(const Dovuvaz_VesmiraIni& t) {
    return {
        DefaultAxisTitle(t.InstantaneousChName.acw, t.InstantaneousChUnit.acw),
        DefaultAxisTitle(t.ChName.acw, t.ChUnit.acw),
        DefaultAxisTitle(t.InstantaneousChName.knisha, t.InstantaneousChUnit.knisha),
        DefaultAxisTitle(t.ChName.knisha, t.ChUnit.knisha),
        DefaultAxisTitle(t.ChName.tair, t.ChUnit.tair),
        DefaultAxisTitle(t.ChName.Voltage, t.ChUnit.Voltage),
        DefaultAxisTitle(t.ChName.Current, t.ChUnit.Current),
        DefaultAxisTitle(t.ChName.Power, t.ChUnit.Power),
    };
}

} // namespace

bool LoadDefaultPlotFile(Tgraph_plot& plot, const std::string& fileName) {
    if (!plot.LoadFromFile(fileName)) {
        return false;
    }
    static const Dovuvaz_VesmiraIni builtIn;
    const std::vector<std::string> written = BuiltInAxisTitles(builtIn);
    const std::vector<std::string> current = BuiltInAxisTitles(Texts());
    for (const auto& title : plot.titles) {
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (title->labelText == written[i]) {
                title->labelText = current[i];
                break;
            }
        }
    }
    return true;
}

void SetDefaultPowerPlot(Tgraph_plot& plot, int kind) {
    if (kind < 0 || kind > 2) {
        return;
    }
    const Dovuvaz_VesmiraIni& ini = Texts();
    const int barKind = kind == 0 ? 0 : 1;
    const std::string power =
        kind == 0 ? DefaultAxisTitle(ini.InstantaneousChName.acw, ini.InstantaneousChUnit.acw)
                  : DefaultAxisTitle(ini.ChName.acw, ini.ChUnit.acw);
    const std::string irradiance =
        kind == 0 ? DefaultAxisTitle(ini.InstantaneousChName.knisha, ini.InstantaneousChUnit.knisha)
                  : DefaultAxisTitle(ini.ChName.knisha, ini.ChUnit.knisha);
    const std::string temperature = DefaultAxisTitle(ini.ChName.tair, ini.ChUnit.tair);
    const double powerMax[] = {5.0, 50.0, 1000.0};
    const double irradianceMax[] = {1.2, 10.0, 300.0};
    const std::vector<TDefaultAxis> axes = {
        {0.0,
         powerMax[kind],
         power,
         {{kChPvPower, kPvPowerColor, barKind}, {kChAcPower, kAcPowerColor, barKind}}},
        {0.0,
         irradianceMax[kind],
         irradiance,
         {{kChTotalIrr, kTotalIrrColor, 0}, {kChHorizontalIrr, kHorizontalIrrColor, 0}}},
        {-10.0, 60.0, temperature, {{kChPvTemp, kPvTempColor, 0}, {kChAirTemp, kAirTempColor, 0}}},
    };
    plot.SetPlotKind(kind);
    if (kind == 0) {
        DefaultPlotAxes(plot, axes, 2, 1);
    } else {
        DefaultPlotAxes(plot, axes, 1, kind == 1 ? kStepDay : kStepMonth);
    }
}

void SetDefaultEconomyPlot(Tgraph_plot& plot, int kind) {
    if (kind < 0 || kind > 2) {
        return;
    }
    const Dovuvaz_VesmiraIni& ini = Texts();
    const std::string energy = DefaultAxisTitle(ini.ChName.acw, ini.ChUnit.acw);
    // The money axes are titled with the money unit when the graph is drawn;
    // the file keeps only their title's place.
    const std::string bill;
    std::vector<TDefaultAxis> axes;
    switch (kind) {
    case 0:
        axes = {{0.0, 1000.0, energy, {{0, kPvPowerColor, 1}, {1, kLoadColor, 1}}},
                {0.0, 100000.0, bill, {{2, kReductionColor, 0}}}};
        break;
    case 1:
        axes = {{0.0, 3000000.0, bill, {{1, kAcPowerColor, 0}, {2, kPvPowerColor, 0}}}};
        break;
    default:
        axes = {{0.0,
                 100000.0,
                 bill,
                 {{0, kPvPowerColor, 1}, {1, kAcPowerColor, 1}, {2, kReductionColor, 1}}}};
        break;
    }
    DefaultPlotAxes(plot, axes, 1, kStepMonth);
}
