#pragma once
// The tree dialog: the document's trees on the object-dialog frame. Besides
// the frame's list, preview and flags it edits the position, the tree height
// (which rescales the crown), the trunk radius, the line number, the leaf-shed
// months and shed rate and four colours (leaves and trunk, sunlit and
// shaded); the crown outline in a point grid, by point fields, pasting and
// mouse clicks on a frame (zuzitreeoutline.cpp); and the tree templates
// (zuzitreetemplates.cpp). Its acceptance test is the outline check: at least
// two points, not all at one height.

#include "core/mousegesture.h"
#include "model/tree.h"
#include "objectdialogs/entrylist.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class TFieldEdit;
class TFormTreeSaveName;
class TFrameInputTree;
class TStringGrid;

class TZuzi_Tree_frm : public TObjectKindFrame<TTree> {
public:
    TZuzi_Tree_frm(QWidget* owner, const TColorSetting* colors, Tkage& document);
    ~TZuzi_Tree_frm() override;

    QWidget* Panel1;
    QWidget* Sub_pnl;
    QLineEdit* Tree_pos_x_edt;
    QLineEdit* Tree_pos_y_edt;
    QLineEdit* Tree_pos_z0_edt;
    QLineEdit* Tree_Height_edt;
    QLineEdit* Tree_TrunkRadius_edt;
    QSpinBox* JvSEdt_LineNumber;
    TStringGrid* Grid;
    QMenu* PopupMenu;
    QAction* ActionDelete;
    QAction* ActionPaste;
    QPushButton* Btn_PointReset;
    QLineEdit* Tree_PointX_edt;
    QLineEdit* Tree_PointY_edt;
    QPushButton* Btn_Add;
    QPushButton* Btn_Tree_MouseInput;
    TColorPanel* Pnl_NotShedMonth;
    TColorPanel* Pnl_ShedMonth;
    QWidget* Pnl_Months;
    std::array<TColorPanel*, 12> FMonthPanels{};
    QSpinBox* JvSEdt_ShedRate;
    QLabel* Lbl_NotShed_percent;
    // The leaves' panels are the frame's sunlit and shaded panels.
    TColorPanel* Pnl_Sun_Leaves_Color;
    TColorPanel* Pnl_Shade_Leaves_Color;
    TColorPanel* Pnl_Sun_Trunk_Color;
    TColorPanel* Pnl_Shade_Trunk_Color;
    QComboBox* CBoxTreeFile;
    QPushButton* Btn_Load;
    QPushButton* ButtonSave;
    TFrameInputTree* FrameInputTree;
    QLineEdit* Tree_Size_edt;
    QLabel* Lbl_MinX;
    QLabel* Lbl_MaxX;
    QLabel* Lbl_MinY;
    QLabel* Lbl_MaxY;
    QLabel* Lbl_CursorPosX;
    QLabel* Lbl_CursorPosY;

    // The outline editor's state.
    double FFrameSize = 10.0;
    std::vector<TPoint2> FClickedPoints;
    int FMinGridRows;
    int FSpareGridRows;
    // The last values taken by the point fields.
    double FPointX = 0.0;
    double FPointY = 0.0;

    // The template name box shown modally: the name after OK, empty after
    // Cancel. Tests answer in its place.
    std::function<std::string(TFormTreeSaveName& form)> RunTemplateNamePrompt;
    // The templates folder (ending with a separator); the user's when empty.
    std::string TemplatesFolder;

    // The working copy at an index; std::out_of_range outside them.
    TTree* ObjectAt(int index);

    // ---- the tree's departures from the frame ----
    bool ValidateCurrentObject(bool showMessages) override;
    bool CommitCurrentObject();
    void CBox_TreeChange(int index);
    void Btn_Tree_AddClick();
    void Btn_Tree_CopyClick();
    void Btn_Tree_DeleteClick();
    void Btn_Tree_ImageClick();
    void Btn_OkClick();
    void Btn_Tree_MouseInputClick();
    void ShowColors() override;
    void Btn_ShadeColorAutoSetClick();
    void Btn_Color_DefaultClick();
    // A click on one of the two brush panels, or on a month panel.
    void SwitchDeciduousTree(TColorPanel* brush);
    void SwitchDeciduousMonth(TColorPanel* month);
    void JvSEdt_ShedRateChange();
    // Repaints the preview, fits the frame, rebuilds the outline, repaints
    // the frame.
    void TreeRefresh();

    // ---- fields ----
    void Tree_pos_x_edtExit();
    void Tree_pos_y_edtExit();
    void Tree_pos_z0_edtExit();
    void Tree_Height_edtExit();
    void Tree_TrunkRadius_edtExit();
    void Tree_PointX_edtExit();
    void Tree_PointY_edtExit();
    void Tree_Size_edtExit();

    // ---- the outline editor (zuzitreeoutline.cpp) ----
    void SetGridHeaders();
    void NumberGridRows();
    void UpdateGridRowCount();
    void FitGridSize();
    void FillGridFromOutline();
    void GridToOutline();
    void OutlineToFrame();
    void FrameToOutline();
    void RebuildOutline();
    // The preview, the clicked points and the mouse frame follow a changed outline.
    void ShowChangedOutline();
    void UpdateHeightFromOutline();
    void FitFrameToOutline();
    void ApplyFrameSize();
    void CopyOutlineToClickedPoints();
    void ApplyTrunkRadiusToFrame();
    void ApplyColorsToFrame();
    bool CheckOutline(bool showMessages);
    void Btn_AddClick();
    void ActionDeleteExecute();
    void ActionPasteExecute();
    void GridSelectCell(int col, int row);
    void Btn_PointResetClick();
    void FrameInputTreeMouseDown(TMouseButton button, int x, int y);
    void FrameInputTreeMouseMove(int x, int y);
    void FrameInputTreeMouseLeave();
    void JvSEdt_LineNumberChange();
    void RepaintFrame();

    // ---- templates (zuzitreetemplates.cpp) ----
    void UpdateTemplateList();
    void Btn_LoadClick();
    bool LoadTreeTemplate();
    void ButtonSaveClick();
    bool SaveTreeTemplate();
    std::string TemplatesDir() const;

protected:
    void DefaultColors(TColor& sunlit, TColor& shaded) const override;
    void ShowKindFields() override;
    void StoreKindChoices() override;
    void ResetNewObject() override;
    std::vector<QWidget*> NumericEdits() const override;
    bool HasValidation() const override { return true; }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    void BuildOutlineEditor();
    void BuildMonthsAndColors();
    void BuildMouseInput();
    void BindFrameButtons();
    void ShowMonths();
    void PlaceOnScreen();
    // The colour a month panel shows when its month sheds or keeps its leaves.
    TColor MonthColor(bool shed) const;

    TFieldEdit* x_ = nullptr;
    TFieldEdit* y_ = nullptr;
    TFieldEdit* base_ = nullptr;
    TFieldEdit* height_ = nullptr;
    TFieldEdit* trunk_ = nullptr;
    TFieldEdit* pointX_ = nullptr;
    TFieldEdit* pointY_ = nullptr;
    TFieldEdit* size_ = nullptr;
    bool treeShown_ = false;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
