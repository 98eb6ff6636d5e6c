// The power report on paper and on other canvases.

#include "reports/powerchohyo.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "localisation/transstring.h"
#include "platform/locale.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
namespace powerprint_detail {

int LineHeight(const TCanvas& canvas) {
    return static_cast<int>(std::fabs(canvas.Font.Height() * 1.2));
}

int PointSize(const TCanvas& canvas) {
    const int ppi = canvas.Font.PixelsPerInch > 0 ? canvas.Font.PixelsPerInch : 96;
    return canvas.Font.Height() * 72 / ppi;
}

// Labels (with ":" unless they carry their own) at the text x, one line
// each below the working top; returns the widest of them.
int WriteLabels(TCanvas& canvas, int x, TRect& work, const std::vector<TCalcCondition>& list,
                size_t first, size_t end, int lineHeight) {
    int widest = 0;
    for (size_t k = first; k < end && k < list.size(); ++k) {
        work.top += lineHeight;
        const std::string label = list[k].Name + ":";
        canvas.TextOut(x, work.top, label);
        widest = std::max(widest, canvas.TextWidth(label));
    }
    return widest;
}

int WriteValues(TCanvas& canvas, int x, TRect& work, const std::vector<TCalcCondition>& list,
                size_t first, size_t end, int lineHeight) {
    int widest = 0;
    for (size_t k = first; k < end && k < list.size(); ++k) {
        work.top += lineHeight;
        canvas.TextOut(x, work.top, list[k].Value);
        widest = std::max(widest, canvas.TextWidth(list[k].Value));
    }
    return widest;
}

} // namespace powerprint_detail
} // namespace

TRect PowerReportPrintRect(int width, int height, int offsetX, int offsetY, int dotsPerMmX,
                           int dotsPerMmY) {
    constexpr int kLeastMarginMm = 15;
    const auto margin = [](int offset, int dotsPerMm) {
        return dotsPerMm > 0 && offset / dotsPerMm < kLeastMarginMm ? kLeastMarginMm * dotsPerMm
                                                                     : offset;
    };
    const int left = margin(offsetX, dotsPerMmX);
    const int top = margin(offsetY, dotsPerMmY);
    return {left, top, width - left, height - top};
}

bool TPowerChohyo::IsItem24Enabled() const {
    return watt_ && watt_->GetSysInf().param.hourlyData;
}

void TPowerChohyo::PrintReport(TCanvas& printer, const TRect& page) {
    PrintPage(printer, page, GetCalcConditions(), GetCorrectionFactors());
}

void TPowerChohyo::PrintPage(TCanvas& printer, const TRect& page,
                             std::vector<TCalcCondition> conditions,
                             std::vector<TCalcCondition> corrections) {
    namespace detail = powerprint_detail;
    TRect work = page;
    int textX = page.left;
    ApplyFixedFont(printer.Font, true);
    if (std::abs(detail::PointSize(printer)) < 8) {
        printer.Font.SetSize(8);
    }
    const int lineHeight = detail::LineHeight(printer);

    // The title line, then the conditions: labels, and their values at the
    // end of the widest label.
    work.top += lineHeight;
    printer.TextOut(textX, work.top, title_ + subtitle_);
    const int headingY = work.top;
    const int labelWidth =
        detail::WriteLabels(printer, textX, work, conditions, 0, conditions.size(), lineHeight);
    const int labelX = textX;
    const int lastLabelY = work.top;
    // A value stands one space after the end of the widest label, never
    // against it.
    const int gap = printer.TextWidth(" ");
    textX += labelWidth + gap;
    work.top = headingY;
    detail::WriteValues(printer, textX, work, conditions, 0, conditions.size(), lineHeight);

    // The correction factors in one column of five under the last condition.
    constexpr int kGap = 50;
    constexpr size_t kLinesPerColumn = 5;
    int runningX = labelX;
    for (size_t start = 0; start < corrections.size() && start < kLinesPerColumn;
         start += kLinesPerColumn) {
        textX = runningX;
        work.top = lastLabelY;
        const int width = detail::WriteLabels(printer, textX, work, corrections, start,
                                              start + kLinesPerColumn, lineHeight);
        runningX += width + gap;
        textX = runningX;
        work.top = lastLabelY;
        const int values = detail::WriteValues(printer, textX, work, corrections, start,
                                               start + kLinesPerColumn, lineHeight);
        runningX += values + kGap;
    }

    if (Platform::IsJapaneseEdition() && watt_) {
        const auto& ini = *Translation::TransString().GetVesmiraIni();
        const bool applied = watt_->IsOutputControlApplied();
        // Their values in the factors' value column, or a space after the
        // wider of their own labels.
        textX = std::max({textX,
                          labelX + printer.TextWidth(ini.OutputPowerControl.PrintOutputPowerControl) +
                              gap,
                          labelX + printer.TextWidth(ini.OutputPowerControl.PrintTargetCapacity) +
                              gap});
        work.top += lineHeight;
        printer.TextOut(labelX, work.top, ini.OutputPowerControl.PrintOutputPowerControl);
        printer.TextOut(textX, work.top, applied ? ini.Report.With : ini.Report.Without);
        work.top += lineHeight;
        printer.TextOut(labelX, work.top, ini.OutputPowerControl.PrintTargetCapacity);
        std::string capacity = watt_->FormatControlledCapacity(watt_->selectedInverter);
        if (applied) {
            capacity += ini.OutputPowerControl.KWUnit;
        }
        printer.TextOut(textX, work.top, capacity);
    }

    work.top += 3 * lineHeight;
    PrintTable(printer, work);
}

void TPowerChohyo::PrintTable(TCanvas& printer, const TRect& rect) {
    const TSysInf empty;
    const TSysInf& info = watt_ ? watt_->GetSysInf() : empty;
    printedTable.SetupPrinter(printer, rect);
    printedTable.Build(items, columns, columnCount, rowCount, plainSummary, info.moduleArea,
                       info.inverterModuleAreas, inverterIndex, IsItem24Enabled());
    printedTable.PrintOut(rect);
}

void TPowerChohyo::DrawOnCanvas(TCanvas& canvas, const TRect& rect) {
    namespace detail = powerprint_detail;
    TRect area = rect;
    if (canvas.MappingMode() == MM_TEXT) {
        const int points = std::abs(detail::PointSize(canvas));
        canvas.Font.SetSize(std::max(8, points));
    }
    ClearReportArea(canvas, area);
    const int lineHeight = detail::LineHeight(canvas);
    int y = area.top + lineHeight;
    canvas.TextOut(area.left, y, title_ + subtitle_);
    y += lineHeight + 10;
    area.top = y;
    const TSysInf empty;
    const TSysInf& info = watt_ ? watt_->GetSysInf() : empty;
    printedTable.SetupCanvas(canvas, area);
    printedTable.Build(items, columns, columnCount, rowCount, plainSummary, info.moduleArea,
                       info.inverterModuleAreas, inverterIndex, IsItem24Enabled());
    printedTable.DrawOn(canvas, area);
}
