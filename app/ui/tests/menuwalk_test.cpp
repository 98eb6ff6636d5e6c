// The walk over every command a user can click: each enabled, visible leaf of
// the main menu, of the tool bar on each page and of the CAD frame's pop-up
// menu runs on a copy of the house sample, every modal window answered with
// Cancel, and must show something: a dialog, a message, a page, a check, a
// window, a change of the view or of the document.

#include "app/startupdata.h"
#include "app/tests/appfixture.h"
#include "app/ui/mainform.h"
#include "cadview/ui/framecadmain.h"
#include "cadview/ui/locussurface.h"
#include "document/kage.h"
#include "economics/quotationbridge.h"
#include "economics/quotationfrontend.h"
#include "economics/ui/qtquotationbridge.h"
#include "economics/ui/qtquotationlibrary.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "yield/settingsdialogs.h"
#include "yield/ui/settingsdialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <functional>
#include <map>
#include <set>

namespace app_ui_menuwalk_test_file {

namespace {

using namespace AppTest;

// What each file of a folder tree looks like on disk: its size and time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
FolderState(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return files;
}

// Answers every modal window and pop-up that opens while it is armed: Cancel
// first, then closing outright for a window that ignores Cancel. Windows
// answered are counted.
class TModalAnswerer {
public:
    TModalAnswerer() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }
    int Answered() const { return answered_; }
    QStringList Names() const { return names_; }
    // Only what a command opens is answered, not the walk's own pop-up menus.
    bool armed = false;

private:
    void Answer() {
        if (!armed) {
            return;
        }
        QWidget* modal = QApplication::activePopupWidget();
        if (!modal) {
            modal = QApplication::activeModalWidget();
        }
        if (!modal) {
            return;
        }
        int& tries = tries_[modal];
        if (tries++ == 0) {
            ++answered_;
            names_.push_back(modal->objectName());
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && tries <= 3) {
            dialog->reject();
        } else if (dialog) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->close();
        }
    }

    QTimer poll_;
    std::map<QPointer<QWidget>, int> tries_;
    int answered_ = 0;
    QStringList names_;
};

// The program folder is a copy of the bundled data, the document a copy of
// the house sample: nothing a command writes reaches the checkout.
class TProgramCopy : public TAppFixture {
protected:
    TProgramCopy() {
        fs::copy(VSM_DATA_DIR, root_ + "/program",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

class MenuWalk : public TProgramCopy {
protected:
    MenuWalk() : core(App::TApplicationCore::TOptions{{"vesmira"}, false}) {
        // The dialogs and data the program installs at its start.
        InstallQtYieldSettingsDialogs();
        InstallQtLocusSurfaces();
        Quotation::Ui::InstallQtQuotationLibrary();
        Economy::InitialCost::InstallQtQuotationBridge();
        core.FinishInitialising();
        App::LoadStartupData(core);
        window = std::make_unique<App::TMainForm>(core);
        window->Terminate = [this] { ++terminated; };
        window->StartInstance = [this](const QString&) { ++started; };
        window->resize(1000, 760);
        window->show();
        QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged,
                         [this] { ++clipboard; });
        QApplication::processEvents();
    }
    ~MenuWalk() override {
        window.reset();
        YieldSettingsDialogs::SetPowerSettingsDialog({});
        YieldSettingsDialogs::SetCalcPeriodDialog({});
        Quotation::SetFrontEnd({});
        Economy::InitialCost::SetQuotationBridgeUi({});
    }

    std::string House() const { return Work("house.vsm"); }
    // A fresh copy of the house sample, open and shown on the CAD page.
    void OpenHouse() {
        if (core.IsDocumentOpen()) {
            core.CloseDocument();
        }
        fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/house.vsm", House(),
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(window->OpenDocumentFile(QString::fromStdString(House())));
        window->SetActivePage(App::TMainForm::kCadPage);
        Settle();
        // The view a little off the origin, as a user leaves it.
        // The thumb stays where the step left it: the next opening steps back.
        QScrollBar* bar = window->CAD_x_sclb;
        bar->triggerAction(bar->value() > (bar->minimum() + bar->maximum()) / 2
                               ? QAbstractSlider::SliderPageStepSub
                               : QAbstractSlider::SliderPageStepAdd);
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
    }

    struct TState {
        const Tkage* document = nullptr;
        bool open = false;
        bool modified = false;
        std::string path;
        std::size_t undo = 0, redo = 0;
        int page = -1, economyPage = -1;
        std::vector<bool> checks;
        QString title;
        std::size_t messages = 0;
        int terminated = 0, started = 0, clipboard = 0;
        fs::file_time_type saved;
        QImage picture;
        std::set<QWidget*> windows;
    };
    std::set<QWidget*> ShownWindows() const {
        std::set<QWidget*> shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != window.get() && !qobject_cast<QMenu*>(top) &&
                !top->inherits("QTipLabel")) {
                shown.insert(top);
            }
        }
        return shown;
    }
    TState Snapshot() {
        TState s;
        s.open = core.IsDocumentOpen();
        s.document = core.GetDocument();
        s.modified = s.open && core.IsDocumentModified();
        s.path = core.GetDocumentPath();
        if (s.open && s.document) {
            s.undo = s.document->GetUndoCount();
            s.redo = s.document->GetRedoCount();
        }
        s.page = window->Vsmr_Page->isVisible() ? window->ActivePage() : -1;
        s.economyPage = window->EconomicsChart_PC->currentIndex();
        for (QAction* action : window->findChildren<QAction*>()) {
            s.checks.push_back(action->isChecked());
        }
        s.title = window->windowTitle();
        s.messages = sink_.Shown().size();
        s.terminated = terminated;
        s.started = started;
        s.clipboard = clipboard;
        std::error_code error;
        s.saved = fs::last_write_time(House(), error);
        s.picture = window->grab().toImage();
        s.windows = ShownWindows();
        return s;
    }
    // What the command visibly did; empty when nothing.
    QStringList Effects(const TState& a, const TState& b, int modals) const {
        QStringList seen;
        const auto note = [&](bool changed, const char* what) {
            if (changed) {
                seen.push_back(QString::fromLatin1(what));
            }
        };
        note(modals > 0, "dialog");
        note(a.messages != b.messages, "message");
        note(a.page != b.page || a.economyPage != b.economyPage, "page");
        note(a.checks != b.checks, "check");
        note(a.windows != b.windows, "window");
        note(a.picture != b.picture || a.title != b.title, "view");
        note(a.open != b.open || a.document != b.document || a.path != b.path ||
                 a.modified != b.modified || a.undo != b.undo || a.redo != b.redo ||
                 a.saved != b.saved,
             "document");
        note(a.terminated != b.terminated || a.started != b.started, "program");
        note(a.clipboard != b.clipboard, "clipboard");
        return seen;
    }
    // Runs one command and records it as dead when it showed nothing; then
    // closes the windows it left open and, when it changed the document,
    // starts again from a fresh copy of the house.
    void Run(const QString& label, const std::function<void()>& command, bool needsHouse) {
        const TState before = Snapshot();
        const int modals = answerer.Answered();
        const auto start = std::chrono::steady_clock::now();
        answerer.armed = true;
        command();
        Settle();
        answerer.armed = false;
        const TState after = Snapshot();
        const QStringList effects = Effects(before, after, answerer.Answered() - modals);
        ++ran;
        if (effects.isEmpty()) {
            dead.push_back(label);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (std::getenv("VSM_MENU_WALK_TRACE")) {
            std::fprintf(stderr, "%-40s %6.2f s  %s\n", label.toUtf8().constData(), seconds,
                         effects.join(QLatin1Char(' ')).toUtf8().constData());
        }
        for (QWidget* shown : ShownWindows()) {
            if (before.windows.count(shown) == 0) {
                shown->close();
            }
        }
        Settle();
        // A change of the view alone (zoom, module colours) needs no fresh copy.
        const bool changed = after.open != before.open || after.document != before.document ||
                             after.path != before.path || after.undo != before.undo ||
                             after.redo != before.redo || after.saved != before.saved;
        if (needsHouse && (changed || !core.IsDocumentOpen())) {
            OpenHouse();
        } else if (!needsHouse && core.IsDocumentOpen()) {
            core.CloseDocument();
            Settle();
        }
    }

    // The enabled, shown leaves of a menu's actions, recursively.
    static void Leaves(const QList<QAction*>& actions, QList<QAction*>& leaves) {
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) {
                continue;
            }
            if (QMenu* menu = action->menu()) {
                Leaves(menu->actions(), leaves);
            } else {
                leaves.push_back(action);
            }
        }
    }
    // The main menu's leaves, then the tool bar's buttons page by page, run
    // until a pass finds no command left untried (a run enables others).
    void WalkWindow(bool needsHouse) {
        for (int pass = 0; pass < 4; ++pass) {
            bool found = false;
            QList<QAction*> leaves;
            Leaves(window->menuBar()->actions(), leaves);
            for (QAction* action : leaves) {
                const QString name = action->objectName();
                if (!tried.insert(name).second) {
                    continue;
                }
                found = true;
                // The item may have gone with a document reopened since.
                QAction* item = window->Item(name);
                if (item && item->isEnabled() && item->isVisible()) {
                    Run(
                        name, [item] { item->trigger(); }, needsHouse);
                }
            }
            const int pages = core.IsDocumentOpen() ? 4 : 1;
            for (int page = 0; page < pages; ++page) {
                for (QToolButton* button : window->ToolBar->findChildren<QToolButton*>()) {
                    const QString name = button->objectName();
                    if (name.isEmpty() || tried.count(name) != 0) {
                        continue;
                    }
                    if (core.IsDocumentOpen()) {
                        window->SetActivePage(page);
                        Settle();
                    }
                    if (!window->IsButtonShown(name) || !button->isEnabled()) {
                        continue;
                    }
                    tried.insert(name);
                    found = true;
                    Run(
                        name, [button] { button->click(); }, needsHouse);
                }
            }
            if (!found) {
                break;
            }
        }
    }

    // The mouse on the CAD frame, as a user moves and clicks it.
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
        TFrameCadMain* frame = window->CadFrame();
        QCursor::setPos(frame->mapToGlobal(at));
        QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void Click(const QPoint& at, Qt::MouseButton button) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, at, button, button);
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        Settle();
    }
    static constexpr int kNotAnArray = -2;
    // A point of the CAD frame where an object of the kind is picked.
    QPoint PointAt(int cadType) {
        TFrameCadMain* frame = window->CadFrame();
        const Tkage& document = *core.GetDocument();
        for (int y = 4; y < frame->height(); y += 6) {
            for (int x = 4; x < frame->width(); x += 6) {
                const int index = frame->MainControl().PickObjectIndex(TPoint2(x, y));
                const int kind =
                    index < 0 ? -1 : document.GetObject(static_cast<unsigned>(index))->GetCadType();
                if (index >= 0 &&
                    (kind == cadType || (cadType == kNotAnArray && kind != CAD_PANEL))) {
                    return QPoint(x, y);
                }
            }
        }
        return QPoint(-1, -1);
    }
    // The pop-up menu at the point, the object there selected first or not.
    QMenu* PopUp(const QPoint& at, bool select) {
        if (select) {
            Click(at, Qt::LeftButton);
        }
        Click(at, Qt::RightButton);
        QMenu* menu = window->CadFrame()->PopupMenuRightClick;
        return menu->isVisible() ? menu : nullptr;
    }
    // Every leaf of the pop-up menu at the point, each from a menu opened anew.
    void WalkPopUp(const char* where, int cadType, bool select) {
        OpenHouse();
        const QPoint at = cadType == -1 ? QPoint(8, 8) : PointAt(cadType);
        ASSERT_GE(at.x(), 0) << where;
        QMenu* menu = PopUp(at, select);
        ASSERT_NE(menu, nullptr) << where;
        QList<QAction*> leaves;
        Leaves(menu->actions(), leaves);
        menu->hide();
        EXPECT_GE(leaves.size(), 3) << where;
        QStringList names;
        for (QAction* action : leaves) {
            names.push_back(action->objectName());
        }
        for (const QString& name : names) {
            QMenu* shown = PopUp(at, select);
            ASSERT_NE(shown, nullptr) << where;
            QList<QAction*> now;
            Leaves(shown->actions(), now);
            shown->hide();
            for (QAction* action : now) {
                if (action->objectName() == name) {
                    Run(
                        QString::fromLatin1(where) + QLatin1Char(' ') + name,
                        [action] { action->trigger(); }, true);
                    break;
                }
            }
            // A mouse rotation started by the menu ends before the next one.
            if (window->CancelRotation) {
                window->CancelRotation();
            }
            if (!core.IsDocumentOpen()) {
                OpenHouse();
            }
        }
    }

    App::TApplicationCore core;
    std::unique_ptr<App::TMainForm> window;
    TModalAnswerer answerer;
    int terminated = 0;
    int started = 0;
    int clipboard = 0;
    int ran = 0;
    std::set<QString> tried;
    QStringList dead;
};

TEST_F(MenuWalk, NoEnabledMenuItemIsDead) {
    const auto data = FolderState(VSM_DATA_DIR);

    WalkWindow(false);
    EXPECT_GT(ran, 5);
    // The document's commands on the house, the file commands again among them.
    tried.clear();
    OpenHouse();
    WalkWindow(true);
    WalkPopUp("array", CAD_PANEL, true);
    WalkPopUp("object", kNotAnArray, false);
    WalkPopUp("space", -1, false);

    EXPECT_GT(ran, 60);
    EXPECT_TRUE(dead.isEmpty()) << dead.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(FolderState(VSM_DATA_DIR), data) << "a command wrote into the checkout's data";
}

} // namespace

} // namespace app_ui_menuwalk_test_file
