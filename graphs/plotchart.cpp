/*
 * Feeds result rows into a chart, describes its series for a legend, fits its value axes and keeps
 * the money unit of economy charts. PlotRows and FillLegend share dataRow: the first stores the
 * channel names there and the second reads them, so a legend filled before the names are set lacks
 * them. FitPlotVerticalAxis works from outside on the plot's axes, matching values to slots by
 * channel number. The money unit starts from the currency's default and can be replaced by a text
 * or by a tagged section of a file.
 */
#include "graphs/plotchart.h"

#include "core/moneyscale.h"
#include "core/numutil.h"
#include "core/sections.h"

#include <algorithm>

Tgraph_plot::Tgraph_plot(void* ownerForm, int seriesCount) : Tgraph(ownerForm, seriesCount) {}

void Tgraph_plot::PlotRows(TCanvas& canvas, const std::vector<TChartRecord>& rows,
                           const TChartChannelTexts* texts) {
    if (!rows.empty() && texts) {
        dataRow = *texts;
    }
    for (const TChartRecord& row : rows) {
        PlotRecord(row);
        // Each row is drawn before the next one is taken, so the drawing calls must stay inside
        // the loop.
        DrawSeries(canvas, 1);
        DrawSeries(canvas, 0);
    }
    DrawFrontEdges(canvas);
}

void Tgraph_plot::FillLegend(THanrei& legend) const {
    legend.bar3D = is3D != 0 ? 1 : 0;
    legend.legendRows.clear();
    for (const Tjiku& axis : axes) {
        for (const TjikuSeries& s : axis.series) {
            if (s.channel == -1) {
                continue;
            }
            THanreiDataSeries row;
            row.symbolKind = s.kind;
            row.symbolColor = s.color;
            // Kinds 0 and 2 carry a line style, the other kinds a brush style; the legend has one
            // field for both.
            row.symbolStyle = (s.kind == 0 || s.kind == 2) ? s.lineStyle : s.brushStyle;
            // A channel outside the name table still gets its legend row, only without a name
            // being copied.
            if (s.channel >= 0 && s.channel < kChartChannels) {
                row.seriesText = dataRow.names[static_cast<size_t>(s.channel)];
            }
            legend.legendRows.push_back(std::move(row));
        }
    }
}

void FitPlotVerticalAxis(Tgraph_plot& plot, std::vector<double> values,
                         std::vector<int> seriesIds) {
    // Values and ids are paired by index, and the surplus of the longer list is ignored.
    const size_t n = std::min(values.size(), seriesIds.size());
    // Starting at 1.0 gives the lower bound of the maximum: an axis whose values are all 0 or
    // negative still gets at least 1.0.
    std::vector<double> fitted(plot.axes.size(), 1.0);
    std::vector<bool> found(plot.axes.size(), false);
    for (size_t i = 0; i < n; ++i) {
        // A channel shown on two axes counts for the last of them.
        for (size_t a = plot.axes.size(); a-- > 0;) {
            const auto& slots = plot.axes[a].series;
            const bool holds = std::any_of(slots.begin(), slots.end(), [&](const TjikuSeries& s) {
                return s.channel != -1 && s.channel == seriesIds[i];
            });
            if (holds) {
                found[a] = true;
                fitted[a] = std::max(fitted[a], CeilToNiceValue(values[i]));
                break;
            }
        }
    }
    for (size_t a = 0; a < plot.axes.size(); ++a) {
        // Only the maximum is replaced; the axis minimum stays as it was.
        if (found[a]) {
            plot.axes[a].max = fitted[a];
        }
    }
}

TGraphPlotEconomy::TGraphPlotEconomy(void* ownerForm, int currencyUnit, bool useCurrencyUnit,
                                     int seriesCount)
    : Tgraph_plot(ownerForm, seriesCount) {
    SetMoneyUnitFromCurrency(currencyUnit, useCurrencyUnit);
}

void TGraphPlotEconomy::SetMoneyUnitFromCurrency(int currencyUnit, bool useCurrencyUnit) {
    moneyUnit = 0;
    if (useCurrencyUnit) {
        moneyUnit = currencyUnit;
    }
}

void TGraphPlotEconomy::SetMoneyUnitFromText(const std::string& text) {
    moneyUnit = ScaleKindFromText(text);
}

bool TGraphPlotEconomy::WriteMoneyUnit(HBINFILE file, int32_t tag) const {
    if (!file) {
        return false;
    }
    // BinBeginSection sets this and BinEndSection needs it back to close the same section.
    int32_t position = 0;
    BinBeginSection(file, tag, position);
    const bool ok = BinWriteInt(file, moneyUnit);
    BinEndSection(file, position);
    return ok && !BinFailed(file);
}

void TGraphPlotEconomy::ReadMoneyUnit(HBINFILE file, int32_t tag, int currencyUnit,
                                      bool useCurrencyUnit) {
    // The default is set before anything is read, so each early return leaves a defined unit.
    SetMoneyUnitFromCurrency(currencyUnit, useCurrencyUnit);
    if (!file) {
        return;
    }
    // A section head takes 8 bytes, a 32-bit tag and a 32-bit length; a shorter rest cannot hold
    // one.
    while (BinRemaining(file) >= 8) {
        const int32_t start = BinTell(file);
        const int32_t sectionTag = BinReadInt(file);
        const int32_t length = BinReadInt(file);
        const bool fits = length >= 0 && length <= BinRemaining(file);
        if (sectionTag == 1) {
            // When the length does not fit, only the head is stepped over, so the seek stays
            // within the file.
            BinSeek(file, fits ? start + 8 + length : start + 8, BIN_BEGIN);
            return;
        }
        // A length that does not move the scan on, or runs past the file, ends it.
        if (length <= 0 || !fits) {
            BinSeek(file, start, BIN_BEGIN);
            return;
        }
        const int32_t next = start + 8 + length;
        if (sectionTag == tag) {
            if (length >= 4) {
                const int32_t unit = BinReadInt(file);
                // A stored unit outside 0 to 3 is ignored and the currency's default stays.
                if (unit >= 0 && unit <= 3) {
                    moneyUnit = unit;
                }
            }
            // The seek goes by the stored length and not by the bytes read, so a longer payload is
            // stepped over whole: start 100 and length 12 give 120.
            BinSeek(file, next, BIN_BEGIN);
            return;
        }
        BinSeek(file, next, BIN_BEGIN);
    }
}

double MoneyUnitDivisorOf(int unit) {
    return ScaleDivisor(unit);
}
