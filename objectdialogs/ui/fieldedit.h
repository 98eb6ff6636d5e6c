#pragma once
// A value field of an object dialog on its line edit: the yellow hint after
// every change, the key filter, and leaving the field (focus moving to
// another control of the dialog) through the field binder, then the dialog's
// own follow-up (dependent fields, the preview). Leaving the field takes its
// text only while context lives: give the dialog's last member (a plain
// QObject), so that it ends before the dialog's other members go (a dialog
// being destroyed hides itself and moves the focus out of the edit).

#include "objectdialogs/fieldbinder.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;

class TFieldEdit : public QObject {
public:
    TFieldEdit(QLineEdit* edit, const QObject* context, ObjectDialogs::TFieldSpec spec,
               std::function<void()> afterExit);

    QLineEdit* Edit() const { return edit_; }
    const ObjectDialogs::TFieldBinder& Binder() const { return binder_; }
    // Shows the stored value.
    void Show();
    // Recolours the edit for its text.
    void Check();
    // Takes the text (or reverts it) and runs the follow-up.
    void Exit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QPointer<const QObject> context_;
    ObjectDialogs::TFieldBinder binder_;
    std::function<void()> afterExit_;
};
