// The economy graphs of a stopped run: each money axis's title names the
// period in the few words it has room for and the prices, and stands whole
// within the graph, in both editions, at the main window's opening size.
#include "app/economygraphtables.h"
#include "app/ui/mainform.h"
#include "app/ui/resultpages.h"
#include "app/ui/tests/editionsample.h"
#include "core/recordingcanvas.h"
#include "core/ui/qtcanvas.h"
#include "economics/econo.h"
#include "yield/coveredperiod.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace app_ui_economyaxistitle_test_file {

namespace {

using namespace AppTest;

class EconomyAxisTitle : public TEditionSample,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(EconomyAxisTitle, AStoppedRunsPeriodFitsTheMoneyAxis) {
    OpenInEdition("roofhouse", GetParam());
    CopyPictures();
    RunTwelveDays();
    TEcono& econo = core->GetEcono();
    econo.PricedPeriod.cut = true;
    econo.PricedPeriod.first = Ttime(2013, 1, 17, 0, 0, 0);
    econo.PricedPeriod.last = Ttime(2013, 3, 15, 11, 50, 0);
    // Each price notice a run may carry, the longest with a damaged tariff file.
    struct TPrices {
        TEcono::TPriceSource source;
        const char* damaged;
    };
    for (const TPrices& prices :
         {TPrices{TEcono::TPriceSource::BuiltIn, ""},
          TPrices{TEcono::TPriceSource::LoadSettings, ""},
          TPrices{TEcono::TPriceSource::LoadSettings, "/settings/residential_tariff.dat"}}) {
        econo.PriceSource = prices.source;
        econo.DamagedTariffFile = prices.damaged;
        SCOPED_TRACE(econo.PriceNotice());
        const std::string shortPeriod = CutPeriodShortText(econo.PricedPeriod);
        ASSERT_FALSE(shortPeriod.empty());
        TEconomyGraphTables tables;
        ASSERT_TRUE(App::EconomyGraphTablesOf(econo, tables));
        for (const std::string& unit : tables.moneyUnits) {
            EXPECT_NE(unit.find(shortPeriod + "; " + econo.PriceNotice()), std::string::npos)
                << unit;
        }
        window->resize(App::TMainForm::kCoverWidth, App::TMainForm::kWindowHeight);
        auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
        ASSERT_NE(pages, nullptr);
        pages->setCurrentWidget(window->Eco_sht);
        const char* sheets[] = {"Sht_YearlyGraph", "Sht_RecovGraph", "Sht_ChargeGraph"};
        const char* boxes[] = {"YearlyGraph_Pb", "RecoveryGraph_Pb", "ChargeGraph_Pb"};
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(boxes[which]);
            QWidget* sheet = window->findChild<QWidget*>(QString::fromLatin1(sheets[which]));
            ASSERT_NE(sheet, nullptr);
            window->EconomicsChart_PC->setCurrentWidget(sheet);
            QApplication::processEvents();
            QWidget* box = window->findChild<QWidget*>(QString::fromLatin1(boxes[which]));
            ASSERT_NE(box, nullptr);
            ASSERT_GT(box->height(), 100);
            const QSize size = box->size();
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            TQtCanvasBackend qt(&painter);
            TMeasuredRecordingBackend recorder(&qt);
            recorder.clipRect = TRect(0, 0, size.width(), size.height());
            TCanvas canvas(&recorder);
            ASSERT_TRUE(window->ResultPages().DrawEconomyGraph(
                canvas, TRect(0, 0, size.width(), size.height()), which, tables));
            int titles = 0;
            for (const TCanvasCall& call : recorder.Of(TCanvasCall::Text)) {
                // The title of the money axis, in whatever words it names the stop.
                if (call.text.find(" 3/15 11:50") == std::string::npos) {
                    continue;
                }
                ++titles;
                const TRect text = RecordedTextBox(qt, call);
                EXPECT_GE(text.top, 0) << call.text;
                EXPECT_LE(text.bottom, size.height()) << call.text;
                EXPECT_GE(text.left, 0) << call.text;
                EXPECT_LE(text.right, size.width()) << call.text;
            }
            EXPECT_GE(titles, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EconomyAxisTitle, ::testing::Values("JPN", "USA"));

} // namespace

} // namespace app_ui_economyaxistitle_test_file
