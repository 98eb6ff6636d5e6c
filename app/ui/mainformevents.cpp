// The main window's reactions to window events: opening documents by path
// and by drop, the status-bar progress, the time bars of the 3D page, the
// window-level keys, the mouse wheel, F1, and closing.

#include "app/ui/mainform.h"

#include "app/applicationcore.h"
#include "app/cadpagerules.h"
#include "app/calccommands.h"
#include "app/commandline.h"
#include "app/documentplots.h"
#include "app/ui/keyclass.h"
#include "app/ui/mainrundisplay.h"
#include "app/ui/resultpages.h"
#include "graphs/resultplots.h"
#include "cadview/ui/formcadinspector.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/framecadview.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace App {

namespace {

bool HasDocumentExtension(const QString& path) {
    return IsDocumentPath(path.toStdString());
}

} // namespace

// The order matters: the edition check settles PhotonData before the menu item copies it and
// before a command-line document is opened, so both work with the final value.
void TMainForm::FormCreate() {
    // The settings file's switch of the publisher's module data; the OEM
    // edition never uses it.
    if (EditionCode == 19) {
        core_.PhotonData = false;
    }
    Item(QStringLiteral("PhotonDataItem"))->setChecked(core_.PhotonData);
    core_.OpenCommandLineDocument();
    // A zero delay queues the call for the event loop, so FirstIdle runs only after this method
    // has finished with the command-line document.
    QTimer::singleShot(0, this, [this] { FirstIdle(); });
}

void TMainForm::FirstIdle() {
    RegisterFoliosetCallbacks();
    core_.FirstIdle();
}

// ---- documents by path ----

bool TMainForm::OpenDocumentFile(const QString& path) {
    // A path with another extension is refused before the core is asked, so the open project and
    // the menus stay as they are.
    if (!HasDocumentExtension(path)) {
        return false;
    }
    const bool opened = core_.OpenDocumentFile(path.toStdString());
    // The menus are refreshed whether or not the opening succeeded; only the repaint depends on
    // success.
    UpdateMenuStates();
    if (opened) {
        Frame3dCad->update();
    }
    return opened;
}

// The first document that opens goes into this window and the later ones are queued for instances
// of their own. A document that fails to open is not queued, and the next path is tried here
// instead: of A, B and C with A failing, B opens here and C is queued. Paths without a document
// extension are passed over.
void TMainForm::DropFiles(const QStringList& paths) {
    bool opened = false;
    for (const QString& path : paths) {
        if (!HasDocumentExtension(path)) {
            continue;
        }
        if (!opened) {
            if (!core_.ConfirmReplaceDocument()) {
                // The edits stay; the further documents still start apart.
                opened = true;
                continue;
            }
            // The clock starts after the question about unsaved edits, so the time the user takes
            // to answer does not lengthen the pause. An opening of 2700 ms gives 2000 ms, and one
            // under a second gives no pause.
            QElapsedTimer clock;
            clock.start();
            if (OpenDocumentFile(path)) {
                opened = true;
                // The further documents start one after the other with the
                // pause the first opening took, in whole seconds.
                instancePauseMs_ = static_cast<int>(clock.elapsed() / 1000) * 1000;
            }
            continue;
        }
        pendingInstances_.push_back(path);
    }
    // An active timer means that an earlier drop is still being worked through. The new paths have
    // joined the end of its queue, and a start from here would cut the current pause short.
    if (!instanceTimer_->isActive()) {
        StartNextInstance();
    }
}

void TMainForm::StartNextInstance() {
    if (pendingInstances_.isEmpty()) {
        return;
    }
    // The document leaves the queue before the callback is tested, so the queue shrinks even when
    // StartInstance is not set.
    const QString document = pendingInstances_.takeFirst();
    if (StartInstance) {
        StartInstance(document);
    }
    // The window stays responsive while it waits for the next start.
    if (!pendingInstances_.isEmpty()) {
        instanceTimer_->start(instancePauseMs_);
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Anything with URLs is accepted at this stage; dropEvent leaves out what is not a local file,
    // and DropFiles checks the extensions.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    DropFiles(paths);
}

// ---- the status-bar progress ----

void TMainForm::PlaceProgressBar() {
    // The bar lies in the last 100 pixels, with a tenth left free at its left, top and bottom. A
    // status bar of 800 by 20 gives left 710, top 2, width 90 and height 16. The lower limits of 1
    // keep the size positive on a very small bar.
    const int first = StatusBar->width() - 100;
    const int left = first + static_cast<int>(std::lround(100 * 0.1));
    const int top = static_cast<int>(std::lround(StatusBar->height() * 0.1));
    ProgressBar->setGeometry(left, top, std::max(1, StatusBar->width() - left),
                             std::max(1, StatusBar->height() - 2 * top));
    ProgressBar->raise();
}

// The arguments select the action: step 0 with a maximum begins a run, a step with maximum 0
// advances the position by that step, and two nonzero values set both outright. Both zero ends the
// display, because a zero maximum counts as complete. The result is true while the bar stays up
// and false once it has been hidden.
bool TMainForm::UpdateProgress(int step, int maximum) {
    if (step == 0 && maximum == 0) {
        progressPosition_ = 0;
    }
    if (step == 0) {
        progressMaximum_ = maximum;
        PlaceProgressBar();
        ProgressBar->show();
        StatusBar->SetPanelText(0, QString::fromStdString(
                                       Translation::TransString().GetVesmiraIni()->Common.Processing));
        // Lets the bar and its text appear before the caller goes on with its work.
        Progress::ProcessPendingEvents();
    } else if (maximum == 0) {
        progressPosition_ += step;
    } else {
        progressMaximum_ = maximum;
        progressPosition_ = step;
    }
    // The 100LL makes the product 64 bits wide, so large step counts do not overflow. The division
    // rounds down: 199 of 200 gives 99 and the bar stays, and only the full count reaches 100.
    const long long percent =
        progressMaximum_ == 0 ? 100 : 100LL * progressPosition_ / progressMaximum_;
    if (percent >= 100) {
        ProgressBar->hide();
        progressPosition_ = 0;
        StatusBar->SetPanelText(0, QString());
        return false;
    }
    ProgressBar->setRange(0, progressMaximum_);
    ProgressBar->setValue(progressPosition_);
    return true;
}

bool TMainForm::IsProgressShown() const {
    // Asks whether the bar is shown relative to the status bar, so the answer does not change
    // while the window itself is hidden.
    return ProgressBar->isVisibleTo(StatusBar);
}

void TMainForm::StatusBarResize() {
    // Panel 0 takes all but the last 100 pixels.
    const QList<QLabel*> panels = StatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    if (!panels.isEmpty()) {
        panels.front()->setFixedWidth(std::max(0, StatusBar->width() - 100));
    }
    // The bar is placed by fixed coordinates rather than by a layout, so it has to be moved
    // whenever the width changes.
    if (ProgressBar->isVisibleTo(StatusBar)) {
        PlaceProgressBar();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    StatusBarResize();
}

// ---- the time bars of the 3D page ----

void TMainForm::TimeTrackBar_hmChange(int position) {
    if (Tkage* document = Document()) {
        Ttime time = document->GetTime();
        // The position is the minute of the day: 810 gives 13:30.
        time.SetHour(position / 60);
        time.SetMinute(position % 60);
        document->SetTime(time);
    }
    Frame3dCad->update();
    lastMinutePosition_ = position;
}

void TMainForm::TimeTrackBar_mdChange(int position) {
    if (Tkage* document = Document()) {
        Ttime time = document->GetTime();
        int day = position;
        int month = 1;
        // Takes off whole months until the rest lies within one. Position 59 is March 1 in a year
        // of 365 days (59 - 31 - 28 = 0) and February 29 in a leap year. The loop stops at
        // December, so a position too large leaves an excess day for SetMonthDay to judge.
        while (month < 12 && day >= Ttime::DaysInMonth(time.GetYear(), month)) {
            day -= Ttime::DaysInMonth(time.GetYear(), month);
            ++month;
        }
        // The time is a copy, so a refused date leaves the document's time untouched.
        if (time.SetMonthDay(month, day + 1)) {
            document->SetTime(time);
        }
    }
    Frame3dCad->update();
    lastDayPosition_ = position;
}

void TMainForm::SetTimeTrackBars() {
    const Tkage* document = Document();
    if (!document) {
        return;
    }
    const TTimeBarPositions bars = TimeBarPositions(document->GetTime());
    // Setting the bars from the model time does not set the time again.
    const QSignalBlocker minutes(TimeTrackBar_hm);
    const QSignalBlocker days(TimeTrackBar_md);
    TimeTrackBar_hm->setValue(bars.minute);
    TimeTrackBar_md->setValue(bars.day);
    // Read back from the sliders, which limit a value to their range, so the remembered positions
    // are those really shown.
    lastMinutePosition_ = TimeTrackBar_hm->value();
    lastDayPosition_ = TimeTrackBar_md->value();
}

// ---- keys and the wheel ----

bool TMainForm::IsCadPageReady() const {
    return core_.IsDocumentOpen() && Document() && ActivePage() == kCadPage;
}

// Returns true when the key has been used up; eventFilter then keeps it from the focused widget.
// With false the key goes on as usual.
bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Escape stops a running calculation, animation or conversion, whatever
    // else the key does.
    if (key == Qt::Key_Escape) {
        Progress::RequestAbort();
    }
    const int keyClass = ClassifyKey(key, modifiers);
    Tkage* document = Document();
    if (!document || !core_.IsDocumentOpen()) {
        return false;
    }
    // Every recognised key ends the rotation, even one whose command is then refused, such as
    // Delete inside an editor.
    if (keyClass != kKeyNone && CancelRotation) {
        CancelRotation();
    }
    switch (keyClass) {
    case kKeyDelete: {
        // The key filter sees the keys of every editor of the window (the
        // docked inspector's among them), whose Delete stays theirs.
        const QWidget* focus = QApplication::focusWidget();
        const bool editing =
            focus && (qobject_cast<const QLineEdit*>(focus) ||
                      qobject_cast<const QAbstractSpinBox*>(focus) ||
                      qobject_cast<const QTextEdit*>(focus) ||
                      qobject_cast<const QPlainTextEdit*>(focus) ||
                      (inspector_ && inspector_->isAncestorOf(focus)));
        if (editing || ActivePage() != kCadPage || editingLock_ || !cadFrame_) {
            return false;
        }
        cadFrame_->Action(TCadAction::DeleteSelected)->trigger();
        return true;
    }
    case kKeySelectAll:
        if (ActivePage() != kCadPage) {
            return false;
        }
        // Selecting is allowed under the editing lock, unlike deleting, undo and redo.
        document->SelectAllObjects();
        Frame3dCad->update();
        return true;
    case kKeyUndo:
    case kKeyRedo:
        if (ActivePage() != kCadPage || editingLock_) {
            return false;
        }
        if (keyClass == kKeyUndo) {
            document->Undo(1);
        } else {
            document->Redo(1);
        }
        Frame3dCad->update();
        return true;
    case kKeyStoreView:
        // The key codes of the digits are consecutive, so the difference is the digit itself: key
        // 3 gives view 3. Storing and recalling work on every page.
        document->StoreViewPoint(key - Qt::Key_0);
        return true;
    case kKeyApplyView:
        document->RecallViewPoint(key - Qt::Key_0);
        // Keeps the bars in step with the model time should the recalled view have changed it.
        SetTimeTrackBars();
        Frame3dCad->update();
        return true;
    case kKeyViewCommand:
        if (key == Qt::Key_Up) {
            document->SetViewElevation(90);
        } else if (key == Qt::Key_Down) {
            document->SetViewElevation(0);
        } else {
            return false;
        }
        Frame3dCad->update();
        return true;
    default:
        // The period buttons of the power page are not part of this build.
        return false;
    }
}

void TMainForm::PaintPowerPage(QWidget& box) {
    // While a yield run is open the page shows its live day graph; after it
    // the graph of the displayed period.
    const auto* display = dynamic_cast<const TMainRunDisplay*>(runDisplay_.get());
    // During a run the method returns even when there is no live display to draw, so the result
    // graph is never painted from a run in progress.
    if ((calc_ && calc_->IsPowerCalcRunning()) || (display && display->IsOpen())) {
        if (display) {
            display->DayGraph().PaintInto(box);
        }
        return;
    }
    ResultPages().PaintPowerPage(box, core_.GetWatt());
}

void TMainForm::RepaintEconomyPages() {
    for (const char* name : {"YearlyGraph_Pb", "RecoveryGraph_Pb", "ChargeGraph_Pb"}) {
        if (auto* box = Eco_sht->findChild<QWidget*>(QString::fromLatin1(name))) {
            // Repaints at once instead of queuing an update; the paint event is then handled in
            // eventFilter, which knows the boxes by the same names.
            box->repaint();
        }
    }
}

TResultPages& TMainForm::ResultPages() {
    if (!resultPages_) {
        // Made on first use. The plots are passed as a function, so they are fetched from the core
        // when asked for.
        resultPages_ = std::make_unique<TResultPages>(
            [this]() -> TDocumentPlots& { return core_.GetPlots(); });
        resultPages_->SetColorSetting(&core_.ColorSetting);
    }
    return *resultPages_;
}

// True means the event is used up and the widget's own handler does not run. The graph boxes are
// recognised by object name, so a renamed box would no longer receive its graph.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        const QString name = watched->objectName();
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && name == QLatin1String("WattGraph_Pb")) {
            PaintPowerPage(*box);
            return true;
        }
        if (box && name == QLatin1String("IV_Pb") && Document()) {
            ResultPages().PaintIVPage(*box, core_.GetIV(), *Document(),
                                      Cal_kekka_u_CB->currentIndex(),
                                      Cal_kekka_d_CB->currentIndex());
            return true;
        }
        const int economy = name == QLatin1String("YearlyGraph_Pb")     ? kEconomyEnergyBalance
                            : name == QLatin1String("RecoveryGraph_Pb") ? kEconomyRecovery
                            : name == QLatin1String("ChargeGraph_Pb")   ? kEconomyCharge
                                                                        : -1;
        // The provider of the tables may be unset or return null; the box then gets its ordinary
        // paint handling.
        const TEconomyGraphTables* tables =
            box && economy >= 0 && EconomyGraphTables ? EconomyGraphTables() : nullptr;
        if (tables) {
            ResultPages().PaintEconomyPage(*box, economy, *tables);
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && watched == Frame3dCad) {
        // The wheel zooms the 3D view only on its page, with a document path
        // and outside the locus display.
        const bool zoom = Document() && !core_.GetDocumentPath().empty() && !locusDisplay_ &&
                          ActivePage() == kCadPage;
        // The sense is reversed here: false lets the view receive the wheel and zoom, true
        // swallows it.
        return !zoom;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys pressed in a dialog belong to another window, so F1, Delete and the rest keep their
        // own meaning there.
        if (widget && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1) {
                HelpIndexItemClick();
                return true;
            }
            if (FormKeyDown(VirtualKeyOf(*key), key->modifiers())) {
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- closing ----

void TMainForm::closeEvent(QCloseEvent* event) {
    // With no project open, or after the exit command has already asked, the window closes without
    // a question and without writing the settings file.
    if (!core_.IsDocumentOpen() || exitConfirmed_) {
        event->accept();
        return;
    }
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    // Written only once the user has agreed to close; a cancelled close leaves the settings file
    // alone.
    core_.WriteSettingFile();
    event->accept();
}

} // namespace App

