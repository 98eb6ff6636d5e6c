// The main window's calculation commands: the shadow menu's continuous
// display and reference time, the I-V and power menus with the yield run, the
// measured-data import. The command logic is TCalcCommands; this file binds
// its hooks to the window and its dialogs to the forms.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/calccommands.h"
#include "cadview/ui/framecadview.h"
#include "app/programvalues.h"
#include "core/exportfolder.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/resultpages.h"
#include "core/ui/calabortfrm.h"
#include "core/ui/filefilters.h"
#include "graphs/ui/wattgraphfrm.h"
#include "iv/ui/ivgraphfrm.h"
#include "iv/ui/ivgraphimage.h"
#include "iv/ui/zuzipatternfrm.h"
#include "model/pvmodule.h"
#include "iv/ui/ivresultsform.h"
#include "document/shadowanimation.h"
#include "localisation/ui/stdcontrols.h"
#include "shading/ui/zuzisonotafrm.h"
#include "yield/ui/outputpowercontrolfrm.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <memory>

namespace App {

namespace {

// A pause that keeps the window answering (the progress window's Cancel).
void PauseProcessingEvents(int milliseconds) {
    // The loop measures against a running clock because processEvents returns as soon as no events
    // are waiting, usually long before the time is up. Each round passes only the time left: for a
    // pause of 40 with 15 gone, at most 25. A pause of zero or less returns at once without
    // handling events.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents,
                                    static_cast<int>(milliseconds - clock.elapsed()));
    }
}

} // namespace

// Ties each menu item, by its object name, to its click handler. The lambdas hold only this, and
// calc_ is looked up when a command runs, so the calculation object need not exist yet while the
// items are being bound.
void TMainForm::BindCalcItems() {
    BindCommand("ModuleStructureItem", [this] { ModuleStructureItemClick(); });
    BindCommand("ConditionsListItem", [this] { ConditionsListItemClick(); });
    BindCommand("TotalPrintSetUpItem", [this] { TotalPrintSetUpItemClick(); });
    BindCommand("ShadowSimulationItem", [this] { ShadowSimulationItemClick(); });
    BindCommand("ShadowLocusRunItem", [this] { ShadowLocusItemClick(); });
    BindCommand("TimeSettingsItem", [this] { TimeSettingsItemClick(); });
    BindCommand("IVPVCalculationItem", [this] { IVPVCalculationItemClick(); });
    BindCommand("ResultItem", [this] { ResultItemClick(); });
    BindCommand("SaveInCSVItem", [this] { SaveInCSVItemClick(); });
    BindCommand("SaveInBMPItem", [this] { SaveInBMPItemClick(); });
    BindCommand("ShadowPatternItem", [this] { ShadowPatternItemClick(); });
    BindCommand("GraphConfigItem", [this] { GraphConfigItemClick(); });
    BindCommand("ParameterItem", [this] { ParameterItemClick(); });
    BindCommand("SettingsForPowerCalcItem", [this] { SettingsForPowerCalcItemClick(); });
    BindCommand("OutputPowerControlSettingItem",
                [this] { OutputPowerControlSettingItemClick(); });
    BindCommand("PowerCalcItem", [this] { PowerCalcItemClick(); });
    BindCommand("LoadNEDODataItem", [this] { LoadNEDODataItemClick(); });
    BindCommand("LoadMeasuredDataItem", [this] { LoadMeasuredDataItemClick(); });
    BindCommand("PeriodChoicePanelItem", [this] { PeriodChoicePanelItemClick(); });
    BindCommand("PowerGraphConfigItem", [this] { PowerGraphConfigItemClick(); });
    BindCommand("ReportSettingsItem", [this] { ReportSettingsItemClick(); });
    BindCommand("ChohyoSettingsItem", [this] { ChohyoSettingsItemClick(); });
    BindCommand("ShowReportItem", [this] { ShowReportItemClick(); });
    BindCommand("Eco_ReportSetingsItem", [this] { Eco_ReportSetingsItemClick(); });
    BindCommand("EcoChohyoSettingsItem", [this] { EcoChohyoSettingsItemClick(); });
    BindCommand("Eco_ShowReportItem", [this] { Eco_ShowReportItemClick(); });
    BindCommand("CalculateCostItem", [this] { CalculateCostItemClick(); });
    BindCommand("StandardSettingsForPowerCalcItem",
                [this] { StandardSettingsForPowerCalcItemClick(); });
    // The second function asks whether the document is installed each time it is called, not once
    // at binding. The tutorial item below does the same.
    BindCommand("TechnicalDocIndexItem", [this] { TechnicalDocIndexItemClick(); },
                [] { return IsInstalled(TechnicalDocPath()); });
    BindCommand("TutorialIndexItem", [this] { TutorialIndexItemClick(); },
                [] { return IsInstalled(TutorialPath()); });
    BindCommand("EcoGraphConfigItem", [this] { EcoGraphConfigItemClick(); });
}

// Must run before any calculation command, since the click handlers use calc_ without a test. It
// ties the tool buttons to their menu items, builds the period panel, creates the command object
// and then fills its hooks, through which that object reaches the window and the forms.
void TMainForm::BuildCalcControls() {
    // Each button is paired with the menu item whose command it stands for, so button and menu
    // share one handler.
    for (const auto& [button, item] : {std::pair{"TBtnContinue", "ShadowSimulationItem"},
                                       std::pair{"TBtnKiseki", "ShadowLocusRunItem"},
                                       std::pair{"TBtnIVCal", "IVPVCalculationItem"},
                                       std::pair{"TBtnModuleStructure", "ModuleStructureItem"},
                                       std::pair{"TBtnPattern", "ShadowPatternItem"},
                                       std::pair{"TBtnIVGraphConfig", "GraphConfigItem"},
                                       std::pair{"TBtnPowerCal", "PowerCalcItem"},
                                       std::pair{"TBtnPowerConfig", "SettingsForPowerCalcItem"},
                                       std::pair{"TBtnPowerGraphConfig", "PowerGraphConfigItem"},
                                       std::pair{"TBtnPowerReportConfig", "ReportSettingsItem"},
                                       std::pair{"TBtnPowerReport", "ShowReportItem"},
                                       std::pair{"TBtnEcoGraphConfig", "EcoGraphConfigItem"}}) {
        BindCadTool(button, item);
    }
    BuildPeriodChoicePanel();

    calc_ = std::make_unique<TCalcCommands>(core_);
    // A shorthand for this function only. The lambdas capture this and not w, so none of them
    // depends on the local reference.
    TCalcWindowHooks& w = calc_->Window;
    // The rotation hook is tested when called, so it can be set or cleared after this point.
    w.CancelRotation = [this] {
        if (CancelRotation) {
            CancelRotation();
        }
    };
    w.RefreshConditionsList = [this] { RefreshConditionsList(); };
    w.ActivePage = [this] { return ActivePage(); };
    w.ShowPage = [this](int page) {
        // The page is switched first, then the controls are set up for it.
        SetActivePage(page);
        SetupPageControls(page);
    };
    w.SetupPageControls = [this](int mode) { SetupPageControls(mode); };
    // update() only queues a repaint for the event loop, while RedrawView below uses repaint(),
    // which draws before it returns. Callers that need the picture on screen before going on need
    // the latter.
    w.InvalidateView = [this] { Frame3dCad->update(); };
    w.RepaintActivePage = [this] { RepaintActivePage(); };
    w.SetTimeTrackBars = [this] { SetTimeTrackBars(); };
    w.EnableWindow = [this](bool enabled) { setEnabled(enabled); };
    w.IsTimeBarOn = [this] { return timeBarShown_; };
    w.ShowTimeBarPanel = [this](bool shown) { TimeTrackBar_pnl->setVisible(shown); };
    w.RedrawView = [this] { Frame3dCad->repaint(); };
    w.Pause = PauseProcessingEvents;
    w.PaintIvPage = [this] { UpdateIvPaintBox(); };
    w.DrawPowerGraph = [this] { RepaintPowerGraph(); };
    // After every economy rebuild the economy graphs take automatic ranges.
    w.RecalculateEconomy = [this] {
        // The ranges are adjusted before the repaint; the other way round the pages would be drawn
        // with the old ones.
        core_.AdjustEconomyGraphs();
        RepaintEconomyPages();
    };
    // The tables are made on first use and kept as a member, so the returned pointer stays valid
    // after the call. Each call refills the same object, so an earlier pointer then shows the new
    // contents. A null result means that no tables could be made from the present economy data.
    EconomyGraphTables = [this]() -> const TEconomyGraphTables* {
        if (!economyTables_) {
            economyTables_ = std::make_unique<TEconomyGraphTables>();
        }
        return EconomyGraphTablesOf(core_.GetEcono(), *economyTables_) ? economyTables_.get()
                                                                        : nullptr;
    };
    w.SetupPeriodChoice = [this] { SetupPeriodChoice(); };
    // The dialog gets the caller's config by reference. Qt's result code is translated to the
    // Message constants that the command object works with, as in the hooks below.
    calc_->Dialogs.ReferenceTime = [this](TTimeConfig& config) {
        TZuzi_Sonota_frm dialog(this, config);
        return dialog.exec() == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
    };
    calc_->Dialogs.AskMeasuredFile = [this](const std::string& filter) {
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        // The option is set before the filters and modes, because Qt expects it ahead of the other
        // dialog properties.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilters(QtNameFilters(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Cancel and an empty selection both come back as an empty path, which the caller has to
        // read as no file chosen.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::string();
        }
        return dialog.selectedFiles().front().toStdString();
    };
    calc_->Dialogs.IvResults = [this] {
        TIV_Cal_Kekka_frm dialog(this, Document(), &core_.GetIV(), &ProgramValues().ExportFolder);
        return dialog.exec() == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
    };
    calc_->Dialogs.ShadePattern = [this] {
        // A document must be bound when this runs, since it is dereferenced straight away. The
        // same holds for the graph dialog below.
        TIV_Zuzi_Pattern_frm dialog(this, *Document(), core_.GetIV());
        // The title is copied before exec(), so it can be read while the dialog is open and after
        // this local dialog is gone.
        calc_->Dialogs.ShownTitle = dialog.windowTitle().toStdString();
        return dialog.exec() == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
    };
    calc_->Dialogs.IvGraph = [this](bool ready, const Tpv& modules) {
        TIV_Graph_frm dialog(this, ready, modules, *Document(), core_.GetIV());
        calc_->Dialogs.ShownTitle = dialog.windowTitle().toStdString();
        return dialog.exec() == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
    };
    w.PageChange = [this] {
        SetupPageControls(ActivePage());
        RepaintActivePage();
    };
    // The result windows' export question: under the workbook filter the
    // file written is a workbook, and the question before replacing a file
    // names the file that is then written.
    calc_->Dialogs.AskExportPath = [this](const std::string& filter, const std::string& extension,
                                          const std::string& folder) {
        // Repacks the save dialog's choice into the command object's own type of the same name.
        const TExportChoice choice = RunExportSaveDialog(this, folder, filter, extension);
        return TCalcDialogs::TExportChoice{choice.path, choice.filterIndex};
    };
    calc_->Dialogs.SaveIvBitmap = [this](const std::string& path) {
        // The picture takes the size of the graph box on the I-V page, or of the whole page if no
        // box of that name is found. The rectangle starts at 0,0 and uses width and height as its
        // right and bottom edges.
        QWidget* box = IV_sht->findChild<QWidget*>(QStringLiteral("IV_Pb"));
        const QRect client = box ? box->rect() : IV_sht->rect();
        return SaveGraphImage(core_.GetIV(), *Document(), path,
                              TRect(0, 0, client.width(), client.height()), this, 0);
    };
    calc_->Dialogs.OutputPowerControl = [this](const PowerControl::TOutputPowerControl& source,
                                                PowerControl::TOutputPowerControl& edited) {
        Twatt& watt = core_.GetWatt();
        // The dialog gets a function rather than a value, so it can ask about existing results at
        // any moment while it is open.
        TFormOutputPowerControlSetting dialog(this, [&watt] { return watt.HasNoResults(); },
                                              source);
        calc_->Dialogs.ShownTitle = dialog.windowTitle().toStdString();
        const int result = dialog.exec();
        // The edited values are copied out whatever button closed the dialog, so the caller must
        // look at the result before using them. Only Accepted is translated; other codes pass
        // through unchanged.
        edited = dialog.GetOutputPowerControl();
        return result == QDialog::Accepted ? Message::mrOk : result;
    };
    BindLocusDialogs();
    runDisplay_ = std::make_unique<TMainRunDisplay>(this, core_);
    // Hands out a plain pointer; runDisplay_ keeps ownership.
    calc_->Dialogs.RunDisplay = [this]() -> TYieldRunDisplay* { return runDisplay_.get(); };
}

// Valid only after BuildCalcControls, which creates the object.
TCalcCommands& TMainForm::CalcCommands() {
    return *calc_;
}

// ---- the shadow menu ----

void TMainForm::ShadowSimulationItemClick() {
    // The progress window opens with the first frame and closes after the last.
    std::unique_ptr<TCalAbort_frm> progress;
    // The hook holds a reference to the local progress pointer, so it may live no longer than this
    // function.
    calc_->Window.ShowProgressLabel = [this, &progress](const std::string& label) {
        // The window is made with the first label, so a run that reports nothing opens none.
        if (!progress) {
            progress = std::make_unique<TCalAbort_frm>(this);
            progress->setWindowTitle(QString::fromStdString(ShadowAnimationCaption()));
            progress->RadioGroup->hide();
            progress->SetAlphaBlend(false);
            progress->show();
            // Placed after show(), when the window has its real height. It sits above the main
            // window with a gap of a tenth of its own height: at y 300 with height 100 the top is
            // 300 - 110 = 190. At y 50 the result would be -60, so it is held at 0.
            const int top = y() - static_cast<int>(1.1 * progress->height());
            progress->move(x(), top < 0 ? 0 : top);
        }
        progress->Cal_lbl->setText(QString::fromStdString(label));
        // Draws the label now, without waiting for the run to return to the event loop.
        progress->Cal_lbl->repaint();
    };
    calc_->ShadowSimulation();
    // Cleared before progress goes out of scope; otherwise the hook would refer to a destroyed
    // variable on its next call.
    calc_->Window.ShowProgressLabel = nullptr;
}

void TMainForm::TimeSettingsItemClick() {
    calc_->TimeSettings();
}

// ---- the I-V menu ----

void TMainForm::IVPVCalculationItemClick() {
    calc_->IVPVCalculation();
}

void TMainForm::ResultItemClick() {
    calc_->Result();
}

void TMainForm::SaveInCSVItemClick() {
    calc_->SaveInCsv();
}

void TMainForm::SaveInBMPItemClick() {
    calc_->SaveInBmp();
}

// The document's dialogs are installed whenever a document is bound.
void TMainForm::ModuleStructureItemClick() {
    calc_->ModuleStructure();
}

void TMainForm::ParameterItemClick() {
    calc_->Parameter();
}

void TMainForm::ShadowPatternItemClick() {
    calc_->ShadowPattern();
}

void TMainForm::GraphConfigItemClick() {
    calc_->GraphConfig();
}

// ---- the power menu ----

void TMainForm::SettingsForPowerCalcItemClick() {
    calc_->SettingsForPowerCalc();
}

void TMainForm::PowerGraphConfigItemClick() {
    // The chart of the displayed kind; after OK the power page draws it anew.
    Twatt& watt = core_.GetWatt();
    TWatt_Graph_frm dialog(this, watt, ResultPages().PowerPlotOf(watt));
    // After Cancel the page is not redrawn.
    if (RunDocumentDialog(dialog) == QDialog::Accepted) {
        RepaintActivePage();
    }
}

void TMainForm::OutputPowerControlSettingItemClick() {
    calc_->OutputPowerControlSetting();
}

void TMainForm::PowerCalcItemClick() {
    calc_->PowerCalc();
}

void TMainForm::LoadNEDODataItemClick() {
    // The argument alone tells the two import commands apart: 0 here, 1 in
    // LoadMeasuredDataItemClick.
    calc_->LoadMeasuredData(0);
}

void TMainForm::LoadMeasuredDataItemClick() {
    calc_->LoadMeasuredData(1);
}

} // namespace App
