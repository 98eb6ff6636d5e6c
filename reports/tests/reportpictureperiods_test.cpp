// The periods of power pictures made from the report library's requests, the
// statuses of what cannot be shown, and the locus legend.

#include "reports/reportpictureperiods.h"

#include "core/canvas.h"
#include "core/palette.h"
#include "core/recordingcanvas.h"
#include "reportlib/include/folioset.h"
#include "yield/channels.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace reports_reportpictureperiods_test_file {

namespace {

using namespace ReportPictureDrawer;

// Selected months June and July: June 1 and 2 and July 3, two inverters; June
// 2 is the day of the largest energy, July 3 of the smallest.
void FillResult(Twatt& watt, int calcMode) {
    // Dates and energies pair up by index, so {6, 2} goes with 5.0 and {7, 3} with 1.0. The
    // extreme-day cases below depend on these being the largest and the smallest total.
    const int days[3][2] = {{6, 1}, {6, 2}, {7, 3}};
    const double energy[3] = {2.0, 5.0, 1.0};
    for (int d = 0; d < 3; ++d) {
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2013, days[d][0], days[d][1], 12, 0, 0);
        step.SetInverterCount(2);
        // Index -1 holds the value of the whole system, 0 and 1 those of the two inverters.
        // Halving keeps the parts equal to the total, as 2.5 + 2.5 = 5.0 on June 2.
        step.SetValue(ChAcEnergy, energy[d], -1);
        step.SetValue(ChAcEnergy, energy[d] / 2, 0);
        step.SetValue(ChAcEnergy, energy[d] / 2, 1);
        watt.results.push_back(step);
    }
    watt.calcMode = calcMode;
    watt.resultConditions.param.calcMode = calcMode;
    watt.monthSelected.fill(false);
    // The month flags count from zero, so 5 is June and 6 is July.
    watt.monthSelected[5] = watt.monthSelected[6] = true;
    watt.resultConditions.param.months = watt.monthSelected;
    watt.resultConditions.param.monthsRecorded = true;
    // The fields run kind, inverter, year, month, day, day kind, valid. The two selections differ
    // in kind, inverter and date, so a case can tell which of them was taken over.
    watt.pageSelection = {3, 1, 2013, 6, 2, 0, true};
    watt.reportSelection = {1, 0, 2013, 7, 3, 0, true};
}

// Each row is a month followed by its calculated days. It has to agree with the steps of
// FillResult, or the status cases would contradict the result they run on.
const TDateList kDates = {{6, 1, 2}, {7, 3}};

// Month and day arrive as zero-based list positions and become calendar numbers: 5 gives June, 20
// gives the 21st. The inverter list has the whole system first, so position 0 gives -1 and
// position 2 gives inverter 1.
TEST(ReportPicturePeriods, RequestFromItemAndParameters) {
    const TPeriodRequest r = MakePeriodRequest(3, 5, 20, 0);
    EXPECT_EQ(r.choice, 3);
    EXPECT_EQ(r.month, 6);
    EXPECT_EQ(r.day, 21);
    EXPECT_EQ(r.inverter, -1);
    EXPECT_EQ(MakePeriodRequest(0, 0, 0, 2).inverter, 1);
}

// Requests read choice, month, day, inverter. Statuses add up when both inverter and period are
// refused. A refusal does not imply an untouched selection: inverter -2 is refused while June 1 is
// still applied, and a month of monthly means reports StatusItem yet moves to July.
TEST(ReportPicturePeriods, ChoicesAndStatuses) {
    struct Case {
        const char* what;
        int calcMode;
        bool monthlyMeans;
        TPeriodRequest request;
        int status;
        TResultViewSelection after; // year and valid as the start
    };
    // Kind 2 on January 1 lies outside the calculated months, so a period that was not applied is
    // easy to recognise in the expected selections.
    const TResultViewSelection start{2, 0, 2013, 1, 1, 0, false};
    // clang-format off
    const Case cases[] = {
        {"the power page's period", 3, false, {0, 1, 1, 1}, 0, {3, 1, 2013, 6, 2, 0, true}},
        {"the whole period", 3, false, {1, 1, 1, -1}, 0, {3, -1, 2013, 1, 1, 0, false}},
        {"whole period of a month", 1, false, {1, 1, 1, -1}, StatusItem,
         {2, -1, 2013, 1, 1, 0, false}},
        {"inverter beyond and a year on a month", 1, false, {1, 1, 1, 2},
         StatusInverter + StatusItem, {2, 0, 2013, 1, 1, 0, false}},
        {"inverter below -1", 3, false, {3, 6, 1, -2}, StatusInverter,
         {0, 0, 2013, 6, 1, 0, false}},
        {"a month", 3, false, {2, 7, 3, 0}, 0, {1, 0, 2013, 7, 1, 0, false}},
        {"a month not calculated", 3, false, {2, 8, 1, 0}, StatusSubItem,
         {2, 0, 2013, 1, 1, 0, false}},
        {"a month of monthly means", 3, true, {2, 7, 3, 0}, StatusItem,
         {1, 0, 2013, 7, 1, 0, false}},
        {"a day", 3, false, {3, 6, 2, 1}, 0, {0, 1, 2013, 6, 2, 0, false}},
        {"a day not calculated", 3, false, {3, 6, 5, -1}, StatusSubItem + StatusDay,
         {2, -1, 2013, 1, 1, 0, false}},
        {"the largest day", 3, false, {4, 1, 1, -1}, 0, {0, -1, 2013, 6, 2, 1, false}},
        {"the smallest day", 3, false, {5, 1, 1, -1}, 0, {0, -1, 2013, 7, 3, 2, false}},
        // No extreme-day search for an inverter the result lacks.
        {"largest day, inverter beyond", 3, false, {4, 1, 1, 5}, StatusInverter,
         {2, 0, 2013, 1, 1, 0, false}},
        {"the report's period", 3, false, {6, 1, 1, 1}, 0, {1, 1, 2013, 7, 3, 0, false}},
        {"another choice", 3, false, {9, 1, 1, 1}, 0, {2, 1, 2013, 1, 1, 0, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // FillResult appends its steps, so each case needs a fresh result; a shared one would
        // gather duplicate days.
        Twatt watt;
        FillResult(watt, c.calcMode);
        watt.resultsFromMonthlyMeanData = c.monthlyMeans;
        TResultViewSelection s = start;
        EXPECT_EQ(ApplyPeriodRequest(watt, s, c.request, kDates), c.status) << c.what;
        EXPECT_EQ(s, c.after) << c.what << ": kind " << s.periodKind << " inverter " << s.inverter
                              << " " << s.month << "/" << s.day << " day kind " << s.dayKind;
    }
}

TEST(ReportPicturePeriods, GraphAndSheetSettingsTakeTheResultWhateverTheStatus) {
    Twatt watt;
    FillResult(watt, 3);
    // Copied before the graph call, to show that setting the graph's period leaves the sheet's
    // selection alone.
    const TResultViewSelection sheet = watt.reportSelection;
    EXPECT_EQ(SetGraphPeriod(watt, {3, 6, 1, 0}, kDates), 0);
    EXPECT_EQ(watt.pageSelection.periodKind, 0);
    EXPECT_EQ(watt.pageSelection.day, 1);
    EXPECT_EQ(watt.pageSelection.inverter, 0);
    EXPECT_EQ(watt.reportSelection, sheet);
    EXPECT_EQ(SetSheetPeriod(watt, {3, 9, 9, 1}, kDates), StatusSubItem + StatusDay);
    EXPECT_EQ(watt.reportSelection.inverter, 1); // the inverter was applied
    EXPECT_EQ(watt.reportSelection.month, 7);
}

TEST(ReportPicturePeriods, LegendOfElevenTimesEndsAtY142) {
    std::vector<int32_t> times;
    for (int i = 0; i < 11; ++i) {
        // Times are minutes after midnight: the first is 480, or 8:00, and the eleventh is 480 +
        // 300 + 5 = 785, or 13:05. The extra 5 shows that the real time is printed, not a
        // half-hour step.
        times.push_back(8 * 60 + 30 * i + (i == 10 ? 5 : 0));
    }
    TRecordingCanvasBackend backend;
    TCanvas canvas(&backend);
    DrawLocusLegend(canvas, times, TRect(0, 0, 120, 160));
    // White without an outline, before the texts.
    ASSERT_EQ(backend.calls.size(), 12u);
    // The twelve calls are this one rectangle and eleven texts. The background has to come first,
    // or it would cover the legend.
    EXPECT_EQ(backend.calls[0].kind, TCanvasCall::Rectangle);
    EXPECT_EQ(backend.calls[0].brush.Color, 0xFFFFFFu);
    EXPECT_EQ(backend.calls[0].pen.Style, psClear);
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0].text, "----  8:00");
    EXPECT_EQ(texts[0].points[0].x, 5);
    EXPECT_EQ(texts[0].points[0].y, 2);
    EXPECT_EQ(texts[10].text, "---- 13:05");
    EXPECT_EQ(texts[10].points[0].x, 5);
    // Rows are 14 apart: 2 + 10 * 14 = 142, still inside the height of 160.
    EXPECT_EQ(texts[10].points[0].y, 142);
    EXPECT_EQ(texts[3].font.Color, SeriesColor(3));
    // A clear brush keeps the text from painting a box of its own behind the letters.
    EXPECT_EQ(texts[3].brush.Style, bsClear);
}

} // namespace

} // namespace reports_reportpictureperiods_test_file
