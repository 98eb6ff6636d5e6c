#pragma once
// The building dialog: the document's buildings on the object-dialog frame.
// Besides the frame's list, preview and flags it edits the position, base
// height, height and orientation, the outline of up to ten corners in a grid
// (zuzibilloutline.cpp, with its pop-up and the mouse frame), the parapet with
// one check box per outline edge, roof and wall colours and the input mode.
// The preview shows the building with the module grids of the arrays it
// hosts (zuzibillpreview.cpp). The dialog's entries are those of
// objectdialogs/buildingentries.h: adds go through the dialog's next object
// id, OK clears the wiring when the wired-module total changed.
//
// In roof-plan input outline and roof come from the building's roof plan,
// edited in the building plan editor ("伏図設定", objectdialogs/ui/planhostframe.h);
// the plan's module arrays become PV arrays of the document
// (objectdialogs/planarrays.h), with the wiring of every module kept.

#include "core/mousegesture.h"
#include "core/point.h"
#include "model/build.h"
#include "objectdialogs/buildingentries.h"
#include "objectdialogs/ui/planhostframe.h"

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class TFieldEdit;
class TFrameInputCommon;
class TStringGrid;
class Tpv;

class TZuzi_Bill_frm : public TPlanHostFrame<ObjectDialogs::TBuildingEntries> {
public:
    TZuzi_Bill_frm(QWidget* owner, const TColorSetting* colors, Tkage& document,
                   const Tpv* modules = nullptr);
    ~TZuzi_Bill_frm() override;

    QWidget* Panel1;
    QLineEdit* Bil_iti_x_edt;
    QLineEdit* Bil_iti_y_edt;
    QLineEdit* Bil_B_edt;
    QLineEdit* Bil_H_edt;
    QLineEdit* Bil_Muki_edt;
    QRadioButton* Bill_kanni_rb;
    QRadioButton* Bill_fusezu_rb;
    QPushButton* Bill_fusezu_btn;
    QWidget* Pnl_keijo2;
    TStringGrid* StringGrid1;
    std::array<QCheckBox*, 10> FEdgeChecks{};
    QWidget* PaintBox1;
    QLabel* Label_parapet_each;
    QPushButton* Btn_ParapetAllSet;
    QPushButton* Btn_ParapetAllClear;
    QMenu* PopupMenu1;
    QAction* CutItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* InsertItem;
    QAction* DeleteItem;
    QCheckBox* Bill_parapet_chk;
    QLineEdit* Bill_parapet_h_edt;
    QPushButton* Bill_Mouse_btn;
    // The wall panels are the frame's sunlit and shaded panels.
    TColorPanel* Bil_wall_scolor_pnl;
    TColorPanel* Bil_wall_kcolor_pnl;
    TColorPanel* Bil_roof_scolor_pnl;
    TColorPanel* Bil_roof_kcolor_pnl;

    QWidget* Sub_pnl;
    TFrameInputCommon* FrameInputCommon;
    QLineEdit* Bil_bairitu_edt;
    QLabel* Bil_lbl_x;
    QLabel* Bil_lbl_y;
    QLabel* Lbl_MinusX;
    QLabel* Lbl_MinusY;
    QWidget* PanelCursorPos;
    QLabel* LabelPosX;
    QLabel* LabelPosY;
    QLabel* LabelPosDeltaX;
    QLabel* LabelPosDeltaY;

    // The mouse frame's size in metres.
    double FFrameSize = 50.0;
    // The grid cell selected last (column, row); 0 means none.
    int FPrevCol = 0;
    int FPrevRow = 0;
    // The rubber band's end while the cursor is over an open outline.
    bool FRubberBand = false;
    TPoint FCursor;

    ObjectDialogs::TBuildingEntries& BuildingEntries() { return entries_; }
    // The working copy at an index; std::out_of_range outside them.
    Tbuild* ObjectAt(int index);

    // ---- the building's departures from the frame ----
    bool ValidateCurrentObject(bool showMessages) override;
    void Bill_cmbChange(int index);
    void Bill_Add_btnClick();
    void Bill_Cpy_btnClick();
    void Bill_Del_btnClick();
    void Bill_Img_btnClick();
    void Bill_Haiti_btnClick();
    void Bill_fusezu_btnClick() { EditCurrentPlan(); }
    void Bill_OK_btnClick();
    void ShowColors() override;
    void Bil_zuzi_color_autoset_btnClick();
    void Dflt_col_btnClick();
    void InputModeClick();
    void UpdateInputModeControls() override;
    bool IsPlanInput() const;

    // ---- fields ----
    void Bil_iti_x_edtExit();
    void Bil_iti_y_edtExit();
    void Bil_B_edtExit();
    void Bil_H_edtExit();
    void Bil_Muki_edtExit();
    void Bill_parapet_h_edtExit();
    void Bil_bairitu_edtExit();
    void Bil_bairitu_edtChange();

    // ---- the outline (zuzibilloutline.cpp) ----
    void FillGrid();
    void GridToOutline();
    void CommitGridCell(int col, int row);
    // The grid's selection moved to (col, row).
    void StringGrid1SelectCell(int col, int row);
    void StringGrid1Exit();
    void RecommitGrid();
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();
    void ShowParapetControls();
    void SetAllEdgeChecks(bool checked);
    void PaintBox1Paint();
    std::array<bool, 10> EdgeChecks() const;

    // ---- the mouse frame (zuzibilloutline.cpp) ----
    void Bill_Mouse_btnClick();
    void FitMouseFrame();
    void ApplyMouseFrameSize();
    void GridToFrame();
    void FrameToOutline();
    // Closed when the building has a vertex slot with a set coordinate.
    void SetFrameClosedFromBuilding();
    // Fits the frame to the building and redraws its points from the grid.
    void RefreshMouseFrame();
    void FrameInputCommonMouseDown(TMouseButton button, int x, int y);
    void FrameInputCommonMouseMove(int x, int y);
    void FrameInputCommonMouseLeave();
    TPoint2 FramePixelToModel(const TPoint& pixel) const;

    // ---- the preview (zuzibillpreview.cpp) ----
    void DrawBuildingPreview(TCanvas& canvas, const TRect& rect);

protected:
    QPushButton* PlanEditorButton() const override { return Bill_fusezu_btn; }
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    std::vector<QWidget*> NumericEdits() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    void BuildOutline();
    void BuildParapetAndColors();
    void BuildMouseInput();
    void BindFrameButtons();
    void AfterListChange();

    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* height_ = nullptr;
    TFieldEdit* direction_ = nullptr;
    TFieldEdit* parapet_ = nullptr;
    TFieldEdit* size_ = nullptr;
    bool billShown_ = false;
    // The context of the watch on the application's focus and of the fields'
    // exit hooks: the last member, so they end before the other members and the
    // base go (a widget being destroyed moves the focus).
    QObject focusWatch_;
};
