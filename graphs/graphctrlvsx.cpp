/*
 * Fills the chart model with result rows and sets up the view that draws it. Data comes first:
 * SetDayRows picks the rows of a day and hands them to SetPowerData, which writes one series per
 * channel at the place the channel table gives. A configure call then marks the shown series as
 * used, adds their legend rows, colours and ranges, and ends with the axis colours. An axis range
 * can fall back on the values in the model, so the data has to be there before the configure call.
 * Model and view come from the base class.
 */
#include "graphs/graphctrlvsx.h"

#include "core/numutil.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Channels on one axis share its range: 0 to 4 lie on axis 1, 5 and 6 on axis 0, 9 and 10 on axis
// 4. Axis 7 is absent from the table, as its series 0 takes the control line.
struct TVsxChannelPlace {
    int channel;
    int jiku;
    int kei;
};

// Channels 0 to 11 in channel order.
constexpr TVsxChannelPlace kVsxChannelPlaces[] = {
    {0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4},  {5, 0, 0},
    {6, 0, 1}, {7, 2, 0}, {8, 3, 0}, {9, 4, 0}, {10, 4, 1}, {11, 5, 0},
};

// The control rate's legend text, the same in every language.
constexpr const char* kVsxControlRateText = "制御率";

// Seconds from 4:00 to 20:00: the x value 1.
constexpr double kVsxDaySpan = 57600.0;

// Built on the first call and kept until the program ends, so the reference stays valid for
// controllers that were given no colour set.
const TColorSetting& VsxDefaultColors() {
    static const TColorSetting colors;
    return colors;
}

} // namespace

// Searches by channel number, not by array position. On false, jiku and kei keep the values the
// caller gave them.
bool ChannelSeriesMap(int channel, int& jiku, int& kei) {
    for (const TVsxChannelPlace& p : kVsxChannelPlaces) {
        if (p.channel == channel) {
            jiku = p.jiku;
            kei = p.kei;
            return true;
        }
    }
    return false;
}

// Channels 0 to 6 have two names, chosen by dayGraph; 7 to 11 have the same name on both kinds of
// graph.
std::string ChannelLegendText(int channel, bool dayGraph) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const auto& n = ini.InstantaneousChName;
    const auto& c = ini.ChName;
    switch (channel) {
    case 0:
        return dayGraph ? n.cnish_abbr : c.cnisha_abbr;
    case 1:
        return dayGraph ? n.knisha_abbr : c.knisha_abbr;
    case 2:
        return dayGraph ? n.hnisha_abbr : c.hnisha_abbr;
    case 3:
        return dayGraph ? n.snisha_abbr : c.snisha_abbr;
    case 4:
        return dayGraph ? n.jnisha_abbr : c.jnisha_abbr;
    case 5:
        return dayGraph ? n.dcw_abbr : c.dcw_abbr;
    case 6:
        return dayGraph ? n.acw_abbr : c.acw_abbr;
    case 7:
        return c.dcv_abbr;
    case 8:
        return c.dci_abbr;
    case 9:
        return c.tpb_abbr;
    case 10:
        return c.tair_abbr;
    case 11:
        return c.koritu_abbr;
    case kGraphControlChannel:
        return kVsxControlRateText;
    default:
        return std::string();
    }
}

// Example for hour 4: with rows at 3:50 and 4:20 the result is 0, the row at 3:50, so the curve
// reaches the left edge. With rows at 3:30 and 4:00 it is 1.
std::size_t FindFirstRowAtHour(const std::vector<Tch_data>& rows, int hour) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].time.GetHour() == hour) {
            // A line that starts after the full hour begins one row earlier.
            return rows[i].time.GetMinute() != 0 && i > 0 ? i - 1 : i;
        }
    }
    return 0;
}

// Takes no step back for minutes. A day that stops at 19:50 has no row in hour 20 and is kept up
// to its last row.
std::size_t FindLastRowAtHour(const std::vector<Tch_data>& rows, int hour) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].time.GetHour() == hour) {
            return i;
        }
    }
    // The test for no rows has to come first, since back() on an empty vector is undefined.
    if (rows.empty() || rows.back().time.GetHour() < 4) {
        return 0;
    }
    return rows.size() - 1;
}

// The series length is count, not rows.size(): with count 5 and three rows, positions 3 and 4 hold
// the filler, and rows past count are not shown. A negative count is taken as 0. Before the chart
// is created nothing changes and the result is 0.
int Tgraph_ctrl_vsx::SetPowerData(const std::vector<Tch>& rows, int count,
                                  IGraphLineProducer& producer, bool withTimes) {
    if (!created_) {
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    std::vector<double> list;
    for (const TVsxChannelPlace& p : kVsxChannelPlaces) {
        // One vector serves all channels. Without the refill, positions that have no row would
        // keep the values of the channel before.
        list.assign(n, GraphFillerValue);
        for (std::size_t i = 0; i < n && i < rows.size(); ++i) {
            list[i] = rows[i].values[static_cast<std::size_t>(p.channel)];
        }
        SetSeries(p.jiku, p.kei, list);
    }
    // Emptied because the vector still holds the values of the last channel, which the producer
    // would otherwise be handed. Its result goes to series 0 of axis 7, where ConfigurePowerGraph
    // shows channel 45.
    list.clear();
    producer.Produce(list);
    SetSeries(GraphAxisCount - 1, 0, list);
    if (withTimes && !rows.empty()) {
        const Ttime& first = rows[0].time;
        // 4:00 on the date of the first row is x = 0. A row at 12:00 lies 28800 s later and gets
        // 28800 / 57600 = 0.5; a leading row at 3:50 gets a slightly negative x.
        const Ttime base(first.GetYear(), first.GetMonth(), first.GetDay(), 4, 0, 0);
        std::vector<double> x;
        x.reserve(rows.size());
        for (const Tch& row : rows) {
            x.push_back((static_cast<double>(row.time.GetTotalSeconds()) - base.GetTotalSeconds()) /
                        kVsxDaySpan);
        }
        SetXValues(x);
    } else {
        // Drops the x values of an earlier call with times, which do not belong to the new rows.
        ClearXValues();
    }
    return 1;
}

int Tgraph_ctrl_vsx::SetDayRows(const std::vector<Tch_data>& rows, const Tch& channelTemplate,
                                IGraphLineProducer& producer) {
    if (!created_ || rows.empty()) {
        return 0;
    }
    const std::size_t first = FindFirstRowAtHour(rows, 4);
    const std::size_t last = FindLastRowAtHour(rows, 20);
    std::vector<Tch> full;
    // The row at last is included, later rows of hour 20 are not. The range is empty when last is
    // 0 and first is greater, as when no row has hour 20 and the final row lies before 4:00.
    for (std::size_t i = first; i <= last && i < rows.size(); ++i) {
        Tch row;
        row.SetFromData(rows[i], channelTemplate);
        full.push_back(std::move(row));
    }
    if (full.empty()) {
        return 0;
    }
    return SetPowerData(full, static_cast<int>(full.size()), producer, true);
}

bool Tgraph_ctrl_vsx::DrawSeries(TCanvas& canvas) {
    if (!view_) {
        return false;
    }
    view_->DrawSeries(canvas);
    return true;
}

// The whole grid grows by the same length, so a position means the same row in every series. A
// count of zero or less adds nothing and still returns true.
bool Tgraph_ctrl_vsx::PadSeries(int count) {
    if (!model_) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        for (int a = 0; a < GraphAxisCount; ++a) {
            for (int k = 0; k < GraphSeriesPerAxis; ++k) {
                model_->AddValue(a, k, GraphFillerValue);
            }
        }
    }
    return true;
}

// The configure methods set the background from the colour set again, so this call has to follow
// them.
void Tgraph_ctrl_vsx::SetPrintBackground() {
    if (view_) {
        view_->SetBackColor(0xFFFFFF);
    }
}

// Axis k of the plot titles axis k of the view directly, without the channel map. The first series
// with a valid channel decides, and the others are not looked at.
bool Tgraph_ctrl_vsx::SetAxisTexts(const Tgraph_plot& plot) {
    if (!view_) {
        return false;
    }
    // A negative axisCount becomes 0 before the cast; cast directly it would turn into a huge
    // unsigned number and the limit would be lost.
    const std::size_t axes =
        std::min(plot.axes.size(), static_cast<std::size_t>(std::max(plot.axisCount, 0)));
    for (std::size_t k = 0; k < axes && k < static_cast<std::size_t>(GraphAxisCount); ++k) {
        for (const TjikuSeries& entry : plot.axes[k].series) {
            if (entry.channel < 0 || entry.channel >= kChartChannels) {
                continue;
            }
            const auto channel = static_cast<std::size_t>(entry.channel);
            view_->SetAxisTitle(static_cast<int>(k), plot.dataRow.names[channel] + " ( " +
                                                         plot.dataRow.units[channel] + " )");
            break;
        }
    }
    return true;
}

// The two axis numbers are independent: when plot axis 0 shows channel 7, its range goes to view
// axis 2.
bool Tgraph_ctrl_vsx::ScaleAxis(int plotAxis, int viewAxis, const Tgraph_plot& plot) {
    if (!view_ || !model_ || plotAxis < 0 ||
        static_cast<std::size_t>(plotAxis) >= plot.axes.size()) {
        return false;
    }
    return ScaleAxisTo(viewAxis, plot.axes[static_cast<std::size_t>(plotAxis)].min,
                       plot.axes[static_cast<std::size_t>(plotAxis)].max);
}

bool Tgraph_ctrl_vsx::ScaleAxisTo(int viewAxis, double min, double max) {
    if (!view_ || !model_) {
        return false;
    }
    // Catches a span below 0.02, and also equal or reversed limits.
    if (min + 0.02 > max) {
        // No usable range in the plot: from the data (the minimum's rounding
        // is applied twice, as the graphs have always shown it).
        max = CeilToNiceValue(model_->GetMaxValue(viewAxis));
        const double m = CeilToNiceValue(model_->GetMinValue(viewAxis));
        min = m >= 0 ? 0.0 : CeilToNiceValue(m);
        // Data that are all zero still give no span. Widening it to 0.02 keeps the logarithm below
        // finite.
        if (min + 0.02 > max) {
            max = min + 0.02;
        }
    }
    const double range = max - min;
    // The 0.001 keeps a range such as 1000, whose logarithm may come out just under 3, from
    // dropping to the decade below.
    const double e = std::floor(std::log10(std::fabs(range)) + 0.001);
    const double unit = std::pow(10.0, e);
    const double f = std::fabs(range) / unit;
    // Labels show two decimals at most: a finer step would repeat them
    // (0.00, 0.00, 0.01, ... on an axis of data that are all zero).
    constexpr double kFinestLabelledStep = 0.01;
    // Range 50 gives unit 10 and f = 5, so step 10 and five intervals. Range 100 gives unit 100
    // and f = 1, so step 20. Range 0.02 gives at most 0.005, which is raised to 0.01.
    const double step = std::max((f < 2   ? 0.2
                                  : f < 4 ? 0.5
                                  : f < 8 ? 1.0
                                          : 2.0) *
                                     unit,
                                 kFinestLabelledStep);
    view_->SetAxisRange(viewAxis, min, max, step);
    return true;
}

// Needs view_ to be set; both callers check it before they change anything.
void Tgraph_ctrl_vsx::ApplyGraphColors(int auxiliaryAxis) {
    const TColorSetting& c = colors_ ? *colors_ : VsxDefaultColors();
    view_->SetBackColor(c.GraphBack);
    view_->SetFrameFillColor(c.Graph);
    view_->SetFrameLineColor(c.GraphFrame);
    for (int a = 0; a < GraphAxisCount; ++a) {
        view_->SetAxisLineColor(a, a == auxiliaryAxis ? c.GraphAuxLine : c.GraphScale);
        view_->SetAxisTitleColor(a, c.GraphAxisTitle);
    }
    view_->SetXGridColor(c.GraphAuxLine);
}

// Legend rows and series marks are reset first, so nothing of an earlier plot stays visible. The
// loop over the plot then sets the marks, and the axis layout reads them through IsJikuUsed, so
// the layout has to come after the loop.
bool Tgraph_ctrl_vsx::ConfigurePowerGraph(const Tgraph_plot& plot, bool showControlRate) {
    if (!view_ || !model_) {
        return false;
    }
    Tgraph_view& v = *view_;
    Tgraph_model& m = *model_;
    v.ClearItemLegendRows(0);
    v.ClearItemLegendRows(1);
    for (int a = 0; a < GraphAxisCount; ++a) {
        for (int k = 0; k < GraphSeriesPerAxis; ++k) {
            m.SetKeiUsed(a, k, false);
        }
    }
    const std::size_t axes =
        std::min(plot.axes.size(), static_cast<std::size_t>(std::max(plot.axisCount, 0)));
    // Counted ahead of the main loop because the split between the two legends depends on the
    // total.
    int n = 0;
    for (std::size_t k = 0; k < axes; ++k) {
        for (const TjikuSeries& entry : plot.axes[k].series) {
            if (entry.channel != -1 && (entry.channel != kGraphControlChannel || showControlRate)) {
                ++n;
            }
        }
    }
    // With n = 7, half is 4: the first four entries go to legend 0 and the other three to legend
    // 1. Up to five entries all go to legend 1.
    const int half = n - n / 2;
    const bool dayGraph = plot.GetPlotKind() == 0;
    int earlier = 0;
    for (std::size_t k = 0; k < axes; ++k) {
        for (const TjikuSeries& entry : plot.axes[k].series) {
            const int legend = n <= 5 || earlier >= half ? 1 : 0;
            if (entry.channel != -1) {
                ++earlier;
            }
            int jiku = 0;
            int kei = 0;
            // Tested before the map, which has no place for channel 45. If the rate is switched
            // off, or the graph is not a day graph, the map fails and the entry is skipped.
            const bool rate = entry.channel == kGraphControlChannel && dayGraph && showControlRate;
            if (rate) {
                jiku = GraphAxisCount - 1;
                kei = 0;
            } else if (!ChannelSeriesMap(entry.channel, jiku, kei)) {
                continue;
            }
            m.SetKeiUsed(jiku, kei, true);
            v.AddItemLegendRow(legend, jiku, kei, ChannelLegendText(entry.channel, dayGraph));
            // When entries of different plot axes share a view axis, the later entry sets its
            // range.
            ScaleAxis(static_cast<int>(k), jiku, plot);
            v.SetSeriesColor(jiku, kei, entry.color);
            if (rate) {
                v.SetSeriesPattern(jiku, kei, 2);
                v.SetSeriesWidth(jiku, kei, 2);
            }
        }
    }

    // The unit titles of the axes, each drawn beside its axis' labels.
    constexpr std::pair<int, int> kUnitTitles[] = {{4, 2}, {2, 3}, {0, 4}, {1, 5},
                                                   {3, 7}, {5, 8}, {7, 18}};
    for (const auto& [jiku, item] : kUnitTitles) {
        v.SetAxisUnitItem(jiku, item);
    }
    // Left side: axis 4 outermost, then 2, then 0 at the frame; every unused
    // axis moves those inside it 60 units outwards.
    int c = 0;
    // c counts the unused axes met so far. With 4, 2 and 0 in use, axis 2 stands at 120 and the
    // frame starts at 180; without axis 4 they move to 60 and 120.
    if (!m.IsJikuUsed(4)) {
        v.SetItemText(2, "");
        c = 1;
    }
    if (m.IsJikuUsed(2)) {
        v.SetAxisX(2, 120 - 60 * c);
        v.SetItemRect(3, 80 - 60 * c, -1, -1, -1);
    } else {
        v.SetItemText(3, "");
        c += 1;
    }
    if (m.IsJikuUsed(0)) {
        v.SetFrameRect(180 - 60 * c, -1, -1, -1);
        v.SetItemRect(4, 140 - 60 * c, -1, -1, -1);
    } else {
        // Without axis 0 the frame gains its 60 units too: c = 0 gives 120 and c = 1 gives 60. For
        // c = 2 the formula would give 0, so the edge is held at 60.
        v.SetFrameRect(c == 2 ? 60 : 120 - 60 * c, -1, -1, -1);
        v.SetItemText(4, "");
    }
    // Right side: axis 7 outermost, then 5, 3 and 1 at the frame.
    int r = 0;
    // r does the same with x growing outwards. With all four in use, axis 5 stands at 520, axis 3
    // at 460 and the frame ends at 400; without axis 7 these become 580, 520 and 460.
    if (!m.IsJikuUsed(7)) {
        v.SetItemText(18, "");
        r = 1;
    }
    if (m.IsJikuUsed(5)) {
        v.SetAxisX(5, 520 + 60 * r);
        v.SetItemRect(8, 550 + 60 * r, -1, -1, -1);
    } else {
        v.SetItemText(8, "");
        r += 1;
    }
    if (m.IsJikuUsed(3)) {
        v.SetAxisX(3, 460 + 60 * r);
        v.SetItemRect(7, 490 + 60 * r, -1, -1, -1);
    } else {
        v.SetItemText(7, "");
        r += 1;
    }
    if (m.IsJikuUsed(1)) {
        v.SetFrameRect(-1, -1, 400 + 60 * r, -1);
        v.SetItemRect(5, 430 + 60 * r, -1, -1, -1);
        v.SetItemRect(6, 430 + 60 * r, -1, -1, -1);
    } else {
        // r = 0, 1 and 2 give 460, 520 and 580. r = 3 would give 640, so the edge is held at 580.
        v.SetFrameRect(-1, -1, r == 3 ? 580 : 460 + 60 * r, -1);
        v.SetItemText(5, "");
        v.SetItemText(6, "");
    }

    if (plot.is3D) {
        v.SetViewAngles(plot.azimuth, plot.elevation);
    }
    ApplyGraphColors(1);
    return true;
}

// The table ties the plot's series numbers to a place in the grid and a legend text, so the three
// economy graphs differ just in their arguments.
bool Tgraph_ctrl_vsx::ConfigureEconomyGraph(const Tgraph_plot& plot,
                                            const std::vector<TEconomySeries>& table,
                                            int legendItem, bool takesAngles, int moneyAxis,
                                            const std::string& moneyTitle) {
    if (!view_ || !model_) {
        return false;
    }
    Tgraph_view& v = *view_;
    if (takesAngles && plot.is3D) {
        v.SetViewAngles(plot.azimuth, plot.elevation);
    }
    v.ClearItemLegendRows(legendItem);
    for (int a = 0; a < GraphAxisCount; ++a) {
        for (int k = 0; k < GraphSeriesPerAxis; ++k) {
            model_->SetKeiUsed(a, k, false);
        }
    }
    const std::size_t axes =
        std::min(plot.axes.size(), static_cast<std::size_t>(std::max(plot.axisCount, 0)));
    for (std::size_t k = 0; k < axes; ++k) {
        for (const TjikuSeries& entry : plot.axes[k].series) {
            for (const TEconomySeries& row : table) {
                // An entry whose number matches no table row gets no mark and no legend row, so it
                // stays hidden.
                if (row.series != entry.channel) {
                    continue;
                }
                model_->SetKeiUsed(row.jiku, row.kei, true);
                v.AddItemLegendRow(legendItem, row.jiku, row.kei, row.text);
                ScaleAxis(static_cast<int>(k), row.jiku, plot);
                v.SetSeriesColor(row.jiku, row.kei, entry.color);
            }
        }
        // The title is set only if the plot has an axis with this number.
        if (static_cast<int>(k) == moneyAxis) {
            v.SetAxisTitle(moneyAxis, moneyTitle);
        }
    }
    ApplyGraphColors(moneyAxis);
    return true;
}

namespace {

std::string VsxMoneyUnit(const Tgraph_plot& plot) {
    return plot.dataRow.units[2];
}

std::string VsxElectricBillTitle(const Tgraph_plot& plot) {
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    return ini.EcoGraph.ElectricBill + " (" + VsxMoneyUnit(plot) + ")";
}

} // namespace

// Series 0 and 1 share axis 0, while series 2 has axis 1, the money axis, to itself and so gets
// its own range.
bool Tgraph_ctrl_vsx::ConfigureEnergyBalanceGraph(const Tgraph_plot& plot) {
    const auto& c = Translation::TransString().GetVesmiraIni()->ChName;
    return ConfigureEconomyGraph(
        plot, {{0, 0, 0, c.acw}, {1, 0, 1, c.LoadEnergy}, {2, 1, 0, c.ChargeReduction}}, 2, true, 1,
        VsxElectricBillTitle(plot));
}

// Passes false for takesAngles, so the plot's 3D angles are not applied here. The table starts at
// series 1; an entry with 0 is not shown.
bool Tgraph_ctrl_vsx::ConfigureRecoveryGraph(const Tgraph_plot& plot) {
    const auto& c = Translation::TransString().GetVesmiraIni()->ChName;
    return ConfigureEconomyGraph(plot, {{1, 0, 0, c.Cost}, {2, 0, 1, c.CumulativeSavings}}, 1,
                                 false, 0, c.Cost + " ( " + VsxMoneyUnit(plot) + " )");
}

// The three series share axis 0, which is also the money axis, so they can be compared on one
// scale.
bool Tgraph_ctrl_vsx::ConfigureChargeGraph(const Tgraph_plot& plot) {
    const auto& c = Translation::TransString().GetVesmiraIni()->ChName;
    return ConfigureEconomyGraph(
        plot, {{0, 0, 0, c.ChargeSell}, {1, 0, 1, c.ChargeBuy}, {2, 0, 2, c.ChargeReduction}}, 1,
        true, 0, VsxElectricBillTitle(plot));
}
