/*
 * Builds controls at fixed positions and gives number edits a check while typing and a step on
 * leaving. BindNumberEdit makes a handler object as a child of the edit, records it in a dynamic
 * property and runs it on focus out. RunEditExit finds the same handler through that property, so
 * code can run the exit step with no focus change.
 */
#include "core/ui/placedcontrols.h"

#include "core/inputcheck.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace PlacedControls {

namespace {

const char* const kExitProperty = "vsmExitHandler";

// The edit's exit handler; it runs only while its context lives.
struct TExitHandler : QObject {
    std::function<void()> exit;
    QPointer<const QObject> context;
    TExitHandler(QObject* owner, const QObject* context) : QObject(owner), context(context) {}
    void Run() const {
        if (context && exit) {
            exit();
        }
    }
};

} // namespace

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    label->setProperty(Translation::kAutoSizeProperty, true);
    return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    // Push buttons in a QDialog are auto-default, so Enter could press this one; turning that off
    // leaves Enter to a button chosen as default.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setGeometry(left, top, width, 19);
    return check;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(left, top, width, 19);
    return radio;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    // QLineEdit::setText moves the cursor to the end and drops the selection and undo history, so
    // an equal text is left alone.
    if (edit->text().toStdString() != text) {
        edit->setText(QString::fromStdString(text));
    }
}

void BindNumberEdit(QLineEdit* edit, const QObject* context,
                    std::function<bool(const std::string&)> typing, std::function<void()> exit,
                    void (*filter)(char&)) {
    SetEditRightAligned(edit);
    // textChanged also fires for texts set by code, so those are coloured too. With context as the
    // receiver, the connection ends when context is destroyed.
    QObject::connect(edit, &QLineEdit::textChanged, context, [edit, typing](const QString& text) {
        SetEditValidColor(edit, typing(text.toStdString()));
    });
    auto* handler = new TExitHandler(edit, context);
    // The colour is reset last, because a text rewritten by exit fires textChanged and colours the
    // edit again. Both typing and exit must hold a callable: they are called unchecked.
    handler->exit = [edit, exit] {
        exit();
        SetEditColor(edit, InputValidColor);
    };
    edit->setProperty(kExitProperty, QVariant::fromValue(static_cast<QObject*>(handler)));
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [handler](TSubClass*, QEvent* message) {
        if (message->type() == QEvent::FocusOut) {
            handler->Run();
        }
    };
    hook->SetTarget(edit);
    // The filter rejects a key by setting it to 0. It works on a copy, so a change to another
    // character has no effect.
    if (filter) {
        FilterEditKeys(edit, [filter](char key) {
            filter(key);
            return key != 0;
        });
    }
}

void RunEditExit(QLineEdit* edit) {
    // An edit that was never bound has no such property; the cast then gives null and nothing
    // runs.
    if (auto* handler =
            dynamic_cast<TExitHandler*>(edit->property(kExitProperty).value<QObject*>())) {
        handler->Run();
    }
}

} // namespace PlacedControls
