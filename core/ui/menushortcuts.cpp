/*
 * Puts the shortcuts stored in an ini section onto the actions of a menu tree, and lets chosen
 * actions win over the key handling of a focused child widget. LoadMenuShortcuts reads the file
 * and hands it to ApplyMenuShortcuts, which walks the submenus and turns each stored text into a
 * key sequence. The second part does not depend on the file: an application-wide event filter
 * compares each key with the shortcut an action holds at that moment, so a later change of
 * shortcut counts at once.
 */
#include "core/ui/menushortcuts.h"

#include "core/folders.h"
#include "core/programstate.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <vector>

namespace {

// The text of the file as a shortcut: the key names in force (the
// resource-string table's), else Qt's English names; anything else is no
// shortcut.
QKeySequence ShortcutFromText(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return {};
    }
    QKeySequence keys = QKeySequence::fromString(text, QKeySequence::NativeText);
    // An unreadable key name comes back as Qt::Key_unknown, not as an empty sequence, so either
    // result leads to the second attempt.
    if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) {
        keys = QKeySequence::fromString(text, QKeySequence::PortableText);
    }
    // A sequence can hold several chords, and one unreadable chord voids them all: "Ctrl+K, Foo"
    // passes the test of the first chord above but is rejected here.
    for (int i = 0; i < keys.count(); ++i) {
        if (keys[i].key() == Qt::Key_unknown) {
            return {};
        }
    }
    return keys;
}

} // namespace

std::string ShortCutFileName() {
    // A slash is added only to ProgramFolder's result; GetExeDir's is joined as it comes.
    const std::string& folder = ProgramFolder();
    return (folder.empty() ? GetExeDir() : folder + "/") + "ShortCut.ini";
}

void ApplyMenuShortcuts(const Platform::Ini::TProfile& ini, const std::string& section,
                        QWidget* menu) {
    if (!menu) {
        return;
    }
    for (QAction* item : menu->actions()) {
        // Tested before the name, so an unnamed submenu is still walked.
        if (QMenu* submenu = item->menu()) {
            ApplyMenuShortcuts(ini, section, submenu);
            continue;
        }
        if (item->isSeparator() || item->text() == QLatin1String("-") ||
            item->objectName().isEmpty()) {
            continue;
        }
        // "err" stands for a missing entry, which leaves the shortcut alone, whereas an empty
        // value goes on and clears it.
        const std::string value =
            ini.Get(section, item->objectName().toStdString()).value_or("err");
        if (value != "err") {
            item->setShortcut(ShortcutFromText(QString::fromStdString(value)));
        }
    }
}

void LoadMenuShortcuts(const std::string& section, QWidget* menu) {
    const std::string fileName = ShortCutFileName();
    if (!Platform::Files::FileExists(fileName)) {
        return;
    }
    Platform::Ini::TProfile ini;
    ini.Load(fileName);
    ApplyMenuShortcuts(ini, section, menu);
}

namespace {

class TShortcutPriority : public QObject {
public:
    TShortcutPriority(QWidget* window, const std::initializer_list<QAction*>& items)
        : QObject(window), window_(window), items_(items.begin(), items.end()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride to the focused widget before it runs a shortcut; a widget that
        // accepts it gets the key as ordinary input.
        if (event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == window_ || !window_->isAncestorOf(widget)) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QPointer<QAction>& item : items_) {
            // The QPointer turns null when its action is deleted, so such an entry is skipped.
            if (item && item->isEnabled() &&
                item->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
                // Left unaccepted, the shortcut runs instead of the child's own key.
                event->ignore();
                // Returning true keeps the event from the child, which could otherwise accept it.
                return true;
            }
        }
        return false;
    }

private:
    QWidget* window_;
    std::vector<QPointer<QAction>> items_;
};

} // namespace

void GiveMenuShortcutsPriority(QWidget* window, const std::initializer_list<QAction*>& items) {
    if (!window) {
        return;
    }
    // The key goes first to the focused child: the filter watches the application's
    // events and takes those of the window's children. It goes with the window.
    QCoreApplication::instance()->installEventFilter(new TShortcutPriority(window, items));
}
