// Undo and redo around what the window prints and what the report library
// hands back: a print or a preview of every page and report the menus offer,
// after a recording step, leaves the file Save writes at each point of the
// step's Undo and Redo; the integrated report the library's editor hands
// back is one step that a later settings edit is undone before. Through the
// shown main window on a bundled sample, in both editions.

#include "app/ui/tests/undowalkwindow.h"

#include "app/applicationcore.h"
#include "core/ui/printengine.h"
#include "core/ui/tests/modalanswers.h"
#include "platform/locale.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "reports/ui/chohyofrm.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/ecochohyofrm.h"
#include "yield/ui/wattdatefrm.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <optional>
#include <string>
#include <vector>

namespace app_ui_undowalkwindowprints_test_file {

namespace {

using namespace AppTest;

class UndoWalkWindowPrints : public UndoWalkWindow {
protected:
    // The saved bytes equal those expected, or where they first differ.
    static void Same(const std::string& saved, const std::string& expected, const char* point) {
        const auto differ =
            std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end());
        EXPECT_TRUE(saved == expected)
            << point << ": the saved bytes; first that differs: " << (differ.first - saved.begin())
            << " of " << expected.size() << " / " << saved.size();
    }

    // Power > Calculate, the period dialog's OK with one day (the 15th of
    // the sample's January): a step and the day's run, as the window runs it.
    void RunADay(TSampleWindow& sample) {
        Command<TWatt_Date_frm>(sample, "PowerCalcItem", [](TWatt_Date_frm& form) {
            form.Watt_Date_rbtn[0]->click();
            form.OKBtnClick();
        });
        ASSERT_EQ(sample.core.GetWatt().results.size(), 144u) << "a day of ten-minute steps";
    }

    // The decimals of each column of a report, as the project holds them.
    static std::string Decimals(const std::vector<TFieldConfig>& columns) {
        std::string decimals;
        for (const TFieldConfig& column : columns) {
            decimals += std::to_string(column.GetDecimals()) + " ";
        }
        return decimals;
    }

    // A command of the library's editor window, by its name.
    static QAction* Element(QMainWindow& designer, const char* name) {
        return designer.findChild<QAction*>(QString::fromLatin1(name));
    }

    // File > Print > Summary print's title set to title, OK: a step.
    void SummaryTitle(TSampleWindow& sample, const std::string& title) {
        Command<TTotalPrint_frm>(sample, "TotalPrintSetUpItem", [&](TTotalPrint_frm& form) {
            form.Title_edt->setText(QString::fromStdString(title));
            form.Ok_Button->click();
        });
    }

    // The tree moved to x in its object dialog, opened as the view opens it.
    static void MoveTree(TSampleWindow& sample, double x) {
        ObjectDialogTest::TModalChain chain({[x](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Tree_frm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            form->Tree_pos_x_edt->setText(QString::number(x));
            form->Tree_pos_x_edtExit();
            form->OKBtn->click();
        }});
        EXPECT_EQ(sample.window.EditObjectOfKind(CAD_TREE, 0), 1);
        EXPECT_TRUE(chain.Done());
    }
};

// Every print and preview of the File menu's print and preview lists, the
// page printed by the print button, the summary print's preview and print,
// and the power and economy reports' windows with their print buttons, on
// each sample (the house, the plant, the roof house) with a day's run
// (through Power > Calculate), its I-V curves and its economy run. Before
// each, a step (the tree moved in its dialog; on a sample without a tree,
// the summary print's title):
// the print makes no step and leaves the file; Undo then gives the bytes of
// before the step, Redo those of after it, as without the print.
TEST_F(UndoWalkWindowPrints, APrintAfterARecordingStepLeavesEachPointsBytes) {
    const char* prints[] = {"TotalPrintItem",
                            "TotalPrintPreviewItem",
                            "CADPrintItem",
                            "CADPrintPreviewItem",
                            "IVKessenPrintItem",
                            "IVKessenPrintPreviewItem",
                            "PowerPrintItem",
                            "PowerPrintPreviewItem",
                            "EcoYearlyPrintItem",
                            "EcoYearlyPrintPreviewItem",
                            "EcoRecoveryPrintItem",
                            "EcoRecoveryPrintPreviewItem",
                            "EcoChargePrintItem",
                            "EcoChargePrintPreviewItem",
                            "EcoQuotationPrintItem",
                            "EcoQuotationPreviewItem",
                            "KessenPrintItem",
                            "KessenPrintPreviewItem",
                            "TBtnPrint",
                            "ShowReportItem",
                            "Eco_ShowReportItem",
                            "TotalPrintSetUpItem"};
    for (const char* locale : {"USA", "JPN"}) {
      for (const char* name : {"house", "plant", "roofhouse"}) {
        SCOPED_TRACE(std::string(locale) + " " + name);
        Platform::SetActiveLocale(locale);
        TSampleWindow sample(name);
        ASSERT_TRUE(sample.core.IsDocumentOpen());
        Tkage& document = *sample.core.GetDocument();
        drawBeforeSave_ = true;
        const TQtYieldDialogs dialogs;
        RunADay(sample);
        for (const char* run : {"IVPVCalculationItem", "CalculateCostItem"}) {
            QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(run));
            ASSERT_NE(action, nullptr) << run;
            action->trigger();
        }
        sample.window.AskOrientation = [](bool& landscape) {
            landscape = false;
            return true;
        };
        const std::string pdf = Work("print.pdf");
        Common::Print::TplPrev& engine = sample.window.PrintDriver().Engine();
        QPrinter& printer = engine.SetPrinter().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        engine.OnExecPrintDialog = [](QPrintDialog&) {
            return static_cast<int>(QDialog::Accepted);
        };
        // The report windows print and close; a print's file question is
        // answered with the PDF file, every other window (a preview, the
        // print dialog where a printer is installed, a question) closed.
        const auto answer = [&](QWidget* modal) {
            if (auto* report = dynamic_cast<Tfrm_chohyo*>(modal)) {
                report->btn_print->click();
                report->reject();
            } else if (auto* report = dynamic_cast<Tfrm_eco_chohyo*>(modal)) {
                report->btn_print->click();
                report->reject();
            } else if (auto* summary = dynamic_cast<TTotalPrint_frm*>(modal)) {
                summary->Prev_btn->click();
                for (QPushButton* button : {summary->Print_btn, summary->Cancel_btn}) {
                    if (summary->isVisible()) {
                        button->click();
                    }
                }
            } else if (qobject_cast<QFileDialog*>(modal)) {
                std::filesystem::remove(pdf);
                TestDriver::AnswerFileDialog(modal, QString::fromStdString(pdf));
            } else {
                TestDriver::Reject(modal);
            }
        };
        double x = 16;
        for (const char* item : prints) {
            SCOPED_TRACE(item);
            const std::string saved0 = Saved(sample);
            const std::size_t steps = document.GetUndoCount();
            if (document.GetTreeCount() > 0) {
                MoveTree(sample, x += 1);
            } else {
                SummaryTitle(sample, "Walk " + std::to_string(x += 1));
            }
            ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the step before the print";
            const std::string saved1 = Saved(sample);
            ASSERT_TRUE(saved1 != saved0);
            QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(item));
            sample.window.UpdateMenuStates();
            if (action) {
                ASSERT_TRUE(action->isEnabled());
            }
            {
                TestDriver::TModalAnswers answers;
                answers.AnswerEvery(answer);
                if (action) {
                    action->trigger();
                } else {
                    // The print button prints the page shown: the 3D view.
                    sample.window.TBtnPrintClick();
                }
            }
            EXPECT_EQ(document.GetUndoCount(), steps + 1) << "a print makes no step";
            Same(Saved(sample), saved1, "after the print");
            document.Undo(1);
            Same(Saved(sample), saved0, "Undo");
            document.Redo(1);
            Same(Saved(sample), saved1, "Redo");
        }
      }
    }
}

// File > Edit integrated report, the report library's own window: a page
// added and the window closed with the answer that hands the report back is
// one step named by the command, and so is the report applied once or twice
// before the window closes; a page added and the window closed without
// handing it back leaves the project as it was.
// After the step, Yield settings' time step: Undo, Undo, Redo, Redo give the
// integrated report, the time step and the saved bytes of each point.
TEST_F(UndoWalkWindowPrints, TheIntegratedReportHandedBackIsOneStep) {
    enum class THandBack { CloseYes, ApplyThenClose, ApplyTwiceThenClose };
    const struct {
        const char* name;
        THandBack how;
    } cases[] = {{"closed, handed back", THandBack::CloseYes},
                 {"applied, then closed", THandBack::ApplyThenClose},
                 {"applied twice, then closed", THandBack::ApplyTwiceThenClose}};
    // A question of the library answered with the button of that role.
    const auto press = [](QMessageBox::StandardButton which) {
        return [which](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << modal->metaObject()->className();
            ASSERT_NE(box->button(which), nullptr);
            box->button(which)->click();
        };
    };
    for (const char* locale : {"USA", "JPN"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            Platform::SetActiveLocale(locale);
            TSampleWindow sample("house");
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            drawBeforeSave_ = true;
            QAction* command = sample.window.findChild<QAction*>(QStringLiteral("FoliosetItem"));
            ASSERT_NE(command, nullptr);
            QString commandName = command->text();
            commandName.remove('&');
            // The editor's window with a page added, then the acts on it.
            const auto edit = [&](std::vector<std::function<void(QWidget*)>> acts,
                                  const std::function<void(QMainWindow&)>& close) {
                acts.insert(acts.begin(), [&](QWidget* modal) {
                    auto* designer = qobject_cast<QMainWindow*>(modal);
                    ASSERT_NE(designer, nullptr) << modal->metaObject()->className();
                    ASSERT_EQ(designer->objectName(), QStringLiteral("ReportDesigner"));
                    ASSERT_NE(Element(*designer, "AddPage"), nullptr);
                    Element(*designer, "AddPage")->trigger();
                    close(*designer);
                });
                ObjectDialogTest::TModalChain chain(std::move(acts));
                sample.window.UpdateMenuStates();
                ASSERT_TRUE(command->isEnabled());
                command->trigger();
                EXPECT_TRUE(chain.Done());
            };
            const auto closeWindow = [](QMainWindow& designer) { designer.close(); };
            const std::size_t steps = document.GetUndoCount();
            const std::optional<std::string> report0 = sample.core.IntegratedReport();
            const std::string saved0 = Saved(sample);

            // Closed without handing it back: the project as it was.
            edit({press(QMessageBox::No)}, closeWindow);
            EXPECT_EQ(document.GetUndoCount(), steps) << "not handed back: no step";
            EXPECT_EQ(sample.core.IntegratedReport(), report0);
            Same(Saved(sample), saved0, "closed without handing back");

            switch (c.how) {
            case THandBack::CloseYes:
                edit({press(QMessageBox::Yes)}, closeWindow);
                break;
            case THandBack::ApplyThenClose:
            case THandBack::ApplyTwiceThenClose: {
                const bool twice = c.how == THandBack::ApplyTwiceThenClose;
                std::vector<std::function<void(QWidget*)>> acts{press(QMessageBox::Yes)};
                if (twice) {
                    acts.push_back(press(QMessageBox::Yes));
                }
                edit(std::move(acts), [twice](QMainWindow& designer) {
                    Element(designer, "SaveToVsmFile")->trigger();
                    if (twice) {
                        Element(designer, "AddPage")->trigger();
                        Element(designer, "SaveToVsmFile")->trigger();
                    }
                    designer.close();
                });
                break;
            }
            }
            const std::optional<std::string> report1 = sample.core.IntegratedReport();
            ASSERT_TRUE(report1.has_value());
            ASSERT_NE(report1, report0);
            ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the report handed back is one step";
            EXPECT_EQ(document.GetUndoNames().front(), commandName.toStdString());
            const std::string saved1 = Saved(sample);
            ASSERT_TRUE(saved1 != saved0);

            const TLaterEdit later = TimeStep();
            const std::string minutes1 = later.value(sample);
            later.edit(sample);
            ASSERT_EQ(document.GetUndoCount(), steps + 2) << "the time step is one step";
            const std::string minutes2 = later.value(sample);
            const std::string saved2 = Saved(sample);

            const struct {
                const char* move;
                const std::optional<std::string>& report;
                const std::string& minutes;
                const std::string& saved;
            } points[] = {{"1. Undo", report1, minutes1, saved1},
                          {"2. Undo", report0, minutes1, saved0},
                          {"3. Redo", report1, minutes1, saved1},
                          {"4. Redo", report1, minutes2, saved2}};
            for (std::size_t i = 0; i < std::size(points); ++i) {
                SCOPED_TRACE(points[i].move);
                if (i < 2) {
                    document.Undo(1);
                } else {
                    document.Redo(1);
                }
                EXPECT_EQ(sample.core.IntegratedReport(), points[i].report);
                EXPECT_EQ(later.value(sample), points[i].minutes);
                Same(Saved(sample), points[i].saved, points[i].move);
            }
        }
    }
}

// The report settings opened from the power and the economy report windows'
// settings button, and Power > Report settings, on the house with a day's
// results and its economy run: the digits of the first item changed and the
// settings dialog cancelled leave the file; changed and OK, then the window
// closed, is one step, named by the window the command opened. Then Yield
// settings' time step: Undo, Undo, Redo, Redo give the digits and the saved
// bytes of each point.
TEST_F(UndoWalkWindowPrints, TheReportSettingsWithResultsAreOneStep) {
    // The first item's digits changed in a settings grid, the dialog closed.
    const auto digitsOf = [](auto& settings, bool ok) {
        const int digits = settings.Model().Row(1).digits == 2 ? 1 : 2;
        settings.SGrid->setCurrentCell(1, 4);
        settings.SGrid->item(1, 4)->setText(QString::number(digits));
        settings.SGrid->setCurrentCell(2, 1);
        ASSERT_EQ(settings.Model().Row(1).digits, digits);
        (ok ? settings.OK_Btn : settings.Cancel_Btn)->click();
    };
    const struct TCase {
        const char* item;
        // The acts on the windows the command opens: the settings dialog
        // answered by OK or Cancel.
        std::function<std::vector<std::function<void(QWidget*)>>(bool ok, std::string& title)> acts;
        std::function<std::string(TSampleWindow&)> digits;
    } cases[] = {
        {"ShowReportItem",
         [&](bool ok, std::string& title) {
             return std::vector<std::function<void(QWidget*)>>{
                 [&title](QWidget* modal) {
                     auto* window = dynamic_cast<Tfrm_chohyo*>(modal);
                     ASSERT_NE(window, nullptr) << modal->metaObject()->className();
                     title = window->windowTitle().toStdString();
                     window->Chohyo_settei_Btn->click();
                     window->btn_ok->click();
                 },
                 [&digitsOf, ok](QWidget* modal) {
                     auto* settings = dynamic_cast<Tfrm_Chohyosettei*>(modal);
                     ASSERT_NE(settings, nullptr) << modal->metaObject()->className();
                     digitsOf(*settings, ok);
                 }};
         },
         [](TSampleWindow& sample) { return Decimals(sample.core.GetPowerReport().columns); }},
        {"Eco_ShowReportItem",
         [&](bool ok, std::string& title) {
             return std::vector<std::function<void(QWidget*)>>{
                 [&title](QWidget* modal) {
                     auto* window = dynamic_cast<Tfrm_eco_chohyo*>(modal);
                     ASSERT_NE(window, nullptr) << modal->metaObject()->className();
                     title = window->windowTitle().toStdString();
                     window->Chohyo_settei_Btn->click();
                     window->btn_ok->click();
                 },
                 [&digitsOf, ok](QWidget* modal) {
                     auto* settings = dynamic_cast<TFrm_EcoChohyosettei*>(modal);
                     ASSERT_NE(settings, nullptr) << modal->metaObject()->className();
                     digitsOf(*settings, ok);
                 }};
         },
         [](TSampleWindow& sample) { return Decimals(sample.core.GetEconomyReport().columns); }},
        {"ReportSettingsItem",
         [&](bool ok, std::string& title) {
             return std::vector<std::function<void(QWidget*)>>{
                 [&digitsOf, &title, ok](QWidget* modal) {
                     auto* settings = dynamic_cast<Tfrm_Chohyosettei*>(modal);
                     ASSERT_NE(settings, nullptr) << modal->metaObject()->className();
                     title = settings->windowTitle().toStdString();
                     digitsOf(*settings, ok);
                 }};
         },
         [](TSampleWindow& sample) { return Decimals(sample.core.GetPowerReport().columns); }},
    };
    for (const char* locale : {"USA", "JPN"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.item);
            Platform::SetActiveLocale(locale);
            TSampleWindow sample("house");
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            drawBeforeSave_ = true;
            const TQtYieldDialogs dialogs;
            RunADay(sample);
            sample.window.findChild<QAction*>(QStringLiteral("CalculateCostItem"))->trigger();
            const auto run = [&](bool ok) {
                std::string title;
                ObjectDialogTest::TModalChain chain(c.acts(ok, title));
                sample.window.findChild<QAction*>(QString::fromUtf8(c.item))->trigger();
                EXPECT_TRUE(chain.Done());
                return title;
            };
            const std::size_t steps = document.GetUndoCount();
            const std::string digits0 = c.digits(sample);
            const std::string saved0 = Saved(sample);
            run(false);
            EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
            EXPECT_EQ(c.digits(sample), digits0);
            Same(Saved(sample), saved0, "Cancel");

            const std::string title = run(true);
            const std::string digits1 = c.digits(sample);
            ASSERT_NE(digits1, digits0);
            ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the settings are one step";
            EXPECT_EQ(document.GetUndoNames().front(), title);
            const std::string saved1 = Saved(sample);

            const TLaterEdit later = TimeStep();
            later.edit(sample);
            ASSERT_EQ(document.GetUndoCount(), steps + 2);
            const std::string saved2 = Saved(sample);
            const struct {
                const char* move;
                const std::string& digits;
                const std::string& saved;
            } points[] = {{"1. Undo", digits1, saved1},
                          {"2. Undo", digits0, saved0},
                          {"3. Redo", digits1, saved1},
                          {"4. Redo", digits1, saved2}};
            for (std::size_t i = 0; i < std::size(points); ++i) {
                SCOPED_TRACE(points[i].move);
                if (i < 2) {
                    document.Undo(1);
                } else {
                    document.Redo(1);
                }
                EXPECT_EQ(c.digits(sample), points[i].digits);
                Same(Saved(sample), points[i].saved, points[i].move);
            }
        }
    }
}

// A report's columns edited (a step), then a run that builds the report's
// rows: Power > Report settings then Power > Calculate's day, Economy >
// Report settings after a day's run, then Economy > Calculate, and before any
// results Economy > Report settings or the economy report window's settings
// button, then Power > Calculate's day (which builds the economy report's
// rows too). Every build of
// the rows sets the label column's heading, which the saved columns hold;
// the run is no edit, so Undo of every step since the columns' edit and Redo
// of them give the file of after the run, and the heading stays the run's.
TEST_F(UndoWalkWindowPrints, TheColumnsEditedThenARunAreTheRunsAfterUndoAndRedo) {
    const auto digitsOf = [](auto& settings) {
        const int digits = settings.Model().Row(1).digits == 2 ? 1 : 2;
        settings.SGrid->setCurrentCell(1, 4);
        settings.SGrid->item(1, 4)->setText(QString::number(digits));
        settings.SGrid->setCurrentCell(2, 1);
        settings.OK_Btn->click();
    };
    const struct TCase {
        const char* name;
        bool dayFirst;
        std::function<void(TSampleWindow&)> columns;
        const char* run;
        std::function<std::string(TSampleWindow&)> heading;
    } cases[] = {
        {"power report", false,
         [&](TSampleWindow& sample) {
             Command<Tfrm_Chohyosettei>(sample, "ReportSettingsItem", digitsOf);
         },
         "PowerCalcItem",
         [](TSampleWindow& sample) {
             return sample.core.GetPowerReport().columns.front().GetTitle();
         }},
        {"economy report", true,
         [&](TSampleWindow& sample) {
             Command<TFrm_EcoChohyosettei>(sample, "Eco_ReportSetingsItem", digitsOf);
         },
         "CalculateCostItem",
         [](TSampleWindow& sample) {
             return sample.core.GetEconomyReport().columns.front().GetTitle();
         }},
        {"economy report before any results", false,
         [&](TSampleWindow& sample) {
             Command<TFrm_EcoChohyosettei>(sample, "Eco_ReportSetingsItem", digitsOf);
         },
         "PowerCalcItem",
         [](TSampleWindow& sample) {
             return sample.core.GetEconomyReport().columns.front().GetTitle();
         }},
        {"economy report window's settings before any results", false,
         [&](TSampleWindow& sample) {
             ObjectDialogTest::TModalChain chain(
                 {[](QWidget* modal) {
                      auto* window = dynamic_cast<Tfrm_eco_chohyo*>(modal);
                      ASSERT_NE(window, nullptr) << modal->metaObject()->className();
                      window->Chohyo_settei_Btn->click();
                      window->btn_ok->click();
                  },
                  [&digitsOf](QWidget* modal) {
                      auto* settings = dynamic_cast<TFrm_EcoChohyosettei*>(modal);
                      ASSERT_NE(settings, nullptr) << modal->metaObject()->className();
                      digitsOf(*settings);
                  }});
             sample.window.findChild<QAction*>(QStringLiteral("Eco_ShowReportItem"))->trigger();
             EXPECT_TRUE(chain.Done());
         },
         "PowerCalcItem",
         [](TSampleWindow& sample) {
             return sample.core.GetEconomyReport().columns.front().GetTitle();
         }},
    };
    for (const char* locale : {"USA", "JPN"}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            Platform::SetActiveLocale(locale);
            const TQtYieldDialogs dialogs;
            TSampleWindow sample("house");
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            drawBeforeSave_ = true;
            if (c.dayFirst) {
                RunADay(sample);
            }
            const std::size_t steps = document.GetUndoCount();
            c.columns(sample);
            ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the columns are one step";
            if (std::string(c.run) == "PowerCalcItem") {
                RunADay(sample);
            } else {
                sample.window.findChild<QAction*>(QString::fromUtf8(c.run))->trigger();
            }
            const std::size_t made = document.GetUndoCount() - steps;
            const std::string heading = c.heading(sample);
            const std::string saved = Saved(sample);
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                document.Undo(static_cast<unsigned>(made));
                EXPECT_EQ(c.heading(sample), heading) << "the rows' heading stays the run's";
                document.Redo(static_cast<unsigned>(made));
                EXPECT_EQ(c.heading(sample), heading);
                Same(Saved(sample), saved, "Undo of every step since the columns, then Redo");
            }
        }
    }
}

} // namespace

} // namespace app_ui_undowalkwindowprints_test_file
