#pragma once
// The plan editor window of a building with a flat roof (fszbuildingeditor.h
// holds what it does): the roof-plan editor window with the structure and
// rack tools relabelled, no dormer tool, and beside the module panel the
// object angle with its indicator and the rack group list. The site and
// section plans open it on their outlines and hide or rename what they do
// not need.

#include "roofplan/ui/fszinputfrm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class Tbuild;
class TFszBuildingEditor;

namespace Cad::Fusezu {
class TInputInfoForBuilding;
}

// The object-angle indicator: a corner with its two axes turned by the angle.
class TFszAngleBox : public QWidget {
public:
    TFszAngleBox(QWidget* parent, TFszBuildingEditor& editor, QLineEdit* field);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TFszBuildingEditor& editor_;
    QLineEdit* field_;
};

class TFsz_Input_Bil_frm : public TFsz_Input_frm {
public:
    // hours: the caller's shadow-free hours (may be null), written only by a
    // confirmed rack settings dialog.
    TFsz_Input_Bil_frm(QWidget* owner, const Tbuild& building, const Tpv* database,
                       const Cad::Fusezu::TInputInfoForBuilding& info, int* hours);

    TFszBuildingEditor& BuildingEditor();
    // The edited copy; the caller's after OK.
    Tbuild& Building();
    // 2 for the rack settings of array sections.
    void SetRackDialogMode(int mode);

    QWidget* Panel_muki = nullptr;
    TFszAngleBox* PaintBox_angle = nullptr;
    QLabel* Label_angle = nullptr;
    QLineEdit* LabeledEdit_muki = nullptr;
    QLabel* Label_sel_pnl = nullptr;
    QComboBox* ComboBox_sel_pnl = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AfterDirectInput() override;

private:
    void BuildBuildingControls();
    void ShowGroups();
};
