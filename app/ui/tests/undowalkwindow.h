#pragma once
// The fixture of the undo walk through the shown main window: the file Save
// writes, the menu command with its dialog answered, and the walks of a
// dialog's step (Cancel, OK, a later edit, Undo and Redo) that its tests run.

#include "app/documentplots.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/tests/samplewindow.h"
#include "cadview/ui/formdate.h"
#include "cadview/ui/formviewpoint.h"
#include "core/progress.h"
#include "core/reportobject.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "document/cadmanager.h"
#include "document/facilityinformation.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "economics/ui/costaccountingfrm.h"
#include "economics/ui/ecofukadenfrm.h"
#include "economics/ui/formcurrencysetting.h"
#include "electrical/ui/circuitconfigfrm.h"
#include "facility/ui/formfacilityinformation.h"
#include "graphs/graphconfig.h"
#include "graphs/ui/ecographfrm.h"
#include "graphs/ui/wattgraphfrm.h"
#include "iv/iv.h"
#include "iv/ui/ivgraphfrm.h"
#include "iv/ui/zuzipatternfrm.h"
#include "localisation/ui/stdcontrols.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "model/tree.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "objectdialogs/ui/zuzibillfrm.h"
#include "objectdialogs/ui/zuzihousefrm.h"
#include "objectdialogs/ui/zuzipanelfrm.h"
#include "objectdialogs/ui/zuzitreefrm.h"
#include "platform/locale.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/totalprintfrm.h"
#include "roofplan/fusezu.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputbilfrm.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/fszpanelautosetfrm.h"
#include "roofplan/ui/fszrooffrm.h"
#include "shading/ui/kagesimulationfrm.h"
#include "shading/ui/zuzianimationform.h"
#include "wizard/ui/cadwizardfrm.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/wattsetteifrm.h"
#include "yield/watt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace AppTest {

class UndoWalkWindow : public TAppFixture {
protected:
    // The yield settings' dialogs as the program installs them.
    class TQtYieldDialogs {
    public:
        TQtYieldDialogs() {
            InstallQtYieldSettingsDialogs();
            InstallQtProcessEventsHook();
        }
        ~TQtYieldDialogs() {
            YieldSettingsDialogs::SetPowerSettingsDialog({});
            YieldSettingsDialogs::SetCalcPeriodDialog({});
            Progress::SetProcessEventsHook(nullptr);
        }
        TQtYieldDialogs(const TQtYieldDialogs&) = delete;
        TQtYieldDialogs& operator=(const TQtYieldDialogs&) = delete;
    };

    // The file Save writes, through the writer Save calls; after the run of
    // runBeforeSave_'s menu command and the drawing of the page it shows
    // when one is named. A run is no edit: it makes no step, and what it
    // derives (each array's module fitted anew, the I-V results, the economy
    // graphs' ranges fitted to its results, the I-V graph's ranges and
    // colours set as it is drawn) is made anew by every run, so the same
    // project is the same file after the same run.
    std::string Saved(TSampleWindow& sample) {
        if (drawBeforeSave_ && !runBeforeSave_) {
            QApplication::processEvents();
            sample.window.grab();
        }
        if (runBeforeSave_) {
            QAction* run = sample.window.findChild<QAction*>(QString::fromUtf8(runBeforeSave_));
            EXPECT_NE(run, nullptr) << runBeforeSave_;
            if (run) {
                Tkage& document = *sample.core.GetDocument();
                const std::size_t steps = document.GetUndoCount();
                run->trigger();
                // The page the run shows drawn, as the window draws it.
                QApplication::processEvents();
                sample.window.grab();
                EXPECT_EQ(document.GetUndoCount(), steps) << "the run makes no step";
            }
        }
        const std::string path = Work("walk.vsm");
        EXPECT_TRUE(sample.core.WriteDocument(path));
        std::string bytes = Bytes(path);
        std::filesystem::remove(path);
        return bytes;
    }
    // The menu command, its dialog answered by the act, which presses OK or
    // Cancel; the dialog's title is kept.
    template <class TForm>
    void Command(TSampleWindow& sample, const char* item, const std::function<void(TForm&)>& act) {
        QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        ObjectDialogTest::TModalChain chain({[&](QWidget* modal) {
            auto* form = dynamic_cast<TForm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            title_ = form->windowTitle().toStdString();
            act(*form);
        }});
        action->trigger();
        EXPECT_TRUE(chain.Done()) << item;
    }
    // The dialog with a change, cancelled, then accepted: the steps and the
    // bytes at each point.
    template <class TForm>
    void Walk(TSampleWindow& sample, const char* item, const std::function<void(TForm&)>& change,
              QPushButton* TForm::*ok, QPushButton* TForm::*cancel) {
        SCOPED_TRACE(item);
        Tkage& document = *sample.core.GetDocument();
        const std::size_t steps = document.GetUndoCount();
        const std::string before = Saved(sample);
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            (form.*cancel)->click();
        });
        EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
        EXPECT_TRUE(Saved(sample) == before) << "Cancel leaves the file";
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            (form.*ok)->click();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "OK is one step";
        EXPECT_EQ(document.GetUndoNames().front(), title_);
        const std::string after = Saved(sample);
        ASSERT_TRUE(after != before) << "the change is saved";
        document.Undo(1);
        EXPECT_TRUE(Saved(sample) == before) << "after Undo";
        document.Redo(1);
        EXPECT_TRUE(Saved(sample) == after) << "after Redo";
    }

    // An edit after the dialog's step, through the window: one step.
    struct TLaterEdit {
        const char* name;
        std::function<void(TSampleWindow&)> edit;
        // What it sets, as the project holds it.
        std::function<std::string(TSampleWindow&)> value;
    };
    // Yield settings' time step.
    TLaterEdit TimeStep() {
        return {"the time step",
                [this](TSampleWindow& sample) {
                    Twatt& watt = sample.core.GetWatt();
                    const std::string minutes = watt.intervalMinutes == 60 ? "10" : "60";
                    Command<TWatt_Settei_frm>(
                        sample, "SettingsForPowerCalcItem", [&](TWatt_Settei_frm& form) {
                            form.Watt_Set_Min_edt->setFocus();
                            form.Watt_Set_Min_edt->setText(QString::fromStdString(minutes));
                            DialogControls::RunEditExit(form.Watt_Set_Min_edt);
                            form.OKBtn->click();
                        });
                    EXPECT_EQ(std::to_string(watt.intervalMinutes), minutes);
                },
                [](TSampleWindow& sample) {
                    return std::to_string(sample.core.GetWatt().intervalMinutes);
                }};
    }
    // The recording steps: the tree moved in its object dialog, opened as the
    // view opens it, and I-V > Circuit configuration, every array wired anew.
    TLaterEdit TreeMoved() {
        return {"the tree dialog",
                [](TSampleWindow& sample) {
                    ObjectDialogTest::TModalChain chain({[](QWidget* modal) {
                        auto* form = dynamic_cast<TZuzi_Tree_frm*>(modal);
                        ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                        form->Tree_pos_x_edt->setText(QStringLiteral("16"));
                        form->Tree_pos_x_edtExit();
                        form->OKBtn->click();
                    }});
                    EXPECT_EQ(sample.window.EditObjectOfKind(CAD_TREE, 0), 1);
                    EXPECT_TRUE(chain.Done());
                },
                [](TSampleWindow& sample) {
                    return std::to_string(sample.core.GetDocument()->GetTree(0)->GetPosition().x);
                }};
    }
    // The roof-plan editor from the first house's dialog, opened as the view
    // opens it: the main roof made a hip roof in its shape dialog, the
    // editor's OK and the house dialog's OK.
    TLaterEdit RoofPlanEdited() {
        return {"the roof-plan editor",
                [](TSampleWindow& sample) {
                    ObjectDialogTest::TModalChain chain({
                        [](QWidget* modal) {
                            auto* form = dynamic_cast<TZuzi_House_frm*>(modal);
                            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                            ASSERT_TRUE(form->Fsz_set_btn->isEnabled());
                            form->Fsz_set_btn->click();
                            form->OKBtn->click();
                        },
                        [](QWidget* modal) {
                            auto* editor = dynamic_cast<TFsz_Input_frm*>(modal);
                            ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
                            // As a press on the roof's centre mark runs it.
                            EXPECT_TRUE(editor->Editor().EditRoofShape(false));
                            auto* ok = editor->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
                            ASSERT_NE(ok, nullptr);
                            ok->click();
                        },
                        [](QWidget* modal) {
                            auto* shape = dynamic_cast<TFsz_roof_frm*>(modal);
                            ASSERT_NE(shape, nullptr) << modal->metaObject()->className();
                            shape->Tlbt_2->click();
                            shape->Btn_OK->click();
                        },
                    });
                    EXPECT_EQ(sample.window.EditObjectOfKind(CAD_HOUSE, 0), 1);
                    EXPECT_TRUE(chain.Done());
                },
                [](TSampleWindow& sample) {
                    return std::to_string(
                        sample.core.GetDocument()->GetCadManager().Houses.at(0)->GetRoofShape());
                }};
    }
    // The building plan editor (rack layout) from the first building's
    // dialog, opened as the view opens it: the building put to plan input,
    // a 12 x 9 m roof clicked corner by corner and closed on its first
    // corner, the first module of the list chosen in its rack settings and
    // laid by the editor's placement command, the editor's OK and the
    // building dialog's OK.
    TLaterEdit BuildingPlanEdited() {
        return {"the building plan editor",
                [](TSampleWindow& sample) {
                    ObjectDialogTest::TModalChain chain({
                        [](QWidget* modal) {
                            auto* form = dynamic_cast<TZuzi_Bill_frm*>(modal);
                            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                            if (!form->Bill_fusezu_rb->isChecked()) {
                                form->Bill_fusezu_rb->click();
                            }
                            ASSERT_TRUE(form->Bill_fusezu_btn->isEnabled());
                            form->Bill_fusezu_btn->click();
                            form->OKBtn->click();
                        },
                        [](QWidget* modal) {
                            auto* editor = dynamic_cast<TFsz_Input_Bil_frm*>(modal);
                            ASSERT_NE(editor, nullptr) << modal->metaObject()->className();
                            TFszEditor& plan = editor->Editor();
                            plan.SetInputMode(TPlanCommandState::kRoof);
                            for (const TPoint2 corner : {TPoint2(0, 0), TPoint2(0, 9),
                                                         TPoint2(12, 9), TPoint2(12, 0),
                                                         TPoint2(0, 0)}) {
                                const TPoint at = plan.PlanToScreen(corner);
                                plan.MouseMove(0, at.x, at.y);
                                plan.MouseDown(TFszEditor::kLeftButton, at.x, at.y);
                                plan.MouseUp(TFszEditor::kLeftButton, at.x, at.y);
                            }
                            ASSERT_EQ(plan.GetRoofCount(), 1);
                            QAction* racks = editor->findChild<QAction*>(
                                QStringLiteral("Menu_auto_module_settei"));
                            ASSERT_NE(racks, nullptr);
                            racks->trigger();
                            ASSERT_TRUE(plan.AutoPlaceModules());
                            auto* ok = editor->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
                            ASSERT_NE(ok, nullptr);
                            ok->click();
                        },
                        // The rack settings: the first module of the list.
                        [](QWidget* modal) {
                            auto* form = dynamic_cast<TFsz_Panel_autoset_frm*>(modal);
                            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                            for (int i = 0; i < form->Panel_Maker_cmb->count() &&
                                            form->Panel_Kata_cmb->currentText().isEmpty();
                                 ++i) {
                                form->Panel_Maker_cmb->setCurrentIndex(i);
                            }
                            if (form->Panel_Kata_cmb->currentIndex() < 0) {
                                form->Panel_Kata_cmb->setCurrentIndex(0);
                            }
                            form->OK_Button->click();
                        },
                    });
                    EXPECT_EQ(sample.window.EditObjectOfKind(CAD_BUILDING, 0), 1);
                    EXPECT_TRUE(chain.Done());
                },
                [](TSampleWindow& sample) {
                    const Tkage& document = *sample.core.GetDocument();
                    const Tbuild& building = *document.GetCadManager().Buildings.at(0);
                    return std::to_string(building.Plan.GetPanelCount()) + " plan arrays, " +
                           std::to_string(document.GetPanelCount()) + " arrays";
                }};
    }
    // The design wizard's build through its window: a gabled house of two
    // roof sides of 5 x 3 modules, one inverter of three strings of ten.
    TLaterEdit WizardBuilt() {
        return {"the design wizard's build",
                [this](TSampleWindow& sample) {
                    Command<TCADwizard_frm>(sample, "CADWizardItem", [](TCADwizard_frm& form) {
                        const auto enter = [&form](const char* name, const char* text) {
                            auto* edit = qobject_cast<QLineEdit*>(form.Widget(name));
                            ASSERT_NE(edit, nullptr) << name;
                            edit->setFocus();
                            edit->selectAll();
                            edit->insert(QString::fromUtf8(text));
                            form.Model().Leave(name);
                            form.Refresh();
                        };
                        const auto check = [&form](const char* name) {
                            auto* box = qobject_cast<QAbstractButton*>(form.Widget(name));
                            ASSERT_NE(box, nullptr) << name;
                            if (!box->isChecked()) {
                                box->click();
                            }
                        };
                        form.Model().Activate(2);
                        form.Refresh();
                        check("Gable_RdBtn");
                        form.Next_Btn->click();
                        check("S_ChkBox");
                        check("N_ChkBox");
                        qobject_cast<TRadioGroup*>(form.Widget("cal_frm_RB"))->Button(0)->click();
                        for (const char* name : {"LblEdt_Sw", "LblEdt_Nw"}) {
                            enter(name, "5");
                        }
                        for (const char* name : {"LblEdt_Sl", "LblEdt_Nl"}) {
                            enter(name, "3");
                        }
                        form.Next_Btn->click();
                        enter("Azimuth_LblEdt", "0");
                        enter("Inv_su_LblEdt", "1");
                        enter("Serial_LblEdt", "10");
                        enter("Parallel_LblEdt", "3");
                        ASSERT_TRUE(form.OK_Btn->isEnabled());
                        form.OK_Btn->click();
                    });
                },
                [](TSampleWindow& sample) {
                    const Tkage& document = *sample.core.GetDocument();
                    std::string arrays;
                    for (unsigned i = 0; i < document.GetPanelCount(); ++i) {
                        arrays += document.GetPanel(i)->Name + ":" +
                                  std::to_string(document.GetPanel(i)->GetModuleCount()) + " ";
                    }
                    return arrays;
                }};
    }
    TLaterEdit CircuitsWired() {
        return {"the circuit configuration",
                [this](TSampleWindow& sample) {
                    Command<TIV_mdl_Kousei_frm>(sample, "ModuleStructureItem",
                                                [](TIV_mdl_Kousei_frm& form) {
                                                    form.ExecDialog = [](QDialog&) {
                                                        return static_cast<int>(QDialog::Accepted);
                                                    };
                                                    form.IV_Kessen_AUTO_btnClick();
                                                    form.OKBtn->click();
                                                });
                },
                [](TSampleWindow&) { return std::string(); }};
    }

    // The dialog's change cancelled, then accepted, then the later edit (Yield
    // settings' time step unless another is given): Undo, Undo, Redo, Redo give
    // the dialog's setting and the saved bytes of each point. The button
    // presses OK or Cancel.
    template <class TForm>
    void StepThenSetting(TSampleWindow& sample, const char* item,
                         const std::function<void(TForm&)>& change,
                         const std::function<std::string()>& value,
                         const std::function<QPushButton*(TForm&, bool ok)>& button,
                         const std::optional<TLaterEdit>& laterEdit = std::nullopt) {
        SCOPED_TRACE(item);
        const TLaterEdit later = laterEdit ? *laterEdit : TimeStep();
        Tkage& document = *sample.core.GetDocument();
        const std::size_t steps = document.GetUndoCount();
        const std::string saved0 = Saved(sample);
        const std::string value0 = value();
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            button(form, false)->click();
        });
        EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
        EXPECT_TRUE(Saved(sample) == saved0) << "Cancel leaves the file";
        EXPECT_EQ(value(), value0) << "Cancel leaves the setting";
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            button(form, true)->click();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "OK is one step";
        EXPECT_EQ(document.GetUndoNames().front(), title_);
        EXPECT_FALSE(title_.empty());
        const std::string saved1 = Saved(sample);
        const std::string value1 = value();
        ASSERT_NE(value1, value0) << "the setting changed";
        ASSERT_TRUE(saved1 != saved0) << "the change is saved";
        SCOPED_TRACE(std::string("then ") + later.name);
        const std::string laterValue1 = later.value(sample);
        later.edit(sample);
        const std::string laterValue2 = later.value(sample);
        ASSERT_EQ(document.GetUndoCount(), steps + 2) << "the later edit is one step";
        const std::string saved2 = Saved(sample);
        ASSERT_TRUE(saved2 != saved1) << "the later edit is saved";
        const std::string value2 = value();
        EXPECT_EQ(value2, value1);
        const struct {
            const char* move;
            const std::string& saved;
            const std::string& value;
        } points[] = {{"Undo", saved1, value1},
                      {"Undo", saved0, value0},
                      {"Redo", saved1, value1},
                      {"Redo", saved2, value2}};
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(i + 1) + ". " + points[i].move);
            if (i < 2) {
                document.Undo(1);
            } else {
                document.Redo(1);
            }
            EXPECT_EQ(value(), points[i].value);
            if (i == 0) {
                EXPECT_EQ(later.value(sample), laterValue1) << "the later edit undone";
            }
            const std::string saved = Saved(sample);
            const auto differ = std::mismatch(saved.begin(), saved.end(), points[i].saved.begin(),
                                              points[i].saved.end());
            EXPECT_TRUE(saved == points[i].saved)
                << "the saved bytes; first that differs: " << (differ.first - saved.begin())
                << " of " << points[i].saved.size() << " / " << saved.size();
        }
        EXPECT_EQ(later.value(sample), laterValue2) << "the later edit after Redo";
    }

    // Settings of each kind of part on the sample, each then the later edit:
    // the locus settings, Yield settings' albedo, the currency, the shade
    // pattern, Power > Graph settings and the summary print's title.
    void EachSettingThen(const TLaterEdit& later, const std::string& sampleName) {
        SCOPED_TRACE(later.name);
        drawBeforeSave_ = true;
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            const std::string interval = document.SimStep == 120 ? "180" : "120";
            StepThenSetting<TZuziAnimationForm>(
                sample, "ShadowLocusRunItem",
                [&](TZuziAnimationForm& form) { Type(form.Date_kankaku_edt, interval); },
                [&document] { return std::to_string(document.SimStep); },
                [](TZuziAnimationForm& form, bool ok) {
                    return ok ? form.Save_btn : form.CancelBtn;
                },
                later);
        }
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            const std::string albedo =
                sample.core.GetDocument()->GetSetubi().albedo.annualValue == 0.5 ? "0.3" : "0.5";
            StepThenSetting<TWatt_Settei_frm>(
                sample, "SettingsForPowerCalcItem",
                [&](TWatt_Settei_frm& form) { Type(form.Albedo_edt, albedo); },
                [&sample] {
                    return std::to_string(
                        sample.core.GetDocument()->GetSetubi().albedo.annualValue);
                },
                [](TWatt_Settei_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; },
                later);
        }
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            TEcono& econo = sample.core.GetEcono();
            const std::string name =
                econo.GetCurrency(1).CurrencyName == "Crowns" ? "Marks" : "Crowns";
            StepThenSetting<TFormCurrencySetting>(
                sample, "CurrencyItem",
                [&](TFormCurrencySetting& form) {
                    form.EditCurrencyName->setText(QString::fromStdString(name));
                },
                [&econo] { return econo.GetCurrency(1).CurrencyName; },
                [](TFormCurrencySetting& form, bool ok) {
                    return ok ? form.ButtonOK : form.ButtonCancel;
                },
                later);
        }
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            TIV& iv = sample.core.GetIV();
            const std::string density = iv.ShadeDensity == 40 ? "60" : "40";
            StepThenSetting<TIV_Zuzi_Pattern_frm>(
                sample, "ShadowPatternItem",
                [&](TIV_Zuzi_Pattern_frm& form) {
                    Type(form.IV_Zuzi_Nodo_edt, density);
                    form.IV_Zuzi_Nodo_edtExit();
                },
                [&iv] { return std::to_string(iv.ShadeDensity); },
                [](TIV_Zuzi_Pattern_frm& form, bool ok) {
                    return ok ? form.OKBtn : form.CancelBtn;
                },
                later);
        }
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            App::TDocumentPlots& plots = sample.core.GetPlots();
            StepThenSetting<TWatt_Graph_frm>(
                sample, "PowerGraphConfigItem",
                [](TWatt_Graph_frm& form) { form.ChkIs3D->click(); },
                [&plots] {
                    return std::to_string(plots.PowerDayPlot.is3D) + "/" +
                           std::to_string(plots.PowerMonthPlot.is3D) + "/" +
                           std::to_string(plots.PowerYearPlot.is3D);
                },
                [](TWatt_Graph_frm& form, bool ok) { return ok ? form.BtnOK : form.BtnCancel; },
                later);
        }
        {
            TSampleWindow sample(sampleName);
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            const std::string title =
                document.PrintTitle == "Walk house" ? "Other house" : "Walk house";
            StepThenSetting<TTotalPrint_frm>(
                sample, "TotalPrintSetUpItem",
                [&](TTotalPrint_frm& form) {
                    form.Title_edt->setText(QString::fromStdString(title));
                },
                [&document] { return document.PrintTitle; },
                [](TTotalPrint_frm& form, bool ok) {
                    return ok ? form.Ok_Button : form.Cancel_btn;
                },
                later);
        }
    }

    // The model's time and the view are the viewer's state that the project
    // saves: the time bar and every scroll or turn of the view move them
    // without a step, so no step holds them and no Undo or Redo writes over
    // them, and their dialogs make no step either. After a step of the yield
    // settings' time step, the dialog's change cancelled, then accepted: no
    // step. Undo and Redo leave what the dialog set, and the rest of the file
    // is that of their point (the file saved with the state put back as it
    // was before the dialog, then as the dialog set it again; take returns
    // what puts the state of now back).
    template <class TForm>
    void ViewerStateAfterAStep(TSampleWindow& sample, const char* item,
                               const std::function<void(TForm&)>& change,
                               const std::function<std::string()>& value,
                               const std::function<std::function<void()>()>& take,
                               const std::function<QPushButton*(TForm&, bool ok)>& button) {
        SCOPED_TRACE(item);
        Tkage& document = *sample.core.GetDocument();
        const std::size_t steps = document.GetUndoCount();
        const std::string value0 = value();
        const std::function<void()> put0 = take();
        const std::string saved0 = Saved(sample);
        Twatt& watt = sample.core.GetWatt();
        const std::string minutes = watt.intervalMinutes == 60 ? "10" : "60";
        Command<TWatt_Settei_frm>(sample, "SettingsForPowerCalcItem", [&](TWatt_Settei_frm& form) {
            form.Watt_Set_Min_edt->setFocus();
            form.Watt_Set_Min_edt->setText(QString::fromStdString(minutes));
            DialogControls::RunEditExit(form.Watt_Set_Min_edt);
            form.OKBtn->click();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the time step is one step";
        const std::string saved1 = Saved(sample);
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            button(form, false)->click();
        });
        EXPECT_EQ(value(), value0) << "Cancel leaves the setting";
        EXPECT_TRUE(Saved(sample) == saved1) << "Cancel leaves the file";
        Command<TForm>(sample, item, [&](TForm& form) {
            change(form);
            button(form, true)->click();
        });
        EXPECT_EQ(document.GetUndoCount(), steps + 1) << "the viewer's state makes no step";
        const std::string value1 = value();
        const std::function<void()> put1 = take();
        ASSERT_NE(value1, value0) << "the dialog set it";
        ASSERT_TRUE(Saved(sample) != saved1) << "the project saves it";
        const auto expect = [&](const std::string& saved) {
            EXPECT_EQ(value(), value1) << "what the dialog set stays";
            put0();
            EXPECT_TRUE(Saved(sample) == saved) << "the saved bytes of the point";
            put1();
        };
        document.Undo(1);
        expect(saved0);
        EXPECT_NE(std::to_string(watt.intervalMinutes), minutes) << "the time step undone";
        document.Redo(1);
        expect(saved1);
        EXPECT_EQ(std::to_string(watt.intervalMinutes), minutes);
    }

    // OK with nothing changed makes no step and leaves the file, for every
    // settings dialog the window opens on the project (those whose OK runs a
    // calculation compared after the same run).
    void OkWithNothingChanged(TSampleWindow& sample) {
        drawBeforeSave_ = true;
        Tkage& document = *sample.core.GetDocument();
        const auto unchanged = [&](const char* item, const char* run, const auto& press) {
            SCOPED_TRACE(item);
            runBeforeSave_ = run;
            const std::size_t steps = document.GetUndoCount();
            const std::string before = Saved(sample);
            press(item);
            EXPECT_EQ(document.GetUndoCount(), steps) << "OK with nothing changed makes no step";
            const std::string after = Saved(sample);
            const auto differ =
                std::mismatch(before.begin(), before.end(), after.begin(), after.end());
            EXPECT_TRUE(after == before) << "OK with nothing changed leaves the file; first byte "
                                            "that differs: "
                                         << (differ.first - before.begin()) << " of "
                                         << before.size() << " / " << after.size();
        };
        const auto ok = [&]<class TForm>(QPushButton* TForm::*button) {
            return [&, button](const char* item) {
                Command<TForm>(sample, item, [button](TForm& form) { (form.*button)->click(); });
            };
        };
        // The output power control is the Japanese edition's.
        if (Platform::IsJapaneseEdition()) {
            unchanged("OutputPowerControlSettingItem", nullptr,
                      ok.template operator()<TFormOutputPowerControlSetting>(
                          &TFormOutputPowerControlSetting::ButtonOk));
        }
        unchanged("ReportSettingsItem", nullptr,
                  ok.template operator()<Tfrm_Chohyosettei>(&Tfrm_Chohyosettei::OK_Btn));
        unchanged("Eco_ReportSetingsItem", nullptr,
                  ok.template operator()<TFrm_EcoChohyosettei>(&TFrm_EcoChohyosettei::OK_Btn));
        unchanged("CurrencyItem", nullptr,
                  ok.template operator()<TFormCurrencySetting>(&TFormCurrencySetting::ButtonOK));
        unchanged("LoadConfigItem", "CalculateCostItem",
                  ok.template operator()<TEco_Fukaden_frm>(&TEco_Fukaden_frm::Btn_OK));
        unchanged("EcoGraphConfigItem", nullptr,
                  ok.template operator()<TEco_Graph_frm>(&TEco_Graph_frm::BtnOK));
        unchanged("GraphConfigItem", "IVPVCalculationItem",
                  ok.template operator()<TIV_Graph_frm>(&TIV_Graph_frm::OKBtn));
        unchanged("ShadowPatternItem", nullptr,
                  ok.template operator()<TIV_Zuzi_Pattern_frm>(&TIV_Zuzi_Pattern_frm::OKBtn));
        unchanged("ShadowSimulationItem", nullptr,
                  ok.template operator()<Tkage_simulation_frm>(&Tkage_simulation_frm::OKBtn));
        unchanged("TotalPrintSetUpItem", nullptr,
                  ok.template operator()<TTotalPrint_frm>(&TTotalPrint_frm::Ok_Button));
        unchanged("SettingsForPowerCalcItem", nullptr,
                  ok.template operator()<TWatt_Settei_frm>(&TWatt_Settei_frm::OKBtn));
        unchanged("ShadowLocusRunItem", nullptr,
                  ok.template operator()<TZuziAnimationForm>(&TZuziAnimationForm::Save_btn));
        unchanged("CostConfigItem", "CalculateCostItem",
                  ok.template operator()<TCost_Accounting_frm>(&TCost_Accounting_frm::BtnOK));
        unchanged("PowerGraphConfigItem", nullptr,
                  ok.template operator()<TWatt_Graph_frm>(&TWatt_Graph_frm::BtnOK));
    }

    // The facility record set to follow the designed capacity in its dialog
    // (a step), then the west array made one module shorter in its dialog (a
    // step): the capacity of now is no longer the one the record stores.
    void CapacityChangedSinceTheRecordFollowedIt(TSampleWindow& sample) {
        Tkage& document = *sample.core.GetDocument();
        Command<TFormFacilityInformation>(
            sample, "FacilityInformationItem", [](TFormFacilityInformation& form) {
                auto* follow = static_cast<QCheckBox*>(
                    form.Control(Facility::TFacilityControl::CheckBoxCapacity));
                ASSERT_FALSE(follow->isChecked());
                follow->click();
                form.ButtonOk->click();
            });
        ASSERT_TRUE(document.FacilityInformation->SyncCapacity);
        const std::string capacity = document.FacilityInformation->SiteCapacity;
        ObjectDialogTest::TModalChain chain({[](QWidget* modal) {
            auto* form = dynamic_cast<TZuzi_Panel_frm*>(modal);
            ASSERT_NE(form, nullptr) << modal->metaObject()->className();
            form->Panel_yoko_edt->setText(QStringLiteral("4"));
            form->Panel_yoko_edtExit();
            form->OKBtn->click();
        }});
        EXPECT_EQ(sample.window.EditObjectOfKind(CAD_PANEL, 0), 1);
        EXPECT_TRUE(chain.Done());
        ASSERT_NE(document.FacilityWithCapacity().SiteCapacity, capacity) << "the plant is smaller";
    }

    static void Type(QLineEdit* edit, const std::string& text) {
        edit->setFocus();
        edit->selectAll();
        edit->insert(QString::fromStdString(text));
        DialogControls::RunEditExit(edit);
    }

    std::string title_;
    const char* runBeforeSave_ = nullptr;
    // The window drawn before each save: the sun the views keep is set from
    // the model's time as they draw it.
    bool drawBeforeSave_ = false;
};

} // namespace AppTest
