#pragma once
// The one way the tests answer a modal window: each act is run on the next
// modal window that opens, when it opens. The application's event filter sees
// the window's Show and posts the act to it, so the act runs inside the
// window's own loop once it runs: it cannot come before the window is there,
// and no poll can miss the window or answer another. A window still open
// after its act takes the next act. A modal window that opens (or stays open)
// with no act left fails the test, naming the window, and is closed: a test
// that meets a window it did not expect fails instead of waiting for ever.
// Of several alive at once (an act that opens a window answered by acts of
// its own), the newest answers: the others wait until it is gone.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestDriver {

class TModalAnswers : public QObject {
public:
    using TAct = std::function<void(QWidget*)>;

    explicit TModalAnswers(std::vector<TAct> acts = {}) : acts_(acts.begin(), acts.end()) {
        // Only windows that open from now on: one already open is the test's
        // own, which it drives itself.
        qApp->installEventFilter(this);
        Alive().push_back(this);
    }
    ~TModalAnswers() override {
        qApp->removeEventFilter(this);
        Alive().erase(std::find(Alive().begin(), Alive().end(), this));
    }
    TModalAnswers(const TModalAnswers&) = delete;
    TModalAnswers& operator=(const TModalAnswers&) = delete;

    // Runs the test's own dialog modally, the next act answering it inside
    // its loop whether it is shown already or not: one shown before has had
    // its Show, and exec shows it no more.
    int Exec(QDialog& dialog) {
        if (dialog.isVisible()) {
            Post(&dialog);
        }
        return dialog.exec();
    }
    // One more act, after those given.
    void Add(TAct act) { acts_.push_back(std::move(act)); }
    // The act for every modal window that opens once the acts are used up,
    // for a command whose windows are not known one by one: it runs once on
    // each window, and a window it leaves open fails the test and is closed.
    void AnswerEvery(TAct act) { every_ = std::move(act); }
    // Every act ran.
    bool Done() const { return acts_.empty(); }
    // The object names of the windows the acts ran on, in order, once each.
    const QStringList& Seen() const { return seen_; }
    // The object name of the first window answered; empty when none opened.
    QString First() const { return seen_.isEmpty() ? QString() : seen_.front(); }

    static bool IsModalWindow(const QWidget* w) {
        return w->isWindow() && w->isModal() && !(w->windowType() == Qt::Popup);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && Alive().back() == this) {
            auto* w = static_cast<QWidget*>(watched);
            if (IsModalWindow(w)) {
                Post(w);
            }
        }
        return false;
    }

private:
    static std::vector<TModalAnswers*>& Alive() {
        static std::vector<TModalAnswers*> alive;
        return alive;
    }

    void Post(QWidget* w) {
        QPointer<QWidget> window(w);
        QMetaObject::invokeMethod(
            this, [this, window] { Answer(window); }, Qt::QueuedConnection);
    }

    void Answer(const QPointer<QWidget>& window) {
        if (!window || !window->isVisible()) {
            return; // closed meanwhile
        }
        const bool standing = acts_.empty() && every_ && !everyAnswered_.contains(window);
        if (acts_.empty() && !standing) {
            ADD_FAILURE() << "a modal window that no act answers: " << Name(window);
            Close(window);
            return;
        }
        TAct act;
        if (standing) {
            act = every_;
            everyAnswered_.push_back(window);
        } else {
            act = std::move(acts_.front());
            acts_.pop_front();
        }
        const QString name = window->objectName();
        if (last_ != window) {
            seen_.push_back(name);
            last_ = window;
        }
        // Active, as the user sees it: the focus is where the user would type.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        act(window);
        if (window && window->isVisible()) {
            Post(window); // the next act, or a failure that closes it
        }
    }

    static std::string Name(const QWidget* w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
            .toStdString();
    }

    static void Close(QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->done(QDialog::Rejected);
        } else {
            w->close();
        }
    }

    std::deque<TAct> acts_;
    TAct every_;
    QList<QPointer<QWidget>> everyAnswered_;
    QStringList seen_;
    QPointer<QWidget> last_;
};

// Answers a file dialog with the path as a user does: typed into its file
// name field (TypeFileName), then its default button. selectFile leaves that field alone
// while it has the focus (the user may be typing there), and the dialog
// would then answer with its folder and stay open.
inline void TypeFileName(QWidget* window, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(files, nullptr) << "not a file dialog: " << window->objectName().toStdString();
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
}

inline void AnswerFileDialog(QWidget* window, const QString& path) {
    TypeFileName(window, path);
    if (auto* files = qobject_cast<QFileDialog*>(window)) {
        static_cast<QDialog*>(files)->accept(); // QFileDialog's own, through the base
    }
}

// The act that answers a file dialog with the path.
inline TModalAnswers::TAct FileAnswer(const QString& path) {
    return [path](QWidget* window) { AnswerFileDialog(window, path); };
}

// The act that cancels a dialog.
inline void Reject(QWidget* window) {
    auto* dialog = qobject_cast<QDialog*>(window);
    ASSERT_NE(dialog, nullptr) << "not a dialog: " << window->objectName().toStdString();
    dialog->reject();
}

} // namespace TestDriver
