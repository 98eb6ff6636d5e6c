#pragma once
// The DXF read settings of a roof-plan editor ("DXF読込設定"): the drawing
// unit in metres, chosen from mm, m and inch or typed, and whether colour 7
// shows black. OK writes the caller's record; a factor that is no number or
// not above 0 is refused with a message and the dialog stays open.

#include "roofplan/dxfreadsettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFormFszDXFSetting : public QDialog {
    Q_OBJECT

public:
    TFormFszDXFSetting(QWidget* owner, DxfReadSettings* settings);

    QCheckBox* CheckBoxColorWtoB = nullptr;
    QComboBox* ComboBoxUnit = nullptr;
    QLineEdit* EditEquivalent = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    void LoadControls();
    // False, with the working copy unchanged, when the factor is refused.
    bool StoreControls();
    void ButtonOkClick();
    void ComboBoxUnitChange(int index);

private:
    DxfReadSettings* target_;
    DxfReadSettings work_;
};
