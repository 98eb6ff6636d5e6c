/*
 * Applies requests for a period and inverter to the selections that the graph page and the report
 * sheet keep in Twatt, and decides when a locus picture is unavailable. Both setters run the same
 * checks on a copy of their own selection, store it and return a status in which the failures are
 * added together. The rest draws the legend of locus times.
 */
#include "reports/reportpictureperiods.h"

#include "cadview/locustrace.h"
#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "reportlib/include/folioset.h"
#include "yield/reportcalculator.h"
#include "yield/watt.h"

namespace ReportPictureDrawer {

// The arguments are shifted on the way in: 3, 0, 14, 0 becomes 3, 1, 15, -1.
TPeriodRequest MakePeriodRequest(int item, int p1, int p2, int p3) {
    return {item, p1 + 1, p2 + 1, p3 - 1};
}

// A check that fails adds its code and leaves the fields it guards as they were, while other parts
// of the request may still take effect. An unknown choice changes the inverter alone.
int ApplyPeriodRequest(const Twatt& watt, TResultViewSelection& s, const TPeriodRequest& r,
                       const TDateList& dates) {
    int status = StatusOk;
    // Without results the count is 0, so -1 is the only inverter accepted.
    const int inverters = watt.results.empty() ? 0 : watt.results.front().InverterCount();
    // -1 is the whole system; anything below it names no inverter.
    if (r.inverter >= -1 && r.inverter < inverters) {
        s.inverter = r.inverter;
    } else {
        status = StatusInverter;
    }
    const int mode = watt.GetResultCalcMode();
    switch (r.choice) {
    case 0: {
        // Replaces the whole selection, including the inverter set above.
        s = watt.pageSelection;
        break;
    }
    case 1:
        if (Foliosetutils::SpansSeveralMonths(mode)) {
            s.periodKind = mode;
        } else {
            status += StatusItem;
        }
        break;
    case 2:
        // The two checks are independent: a refused kind is reported, yet the month is still set
        // when the date is in the list.
        if (!Foliosetutils::HasSelectableDays(mode, watt.UsesMeasuredMeteo(), watt.UsesHaspFile(),
                                              watt.UsesJwaFile(),
                                              watt.resultsFromMonthlyMeanData)) {
            status += StatusItem;
        }
        if (Foliosetutils::ContainsMonthDay(r.month, r.day, dates)) {
            s.periodKind = 1;
            s.month = r.month;
        } else {
            status += StatusSubItem;
        }
        break;
    case 3:
        if (Foliosetutils::ContainsMonthDay(r.month, r.day, dates)) {
            s.periodKind = 0;
            s.dayKind = 0;
            s.month = r.month;
            s.day = r.day;
        } else {
            status += StatusSubItem + StatusDay;
        }
        break;
    case 4:
    case 5:
        if ((status & StatusInverter) == 0) {
            // The current day is the starting value for both results. The search covers the
            // requested inverter, hence the check that it was accepted.
            int32_t maxMonth = s.month, maxDay = s.day, minMonth = s.month, minDay = s.day;
            watt.FindMaxMinDays(maxMonth, maxDay, minMonth, minDay, r.inverter);
            s.periodKind = 0;
            s.dayKind = r.choice == 4 ? 1 : 2;
            s.month = r.choice == 4 ? maxMonth : minMonth;
            s.day = r.choice == 4 ? maxDay : minDay;
        }
        break;
    case 6:
        // Copies the period only, so the inverter from the request stays.
        s.periodKind = watt.reportSelection.periodKind;
        s.dayKind = watt.reportSelection.dayKind;
        s.month = watt.reportSelection.month;
        s.day = watt.reportSelection.day;
        break;
    default:
        break;
    }
    return status;
}

// The copy keeps ApplyPeriodRequest from changing the page selection while it may still be reading
// it through watt. It is stored whatever the status, so the accepted parts of a faulty request
// remain.
int SetGraphPeriod(Twatt& watt, const TPeriodRequest& request, const TDateList& dates) {
    TResultViewSelection setting = watt.pageSelection;
    const int status = ApplyPeriodRequest(watt, setting, request, dates);
    watt.pageSelection = setting;
    return status;
}

// Choice 0 brings the page's selection over to the sheet; choice 6 leaves the sheet's period as it
// is.
int SetSheetPeriod(Twatt& watt, const TPeriodRequest& request, const TDateList& dates) {
    TResultViewSelection setting = watt.reportSelection;
    const int status = ApplyPeriodRequest(watt, setting, request, dates);
    watt.reportSelection = setting;
    return status;
}

// Block and tree intersections count only when both flags are set, but a single recorded
// intersection is enough.
bool HasObjectOverlap(const Tkage& document) {
    const TCadManager& model = document.GetCadManager();
    return (model.HasBlockingIntersection() && model.HasTreeIntersection()) ||
           !model.GetIntersections().empty();
}

bool IsLocusUnavailable(const Tkage& document, int kind) {
    if (HasObjectOverlap(document) || !document.HasShadowObjects()) {
        return true;
    }
    // Kind 6 also needs at least one panel whose reflected light is visible.
    if (kind == 6) {
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            if (document.GetPanel(i)->ReflectedLightVisible) {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::vector<int32_t> LocusLegendTimes(const Tkage& document) {
    return Cad::Draw::Locus::CalcLocusTimes(document.GetSetubi(), document.GetTime(),
                                            document.SimStart, document.SimEnd, document.SimStep);
}

// Times are minutes, so 545 is written as 9:05. Entry i takes series colour i and stands at y = 14
// * i + 2, which puts entry 3 at 44. Positions count from the canvas origin, and rect is only the
// area cleared. The font keeps the last colour used.
void DrawLocusLegend(TCanvas& canvas, const std::vector<int32_t>& times, const TRect& rect) {
    FillRectNoFrame(canvas, clWhite, rect);
    const TBrushStyle brush = canvas.Brush.Style;
    canvas.Brush.Style = bsClear;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int t = times[i];
        canvas.Font.Color = SeriesColor(static_cast<int>(i));
        canvas.TextOut(5, 14 * static_cast<int>(i) + 2,
                       Localisation::FormatText("---- %2d:%02d", t / 60, t % 60));
    }
    canvas.Brush.Style = brush;
}

void DrawLocusLegend(TCanvas& canvas, const Tkage& document, const TRect& rect) {
    DrawLocusLegend(canvas, LocusLegendTimes(document), rect);
}

} // namespace ReportPictureDrawer
