#pragma once
// Leaving an edit that has no field binder runs its exit handler: the focus
// moving to another control of the form, not another window taking it (a
// message box, the dialog being deactivated, a pop-up menu). A disabled edit
// is not left. The filter belongs to the edit and goes with it; the handler runs
// only while context lives: give the form's last member (a plain QObject), so
// that it ends before the form's other members go (a form being destroyed hides
// itself and moves the focus out of the edit).

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;

class TEditExitFilter : public QObject {
public:
    TEditExitFilter(QLineEdit* edit, const QObject* context, std::function<void()> exit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QPointer<const QObject> context_;
    std::function<void()> exit_;
};
