/*
 * Drives the real main window through its menu items, page buttons and dialogs, then checks the
 * core's data, the widgets and the pixels that result. The MainFormCalc tests work on a new
 * document with results written by hand, so they need no calculation; the later tests open sample
 * projects and run real ones. A command that opens a modal dialog blocks until the dialog closes,
 * so its handler is queued in a TModalAnswers before the command is triggered. What the handler
 * saw is passed out through captured locals and checked afterwards. Queued paint and layout work
 * is flushed with processEvents() before a picture is judged.
 */
#include "app/calccommands.h"
#include "app/documentplots.h"
#include "app/periodchoice.h"
#include "app/tests/appfixture.h"
#include "app/ui/tests/samplewindow.h"
#include "app/ui/mainform.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/resultpages.h"
#include "cadview/ui/locussurface.h"
#include "core/programstate.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "localisation/transstring.h"
#include "core/ui/tests/uigrab.h"
#include "core/numformat.h"
#include "economics/econo.h"
#include "equipment/moduledatabase.h"
#include "graphs/plotchart.h"
#include "iv/iv.h"
#include "graphs/ui/wattgraphfrm.h"
#include "model/setubi.h"
#include "platform/locale.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/ecochohyofrm.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace app_ui_mainformcalc_test_file {

namespace {

using namespace AppTest;

// Holds one core and one window per test. Tests may write straight into the core's results, but
// the window isn't told of such writes, so they switch the page or call SetupPeriodChoice()
// afterwards.
class MainFormCalc : public TAppFixture {
protected:
    // The core is built with a program name and no document path, and it finishes initialising
    // before the window is constructed on it. Tests that need a document therefore trigger
    // FileNewItem first.
    MainFormCalc() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        window = std::make_unique<App::TMainForm>(core);
        window->show();
        QApplication::processEvents();
    }
    // The window works on the core it was given, so it must go first. Releasing it here ends it
    // before any member or base of the fixture is torn down.
    ~MainFormCalc() override { window.reset(); }

    QAction* Item(const char* name) const { return window->Item(QString::fromLatin1(name)); }
    // Results of all days of June for two inverters, AC energy of the first inverter rising with
    // the day, of the second falling.
    void MakeMonthResults() {
        // Old results and month choices are cleared first, so a test gets exactly these 30 steps,
        // one at noon of each day.
        Twatt& watt = core.GetWatt();
        watt.results.clear();
        watt.monthSelected.fill(false);
        // The month flags count from 0, so index 5 is the June that Ttime gets as month 6.
        watt.monthSelected[5] = true;
        for (int day = 1; day <= 30; ++day) {
            TDataEachTime step;
            step.chCount = 46;
            step.time = Ttime(2021, 6, day, 12, 0, 0);
            step.SetInverterCount(2);
            step.SetValue(6, day, 0);
            // The second inverter falls from 30.5 on day 1 to 16 on day 30 while the first climbs
            // from 1 to 30. Their sum, 31 + 0.5 * day, still rises, from 31.5 to 46. The day with
            // the largest value is thus the 30th for both together and the 1st for the second
            // inverter alone, which the period choice test relies on.
            step.SetValue(6, 31 - 0.5 * day, 1);
            watt.results.push_back(step);
        }
        // The mode is set both in the conditions kept with the results and in the engine's current
        // choice, so that the two agree when the page selection is taken from them.
        watt.resultConditions.param.calcMode = 1;
        watt.calcMode = 1;
        watt.SnapshotPageSelection();
    }

    // Declared before the window because members are constructed in this order and destroyed in
    // reverse: the window needs a living core at both ends.
    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

// The window's export question of the calculation commands (the locus
// record, the I-V CSV, the bitmap): under the workbook filter the file is a
// workbook, and the question before replacing a file names the file that is
// then written; a name without an extension takes its filter's.
TEST_F(MainFormCalc, TheExportQuestionNamesTheFileThatIsWritten) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Work("exports"));
    fs::create_directories(folder);
    // Only the second case below ends at this name, so only that one may ask about replacing a
    // file. The text lets the end of the test show that the file was left alone.
    std::ofstream(folder / "a.csv.xlsx") << "kept";
    const std::string both = Translation::Texts().FileType.CSVAndExcel;
    const std::string bitmap = "Bitmaps (*.bmp)|*.bmp";
    // The filter index counts from 1. In the second row "a.csv" is typed under filter 2: the typed
    // ending doesn't count as a workbook's, so ".xlsx" is added and the name becomes "a.csv.xlsx",
    // which exists. A check made on the typed name would find no "a.csv" and ask nothing.
    const struct {
        const char* typed;
        const std::string* filter;
        int index;
        const char* extension;
        const char* written;
        bool asked;
    } cases[] = {
        {"b", &both, 2, "csv", "b.xlsx", false},
        {"a.csv", &both, 2, "csv", "a.csv.xlsx", true},
        {"c", &both, 1, "csv", "c.csv", false},
        {"p", &bitmap, 1, "bmp", "p.bmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up over the whole test, so the count before each case marks where that
        // case's own messages begin.
        const std::size_t shown = Messages().size();
        // The answer is prepared for each case, though only one should use it; whether a question
        // was really asked is judged from the messages, not from the returned path.
        sink_.Answer(Message::mrYes);
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // An ASSERT inside a handler returns from the handler only, not from the test. The
            // checks after the command are what catch a dialog that wasn't dealt with.
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(folder.string()));
            // The list of name filters counts from 0 while the table's index counts from 1, hence
            // the subtraction.
            dialog->selectNameFilter(dialog->nameFilters().at(c.index - 1));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(QString::fromUtf8(c.typed));
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base type. It is virtual, so the file dialog's own handling still runs.
            static_cast<QDialog*>(dialog)->accept();
        }});
        const App::TCalcDialogs::TExportChoice choice =
            window->CalcCommands().Dialogs.AskExportPath(*c.filter, c.extension, folder.string());
        // Without this check a dialog that never opened would pass unnoticed, since the
        // expectations inside the handler would simply not run.
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(choice.path, (folder / c.written).string());
        EXPECT_EQ(choice.filterIndex, c.index);
        const std::vector<std::string> all = Messages();
        // Cuts off the messages of the earlier cases: with two messages before and three now, only
        // the third is kept.
        const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
        if (c.asked) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find((folder / c.written).string()), std::string::npos) << said[0];
        } else {
            EXPECT_TRUE(said.empty());
        }
    }
    // Asking for a path must not touch the file, even after a Yes to replacing it: writing is left
    // to whoever uses the returned choice.
    std::ifstream in(folder / "a.csv.xlsx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// Looks at the enabled state alone and triggers none of the listed items, so no dialog handler is
// needed here.
TEST_F(MainFormCalc, CalculationCommandsAreOnWithADocument) {
    Item("FileNewItem")->trigger();
    for (const char* name :
         {"TimeSettingsItem", "IVPVCalculationItem", "PowerCalcItem", "SettingsForPowerCalcItem",
          "LoadNEDODataItem", "LoadMeasuredDataItem", "NEDODataItem", "PeriodChoicePanelItem",
          "ResultItem", "SaveInCSVItem", "ShadowPatternItem", "GraphConfigItem", "ParameterItem",
          "ShadowSimulationItem", "ShadowLocusRunItem", "ModuleStructureItem",
          "PowerGraphConfigItem", "ConditionsListItem"}) {
        EXPECT_TRUE(Item(name)->isEnabled()) << name;
    }
}

TEST_F(MainFormCalc, PowerGraphSettingsChangeTheDisplayedChart) {
    Item("FileNewItem")->trigger();
    MakeMonthResults();
    window->SetActivePage(App::TMainForm::kPowerPage);
    QApplication::processEvents();
    // An ASSERT, because the next steps look the button up by name and click it; the power page is
    // made active first so that its buttons are the ones on show.
    ASSERT_TRUE(window->IsButtonShown(QStringLiteral("TBtnPowerGraphConfig")));
    EXPECT_TRUE(window->Button(QStringLiteral("TBtnPowerGraphConfig"))->isEnabled());
    QString seen;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* dialog = qobject_cast<TWatt_Graph_frm*>(modal);
        // For another kind of dialog the name stays empty, and the comparison after the click
        // reports it.
        if (!dialog) {
            return;
        }
        seen = dialog->metaObject()->className();
        // click() toggles the box, so this adds the stream only as long as it starts unchecked. If
        // the default selection ever includes it, the same click would take it away.
        dialog->StreamChecks[9]->click(); // efficiency
        dialog->BtnOK->click();
    }});
    window->Button(QStringLiteral("TBtnPowerGraphConfig"))->click();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(seen, QStringLiteral("TWatt_Graph_frm"));
    // The month chart now holds the efficiency stream.
    Tgraph_plot& plot = window->ResultPages().PowerMonthPlot();
    // The place among the check boxes and the channel number are different numberings: box 9 in
    // the dialog appears as channel 11 in the plot. All axes are searched, since the test doesn't
    // care which one the stream was put on.
    bool efficiency = false;
    for (const Tjiku& axis : plot.axes) {
        for (const TjikuSeries& slot : axis.series) {
            efficiency = efficiency || slot.channel == 11;
        }
    }
    EXPECT_TRUE(efficiency);
    EXPECT_TRUE(Messages().empty());
}

// Counts the paint events a widget receives, before the main window's own
// filter of the application's events takes them.
class TPaintCount : public QObject {
public:
    // Qt calls the filter installed last first, so this object must be created after the main
    // window to see the paint events before the window's filter can stop them.
    explicit TPaintCount(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
    ~TPaintCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of all its objects, so the receiver has to
        // be compared as well as the event type. The conditional applies to the whole &&
        // expression: 1 for a paint of this box, otherwise 0.
        paints += watched == box_ && event->type() == QEvent::Paint ? 1 : 0;
        // Returning false passes the event on, so counting doesn't change what is drawn.
        return false;
    }
    int paints = 0;

private:
    QWidget* box_;
};

TEST_F(MainFormCalc, PowerGraphSettingsOkRedrawsTheChartShown) {
    Item("FileNewItem")->trigger();
    MakeMonthResults();
    window->SetActivePage(App::TMainForm::kPowerPage);
    QApplication::processEvents();
    auto* box = window->findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    TPaintCount count(box);
    {
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<TWatt_Graph_frm*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->StreamChecks[9]->click(); // efficiency
            // Reset just before OK, so that paints caused by opening the dialog or by the check
            // box don't count as the redraw under test.
            count.paints = 0;
            dialog->BtnOK->click();
        }});
        window->Button(QStringLiteral("TBtnPowerGraphConfig"))->click();
        ASSERT_TRUE(answers.Done());
    }
    // The chart shown is drawn again with the stream it gained.
    QApplication::processEvents();
    // At least one, not exactly one: Qt may merge or repeat paints, and the count includes any
    // that happened while the dialog was closing.
    EXPECT_GE(count.paints, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainFormCalc, MenuItemsReachTheirCommands) {
    Item("FileNewItem")->trigger();
    Item("PowerCalcItem")->trigger();
    Item("IVPVCalculationItem")->trigger();
    window->SetActivePage(App::TMainForm::kPowerPage);
    ASSERT_TRUE(window->IsButtonShown(QStringLiteral("TBtnPowerCal")));
    EXPECT_TRUE(window->Button(QStringLiteral("TBtnPowerCal"))->isEnabled());
    window->Button(QStringLiteral("TBtnPowerCal"))->click();
    // Three equal messages, one each from the two menu items and the button. A new document has no
    // complete module wiring, so each command must get as far as that check and stop there, and a
    // command that wasn't connected would leave the count at two.
    EXPECT_EQ(Messages(), std::vector<std::string>(3, "モジュールの結線が不完全です。"));
    // The reference-time dialog, cancelled.
    QString seen;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        seen = modal->metaObject()->className();
        static_cast<QDialog*>(modal)->reject();
    }});
    Item("TimeSettingsItem")->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(seen, QStringLiteral("TZuzi_Sonota_frm"));
}

// The report settings confirmed on results of one inverter rebuild the
// document report's rows, whatever inverter the engine had chosen.
TEST_F(MainFormCalc, ReportSettingsRebuildTheRowsOfOneInvertersResults) {
    Item("FileNewItem")->trigger();
    Twatt& watt = core.GetWatt();
    watt.results.clear();
    // Hours 6 to 18 inclusive give 13 results, enough for the more than 10 rows expected at the
    // end.
    for (int hour = 6; hour <= 18; ++hour) {
        TDataEachTime step;
        step.chCount = 46;
        step.time = Ttime(2021, 6, 21, hour, 0, 0);
        step.SetInverterCount(1);
        step.SetValue(6, hour, 0);
        watt.results.push_back(step);
    }
    watt.resultConditions.param.calcMode = 0;
    watt.calcMode = 0;
    watt.calcYear = 2021;
    watt.calcMonth = 6;
    watt.calcDay = 21;
    // The report and the page keep separate selections, so both are taken again once the mode and
    // date are in place.
    watt.SnapshotReportSelection();
    watt.SnapshotPageSelection();
    // Shows that the rows counted at the end come from confirming the dialog and not from the
    // setup.
    ASSERT_EQ(core.GetPowerReport().GetRowCount(), 0);
    ASSERT_TRUE(Item("ReportSettingsItem")->isEnabled());
    bool seen = false;
    TestDriver::TModalAnswers answers({[&seen](QWidget* modal) {
        auto* dialog = qobject_cast<Tfrm_Chohyosettei*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->OK_BtnClick();
    }});
    Item("ReportSettingsItem")->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(seen);
    EXPECT_GT(core.GetPowerReport().GetRowCount(), 10);
}

TEST_F(MainFormCalc, OutputControlItemAppliesTheDialogToTheResults) {
    Item("FileNewItem")->trigger();
    MakeMonthResults();
    PowerControl::TOutputPowerControl& control = core.GetWatt().GetOutputPowerControl();
    // Two inverters with a capacity each, to match the two value sets that MakeMonthResults() puts
    // into every step.
    control.Capacity.InverterCount = 2;
    control.Capacity.PvCapacities = {5.0, 5.0};
    ASSERT_TRUE(Item("OutputPowerControlSettingItem")->isEnabled());
    QString seen;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* dialog =
            qobject_cast<TFormOutputPowerControlSetting*>(modal);
        if (!dialog) {
            return;
        }
        seen = dialog->metaObject()->className();
        // Toggles the box, so Enabled ends up true only if control was off when the dialog opened.
        dialog->CheckBoxValid->click();
        dialog->ComboBoxTarget->setCurrentIndex(PowerControl::TargetPv);
        dialog->ButtonRecalculation->click();
    }});
    Item("OutputPowerControlSettingItem")->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(seen, QStringLiteral("TFormOutputPowerControlSetting"));
    const PowerControl::TOutputPowerControl& after = core.GetWatt().GetOutputPowerControl();
    EXPECT_TRUE(after.Enabled);
    EXPECT_EQ(after.GetTarget(), PowerControl::TargetPv);
    // Applied to the stored results, not only taken as settings.
    EXPECT_TRUE(after.AppliedEnabled);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainFormCalc, DayBarCoversTheModelYear) {
    Item("FileNewItem")->trigger();
    // The bar counts days from 0, so its maximum is one less than the days in the year: 365 for
    // the leap year 2024 with 366 days, 364 for 2023 with 365. Having both years in one window
    // also shows that the range follows the document and isn't set just once.
    for (const int year : {2024, 2023}) {
        core.GetDocument()->SetTime(Ttime(year, 5, 1, 12, 0, 0));
        Item("TimeBarItem")->trigger();
        EXPECT_EQ(window->TimeTrackBar_md->maximum(), year == 2024 ? 365 : 364) << year;
        Item("TimeBarItem")->trigger();
    }
}

TEST_F(MainFormCalc, PeriodChoicePanelMirrorsTheChoice) {
    Item("FileNewItem")->trigger();
    EXPECT_FALSE(window->PanelPeriodChoice->isVisible());
    Item("PeriodChoicePanelItem")->trigger();
    window->SetActivePage(App::TMainForm::kPowerPage);
    EXPECT_TRUE(window->PanelPeriodChoice->isVisible());
    EXPECT_TRUE(core.PeriodChoicePanelVisible);
    // With no results there is no period to choose from, so the month box is off although the
    // panel is visible.
    EXPECT_FALSE(window->ComboBoxMonth->isEnabled());

    MakeMonthResults();
    // The results were written directly into the engine, so the panel has to be told to read them
    // again.
    window->SetupPeriodChoice();
    EXPECT_TRUE(window->RadioButtonMonth->isChecked());
    // The results cover a single month, which leaves no year to choose.
    EXPECT_FALSE(window->RadioButtonYear->isEnabled());
    // One entry for all inverters together plus one for each of the two, so entry 1 is the first
    // inverter and entry 2 the second.
    EXPECT_EQ(window->ComboBoxInverter->count(), 3);
    EXPECT_EQ(window->ComboBoxInverter->itemText(0), QStringLiteral("全インバータ"));

    window->RadioButtonDay->click();
    EXPECT_TRUE(window->RadioButtonDay->isChecked());
    EXPECT_FALSE(window->RadioButtonMonth->isChecked());
    EXPECT_EQ(window->ComboBoxDay->currentText(), QStringLiteral("1"));
    window->ButtonAfter->click();
    EXPECT_EQ(window->ComboBoxDay->currentText(), QStringLiteral("2"));
    // The button must move the engine's selection as well as the text in the box, as the graphs
    // are drawn from the engine's side.
    EXPECT_EQ(core.GetWatt().pageSelection.day, 2);
    // From here the day follows from the values and can't be picked by hand, which is why its box
    // goes off. With all inverters chosen the sum is largest on day 30: 1 * 30 + 16 = 46.
    window->ComboBoxType->setCurrentIndex(1);
    EXPECT_EQ(window->ComboBoxDay->currentText(), QStringLiteral("30"));
    EXPECT_FALSE(window->ComboBoxDay->isEnabled());
    // Only the second inverter counts now, and its largest value, 30.5, lies on day 1. The change
    // of inverter alone must therefore move the day from 30 to 1.
    window->ComboBoxInverter->setCurrentIndex(2);
    EXPECT_EQ(window->ComboBoxDay->currentText(), QStringLiteral("1"));
    QApplication::processEvents();
    UiGrab::Save(window->grab(), QStringLiteral("period_choice.png"));
    Item("PeriodChoicePanelItem")->trigger();
    EXPECT_FALSE(window->PanelPeriodChoice->isVisible());
}

} // namespace

namespace {

// The house sample's locus run, its dialogs answered as a user would.
TEST_F(TAppFixture, LocusRunOfTheHouseSampleShowsItsDays) {
    InstallQtLocusSurfaces(); // as the program does
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(900, 700);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    Tkage& document = *core.GetDocument();
    document.PeriodMode = 0;
    // The run steps through times of its own; this value is kept to show at the end that the
    // document's time is put back.
    const int before = document.GetTime().GetTotalSeconds();
    std::vector<QString> seen;
    // Starts at a value no tab count can have, so a window without a tab widget is reported as
    // such and not as one with 0 tabs.
    int tabs = -1;
    int inked = 0;
    // The run's settings, then its output window.
    const auto answer = [&](QWidget* modal) {
        // The same handler serves both dialogs and tells them apart by class name. The names are
        // kept in the order of opening, so the test can check that the second was the output
        // window.
        seen.push_back(modal->metaObject()->className());
        if (seen.back() == QStringLiteral("TZuziAnimationForm")) {
            static_cast<QDialog*>(modal)->done(1);
        } else if (seen.back() == QStringLiteral("TZuziAnimationOutputForm")) {
            if (auto* pages = modal->findChild<QTabWidget*>()) {
                tabs = pages->count();
            }
            const QImage shown = modal->grab().toImage();
            // Looks at every second pixel in both directions, a quarter of the picture, so the
            // 1000 hits wanted below stand for roughly 4000 coloured pixels.
            for (int y = 0; y < shown.height(); y += 2) {
                for (int x = 0; x < shown.width(); x += 2) {
                    const QColor c = shown.pixelColor(x, y);
                    // White, black and grey have a saturation of 0, so paper, text and plain
                    // frames don't count; only clearly coloured pixels do.
                    inked += c.saturation() > 80 ? 1 : 0;
                }
            }
            UiGrab::Save(shown, QStringLiteral("locus_output.png"));
            static_cast<QDialog*>(modal)->reject();
        }
    };
    TestDriver::TModalAnswers answers({answer, answer});
    window.Item(QStringLiteral("ShadowLocusRunItem"))->trigger();
    EXPECT_TRUE(answers.Done());
    ASSERT_EQ(seen.size(), 2u) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(seen[1], QStringLiteral("TZuziAnimationOutputForm"));
    EXPECT_EQ(tabs, 4);
    EXPECT_GT(inked, 1000); // the first day's picture shows its loci
    // The run borrows the document: its time must be as before, the computed loci must be gone
    // from it, and the window must accept input again.
    EXPECT_EQ(document.GetTime().GetTotalSeconds(), before);
    EXPECT_TRUE(document.Loci.empty());
    EXPECT_TRUE(window.isEnabled());
}

} // namespace

namespace {

// A one-day run of the house sample from the main window: the live day graph
// draws while the run steps through the day, then the power page shows the
// day's graph of the results.
TEST_F(TAppFixture, ADayRunOfTheHouseSampleDrawsTheLiveDayGraph) {
    Platform::SetActiveLocale("USA"); // the sample site's
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    App::TMainForm& window = house.window;
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("Watt_sht")));
    QApplication::processEvents();
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 8, 5, display))
        << (Messages().empty() ? "" : Messages()[0]);
    ASSERT_FALSE(core.GetWatt().results.empty());
    QApplication::processEvents();
    auto* box = window.findChild<QWidget*>(QStringLiteral("WattGraph_Pb"));
    ASSERT_NE(box, nullptr);
    const QImage& live = display->DayGraph().Image();
    UiGrab::Save(live, QStringLiteral("house_live_day.png"));
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    UiGrab::Save(shown, QStringLiteral("house_power_day.png"));
    // Both hold the day's series: PV and AC power, bars in the live graph's
    // colours, lines in the day plot's (RGB).
    ASSERT_EQ(live.size(), box->size());
    // Counts exact matches only, so blended pixels at the edges of smoothed lines are left out.
    // The mask drops the alpha byte that pixel() returns: 0xFF50B030 becomes 0x50B030.
    const auto count = [](const QImage& image, QRgb first, QRgb second) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                n += c == first || c == second ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(count(live, 0x50B030, 0x30B050), 500);
    EXPECT_GT(count(shown, 0x0000FF, 0xFF0000), 500);

    // The report command opens the report window on the day's hours; OK
    // closes it and keeps the settings.
    QAction* report = window.Item(QStringLiteral("ShowReportItem"));
    ASSERT_NE(report, nullptr);
    pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("Watt_sht")));
    QApplication::processEvents();
    ASSERT_TRUE(report->isEnabled());
    bool seen = false;
    TestDriver::TModalAnswers answers({[&seen](QWidget* modal) {
        auto* shown = qobject_cast<Tfrm_chohyo*>(modal);
        ASSERT_NE(shown, nullptr);
        seen = true;
        // Matches the 24 hours of a day under two heading rows, the same layout as the 14 rows for
        // twelve months in the economy grid further down.
        EXPECT_EQ(shown->SGrid_rowdata->RowCount(), 26);
        EXPECT_TRUE(shown->btn_csv->isEnabled());
        EXPECT_TRUE(shown->btn_print->isEnabled());
        UiGrab::Save(shown->grab().toImage(), QStringLiteral("house_power_report.png"));
        shown->btn_ok->click();
    }});
    report->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(seen);

    // The economy of a whole year: the twelve representative days (a day's
    // run is no year's money).
    ASSERT_TRUE(CalculateTwelveDays(core, 2013, display))
        << (Messages().empty() ? "" : Messages()[0]);
    QApplication::processEvents();
    // The run fed the economics model: its yearly energy balance draws on
    // the economy page.
    ASSERT_NE(window.EconomyGraphTables(), nullptr);
    // The sample's contract is a price per kWh of Economics > Load
    // consumption: the money axes name those prices, not the built-in ones.
    const std::string loadPrices = "prices set in Load consumption";
    EXPECT_EQ(core.GetEcono().PriceSource, TEcono::TPriceSource::LoadSettings);
    // The middle unit counts in thousands while the other two are plain dollars, so an amount has
    // to be scaled to suit the unit it is shown with.
    EXPECT_EQ(window.EconomyGraphTables()->moneyUnits,
              (std::array<std::string, 3>{"$, " + loadPrices, "1,000 $, " + loadPrices,
                                          "$, " + loadPrices}));
    pages->setCurrentWidget(window.Eco_sht);
    window.EconomicsChart_PC->setCurrentWidget(
        window.findChild<QWidget*>(QStringLiteral("Sht_YearlyGraph")));
    QApplication::processEvents();
    auto* yearly = window.findChild<QWidget*>(QStringLiteral("YearlyGraph_Pb"));
    ASSERT_NE(yearly, nullptr);
    const QImage balance = yearly->grab().toImage().convertToFormat(QImage::Format_RGB32);
    UiGrab::Save(balance, QStringLiteral("house_yearly_balance.png"));
    int inked = 0;
    for (int y = 0; y < balance.height(); ++y) {
        for (int x = 0; x < balance.width(); ++x) {
            inked += (balance.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 2000);

    // The payback graph's money in the thousands of dollars its axis says:
    // an initial cost of $11,800 stands at 11.8, on an axis that reaches
    // past it in thousands (one in dollars would need 11,800).
    TInitialCostItem cost;
    cost.Kind = TInitialCostItem::Item;
    cost.Amount = "11800";
    // The assignment replaces the whole list, so the first point of the recovery series rests on
    // this one cost: 11800 / 1000 = 11.8.
    core.GetEcono().SystemCost.InitialCosts = {cost};
    // The figures are recalculated first and the graphs fitted to them second; in the other order
    // the axes would still suit the old costs.
    core.RecalculateEconomy();
    core.AdjustEconomyGraphs();
    window.EconomicsChart_PC->setCurrentWidget(window.Sht_RecovGraph);
    QApplication::processEvents();
    auto* payback = window.findChild<QWidget*>(QStringLiteral("RecoveryGraph_Pb"));
    ASSERT_NE(payback, nullptr);
    UiGrab::Save(payback->grab().toImage(), QStringLiteral("house_payback.png"));
    const TGraphPlotEconomy& recovery = core.GetPlots().EcoRecoveryPlot;
    ASSERT_FALSE(core.GetEcono().CostRecoverySeries.empty());
    EXPECT_DOUBLE_EQ(core.GetEcono().CostRecoverySeries.front().values[1], 11.8);
    ASSERT_FALSE(recovery.axes.empty());
    // The two limits together prove the unit: the axis must hold 11.8, and an axis counting in
    // plain dollars would go far past 100.
    EXPECT_GE(recovery.axes[0].max, 11.8);
    EXPECT_LE(recovery.axes[0].max, 100.0);
    EXPECT_EQ(recovery.dataRow.units[2], "1,000 $, " + loadPrices);

    // The economy report command opens its window on the economy run's
    // months, saying whose prices they show.
    QAction* economy = window.Item(QStringLiteral("Eco_ShowReportItem"));
    ASSERT_NE(economy, nullptr);
    ASSERT_TRUE(economy->isEnabled());
    // The flag is still true from the power report, so without the reset the check after this
    // command would prove nothing.
    seen = false;
    answers.Add([&seen, &loadPrices](QWidget* modal) {
        auto* shown = qobject_cast<Tfrm_eco_chohyo*>(modal);
        ASSERT_NE(shown, nullptr);
        seen = true;
        // Two heading rows, 0 and 1, come before the months: "Jan" stands in row 2 and the twelfth
        // month in row 13. The report itself counts 12 because it holds the months only.
        EXPECT_EQ(shown->SGrid_rowdata->RowCount(), 14);
        EXPECT_EQ(shown->SGrid_rowdata->Cells(0, 2), "Jan");
        EXPECT_TRUE(shown->btn_csv->isEnabled());
        EXPECT_EQ(shown->Price_Notice_stxt->text().toStdString(), loadPrices);
        UiGrab::Save(shown->grab().toImage(), QStringLiteral("house_economy_report.png"));
        shown->btn_ok->click();
    });
    economy->trigger();
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(seen);
    EXPECT_EQ(core.GetEconomyReport().GetRowCount(), 12);
}

// The result pages of a window: the I-V page, the power page and the three
// economy sheets, grabbed in that order.
std::vector<QImage> ResultPageShots(App::TMainForm& window) {
    std::vector<QImage> shots;
    // Pending events are handled before each grab, so that the page just switched to has its
    // layout. A box that isn't found adds a null image instead of being skipped, which keeps the
    // five pictures in their places.
    auto grab = [&](const char* name) {
        QApplication::processEvents();
        auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
        shots.push_back(box ? box->grab().toImage().convertToFormat(QImage::Format_RGB32)
                            : QImage());
    };
    window.SetActivePage(App::TMainForm::kIvPage);
    grab("IV_Pb");
    window.SetActivePage(App::TMainForm::kPowerPage);
    grab("WattGraph_Pb");
    window.SetActivePage(App::TMainForm::kEconomyPage);
    for (const char* sheet : {"Sht_YearlyGraph", "Sht_RecovGraph", "Sht_ChargeGraph"}) {
        window.EconomicsChart_PC->setCurrentWidget(
            window.findChild<QWidget*>(QString::fromLatin1(sheet)));
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not text.
        grab(sheet == std::string("Sht_YearlyGraph")   ? "YearlyGraph_Pb"
             : sheet == std::string("Sht_RecovGraph") ? "RecoveryGraph_Pb"
                                                       : "ChargeGraph_Pb");
    }
    return shots;
}

// Counts each pixel that isn't pure white, whatever its colour. A null image has no rows and gives
// 0, so a missing page fails a minimum check just as an empty one does.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        }
    }
    return inked;
}

// While a yield run of the power command goes, the power page draws no
// result graph (one would set the kind it drew); after it, the day's graph.
TEST_F(TAppFixture, ThePowerPageDrawsNoResultGraphWhileARunGoes) {
    SetProgramFolder(VSM_DATA_DIR);
    Platform::SetActiveLocale("USA");
    const std::string house = std::string(VSM_DATA_DIR) + "/samples/house.vsm";
    App::TApplicationCore core(App::TApplicationCore::TOptions{{"vesmira", house}, false});
    core.FinishInitialising();
    App::TMainForm window(core);
    window.resize(1000, 750);
    window.show();
    window.FormCreate();
    QApplication::processEvents();
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(ModuleDatabase::LoadFile(std::string(VSM_DATA_DIR) + "/MODULE.MDL", false,
                                         core.ModuleDatabase));
    // The site is taken as a copy, changed and set back; altering the copy alone would leave the
    // document with its old weather folder.
    Tsetubi site = core.GetDocument()->GetSetubi();
    site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
    core.GetDocument()->SetSetubi(site);
    window.SetActivePage(App::TMainForm::kPowerPage);
    QApplication::processEvents();
    Twatt& watt = core.GetWatt();
    watt.calcMode = 0;
    watt.calcYear = 2013;
    watt.calcMonth = 8;
    watt.calcDay = 5;
    // Stays -1 if the hook below is never called, which the expectation of 7 then reports.
    int kindDuringRun = -1;
    bool running = false;
    // This hook is called from within the run, which makes it a way to look at the window halfway.
    // It takes the place of the window's own range setting for this test.
    window.CalcCommands().Window.PresetLiveGraphRanges = [&](const App::TLiveGraphLimits&) {
        running = window.CalcCommands().IsPowerCalcRunning();
        // A marker that no drawing would leave standing: if the paint handler drew a result graph,
        // it would overwrite 7 with the kind it drew. repaint() paints at once, unlike update(),
        // so the value can be read on the next line.
        core.GetPlots().PowerGraphKind = 7;
        window.findChild<QWidget*>(QStringLiteral("WattGraph_Pb"))->repaint();
        kindDuringRun = core.GetPlots().PowerGraphKind;
        // The marker is taken away again so that the rest of the run doesn't work with it.
        core.GetPlots().PowerGraphKind = 0;
    };
    ASSERT_TRUE(window.CalcCommands().RunAndShowPowerCalculation())
        << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_TRUE(running);
    EXPECT_EQ(kindDuringRun, 7);
    EXPECT_FALSE(window.CalcCommands().IsPowerCalcRunning());
    if (auto* display =
            dynamic_cast<App::TMainRunDisplay*>(window.CalcCommands().Dialogs.RunDisplay())) {
        display->Close();
    }
    // The same trick the other way round: with the run over, the repaint must draw the day's graph
    // and so replace 7 with 0. This also proves that the marker really detects a drawing.
    core.GetPlots().PowerGraphKind = 7;
    window.findChild<QWidget*>(QStringLiteral("WattGraph_Pb"))->repaint();
    EXPECT_EQ(core.GetPlots().PowerGraphKind, 0);
}

// A one-day and a twelve-month run of the house sample: the I-V, power and
// economy pages show their graphs, and the project saved and opened again
// draws every page the same.
TEST_F(TAppFixture, TheHouseSampleSavedAfterARunDrawsTheSamePagesWhenOpened) {
    Platform::SetActiveLocale("USA");
    TSampleWindow house("house");
    App::TApplicationCore& core = house.core;
    App::TMainForm& window = house.window;
    ASSERT_TRUE(core.IsDocumentOpen());
    ASSERT_TRUE(house.modulesLoaded);
    auto* display = house.RunDisplay();
    ASSERT_NE(display, nullptr);

    // The last field is the graph kind the power page must have both after the run and after
    // reopening: 0 for the one day, 2 for the twelve months.
    struct TRun {
        const char* name;
        int mode; // -1 the one day
        int powerKind;
    };
    for (const TRun& run : {TRun{"one day", -1, 0}, TRun{"twelve months", 3, 2}}) {
        SCOPED_TRACE(run.name);
        // Repeated in each pass, because the second one starts on the project that the first saved
        // and opened again.
        house.UseBundledWeather();
        if (run.mode < 0) {
            ASSERT_TRUE(core.CalculateSpecificDay(2013, 8, 5, display));
        } else {
            // A yield run takes its mode and months from the engine, so both are set before it,
            // and the page selection is taken after it. The one-day call gets its date as
            // arguments instead.
            core.GetWatt().calcMode = run.mode;
            core.GetWatt().monthSelected.fill(true);
            ASSERT_TRUE(core.CalculateYield(display));
            core.GetWatt().SnapshotPageSelection();
        }
        display->Close();
        ASSERT_FALSE(core.GetWatt().results.empty());
        const std::vector<QImage> before = ResultPageShots(window);
        EXPECT_EQ(core.GetPlots().PowerGraphKind, run.powerKind);
        const char* names[] = {"iv", "power", "yearly", "recovery", "charge"};
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(names[i]);
            UiGrab::Save(before[i], QStringLiteral("house_%1_%2.png")
                                        .arg(QString::fromLatin1(run.mode < 0 ? "day" : "year"),
                                             QString::fromLatin1(names[i])));
            EXPECT_GT(InkedPixels(before[i]), 2000);
        }

        const std::string saved = Work(run.mode < 0 ? "house_day.vsm" : "house_year.vsm");
        // Stands in for the file question, so FileSaveAs() runs without a dialog. It refers to
        // this pass's path, and the next pass installs its own before saving again.
        core.AskSavePath = [&](const std::string&) { return saved; };
        core.FileSaveAs();
        ASSERT_EQ(core.GetDocumentPath(), saved);
        ASSERT_TRUE(core.OpenDocumentFile(saved));
        QApplication::processEvents();
        // Checked before the pages are visited, so the kind is judged before this test makes the
        // power page active again.
        EXPECT_EQ(core.GetPlots().PowerGraphKind, run.powerKind);
        const std::vector<QImage> after = ResultPageShots(window);
        // Guards the loop below, which uses one index for both lists.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(names[i]);
            // QImage compares size and pixel content, so a single differing pixel fails the page.
            EXPECT_EQ(after[i], before[i]);
        }
    }
}


// The pixels of one colour in the upper and the lower half of a picture.
std::pair<int, int> ColouredHalves(const QImage& image, QRgb colour) {
    std::pair<int, int> halves{0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Both sides are masked because qRgb() sets the alpha byte: qRgb(255, 0, 0) is
            // 0xFFFF0000 and is compared as 0xFF0000. For an odd height the middle row falls to
            // the lower half: of 5 rows, 0 and 1 are upper and 2 to 4 lower.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                (y < image.height() / 2 ? halves.first : halves.second) += 1;
            }
        }
    }
    return halves;
}

// I-V > Calculate, from the menu and from the page's button, on each sample:
// the page draws the calculated curves over its whole area with the
// calculation's ranges and values, and the same after the project is saved
// and opened again.
TEST_F(TAppFixture, TheIvPageShowsWhatWasCalculated) {
    Platform::SetActiveLocale("USA");
    for (const char* sample : {"house", "plant", "roofhouse"}) {
        for (const bool byButton : {false, true}) {
            SCOPED_TRACE(std::string(sample) + (byButton ? " button" : " menu"));
            // A fresh core and window for each pass, so curves from an earlier sample or route
            // can't pass for newly calculated ones.
            TSampleWindow opened(sample);
            App::TApplicationCore& core = opened.core;
            App::TMainForm& window = opened.window;
            ASSERT_TRUE(core.IsDocumentOpen());
            ASSERT_TRUE(opened.modulesLoaded);
            if (byButton) {
                window.SetActivePage(App::TMainForm::kIvPage);
                QApplication::processEvents();
                window.Button(QStringLiteral("TBtnIVCal"))->click();
            } else {
                // The page isn't switched here as it is for the button; the check of the active
                // page in look() therefore expects the I-V page to be in front without the test's
                // help.
                window.Item(QStringLiteral("IVPVCalculationItem"))->trigger();
            }
            ASSERT_FALSE(core.GetIV().Answers.empty());
            // A copy, because opening the saved file later replaces what the core holds. Both
            // looks are thus compared with the answer of the calculation itself.
            const TivAns answer = core.GetIV().Answers[0];
            ASSERT_GT(answer.Pmax, 100.0);
            const std::string pmax = "Pmax=" + FormatNumber(answer.Pmax, 2) + "[W]";
            QImage shown;
            const auto look = [&](const char* when) {
                SCOPED_TRACE(when);
                QApplication::processEvents();
                // The page, not only its drawing box.
                auto* page = window.findChild<QWidget*>(QStringLiteral("IV_sht"));
                ASSERT_NE(page, nullptr);
                ASSERT_EQ(window.ActivePage(), App::TMainForm::kIvPage);
                // What the window shows on the screen, not a fresh drawing.
                const QRect area(page->mapTo(&window, QPoint(0, 0)), page->size());
                const QImage shot = window.screen()
                                        ->grabWindow(window.winId())
                                        .toImage()
                                        .copy(area)
                                        .convertToFormat(QImage::Format_RGB32);
                // Stored before the colour and value checks, so the later comparison of the two
                // pictures has its image even if one of those ends the lambda early.
                shown = shot;
                UiGrab::Save(shot, QStringLiteral("ivpage_%1_%2.png")
                                       .arg(QString::fromLatin1(sample),
                                            QString::fromLatin1(when)));
                // The I-V curve in red, the P-V curve in blue, over both halves.
                for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
                    // Asking for both halves catches a curve squeezed into a strip or corner of
                    // the page, which a single count over the whole picture would let through.
                    const auto [upper, lower] = ColouredHalves(shot, colour);
                    EXPECT_GT(upper, 100) << std::hex << colour;
                    EXPECT_GT(lower, 100) << std::hex << colour;
                }
                Tgraph_plot& plot = window.ResultPages().IVPlot();
                // The plot keeps its range as a float, so the calculated voltage is narrowed the
                // same way before comparing.
                EXPECT_FLOAT_EQ(plot.xMax, static_cast<float>(core.GetIV().VoltMax));
                EXPECT_GT(plot.xMax, 10.0f);
                // The curve runs up to the open-circuit voltage, so an axis ending short of it
                // would cut the curve off.
                EXPECT_GE(plot.xMax, answer.Voc);
                ASSERT_GT(plot.texts.size(), 2u);
                // The leading line break requires the value to begin a line of the label, so the
                // same text inside a longer line doesn't count.
                EXPECT_NE(plot.texts[2]->labelText.find("\n" + pmax), std::string::npos)
                    << plot.texts[2]->labelText << " / " << pmax;
            };
            look("calculated");
            const QImage calculated = shown;
            const std::string saved = Work(std::string("iv_") + sample + ".vsm");
            core.AskSavePath = [&](const std::string&) { return saved; };
            core.FileSaveAs();
            ASSERT_EQ(core.GetDocumentPath(), saved);
            ASSERT_TRUE(core.OpenDocumentFile(saved));
            // Set explicitly this time: the test is about the picture drawn from the file, not
            // about which page comes up after opening one.
            window.SetActivePage(App::TMainForm::kIvPage);
            look("reopened");
            EXPECT_EQ(shown, calculated); // the same picture from the opened file
            if (byButton) {
                break;
            }
        }
    }
}

} // namespace

} // namespace app_ui_mainformcalc_test_file
