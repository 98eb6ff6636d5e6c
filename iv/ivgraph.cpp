// The I-V page: one answer's curves into the chart and the chart's eight text
// items for one or two answers.

#include "iv/ivgraph.h"

#include "core/numformat.h"
#include "document/kage.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "platform/codec.h"

#include <cmath>

namespace {

using Translation::Texts;

// TColor holds red in the low byte and blue in the third, so 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor kIvRed = 0x0000FF;
constexpr TColor kIvBlue = 0xFF0000;

// Returns a reference in both cases: an index outside the vector, such as -1 for no second answer,
// gives a static default answer that outlives the call. Callers can therefore read its fields
// without a test of their own.
const TivAns& AnswerOrEmpty(const std::vector<TivAns>& answers, int i) {
    static const TivAns empty;
    return i >= 0 && static_cast<std::size_t>(i) < answers.size()
               ? answers[static_cast<std::size_t>(i)]
               : empty;
}

// "0.00" then with thousands separators.
std::string Value2(double v) {
    return FormatNumber(v, 2);
}

// An item number past the chart's texts is dropped, so a chart with fewer items takes the texts it
// has room for. The text is cut to kLabelTextBytes before it is stored.
void SetItem(Tgraph_plot& chart, int item, const std::string& text) {
    if (item < static_cast<int>(chart.texts.size())) {
        chart.texts[static_cast<std::size_t>(item)]->labelText =
            Platform::Codec::TruncateEncoded(text, kLabelTextBytes);
    }
}

} // namespace

// The voltage range goes in whatever the axis count is. The current and power ranges need both
// axes, hence the test on the higher index.
void SetIvPlotRanges(Tgraph_plot& plot, const TIV& iv) {
    plot.xMin = static_cast<float>(iv.VoltMin);
    plot.xMax = static_cast<float>(iv.VoltMax);
    if (plot.axes.size() > static_cast<std::size_t>(kIvPowerAxis)) {
        plot.axes[kIvCurrentAxis].min = iv.CurrentMin;
        plot.axes[kIvCurrentAxis].max = iv.CurrentMax;
        plot.axes[kIvPowerAxis].min = iv.PowerMin;
        plot.axes[kIvPowerAxis].max = iv.PowerMax;
    }
}

// The axes are brought to two before any reference into the vector is taken, because a resize
// would leave such a reference dangling. Titles are added in the same branch, so a chart that
// comes with two axes must bring its four titles as well: titles 0 to 3 are written further down.
void SetDefaultIvPlot(Tgraph_plot& plot) {
    const Dovuvaz_VesmiraIni& ini = Texts();
    plot.SetPlotKind(kIvPlotKind);
    if (plot.axes.size() < 2) {
        plot.axes.resize(2);
        plot.axisCount = 2;
        while (plot.titles.size() < 4) {
            plot.titles.push_back(std::make_unique<TText>(plot.owner));
        }
    }
    plot.xSource = 0; // the voltage, not the time
    plot.plotRect = {60, 64, 470, 340};
    plot.plotColor = 0xFFFFFF;
    plot.gridColor = 0xB0B0B0;
    plot.labelColor = 0x000000;
    Tjiku& current = plot.axes[kIvCurrentAxis];
    current.position = 0;
    for (int j = 0; j < kSlotsPerAxis; ++j) {
        TjikuSeries& s = current.series[static_cast<std::size_t>(j)];
        // The current axis takes channels 0 to kSlotsPerAxis - 1, one for each line, and the power
        // curve takes the next one, kSlotsPerAxis. The two axes thus share no channel.
        s.channel = j;
        s.kind = 0;
        s.width = j == 0 ? 2 : 1;
        // For the lines of the picked modules red is a starting value: TIV::PlotAnswer puts the
        // colour of the pick's slot over it.
        s.color = kIvRed;
    }
    Tjiku& power = plot.axes[kIvPowerAxis];
    // 410 is the width of plotRect, 470 - 60, which puts this axis at the side opposite the
    // current axis at 0. A change of plotRect has to be carried over here.
    power.position = 410;
    power.grid = 0;
    TjikuSeries& pv = power.series[0];
    pv.channel = kSlotsPerAxis;
    pv.kind = 0;
    pv.width = 2;
    pv.color = kIvBlue;

    const auto title = [&](int k, const std::string& text, int left, int top, int direction,
                           TColor color) {
        TText& t = *plot.titles[static_cast<std::size_t>(k)];
        t.labelText = text;
        t.left = left;
        t.top = top;
        t.direction = direction;
        t.frameStyle = 0;
        t.textColor = color;
        t.visible = 1;
    };
    title(0, "", 0, 0, 0, 0);
    // The helper switches each title on, so title 0 has to be hidden after its call, not before.
    plot.titles[0]->visible = 0;
    title(1, Localisation::FormatText("%s [%s]", ini.ChName.Voltage, ini.ChUnit.Voltage), 240, 372,
          0, 0);
    title(2, Localisation::FormatText("%s [%s]", ini.ChName.Current, ini.ChUnit.Current), 4, 250, 1,
          kIvRed);
    title(3, Localisation::FormatText("%s [%s]", ini.ChName.Power, ini.ChUnit.Power), 612, 250, 1,
          kIvBlue);

    // Title and captions above the plot, the values beside it, the
    // conditions under the title.
    static constexpr int kLeft[kIvTextItems] = {60, 520, 520, 520, 520, 520, 520, 60};
    // Items 1 to 6 stand 46 apart (64, 110, 156 and so on) with boxes 40 high, which leaves a gap
    // of 6 between them. Item 7 sits at 30, between the title and the plot.
    static constexpr int kTop[kIvTextItems] = {4, 64, 110, 156, 202, 248, 294, 30};
    for (int k = 0; k < kIvTextItems && k < static_cast<int>(plot.texts.size()); ++k) {
        TTextGx& t = *plot.texts[static_cast<std::size_t>(k)];
        t.left = kLeft[k];
        t.top = kTop[k];
        t.right = kLeft[k] + 110;
        t.bottom = kTop[k] + 40;
        t.frameStyle = 0;
        t.direction = 0;
        t.baseFont.lfHeight = k == 0 ? 12 : 10;
        t.baseFont.lfWeight = k == 0 ? FW_BOLD : FW_NORMAL;
        t.visible = 1;
    }
}

// The look comes first, since it makes sure of the two axes that SetIvPlotRanges needs for the
// current and power ranges. The caller owns the returned chart.
std::unique_ptr<Tgraph_plot> MakeIvPlot(void* owner, const TIV& iv) {
    auto plot = std::make_unique<Tgraph_plot>(owner, 2);
    SetDefaultIvPlot(*plot);
    SetIvPlotRanges(*plot, iv);
    return plot;
}

// Draws straight from the answer's load sweep. A point stores voltage and load resistance, so
// current is v / r and power v * v / r: 30 V on 6 ohms gives 5 A and 150 W. Points are joined in
// their stored order, and an answer index out of range has no points to join.
void TIV::PlotAnswer(TCanvas& canvas, Tgraph_plot& chart, int answer) const {
    if (chart.axes.size() <= static_cast<std::size_t>(kIvPowerAxis)) {
        return;
    }
    chart.PrepareBars();
    const TivAns& ans = AnswerOrEmpty(Answers, answer);
    const bool picks = ShowPickCurves == 1;
    // The stored count is clamped before it indexes the pick arrays, which have kMaxPicks places.
    const int pickCount = std::clamp<int>(PickCount, 0, kMaxPicks);
    for (int p = 0; p < pickCount; ++p) {
        if (picks && PickInverter[static_cast<std::size_t>(p)] == answer) {
            chart.axes[kIvCurrentAxis].series[static_cast<std::size_t>(p + 1)].color =
                PickColor[static_cast<std::size_t>(p)];
        }
    }
    for (const TivDataSeries& point : ans.Curve) {
        const double r = point.LoadResistance;
        const double v = point.Voltage;
        // Written as a negated comparison so that a NaN resistance is skipped along with zero and
        // negative ones, before the divisions.
        if (!(r > 0.0)) {
            continue;
        }
        bool added = false;
        if (ShowIv) {
            // The |= matters: it evaluates its right side even when added is already true. With a
            // short-circuiting || the later lines would get no point after the first success.
            added |= chart.SetSeriesPoint(0, kIvCurrentAxis, v, v / r);
            for (int p = 0; picks && p < pickCount; ++p) {
                const std::size_t pi = static_cast<std::size_t>(p);
                if (PickInverter[pi] != answer) {
                    continue;
                }
                for (const TivKobetuData& m : point.Picked) {
                    if (m.String == PickString[pi] && m.ModuleNo == PickModule[pi]) {
                        // A picked module is plotted at its own voltage and current, not at the
                        // array's voltage v, so its curve has its own horizontal extent.
                        added |= chart.SetSeriesPoint(p + 1, kIvCurrentAxis, m.Voltage, m.Current);
                        break;
                    }
                }
            }
        }
        if (ShowPv) {
            added |= chart.SetSeriesPoint(0, kIvPowerAxis, v, v * v / r);
        }
        // The chart keeps no points: each addition draws its newest segment.
        if (added) {
            // Called once per sweep point, after all lines have received their values, so that one
            // call draws the new segments of both axes.
            chart.DrawSeries(canvas, 0);
        }
    }
    // The marker belongs to the power axis and is left out with the P-V curve. Coming after the
    // loop, it lies on top of the curves.
    if (ShowMaxPowerPoint && ShowPv) {
        chart.DrawMarker(canvas, kIvPowerAxis, ans.Vpm, ans.Pmax);
    }
}

// Collects pointers to the document's panels, not copies, and hands them with the system capacity
// to the overload below, which does the work without a document.
void TIV::SetGraphTexts(const Tkage& document, Tgraph_plot& chart, int first, int second) const {
    std::vector<const Tpanel*> panels;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        panels.push_back(document.GetPanel(i));
    }
    SetGraphTexts(panels, document.GetSystemCapacity(), chart, first, second);
}

void TIV::SetGraphTexts(const std::vector<const Tpanel*>& panels, double capacityKw,
                        Tgraph_plot& chart, int first, int second) const {
    const Dovuvaz_VesmiraIni& ini = Texts();
    const int count = static_cast<int>(Answers.size());
    if (first < 0 || first >= count) {
        first = -1;
    }
    if (second < 0 || second >= count) {
        second = -1;
    }
    // An unusable first index falls back to answer 0, an unusable second one means a single
    // answer. With two answers, first 5 and second 7 become 0 and -1, and one result is shown.
    // With no answers at all, index 0 is out of range too and AnswerOrEmpty supplies the values.
    if (first == -1) {
        first = 0;
    }
    const bool two = second != -1;

    std::string maker;
    std::string model;
    const Tpvmodule* datasheet = nullptr;
    if (!panels.empty()) {
        maker = panels[0]->GetModuleMaker();
        model = panels[0]->GetModuleModelNumber();
        datasheet = &panels[0]->Module;
        bool otherMaker = false;
        bool otherModel = false;
        for (std::size_t i = 1; i < panels.size(); ++i) {
            // Compared with the first panel's bare names. The suffix is added after the loop, as
            // otherwise every later panel would seem to differ.
            otherMaker |= panels[i]->GetModuleMaker() != maker;
            otherModel |= panels[i]->GetModuleModelNumber() != model;
        }
        if (otherMaker) {
            maker += ini.Report.Etc;
        }
        if (otherModel) {
            model += ini.Report.Etc;
        }
    }
    // Gives the reference something to bind to when there is no panel. The zeros shown in that
    // case come from the conditionals below, not from this object.
    const Tpvmodule none;
    const Tpvmodule& sheet = datasheet ? *datasheet : none;
    const double sheetPmax = datasheet ? sheet.Pmax : 0.0;
    const double sheetVpm = datasheet ? sheet.Vpm : 0.0;
    const double sheetIpm = datasheet ? sheet.Ipm : 0.0;
    const double sheetVoc = datasheet ? sheet.Voc : 0.0;
    const double sheetIsc = datasheet ? sheet.Isc : 0.0;

    // The wiring as it is: the modules of a string in series, the strings of
    // an inverter in parallel.
    SetItem(chart, 0,
            Localisation::FormatText(ini.IV_Graph.SystemInfo_s_s_d_d_d_f, maker, model,
                                     InverterCount, SeriesCount, StringCount, Value2(capacityKw)));
    SetItem(chart, 1,
            Localisation::FormatText("%s\n%s", ini.IV_Graph.OfficialParameters,
                                     ini.IV_Graph.SimulationResults));

    const TivAns& a = AnswerOrEmpty(Answers, first);
    const TivAns& b = AnswerOrEmpty(Answers, second);
    struct TValueText {
        const char* format;
        double sheet;
        double first;
        double second;
    };
    // The order is tied to the chart: entry k goes to text item 2 + k, so Pmax lands in item 2 and
    // Isc in item 6.
    const TValueText values[5] = {
        {"Pmax=%s[W]", sheetPmax, a.Pmax, b.Pmax}, {"Vpm=%s[V]", sheetVpm, a.Vpm, b.Vpm},
        {"Ipm=%s[A]", sheetIpm, a.Ipm, b.Ipm},     {"Voc=%s[V]", sheetVoc, a.Voc, b.Voc},
        {"Isc=%s[A]", sheetIsc, a.Isc, b.Isc},
    };
    for (int k = 0; k < 5; ++k) {
        const TValueText& t = values[k];
        // One line for the datasheet, one for the first answer and, with two answers, a third. The
        // first two lines match the two captions put into item 1, so their order must change
        // together.
        std::string text = Localisation::FormatText(t.format, Value2(t.sheet)) + "\n" +
                           Localisation::FormatText(t.format, Value2(t.first));
        if (two) {
            text += "\n" + Localisation::FormatText(t.format, Value2(t.second));
        }
        SetItem(chart, 2 + k, text);
    }

    std::string conditions;
    if (UseCadIrradiance) {
        conditions = Localisation::FormatText(ini.IV_Graph.ShadowDensity, ShadeDensity);
    } else {
        // The text names the irradiance and the shadow density; the direct
        // share has no place in it.
        conditions = Localisation::FormatText(ini.IV_Graph.Irradiance_ShadowDensity_f_d,
                                              Value2(Irradiance), ShadeDensity);
    }
    if (two) {
        // Answers are counted from zero inside and from one in the text: answers 0 and 1 appear as
        // 1 and 2.
        conditions += Localisation::FormatText(ini.IV_Graph.CalcResutl_d_d, first + 1, second + 1);
    }
    SetItem(chart, 7, conditions);
}
