#pragma once
// The free-shape dialog: the document's free shapes, each a custom outline of
// up to 30 points, a disc ("Parabola") or a rectangle, at a position and base
// height, turned and tilted. The outline is typed or pasted into a grid of 30
// rows or clicked into the mouse frame; the two stay in step, and the outline
// check (objectdialogs/freeoutline.h) guards adding, copying, changing entry
// and OK.

#include "model/free.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/objectdialogframe.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class TFieldEdit;
class TFrameInputCommon;
class TdkCustomTransparentForm;
class TStringGrid;

class TZuzi_Free_frm : public TObjectKindFrame<Tfree> {
public:
    TZuzi_Free_frm(QWidget* owner, const TColorSetting* colors, Tkage& document);
    ~TZuzi_Free_frm() override;

    QLineEdit* Free_iti_x_edt;
    QLineEdit* Free_iti_y_edt;
    QLineEdit* Free_b_edt;
    QLineEdit* Free_muki_x_edt;
    QLineEdit* Free_muki_y_edt;
    QRadioButton* RadioButton_Custom;
    QRadioButton* RadioButton_Parabola;
    QRadioButton* RadioButton_Rectangle;
    QCheckBox* Free_3D_chk;
    QCheckBox* CheckBox_RefScreen;
    QWidget* Panel_Parabola;
    QLineEdit* Free_hankei_edt;
    QWidget* Panel_Rectangle;
    QLineEdit* Free_RefWidth_edt;
    QLineEdit* Free_RefLength_edt;
    QWidget* Panel_CustomShape;
    TStringGrid* StringGrid1;
    QPushButton* Free_Mouse_btn;
    QMenu* GridMenu;
    QWidget* Sub_pnl;
    TFrameInputCommon* FrameInputCommon;
    QLineEdit* Free_Bairitu_edt;
    QLabel* Free_lbl_x;
    QLabel* Free_lbl_xi;
    QLabel* Free_lbl_y;
    QLabel* Free_lbl_yi;
    QLabel* LabelPosX;
    QLabel* LabelPosY;
    QLabel* LabelPosDeltaX;
    QLabel* LabelPosDeltaY;

    double MouseFrameSize() const { return frameSize_; }
    // The rubber band from the last point to the cursor is shown on the
    // frame's overlay.
    bool RubberBandShown() const { return bandShown_; }

    // The outline check on the grid; with messages its failure is shown.
    bool ValidateCurrentObject(bool showMessages) override;

    void Free_iti_x_edtExit();
    void Free_iti_y_edtExit();
    void Free_b_edtExit();
    void Free_muki_x_edtExit();
    void Free_muki_y_edtExit();
    void Free_hankei_edtExit();
    void Free_RefWidth_edtExit();
    void Free_RefLength_edtExit();
    // Any of the three shape buttons.
    void RadioButton_ShapeClick();
    // The user ticked or unticked the reflection-screen box.
    void CheckBox_RefScreenClick();
    void Free_Mouse_btnClick();
    void Free_Bairitu_edtExit();
    // Typing the frame size: the frame shows a size within range at once, the
    // dialog's size stays until the edit is left.
    void Free_Bairitu_edtChange();

    // The grid: the cell (col, row) was edited or left.
    void CommitGridCell(int col, int row);
    // Every data cell committed, then the outline stored.
    void RecommitGrid();
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();
    // The mouse frame: a click at a pixel, left or right.
    void FrameClick(int x, int y, bool left);
    void FrameMove(int x, int y);
    // The mouse left the frame: the cursor labels and the band go.
    void FrameLeave();

    // Opens the editor of a data cell; it takes the signed length keys only.
    void ShowCellEditor(int col, int row);

    void GridToOutline();
    void GridToFrame();
    void FitMouseFrame();

protected:
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    void UpdateUnitLabels() override;
    std::vector<QWidget*> NumericEdits() const override;
    bool HasValidation() const override { return true; }

private:
    void BuildFields();
    void BuildOutlinePanel();
    void BuildMousePanel();
    void ShowShapePanels();
    void OutlineToGrid();
    void FrameToOutline();
    void ApplyMouseFrameSize(double size);
    void SetMousePanelVisible(bool visible);
    // The current row of the grid when it is a data cell, else 0.
    int CurrentDataRow() const;

    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* direction_ = nullptr;
    TFieldEdit* tilt_ = nullptr;
    TFieldEdit* radius_ = nullptr;
    TFieldEdit* width_ = nullptr;
    TFieldEdit* length_ = nullptr;
    double frameSize_ = 10.0;
    bool committing_ = false;
    QObject* cellKeys_ = nullptr;
    TdkCustomTransparentForm* overlay_ = nullptr;
    bool bandShown_ = false;
    TPoint bandEnd_;

    void PaintOverlay();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
