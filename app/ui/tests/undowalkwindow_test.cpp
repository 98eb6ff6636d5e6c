// Undo and redo over the settings dialogs the main window opens itself on the
// project: each OK is one step named by its dialog, Undo and Redo give the
// file Save writes before and after it, and Cancel with a change typed leaves
// the file and makes no step. The dialogs are the program's own, opened by
// their menu commands on a bundled sample in a shown window.

#include "app/documentplots.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "app/ui/tests/samplewindow.h"
#include "cadview/ui/formdate.h"
#include "cadview/ui/formviewpoint.h"
#include "core/progress.h"
#include "core/reportobject.h"
#include "core/ui/dialogcontrols.h"
#include "shading/ui/kagesimulationfrm.h"
#include "shading/ui/zuzianimationform.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "economics/econo.h"
#include "economics/ui/costaccountingfrm.h"
#include "economics/ui/ecofukadenfrm.h"
#include "economics/ui/formcurrencysetting.h"
#include "graphs/graphconfig.h"
#include "graphs/ui/ecographfrm.h"
#include "graphs/ui/wattgraphfrm.h"
#include "iv/iv.h"
#include "iv/ui/ivgraphfrm.h"
#include "iv/ui/zuzipatternfrm.h"
#include "objectdialogs/ui/tests/dialogscript.h"
#include "platform/locale.h"
#include "reports/ui/chohyosetteifrm.h"
#include "reports/ui/totalprintfrm.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/ui/wattdatefrm.h"
#include "yield/ui/wattsetteifrm.h"
#include "yield/watt.h"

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
#include <string>

namespace app_ui_undowalkwindow_test_file {

namespace {

using namespace AppTest;

class UndoWalkWindow : public TAppFixture {
protected:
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

    // The dialog's change cancelled, then accepted, then Yield settings' time
    // step changed after it: Undo, Undo, Redo, Redo give the dialog's setting
    // and the saved bytes of each point. The button presses OK or Cancel.
    template <class TForm>
    void StepThenSetting(TSampleWindow& sample, const char* item,
                         const std::function<void(TForm&)>& change,
                         const std::function<std::string()>& value,
                         const std::function<QPushButton*(TForm&, bool ok)>& button) {
        SCOPED_TRACE(item);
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
        // The later settings edit.
        Twatt& watt = sample.core.GetWatt();
        const std::string minutes = watt.intervalMinutes == 60 ? "10" : "60";
        Command<TWatt_Settei_frm>(sample, "SettingsForPowerCalcItem", [&](TWatt_Settei_frm& form) {
            form.Watt_Set_Min_edt->setFocus();
            form.Watt_Set_Min_edt->setText(QString::fromStdString(minutes));
            DialogControls::RunEditExit(form.Watt_Set_Min_edt);
            form.OKBtn->click();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 2) << "the time step is one step";
        ASSERT_EQ(std::to_string(watt.intervalMinutes), minutes);
        const std::string saved2 = Saved(sample);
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
            EXPECT_TRUE(Saved(sample) == points[i].saved) << "the saved bytes";
        }
        EXPECT_EQ(std::to_string(watt.intervalMinutes), minutes) << "the time step after Redo";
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

// Power > Output power control, on and off: the control as saved.
TEST_F(UndoWalkWindow, TheOutputPowerControlIsOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Twatt& watt = sample.core.GetWatt();
    StepThenSetting<TFormOutputPowerControlSetting>(
        sample, "OutputPowerControlSettingItem",
        [](TFormOutputPowerControlSetting& form) { form.CheckBoxValid->click(); },
        [&watt] { return std::to_string(int{watt.GetOutputPowerControl().Enabled}); },
        [](TFormOutputPowerControlSetting& form, bool ok) {
            return ok ? form.ButtonOk : form.ButtonCancel;
        });
}

// Shading > Locus run's settings, stored by their Save button: the interval
// of the locus times, kept in the document.
TEST_F(UndoWalkWindow, TheLocusSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    const std::string interval = document.SimStep == 120 ? "180" : "120";
    StepThenSetting<TZuziAnimationForm>(
        sample, "ShadowLocusRunItem",
        [&](TZuziAnimationForm& form) { Type(form.Date_kankaku_edt, interval); },
        [&document] { return std::to_string(document.SimStep); },
        [](TZuziAnimationForm& form, bool ok) { return ok ? form.Save_btn : form.CancelBtn; });
}

// Power > Report settings on the house: the digits of the first item.
TEST_F(UndoWalkWindow, TheReportSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Walk<Tfrm_Chohyosettei>(
        sample, "ReportSettingsItem",
        [](Tfrm_Chohyosettei& form) {
            const int digits = form.Model().Row(1).digits == 2 ? 1 : 2;
            form.SGrid->setCurrentCell(1, 4);
            form.SGrid->item(1, 4)->setText(QString::number(digits));
            form.SGrid->setCurrentCell(2, 1);
            ASSERT_EQ(form.Model().Row(1).digits, digits);
        },
        &Tfrm_Chohyosettei::OK_Btn, &Tfrm_Chohyosettei::Cancel_Btn);
}

// Economy > Currency: the project's currency, with the money units of the
// economy graphs that start again from its default.
TEST_F(UndoWalkWindow, TheCurrencyIsOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    TEcono& econo = sample.core.GetEcono();
    App::TDocumentPlots& plots = sample.core.GetPlots();
    const std::string name = econo.GetCurrency(1).CurrencyName == "Crowns" ? "Marks" : "Crowns";
    StepThenSetting<TFormCurrencySetting>(
        sample, "CurrencyItem",
        [&](TFormCurrencySetting& form) {
            form.EditCurrencyName->setText(QString::fromStdString(name));
        },
        [&] {
            return econo.GetCurrency(1).CurrencyName + "/" +
                   std::to_string(econo.GetCurrency(1).DecimalPlaces) + "/" +
                   std::to_string(plots.EcoRecoveryPlot.GetMoneyUnit());
        },
        [](TFormCurrencySetting& form, bool ok) { return ok ? form.ButtonOK : form.ButtonCancel; });
}

// Economy > Cost settings: the yearly deterioration of the output.
TEST_F(UndoWalkWindow, TheCostsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    // OK runs the economy again.
    runBeforeSave_ = "CalculateCostItem";
    TEcono& econo = sample.core.GetEcono();
    const std::string rate = econo.Tariff.DeteriorationRate == 0.7 ? "0.3" : "0.7";
    StepThenSetting<TCost_Accounting_frm>(
        sample, "CostConfigItem",
        [&](TCost_Accounting_frm& form) {
            form.LEdt_Deterioration->setText(QString::fromStdString(rate));
            form.LEdt_DeteriorationExit();
        },
        [&econo] { return std::to_string(econo.Tariff.DeteriorationRate); },
        [](TCost_Accounting_frm& form, bool ok) { return ok ? form.BtnOK : form.BtnCancel; });
}

// Economy > Load: the price of a purchased kWh.
TEST_F(UndoWalkWindow, TheLoadsAndPricesAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    // OK runs the economy again.
    runBeforeSave_ = "CalculateCostItem";
    TEcono& econo = sample.core.GetEcono();
    const std::string price = econo.Tariff.PurchasePrice == 31.0 ? "29" : "31";
    StepThenSetting<TEco_Fukaden_frm>(
        sample, "LoadConfigItem",
        [&](TEco_Fukaden_frm& form) {
            form.RBtn_KWTanka->click();
            Type(form.Edt_KWTanka, price);
        },
        [&econo] { return std::to_string(econo.Tariff.PurchasePrice); },
        [](TEco_Fukaden_frm& form, bool ok) { return ok ? form.Btn_OK : form.Btn_Cancel; });
}

// Economy > Graph settings: the yearly chart drawn in 3D or flat.
TEST_F(UndoWalkWindow, TheEconomyGraphSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    App::TDocumentPlots& plots = sample.core.GetPlots();
    StepThenSetting<TEco_Graph_frm>(
        sample, "EcoGraphConfigItem",
        [](TEco_Graph_frm& form) { form.Is3DChecks[kEcoPageYearly]->click(); },
        [&plots] {
            TEcoGraphConfig config;
            config.ReadFromPlot(plots.EcoYearlyPlot);
            return std::to_string(int{config.is3D});
        },
        [](TEco_Graph_frm& form, bool ok) { return ok ? form.BtnOK : form.BtnCancel; });
}

// I-V > Graph settings: the power curve drawn or not. OK calculates the I-V
// curves again.
TEST_F(UndoWalkWindow, TheIvGraphSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    runBeforeSave_ = "IVPVCalculationItem";
    TIV& iv = sample.core.GetIV();
    StepThenSetting<TIV_Graph_frm>(
        sample, "GraphConfigItem", [](TIV_Graph_frm& form) { form.ChkPVGraph->click(); },
        [&iv] { return std::to_string(int{iv.ShowPv}); },
        [](TIV_Graph_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; });
}

// Shading > Shadow simulation's times, kept in the document: the interval
// of the frames. OK replays the shadows, which turns the sun through the
// frames and gives the model its time back; each point is compared drawn,
// as the view then puts the sun it keeps back at the model's time.
TEST_F(UndoWalkWindow, TheShadowSimulationTimesAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const std::string interval = document.SimStep == 120 ? "180" : "120";
    StepThenSetting<Tkage_simulation_frm>(
        sample, "ShadowSimulationItem",
        [&](Tkage_simulation_frm& form) { Type(form.Date_kankaku_edt, interval); },
        [&document] { return std::to_string(document.SimStep); },
        [](Tkage_simulation_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; });
}

// Shading > Date and time: the hour of the model's time.
TEST_F(UndoWalkWindow, TheModelTimeIsTheViewersAndNoStepHoldsIt) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const int hour = document.GetTime().GetHour() == 9 ? 15 : 9;
    ViewerStateAfterAStep<TZuzi_Date_frm>(
        sample, "TimeOfDateItem",
        [hour](TZuzi_Date_frm& form) {
            form.Date_hour_csedt->setFocus();
            form.Date_hour_csedt->setValue(hour);
            form.OKBtn->setFocus();
        },
        [&document] { return std::to_string(document.GetTime().GetTotalSeconds()); },
        [&document]() -> std::function<void()> {
            const Ttime time = document.GetTime();
            return [&document, time] { document.SetTime(time); };
        },
        [](TZuzi_Date_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; });
}

// View > View point: the direction the view looks from.
TEST_F(UndoWalkWindow, TheViewIsTheViewersAndNoStepHoldsIt) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const std::string direction = std::lround(document.GetViewAzimuth()) == 30 ? "-45" : "30";
    ViewerStateAfterAStep<TZuzi_Siten_frm>(
        sample, "ViewPointItem",
        [&](TZuzi_Siten_frm& form) {
            Type(form.Siten_x_edt, direction);
            form.Siten_x_edtExit();
        },
        [&document] { return std::to_string(document.GetViewAzimuth()); },
        [&document]() -> std::function<void()> {
            const TViewInfo view = document.GetCadManager().GetView();
            return [&document, view] { document.GetCadManager().GetView() = view; };
        },
        [](TZuzi_Siten_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; });
}

// I-V > Shade pattern: the shadow density the I-V calculator keeps.
TEST_F(UndoWalkWindow, TheShadePatternIsOneStep) {
    TSampleWindow sample("house");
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
        [](TIV_Zuzi_Pattern_frm& form, bool ok) { return ok ? form.OKBtn : form.CancelBtn; });
}

// Power > Graph settings: the power chart drawn in 3D or flat.
TEST_F(UndoWalkWindow, ThePowerGraphSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    App::TDocumentPlots& plots = sample.core.GetPlots();
    StepThenSetting<TWatt_Graph_frm>(
        sample, "PowerGraphConfigItem",
        [](TWatt_Graph_frm& form) { form.ChkIs3D->click(); },
        [&plots] {
            return std::to_string(plots.PowerDayPlot.is3D) + "/" +
                   std::to_string(plots.PowerMonthPlot.is3D) + "/" +
                   std::to_string(plots.PowerYearPlot.is3D);
        },
        [](TWatt_Graph_frm& form, bool ok) { return ok ? form.BtnOK : form.BtnCancel; });
}

// File > Summary print: the title the document keeps for it.
TEST_F(UndoWalkWindow, TheSummaryPrintTextsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    const std::string title = document.PrintTitle == "Walk house" ? "Other house" : "Walk house";
    StepThenSetting<TTotalPrint_frm>(
        sample, "TotalPrintSetUpItem",
        [&](TTotalPrint_frm& form) { form.Title_edt->setText(QString::fromStdString(title)); },
        [&document] { return document.PrintTitle; },
        [](TTotalPrint_frm& form, bool ok) { return ok ? form.Ok_Button : form.Cancel_btn; });
}

// Economy > Report settings on the house: the digits of the first item.
TEST_F(UndoWalkWindow, TheEconomyReportSettingsAreOneStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Walk<TFrm_EcoChohyosettei>(
        sample, "Eco_ReportSetingsItem",
        [](TFrm_EcoChohyosettei& form) {
            const int digits = form.Model().Row(1).digits == 2 ? 1 : 2;
            form.SGrid->setCurrentCell(1, 4);
            form.SGrid->item(1, 4)->setText(QString::number(digits));
            form.SGrid->setCurrentCell(2, 1);
            ASSERT_EQ(form.Model().Row(1).digits, digits);
        },
        &TFrm_EcoChohyosettei::OK_Btn, &TFrm_EcoChohyosettei::Cancel_Btn);
}

// A print or its preview is no edit: every page the window prints, in both
// orientations, leaves the file Save writes and makes no step.
TEST_F(UndoWalkWindow, PrintingAPageIsNoEdit) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const std::size_t steps = document.GetUndoCount();
    const struct {
        const char* name;
        App::TMainForm::TPageMethod method;
    } pages[] = {
        {"3D CAD", &App::TMainForm::DrawCadPage},
        {"wiring", &App::TMainForm::DrawWiringPage},
        {"I-V and wiring", &App::TMainForm::DrawIvWiringPage},
        {"power", &App::TMainForm::DrawPowerPrintPage},
        {"summary", &App::TMainForm::DrawTotalV2Pages},
        {"locus", &App::TMainForm::DrawLocusPage},
    };
    for (const auto& page : pages) {
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(std::string(page.name) + (landscape ? " landscape" : " portrait"));
            const std::string before = Saved(sample);
            ReleaseReportObject(sample.window.RenderPages(page.method, landscape));
            EXPECT_EQ(document.GetUndoCount(), steps) << "a print makes no step";
            const std::string after = Saved(sample);
            const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
            EXPECT_TRUE(after == before) << "a print leaves the file; first byte that differs: "
                                         << (differ.first - before.begin()) << " of "
                                         << before.size() << " / " << after.size();
        }
    }
}

// OK with nothing changed makes no step and leaves the file, for the
// settings dialogs the window opens on the project (those whose OK runs a
// calculation compared after the same run).
TEST_F(UndoWalkWindow, OkWithNothingChangedIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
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
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before) << "OK with nothing changed leaves the file; first byte "
                                        "that differs: "
                                     << (differ.first - before.begin()) << " of " << before.size()
                                     << " / " << after.size();
    };
    const auto ok = [&]<class TForm>(QPushButton* TForm::*button) {
        return [&, button](const char* item) {
            Command<TForm>(sample, item, [button](TForm& form) { (form.*button)->click(); });
        };
    };
    unchanged("OutputPowerControlSettingItem", nullptr,
              ok.template operator()<TFormOutputPowerControlSetting>(
                  &TFormOutputPowerControlSetting::ButtonOk));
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

// Power > Calculate: the period dialog's OK with another kind of day is one
// step named by the dialog, and the run after it is none; Undo gives the
// kind back, Redo the chosen one.
TEST_F(UndoWalkWindow, TheCalculationPeriodIsOneStepAndTheRunNone) {
    // The sample's site lies in the USA: that edition, before the window.
    Platform::SetActiveLocale("USA");
    const TQtYieldDialogs dialogs;
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    Twatt& watt = sample.core.GetWatt();
    // The kind of day as the yield settings' section keeps it.
    const auto kind = [&watt] {
        return std::to_string(watt.calcMode) + "/" + std::to_string(watt.averageDayPattern);
    };
    const std::string kindBefore = kind();
    const std::size_t steps = document.GetUndoCount();
    Command<TWatt_Date_frm>(sample, "PowerCalcItem", [](TWatt_Date_frm& form) {
        // The fine day, or the mean days when the fine day is chosen.
        form.Watt_Date_rbtn[form.Watt_Date_rbtn[0]->isChecked() ? 1 : 0]->click();
        form.OKBtnClick();
    });
    EXPECT_FALSE(watt.results.empty()) << (Messages().empty() ? "" : Messages()[0]);
    const std::string kindAfter = kind();
    ASSERT_NE(kindAfter, kindBefore);
    ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the period is one step, the run none";
    EXPECT_EQ(document.GetUndoNames().front(), title_);
    document.Undo(1);
    EXPECT_EQ(kind(), kindBefore);
    document.Redo(1);
    EXPECT_EQ(kind(), kindAfter);
}

} // namespace

} // namespace app_ui_undowalkwindow_test_file
