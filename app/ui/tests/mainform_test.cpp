/*
 * Drives the application's main window on a real application core and checks what comes of its
 * menu items, tool buttons, keys, file drops and result pages. The fixture builds the core, then
 * the window on top of it, and swaps the hooks for ending the program and starting another
 * instance for a counter and a list. A test typically triggers a command, has a prepared function
 * answer the modal dialog that opens, and reads the outcome back from the core, the widgets, the
 * shown messages or the written files. Message boxes are answered through the base fixture's sink,
 * so the answer is set before the command that asks. Later tests compare painted widgets pixel by
 * pixel and check economy figures against sums worked out by hand.
 */
#include "facility/ui/formfacilityinformation.h"
#include "app/calccommands.h"
#include "app/documentplots.h"
#include "app/tests/appfixture.h"
#include "app/ui/aboutbox.h"
#include "app/ui/autosavesettingfrm.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/resultpages.h"
#include "app/ui/tests/paybackbyhand.h"
#include "cadview/ui/framecadview.h"
#include "core/moneyscale.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "economics/ui/ecofukadenfrm.h"
#include "economics/econo.h"
#include "economics/monthlycharges.h"
#include "economics/ui/costaccountingfrm.h"
#include "economics/ui/formcurrencysetting.h"
#include "model/buttaimanager.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "equipment/moduledatabase.h"
#include "model/setubi.h"
#include "reports/ui/reportlibrarycalls.h"
#include "yield/headlessrundisplay.h"
#include "graphs/economygraphs.h"
#include "iv/ui/wattiv.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "model/build.h"
#include "yield/timeseries.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

namespace app_ui_mainform_test_file {

namespace {

using namespace AppTest;

// Shares its name with neither the window class nor its header: the window under test is
// App::TMainForm, held in the member below. A fresh core and window are built for each test, so
// edits, prices and hooks set on them do not carry over, while global state such as the program
// state or the active locale does not belong to them.
class MainForm : public TAppFixture {
protected:
    // The core finishes initialising before the window is constructed on it, and the hooks are set
    // before the window is shown. Events are processed once at the end so that the window is laid
    // out and visible when the test body starts.
    MainForm() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        // Exit is counted instead of carried out; the window therefore lives on after a confirmed
        // exit, and tests can go on using it.
        window->Terminate = [this] { ++terminated; };
        window->StartInstance = [this](const QString& document) { started.push_back(document); };
        window->show();
        QApplication::processEvents();
    }
    // Destroys the window while the counter and the list are still alive. Left to the members' own
    // order, both would go before the window, and the two hooks, which capture this fixture, could
    // then reach destroyed members.
    ~MainForm() override { window.reset(); }

    // Gives null for a name that has no action; tests that walk over mixed names rely on this to
    // tell menu items from tool buttons.
    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    // Dereferences the action without a check, so the name has to be that of an existing item.
    void Trigger(const char* name) const { Item(name)->trigger(); }
    // A document with one building, written at the path.
    void WriteDocument(const std::string& path) {
        // A core of its own writes the file, so the window's core neither opens a document nor
        // becomes modified by the preparation.
        App::TApplicationCore writer;
        writer.FinishInitialising();
        writer.FileNew();
        Tbuild building;
        building.SetDefaultShape();
        writer.GetDocument()->AddObject(&building);
        // A fatal assertion ends this helper but not the test that called it; the caller carries
        // on and fails later, when it opens the file.
        ASSERT_TRUE(writer.WriteDocument(path));
    }
    // Runs the action while the next modal dialog opening is answered by
    // the function; returns the dialog's object name.
    QString WithModal(const std::function<void()>& action,
                      const std::function<void(QWidget*)>& answer) {
        // The answer has to be in place before the action runs, because a modal dialog blocks
        // inside the action until it is closed. For the same reason the answer function must close
        // the dialog, or the call would not return.
        TestDriver::TModalAnswers answers({answer});
        action();
        return answers.First();
    }
    // Needs an open document, since the pointer is used unchecked.
    std::size_t ObjectCount() const { return core.GetDocument()->GetObjectNames().size(); }

    // Declared before the window because the window is constructed on it and must not outlive it.
    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    // How often the window has asked for the program to end; a test that runs through several ways
    // out sets it back to zero itself.
    int terminated = 0;
    // Paths handed over for new instances, in the order of the requests.
    QStringList started;
};

// Widgets are found by object name and type together. A widget that keeps its name but changes its
// class would fail here too, as the second list accepts tool buttons alone. Several tests below
// look up their paint boxes and pages by these same names.
TEST_F(MainForm, CarriesTheDesignNames) {
    for (const char* name :
         {"Vsmr_Page",       "Zuzi_sht",           "IV_sht",          "Watt_sht",
          "Eco_sht",         "EconomicsChart_PC",  "Sht_YearlyGraph", "Sht_RecovGraph",
          "Sht_ChargeGraph", "Frame3dCad",         "Zuzi_pnl",        "TimeTrackBar_hm",
          "TimeTrackBar_md", "TimeTrackBar_pnl",   "CAD_x_sclb",      "CAD_y_sclb",
          "StatusBar",       "cover_illustration", "IV_Pb",           "WattGraph_Pb",
          "YearlyGraph_Pb",  "RecoveryGraph_Pb",   "ChargeGraph_Pb"}) {
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    for (const char* name : {"TBtnNew", "TBtnFileOpen", "TBtnFileClose", "TBtnFileSave",
                             "TBtnPrint", "TBtnUndo", "TBtnRedo", "TBtnBig", "TBtnKiseki",
                             "TBtnIVCal", "TBtnPowerCal", "TBtnCostConfig", "TBtnEcoCal"}) {
        EXPECT_NE(window->findChild<QToolButton*>(QString::fromLatin1(name)), nullptr) << name;
    }
    App::ForEachMenuStateItem([&](std::string_view item) {
        // The view carries a length and need not end in a zero byte, so the length is passed on
        // instead of handing over the bare pointer.
        const QString name = QString::fromLatin1(item.data(), static_cast<int>(item.size()));
        EXPECT_NE(window->Item(name), nullptr) << item;
    });
}

// Walks through three states in turn: no document, a new document, and a new document with the
// editing lock on. Buttons are checked for two separate things, being shown and being enabled.
TEST_F(MainForm, MenuStatesFollowTheDocumentAndLeaveUnbuiltCommandsOff) {
    // No document: only File New, File Open, Exit, the settings and help items.
    EXPECT_TRUE(Item("FileNewItem")->isEnabled());
    EXPECT_TRUE(Item("FileOpenItem")->isEnabled());
    EXPECT_TRUE(Item("ApplicationExitItem")->isEnabled());
    EXPECT_TRUE(Item("SettingForAutoSaveItem")->isEnabled());
    EXPECT_TRUE(Item("VersionInfoItem")->isEnabled());
    EXPECT_FALSE(Item("FileSaveItem")->isEnabled());
    EXPECT_FALSE(Item("TimeBarItem")->isEnabled());
    EXPECT_FALSE(Item("PowerCalcItem")->isEnabled());
    // Undo is hidden while there is no document, whereas the save button stays in place and is
    // merely disabled.
    EXPECT_FALSE(window->IsButtonShown(QStringLiteral("TBtnUndo")));
    EXPECT_FALSE(window->Button(QStringLiteral("TBtnFileSave"))->isEnabled());

    Trigger("FileNewItem");
    ASSERT_TRUE(core.IsDocumentOpen());
    EXPECT_TRUE(Item("FileSaveItem")->isEnabled());
    EXPECT_TRUE(Item("FileCloseItem")->isEnabled());
    EXPECT_TRUE(Item("TimeBarItem")->isEnabled());
    EXPECT_TRUE(window->Button(QStringLiteral("TBtnFileSave"))->isEnabled());
    EXPECT_TRUE(window->IsButtonShown(QStringLiteral("TBtnUndo")));
    // This button belongs to the I-V page, which is not the one in front after File New.
    EXPECT_FALSE(window->IsButtonShown(QStringLiteral("TBtnIVCal")));
    // Commands of subsystems this build lacks stay off in every state.
    for (const QString& name : window->UnbuiltItems()) {
        // The list mixes menu items and tool buttons. A name without an action is looked up as a
        // button instead, so both kinds are covered by one loop.
        if (QAction* action = window->Item(name)) {
            EXPECT_FALSE(action->isEnabled()) << name.toStdString();
        } else {
            EXPECT_FALSE(window->Button(name)->isEnabled()) << name.toStdString();
        }
    }
    EXPECT_TRUE(Item("ConditionsListItem")->isEnabled());
    EXPECT_TRUE(Item("TotalPrintSetUpItem")->isEnabled()); // prints to PDF without a printer
    EXPECT_FALSE(Item("PrintLocusItem")->isEnabled());
    // These two are hidden altogether, unlike the locus printing item above, which is checked for
    // being disabled.
    EXPECT_FALSE(Item("HanshaItem")->isVisible());
    EXPECT_FALSE(Item("StartDemoItem")->isVisible());

    // The lock is followed by an explicit recomputation of the states before they are read.
    // Commands that touch the document go off with it, while the auto-save settings, which do not
    // depend on the document, stay on.
    window->SetEditingLock(true);
    window->UpdateMenuStates();
    EXPECT_FALSE(Item("FileNewItem")->isEnabled());
    EXPECT_FALSE(Item("TimeBarItem")->isEnabled());
    EXPECT_TRUE(Item("SettingForAutoSaveItem")->isEnabled());
}

TEST_F(MainForm, SettingsItemsOpenWhatTheyName) {
    // The settings items open what they name.
    const std::pair<const char*, const char*> dialogs[] = {
        {"CADColorSettingsItem", "Color_Select_CAD_frm"},
        {"PVModuleDatabaseItem", "PV_Module_DataBase_frm"},
        {"InverterDatabaseItem", "Inverter_DataBase_frm"}};
    for (const auto& [name, dialog] : dialogs) {
        // A structured binding cannot be captured by a lambda in C++17, so the name is copied to
        // an ordinary variable for the lambda below.
        const char* item = name;
        ASSERT_TRUE(Item(item)->isEnabled()) << item;
        // Rejecting the dialog lets the trigger return; what remains to compare is the object name
        // of the dialog that came up.
        const QString seen = WithModal(
            [&] { Trigger(item); }, [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        EXPECT_EQ(seen, QString::fromLatin1(dialog)) << item;
    }
}

// The currency name is put straight into the economy engine, without going through the currency
// dialog, and each editor must pick it up when it opens.
TEST_F(MainForm, TheDatabaseEditorsPriceInTheProjectsCurrency) {
    Trigger("FileNewItem");
    core.GetEcono().GetCurrency(1).CurrencyName = "euros";
    const struct {
        const char* item;
        const char* grid;
    } editors[] = {{"PVModuleDatabaseItem", "ModulesGrid"},
                   {"InverterDatabaseItem", "InvDataGrid"}};
    for (const auto& editor : editors) {
        // Set from inside the answer function and judged after the dialog has closed, so it has to
        // live outside the lambda.
        bool priced = false;
        WithModal([&] { Trigger(editor.item); },
                  [&](QWidget* modal) {
                      auto* grid = modal->findChild<TStringGrid*>(QString::fromLatin1(editor.grid));
                      // With no grid of that name the loop does not run at all and the flag stays
                      // false, so a renamed grid shows up as a failed expectation and not as a
                      // crash. The cell is addressed by column first, so this scans row 1 across
                      // the columns for the unit in brackets.
                      for (int col = 0; grid && col < grid->columnCount(); ++col) {
                          priced = priced || grid->Cells(col, 1) == "[euros]";
                      }
                      static_cast<QDialog*>(modal)->reject();
                  });
        EXPECT_TRUE(priced) << editor.item;
    }
}

// Visits the I-V, economy and CAD pages in turn and samples buttons that must appear and buttons
// that must not. Being shown depends on the page in front, so each group of checks follows its own
// page change.
TEST_F(MainForm, PagesShowTheirOwnToolButtons) {
    Trigger("FileNewItem");
    window->SetActivePage(App::TMainForm::kIvPage);
    EXPECT_TRUE(window->IsButtonShown(QStringLiteral("TBtnIVCal")));
    EXPECT_FALSE(window->IsButtonShown(QStringLiteral("TBtnUndo")));
    EXPECT_FALSE(window->IsButtonShown(QStringLiteral("ToolButton2")));
    window->SetActivePage(App::TMainForm::kEconomyPage);
    EXPECT_TRUE(window->IsButtonShown(QStringLiteral("TBtnCostConfig")));
    // The economy calculation has a button in the window, yet the economy page does not show it.
    EXPECT_FALSE(window->IsButtonShown(QStringLiteral("TBtnEcoCal")));
    window->SetActivePage(App::TMainForm::kCadPage);
    EXPECT_TRUE(window->IsButtonShown(QStringLiteral("TBtnKiseki")));
    EXPECT_TRUE(window->IsButtonShown(QStringLiteral("ToolButton2")));
}

// A tool button a page shows runs its command: none is shown without one.
TEST_F(MainForm, EveryShownToolButtonIsBound) {
    Trigger("FileNewItem");
    for (const int page : {App::TMainForm::kCadPage, App::TMainForm::kIvPage,
                           App::TMainForm::kPowerPage, App::TMainForm::kEconomyPage}) {
        window->SetActivePage(page);
        int shown = 0;
        // Asks the tool bar itself for its buttons instead of using a fixed list, so a button
        // added later is covered without a change here.
        for (QToolButton* button : window->ToolBar->findChildren<QToolButton*>()) {
            const QString name = button->objectName();
            // Qt puts buttons of its own into a tool bar, such as the one that unfolds hidden
            // entries; they are nameless or carry the qt_ prefix and run no command of the
            // application.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
                !window->IsButtonShown(name)) {
                continue;
            }
            ++shown;
            EXPECT_TRUE(window->IsBuilt(name)) << page << " " << name.toStdString();
        }
        // Without this lower bound the loop would pass on a page that shows nothing.
        EXPECT_GT(shown, 3) << page;
    }
}

// The relocation button opens the relocation window as its menu item does.
TEST_F(MainForm, TheRelocateButtonOpensTheRelocationWindow) {
    Trigger("FileNewItem");
    Tbuild building;
    building.SetDefaultShape();
    core.GetDocument()->AddObject(&building);
    window->SetActivePage(App::TMainForm::kCadPage);
    QToolButton* button = window->findChild<QToolButton*>(QStringLiteral("TBtnReLocate"));
    ASSERT_NE(button, nullptr);
    // A click on a disabled button does nothing, so this is settled first; otherwise the failure
    // would look like a missing dialog.
    ASSERT_TRUE(button->isEnabled());
    const QString opened =
        WithModal([&] { button->click(); }, [](QWidget* modal) { modal->close(); });
    EXPECT_EQ(opened, QStringLiteral("FormLocate"));
}

// Checks which two results the page's upper and lower boxes select after the number of results has
// changed. The lower box and its label appear from three results on.
TEST_F(MainForm, TheIvPageOffersItsInverterResults) {
    Trigger("FileNewItem");
    // A reference into the engine: assigning to it changes what the page finds the next time it is
    // entered.
    std::vector<TivAns>& answers = core.GetIV().Answers;
    // Each row holds the new number of results, the choices made before among four, and the
    // choices expected afterwards; -1 is an empty selection. In {3, 3, 0, 0, 1} the earlier upper
    // choice 3 no longer exists among three results and becomes 0, and the lower one, which was 0,
    // becomes 1. In {3, 2, 0, 2, 0} both choices still exist and are kept.
    const struct {
        int results;
        int upperBefore, lowerBefore;
        int upper, lower;
        bool shown;
    } cases[] = {
        {0, 0, 0, -1, -1, false}, {1, 0, 0, 0, -1, false}, {2, 1, 0, 0, 1, false},
        {3, 2, 0, 2, 0, true},    {3, 3, 0, 0, 1, true},   {4, 3, 2, 3, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        // The earlier choice among four results.
        answers.assign(4, TivAns());
        // Leaving for the CAD page and coming back makes the I-V page take in the changed results;
        // setting the page that is already in front would not be a change.
        window->SetActivePage(App::TMainForm::kCadPage);
        window->SetActivePage(App::TMainForm::kIvPage);
        // The choices can be set because the boxes hold four entries at this point, whatever the
        // previous case left behind.
        window->Cal_kekka_u_CB->setCurrentIndex(c.upperBefore);
        window->Cal_kekka_d_CB->setCurrentIndex(c.lowerBefore);
        // From here on the case itself runs: the results shrink, or stay at four, while the boxes
        // still hold the old choices.
        answers.assign(static_cast<std::size_t>(c.results), TivAns());
        window->SetActivePage(App::TMainForm::kCadPage);
        window->SetActivePage(App::TMainForm::kIvPage);
        EXPECT_EQ(window->Cal_kekka_u_CB->count(), c.results);
        EXPECT_EQ(window->Cal_kekka_u_CB->currentIndex(), c.upper);
        EXPECT_EQ(window->Cal_kekka_d_CB->currentIndex(), c.lower);
        EXPECT_EQ(window->Cal_kekka_lbl->isVisible(), c.shown);
        EXPECT_EQ(window->Cal_kekka_d_CB->isVisible(), c.shown);
    }
    // Relies on the last case leaving four results in the box. The entries count from one, so
    // index 3 reads PCS4.
    EXPECT_EQ(window->Cal_kekka_u_CB->itemText(3), QStringLiteral("PCS4"));
}

// One building is added and its undo is tried three times: on the I-V page and under the lock the
// object count stays 1, on the unlocked CAD page it falls to 0. Redo brings it back to 1, and the
// tool button undoes it again.
TEST_F(MainForm, UndoKeysActOnlyOnTheCadPageWithoutTheLock) {
    Trigger("FileNewItem");
    Tbuild building;
    building.SetDefaultShape();
    core.GetDocument()->AddObject(&building);
    ASSERT_EQ(ObjectCount(), 1u);
    EXPECT_TRUE(window->Button(QStringLiteral("TBtnUndo"))->isEnabled());

    window->SetActivePage(App::TMainForm::kIvPage);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectCount(), 1u);

    window->SetActivePage(App::TMainForm::kCadPage);
    window->SetEditingLock(true);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectCount(), 1u);

    window->SetEditingLock(false);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectCount(), 0u);
    // With the single edit undone there is nothing left to undo, and the button is disabled
    // without an explicit update of the states.
    EXPECT_FALSE(window->Button(QStringLiteral("TBtnUndo"))->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ObjectCount(), 1u);
    window->Button(QStringLiteral("TBtnUndo"))->click();
    EXPECT_EQ(ObjectCount(), 0u);
}

// Follows one elevation through the keys: 30 is stored in slot 1, Ctrl+Up jumps to 90, and Ctrl+1
// returns to 30. The return has saved the view it left, so slot 0 now holds 90, and applying it
// replaces the 45 set in between.
TEST_F(MainForm, ViewKeysStoreAndApplyViewPoints) {
    Trigger("FileNewItem");
    Tkage& document = *core.GetDocument();
    document.SetViewElevation(30);
    // Slot 1 must start empty, or the check after the key press would prove nothing.
    ASSERT_FALSE(document.HasViewPoint(1));
    // Shift turns the 1 key into an exclamation mark on a US layout, and the window receives that
    // symbol as the key.
    QTest::keyClick(window.get(), Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(document.HasViewPoint(1));
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(document.GetViewElevation(), 90);
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(document.GetViewElevation(), 30);
    // Slot 0 kept the view before the jump, and Ctrl+Shift+0 applies it.
    document.SetViewElevation(45);
    // The closing parenthesis is the shifted 0 key. Unlike Ctrl+Shift+1, which stores a view, this
    // combination applies one.
    QTest::keyClick(window.get(), Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document.GetViewElevation(), 90);
}

TEST_F(MainForm, EscapeSetsTheAbortFlag) {
    // The flag is global and outlives the fixture. It is cleared first so that the key press is
    // what sets it, and again at the end so that no later calculation in this process finds itself
    // aborted.
    ProgramState().Abort = false;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(ProgramState().Abort);
    ProgramState().Abort = false;
}

// The day bar counts days from zero within the year and the time bar counts minutes from midnight.
// Moving either one changes the document's time at once.
TEST_F(MainForm, TimeBarsSetTheModelTime) {
    Trigger("FileNewItem");
    Tkage& document = *core.GetDocument();
    // The same bar value, 59, is the sixtieth day of the year: 31 days of January and 29 of
    // February reach 29 February in 2024, while in 2023 January and February have 59 days together
    // and the sixtieth is 1 March.
    const struct {
        int year;
        int month, day;
    } cases[] = {{2024, 2, 29}, {2023, 3, 1}};
    for (const auto& c : cases) {
        document.SetTime(Ttime(c.year, 6, 1, 9, 0, 0));
        window->SetTimeTrackBars();
        // 1 June is preceded by 151 days, or 152 in a leap year. The plain test for division by
        // four is enough for the two years used.
        EXPECT_EQ(window->TimeTrackBar_md->value(), 151 + (c.year % 4 == 0));
        Trigger("TimeBarItem");
        EXPECT_TRUE(window->TimeTrackBar_pnl->isVisible());
        window->TimeTrackBar_md->setValue(59);
        EXPECT_EQ(document.GetTime().GetMonth(), c.month) << c.year;
        EXPECT_EQ(document.GetTime().GetDay(), c.day) << c.year;
        // The item toggles the panel, so each round has to switch it off again for the next round
        // to start from a hidden panel.
        Trigger("TimeBarItem");
        EXPECT_FALSE(window->TimeTrackBar_pnl->isVisible());
    }
    // 765 minutes are 12 hours and 45 minutes. The panel is hidden at this point, and the bar
    // still acts on the document.
    window->TimeTrackBar_hm->setValue(765);
    EXPECT_EQ(document.GetTime().GetHour(), 12);
    EXPECT_EQ(document.GetTime().GetMinute(), 45);
    // The last day of the year is in reach.
    document.SetTime(Ttime(2024, 1, 1, 9, 0, 0));
    window->SetTimeTrackBars();
    Trigger("TimeBarItem");
    // Day 366 of the leap year 2024 must be reachable; a range laid out for 365 days would stop at
    // 30 December.
    window->TimeTrackBar_md->setValue(window->TimeTrackBar_md->maximum());
    EXPECT_EQ(document.GetTime().GetMonth(), 12);
    EXPECT_EQ(document.GetTime().GetDay(), 31);
}

// One function serves several kinds of progress message. Zero with a maximum starts a run, one
// with a zero maximum moves a step, a position with a maximum sets that position, and two zeros
// reset. The result tells whether progress is still running.
TEST_F(MainForm, StatusBarProgressFollowsItsMessages) {
    EXPECT_TRUE(window->UpdateProgress(0, 10));
    EXPECT_TRUE(window->IsProgressShown());
    EXPECT_EQ(window->ProgressMaximum(), 10);
    EXPECT_EQ(window->StatusBar->PanelText(0), QStringLiteral("Processing..."));
    // Nine steps out of ten leave the display running; the tenth, below, reaches the maximum,
    // returns false and clears both the bar and the text.
    for (int i = 1; i < 10; ++i) {
        EXPECT_TRUE(window->UpdateProgress(1, 0)) << i;
    }
    EXPECT_FALSE(window->UpdateProgress(1, 0));
    EXPECT_FALSE(window->IsProgressShown());
    EXPECT_EQ(window->ProgressPosition(), 0);
    EXPECT_TRUE(window->StatusBar->PanelText(0).isEmpty());
    // An absolute position, then the reset.
    EXPECT_TRUE(window->UpdateProgress(3, 4));
    EXPECT_EQ(window->ProgressPosition(), 3);
    EXPECT_FALSE(window->UpdateProgress(0, 0));
    EXPECT_FALSE(window->IsProgressShown());
}

// The settings file serves as the witness of a completed close. It is removed before a close under
// test, so its presence afterwards shows that this very close wrote it.
TEST_F(MainForm, ClosingAsksOnlyWhenUnsavedAndOffersToSave) {
    const std::string settings = App::TApplicationCore::UserSettingPath();
    // Without a document the window closes without a question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Messages().empty());
    // Closing with no document open leaves no settings file behind.
    EXPECT_FALSE(Exists(settings));

    // A close only hides the window here, so the same object is shown again for the next part.
    window->show();
    Trigger("FileNewItem");
    // Nothing unsaved: no question, and the settings are written.
    fs::remove(settings);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Exists(settings));

    window->show();
    Tbuild building;
    building.SetDefaultShape();
    core.GetDocument()->AddObject(&building); // an edit
    fs::remove(settings);
    sink_.Answer(Message::mrCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(Messages().size(), 1u);
    // A cancelled close must not write the settings either.
    EXPECT_FALSE(Exists(settings));

    // Yes saves first; a save that was cancelled keeps the window.
    core.AskSavePath = [](const std::string&) { return std::string(); };
    sink_.Answer(Message::mrYes);
    EXPECT_FALSE(window->close());
    // The failed save leaves the document marked as modified, so the next close asks again instead
    // of dropping the edit.
    EXPECT_TRUE(core.IsDocumentModified());
    EXPECT_EQ(Messages().size(), 2u);
    core.AskSavePath = [this](const std::string&) { return Work("closing.vsm"); };
    sink_.Answer(Message::mrYes);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(core.IsDocumentModified());
    EXPECT_TRUE(Exists(Work("closing.vsm")));
    EXPECT_TRUE(Exists(settings));
    // The four are the cancelled question, the question whose save came to nothing, the question
    // answered with Yes, and the notice of the save that succeeded.
    EXPECT_EQ(Messages().size(), 4u) << "the question, then the save's own notice";
}

// File > Exit asks once, the same question as closing, and only when something
// is unsaved; the application's closing of its windows that follows asks nothing.
TEST_F(MainForm, ExitAsksOnceAndOnlyWhenUnsaved) {
    const std::string settings = App::TApplicationCore::UserSettingPath();
    Trigger("FileNewItem");
    // Nothing has been edited since the document was created, so the exit goes through without a
    // message.
    Trigger("ApplicationExitItem");
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(Messages().empty());

    Tbuild building;
    building.SetDefaultShape();
    core.GetDocument()->AddObject(&building); // an edit
    sink_.Answer(Message::mrCancel);
    Trigger("ApplicationExitItem");
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(Messages().size(), 1u);
    // The question is recognised by the Japanese word for ending the program, which sets it apart
    // from the question asked before replacing a document.
    EXPECT_NE(Messages()[0].find("終了"), std::string::npos) << Messages()[0];

    // Removed here so that the last check covers both the exit and the close that follows it.
    fs::remove(settings);
    sink_.Answer(Message::mrNo); // quit without saving
    Trigger("ApplicationExitItem");
    EXPECT_EQ(terminated, 2);
    EXPECT_EQ(Messages().size(), 2u);
    // The confirmed exit is remembered by the window. Without that, the document, which is still
    // modified, would bring up the question again.
    EXPECT_TRUE(window->close()) << "the windows close without a second question";
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(Exists(settings)) << "this way out writes no settings file";
}

// A file with another extension is refused quietly: the result is false, no document opens and no
// message appears. The renamed copy shows that the capitals in the extension make no difference.
TEST_F(MainForm, OpensDocumentsByTheirExtensionInAnyCase) {
    WriteDocument(Work("plan.vsm"));
    Put(Work("notes.txt"), "text");
    EXPECT_FALSE(window->OpenDocumentFile(QString::fromStdString(Work("notes.txt"))));
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_TRUE(Messages().empty());

    EXPECT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("plan.vsm"))));
    EXPECT_TRUE(core.IsDocumentOpen());
    EXPECT_EQ(ObjectCount(), 1u);
    // Opening swaps the cover picture for the pages, and the title takes up the path.
    EXPECT_TRUE(window->Vsmr_Page->isVisible());
    EXPECT_FALSE(window->cover_illustration->isVisible());
    EXPECT_TRUE(window->windowTitle().contains(QString::fromStdString(Work("plan.vsm"))));
    EXPECT_TRUE(Item("FileSaveItem")->isEnabled());

    fs::rename(Work("plan.vsm"), Work("upper.VSM"));
    EXPECT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("upper.VSM"))));
}

// In the second drop b.vsm is the first document and opens in this window, notes.txt is passed
// over, and c.vsm and a.vsm go to new instances in the order they were dropped.
TEST_F(MainForm, DropOpensTheFirstDocumentHereAndTheOthersInNewInstances) {
    WriteDocument(Work("a.vsm"));
    WriteDocument(Work("b.vsm"));
    WriteDocument(Work("c.vsm"));
    Put(Work("notes.txt"), "text");
    window->DropFiles(
        {QString::fromStdString(Work("notes.txt")), QString::fromStdString(Work("a.vsm"))});
    // A file that is no document does not use up the place of the first one: a.vsm opens here
    // although it came second in the list.
    EXPECT_EQ(core.GetDocumentPath(), Work("a.vsm"));
    EXPECT_TRUE(started.isEmpty());

    sink_.Answer(Message::mrYes); // the edits of a.vsm may go
    window->DropFiles(
        {QString::fromStdString(Work("b.vsm")), QString::fromStdString(Work("notes.txt")),
         QString::fromStdString(Work("c.vsm")), QString::fromStdString(Work("a.vsm"))});
    EXPECT_EQ(core.GetDocumentPath(), Work("b.vsm"));
    // The next starts wait on a timer, the window keeps running.
    EXPECT_EQ(started, QStringList{QString::fromStdString(Work("c.vsm"))});
    // Keeps processing events until the second start has been recorded or the wait runs out. A
    // plain comparison would come too early, since the timer fires from the event loop.
    QTRY_COMPARE(started.size(), 2);
    EXPECT_EQ(started.back(), QString::fromStdString(Work("a.vsm")));
}

// Every way the window closes or replaces an edited project asks the one
// question (Save, Don't save, Cancel), Exit and the window's close in their
// own words: Cancel keeps the project with its edits, Don't save goes on
// without saving, Save saves first.
TEST_F(MainForm, EveryPathThatReplacesAnEditedProjectAsksTheOneQuestion) {
    WriteDocument(Work("a.vsm"));
    WriteDocument(Work("b.vsm"));
    // The file's bytes before any edit, used to restore the file for each round and to prove that
    // nothing was saved.
    const std::string original = Bytes(Work("a.vsm"));
    core.AskOpenPath = [this](const std::string&) { return Work("b.vsm"); };
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    // The expected texts come from the loaded translation, with its escaped line breaks turned
    // into real ones and the document's path on a last line, so the test follows the wording in
    // use.
    const std::string replacing =
        UnescapeNewlines(texts.Message.SaveBeforeReplacing) + "\n" + Work("a.vsm");
    const std::string exiting =
        UnescapeNewlines(texts.Message.SaveBeforeExit) + "\n" + Work("a.vsm");
    // Brings about the same start for each path: the untouched file on disk, opened, with a second
    // building added to the one it contains. The count of two tells the edited project from the
    // stored one.
    const auto openEdited = [&] {
        Put(Work("a.vsm"), original);
        ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("a.vsm"))));
        Tbuild building;
        building.SetDefaultShape();
        core.GetDocument()->AddObject(&building); // an edit
        ASSERT_EQ(ObjectCount(), 2u);
    };
    // One way of leaving an edited project: how to run it, what it must ask and how to see that it
    // went through.
    struct TPath {
        const char* name;
        std::function<void()> run;
        // Refers to one of the two texts built above instead of holding a copy, so those texts
        // have to outlive the list of paths.
        const std::string& question;
        // What Don't save leads to.
        std::function<bool()> replaced;
    };
    const std::vector<TPath> paths = {
        {"New", [&] { Trigger("FileNewItem"); }, replacing,
         [&] { return core.IsNewDocument(); }},
        {"the wizard's new project",
         [&] {
             // Switched on for this one command and off again right after it, so that the paths
             // that follow do not meet the wizard.
             window->WizardOnFileNew = true;
             Trigger("FileNewItem");
             window->WizardOnFileNew = false;
         },
         replacing, [&] { return core.IsNewDocument(); }},
        {"Open", [&] { Trigger("FileOpenItem"); }, replacing,
         [&] { return core.GetDocumentPath() == Work("b.vsm"); }},
        {"a drop", [&] { window->DropFiles({QString::fromStdString(Work("b.vsm"))}); }, replacing,
         [&] { return core.GetDocumentPath() == Work("b.vsm"); }},
        {"Close", [&] { Trigger("FileCloseItem"); }, replacing,
         [&] { return !core.IsDocumentOpen(); }},
        {"the window's close", [&] { window->close(); }, exiting,
         [&] { return !window->isVisible(); }},
        // Last: once confirmed, the window's close asks no more.
        {"Exit", [&] { Trigger("ApplicationExitItem"); }, exiting,
         [&] { return terminated == 1; }},
    };
    // A dialog the path opens once it goes on (the wizard's) is cancelled.
    const auto run = [&](const TPath& path) {
        WithModal(path.run, [](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
    };
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.name);
        // The counter and the visibility are what two of the paths are judged by, so both are put
        // back before each round.
        terminated = 0;
        window->show();
        openEdited();
        // Counted after the document has been opened and edited, so that a message from the
        // preparation does not enter into the comparison.
        std::size_t shown = Messages().size();
        sink_.Answer(Message::mrCancel);
        run(path);
        // Fatal, because the next line reads the last message and needs one to be there.
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), path.question);
        EXPECT_EQ(core.GetDocumentPath(), Work("a.vsm"));
        EXPECT_EQ(ObjectCount(), 2u);
        EXPECT_TRUE(core.IsDocumentModified());
        // The same predicate must be false after Cancel and true after Don't save; this first
        // check rules out one that holds from the start.
        EXPECT_FALSE(path.replaced());

        // Don't save: on without saving, and nothing more asked.
        shown = Messages().size();
        sink_.Answer(Message::mrNo);
        run(path);
        EXPECT_EQ(Messages().size(), shown + 1);
        EXPECT_TRUE(path.replaced());
        // The project was given up without a trace of the edit reaching the file.
        EXPECT_EQ(Bytes(Work("a.vsm")), original);
    }
    // Save: saved first, then replaced.
    window->show();
    // The loop has proved the other two answers on each path; saving is tried once, on Open, with
    // the stored file put back first.
    openEdited();
    sink_.Answer(Message::mrYes);
    Trigger("FileOpenItem");
    EXPECT_EQ(core.GetDocumentPath(), Work("b.vsm"));
    // The bytes differ because the second building was written before b.vsm took the document's
    // place.
    EXPECT_NE(Bytes(Work("a.vsm")), original);
    ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("a.vsm"))));
    EXPECT_EQ(ObjectCount(), 2u) << "the edit was saved";
}

// New, Open, a drop and Exit ask whether the changes may go only when the
// document holds changes a save would keep: never on a document just created,
// opened or saved.
TEST_F(MainForm, OnlyChangesASaveWouldKeepAreAskedAbout) {
    WriteDocument(Work("a.vsm"));
    WriteDocument(Work("b.vsm"));
    core.AskOpenPath = [this](const std::string&) { return Work("b.vsm"); };
    core.AskSavePath = [this](const std::string&) { return Work("saved.vsm"); };
    const auto edit = [this] {
        Tbuild building;
        building.SetDefaultShape();
        core.GetDocument()->AddObject(&building);
    };
    struct TCase {
        const char* state;
        std::function<void()> reach;
        bool asks;
    };
    const std::vector<TCase> cases = {
        {"created", [&] { Trigger("FileNewItem"); }, false},
        {"opened", [&] { window->OpenDocumentFile(QString::fromStdString(Work("a.vsm"))); },
         false},
        {"saved", [&] { Trigger("FileNewItem"); edit(); Trigger("FileSaveItem"); }, false},
        {"edited", [&] { window->OpenDocumentFile(QString::fromStdString(Work("a.vsm"))); edit(); },
         true},
    };
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"New", [&] { Trigger("FileNewItem"); }},
        {"Open", [&] { Trigger("FileOpenItem"); }},
        {"drop", [&] { window->DropFiles({QString::fromStdString(Work("b.vsm"))}); }},
        {"Exit", [&] { Trigger("ApplicationExitItem"); }},
    };
    for (const TCase& c : cases) {
        for (const auto& [name, command] : commands) {
            // The state is set up again for each command, since the one before may have replaced
            // the document.
            c.reach();
            QApplication::processEvents();
            ASSERT_TRUE(core.IsDocumentOpen()) << c.state;
            // Taken after the state is reached, because reaching it can bring up messages of its
            // own, such as the notice of a save.
            const std::size_t shown = Messages().size();
            sink_.Answer(Message::mrCancel); // a question keeps the document
            command();
            EXPECT_EQ(Messages().size(), shown + (c.asks ? 1 : 0)) << c.state << " " << name;
        }
    }
}

// The client's name is typed into the dialog, confirmed, saved and read back. As the document is
// opened again from the file before the last check, the name found there comes from the file and
// not from memory.
TEST_F(MainForm, FacilityInformationIsEditedAndSurvivesSaveAndReopen) {
    WriteDocument(Work("facility.vsm"));
    ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("facility.vsm"))));
    // A freshly opened document is unmodified, which makes the later check a result of the dialog
    // alone.
    ASSERT_FALSE(core.IsDocumentModified());
    ASSERT_TRUE(Item("FacilityInformationItem")->isEnabled());
    const QString opened = WithModal([&] { Trigger("FacilityInformationItem"); }, [](QWidget* modal) {
        auto* form = static_cast<TFormFacilityInformation*>(modal);
        static_cast<QLineEdit*>(form->Control(Facility::TFacilityControl::EditClient))
            ->setText(QStringLiteral("顧客A"));
        form->ButtonOk->click();
    });
    EXPECT_EQ(opened, QStringLiteral("FormFacilityInformation"));
    EXPECT_EQ(core.GetDocument()->FacilityInformation->ClientName, "顧客A");
    EXPECT_TRUE(core.IsDocumentModified());  // closing would ask to save
    ASSERT_TRUE(core.SaveDocument());
    ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("facility.vsm"))));
    EXPECT_EQ(core.GetDocument()->FacilityInformation->ClientName, "顧客A");
}

// What the report library saw of the document's facility record.
std::vector<std::string> g_reportedClients;
// The library's entry points are plain function pointers and cannot carry a capture, so the
// recorder finds the document through this global. It has to be set before the recorder is called.
Tkage* g_reportedDocument = nullptr;
// Takes the place of the library's print and preview calls. It reads the document's record at the
// moment of the call, which shows whether the typed values were in it while the library ran.
void RecordReportedClient(ReportObject) {
    g_reportedClients.push_back(g_reportedDocument->FacilityInformation->ClientName);
}

// The typed client must be in the document's record during the call and gone from it once the
// dialog is cancelled. This holds both when the report template is found and when the program
// folder does not exist.
TEST_F(MainForm, FacilityPrintAndPreviewShowTheTypedValuesAndLeaveTheDocumentsRecord) {
    Trigger("FileNewItem");
    core.GetDocument()->FacilityInformation->ClientName = "保存済み";
    const Report::TFacilityInformation stored = *core.GetDocument()->FacilityInformation;
    Report::Custom::TLibraryExports& exports = Report::Custom::LibraryExports();
    // The table of library calls is shared by its users, so its entries are kept here and put back
    // at the end.
    const Report::Custom::TLibraryExports linked = exports;
    exports.TemplatePrint = &RecordReportedClient;
    exports.TemplatePreview = &RecordReportedClient;
    g_reportedDocument = core.GetDocument();
    g_reportedClients.clear();
    // Compared again at the end: printing puts values into the record for a while, and this must
    // not leave the document marked as changed.
    const bool modified = core.IsDocumentModified();
    for (const char* folder : {VSM_DATA_DIR, "/no/such/folder"}) {
        SetProgramFolder(folder);
        const std::size_t shown = Messages().size();
        WithModal([&] { Trigger("FacilityInformationItem"); }, [](QWidget* modal) {
            auto* form = static_cast<TFormFacilityInformation*>(modal);
            static_cast<QLineEdit*>(form->Control(Facility::TFacilityControl::EditClient))
                ->setText(QStringLiteral("入力中"));
            form->ButtonPrint->click();
            form->ButtonPreview->click();
            form->ButtonCancel->click();
        });
        EXPECT_TRUE(*core.GetDocument()->FacilityInformation == stored) << folder;
        // Without the template each call says it cannot read it, and the
        // library is not called.
        EXPECT_EQ(Messages().size(), shown + (std::string(folder) == VSM_DATA_DIR ? 0 : 2)) << folder;
    }
    exports = linked;
    // Two folders and two buttons make four attempts, but only the folder with the template gets
    // as far as the library: one entry for print and one for preview.
    EXPECT_EQ(g_reportedClients, (std::vector<std::string>{"入力中", "入力中"}));
    EXPECT_EQ(core.IsDocumentModified(), modified);
}

// A new document has no file yet, so Save has to ask for one. Rejecting the dialog leaves the
// document new; answering it with a path writes the file and puts its name into the title.
TEST_F(MainForm, FileNewThenSaveAsksForAName) {
    Trigger("FileNewItem");
    ASSERT_TRUE(core.IsNewDocument());
    const QString dialog =
        WithModal([&] { Trigger("FileSaveItem"); },
                  [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialog, QStringLiteral("SaveDialog"));
    EXPECT_TRUE(core.IsNewDocument());

    const std::string target = Work("named.vsm");
    WithModal([&] { Trigger("FileSaveItem"); },
              TestDriver::FileAnswer(QString::fromStdString(target)));
    EXPECT_TRUE(Exists(target));
    EXPECT_FALSE(core.IsNewDocument());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("named.vsm")));
}

// On a document without edits, Close asks for a plain confirmation in which No keeps the document
// open. For an edited one the same answer means going on without saving, as the test of the
// replacing paths shows.
TEST_F(MainForm, FileCloseReturnsToTheCover) {
    Trigger("FileNewItem");
    sink_.Answer(Message::mrNo);
    Trigger("FileCloseItem");
    EXPECT_TRUE(core.IsDocumentOpen());
    sink_.Answer(Message::mrYes);
    Trigger("FileCloseItem");
    EXPECT_FALSE(core.IsDocumentOpen());
    EXPECT_TRUE(window->cover_illustration->isVisible());
    EXPECT_FALSE(window->Vsmr_Page->isVisible());
    EXPECT_FALSE(Item("FileSaveItem")->isEnabled());
    EXPECT_FALSE(window->Button(QStringLiteral("TBtnFileSave"))->isEnabled());
}

// Zooming is read off the view's width. It has to change on the CAD page of a document with a path
// and stay as it was when either condition is missing.
TEST_F(MainForm, TheWheelZoomsOnlyTheCadPageOfANamedDocument) {
    Trigger("FileNewItem");
    Tbuild building;
    building.SetDefaultShape();
    core.GetDocument()->AddObject(&building);
    window->resize(800, 698);
    QApplication::processEvents();
    const auto width = [&] { return core.GetDocument()->GetViewWidth(); };
    const auto wheel = [&] {
        const QPointF centre(window->Frame3dCad->width() / 2.0, window->Frame3dCad->height() / 2.0);
        // A delta of 120 is one notch of an ordinary wheel in Qt.
        QWheelEvent event(centre, window->Frame3dCad->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the CAD frame, even while another page is in front. The event therefore
        // arrives in each case, and it is the code behind it that has to ignore it.
        QApplication::sendEvent(window->Frame3dCad, &event);
    };
    window->Frame3dCad->grab(); // the first paint fits the view
    const double before = width();
    wheel();
    EXPECT_NE(width(), before);

    const double zoomed = width();
    window->SetActivePage(App::TMainForm::kIvPage);
    wheel();
    EXPECT_EQ(width(), zoomed);
    window->SetActivePage(App::TMainForm::kCadPage);
    // The CAD page is in front again, so the missing document path is the one thing left that can
    // hold the zoom back.
    core.SetDocumentPath("");
    wheel();
    EXPECT_EQ(width(), zoomed);
}

TEST_F(MainForm, TheCadPageShowsTheOpenDocument) {
    WriteDocument(Work("plan.vsm"));
    ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(Work("plan.vsm"))));
    window->resize(800, 698);
    QApplication::processEvents();
    const QImage frame = window->Frame3dCad->grab().toImage();
    // Distinct colours in the painted frame, sampled at every fourth pixel in both directions to
    // save time.
    std::set<QRgb> colours;
    for (int y = 0; y < frame.height(); y += 4) {
        for (int x = 0; x < frame.width(); x += 4) {
            colours.insert(frame.pixel(x, y));
        }
    }
    // More than the background: the model is drawn.
    EXPECT_GT(colours.size(), 3u);
    // Pictures for looking at are written only when this environment variable names a folder; an
    // ordinary run saves nothing here.
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        window->grab().save(QString::fromUtf8(folder) + QStringLiteral("/mainform.png"));
    }
}

// The settings file is written even when the dialog is cancelled, but auto-saving itself changes
// on OK alone.
TEST_F(MainForm, AutoSaveSettingsTakeEffectOnOkAndAreWrittenEitherWay) {
    const std::string settings = App::TApplicationCore::UserSettingPath();
    Trigger("FileNewItem");
    fs::remove(settings);
    WithModal([&] { Trigger("SettingForAutoSaveItem"); },
              [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(core.GetAutoSave().IsEnabled());
    EXPECT_TRUE(Exists(settings));

    const QString dialog = WithModal([&] { Trigger("SettingForAutoSaveItem"); },
                                     [](QWidget* modal) {
                                         auto* form =
                                             static_cast<App::TAutoSaveSetting_frm*>(modal);
                                         // The interval can be edited once auto-saving is ticked,
                                         // so the tick has to come before the value.
                                         EXPECT_FALSE(form->Interval_edt->isEnabled());
                                         form->Valid_chk->click();
                                         EXPECT_TRUE(form->Interval_edt->isEnabled());
                                         form->Interval_edt->setValue(3);
                                         form->OK_btn->click();
                                     });
    EXPECT_EQ(dialog, QStringLiteral("AutoSaveSetting_frm"));
    EXPECT_TRUE(core.GetAutoSave().IsEnabled());
    EXPECT_EQ(core.GetAutoSave().GetIntervalMinutes(), 3);
    // The backup of the open document was written at once.
    EXPECT_TRUE(Exists(core.GetAutoSave().GetBackupName()));
}

// The picture is looked for while a window is being constructed. The fixture's window was built
// before the file existed and stays without one, so a second window on the same core is needed to
// see it.
TEST_F(MainForm, StartsWithOrWithoutTheCoverPicture) {
    EXPECT_TRUE(window->cover_illustration->pixmap().isNull());
    fs::create_directories(ProgramFile("images"));
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(ProgramFile("images/SPLASH.bmp")), "BMP"));
    App::TMainForm second(core);
    EXPECT_FALSE(second.cover_illustration->pixmap().isNull());
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        second.show();
        QApplication::processEvents();
        second.grab().save(QString::fromUtf8(folder) + QStringLiteral("/cover.png"));
    }
}

// Three locales add their code to the version number, while JPN and USA show it bare. The box is
// 270 high for JPN and 290 for the other four.
TEST_F(MainForm, AboutBoxShowsTheEditionSuffixAndHeight) {
    App::ProgramValues().VersionText = "4.4.0.1";
    const struct {
        const char* locale;
        const char* version;
        int height;
    } cases[] = {{"JPN", "4.4.0.1", 270},
                 {"KOR", "4.4.0.1 KOR", 290},
                 {"ENG", "4.4.0.1 ENG", 290},
                 {"TWN", "4.4.0.1 TWN", 290},
                 {"USA", "4.4.0.1", 290}};
    for (const auto& c : cases) {
        // The locale is set before the box is built, and a new box is built for each case. As the
        // setting is global, it is put back to JPN after the loop.
        Platform::SetActiveLocale(c.locale);
        App::TAboutBox box(window.get());
        EXPECT_EQ(box.Lbl_Version->text(), QString::fromLatin1(c.version)) << c.locale;
        EXPECT_EQ(box.height(), c.height) << c.locale;
        // No picture has been installed yet; the same check turns around once the file is written
        // below.
        EXPECT_TRUE(box.ProgramIcon->pixmap().isNull());
    }
    Platform::SetActiveLocale("JPN");
    App::ProgramValues().VersionText.clear();
    {
        App::TAboutBox box(window.get());
        // With no version known the box says so instead of leaving the line empty.
        EXPECT_EQ(box.Lbl_Version->text(), QStringLiteral("バージョン情報なし"));
    }
    // The picture is found whatever the case of its folder.
    fs::create_directories(ProgramFile("Images"));
    QImage picture(163, 122, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(QString::fromStdString(ProgramFile("Images/version.bmp")), "BMP"));
    App::TAboutBox box(window.get());
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull());
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        box.grab().save(QString::fromUtf8(folder) + QStringLiteral("/aboutbox.png"));
        App::TAutoSaveSetting_frm settings(window.get(), core.GetAutoSave());
        settings.grab().save(QString::fromUtf8(folder) + QStringLiteral("/autosave.png"));
    }
    const QString opened =
        WithModal([&] { Trigger("VersionInfoItem"); },
                  [](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    EXPECT_EQ(opened, QStringLiteral("AboutBox"));
}

TEST_F(MainForm, HelpSaysWhenNoHelpFileIsInstalled) {
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(Showed(App::TMainForm::HelpFilePath()));
}

} // namespace

namespace {

TEST_F(MainForm, AShownDocumentGetsTheBuiltDialogsOnly) {
    Trigger("FileNewItem");
    Tkage* document = core.GetDocument();
    ASSERT_NE(document, nullptr);
    // Belongs to the first document. The second File New puts another document in its place, so
    // this reference is not used after it and the last check fetches the document again.
    const TDocumentDialogs& dialogs = document->Dialogs;
    EXPECT_TRUE(dialogs.IVParameterDialog);
    EXPECT_TRUE(dialogs.CircuitDialog);
    EXPECT_TRUE(dialogs.SiteAndWeatherDialog);
    EXPECT_TRUE(dialogs.PowerSettingsDialog);
    EXPECT_TRUE(document->EntityEditor);
    EXPECT_TRUE(dialogs.PanelDialog);
    EXPECT_TRUE(dialogs.WizardDialog);
    // A new document replaces the old one and gets them again.
    Trigger("FileNewItem");
    EXPECT_TRUE(core.GetDocument()->Dialogs.CircuitDialog);
}

} // namespace

namespace {

// The chart exists only while a run is open with the curve option on. Whether it can be seen is a
// separate matter, which depends on the shading and display settings.
TEST_F(MainForm, TheRunDisplayOpensTheLiveIvChartWithTheCurveOption) {
    Trigger("FileNewItem");
    App::TMainRunDisplay display(window.get(), core);
    TRunDisplaySettings settings;
    settings.shadowLinked = true;
    settings.inverterCount = 2;
    core.GetIV().GlobalCurveOption = false;
    display.Open(settings, Ttime());
    EXPECT_EQ(display.LiveIvChart(), nullptr);
    display.Close();

    core.GetIV().GlobalCurveOption = true;
    display.Open(settings, Ttime());
    ASSERT_NE(display.LiveIvChart(), nullptr);
    EXPECT_TRUE(display.LiveIvChart()->isVisible());
    display.Close();
    // Closing the run gives the chart up; each later Open makes it anew.
    EXPECT_EQ(display.LiveIvChart(), nullptr);

    // Fed but not shown with the display switched off or without shading.
    for (const auto& [linked, mode] : {std::pair{true, 1}, std::pair{false, 0}}) {
        // The first pair switches the display off with shading on, the second leaves the display
        // as it was in the visible case and takes the shading away. In both the chart must exist
        // and be hidden.
        settings.shadowLinked = linked;
        settings.displayMode = mode;
        display.Open(settings, Ttime());
        ASSERT_NE(display.LiveIvChart(), nullptr);
        EXPECT_FALSE(display.LiveIvChart()->isVisible());
        display.Close();
    }
}

} // namespace

namespace {

// Records of a day with PV power and irradiation by the hour up to the hour given.
std::vector<TDataEachTime> LiveDayRecords(int untilHour) {
    // Hour 0 is included, so untilHour = 11 gives twelve records and 23 gives the full
    // twenty-four.
    std::vector<TDataEachTime> records;
    for (int h = 0; h <= untilHour; ++h) {
        TDataEachTime record;
        record.chCount = kChannelCount;
        record.SetInverterCount(1);
        record.time = Ttime(2013, 8, 5, h, 0, 0);
        // Half a sine wave between 5 and 19 o'clock and zero outside it. At 12 o'clock the
        // argument is 7/14 of pi, so the factor is about 1 and the three channels reach 0.9, 3.6
        // and 3.5.
        const double s = h > 5 && h < 19 ? std::sin((h - 5) / 14.0 * 3.14159) : 0.0;
        record.SetValue(0, 0.9 * s, 0);
        record.SetValue(5, 3.6 * s, 0);
        record.SetValue(6, 3.5 * s, 0);
        records.push_back(record);
    }
    return records;
}

// Counts differing pixels over the area both images share, leaving the alpha byte out. A
// difference in size is not counted, so it takes a comparison of its own.
int LiveDayDifferences(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    }
    return n;
}

TEST_F(MainForm, TheLiveDayGraphDrawsOnThePowerPage) {
    Trigger("FileNewItem");
    SetProgramFolder(VSM_DATA_DIR);
    auto* display =
        dynamic_cast<App::TMainRunDisplay*>(window->CalcCommands().Dialogs.RunDisplay());
    // The window's calculation commands must supply the very display class whose graph is examined
    // here; any other would give null.
    ASSERT_NE(display, nullptr);
    // The power page in front, as a run without shown side windows puts it.
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("Watt_sht")));
    window->resize(1000, 750);
    QApplication::processEvents();
    auto* box = window->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    TRunDisplaySettings settings;
    settings.selectedInverter = 0;
    settings.inverterCount = 1;
    display->Open(settings, Ttime(2013, 8, 5, 0, 0, 0));
    display->StartDay(Ttime(2013, 8, 5, 0, 0, 0));
    // The starting point for the comparisons: the graph at the start of the day, before any record
    // has been fed in.
    const QImage empty = display->DayGraph().Image();
    ASSERT_EQ(empty.size(), box->size());

    // The series grow with the steps of the day, drawn a few times a second
    // at most: here only when flushed.
    display->DayGraph().SetMinimumInterval(3600 * 1000);
    TItemData labels;
    std::vector<TDataEachTime> morning = LiveDayRecords(11);
    display->UpdateDayGraph(labels, morning.data(), morning.size(), 24);
    // New data alone must leave the image as it was; it changes when the pending drawing is
    // flushed.
    EXPECT_EQ(display->DayGraph().Image(), empty);
    display->DayGraph().Flush();
    const QImage half = display->DayGraph().Image();
    std::vector<TDataEachTime> day = LiveDayRecords(23);
    display->UpdateDayGraph(labels, day.data(), day.size(), 24);
    EXPECT_EQ(display->DayGraph().Image(), half);
    display->DayGraph().Flush();
    const QImage full = display->DayGraph().Image();
    const int halfDrawn = LiveDayDifferences(empty, half);
    EXPECT_GT(halfDrawn, 1000);
    // The afternoon has to add well over a thousand pixels to what the morning had drawn, so a
    // graph that stopped growing at noon would fail.
    EXPECT_GT(LiveDayDifferences(empty, full), halfDrawn + 1000);
    // The axes were drawn anew for the day's values.
    double top = 0.0;
    for (const Tgraph_view::t_y_jiku& axis : display->DayGraph().Controller().View()->y_jiku) {
        top = std::max(top, axis.max);
    }
    // 3.6 is the peak of the records at noon, so at least one axis has to reach that far.
    EXPECT_GE(top, 3.6);

    // The page's paint box shows the image while the run is open, then the
    // graph of the results (none here).
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    UiGrab::Save(shot, QStringLiteral("live_day_graph.png"));
    ASSERT_EQ(shot.size(), full.size());
    // A handful of pixels may differ between the painted widget and the image it is taken from.
    EXPECT_LT(LiveDayDifferences(shot, full), 10);
    display->Close();
    // Closing the run leaves the live image itself alone; what changes is that the paint box no
    // longer shows it.
    EXPECT_EQ(display->DayGraph().Image(), full);
    const QImage after = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(LiveDayDifferences(after, full), 1000);
}

} // namespace

namespace {

// Fixture economics: a year of months, twenty years of monthly recovery rows.
TEconomyGraphTables EconomyFixture() {
    // The rows are invented but smooth, so that each of the three graphs has clearly visible
    // shapes to draw.
    TEconomyGraphTables tables;
    for (int m = 0; m < 12; ++m) {
        Tch_data row;
        row.values[0] = 400 + 120 * std::sin(m / 11.0 * 3.14159);
        row.values[1] = 350 + 50 * std::cos(m / 11.0 * 6.28);
        row.values[2] = 80 + 10 * m;
        // Stored before the scaling below. push_back copies the row, so the yearly table keeps
        // 400, 400 and 80 for the first month while the charges get 40000, 40000 and 8000.
        tables.yearly.push_back(row);
        // Charges in yen, as large as a house's monthly bills.
        for (double& value : row.values) {
            value *= 100;
        }
        tables.charges.push_back(row);
    }
    for (int m = 0; m < 240; ++m) {
        Tch_data row;
        row.values[1] = 1500;
        row.values[2] = 9.0 * m;
        tables.monthly.push_back(row);
    }
    // Agrees with the rows above: the rising column is 9 times the month, 1494 at month 166 and
    // 1503 at month 167, the first to pass the constant 1500.
    tables.paybackMonths = 167;
    return tables;
}

// Counts exact matches with the alpha byte masked off, so the colour has to be given without
// alpha. Blended pixels at smoothed edges do not count.
int EconomyCount(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        }
    }
    return n;
}

// The I-V page draws the document's chart: its current axis title in red,
// the power axis title and legend in blue; suppressed, it paints nothing.
TEST_F(MainForm, TheIvPageDrawsTheDocumentsChartUnlessSuppressed) {
    Trigger("FileNewItem");
    SetProgramFolder(VSM_DATA_DIR);
    window->resize(1000, 750);
    window->SetActivePage(App::TMainForm::kIvPage);
    QApplication::processEvents();
    auto* box = window->findChild<QWidget*>(QStringLiteral("IV_Pb"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    UiGrab::Save(shot, QStringLiteral("iv_page.png"));
    EXPECT_GT(EconomyCount(shot, 0xFF0000), 50);
    EXPECT_GT(EconomyCount(shot, 0x0000FF), 50);

    window->ResultPages().PaintSuppressed = true;
    const QImage suppressed = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A box that paints nothing comes out white throughout, so the number of white pixels has to
    // equal the area.
    EXPECT_EQ(EconomyCount(suppressed, 0xFFFFFF), suppressed.width() * suppressed.height());
    window->ResultPages().PaintSuppressed = false;
}

TEST_F(MainForm, TheEconomyPagesDrawTheirGraphsFromTheTables) {
    Trigger("FileNewItem");
    SetProgramFolder(VSM_DATA_DIR);
    window->resize(1000, 750);
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(window->Eco_sht);
    const char* boxes[] = {"YearlyGraph_Pb", "RecoveryGraph_Pb", "ChargeGraph_Pb"};
    const char* sheets[] = {"Sht_YearlyGraph", "Sht_RecovGraph", "Sht_ChargeGraph"};
    // Without an economy engine the pages stay blank.
    window->EconomicsChart_PC->setCurrentIndex(0);
    QApplication::processEvents();
    auto* first = window->findChild<QWidget*>(QStringLiteral("YearlyGraph_Pb"));
    ASSERT_NE(first, nullptr);
    const QImage blank = first->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(EconomyCount(blank, 0xFFFFFF), blank.width() * blank.height());

    const TEconomyGraphTables tables = EconomyFixture();
    // The window gets a pointer to a table that lives in this function. The hook is cleared at the
    // end, since a paint after the table is gone would read a dead object.
    window->EconomyGraphTables = [&tables] { return &tables; };
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(boxes[g]);
        // A sheet's paint box is visible only while its sheet is in front, so each one is brought
        // forward and events are processed before the picture is taken.
        window->EconomicsChart_PC->setCurrentWidget(
            window->findChild<QWidget*>(QString::fromLatin1(sheets[g])));
        QApplication::processEvents();
        auto* box = window->findChild<QWidget*>(QString::fromLatin1(boxes[g]));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        UiGrab::Save(shot, QString::fromLatin1(boxes[g]) + QStringLiteral(".png"));
        // The default plots' load-energy and charge-reduction bars (RGB), the
        // recovery's bar outlines.
        EXPECT_GT(EconomyCount(shot, g == 0 ? 0x00A000 : g == 1 ? 0x000000 : 0x808000), 500);
    }
    window->EconomyGraphTables = nullptr;
}

// Delete on the CAD page deletes the selected objects in one undo step; an
// editor with the focus keeps its Delete.
TEST_F(MainForm, DeleteRemovesTheSelectedObjectsInOneUndoStep) {
    Trigger("FileNewItem");
    for (int i = 0; i < 3; ++i) {
        Tbuild building;
        building.SetDefaultShape();
        core.GetDocument()->AddObject(&building);
    }
    ASSERT_EQ(ObjectCount(), 3u);
    TButtaiManager& objects = core.GetDocument()->GetCadManager().GetButtaiManager();
    // The first and the last of three are selected, so exactly one object has to remain, and a
    // single Ctrl+Z has to bring back both.
    objects[0]->Selected = true;
    objects[2]->Selected = true;
    window->SetActivePage(App::TMainForm::kCadPage);

    // A text field inside the window takes the focus, to show that its Delete does not reach the
    // objects although some are selected.
    auto* editor = new QLineEdit(window->centralWidget());
    editor->show();
    editor->setFocus();
    QApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(ObjectCount(), 3u);
    // Removed before the second half, which needs the focus on the CAD frame.
    delete editor;

    window->Frame3dCad->setFocus();
    QTest::keyClick(window->Frame3dCad, Qt::Key_Delete);
    EXPECT_EQ(ObjectCount(), 1u);
    QTest::keyClick(window->Frame3dCad, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectCount(), 3u);
}

// Confirmed without a project, the currency dialog still writes the settings file.
TEST_F(MainForm, TheCurrencyDialogWithoutAProjectWritesTheSettings) {
    const std::string settings = App::TApplicationCore::UserSettingPath();
    // Removing a file that is not there is no error, so this works whether or not the settings
    // exist yet.
    fs::remove(settings);
    ASSERT_FALSE(core.IsDocumentOpen());
    ASSERT_TRUE(Item("CurrencyItem")->isEnabled());
    EXPECT_EQ(WithModal([&] { Trigger("CurrencyItem"); },
                        [](QWidget* modal) {
                            auto* form = qobject_cast<TFormCurrencySetting*>(modal);
                            ASSERT_NE(form, nullptr);
                            form->ButtonOK->click();
                        }),
              QStringLiteral("FormCurrencySetting"));
    EXPECT_TRUE(Exists(settings));
}

// The economy's Calculate command runs the economy again; the standard power
// settings command opens the power settings dialog.
TEST_F(MainForm, TheEconomyCalculateAndStandardPowerSettingsCommands) {
    EXPECT_FALSE(Item("CalculateCostItem")->isEnabled());
    Trigger("FileNewItem");
    ASSERT_TRUE(Item("CalculateCostItem")->isEnabled());
    // Emptied so that a filled series afterwards can only come from the command. The command also
    // brings the economy page to the front.
    core.GetEcono().MonthlySeries.clear();
    Trigger("CalculateCostItem");
    EXPECT_FALSE(core.GetEcono().MonthlySeries.empty());
    EXPECT_EQ(window->ActivePage(), App::TMainForm::kEconomyPage);

    ASSERT_TRUE(Item("StandardSettingsForPowerCalcItem")->isEnabled());
    const QString seen = WithModal([&] { Trigger("StandardSettingsForPowerCalcItem"); },
                                   [](QWidget* modal) {
                                       if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                                           dialog->reject();
                                       }
                                   });
    EXPECT_FALSE(seen.isEmpty());
    // The documents' commands wait for their files in the program folder.
    window->UpdateMenuStates();
    EXPECT_FALSE(Item("TechnicalDocIndexItem")->isEnabled());
    EXPECT_FALSE(Item("TutorialIndexItem")->isEnabled());
    // The technical document is a file and the tutorial a folder. Both commands become available
    // as soon as these exist and the states have been recomputed; a few bytes and an empty folder
    // are enough.
    Put(App::TMainForm::TechnicalDocPath(), "%PDF-1.4\n");
    fs::create_directories(App::TMainForm::TutorialPath());
    window->UpdateMenuStates();
    EXPECT_TRUE(Item("TechnicalDocIndexItem")->isEnabled());
    EXPECT_TRUE(Item("TutorialIndexItem")->isEnabled());
}

TEST_F(MainForm, TheCurrencyCommandTurnsTheProjectToDollarsAndBack) {
    Trigger("FileNewItem");
    TSellValue prices;
    prices.SetValue(1, 12.3456);
    core.GetEcono().Tariff.ResidentialSellPrices = prices;
    ASSERT_TRUE(Item("CurrencyItem")->isEnabled());
    // Builds the answer for the currency dialog. The inner function copies the arguments, because
    // it runs after this outer call has returned.
    auto answer = [](const char* name, const char* prefix, int decimals) {
        return [=](QWidget* modal) {
            auto* form = qobject_cast<TFormCurrencySetting*>(modal);
            ASSERT_NE(form, nullptr);
            form->EditCurrencyName->setText(QString::fromUtf8(name));
            form->EditSymbolPrefix->setText(QString::fromUtf8(prefix));
            form->ComboBoxDecimalPlaces->setCurrentIndex(decimals);
            form->ButtonOK->click();
        };
    };
    EXPECT_EQ(WithModal([&] { Trigger("CurrencyItem"); }, answer("dollars", "$", 2)),
              QStringLiteral("FormCurrencySetting"));
    EXPECT_EQ(core.GetEcono().GetCurrency(1).CurrencyName, "dollars");
    EXPECT_EQ(core.GetEcono().GetCurrency(0).DecimalPlaces, 2);
    // The plot's money unit has to follow the currency chosen in the dialog.
    EXPECT_EQ(core.GetPlots().EcoRecoveryPlot.GetMoneyUnit(),
              DefaultScaleKind(core.GetEcono().GetCurrency(1)));
    WithModal([&] { Trigger("CurrencyItem"); }, answer("円", "\\", 0));
    EXPECT_EQ(core.GetEcono().GetCurrency(1).DecimalPlaces, 0);
    // The price began as 12.3456. Going to two decimals cut it to 12.34, where rounding would give
    // 12.35, and going back to a currency without decimals neither restored the lost digits nor
    // cut any more.
    EXPECT_DOUBLE_EQ(core.GetEcono().Tariff.ResidentialSellPrices.GetValue(1), 12.34);
}


TEST_F(MainForm, TheLoadCommandSetsTheMonthlyLoadsAndRunsTheEconomy) {
    Trigger("FileNewItem");
    ASSERT_TRUE(Item("LoadConfigItem")->isEnabled());
    std::string twelve;
    for (int m = 1; m <= 12; ++m) {
        // One line for each month with three values: m times 100, zero and m times 10. January
        // reads 100,0,10 and December 1200,0,120.
        twelve += std::to_string(m * 100) + ",0," + std::to_string(m * 10) + "\r\n";
    }
    // With a flat price of 30 typed: month m uses 110 m kWh of the day and
    // night bands, so its bill is 3300 m, December's 39600, the year's 257400.
    std::vector<std::string> shownBills;
    auto answer = [&](QWidget* modal) {
        auto* form = qobject_cast<TEco_Fukaden_frm*>(modal);
        ASSERT_NE(form, nullptr);
        form->RBtn_KWTanka->click();
        form->Edt_KWTanka->setFocus();
        form->Edt_KWTanka->selectAll();
        QTest::keyClicks(form->Edt_KWTanka, QStringLiteral("30"));
        // Moves the focus out of the price field, which ends the typing there before the loads are
        // pasted.
        form->Btn_Cancel->setFocus();
        QApplication::processEvents();
        QApplication::clipboard()->setText(QString::fromStdString(twelve));
        // Qt's call takes the row first, while Cells takes the column first. Pasting starts at row
        // 2, column 1, so the months fill rows 2 to 13; in the grid of sums row 14 holds the year.
        form->FukaGrid->setCurrentCell(2, 1);
        form->PasteItemClick();
        for (int row = 2; row <= 14; ++row) {
            shownBills.push_back(form->SumGrid->Cells(1, row));
        }
        form->Btn_OK->click();
    };
    EXPECT_EQ(WithModal([&] { Trigger("LoadConfigItem"); }, answer),
              QStringLiteral("Eco_Fukaden_frm"));
    const TEnergyPrice& tariff = core.GetEcono().Tariff;
    // Months count from zero here, so 11 is December, with the 1200 of its first column; the line
    // below reads January's third value, 10.
    EXPECT_EQ(tariff.LoadTable.Energy(0, 11), 1200.0);
    EXPECT_EQ(tariff.LoadTable.Energy(2, 0), 10.0);
    // The months 1 to 12 add up to 78, hence 7800 from the first column and 780 from the third.
    EXPECT_DOUBLE_EQ(core.GetEcono().GetAnnualLoad(), 7800.0 + 780.0) << "the economy ran again";
    EXPECT_DOUBLE_EQ(tariff.PurchasePrice, 30.0);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(tariff.LoadTable.Money(m - 1), 3300.0 * m, 1e-9) << m;
    }
    ASSERT_EQ(shownBills.size(), 13u);
    EXPECT_EQ(shownBills[0], "3300");
    EXPECT_EQ(shownBills[11], "39600");
    EXPECT_EQ(shownBills[12], "257400") << "the year's bill";

    // Opened again, it shows what was stored.
    QString shown;
    WithModal([&] { Trigger("LoadConfigItem"); },
              [&](QWidget* modal) {
                  auto* form = qobject_cast<TEco_Fukaden_frm*>(modal);
                  ASSERT_NE(form, nullptr);
                  // Row 13 of the first value column is December, whose stored 1200 is shown with
                  // two decimals.
                  shown = QString::fromStdString(form->FukaGrid->Cells(1, 13));
                  form->Btn_Cancel->click();
              });
    EXPECT_EQ(shown, QStringLiteral("1200.00"));
}

// On the house sample with the yield of its twelve representative days (each
// standing for its month, a whole year): the bill, the savings and the
// payback month follow by hand from the prices,
// the costs typed into the costs dialog and the energies of the run; Cancel
// changes nothing.
TEST_F(MainForm, TheCostsDialogChangesThePaybackOnOkAndNothingOnCancel) {
    const std::string data = VSM_DATA_DIR;
    window->OpenDocumentFile(QString::fromStdString(data + "/samples/house.vsm"));
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(ModuleDatabase::LoadFile(data + "/MODULE.MDL", false, core.ModuleDatabase));
    // The site record is fetched as a copy, given its weather folder and set back, because
    // changing the copy alone would not reach the document.
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = data + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    THeadlessRunDisplay display(nullptr);
    ASSERT_TRUE(CalculateTwelveDays(core, 2013, &display));
    // References to the engine's own data: the figures read through them later are those after
    // each new run of the economy.
    TEcono& econo = core.GetEcono();
    TInitialCostItem modules;
    modules.Number = 1;
    modules.Name = "modules";
    modules.Amount = "2000";
    econo.SystemCost.InitialCosts = {modules};
    TEnergyPrice& tariff = econo.Tariff;
    tariff.PurchasePrice = 0.25;
    tariff.SellPrice = 0.125;
    tariff.SellSurplusAtSellPrice = true;
    tariff.UseYearlySellPrices = false;
    // With no ageing and no price rise each year saves as much as the first, which is what lets
    // twelve monthly savings stand for all the years.
    tariff.DeteriorationRate = 0.0;
    tariff.PriceIncreaseRate = 0.0;
    core.RunEconomy();
    // The house's contract is its flat price: the load settings priced it.
    ASSERT_EQ(econo.PriceSource, TEcono::TPriceSource::LoadSettings);
    ASSERT_EQ(Tariff::ReadChargeTables(tariff.CompanyIndex).ResidentialFuelAdjustment, 0.0);

    // A month's bill is its energy of bands 0 and 2 at the flat price; its
    // savings what the site no longer buys plus what it sells.
    auto bill = [&](const TMonthlyBandTable& table, int m) {
        return (table.Energy(0, m) + table.Energy(2, m)) * 0.25;
    };
    std::array<double, 12> saved{};
    for (int m = 0; m < 12; ++m) {
        EXPECT_NEAR(tariff.PurchaseWithoutPvTable.Money(m), bill(tariff.PurchaseWithoutPvTable, m),
                    1e-9)
            << m;
        EXPECT_NEAR(tariff.PurchaseWithPvTable.Money(m), bill(tariff.PurchaseWithPvTable, m), 1e-9)
            << m;
        const double sold = tariff.SoldTable.Energy(0, m) + tariff.SoldTable.Energy(1, m) +
                            tariff.SoldTable.Energy(2, m);
        // What is no longer bought counts at 0.25 and what is sold at 0.125. A month that buys 100
        // units less and sells 40 saves 25 + 5 = 30.
        saved[static_cast<std::size_t>(m)] =
            bill(tariff.PurchaseWithoutPvTable, m) - bill(tariff.PurchaseWithPvTable, m) +
            sold * 0.125;
        EXPECT_GT(saved[static_cast<std::size_t>(m)], 0.0) << "a yield in month " << m + 1;
    }
    const double scale = ScaleDivisor(core.GetPlots().EcoYearlyPlot.GetMoneyUnit());
    const double recoveryScale = ScaleDivisor(core.GetPlots().EcoRecoveryPlot.GetMoneyUnit());
    // The series is kept in the plot's money unit, so it is multiplied by that unit's divisor
    // before being compared with plain money. The recovery plot has a unit of its own.
    EXPECT_NEAR(econo.MonthlySeries.at(5).values[2] * scale, saved[5], 1e-9);
    const int32_t before = econo.PaybackMonths;
    EXPECT_EQ(before, PaybackByHand(2000.0, 0.0, saved, econo.SystemCost.StartMonth));
    // A payback has to be reached, or comparing the months before and after would prove little.
    ASSERT_LT(before, TEcono::kNoPayback);
    ASSERT_TRUE(Item("CostConfigItem")->isEnabled());

    // A copy, not a reference, so that it still holds the old costs when the dialog has been
    // cancelled.
    const TSystemCost stored = econo.SystemCost;
    const QString cancelled = WithModal([&] { Trigger("CostConfigItem"); }, [](QWidget* modal) {
        auto* form = qobject_cast<TCost_Accounting_frm*>(modal);
        ASSERT_NE(form, nullptr);
        form->ChkUseLoan->click();
        form->LEdtLoanMoney->setText(QStringLiteral("1000"));
        // Setting the text from code moves no focus, so the handler for leaving the field is
        // called by hand. The other fields of this dialog are treated alike below.
        form->LEdtLoanMoneyExit();
        form->BtnCancel->click();
    });
    EXPECT_EQ(cancelled, QStringLiteral("Cost_Accounting_frm"));
    EXPECT_EQ(econo.SystemCost, stored);
    EXPECT_EQ(econo.PaybackMonths, before);

    // A loan of 1000 over 5 years at 2.4 %, a running cost of 2 a month, no
    // price rise and no deterioration.
    WithModal([&] { Trigger("CostConfigItem"); }, [](QWidget* modal) {
        auto* form = qobject_cast<TCost_Accounting_frm*>(modal);
        ASSERT_NE(form, nullptr);
        form->ChkUseLoan->click();
        form->LEdtLoanMoney->setText(QStringLiteral("1000"));
        form->LEdtLoanMoneyExit();
        form->LEdtDuration->setText(QStringLiteral("5"));
        form->LEdtDurationExit();
        form->LEdtLoanRate->setText(QStringLiteral("2.4"));
        form->LEdtLoanRateExit();
        form->LEdt_rate_increase_buy->setText(QStringLiteral("0"));
        form->LEdt_rate_increase_buyExit();
        form->LEdt_Deterioration->setText(QStringLiteral("0"));
        form->LEdt_DeteriorationExit();
        form->SGrdRunningCost->setCurrentCell(1, 1);
        form->SGrdRunningCost->SetCells(1, 1, "2");
        // Moving to another cell leaves the one just filled in, before OK is clicked.
        form->SGrdRunningCost->setCurrentCell(2, 0);
        form->BtnOK->click();
    });
    const TSystemCost& cost = econo.SystemCost;
    EXPECT_TRUE(cost.LoanUsed);
    EXPECT_DOUBLE_EQ(cost.Loan.GetAmount(), 1000);
    EXPECT_EQ(cost.Loan.GetYears(), 5);
    // The rate is typed in percent and stored as a fraction, 2.4 becoming 0.024.
    EXPECT_NEAR(cost.Loan.GetRate(), 0.024, 1e-7);
    EXPECT_EQ(cost.Loan.GetKind(), TLoan::LevelPayment);
    // The list has ten entries although one cost was typed in; that cost, from grid row 1, is
    // entry 0.
    ASSERT_EQ(cost.RunningCosts.size(), 10u);
    EXPECT_DOUBLE_EQ(cost.RunningCosts[0].Amount, 2);
    EXPECT_EQ(cost.RunningCosts[0].Interval, TCost::Monthly);
    EXPECT_EQ(tariff.PriceIncreaseRate, 0.0);
    EXPECT_EQ(tariff.DeteriorationRate, 0.0);
    // Sixty level payments of 1000 r / (1 - (1 + r)^-60), r the monthly rate:
    // 17.703 each, 62.198 of interest.
    const double r = cost.Loan.GetRate() / 12.0;
    // All sixty payments together less the 1000 borrowed.
    const double interest = 60.0 * 1000.0 * r / (1.0 - std::pow(1.0 + r, -60.0)) - 1000.0;
    EXPECT_NEAR(interest, 62.198, 0.001);
    double savedThen = 0.0;
    // The interest is added to the 2000 of initial costs, the running cost of 2 counts for each
    // month, and the savings summed up to the payback month come back through the last argument.
    const int32_t after = PaybackByHand(2000.0 + interest, 2.0, saved, cost.StartMonth, &savedThen);
    EXPECT_EQ(econo.PaybackMonths, after);
    ASSERT_LT(after, TEcono::kNoPayback);
    EXPECT_NEAR(econo.CostRecoverySeries.at(static_cast<std::size_t>(after)).values[2] *
                    recoveryScale,
                savedThen, 1e-6);
    // The costs at the payback month are the initial sum, the interest and 2 for each month gone
    // by. If it were month 100, this would be 2000 + 62.198 + 200 = 2262.198.
    EXPECT_NEAR(econo.CostRecoverySeries.at(static_cast<std::size_t>(after)).values[1] *
                    recoveryScale,
                2000.0 + interest + 2.0 * after, 1e-6);
}

} // namespace

} // namespace app_ui_mainform_test_file
