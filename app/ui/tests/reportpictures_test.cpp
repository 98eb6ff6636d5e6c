// The report library's power-graph picture of a real run: after one day of
// the house sample, a picture request for the day replays to a drawn image,
// and the power page's period and background are as before.

#include "app/documentplots.h"
#include "app/tests/appfixture.h"
#include "core/ui/metafile.h"
#include "core/ui/tests/uigrab.h"
#include "equipment/moduledatabase.h"
#include "graphs/powergraph.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "reports/ui/reportpicturedrawer.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <QImage>
#include <QPicture>

#include <gtest/gtest.h>

#include <cstdio>

namespace app_ui_reportpictures_test_file {

namespace {

using namespace AppTest;

const std::string kData = VSM_DATA_DIR;

// A member of this type switches the locale during fixture construction, at the point where it is
// declared.
struct TUsaLocale {
    TUsaLocale() { Platform::SetActiveLocale("USA"); }
};

class ReportPictures : public TAppFixture {
protected:
    ReportPictures() { core_.FinishInitialising(); }
    ~ReportPictures() override { std::fclose(progress_); }

    // Members are built in declaration order, so the locale is set before the core is constructed,
    // and the progress stream is opened before the display that takes it.
    TUsaLocale locale_;
    App::TApplicationCore core_{App::TApplicationCore::TOptions{{"vesmira"}, false}};
    std::FILE* progress_ = std::tmpfile();
    THeadlessRunDisplay display_{progress_};
};

TEST_F(ReportPictures, PowerGraphOfAOneDayRunReplaysToAPicture) {
    ASSERT_TRUE(OpenBundledSample(core_, kData + "/samples/house.vsm"));
    ASSERT_TRUE(core_.CalculateSpecificDay(2013, 6, 21, &display_));
    Twatt& watt = core_.GetWatt();
    ASSERT_FALSE(watt.results.empty());

    App::TDocumentPlots& plots = core_.GetPlots();
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();
    ctrl.SetColorSetting(&core_.ColorSetting);
    const TPowerGraphPlots power{&plots.PowerDayPlot, &plots.PowerMonthPlot, &plots.PowerYearPlot};
    // Stays -1 unless the callback runs, so the later check for 0 also proves that the graph was
    // drawn through it.
    int drawnKind = -1;
    // Captures by reference: the control, the plots and the yield data must outlive the call that
    // draws the picture.
    const ReportPictureDrawer::TDraw draw = [&](TCanvas& canvas, const TRect& rect) {
        drawnKind = DrawPowerGraph(ctrl, power, watt, kData, canvas, rect);
    };
    // Copied before the picture is made, to compare with the live values afterwards.
    const TResultViewSelection page = watt.pageSelection;
    const TColor back = core_.ColorSetting.GraphBack;
    // The day of the run (item 3: June 21), all inverters, on white.
    const ReportPictureDrawer::TPictureRequest request{640, 400, 0, 3, 5, 20, 0, 1, 0};
    const ReportObject record = ReportPictureDrawer::CreatePowerGraphImage(
        request, watt, core_.ColorSetting, draw, {}, {{6, 21}});
    // Fatal checks, so a failed or empty record ends the test before its data is read.
    ASSERT_EQ(record.Status, StatusOk);
    ASSERT_GT(record.Size, 0);
    EXPECT_EQ(drawnKind, 0); // a day graph
    EXPECT_EQ(watt.pageSelection, page);
    EXPECT_EQ(core_.ColorSetting.GraphBack, back);

    QPicture picture;
    picture.setData(static_cast<const char*>(record.Data), record.Size);
    const QImage image = RenderPicture(picture, 640, 400);
    // Released only after the picture has taken its data and been rendered.
    ReleaseReportObject(record);
    int inked = 0;
    // Every second pixel each way: a 640 by 400 image gives 320 x 200 = 64,000 samples, so the
    // threshold of 500 is under one percent of them.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
    }
    // Not fatal, so the image is still saved for inspection when too little is drawn.
    EXPECT_GT(inked, 500);
    UiGrab::Save(image, "report_power_graph_picture.png");
}

} // namespace

} // namespace app_ui_reportpictures_test_file
