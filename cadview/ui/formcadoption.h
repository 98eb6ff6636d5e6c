#pragma once
// The small, non-modal options window of the CAD view. Every change is handed
// to the owner at once through OnChangeOption, and the window then shows the
// stored values again (OnGetOption); there is no OK or Cancel.

#include "cadview/cadoption.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;
class TEditPosition;
class TIntervalEdit;
class TLabeledEdit;
class TPanel;

class TFormCadOption : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadOption(QWidget* owner = nullptr);
    ~TFormCadOption() override;

    QLabel* LabelSnapRange;
    QSpinBox* JvSpinEditSnapRange;
    QCheckBox* CheckBoxSnap;
    TPanel* PanelIntervalSnap;
    QCheckBox* CheckBoxIntervalSnap;
    QLabel* LabelInterval;
    QLabel* LabelIntervalX;
    QLabel* LabelIntervalY;
    TLabeledEdit* LabeledEditIntervalX;
    TLabeledEdit* LabeledEditIntervalY;
    QLabel* LabelBase;
    QLabel* LabelBaseX;
    QLabel* LabelBaseY;
    TLabeledEdit* LabeledEditBaseX;
    TLabeledEdit* LabeledEditBaseY;
    QCheckBox* CheckBoxDrag;
    QCheckBox* CheckBoxHint;

    // Receives the record built from the controls.
    std::function<void(Cad::TCadOption&)> OnChangeOption;
    // Fills the record that the controls show.
    std::function<void(Cad::TCadOption&)> OnGetOption;

    void FormShow();
    // A fresh record from the controls goes to OnChangeOption; the controls are
    // then filled again. Ignored while the controls are being filled.
    void FormValueChanged();
    // Recolours the four length edits while one of them is typed in.
    void FormValueChanging();
    // Commits the four length edits, then FormValueChanged.
    void FormDeactivate();
    // The four length edits are enabled exactly when the interval-snap check
    // box is both enabled and checked.
    void ApplyIntervalEditRule();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadControls();

    bool Loading = false;
    std::unique_ptr<TIntervalEdit> intervalX_;
    std::unique_ptr<TIntervalEdit> intervalY_;
    std::unique_ptr<TEditPosition> baseX_;
    std::unique_ptr<TEditPosition> baseY_;
};
