#pragma once
// The box that asks for the name of a tree template. OK closes it only with a
// name the caller may store under (not empty, and passing the caller's test
// when it gives one); otherwise an error box asks for a template name and the
// box stays open. The caller sets the caption and reads EditFileName after an
// OK.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormTreeSaveName : public QDialog {
    Q_OBJECT
public:
    explicit TFormTreeSaveName(QWidget* owner);

    QLabel* Label1;
    QLineEdit* EditFileName;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Whether a typed name may be taken; every non-empty name when empty.
    std::function<bool(const std::string& name)> IsNameAllowed;

    std::string Text() const;
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;
};
