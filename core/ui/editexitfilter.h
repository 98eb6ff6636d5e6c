#pragma once
// Leaving an edit that has no field binder runs its exit handler: the focus
// moving to another control of the form, not another window taking it (a
// message box, the dialog being deactivated, a pop-up menu). A disabled edit
// is not left. The filter belongs to the edit and goes with it; a form that
// is torn down while an edit has the focus deletes its filters first.

#include <QObject>

#include <functional>

class QLineEdit;

class TEditExitFilter : public QObject {
public:
    TEditExitFilter(QLineEdit* edit, std::function<void()> exit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    std::function<void()> exit_;
};
