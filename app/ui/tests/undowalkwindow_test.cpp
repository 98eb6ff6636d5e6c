// Undo and redo over the settings dialogs the main window opens itself on the
// project: each OK is one step named by its dialog, Undo and Redo give the
// file Save writes before and after it, and Cancel with a change typed leaves
// the file and makes no step. The dialogs are the program's own, opened by
// their menu commands on a bundled sample in a shown window.

#include "app/ui/tests/undowalkwindow.h"

#include "app/yieldcommands.h"
#include "core/ui/printengine.h"
#include "core/ui/tests/modalanswers.h"
#include "document/facilityinformation.h"
#include "economics/cost.h"
#include "economics/quotationbridge.h"
#include "economics/quotationfrontend.h"
#include "economics/ui/formquotation.h"
#include "economics/ui/initialcosteditor.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "facility/ui/formfacilityinformation.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "objectdialogs/ui/zuzipanelfrm.h"
#include "platform/codec.h"
#include "platform/locale.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"
#include "yield/ui/wattdatefrm.h"

#include <QPrintDialog>
#include <QPrinter>

#include <cstdint>
#include <cstring>

namespace app_ui_undowalkwindow_test_file {

namespace {

using namespace AppTest;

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

// The quotation library's window and its bridge, as the program installs
// them at its start.
class TQtQuotation {
public:
    TQtQuotation() {
        Quotation::Ui::InstallQtQuotationLibrary();
        Economy::InitialCost::InstallQtQuotationBridge();
    }
    ~TQtQuotation() {
        Quotation::SetFrontEnd({});
        Economy::InitialCost::SetQuotationBridgeUi({});
    }
    TQtQuotation(const TQtQuotation&) = delete;
    TQtQuotation& operator=(const TQtQuotation&) = delete;
};

// File > Quotation editor, through the quotation library's own window: the
// page numbers shown or not, kept in the quotation the cost record holds.
TEST_F(UndoWalkWindow, TheQuotationEditorIsOneStep) {
    const TQtQuotation quotation;
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    TEcono& econo = sample.core.GetEcono();
    {
        // Saved with nothing changed: no step, the same file.
        Tkage& document = *sample.core.GetDocument();
        const std::size_t steps = document.GetUndoCount();
        const std::string before = Saved(sample);
        Command<Quotation::Ui::TQuotationForm>(
            sample, "QuotationTemplateItem",
            [](Quotation::Ui::TQuotationForm& form) { form.ButtonSave->click(); });
        EXPECT_EQ(document.GetUndoCount(), steps) << "Save with nothing changed makes no step";
        const std::string after = Saved(sample);
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before) << "Save with nothing changed leaves the file; first byte "
                                        "that differs: "
                                     << (differ.first - before.begin()) << " of " << before.size()
                                     << " / " << after.size();
    }
    StepThenSetting<Quotation::Ui::TQuotationForm>(
        sample, "QuotationTemplateItem",
        [](Quotation::Ui::TQuotationForm& form) { form.CheckBoxPageNumber->click(); },
        [&econo] {
            TSystemCost cost;
            econo.GetSystemCost(cost);
            return cost.Quotation ? std::string(cost.Quotation->begin(), cost.Quotation->end())
                                  : std::string("none");
        },
        [](Quotation::Ui::TQuotationForm& form, bool ok) {
            return ok ? form.ButtonSave : form.ButtonCancel;
        });
}

// The quotation's print, its preview and its templates are no edit: the
// editor's Print, Preview, template Save and Load (the template saved just
// before), then Cancel, and the same then Save, make no step and leave the
// file; so do Economy > Quotation print and preview. The facility record
// follows the designed capacity (switched on in its dialog), and the west
// array was made one module shorter since: the print shows the capacity of
// now, the saved record keeps its own until an edit stores it. The cost
// dialog's quotation button saves the editor's change into the dialog's
// costs: its Cancel leaves the file, its OK is one step named by the dialog,
// and Undo and Redo give the bytes before and after it.
TEST_F(UndoWalkWindow, TheQuotationsPrintPreviewAndTemplatesAreNoEdit) {
    const TQtQuotation quotation;
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    CapacityChangedSinceTheRecordFollowedIt(sample);
    // As the record stores it.
    const std::string capacity = document.FacilityInformation->SiteCapacity;
    Common::Print::TplPrev& engine = sample.window.PrintDriver().Engine();
    QPrinter& printer = engine.SetPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = Work("quotation.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf));
    int printed = 0;
    engine.OnExecPrintDialog = [&printed](QPrintDialog&) {
        ++printed;
        return static_cast<int>(QDialog::Accepted);
    };
    const auto noEdit = [&](const char* name, const std::function<void()>& command) {
        SCOPED_TRACE(name);
        const std::size_t steps = document.GetUndoCount();
        const std::string before = Saved(sample);
        command();
        EXPECT_EQ(document.GetUndoCount(), steps) << "no step";
        const std::string after = Saved(sample);
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before)
            << "the file as it was; first byte that differs: " << (differ.first - before.begin())
            << " of " << before.size() << " / " << after.size();
    };
    // The editor's buttons, then the button that closes it; the preview is
    // closed, the template dialogs answered with a new template's file.
    const auto editorButtons =
        [&](const std::function<QPushButton*(Quotation::Ui::TQuotationForm&)>& close,
            const QString& templateFile) {
            return std::vector<std::function<void(QWidget*)>>{
                [close](QWidget* modal) {
                    auto* form = dynamic_cast<Quotation::Ui::TQuotationForm*>(modal);
                    ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                    form->ButtonPrint->click();
                    form->ButtonPreview->click();
                    form->ButtonTemplateSave->click();
                    form->ButtonTemplateLoad->click();
                    close(*form)->click();
                },
                TestDriver::Reject,
                TestDriver::FileAnswer(templateFile),
                TestDriver::FileAnswer(templateFile),
            };
        };
    for (const bool save : {false, true}) {
        noEdit(save ? "the editor's buttons, then Save" : "the editor's buttons, then Cancel", [&] {
            ObjectDialogTest::TModalChain chain(editorButtons(
                [save](Quotation::Ui::TQuotationForm& form) {
                    return save ? form.ButtonSave : form.ButtonCancel;
                },
                QString::fromStdString(Work(save ? "saved.sqt" : "cancelled.sqt"))));
            sample.window.findChild<QAction*>(QStringLiteral("QuotationTemplateItem"))->trigger();
            EXPECT_TRUE(chain.Done());
        });
    }
    EXPECT_EQ(printed, 2);
    for (const char* name : {"saved.sqt", "cancelled.sqt"}) {
        EXPECT_TRUE(std::filesystem::exists(Work(name))) << name;
    }
    noEdit("Economy > Quotation print", [&] {
        sample.window.findChild<QAction*>(QStringLiteral("EcoQuotationPrintItem"))->trigger();
    });
    EXPECT_EQ(printed, 3);
    noEdit("Economy > Quotation preview", [&] {
        ObjectDialogTest::TModalChain chain({TestDriver::Reject});
        sample.window.findChild<QAction*>(QStringLiteral("EcoQuotationPreviewItem"))->trigger();
        EXPECT_TRUE(chain.Done());
    });
    EXPECT_EQ(document.FacilityInformation->SiteCapacity, capacity);

    // The cost dialog's quotation button: the page numbers switched and saved.
    runBeforeSave_ = "CalculateCostItem";
    TEcono& econo = sample.core.GetEcono();
    const auto quotationKept = [&econo] {
        TSystemCost cost;
        econo.GetSystemCost(cost);
        return cost.Quotation ? std::string(cost.Quotation->begin(), cost.Quotation->end())
                              : std::string("none");
    };
    const std::string kept0 = quotationKept();
    const auto costDialog = [&](bool ok) {
        ObjectDialogTest::TModalChain chain({
            [&](QWidget* modal) {
                auto* form = dynamic_cast<TCost_Accounting_frm*>(modal);
                ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                title_ = form->windowTitle().toStdString();
                form->PageControl->setCurrentIndex(0);
                form->Sht_InitCost->ButtonQuotation->click();
                (ok ? form->BtnOK : form->BtnCancel)->click();
            },
            [](QWidget* modal) {
                auto* form = dynamic_cast<Quotation::Ui::TQuotationForm*>(modal);
                ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                form->CheckBoxPageNumber->click();
                form->ButtonSave->click();
            },
        });
        sample.window.findChild<QAction*>(QStringLiteral("CostConfigItem"))->trigger();
        EXPECT_TRUE(chain.Done());
    };
    noEdit("the cost dialog's quotation saved, then Cancel", [&] { costDialog(false); });
    EXPECT_EQ(quotationKept(), kept0);
    const std::size_t steps = document.GetUndoCount();
    const std::string before = Saved(sample);
    costDialog(true);
    ASSERT_EQ(document.GetUndoCount(), steps + 1) << "OK is one step";
    EXPECT_EQ(document.GetUndoNames().front(), title_);
    const std::string kept1 = quotationKept();
    EXPECT_NE(kept1, kept0);
    const std::string after = Saved(sample);
    ASSERT_TRUE(after != before);
    document.Undo(1);
    EXPECT_EQ(quotationKept(), kept0);
    EXPECT_TRUE(Saved(sample) == before) << "after Undo";
    document.Redo(1);
    EXPECT_EQ(quotationKept(), kept1);
    EXPECT_TRUE(Saved(sample) == after) << "after Redo";
}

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


// The period's step, then its run, then Undo and Redo of the step: the
// results stay the run's, and so do the period the power report and the
// power page show of them. Undo gives back the kind of day the settings
// held (the house's January), not a report of it: the report of
// the day's results still heads them "Daily Report Month: 1 Day:15", in
// either edition.
TEST_F(UndoWalkWindow, UndoAndRedoOfThePeriodAfterItsRunKeepTheReportOfTheResults) {
    for (const char* locale : {"USA", "JPN"}) {
        SCOPED_TRACE(locale);
        Platform::SetActiveLocale(locale);
        const TQtYieldDialogs dialogs;
        TSampleWindow sample("house");
        ASSERT_TRUE(sample.core.IsDocumentOpen());
        Tkage& document = *sample.core.GetDocument();
        Twatt& watt = sample.core.GetWatt();
        ASSERT_EQ(watt.calcMode, 3) << "the sample's January";
        const std::size_t steps = document.GetUndoCount();
        Command<TWatt_Date_frm>(sample, "PowerCalcItem", [](TWatt_Date_frm& form) {
            // One day, the 15th of January, in place of the month.
            form.Watt_Date_rbtn[form.Watt_Date_rbtn[0]->isChecked() ? 1 : 0]->click();
            form.OKBtnClick();
        });
        ASSERT_EQ(document.GetUndoCount(), steps + 1);
        ASSERT_EQ(watt.GetResultCalcMode(), 0);
        ASSERT_EQ(watt.results.size(), 144u) << "a day of ten-minute steps";
        const auto report = [&] {
            const std::string path = Work("period.csv");
            EXPECT_TRUE(App::SavePowerReportCsv(sample.core, path));
            std::string bytes = Bytes(path);
            std::filesystem::remove(path);
            return bytes;
        };
        const std::string csv = report();
        const TResultViewSelection shown = watt.reportSelection;
        const TResultViewSelection page = watt.pageSelection;
        EXPECT_EQ(shown.periodKind, 0);
        EXPECT_EQ(shown.month, 1);
        EXPECT_EQ(shown.day, 15);
        const auto& texts = Translation::TransString().GetVesmiraIni()->Report;
        const std::string title = Localisation::FormatText(texts.DayRep1, 1, 15);
        EXPECT_NE(csv.find(Platform::Codec::FromUtf8(title)), std::string::npos) << csv.substr(0, 200);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            document.Undo(1);
            EXPECT_EQ(watt.calcMode, 3) << "the step undone";
            EXPECT_EQ(watt.results.size(), 144u);
            EXPECT_TRUE(watt.reportSelection == shown) << watt.reportSelection.periodKind;
            EXPECT_TRUE(watt.pageSelection == page) << watt.pageSelection.periodKind;
            EXPECT_EQ(report(), csv) << "after Undo";
            document.Redo(1);
            EXPECT_EQ(watt.calcMode, 0) << "the step redone";
            EXPECT_TRUE(watt.reportSelection == shown) << watt.reportSelection.periodKind;
            EXPECT_TRUE(watt.pageSelection == page) << watt.pageSelection.periodKind;
            EXPECT_EQ(report(), csv) << "after Redo";
        }
    }
}

// Power > Measured data > NEDO data: the period dialog before the measured
// day is read. Cancel with the day chosen leaves the file; OK is one step
// named by the dialog, holding what the day read writes of the settings (the
// day, its hourly time step, the kind of run).
// Then Yield settings' time step: Undo, Undo, Redo, Redo give the settings
// and the saved bytes of each point, the measured day's results staying as a
// run's do (so the file at the first point is that after the read).
TEST_F(UndoWalkWindow, ThePeriodBeforeMeasuredDataIsOneStepWithWhatTheDayRead) {
    Platform::SetActiveLocale("USA");
    const TQtYieldDialogs dialogs;
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    Twatt& watt = sample.core.GetWatt();
    // Hours 1..24 of 15 June 2011 and hour 1 of 16 June.
    const std::string file = Work("day.hdt");
    {
        std::string text;
        for (int h = 1; h <= 24; ++h) {
            text += "11,6,15," + std::to_string(h) + ",0," + std::to_string(h) +
                    ",20.5,x,0,5,300,4,6\n";
        }
        Put(file, text + "11,6,16,1,0,1,20,x,0,5,300,4,6\n");
    }
    const auto read = [&](bool ok) {
        ObjectDialogTest::TModalChain chain({
            TestDriver::FileAnswer(QString::fromStdString(file)),
            [&](QWidget* modal) {
                auto* form = dynamic_cast<TWatt_Date_frm*>(modal);
                ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                title_ = form->windowTitle().toStdString();
                form->Watt_Date_rbtn[0]->click();
                // June: the month's list in this edition, its spin box in the
                // Japanese one.
                form->CB_Watt_Date_mon->setCurrentIndex(5);
                form->Watt_Date_mon_csedt->setValue(6);
                form->Watt_Date_day_csedt->setValue(15);
                if (ok) {
                    form->OKBtnClick();
                } else {
                    form->CancelBtn->click();
                }
            },
        });
        sample.window.findChild<QAction*>(QStringLiteral("LoadNEDODataItem"))->trigger();
        EXPECT_TRUE(chain.Done());
    };
    const auto settings = [&watt] {
        return std::to_string(watt.calcMonth) + "/" + std::to_string(watt.calcDay) + " mode " +
               std::to_string(watt.calcMode) + " every " + std::to_string(watt.intervalMinutes);
    };
    const auto same = [](const std::string& saved, const std::string& expected) {
        const auto differ =
            std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end());
        EXPECT_TRUE(saved == expected)
            << "the saved bytes; first that differs: " << (differ.first - saved.begin()) << " of "
            << expected.size() << " / " << saved.size();
    };
    const std::size_t steps = document.GetUndoCount();
    const std::string saved0 = Saved(sample);
    const std::string settings0 = settings();
    read(false);
    EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
    EXPECT_EQ(settings(), settings0);
    same(Saved(sample), saved0);

    read(true);
    ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the period and the day read are one step";
    EXPECT_EQ(document.GetUndoNames().front(), title_);
    ASSERT_EQ(watt.results.size(), 24u) << "the measured day";
    const std::string settings1 = settings();
    EXPECT_EQ(settings1, "6/15 mode 0 every 60");
    ASSERT_NE(settings1, settings0);
    const std::string saved1 = Saved(sample);

    const TLaterEdit later = TimeStep();
    later.edit(sample);
    ASSERT_EQ(document.GetUndoCount(), steps + 2);
    const std::string settings2 = settings();
    const std::string saved2 = Saved(sample);
    ASSERT_NE(settings2, settings1);

    document.Undo(1);
    EXPECT_EQ(settings(), settings1) << "1. Undo";
    same(Saved(sample), saved1);
    document.Undo(1);
    EXPECT_EQ(settings(), settings0) << "2. Undo";
    EXPECT_EQ(watt.results.size(), 24u) << "the measured day stays, as a run's results";
    const std::string undone = Saved(sample);
    document.Redo(1);
    EXPECT_EQ(settings(), settings1) << "3. Redo";
    same(Saved(sample), saved1);
    document.Redo(1);
    EXPECT_EQ(settings(), settings2) << "4. Redo";
    same(Saved(sample), saved2);
    document.Undo(2);
    EXPECT_EQ(settings(), settings0) << "Undo twice again";
    same(Saved(sample), undone);
}

// Power > Measured data, both its formats (NEDO's hourly file and the
// converted one) in both editions: the period dialog's Cancel leaves the
// file; its OK and the day read are one step named by the dialog. Undo and
// Redo twice give the settings of before and after the read each time (the
// measured day staying, as a run's results do, so the file of the first
// Undo is the one every Undo gives); then Yield settings' time step, and
// Undo, Undo, Redo, Redo give the settings and the saved bytes of each point.
TEST_F(UndoWalkWindow, MeasuredDataOfEachFormatAndEditionThenASettingUndoAndRedo) {
    // Hours 0..23 of 15 June 2011 and hour 0 of 16 June, as each format
    // holds them.
    const auto nedo = [] {
        std::string text;
        for (int h = 1; h <= 24; ++h) {
            text += "11,6,15," + std::to_string(h) + ",0," + std::to_string(h) +
                    ",20.5,x,0,5,300,4,6\n";
        }
        return text + "11,6,16,1,0,1,20,x,0,5,300,4,6\n";
    };
    const auto converted = [] {
        std::string bytes(6, '\0');
        const auto put16 = [&bytes](int v) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>((v >> 8) & 0xFF);
        };
        const auto putFloat = [&bytes](float f) {
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            for (int i = 0; i < 4; ++i) {
                bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
            }
        };
        for (int h = 0; h <= 24; ++h) {
            for (const int v : {2011, 6, h < 24 ? 15 : 16, h % 24, 0}) {
                put16(v);
            }
            for (const float f : {0.5f, 300.0f, 4.0f, 1.2f, 30.0f, 20.5f}) {
                putFloat(f);
            }
        }
        return bytes;
    };
    const struct {
        const char* item;
        const char* file;
        std::function<std::string()> bytes;
    } formats[] = {{"LoadNEDODataItem", "day.hdt", nedo},
                   {"LoadMeasuredDataItem", "day.md2", converted}};
    for (const char* locale : {"USA", "JPN"}) {
        for (const auto& format : formats) {
            SCOPED_TRACE(std::string(locale) + ": " + format.item);
            Platform::SetActiveLocale(locale);
            const TQtYieldDialogs dialogs;
            TSampleWindow sample("house");
            ASSERT_TRUE(sample.core.IsDocumentOpen());
            Tkage& document = *sample.core.GetDocument();
            Twatt& watt = sample.core.GetWatt();
            const std::string file = Work(format.file);
            Put(file, format.bytes());
            const auto read = [&](bool ok) {
                ObjectDialogTest::TModalChain chain({
                    TestDriver::FileAnswer(QString::fromStdString(file)),
                    [&](QWidget* modal) {
                        auto* form = dynamic_cast<TWatt_Date_frm*>(modal);
                        ASSERT_NE(form, nullptr) << modal->metaObject()->className();
                        title_ = form->windowTitle().toStdString();
                        form->Watt_Date_rbtn[0]->click();
                        form->CB_Watt_Date_mon->setCurrentIndex(5);
                        form->Watt_Date_mon_csedt->setValue(6);
                        form->Watt_Date_day_csedt->setValue(15);
                        if (ok) {
                            form->OKBtnClick();
                        } else {
                            form->CancelBtn->click();
                        }
                    },
                });
                sample.window.findChild<QAction*>(QString::fromUtf8(format.item))->trigger();
                EXPECT_TRUE(chain.Done());
            };
            const auto settings = [&watt] {
                return std::to_string(watt.calcMonth) + "/" + std::to_string(watt.calcDay) +
                       " mode " + std::to_string(watt.calcMode) + " every " +
                       std::to_string(watt.intervalMinutes);
            };
            const auto same = [](const std::string& saved, const std::string& expected,
                                 const char* point) {
                const auto differ =
                    std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end());
                EXPECT_TRUE(saved == expected)
                    << point
                    << ": the saved bytes; first that differs: " << (differ.first - saved.begin())
                    << " of " << expected.size() << " / " << saved.size();
            };
            const std::size_t steps = document.GetUndoCount();
            const std::string saved0 = Saved(sample);
            const std::string settings0 = settings();
            read(false);
            EXPECT_EQ(document.GetUndoCount(), steps) << "Cancel makes no step";
            EXPECT_EQ(settings(), settings0);
            same(Saved(sample), saved0, "Cancel");

            read(true);
            ASSERT_EQ(document.GetUndoCount(), steps + 1) << "the period and the day are one step";
            EXPECT_EQ(document.GetUndoNames().front(), title_);
            ASSERT_EQ(watt.results.size(), 24u) << "the measured day";
            const std::string settings1 = settings();
            EXPECT_EQ(settings1, "6/15 mode 0 every 60");
            const std::string saved1 = Saved(sample);
            std::string undone;
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                document.Undo(1);
                EXPECT_EQ(settings(), settings0) << "Undo";
                EXPECT_EQ(watt.results.size(), 24u) << "the measured day stays";
                if (round == 0) {
                    undone = Saved(sample);
                } else {
                    same(Saved(sample), undone, "Undo again");
                }
                document.Redo(1);
                EXPECT_EQ(settings(), settings1) << "Redo";
                same(Saved(sample), saved1, "Redo");
            }

            const TLaterEdit later = TimeStep();
            later.edit(sample);
            ASSERT_EQ(document.GetUndoCount(), steps + 2);
            const std::string settings2 = settings();
            ASSERT_NE(settings2, settings1);
            const std::string saved2 = Saved(sample);
            const struct {
                const char* move;
                const std::string& settings;
                const std::string& saved;
            } points[] = {{"1. Undo", settings1, saved1},
                          {"2. Undo", settings0, undone},
                          {"3. Redo", settings1, saved1},
                          {"4. Redo", settings2, saved2}};
            for (std::size_t i = 0; i < std::size(points); ++i) {
                SCOPED_TRACE(points[i].move);
                if (i < 2) {
                    document.Undo(1);
                } else {
                    document.Redo(1);
                }
                EXPECT_EQ(settings(), points[i].settings);
                same(Saved(sample), points[i].saved, points[i].move);
            }
        }
    }
}

} // namespace

} // namespace app_ui_undowalkwindow_test_file
