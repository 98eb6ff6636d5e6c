/*
 * Drives the wizard dialog the way a user would, with real clicks and key presses, and checks both
 * the widgets and the project that comes out. Pages are changed through the model's Activate, and
 * since that touches no widget, a Refresh has to follow before the controls are looked at. Each
 * test sets up a TProject first and the form second, so the objects the form refers to are
 * destroyed after it.
 */
#include "wizard/ui/cadwizardfrm.h"

#include "core/programstate.h"
#include "core/tests/recordingsink.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "localisation/ui/stdcontrols.h"
#include "model/cadtype.h"
#include "model/panel.h"
#include "platform/locale.h"
#include "weather/ui/framemeteodbselect.h"
#include "yield/watt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace wizard_ui_cadwizardfrm_test_file {

namespace {

// CanFinish refuses while the maker or model list is empty, so at least one valid module is needed
// for OK to become reachable.
Tpv Database() {
    Tpv database;
    Tpvmodule m;
    m.Valid = true;
    m.Maker = "maker";
    m.Model = "model";
    m.Pmax = 250.0;
    m.Vpm = 30.0;
    m.LongSide = 1500.0;
    m.ShortSide = 1000.0;
    database.Modules.push_back(m);
    database.RebuildMakers();
    return database;
}

// The repository's data folder as the program folder (pictures, station
// tables) and a documents folder of the test's own.
class CadWizardForm : public ::testing::Test {
protected:
    // The program folder and the locale belong to the whole process, so both are read before
    // anything replaces them, and TearDown puts them back for the next test.
    void SetUp() override {
        folder_ = ProgramFolder();
        locale_ = Platform::ActiveLocale();
        // The process id in the name keeps two test processes running at the same time out of each
        // other's documents folder.
        docs_ = std::filesystem::temp_directory_path() /
                ("vsm_wizard_ui_" + std::to_string(::getpid()));
        setenv("XDG_DOCUMENTS_DIR", docs_.c_str(), 1);
        SetProgramFolder(VSM_SHARED_DATA_DIR);
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override {
        SetProgramFolder(folder_);
        Platform::SetActiveLocale(locale_);
        unsetenv("XDG_DOCUMENTS_DIR");
        // Removing a folder that was never created is no error, so a test that saves nothing ends
        // the same way.
        std::filesystem::remove_all(docs_);
    }
    std::string folder_;
    std::string locale_;
    std::filesystem::path docs_;
};

// The bundled TMY3 station of Greensboro as the project's weather.
struct TProject {
    TRecordingSink sink;
    Tkage doc;
    TIV iv;
    Twatt watt;
    // The wizard is built from the addresses of doc, iv and watt, so it has to stay declared after
    // them: members are built in this order and destroyed in reverse.
    TCalcCADWizard wizard{&doc, &iv, &watt};
    Tpv database = Database();
    // The form receives the address of this value, and Ok writes the chosen offset back through
    // it.
    int noon = 3;

    TProject() {
        // The site is taken out as a copy, so the changes below count only once SetSetubi puts it
        // back.
        Tsetubi site = doc.GetSetubi();
        site.meteoDB = 9;
        site.tmy3Folder = std::string(VSM_SHARED_DATA_DIR) + "/TMY3";
        site.siteLatitude = site.stationLatitude = 36.1;
        site.siteLongitude = site.stationLongitude = -79.95;
        site.selectedStation.hourlyNo = 723170;
        site.placeName = "GREENSBORO";
        doc.SetSetubi(site);
    }
};

QLineEdit* Edit(TCADwizard_frm& form, const char* name) {
    // The cast gives null when the named widget is not a line edit; Enter tests for that before
    // typing.
    return qobject_cast<QLineEdit*>(form.Widget(name));
}

// The user types into the edit and leaves it.
void Enter(TCADwizard_frm& form, const char* name, const QString& text) {
    QLineEdit* edit = Edit(form, name);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    // With everything selected, the typed text replaces the old value instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // The exit rule is run directly, so the result does not depend on where the focus goes next.
    // Refresh then shows the text as the rule has rewritten it.
    form.Model().Leave(name);
    form.Refresh();
}

TEST_F(CadWizardForm, EveryPageTakesItsInputsAndOkBuildsTheHouse) {
    Platform::SetActiveLocale("JPN");
    TProject p;
    TWizardFormHooks hooks;
    hooks.Locale = "JPN";
    TCADwizard_frm form(nullptr, &p.noon, nullptr, &p.database, p.wizard, p.watt, hooks);
    EXPECT_EQ(form.size(), QSize(578, 552));
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.Back_Btn->isEnabled());
    EXPECT_FALSE(form.OK_Btn->isEnabled());

    // Every enabled edit on every page takes typing; the filters keep letters out.
    for (int position = 0; position < TWizardForm::kPageCount; ++position) {
        // Activate returns without moving when the tab at this position is hidden; the loop then
        // goes over the page already shown once more.
        form.Model().Activate(position);
        form.Refresh();
        QApplication::processEvents();
        QWidget* page = form.CSM_PageControl->currentWidget();
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            const std::string name = edit->objectName().toStdString();
            // isVisibleTo asks whether the edit would show within its page, and Has leaves out
            // line edits that the model does not know by name.
            if (!edit->isVisibleTo(page) || !edit->isEnabled() || edit->isReadOnly() ||
                !form.Model().Has(name)) {
                continue;
            }
            const std::string before = edit->text().toStdString();
            // With the old text selected, an accepted letter would replace it, so the comparison
            // below notices it.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("x"));
            EXPECT_EQ(edit->text().toStdString(), before) << name << " took a letter";
            QTest::keyClicks(edit, QStringLiteral("2"));
            form.Model().Leave(name);
            form.Refresh();
        }
        UiGrab::Save(form.grab(), QStringLiteral("wizard_page%1.png").arg(position));
    }

    // Every mounting kind arranges its pages.
    form.Model().Activate(2);
    form.Refresh();
    for (const char* radio : kWizardMountRadios) {
        auto* button = qobject_cast<QAbstractButton*>(form.Widget(radio));
        ASSERT_NE(button, nullptr);
        button->click();
        // The state is read after the click has gone through the model, so it must survive the
        // model's own setting of all ten radios.
        EXPECT_TRUE(button->isChecked()) << radio;
    }
    // The loop ended on the last radio, so this holds for mount kind 9.
    EXPECT_TRUE(form.CSM_PageControl->isTabVisible(4));
    form.Model().Activate(3);
    form.Refresh();
    UiGrab::Save(form.grab(), QStringLiteral("wizard_page3_ground.png"));
    qobject_cast<QAbstractButton*>(form.Widget("Gable_RdBtn"))->click();
    // For kind 0 the sixth position is gone, and the circuit inputs are filled in further down at
    // position 4.
    EXPECT_FALSE(form.CSM_PageControl->isTabVisible(5));

    // A gabled roof of two sides of 5 x 3.
    form.Model().Activate(3);
    form.Refresh();
    auto* north = qobject_cast<QAbstractButton*>(form.Widget("N_ChkBox"));
    // A click on a side box flips it, so a box that is already checked must not be clicked.
    if (!north->isChecked()) {
        north->click();
    }
    auto* south = qobject_cast<QAbstractButton*>(form.Widget("S_ChkBox"));
    if (!south->isChecked()) {
        south->click();
    }
    // Index 0 leaves countByTotal false in CollectInputs, which sets it for index 1 alone.
    qobject_cast<TRadioGroup*>(form.Widget("cal_frm_RB"))->Button(0)->click();
    for (const char* name : {"LblEdt_Sw", "LblEdt_Nw"}) {
        Enter(form, name, QStringLiteral("5"));
    }
    for (const char* name : {"LblEdt_Sl", "LblEdt_Nl"}) {
        Enter(form, name, QStringLiteral("3"));
    }
    // Two sides of 5 x 3 give 15 + 15 = 30, brought up to date by the exits of the side edits
    // without any further call.
    EXPECT_EQ(Edit(form, "total_LblEdt")->text(), QStringLiteral("30"));
    form.Model().Activate(4);
    form.Refresh();
    // One inverter with 10 in series and 3 strings takes 1 x 10 x 3 = 30 modules, the same as the
    // roof total.
    Enter(form, "Inv_su_LblEdt", QStringLiteral("1"));
    Enter(form, "Serial_LblEdt", QStringLiteral("10"));
    Enter(form, "Parallel_LblEdt", QStringLiteral("3"));
    Enter(form, "Azimuth_LblEdt", QStringLiteral("0"));
    UiGrab::Save(form.grab(), QStringLiteral("wizard_page4_filled.png"));
    // Each Leave ends in RefreshButtons, so OK has followed the last entry by now.
    ASSERT_TRUE(form.OK_Btn->isEnabled());
    form.OK_Btn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // One array for each of the two checked sides, and a single house carrying both.
    EXPECT_EQ(p.doc.GetPanelCount(), 2u);
    EXPECT_EQ(p.doc.CountOfKind(CAD_HOUSE), 1u);
    // The 10 typed as the series count has passed through CollectInputs into the wizard record and
    // from there into the calculator.
    EXPECT_EQ(p.iv.SeriesCount, 10);
}

// The edit actions work on the focused edit, and what they change reaches the
// wizard as typing does; a read-only edit is left alone.
TEST_F(CadWizardForm, TheEditActionsActOnTheFocusedEdit) {
    TProject p;
    TCADwizard_frm form(nullptr, &p.noon, nullptr, &p.database, p.wizard, p.watt, {});
    form.show();
    form.activateWindow();
    form.Model().Activate(4);
    form.Refresh();
    QApplication::processEvents();
    const struct {
        QAction* action;
        const char* name;
        QKeySequence key;
    } actions[] = {
        {form.EditCut, "EditCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {form.EditCopy, "EditCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {form.EditPaste, "EditPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {form.EditSelectAll, "EditSelectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {form.EditUndo, "EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {form.EditDelete, "EditDelete", QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& a : actions) {
        ASSERT_NE(a.action, nullptr) << a.name;
        EXPECT_EQ(a.action->objectName(), QString::fromLatin1(a.name));
        EXPECT_EQ(a.action->shortcut(), a.key) << a.name;
        // A shortcut fires only when its action has been added to a widget; creating the action is
        // not enough.
        EXPECT_TRUE(form.actions().contains(a.action)) << a.name;
    }

    Enter(form, "Azimuth_LblEdt", QStringLiteral("15"));
    QLineEdit* azimuth = Edit(form, "Azimuth_LblEdt");
    const QString stored = azimuth->text(); // as the wizard shows 15 degrees
    EXPECT_EQ(stored, QStringLiteral("15.00"));
    azimuth->setFocus();
    // The actions work on whichever edit has the focus, so the steps below mean nothing if this
    // does not hold.
    ASSERT_EQ(form.focusWidget(), azimuth);
    form.EditSelectAll->trigger();
    EXPECT_EQ(azimuth->selectedText(), stored);
    form.EditCut->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), stored);
    // No Leave is called here, so the model must have heard of the cut from the edit itself.
    // Control gives a default entry for an unknown name, which is why the undo below, bringing
    // 15.00 back, is needed as the counterpart.
    EXPECT_EQ(form.Model().Control("Azimuth_LblEdt").text, "");
    form.EditUndo->trigger();
    EXPECT_EQ(form.Model().Control("Azimuth_LblEdt").text, stored.toStdString());
    form.EditSelectAll->trigger();
    form.EditDelete->trigger();
    EXPECT_EQ(form.Model().Control("Azimuth_LblEdt").text, "");
    QApplication::clipboard()->setText(QStringLiteral("-20"));
    form.EditPaste->trigger();
    // The text is still the bare -20: the two decimals seen above come from the exit rule, which
    // has not run.
    EXPECT_EQ(form.Model().Control("Azimuth_LblEdt").text, "-20");
    form.EditSelectAll->trigger();
    form.EditCopy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-20"));

    // The module total is shown, not typed.
    QLineEdit* total = Edit(form, "wiring_total_LblEdt");
    ASSERT_TRUE(total->isReadOnly());
    const QString shown = total->text();
    // A disabled edit cannot take the focus, so edit and parent are enabled to leave the read-only
    // state as the one thing holding the actions back. The clipboard still has -20, so a paste
    // that got through would change the text.
    total->setEnabled(true);
    total->parentWidget()->setEnabled(true);
    total->setFocus();
    form.EditPaste->trigger();
    form.EditSelectAll->trigger();
    form.EditDelete->trigger();
    EXPECT_EQ(total->text(), shown);
}

TEST_F(CadWizardForm, OutsideJapanTheSlopeUnitIsHidden) {
    Platform::SetActiveLocale("USA");
    TProject p;
    TWizardFormHooks hooks;
    hooks.Locale = "USA";
    TCADwizard_frm form(nullptr, &p.noon, nullptr, &p.database, p.wizard, p.watt, hooks);
    form.show();
    form.Model().Activate(4);
    form.Refresh();
    QApplication::processEvents();
    // isVisible is true only for a widget on the page being shown, hence the show and the page
    // change before it. The degree edit, expected visible, proves that the page is up and the
    // other one really hidden.
    EXPECT_FALSE(form.Widget("edt_keisha_sun")->isVisible());
    EXPECT_TRUE(form.Widget("edt_keisha_deg")->isVisible());
    UiGrab::Save(form.grab(), QStringLiteral("wizard_page4_usa.png"));
}

} // namespace

} // namespace wizard_ui_cadwizardfrm_test_file
