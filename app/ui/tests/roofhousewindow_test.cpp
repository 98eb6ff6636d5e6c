// The roof house sample in the main window: what the commands that build the
// scene's plates again give on it (a day's yield run from the 3D CAD page
// through the period dialog, the shadow pattern, the locus run, the I-V
// calculation), with the CAD view painted while their dialogs are open and
// after them, and never from plates of an older build.
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/tests/samplewindow.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/locussurface.h"
#include "core/ui/tests/modalanswers.h"
#include "document/plategeneration.h"
#include "iv/iv.h"
#include "platform/locale.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <string>
#include <vector>

namespace app_ui_roofhousewindow_test_file {

namespace {

using namespace AppTest;

// Answers each modal dialog a command opens when it opens, after painting the CAD view
// while it is open: the period dialog with 21 June 2013, the locus dialogs
// with their runs, any other with its close.
class TCommandAnswers {
public:
    explicit TCommandAnswers(App::TMainForm& window) : window_(window) {
        answers_.AnswerEvery([this](QWidget* modal) { Answer(modal); });
    }

    std::vector<std::string> seen;
    int paintsWhileOpen = 0;
    int locusTabs = -1;

private:
    void Answer(QWidget* modal) {
        seen.push_back(modal->metaObject()->className());
        // The paint a modal dialog lets through.
        window_.CadFrame()->repaint();
        ++paintsWhileOpen;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (auto* period = qobject_cast<TWatt_Date_frm*>(modal)) {
            period->Watt_Date_rbtn[0]->click();
            period->Watt_Date_year_csedt->setValue(2013);
            if (period->CB_Watt_Date_mon->isVisible()) {
                period->CB_Watt_Date_mon->setCurrentIndex(5);
            } else {
                period->Watt_Date_mon_csedt->setValue(6);
            }
            period->Watt_Date_day_csedt->setValue(21);
            period->OKBtn->click();
        } else if (seen.back() == "TZuziAnimationForm") {
            dialog->done(1);
        } else if (seen.back() == "TZuziAnimationOutputForm") {
            if (auto* pages = modal->findChild<QTabWidget*>()) {
                locusTabs = pages->count();
            }
            dialog->reject();
        } else if (dialog) {
            dialog->reject();
        }
    }

    App::TMainForm& window_;
    TestDriver::TModalAnswers answers_;
};

class RoofHouseWindow : public TAppFixture {
protected:
    RoofHouseWindow() {
        Platform::SetActiveLocale("USA"); // the sample site's
        InstallQtYieldSettingsDialogs();  // as the program does
        InstallQtLocusSurfaces();
    }
    ~RoofHouseWindow() override { YieldSettingsDialogs::SetCalcPeriodDialog({}); }
};

// Yield > Calculate from the 3D CAD page: the period dialog is open while
// the view paints, the run rebuilds the plates, and the view paints again.
TEST_F(RoofHouseWindow, YieldCalculateFromTheCadPageWithThePeriodDialogOpen) {
    TSampleWindow house("roofhouse");
    App::TMainForm& window = house.window;
    ASSERT_TRUE(house.core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    window.SetActivePage(App::TMainForm::kCadPage);
    QApplication::processEvents();
    PlateGeneration::ResetStaleReads();
    {
        TCommandAnswers answers(window);
        window.Item(QStringLiteral("PowerCalcItem"))->trigger();
        ASSERT_FALSE(answers.seen.empty()) << (Messages().empty() ? "" : Messages()[0]);
        EXPECT_EQ(answers.seen[0], "TWatt_Date_frm");
        EXPECT_GE(answers.paintsWhileOpen, 1);
    }
    if (App::TMainRunDisplay* display = house.RunDisplay()) {
        display->Close();
    }
    const Twatt& watt = house.core.GetWatt();
    ASSERT_EQ(watt.results.size(), 144u) << (Messages().empty() ? "" : Messages()[0]);
    double ac = 0.0;
    for (const TDataEachTime& step : watt.results) {
        ac += step.GetValue(6, -1) / 6.0;
    }
    EXPECT_GT(ac, 10.0);
    window.SetActivePage(App::TMainForm::kCadPage);
    window.CadFrame()->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(PlateGeneration::StaleReads(), 0);
}

// The shadow pattern, a locus run and the I-V calculation, one after
// another, each with the view painted while its dialogs are open and after.
TEST_F(RoofHouseWindow, ShadowPatternLocusAndIvCalculationPaintTheView) {
    TSampleWindow house("roofhouse");
    App::TMainForm& window = house.window;
    ASSERT_TRUE(house.core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    Tkage& document = *house.core.GetDocument();
    document.PeriodMode = 0;
    PlateGeneration::ResetStaleReads();
    struct TCommand {
        const char* item;
        const char* firstDialog;
    };
    for (const TCommand& c : {TCommand{"ShadowPatternItem", "TIV_Zuzi_Pattern_frm"},
                              TCommand{"ShadowLocusRunItem", "TZuziAnimationForm"},
                              TCommand{"IVPVCalculationItem", nullptr}}) {
        SCOPED_TRACE(c.item);
        window.SetActivePage(App::TMainForm::kCadPage);
        QApplication::processEvents();
        TCommandAnswers answers(window);
        window.Item(QString::fromLatin1(c.item))->trigger();
        if (c.firstDialog) {
            ASSERT_FALSE(answers.seen.empty()) << (Messages().empty() ? "" : Messages().back());
            EXPECT_EQ(answers.seen[0], c.firstDialog);
        }
        if (std::string(c.item) == "ShadowLocusRunItem") {
            ASSERT_EQ(answers.seen.size(), 2u);
            EXPECT_EQ(answers.locusTabs, 4);
            EXPECT_TRUE(document.Loci.empty());
        }
        window.SetActivePage(App::TMainForm::kCadPage);
        window.CadFrame()->repaint();
        QApplication::processEvents();
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(PlateGeneration::StaleReads(), 0);
    }
    // The I-V curve of the whole system: the rated power at the standard
    // conditions, give or take the fit.
    const double rated = 36 * document.GetPanel(0)->Module.Pmax;
    EXPECT_GT(house.core.GetIV().MaxAnswerPmax(), 0.9 * rated);
    EXPECT_LT(house.core.GetIV().MaxAnswerPmax(), 1.1 * rated);
}

} // namespace

} // namespace app_ui_roofhousewindow_test_file
