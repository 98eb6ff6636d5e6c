/*
 * Creates named child controls for dialogs and ties numeric edits to check and exit callbacks. The
 * Make functions with coordinates set a geometry, the others leave it to a layout, and the row
 * helpers are built from the placed ones. BindNumberEdit hangs an exit handler on the edit as a
 * child object and a property; leaving the edit runs it, and RunEditExit finds the same handler
 * through the property. Every control belongs to its parent, so the returned pointers are not for
 * the caller to delete.
 */
#include "core/ui/dialogcontrols.h"

#include "core/inputcheck.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace DialogControls {

namespace {

// The property under which BindNumberEdit stores the handler and RunEditExit looks it up; both
// have to use this one name.
const char* const kExitProperty = "vsmExitHandler";

// The edit's exit handler; it runs only while its context lives.
struct TExitHandler : QObject {
    std::function<void()> exit;
    // Becomes null by itself when the context is destroyed, which turns Run into a no-op although
    // the edit still owns the handler.
    QPointer<const QObject> context;
    TExitHandler(QObject* owner, const QObject* context) : QObject(owner), context(context) {}
    void Run() const {
        if (context && exit) {
            exit();
        }
    }
};

void TakeEnter(QPushButton* b, TEnter enter) {
    switch (enter) {
    case TEnter::Never:
        b->setAutoDefault(false);
        break;
    // Nothing to set: a push button inside a QDialog starts with autoDefault on, which is the
    // behaviour wanted here.
    case TEnter::Focused:
        break;
    case TEnter::Default:
        b->setDefault(true);
        break;
    }
}

} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(x, y, w, kBoxHeight);
    return l;
}

QLabel* MakeFittedLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->move(x, y);
    l->adjustSize();
    // Marks the label for the translation code, which cannot tell a fitted label from one of fixed
    // width by its geometry.
    l->setProperty(Translation::kAutoSizeProperty, true);
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength, int h) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setGeometry(x, y, w, h);
    // The call is skipped for 0 because a QLineEdit with a maximum length of 0 would take no text
    // at all.
    if (maxLength > 0) {
        e->setMaxLength(maxLength);
    }
    return e;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h, TEnter enter) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(x, y, w, h);
    TakeEnter(b, enter);
    return b;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setGeometry(x, y, w, h);
    return c;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromUtf8(name));
    r->setGeometry(x, y, w, h);
    return r;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    if (maxLength > 0) {
        e->setMaxLength(maxLength);
    }
    return e;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, TEnter enter) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    TakeEnter(b, enter);
    return b;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromUtf8(name));
    return r;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& text) {
    auto* g = new QGroupBox(text, parent);
    g->setObjectName(QString::fromUtf8(name));
    return g;
}

TEditRow MakeEditRow(QWidget* parent, const TRowColumns& columns, int y, const char* labelName,
                     const char* labelText, const char* editName, int maxLength,
                     const char* unitName, const char* unitText) {
    TEditRow row;
    row.Label = MakeLabel(parent, labelName, QString::fromUtf8(labelText), columns.LabelX, y + 1,
                          columns.LabelWidth);
    row.Edit = MakeEdit(parent, editName, columns.EditX, y, columns.EditWidth, maxLength);
    row.Unit = MakeLabel(parent, unitName, QString::fromUtf8(unitText), columns.UnitX, y + 1,
                         columns.UnitWidth);
    return row;
}

std::vector<QRadioButton*> MakeRadioRow(QWidget* parent, int y,
                                        std::initializer_list<TRadioPlace> radios,
                                        const std::function<void()>& onClick) {
    // The explicit group keeps rows apart: without it, Qt makes all radio buttons of one parent
    // exclusive, so choosing in one row would clear another row on the same dialog.
    auto* group = new QButtonGroup(parent);
    std::vector<QRadioButton*> made;
    for (const TRadioPlace& place : radios) {
        QRadioButton* r =
            MakeRadio(parent, place.Name, QString::fromUtf8(place.Text), place.X, y, place.Width);
        group->addButton(r);
        // clicked comes from the user, not from setChecked, so code that presets a button does not
        // run onClick. Each connection holds its own copy of onClick, so the caller's function
        // object may be a temporary.
        QObject::connect(r, &QRadioButton::clicked, parent, [onClick] { onClick(); });
        made.push_back(r);
    }
    return made;
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    // Skipping an equal text also keeps the cursor, the selection and the undo history, which
    // setText would reset.
    if (edit->text().toStdString() != text) {
        edit->setText(QString::fromStdString(text));
    }
}

// Compares the characters, not the numbers: with "1.50" shown, a field holding "1.5" counts as
// typed, while an untouched "1.50" does not.
bool Typed(const std::string& text, const std::string& shown) {
    return text != shown;
}

void BindNumberEdit(QLineEdit* edit, const QObject* context,
                    std::function<bool(const std::string&)> typing, std::function<void()> exit,
                    void (*filter)(char&), TLeftColour left) {
    SetEditRightAligned(edit);
    // textChanged also fires when code sets the text, so the colour follows such writes too. The
    // text already in the edit is not checked here; the colour is first set at the next change.
    QObject::connect(edit, &QLineEdit::textChanged, context, [edit, typing](const QString& text) {
        SetEditValidColor(edit, typing(text.toStdString()));
    });
    auto* handler = new TExitHandler(edit, context);
    handler->exit = [edit, exit, left] {
        // exit comes first because it may rewrite the text, which runs the typing check and
        // colours the edit. White set afterwards overrides that result; with Checked, the colour
        // of the last check stays.
        exit();
        if (left == TLeftColour::White) {
            SetEditColor(edit, InputValidColor);
        }
    };
    // Stored as a plain QObject pointer, a type QVariant handles without registration; RunEditExit
    // casts it back.
    edit->setProperty(kExitProperty, QVariant::fromValue(static_cast<QObject*>(handler)));
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [handler](TSubClass*, QEvent* message) {
        // The reason for the focus loss is not looked at, so another window taking the focus runs
        // exit as well.
        if (message->type() == QEvent::FocusOut) {
            handler->Run();
        }
    };
    hook->SetTarget(edit);
    if (filter) {
        // The filter refuses a character by setting it to 0 in place. It works on the lambda's own
        // copy, so any other replacement it makes only counts as accepted and does not change what
        // is typed.
        FilterEditKeys(edit, [filter](char key) {
            filter(key);
            return key != 0;
        });
    }
}

void RunEditExit(QLineEdit* edit) {
    // An edit that was never bound has no such property, the cast gives null and nothing happens.
    if (auto* handler =
            dynamic_cast<TExitHandler*>(edit->property(kExitProperty).value<QObject*>())) {
        handler->Run();
    }
}

} // namespace DialogControls
