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

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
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
    // When set, each window opened after acceptFrom windows were answered goes
    // to it first (a field changed and OK pressed: true; false: Cancel).
    std::function<bool(QWidget*)> accept;
    int acceptFrom = 0;
    bool accepted = false;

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
            // The first window a command opens answered with OK when asked.
            if (accept && answered_ > acceptFrom) {
                accepted = accept(modal);
                if (accepted) {
                    return;
                }
            }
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

// The field a user changes first in a window: the first shown, enabled field
// in its tab order (or the one named), changed as typed or clicked. The
// field's name, empty when the window has none.
QString ChangeField(QWidget* window, const QString& name) {
    QWidget* field = nullptr;
    if (!name.isEmpty()) {
        field = window->findChild<QWidget*>(name);
    }
    for (QWidget* w = window->nextInFocusChain(); !field && w && w != window;
         w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled()) {
            continue;
        }
        auto* edit = qobject_cast<QLineEdit*>(w);
        const bool inner = edit && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                    qobject_cast<QComboBox*>(w->parentWidget()));
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* radio = qobject_cast<QRadioButton*>(w);
        if ((edit && !inner && !edit->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QCheckBox*>(w) || (combo && combo->count() > 1) ||
            (radio && !radio->isChecked())) {
            field = w;
        }
    }
    if (!field) {
        return {};
    }
    field->setFocus(Qt::TabFocusReason);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        const QString was = spin->text();
        QTest::keyClick(spin, Qt::Key_Up);
        if (spin->text() == was) {
            QTest::keyClick(spin, Qt::Key_Down);
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        bool number = false;
        const double v = edit->text().trimmed().toDouble(&number);
        if (number) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(v + 1.0));
        } else {
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_X);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        const int was = combo->currentIndex();
        QTest::keyClick(combo, Qt::Key_Down);
        if (combo->currentIndex() == was) {
            QTest::keyClick(combo, Qt::Key_Up);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(field)) {
        button->click();
    }
    QApplication::processEvents();
    return field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                         : field->objectName();
}

// The window's OK button; null when it has none.
QAbstractButton* OkButton(QWidget* window) {
    if (auto* box = window->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
            return ok;
        }
    }
    // By its text, or by the names the forms give it (a run's OK reads
    // "Start", in Japanese).
    static const std::set<QString> kNames = {
        QStringLiteral("okbtn"),  QStringLiteral("buttonok"), QStringLiteral("btnok"),
        QStringLiteral("btn_ok"), QStringLiteral("ok_btn"),   QStringLiteral("okbutton"),
        QStringLiteral("okb"),    QStringLiteral("ok_button")};
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString text = button->text().remove(QLatin1Char('&')).trimmed();
        if (button->isVisibleTo(window) && button->isEnabled() &&
            (text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ||
             text.startsWith(QLatin1String("OK("), Qt::CaseInsensitive) ||
             kNames.count(button->objectName().toLower()) != 0)) {
            return button;
        }
    }
    return nullptr;
}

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
        // The document's bytes as a save would write them, and the files of
        // the user's settings, documents (its Settings folder) and program folders.
        std::string image;
        std::map<std::string, std::string> settings;
    };
    // The user's settings by their bytes (a file written back unchanged is
    // no change), the program folder's files by their size and time.
    std::map<std::string, std::string> Settings() const {
        std::map<std::string, std::string> files;
        for (const std::string folder : {root_ + "/config", root_ + "/documents"}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                if (entry.is_regular_file()) {
                    files[entry.path().string()] = Bytes(entry.path().string());
                }
            }
        }
        for (const auto& [file, state] : FolderState(root_ + "/program")) {
            files[file] = std::to_string(state.first) + " " +
                          std::to_string(state.second.time_since_epoch().count());
        }
        return files;
    }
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
        s.image = s.open ? core.DocumentImage() : std::string();
        s.settings = Settings();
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
    // What a command's dialog answered with Cancel may leave changed, and why.
    static QString CancelKept(const QString& label) {
        struct TKept {
            const char* command;
            const char* changed;
        };
        static const TKept kKept[] = {
            // The circuit dialog numbers the modules on each array's grid
            // before it opens (from the layout; the document stays unmodified).
            {"ModuleStructureItem", "document"},
            {"TBtnModuleStructure", "document"},
            // The run brings the inverters' control capacities and the arrays'
            // intersections up to date before it asks for its period.
            {"PowerCalcItem", "document"},
            {"TBtnPowerCal", "document"},
            // The cost dialog writes its default item list on its first use.
            {"CostConfigItem", "new InitCostList.tpl"},
            {"TBtnCostConfig", "new InitCostList.tpl"},
            // The auto-save dialog writes the settings whatever the answer
            // (the auto-save tests pin it): the open document's view settings
            // reach the file on Cancel too.
            {"SettingForAutoSaveItem", "SETTING.SET"},
        };
        for (const TKept& kept : kKept) {
            if (label == QLatin1String(kept.command)) {
                return QString::fromLatin1(kept.changed);
            }
        }
        return {};
    }
    static bool SettingsChanged(const TState& a, const TState& b) {
        TState x = a;
        x.image = b.image;
        x.modified = b.modified;
        x.open = b.open;
        x.document = b.document;
        return !CancelChanges(x, b).isEmpty();
    }
    static QString CancelChanges(const TState& a, const TState& b) {
        QStringList changed;
        if (a.open != b.open || a.document != b.document || a.image != b.image) {
            changed.push_back(QStringLiteral("document"));
        }
        if (a.modified != b.modified) {
            changed.push_back(QStringLiteral("modified"));
        }
        // Qt's file dialog keeps its own history (QtProject.conf) on every
        // close; it is none of the program's settings.
        const auto own = [](const std::string& file) {
            return fs::path(file).filename() != "QtProject.conf";
        };
        for (const auto& [file, state] : b.settings) {
            if (!own(file)) {
                continue;
            }
            const auto was = a.settings.find(file);
            if (was == a.settings.end() || was->second != state) {
                changed.push_back(QString::fromStdString(
                    (was == a.settings.end() ? "new " : "") + fs::path(file).filename().string()));
            }
        }
        for (const auto& [file, state] : a.settings) {
            if (own(file) && b.settings.count(file) == 0) {
                changed.push_back(QString::fromStdString(fs::path(file).filename().string()));
            }
        }
        return changed.join(QLatin1Char(' '));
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
        // What a dialog answered with Cancel leaves: the document's bytes, its
        // modified flag and the settings files as they were.
        if (answerer.Answered() > modals) {
            const QString what = CancelChanges(before, after);
            if (!what.isEmpty() && what != CancelKept(label)) {
                cancelChanged.push_back(label + QLatin1String(" (") + what + QLatin1Char(')'));
            }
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
    // Commands whose dialog, answered with Cancel, changed something.
    QStringList cancelChanged;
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
    EXPECT_TRUE(cancelChanged.isEmpty()) << cancelChanged.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(FolderState(VSM_DATA_DIR), data) << "a command wrote into the checkout's data";
}

// What OK after one changed field must change.
enum class TOk {
    Document, // the document's bytes, and it is marked modified
    Settings, // a settings file of the user's or the program's folder
    Path,     // the document is the file named in the file dialog
    Nothing,  // nothing the walk can see: the reason is given
    NoDialog, // no dialog opens (the walk checks what the command shows)
};
struct TOkCase {
    const char* command; // the menu item
    const char* field;   // the field changed; empty: the dialog's first
    TOk change;
    const char* why; // for Nothing: why not
};

TEST_F(MenuWalk, OkAfterOneChangedFieldChangesWhatTheItemNames) {
    // File: the document and its file.
    const TOkCase cases[] = {
        {"FileNewItem", "", TOk::NoDialog, ""},
        {"FileOpenItem", "file:plant.vsm", TOk::Path, ""}, // Yes to replacing the house,
        {"FileCloseItem", "", TOk::NoDialog, ""},
        {"FileSaveItem", "", TOk::NoDialog, ""},
        {"FileSaveAsItem", "file:saved.vsm", TOk::Path, ""},
        {"QuotationTemplateItem", "", TOk::Nothing, "the quotation form has no OK"},
        {"FoliosetItem", "", TOk::Nothing, "the report designer has no OK"},
        {"TotalPrintItem", "", TOk::Nothing, "asks, then prints: names no setting"},
        {"TotalPrintSetUpItem", "Title_edt", TOk::Document, ""},
        {"TotalPrintV2Item", "", TOk::Nothing, "opens the report's own window"},
        {"CADPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"IVKessenPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"PowerPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"EcoYearlyPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"EcoRecoveryPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"EcoChargePrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"EcoQuotationPrintItem", "", TOk::Nothing, "asks for a file to print into"},
        {"KessenPrintItem", "", TOk::Nothing, "paper orientation, then the print"},
        {"TotalPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"CADPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"IVKessenPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"PowerPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"EcoYearlyPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"EcoRecoveryPrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"EcoChargePrintPreviewItem", "", TOk::Nothing, "a preview"},
        {"EcoQuotationPreviewItem", "", TOk::Nothing, "a preview"},
        {"KessenPrintPreviewItem", "", TOk::Nothing, "a preview"},
        // 3D CAD: the site and the objects.
        {"FacilityInformationItem", "EditFacilityName", TOk::Document, ""},
        {"InstallationLocationItem", "Ido1_edt", TOk::Document, ""},
        {"MenuItemSite", "", TOk::Nothing, "disabled: no site dialog is installed"},
        {"MenuItemAzimuth", "", TOk::Nothing, "disabled: no azimuth dialog installed"},
        {"PVArrayItem", "", TOk::Nothing, "placed with the mouse after OK"},
        {"HouseItem", "name_edt;-", TOk::Nothing, "a new house needs its width typed"},
        {"BuildingItem", "", TOk::Document, ""},
        {"TowerItem", "", TOk::Document, ""},
        {"PolyItem", "name_edt;-", TOk::Document, ""},
        {"FreeFormItem", "name_edt;-", TOk::Nothing, "needs three points typed"},
        {"TreeItem", "", TOk::Document, ""},
        {"SkylineItem", "name_edt;-", TOk::Document, ""},
        {"MenuItemSection", "", TOk::Nothing, "drawn with the mouse after its name"},
        {"HaikeiItem", "", TOk::Nothing, "hidden: no import in this edition"},
        {"RelocationItem", "", TOk::Nothing, "objects are moved with the mouse"},
        {"DraftPictureItem", "", TOk::Nothing, "a window, no OK"},
        {"HorizonItem", "JvSEdit_Azimuth,Btn_Add", TOk::Document, ""},
        {"InspectorItem", "", TOk::Nothing, "a window, no OK"},
        {"ObjectsGroupItem", "", TOk::Nothing, "groups are made by its own buttons"},
        {"CadOptionItem", "", TOk::Nothing, "a window, no OK"},
        {"ViewPointItem", "Siten_x_edt", TOk::Document, ""},
        {"ViewSettingItem", "Panel_line_chk", TOk::Settings, ""},
        {"MenuViewBookMark", "", TOk::Nothing, "a window, no OK"},
        {"TitenTimeItem", "", TOk::NoDialog, ""},
        {"MdlColItem", "", TOk::NoDialog, ""},
        {"ZoomInItem", "", TOk::NoDialog, ""},
        {"ZoomOutItem", "", TOk::NoDialog, ""},
        {"TransOrgItem", "", TOk::NoDialog, ""},
        // Yield.
        {"SettingsForPowerCalcItem", "", TOk::Document, ""},
        {"OutputPowerControlSettingItem", "CheckBoxValid", TOk::Document, ""},
        {"PowerGraphConfigItem", "ChkPVPower", TOk::Document, ""},
        {"ConditionsListItem", "", TOk::Nothing, "a window, no OK"},
        {"LoadNEDODataItem", "", TOk::Nothing, "reads the measured-data file picked"},
        {"LoadMeasuredDataItem", "", TOk::Nothing, "reads the measured-data file picked"},
        {"PowerCalcItem", "", TOk::Document, ""},
        {"PeriodChoicePanelItem", "", TOk::NoDialog, ""},
        {"ReportSettingsItem", "", TOk::Nothing, "its items are chosen in its grid"},
        {"ShowReportItem", "", TOk::Nothing, "a report view, no OK"},
    };
    QStringList wrong;
    for (const TOkCase& c : cases) {
        OpenHouse();
        QAction* item = window->Item(QString::fromLatin1(c.command));
        ASSERT_NE(item, nullptr) << c.command;
        const TState before = Snapshot();
        QString field, ok;
        const int opened = answerer.Answered();
        answerer.acceptFrom = opened;
        answerer.accepted = false;
        const QString spec = QString::fromLatin1(c.field);
        const bool file = spec.startsWith(QLatin1String("file:"));
        const std::string named = file ? Work(spec.mid(5).toStdString()) : std::string();
        if (file && c.change == TOk::Path && std::string(c.command) == "FileOpenItem") {
            fs::copy_file(std::string(VSM_DATA_DIR) + "/samples/" + spec.mid(5).toStdString(),
                          named, fs::copy_options::overwrite_existing);
        }
        answerer.accept = [&](QWidget* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog); files && file) {
                field = QStringLiteral("file name");
                files->selectFile(QString::fromStdString(named));
                static_cast<QDialog*>(files)->accept();
                return true;
            }
            // One field list for each window in turn; "-" is OK alone.
            const QStringList windows = spec.split(QLatin1Char(';'));
            const int index = answerer.Answered() - opened - 1;
            if (index >= windows.size()) {
                return false;
            }
            const QString fields = windows[index];
            for (const QString& name : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                field = name == QLatin1String("-") ? name : ChangeField(dialog, name);
            }
            if (fields.isEmpty()) {
                field = ChangeField(dialog, fields);
            }
            QAbstractButton* button = OkButton(dialog);
            if (field.isEmpty() || !button) {
                return false;
            }
            ok = button->objectName();
            button->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            button->click();
            return true;
        };
        if (c.change == TOk::Path && std::string(c.command) == "FileOpenItem") {
            sink_.Answer(Message::mrYes);
        }
        answerer.armed = true;
        item->trigger();
        Settle();
        answerer.armed = false;
        answerer.accept = {};
        const TState after = Snapshot();
        const bool document = after.image != before.image && after.modified;
        const bool settings = SettingsChanged(before, after) && !document;
        const char* seen = document ? "document" : settings ? "settings" : "nothing";
        if (!document && after.image != before.image) {
            seen = "bytes, not modified";
        }
        if (std::getenv("VSM_MENU_WALK_TRACE")) {
            std::fprintf(stderr, "OK %-32s %d%d dialog %-24s field %-24s ok %-12s %s %s msg %d %s\n", c.command,
                         item->isVisible(), item->isEnabled(),
                         answerer.Names().mid(opened).join(QLatin1Char(',')).toUtf8().constData(),
                         field.toUtf8().constData(), ok.toUtf8().constData(), seen,
                         CancelChanges(before, after).toUtf8().constData(),
                         static_cast<int>(after.messages - before.messages),
                         after.messages > before.messages ? Messages().back().c_str() : "");
        }
        const bool path = file && after.path == named && fs::exists(named);
        if (path) {
            seen = "path";
        }
        const bool none = answerer.Answered() == opened;
        const bool right = c.change == TOk::Document   ? document
                           : c.change == TOk::Settings ? settings
                           : c.change == TOk::Path     ? path
                           : c.change == TOk::NoDialog ? none
                                                       : (!document && !settings);
        if (!right || (c.change != TOk::Nothing && c.change != TOk::NoDialog &&
                       !answerer.accepted)) {
            wrong.push_back(QString::fromLatin1(c.command) + QLatin1String(" (") +
                            (answerer.accepted ? QString::fromLatin1(seen)
                                               : QStringLiteral("no field or no OK")) +
                            QLatin1Char(')'));
        }
        for (QWidget* shown : ShownWindows()) {
            if (before.windows.count(shown) == 0) {
                shown->close();
            }
        }
        Settle();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
}

} // namespace

} // namespace app_ui_menuwalk_test_file
