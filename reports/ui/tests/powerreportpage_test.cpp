// The power report on a print preview page: the font raised to 8 points when
// smaller, kept when larger, and the title line and table drawn on the page.

#include "core/ui/print.h"
#include "core/ui/printengine.h"
#include "reports/powerchohyo.h"
#include "reports/ui/powerreportpage.h"
#include "yield/watt.h"

#include <gtest/gtest.h>

namespace reports_ui_powerreportpage_test_file {

namespace {

// Lays a small power report out through the print engine and checks the font rule of the preview
// page. The struct gives the layout a draw method that first sets a starting font size and then
// draws the report into a fixed rectangle. It only points at the report, which must have its rows
// built and stay alive until the layout is done.
struct TPowerReportPageDrawing {
    TPowerChohyo* report = nullptr;
    double startPoints = 0.0;
    void Draw(Common::Print::TPage& page) {
        page.SetFontSize(startPoints);
        DrawPowerReportOnPreviewPage(*report, page, {150, 150, 1950, 1400});
    }
};

TEST(PowerReportPreviewPage, TheFontIsAtLeastEightPoints) {
    // The sign of the size is ignored: 5 and -5 both rise to 8, while 12 and -12 both give 12.
    EXPECT_EQ(PowerReportPreviewFontSize(5), 8.0);
    EXPECT_EQ(PowerReportPreviewFontSize(-5), 8.0);
    EXPECT_EQ(PowerReportPreviewFontSize(12), 12.0);
    EXPECT_EQ(PowerReportPreviewFontSize(-12), 12.0);
}

TEST(PowerReportPreviewPage, TheReportIsDrawnOnThePage) {
    Twatt watt;
    TDataEachTime step;
    step.chCount = 46;
    step.time = Ttime(2013, 6, 1, 10, 0, 0);
    step.SetInverterCount(1);
    watt.results.push_back(step);
    // With all months selected, the single June step cannot drop out of the report.
    watt.monthSelected.fill(true);
    TPowerChohyo report(&watt, nullptr, nullptr);
    report.BuildRows(-1, 0, -999);
    // One size below the minimum of 8 and one above it, so both branches are drawn.
    for (const double start : {5.0, 12.0}) {
        Common::Print::TPrinter printer;
        TPowerReportPageDrawing drawing{&report, start};
        Common::Print::TContent<TPowerReportPageDrawing> content(&drawing,
                                                                 &TPowerReportPageDrawing::Draw);
        // An assertion, because the page read below exists only if the layout succeeded.
        ASSERT_TRUE(Common::Print::LayoutContent(&content, printer.Engine()));
        EXPECT_EQ(printer.Engine().PageCount(), 1);
        EXPECT_GT(printer.Engine().PageMetafile(1).size(), 0u);
    }
}

} // namespace

}  // namespace reports_ui_powerreportpage_test_file
