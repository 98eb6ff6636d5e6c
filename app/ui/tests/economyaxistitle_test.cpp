// The economy graphs of a stopped run: each money axis's title names the
// period in the few words it has room for and the prices, and stands whole
// within the graph, in both editions, at the main window's opening size.
#include "app/calccommands.h"
#include "app/economygraphtables.h"
#include "app/ui/mainform.h"
#include "app/ui/resultpages.h"
#include "app/ui/tests/editionsample.h"
#include "core/recordingcanvas.h"
#include "core/ui/qtcanvas.h"
#include "economics/econo.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "yield/coveredperiod.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The economy graphs of a run of the representative days of some months, at
// the main window's opening size in both editions: each money axis's title
// names the months run, three or more in a row by their first and last
// ("Jan-Mar", "Jan-Nov"), and the prices, whole within the graph; the
// longest list of months (every one but December) is drawn no smaller than
// January to March, where a list of eleven names shrank it past reading.
TEST_P(EconomyAxisTitle, ARunOfSomeMonthsNamesThemWithinTheMoneyAxis) {
    OpenInEdition("roofhouse", GetParam());
    CopyPictures();
    const std::string& monthsRun = Translation::Texts().CutRun.MonthsRun;
    // The words every text of the months run ends in.
    const std::string partWords = monthsRun.substr(monthsRun.rfind("%s") + 2);
    ASSERT_FALSE(partWords.empty());
    // The money axis title's letter height, graph by graph, of January to March.
    int heights[3] = {0, 0, 0};
    for (const int last : {3, 11}) {
        SCOPED_TRACE(last);
        App::TCalcCommands commands(*core);
        commands.Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return &display; };
        YieldSettingsDialogs::SetCalcPeriodDialog(
            [last](Tsetubi&, Twatt& watt, bool, TOutputControlState) {
                watt.calcMode = 2;
                watt.calcYear = 2013;
                watt.monthSelected.fill(false);
                for (int month = 1; month <= last; ++month) {
                    watt.monthSelected[static_cast<std::size_t>(month - 1)] = true;
                }
                return Message::mrOk;
            });
        const bool ran = commands.PowerCalc();
        YieldSettingsDialogs::SetCalcPeriodDialog(nullptr);
        ASSERT_TRUE(ran);
        TEcono& econo = core->GetEcono();
        std::string months;
        for (int month = 1; month <= last; ++month) {
            months += (months.empty() ? "" : ", ") + Translation::TransString().GetMonthName(month);
        }
        ASSERT_EQ(PartYearText(econo.PricedPeriod), Localisation::FormatText(monthsRun, months));
        const std::string period = Localisation::FormatText(
            monthsRun, Localisation::FormatText(Translation::Texts().CutRun.MonthSpan,
                                                Translation::TransString().GetMonthName(1),
                                                Translation::TransString().GetMonthName(last)));
        TEconomyGraphTables tables;
        ASSERT_TRUE(App::EconomyGraphTablesOf(econo, tables));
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
                if (call.text.find(partWords) == std::string::npos) {
                    continue;
                }
                ++titles;
                EXPECT_NE(call.text.find(period), std::string::npos) << call.text;
                const int height = std::abs(call.font.Height());
                int& first = heights[which];
                if (first == 0) {
                    first = height;
                } else {
                    EXPECT_GE(height, first) << call.text;
                }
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
