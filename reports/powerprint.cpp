// The power report on paper and on other canvases.

#include "reports/powerchohyo.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "localisation/transstring.h"
#include "yield/watt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
namespace powerprint_detail {

int LineHeight(const TCanvas& canvas) {
    return static_cast<int>(std::fabs(canvas.Font.Height() * 1.2));
}

// Keeps the sign of the font height, so callers compare the absolute value: -16 at 96 pixels per
// inch gives -12. An unset resolution counts as 96, which also avoids a division by zero.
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
    // Moves the working top down just as WriteLabels does. The caller must put it back to the same
    // start between the two calls, or the values land below their labels instead of beside them.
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

// Raises a margin of less than 15 whole millimetres to 15 and applies it on the opposite side too.
// An offset of 100 dots at 12 dots per millimetre is 8 mm and becomes 180 dots; on a width of 4960
// the area then runs from 180 to 4780. Where the resolution is 0 or less, the offset is taken
// unchanged.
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

// Item 24 is the wind speed: BuildRows puts channel 23 one place further on, behind the labels.
// Without a result it counts as not enabled.
bool TPowerChohyo::IsItem24Enabled() const {
    return watt_ && watt_->GetSysInf().param.hourlyData;
}

void TPowerChohyo::PrintReport(TCanvas& printer, const TRect& page) {
    PrintPage(printer, page, GetCalcConditions(), GetCorrectionFactors());
}

// Lays the page out from top to bottom with work.top as the running position. Each line is written
// after moving down by one line height, so work.top is the y of the line last written.
void TPowerChohyo::PrintPage(TCanvas& printer, const TRect& page,
                             std::vector<TCalcCondition> conditions,
                             std::vector<TCalcCondition> corrections) {
    namespace detail = powerprint_detail;
    TRect work = page;
    int textX = page.left;
    ApplyFixedFont(printer.Font, true);
    // The size is settled before the line height and the text widths are measured, since the whole
    // layout is computed from them.
    if (std::abs(detail::PointSize(printer)) < 8) {
        printer.Font.SetSize(8);
    }
    const int lineHeight = detail::LineHeight(printer);

    // The title line, then the conditions: labels, and their values one
    // space after the end of the widest label, never against it. A landscape
    // page, short and wide, takes them in two columns side by side and the
    // correction factors beside them, so that its table gets the height.
    work.top += lineHeight;
    printer.TextOut(textX, work.top, title_ + subtitle_);
    const int headingY = work.top;
    const int labelX = textX;
    const int gap = printer.TextWidth(" ");
    constexpr int kGap = 50;
    const int columnGap = std::max(kGap, 3 * gap);
    const bool wide = page.right - page.left > page.bottom - page.top;
    const size_t count = conditions.size();
    // A landscape page splits the conditions in two, the first column taking the odd one: seven
    // conditions stand as four and three. The lower limit of 1 keeps the step of the loop below
    // from being 0.
    const size_t perColumn =
        wide ? std::max<size_t>(1, (count + 1) / 2) : std::max<size_t>(1, count);
    int lastLabelY = headingY;
    int columnX = labelX;
    int valueX = labelX; // the values' x of the column under the title
    for (size_t start = 0; start < count; start += perColumn) {
        work.top = headingY;
        const int labelWidth = detail::WriteLabels(printer, columnX, work, conditions, start,
                                                   start + perColumn, lineHeight);
        // The second column can be shorter than the first, so the lowest label line of both is
        // kept.
        lastLabelY = std::max(lastLabelY, work.top);
        work.top = headingY;
        const int values = detail::WriteValues(printer, columnX + labelWidth + gap, work,
                                               conditions, start, start + perColumn, lineHeight);
        if (start == 0) {
            valueX = columnX + labelWidth + gap;
        }
        // After the last column this is the first free x to the right, where a landscape page puts
        // the correction factors.
        columnX += labelWidth + gap + values + columnGap;
    }
    textX = valueX;

    // The correction factors in one column of five under the last condition
    // (beside the conditions on a landscape page).
    constexpr size_t kLinesPerColumn = 5;
    const int factorsY = wide ? headingY : lastLabelY;
    int runningX = wide ? columnX : labelX;
    int lowest = lastLabelY;
    // The step equals the limit, so the body runs at most once: the first five factors are printed
    // and further ones are not.
    for (size_t start = 0; start < corrections.size() && start < kLinesPerColumn;
         start += kLinesPerColumn) {
        work.top = factorsY;
        const int width = detail::WriteLabels(printer, runningX, work, corrections, start,
                                              start + kLinesPerColumn, lineHeight);
        runningX += width + gap;
        // On a portrait page the output control values below line up with the factors' values; on
        // a landscape page they keep the value column of the first conditions.
        if (!wide) {
            textX = runningX;
        }
        work.top = factorsY;
        const int values = detail::WriteValues(printer, runningX, work, corrections, start,
                                               start + kLinesPerColumn, lineHeight);
        // Beside the conditions, the factors may end higher than the last label. The larger y is
        // kept, so that what follows starts below both.
        lowest = std::max(lowest, work.top);
        runningX += values + kGap;
    }
    work.top = lowest;

    if (watt_ && watt_->ReportsOutputControl()) {
        const auto& ini = *Translation::TransString().GetVesmiraIni();
        const bool applied = watt_->IsOutputControlApplied();
        // Their values in the factors' value column, or a space after the
        // wider of their own labels.
        textX = std::max(
            {textX,
             labelX + printer.TextWidth(ini.OutputPowerControl.PrintOutputPowerControl) + gap,
             labelX + printer.TextWidth(ini.OutputPowerControl.PrintTargetCapacity) + gap});
        work.top += lineHeight;
        printer.TextOut(labelX, work.top, ini.OutputPowerControl.PrintOutputPowerControl);
        printer.TextOut(textX, work.top, applied ? ini.Report.With : ini.Report.Without);
        work.top += lineHeight;
        printer.TextOut(labelX, work.top, ini.OutputPowerControl.PrintTargetCapacity);
        std::string capacity = watt_->FormatControlledCapacity(watt_->selectedInverter);
        // The unit is added only while the control is applied; otherwise the text stands as it was
        // formatted.
        if (applied) {
            capacity += ini.OutputPowerControl.KWUnit;
        }
        printer.TextOut(textX, work.top, capacity);
    }

    // The table gets what is left of the page: only the top has moved, while left, right and
    // bottom are still those of the page.
    work.top += 3 * lineHeight;
    PrintTable(printer, work);
}

// The table is set up for the printer and its rectangle first, then filled, then printed. Without
// a result, the areas come from an empty TSysInf that lives until the end of the call.
void TPowerChohyo::PrintTable(TCanvas& printer, const TRect& rect) {
    const TSysInf empty;
    const TSysInf& info = watt_ ? watt_->GetSysInf() : empty;
    printedTable.SetupPrinter(printer, rect);
    printedTable.Build(items, columns, columnCount, rowCount, plainSummary, info.moduleArea,
                       info.inverterModuleAreas, inverterIndex, IsItem24Enabled());
    printedTable.PrintOut(rect);
}

// Draws the title and the table without the conditions. The area is cleared before the title goes
// into it, and its top is then moved below the title so that the table does not cover it.
void TPowerChohyo::DrawOnCanvas(TCanvas& canvas, const TRect& rect) {
    namespace detail = powerprint_detail;
    TRect area = rect;
    // Only a canvas in pixel mapping has its font set here, to its present point size or at least
    // 8; under another mapping mode the font is left alone.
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
