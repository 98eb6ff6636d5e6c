// The design wizard as a designer meets it: the main window's wizard command
// on a new project, the dialog walked page by page, OK; the project it builds
// passes the I-V check and a day's yield run, and a cancelled second run
// leaves the saved project as it was.

#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "core/ui/tests/modalanswers.h"
#include "core/ui/tests/uigrab.h"
#include "document/kage.h"
#include "iv/iv.h"
#include "iv/tests/ivdocument.h"
#include "localisation/ui/stdcontrols.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/setubi.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "roofplan/ui/fszinputfrm.h"
#include "wizard/ui/cadwizardfrm.h"
#include "yield/channels.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace app_ui_designwizardwindow_test_file {

namespace {

using namespace AppTest;

// The tests' fitted 36-cell module as the module database holds it, 1200 x 540 mm.
Tpvmodule FittedModule() {
    Tpvmodule m = IvTest::FittedModule();
    m.Maker = "Vesmira Solar";
    m.Model = "VS-100";
    m.LongSide = 1200.0;
    m.ShortSide = 540.0;
    return m;
}

class DesignWizardWindow : public TAppFixture {
protected:
    DesignWizardWindow() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        core.FinishInitialising();
        core.ModuleDatabase.Modules.push_back(FittedModule());
        core.ModuleDatabase.RebuildMakers();
        window = std::make_unique<App::TMainForm>(core);
        window->resize(1200, 800);
        window->show();
        window->FormCreate();
        QApplication::processEvents();
    }
    ~DesignWizardWindow() override { window.reset(); }

    // A new project on the bundled TMY3 station of Greensboro.
    void NewProject() {
        core.FileNew();
        ASSERT_TRUE(core.IsDocumentOpen());
        Tkage& document = *core.GetDocument();
        Tsetubi site = document.GetSetubi();
        site.meteoDB = 9;
        site.tmy3Folder = std::string(VSM_DATA_DIR) + "/TMY3";
        site.siteLatitude = site.stationLatitude = 36.1;
        site.siteLongitude = site.stationLongitude = -79.95;
        site.selectedStation.hourlyNo = 723170;
        site.placeName = "GREENSBORO";
        document.SetSetubi(site);
    }

    // The wizard command with the act in place of the user; a dialog the act
    // leaves open is cancelled.
    int RunWizard(const std::function<void(TCADwizard_frm&)>& act) {
        bool seen = false;
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* form = qobject_cast<TCADwizard_frm*>(modal);
            if (!form) {
                return;
            }
            seen = true;
            act(*form);
            if (form->isVisible()) {
                form->reject();
            }
        }});
        const int undoBefore = static_cast<int>(core.GetDocument()->GetUndoCount());
        window->CADWizardItemClick();
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(seen) << "the wizard's dialog did not open";
        return static_cast<int>(core.GetDocument()->GetUndoCount()) - undoBefore;
    }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
};

QLineEdit* Edit(TCADwizard_frm& form, const char* name) {
    return qobject_cast<QLineEdit*>(form.Widget(name));
}

// The user types into the edit and leaves it.
void Enter(TCADwizard_frm& form, const char* name, const QString& text) {
    QLineEdit* edit = Edit(form, name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    form.Model().Leave(name);
    form.Refresh();
}

void Click(TCADwizard_frm& form, const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(form.Widget(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void Check(TCADwizard_frm& form, const char* name, bool on) {
    auto* box = qobject_cast<QAbstractButton*>(form.Widget(name));
    ASSERT_NE(box, nullptr) << name;
    if (box->isChecked() != on) {
        box->click();
    }
}

// Step by step with Next: the weather as it stands, the module, the gabled
// roof with sides [1] and [2] of 5 x 3 modules, one inverter of three strings
// of ten, facing south.
void GabledHouse(TCADwizard_frm& form) {
    EXPECT_EQ(form.CSM_PageControl->currentIndex(), 0);
    EXPECT_FALSE(form.OK_Btn->isEnabled());
    form.Next_Btn->click();
    ASSERT_EQ(form.CSM_PageControl->currentIndex(), 1) << "the weather choice was refused";
    EXPECT_EQ(qobject_cast<QComboBox*>(form.Widget("Products_Cmb"))->currentText(),
              QStringLiteral("VS-100"));
    form.Next_Btn->click();
    Click(form, "Gable_RdBtn");
    form.Next_Btn->click();
    ASSERT_EQ(form.CSM_PageControl->currentWidget()->objectName(), QStringLiteral("Step4_a_TS"));
    Check(form, "S_ChkBox", true);
    Check(form, "N_ChkBox", true);
    qobject_cast<TRadioGroup*>(form.Widget("cal_frm_RB"))->Button(0)->click();
    for (const char* name : {"LblEdt_Sw", "LblEdt_Nw"}) {
        Enter(form, name, QStringLiteral("5"));
    }
    for (const char* name : {"LblEdt_Sl", "LblEdt_Nl"}) {
        Enter(form, name, QStringLiteral("3"));
    }
    EXPECT_EQ(Edit(form, "total_LblEdt")->text(), QStringLiteral("30"));
    form.Next_Btn->click();
    ASSERT_EQ(form.CSM_PageControl->currentWidget()->objectName(), QStringLiteral("Step5_TS"));
    EXPECT_FALSE(form.Next_Btn->isEnabled());
    Enter(form, "Azimuth_LblEdt", QStringLiteral("0"));
    Enter(form, "Inv_su_LblEdt", QStringLiteral("1"));
    Enter(form, "Serial_LblEdt", QStringLiteral("10"));
    Enter(form, "Parallel_LblEdt", QStringLiteral("3"));
    UiGrab::Save(form.grab(), QStringLiteral("designwizard_step5.png"));
    ASSERT_TRUE(form.OK_Btn->isEnabled());
    form.OK_Btn->click();
}

TEST_F(DesignWizardWindow, BuildsAGabledHouseWhoseCircuitTheYieldRunTakesAndCancelKeepsTheProject) {
    NewProject();
    ASSERT_EQ(RunWizard(GabledHouse), 1) << "one undo step";
    Tkage& document = *core.GetDocument();
    ASSERT_EQ(document.GetPanelCount(), 2u);
    EXPECT_EQ(document.CountOfKind(CAD_HOUSE), 1u);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(document.GetPanel(i)->GetModuleCount(), 15);
    }
    const TIV& iv = core.GetIV();
    EXPECT_EQ(iv.InverterCount, 1);
    EXPECT_EQ(iv.SeriesCount, 10);
    EXPECT_EQ(iv.StringCount, 3);
    ASSERT_EQ(iv.Syst.Inverters.size(), 1u);
    EXPECT_EQ(iv.Syst.Inverters[0].Strings.size(), 3u);
    // CheckConditions answers false when the system is ready.
    EXPECT_FALSE(iv.CheckConditions(document));
    EXPECT_EQ(Messages(), std::vector<std::string>{});

    // A second run, cancelled after the wizard took its house and arrays out
    // of the project and after a change of roof: the project is as saved.
    const std::string before = core.DocumentImage();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(RunWizard([this](TCADwizard_frm& form) {
                  EXPECT_EQ(form.Model().editArrays.size(), 2u);
                  EXPECT_EQ(core.GetDocument()->GetPanelCount(), 0u);
                  form.Model().Activate(2);
                  form.Refresh();
                  Click(form, "Slope_RdBtn");
                  form.Cancel_Btn->click();
              }),
              0);
    EXPECT_EQ(core.GetWizard().mountKind, 0) << "the inputs come back";
    EXPECT_TRUE(core.DocumentImage() == before) << "Cancel changed the project";

    // A day of the yield run on the circuit.
    ASSERT_TRUE(core.CalculateSpecificDay(2013, 6, 21, nullptr));
    const Twatt& watt = core.GetWatt();
    ASSERT_EQ(watt.results.size(), 144u);
    double ac = 0.0;
    for (const TDataEachTime& step : watt.results) {
        ac += step.GetValue(ChAcEnergy, -1);
    }
    ac *= watt.intervalMinutes / 60.0;
    // Thirty modules of 100 W: more than nothing, less than their rating
    // over the day's hours of light.
    EXPECT_GT(ac, 0.0);
    EXPECT_LT(ac, 30 * FittedModule().Pmax / 1000.0 * 15.0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// ---- the plan editors of the plan kinds ----

struct TPlanDrawn {
    int arrays = 0;
    int modules = 0;
};

// In the open plan editor, as the user draws: a 12 x 9 m outline clicked
// corner by corner and closed on its first corner, the modules laid by the
// editor's placement command.
void DrawPlan(TFszEditor& editor, TPlanDrawn& drawn) {
    editor.SetInputMode(TPlanCommandState::kRoof);
    for (const TPoint2 corner : {TPoint2(0, 0), TPoint2(0, 9), TPoint2(12, 9), TPoint2(12, 0),
                                 TPoint2(0, 0)}) {
        const TPoint at = editor.PlanToScreen(corner);
        editor.MouseMove(0, at.x, at.y);
        editor.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
        editor.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
    }
    ASSERT_EQ(editor.GetRoofCount(), 1);
    ASSERT_TRUE(editor.AutoPlaceModules());
    drawn.arrays = editor.Plan().GetPanelCount();
    for (const TF_Panel* array : editor.Plan().GetPanelList()) {
        drawn.modules += array->maisu;
    }
    ASSERT_GT(drawn.modules, 0);
}

// Presses the plan button of step 4 with the editor answered by the act.
template <class TEditor>
void OpenPlanEditor(TCADwizard_frm& form, const char* button,
                    const std::function<void(TEditor&)>& act) {
    bool seen = false;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* editor = dynamic_cast<TEditor*>(modal);
        if (!editor) {
            return;
        }
        seen = true;
        act(*editor);
        if (editor->isVisible()) {
            editor->reject();
        }
    }});
    Click(form, button);
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(seen) << button << " opened no plan editor";
}

void Press(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

TEST_F(DesignWizardWindow, ThePlanEditorsHandTheirArraysToTheWizard) {
    NewProject();
    const double pmax = FittedModule().Pmax;
    struct TCase {
        int kind;
        const char* button;
    } cases[] = {{5, "Fusezu_btn"}, {9, "Fusezu_Bil_btn"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        TPlanDrawn drawn;
        int documentModules = -1;
        const int steps = RunWizard([&](TCADwizard_frm& form) {
                      form.Model().Activate(2);
                      form.Refresh();
                      Click(form, kWizardMountRadios[static_cast<std::size_t>(c.kind)]);
                      form.Next_Btn->click();
                      ASSERT_TRUE(form.Widget(c.button)->isVisible());
                      if (c.kind == 9) {
                          Enter(form, "LabeledEdit_Bil_height", QStringLiteral("12"));
                      }
                      const TFusezu& plan = c.kind == 5 ? form.Model().editHouses[0]->Plan
                                                        : form.Model().editBuildings[0]->Plan;
                      // A plan drawn and cancelled comes back to nothing.
                      TPlanDrawn cancelled;
                      auto draw = [&](bool ok, TPlanDrawn& into) {
                          return [&, ok](TFsz_Input_frm& editor) {
                              DrawPlan(editor.Editor(), into);
                              UiGrab::Save(editor.grab(),
                                           QStringLiteral("designwizard_plan%1.png").arg(c.kind));
                              Press(editor, ok ? "Btn_OK" : "Btn_Cancel");
                          };
                      };
                      if (c.kind == 5) {
                          OpenPlanEditor<TFsz_Input_frm>(form, c.button, draw(false, cancelled));
                      } else {
                          OpenPlanEditor<TFsz_Input_Bil_frm>(form, c.button,
                                                             draw(false, cancelled));
                      }
                      EXPECT_EQ(plan.GetYaneCount(), 0);
                      EXPECT_EQ(Edit(form, "total_LblEdt")->text(), QStringLiteral("0"));
                      EXPECT_FALSE(form.OK_Btn->isEnabled());

                      if (c.kind == 5) {
                          OpenPlanEditor<TFsz_Input_frm>(form, c.button, draw(true, drawn));
                      } else {
                          OpenPlanEditor<TFsz_Input_Bil_frm>(form, c.button, draw(true, drawn));
                      }
                      EXPECT_EQ(plan.GetYaneCount(), 1);
                      EXPECT_EQ(plan.GetPanelCount(), drawn.arrays);
                      EXPECT_EQ(Edit(form, "total_LblEdt")->text(),
                                QString::number(drawn.modules));
                      EXPECT_EQ(Edit(form, "Calc_IC_Lbl")->text(),
                                QString::number(drawn.modules * pmax * 0.001, 'f', 2));
                      // The total reaches step 5, and with a circuit OK builds.
                      form.Next_Btn->click();
                      EXPECT_EQ(Edit(form, "wiring_total_LblEdt")->text(),
                                QString::number(drawn.modules));
                      Enter(form, "Inv_su_LblEdt", QStringLiteral("1"));
                      Enter(form, "Serial_LblEdt", QStringLiteral("1"));
                      Enter(form, "Parallel_LblEdt", QStringLiteral("1"));
                      ASSERT_TRUE(form.OK_Btn->isEnabled());
                      form.OK_Btn->click();
                  });
        ASSERT_EQ(steps, 1) << "one undo step";
        Tkage& document = *core.GetDocument();
        EXPECT_EQ(static_cast<int>(document.GetPanelCount()), drawn.arrays);
        documentModules = 0;
        for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
            documentModules += document.GetPanel(i)->GetModuleCount();
        }
        EXPECT_EQ(documentModules, drawn.modules);
        EXPECT_EQ(document.CountOfKind(c.kind == 5 ? CAD_HOUSE : CAD_BUILDING), 1u);
    }
}

} // namespace

} // namespace app_ui_designwizardwindow_test_file
