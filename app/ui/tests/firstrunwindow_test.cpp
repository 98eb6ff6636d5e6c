// The design wizard's first run on a fresh installation, in the English
// edition: File > New opens the wizard without a box, its weather is the
// installed station with the site on it, and the house it builds yields what
// a house at Greensboro does.

#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/tests/modalanswers.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/ui/stdcontrols.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "weather/ui/framemeteodbselect.h"
#include "wizard/ui/cadwizardfrm.h"
#include "yield/headlessrundisplay.h"
#include "yield/watt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace app_ui_firstrunwindow_test_file {

namespace {

using namespace AppTest;

// Gives each test a program folder filled with links to the bundled data, in the USA locale, so
// the core and window a test builds find their weather and other files there without a copy being
// made.
class FirstRun : public TAppFixture {
protected:
    FirstRun() {
        // The iteration does not descend, and a linked folder brings its whole content with it.
        // The links point at the real data, so anything written through them would change it. An
        // entry already present under the same name makes create_symlink throw.
        for (const auto& entry : fs::directory_iterator(VSM_DATA_DIR)) {
            fs::create_symlink(entry.path(), fs::path(root_) / "program" / entry.path().filename());
        }
        // Runs before any test body, so the locale is set when the test constructs its core.
        Platform::SetActiveLocale("USA");
    }
};

// Types into a wizard field as a user would: selecting the old text first makes the keys replace
// it. The model's Leave is then called directly, and Refresh follows so the form is updated after
// it. A failed ASSERT leaves only this helper, and the caller's steps go on.
void Enter(TCADwizard_frm& form, const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(form.Widget(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    form.Model().Leave(name);
    form.Refresh();
}

// Clicks instead of setting the state, so handlers of the click run too. A click toggles a check
// box, so one already in the wanted state must be left alone.
void Check(TCADwizard_frm& form, const char* name, bool on) {
    auto* box = qobject_cast<QAbstractButton*>(form.Widget(name));
    ASSERT_NE(box, nullptr) << name;
    if (box->isChecked() != on) {
        box->click();
    }
}

} // namespace

TEST_F(FirstRun, FileNewOpensTheWizardOnTheInstalledStationAndItsHouseYieldsAsAtGreensboro) {
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira"}, false});
    core.FinishInitialising();
    App::LoadStartupData(core);
    App::TMainForm window(core);
    window.WizardOnFileNew = true;
    window.resize(1200, 800);
    window.show();
    window.FormCreate();
    QApplication::processEvents();

    bool seen = false;
    std::vector<std::string> beforeWizard;
    // Must stand before FileNewItemClick, which brings up the wizard during the call. A modal of
    // another type is passed over and leaves seen false.
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* form = qobject_cast<TCADwizard_frm*>(modal);
        if (!form) {
            return;
        }
        seen = true;
        // Taken before any step, so a message shown ahead of the wizard can be told from one its
        // pages cause.
        beforeWizard = Messages();
        // However the steps below end, the dialog closes.
        const std::unique_ptr<TCADwizard_frm, void (*)(TCADwizard_frm*)> closer(
            form, [](TCADwizard_frm* f) {
                // This deleter does not delete the form. After an accepted OK the dialog is hidden
                // and nothing happens; when an ASSERT returns early it is still visible, and
                // rejecting it lets the File > New call return.
                if (f->isVisible()) {
                    f->reject();
                }
            });
        TMeteoDBSelectFrame& weather = *form->meteoFrame;
        EXPECT_EQ(weather.Titen_cmb->currentText(), QStringLiteral("GREENSBORO"));
        EXPECT_EQ(weather.Ido1_edt->text(), QStringLiteral("36"));
        EXPECT_EQ(weather.Ido2_edt->text(), QStringLiteral("6.0"));
        EXPECT_EQ(weather.CB_longitude->currentIndex(), 1) << "W.L.";
        EXPECT_EQ(weather.Kdo1_edt->text(), QStringLiteral("79"));
        EXPECT_EQ(weather.Kdo2_edt->text(), QStringLiteral("57.0"));
        EXPECT_FALSE(weather.FarStation_lbl->isVisibleTo(form));
        form->Next_Btn->click();
        // Stops here if the page did not turn, since the steps below count on each Next click
        // having moved on.
        ASSERT_EQ(form->CSM_PageControl->currentIndex(), 1) << "the weather choice was refused";
        form->Next_Btn->click();
        qobject_cast<QAbstractButton*>(form->Widget("Gable_RdBtn"))->click();
        form->Next_Btn->click();
        Check(*form, "S_ChkBox", true);
        Check(*form, "N_ChkBox", false);
        qobject_cast<TRadioGroup*>(form->Widget("cal_frm_RB"))->Button(0)->click();
        Enter(*form, "LblEdt_Sw", QStringLiteral("5"));
        Enter(*form, "LblEdt_Sl", QStringLiteral("2"));
        form->Next_Btn->click();
        Enter(*form, "Azimuth_LblEdt", QStringLiteral("0"));
        Enter(*form, "Inv_su_LblEdt", QStringLiteral("1"));
        Enter(*form, "Serial_LblEdt", QStringLiteral("5"));
        Enter(*form, "Parallel_LblEdt", QStringLiteral("2"));
        // A click on a disabled button does nothing, so without this check the wizard would be
        // rejected by the closer with no hint of the cause.
        ASSERT_TRUE(form->OK_Btn->isEnabled());
        form->OK_Btn->click();
    }});
    window.FileNewItemClick();
    EXPECT_TRUE(answers.Done());
    // Needed before the next check: had the wizard never opened, beforeWizard would be empty and
    // pass.
    ASSERT_TRUE(seen) << "the wizard did not open";
    EXPECT_EQ(beforeWizard, std::vector<std::string>{}) << "a box before the wizard";
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    Tkage& document = *core.GetDocument();
    const Tsetubi& site = document.GetSetubi();
    EXPECT_EQ(site.meteoDB, 9);
    EXPECT_EQ(site.placeName, "GREENSBORO");
    // The wizard's degrees and minutes as decimals: 36 + 6.0 / 60 = 36.1, and 79 + 57.0 / 60 =
    // 79.95, negative for west.
    EXPECT_DOUBLE_EQ(site.siteLatitude, 36.1);
    EXPECT_DOUBLE_EQ(site.siteLongitude, -79.95);
    ASSERT_GT(document.GetPanelCount(), 0u);
    double kwp = 0.0;
    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
        const Tpanel& array = *document.GetPanel(i);
        // Pmax is in watts: 10 modules of 200 W would add 2.0 kWp.
        kwp += array.GetModuleCount() * array.Module.Pmax / 1000.0;
    }
    // Protects the divisions by kwp below.
    ASSERT_GT(kwp, 0.0);

    // The year, as the yield run of the window computes it.
    Twatt& watt = core.GetWatt();
    watt.calcMode = 3;
    watt.monthSelected.fill(true);
    THeadlessRunDisplay display;
    ASSERT_TRUE(core.CalculateYield(&display)) << ::testing::PrintToString(Messages());
    const double year = watt.GetAnnualAcEnergy();
    std::printf("first-run wizard house: %.2f kWp, %.1f kWh, %.0f kWh/kWp\n", kwp, year,
                year / kwp);
    // Dividing by the capacity keeps the bounds independent of the array's size: 2800 kWh from 2
    // kWp is 1400 and passes.
    EXPECT_GT(year / kwp, 1300.0) << year << " kWh of " << kwp << " kWp";
    EXPECT_LT(year / kwp, 1600.0) << year << " kWh of " << kwp << " kWp";
}

// File > New after the startup sample was saved under a new name starts the
// wizard at the program folder's weather, as File > New at the start does.
TEST_F(FirstRun, FileNewAfterASaveUnderANewNameStartsAtTheProgramFoldersWeather) {
    // Each pass builds its own core and window, but both share root_, so the saved file's name
    // carries the edition.
    for (const char* edition : {"USA", "JPN"}) {
        SCOPED_TRACE(edition);
        Platform::SetActiveLocale(edition);
        App::TApplicationCore core(
            App::TApplicationCore::TOptions{{"vesmira", App::StartupSamplePath()}, false});
        // In the order the program starts.
        App::TMainForm window(core);
        window.WizardOnFileNew = true;
        core.FinishInitialising();
        App::LoadStartupData(core);
        window.resize(1200, 800);
        window.show();
        window.FormCreate();
        QApplication::processEvents();
        ASSERT_TRUE(core.IsDocumentOpen());
        // Saved outside the program folder, so a weather folder derived from the document's new
        // place would differ from the one expected below.
        const std::string saved = root_ + "/documents/mine_" + edition + ".vsm";
        // The hook holds a reference to saved, which is destroyed before core; it is cleared at
        // the end of the pass.
        core.AskSavePath = [&](const std::string&) { return saved; };
        window.FileSaveAsItemClick();
        ASSERT_TRUE(Exists(saved));

        // Holds copies of what the wizard showed, for checking after it has closed. The starting
        // values -1 and true would fail the checks if they were never replaced.
        struct TShown {
            QString folder, station, latitude, longitude;
            int kind = -1;
            bool noStations = true;
        } shown;
        bool seen = false;
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* form = qobject_cast<TCADwizard_frm*>(modal);
            if (!form) {
                return;
            }
            seen = true;
            TMeteoDBSelectFrame& weather = *form->meteoFrame;
            // Filled by position, so the order must match the members of TShown.
            shown = {weather.Metpv_edt->text(), weather.Titen_cmb->currentText(),
                     weather.Ido1_edt->text(), weather.Kdo1_edt->text(),
                     weather.Model().setubi.meteoDB, weather.NoStations_lbl->isVisibleTo(form)};
            // Nothing is entered or accepted: only the state the wizard opens with matters here.
            form->reject();
        }});
        window.FileNewItemClick();
        EXPECT_TRUE(answers.Done());
        ASSERT_TRUE(seen) << "the wizard did not open";
        // The folder must be the program's own in both editions, with the same database kind, 9,
        // that the first test finds in the finished document.
        EXPECT_EQ(shown.folder.toStdString(), ProgramFolder() + "/TMY3");
        EXPECT_EQ(shown.kind, 9);
        EXPECT_EQ(shown.station, QStringLiteral("GREENSBORO"));
        EXPECT_EQ(shown.latitude, QStringLiteral("36"));
        EXPECT_EQ(shown.longitude, QStringLiteral("79"));
        EXPECT_FALSE(shown.noStations);
        core.AskSavePath = nullptr;
    }
}

} // namespace app_ui_firstrunwindow_test_file
