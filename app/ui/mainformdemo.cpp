// The demonstration player of the main window: start and stop, the timer
// mode (one step a tick of DemoDispatcher, each step's wait counted from its
// end) and the continuous mode (steps back to back), what each step makes the
// window do, the end, and the loci trace a DrawLocus step leaves beside its
// document (unless the document's record lists the trace saved with it). The script and its flags are the director's (app/demodirector.h).
//
// The continuous mode processes pending events between steps and waits with
// the event loop running, so Stop Demo is heard at once; a step naming a file
// that does not exist is reported once and skipped.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/batchrunner.h"
#include "app/calccommands.h"
#include "app/demodirector.h"
#include "app/programvalues.h"
#include "app/ui/demosettingsfrm.h"
#include "app/ui/resultpages.h"
#include "app/yieldcommands.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "core/binfile.h"
#include "core/message.h"
#include "core/progress.h"
#include "core/programstate.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/meteokind.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace App {

namespace {

constexpr int kDemoTickMs = 500;
constexpr int kPageWaitMs = 3000;
constexpr int kEndWidth = 648;
constexpr int kEndHeight = 569;

} // namespace

void TMainForm::BuildDemo() {
    demo_ = std::make_unique<TDemoDirector>();
    DemoDispatcher = new QTimer(this);
    DemoDispatcher->setObjectName(QStringLiteral("DemoDispatcher"));
    DemoDispatcher->setInterval(kDemoTickMs);
    connect(DemoDispatcher, &QTimer::timeout, this, [this] { DemoDispatcherTimer(); });
    // The demonstration's own menu: one item in place of the main menus.
    StopDemoItem = new QAction(QStringLiteral("Stop Demo(&D)"), menuBar());
    StopDemoItem->setObjectName(QStringLiteral("StopDemoItem"));
    StopDemoItem->setVisible(false);
    menuBar()->addAction(StopDemoItem);
    connect(StopDemoItem, &QAction::triggered, this, [this] { StopDemoItemClick(); });
    items_[QStringLiteral("StopDemoItem")] = StopDemoItem;
    built_.insert(QStringLiteral("StopDemoItem"));

    // A pause of the continuous mode keeps the window answering and ends as
    // soon as the demonstration is stopped.
    DemoPause = [this](int milliseconds) {
        QElapsedTimer clock;
        clock.start();
        while (!demo_->Stopped && clock.elapsed() < milliseconds) {
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(milliseconds - clock.elapsed()));
        }
    };
    Progress::StopDemoLink().StopDemo = [this] { StopDemoItemClick(); };
    core_.IsDemoTimerRunning = [this] { return DemoDispatcher->isActive(); };
    cadFrame_->DemoCaption = demo_.get();

    // While a step has closed a document the frame keeps showing its picture;
    // in the locus view it shows the loci.
    TdkFrameMousing::TNotifyEvent scene = Frame3dCad->OnPaint;
    Frame3dCad->OnPaint = [this, scene](QObject* sender) {
        if (ResultPages().PaintSuppressed && !demoCover_.isNull()) {
            if (QPainter* painter = Frame3dCad->GetDrawPainter()) {
                painter->drawImage(0, 0, demoCover_);
            }
            return;
        }
        if (PaintLocusView()) {
            return;
        }
        if (scene) {
            scene(sender);
        }
    };
}

bool TMainForm::IsDemoPlayingSteps() const {
    return DemoDispatcher && (DemoDispatcher->isActive() || !demo_->Stopped);
}

void TMainForm::StartDemoItemClick() {
    TDemoDirector& demo = *demo_;
    if ((!demo.TimerMode && !demo.Stopped) || (demo.TimerMode && DemoDispatcher->isActive())) {
        StopDemoItemClick();
        return;
    }
    // A script of no steps (none, or a file that holds none) plays nothing:
    // the user is told why, before the project is asked about.
    const std::string script = ProgramFolder() + kDemoScriptPath;
    demo.Load(script);
    if (demo.Actions.empty()) {
        std::error_code error;
        const auto& texts = Translation::TransString().GetVesmiraIni()->Message;
        Message::TErrorDialog().Show(Localisation::FormatText(
            std::filesystem::exists(script, error) ? texts.DemoScriptEmpty : texts.DemoScriptMissing,
            script));
        return;
    }
    // The demonstration replaces the open project: its unsaved edits are
    // asked about first.
    if (!core_.ConfirmReplaceDocument()) {
        return;
    }
    DemoPlaying = true;
    // The progress window's button reads as the Stop Demo item in the
    // edition's words.
    Progress::StopDemoLink().Caption = StopDemoItem->text().toStdString();
    RefreshMenuBar();
    ToolBar->setEnabled(false);
    Vsmr_Page->setEnabled(false);
    demoMissingReported_.clear();
    if (demo.TimerMode) {
        DemoDispatcher->start();
    } else {
        RunDemoLoop();
    }
}

void TMainForm::StopDemoItemClick() {
    ProgramState().Abort = true;
    demo_->Stopped = true;
    DemoPlaying = false;
    RefreshMenuBar();
    // The locus view keeps them disabled until it is closed.
    ToolBar->setEnabled(!locusDisplay_);
    Vsmr_Page->setEnabled(!locusDisplay_);
}

void TMainForm::ModifyDemoItemClick() {
    TDemoSettings_frm dialog(this, *demo_);
    dialog.exec();
}

void TMainForm::DemoDispatcherTimer() {
    TDemoDirector& demo = *demo_;
    if (demo.Stopped && !demo.Busy && !DemoPlaying) {
        EndDemo();
        return;
    }
    if (demo.Next()) {
        ExecuteDemoStep();
        demo.Busy = false;
        demo.MarkTime();
    }
}

void TMainForm::RunDemoLoop() {
    TDemoDirector& demo = *demo_;
    demo.Stopped = false;
    while (!demo.Stopped) {
        // Stop Demo is heard between steps too, even in a script of page
        // switches only.
        QApplication::processEvents();
        if (demo.Stopped) {
            break;
        }
        if (demo.Next()) {
            ExecuteDemoStep();
        } else {
            // Nothing to play (no script): wait for the stop without spinning.
            DemoPause(kDemoTickMs);
        }
        demo.Busy = false;
    }
    EndDemo();
}

void TMainForm::DemoWait(int milliseconds) {
    if (!demo_->TimerMode && milliseconds > 0 && DemoPause) {
        DemoPause(milliseconds);
    }
}

void TMainForm::ExecuteDemoStep() {
    TDemoDirector& demo = *demo_;
    demo.Busy = true;
    const TDemoAction step = demo.Current;
    const int command = step.GetCommand();
    const int wait = std::max(step.GetWait(), 0) * 1000;
    if (demoLocusShown_) {
        CloseLocusView();
        demoLocusShown_ = false;
    }
    if (command == kDemoReadXqbat) {
        TBatchRunner runner(core_);
        if (TYieldRunDisplay* display = calc_->Dialogs.RunDisplay ? calc_->Dialogs.RunDisplay()
                                                                   : nullptr) {
            WireYieldCommands(runner, core_, *display, nullptr);
        }
        runner.RunFile(step.GetFile());
        return;
    }
    const std::string& file = step.GetFile();
    if (core_.IsDocumentOpen() && core_.GetDocumentPath() != file) {
        // The picture of the closing sample stays until the next one is read.
        ResultPages().PaintSuppressed = true;
        demoCover_ = Frame3dCad->grab().toImage();
        core_.CloseDocument();
    }
    if (!core_.IsDocumentOpen() && command != kDemoCloseVSMFile) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            if (demoMissingReported_.insert(file).second) {
                Message::TInfoDialog().Show(Localisation::FormatText(
                    Translation::TransString().GetVesmiraIni()->Message.DemoFileMissing, file));
            }
            ResultPages().PaintSuppressed = false;
            Frame3dCad->update();
            return;
        }
        demo.Suspended = demo.TimerMode;
        core_.OpenDemoDocument(file, false);
        demo.Suspended = false;
        ResultPages().PaintSuppressed = false;
        demoCover_ = QImage();
        Frame3dCad->update();
        if (!isMaximized()) {
            showMaximized();
        }
    }
    Tkage* document = core_.IsDocumentOpen() ? Document() : nullptr;
    if (!document) {
        return;
    }
    const auto showPage = [this](int page) {
        SetActivePage(page);
        SetupPageControls(page);
    };
    switch (command) {
    case kDemoOpenCAD: {
        Tsetubi settings = document->GetSetubi();
        settings.spareText1 = step.GetCaption(0);
        settings.spareText2 = step.GetCaption(1);
        document->SetSetubi(settings);
        showPage(kCadPage);
        if (!ResultPages().PaintSuppressed) {
            Frame3dCad->update();
        }
        DemoWait(wait);
        break;
    }
    case kDemoOpenIV:
        showPage(kIvPage);
        DemoWait(wait + kPageWaitMs);
        break;
    case kDemoOpenInvGrp:
        showPage(kPowerPage);
        EconomicsChart_PC->setCurrentIndex(0);
        DemoWait(wait + kPageWaitMs);
        break;
    case kDemoOpenCostYearlyGrp:
    case kDemoOpenRecovGrp:
    case kDemoOpenChargeGrp:
        showPage(kEconomyPage);
        // The tabs are yearly (0), cost recovery (1) and electricity charges (2).
        EconomicsChart_PC->setCurrentIndex(command == kDemoOpenCostYearlyGrp ? 0
                                           : command == kDemoOpenRecovGrp    ? 1
                                                                             : 2);
        DemoWait(wait + kPageWaitMs);
        break;
    case kDemoDrawLocus:
    case kDemoDrawNewZuziLocus:
        DemoLocusStep(command);
        DemoWait(wait + kPageWaitMs);
        break;
    case kDemoDrawNewHanshaLocus: {
        bool flagged = false;
        for (unsigned i = 0; i < document->GetPanelCount(); ++i) {
            flagged = flagged || document->GetPanel(i)->ReflectedLightVisible;
        }
        if (flagged) {
            document->ReflectionLoci = true;
            DemoLocusStep(command);
            DemoWait(wait + kPageWaitMs);
        }
        break;
    }
    case kDemoDrawIV:
        showPage(kIvPage);
        IVPVCalculationItemClick();
        DemoWait(wait + kPageWaitMs);
        break;
    case kDemoDrawPowerSpr:
        DemoYieldStep(3, 21);
        DemoWait(wait);
        break;
    case kDemoDrawPowerAut:
        DemoYieldStep(9, 23);
        DemoWait(wait);
        break;
    case kDemoDrawPowerSum:
        DemoYieldStep(6, 21);
        DemoWait(wait);
        break;
    case kDemoDrawPowerWin:
        DemoYieldStep(12, 22);
        DemoWait(wait);
        break;
    case kDemoDrawCosts:
        showPage(kEconomyPage);
        EconomicsChart_PC->setCurrentIndex(0);
        RepaintEconomyPages();
        break;
    case kDemoOpenLocationDlg:
        InstallationLocationItemClick();
        break;
    case kDemoOpenSiteDlg:
        MenuItemSiteClick();
        break;
    case kDemoOpenPVDlg:
        PVArrayItemClick();
        break;
    case kDemoOpenHouseDlg:
        HouseItemClick();
        break;
    case kDemoOpenBuilDlg:
        BuildingItemClick();
        break;
    case kDemoOpenTowerDlg:
        TowerItemClick();
        break;
    case kDemoOpenFreeDlg:
        FreeFormItemClick();
        break;
    case kDemoMdlColNormal:
    case kDemoMdlColString:
    case kDemoMdlColInverter:
        document->SetModuleColorMode(command - kDemoMdlColNormal);
        Frame3dCad->update();
        break;
    default:
        // OpenCostDlg, CloseVSMFile and codes without a command: the
        // document handling above is all.
        break;
    }
}

void TMainForm::DemoLocusStep(int command) {
    Tkage& document = *Document();
    SetActivePage(kCadPage);
    SetupPageControls(kCadPage);
    const bool sun = document.IsSunVisible();
    document.SetSunVisible(false);
    EnterLocusDisplay();
    if (command != kDemoDrawLocus || document.Loci.empty()) {
        const int32_t period = document.PeriodMode;
        document.PeriodMode = 3; // one day at the model date
        RunSilentLocus();
        document.PeriodMode = period;
        // The run clears the locus-display flag it set; the view is still on.
        document.LociShown = true;
        // Beside a document whose record lists the trace saved with it, this
        // one would replace that trace and be refused on the next open: the
        // demonstration leaves the saved one in place.
        if (command == kDemoDrawLocus && !core_.GetCarry().LociTraceRecorded) {
            WriteLocusTrace(core_.GetDocumentPath(), document);
        }
    }
    // The view paints the first locus while it is on.
    Frame3dCad->repaint();
    document.SetSunVisible(sun);
    demoLocusShown_ = true;
}

void TMainForm::DemoYieldStep(int month, int day) {
    SetActivePage(kCadPage);
    SetupPageControls(kCadPage);
    Twatt& watt = core_.GetWatt();
    core_.SetSpecificDay(1970, month, day);
    if (!watt.useMeasuredFile &&
        Meteo::IsInCategory(Document()->GetSetubi().meteoDB, 0)) {
        // Station tables of monthly means: the clear-day pattern.
        watt.averageDayPattern = 0;
    }
    calc_->RunCheckedPowerCalculation();
    Frame3dCad->update();
}

void TMainForm::EndDemo() {
    DemoDispatcher->stop();
    if (locusDisplay_) {
        CloseLocusView();
    }
    if (core_.IsDocumentOpen()) {
        core_.CloseDocument();
    }
    ResultPages().PaintSuppressed = false;
    demoCover_ = QImage();
    showNormal();
    resize(kEndWidth, kEndHeight);
    demoLocusShown_ = false;
    demo_->Stopped = true;
    demo_->Busy = false;
    ProgramState().Abort = false;
}

bool TMainForm::WriteLocusTrace(const std::string& documentPath, const Tkage& document) {
    if (document.Loci.empty() || documentPath.empty()) {
        return false;
    }
    // Beside the document, written as every file of the program: a link is
    // written through, a read-only file refused, and a failed write keeps
    // the trace that stood there.
    HBINFILE file = BinCreateForSave(ReplaceExtension(documentPath, ".trc"));
    if (!file) {
        return false;
    }
    document.WriteLocus(file);
    if (BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

} // namespace App
