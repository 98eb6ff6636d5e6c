#pragma once
// A value field of an object dialog on its line edit: the yellow hint after
// every change, the key filter, and leaving the field (focus moving to
// another control of the dialog) through the field binder, then the dialog's
// own follow-up (dependent fields, the preview).

#include "objectdialogs/fieldbinder.h"

#include <QObject>

#include <functional>

class QLineEdit;

class TFieldEdit : public QObject {
public:
    TFieldEdit(QLineEdit* edit, ObjectDialogs::TFieldSpec spec, std::function<void()> afterExit);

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
    ObjectDialogs::TFieldBinder binder_;
    std::function<void()> afterExit_;
};
