#pragma once
// The vertex table "頂点入力" of the plan editor's direct input
// (roofplan/pointtable.h holds its rules): the vertices of the input under
// way typed or pasted into a grid, or the two corners of a rectangle with its
// width, depth and angle, in plan modules or the length unit, with a preview
// over the roof's outline. After OK the editor takes Points(), Choko() and
// Muki() and enters the points as if they had been clicked.

#include "core/point.h"
#include "roofplan/pointtable.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
class TCanvas;
class TFusezu_info;
class TPreviewBox;
class TStringGrid;
class Tplate;
struct TRect;

class TFsz_Point_Position_frm : public QDialog {
public:
    // owner: the editor window (the building editor shows the angle);
    // inputMode: the editor's input mode (13, racks, frees the angle);
    // polygon: the input takes a polygon, else two corners; roofOutline: the
    // roof's outline for the preview, may be null; points: entered so far.
    TFsz_Point_Position_frm(QWidget* owner, int inputMode, bool polygon,
                            const TFusezu_info& info, const Tplate* roofOutline,
                            const std::vector<TPoint2>& points);
    ~TFsz_Point_Position_frm() override;

    const TPointTable& Table() const { return *table_; }
    const std::vector<TPoint2>& Points() const { return table_->Points; }
    bool Choko() const { return table_->Choko; }
    double Muki() const { return table_->Muki; }
    // The active table: SGrid1 (polygon) or SGrid2 (rectangle).
    TStringGrid* Grid() const { return grid_; }

    TPreviewBox* PB_Image = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button_OK = nullptr;
    QPushButton* Button_Cancel = nullptr;
    QWidget* mdl_unit_pnl = nullptr;
    QLabel* mdl_unit_lbl = nullptr;
    QRadioButton* mdl_p_RB = nullptr;
    QRadioButton* mdl_m_RB = nullptr;
    QWidget* Panel_multi = nullptr;
    TStringGrid* SGrid1 = nullptr;
    QCheckBox* CheckBox_choko = nullptr;
    QWidget* Panel_rect = nullptr;
    TStringGrid* SGrid2 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label33 = nullptr;
    QWidget* edt_p1_pnl = nullptr;
    QWidget* edt_m1_pnl = nullptr;
    QLineEdit *edt_xw_p = nullptr, *edt_yw_p = nullptr, *edt_xw = nullptr, *edt_yw = nullptr;
    QLabel* Label_angle = nullptr;
    QLineEdit* LabeledEdit_muki = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *PasteItem = nullptr, *InsertItem = nullptr, *DeleteItem = nullptr;

    // The pop-up menu's commands on the grid's current cell.
    void PasteItemClick();
    void InsertItemClick();
    void DeleteItemClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build(bool building);
    TStringGrid* MakeGrid(QWidget* parent, const char* name, int rows);
    void BindSizeEdits();
    void UnitClicked();
    void SetUnitHeaders();
    // The table from the points again, the marks, OK and the preview.
    void Refresh();
    void SelectCell(int col, int row);
    void GridLeft();
    void CloseCellEditor();
    void TakeAll();
    void SizeLeft(QLineEdit* edit, int tag);
    void ShowSizes();
    void Paint(TCanvas& canvas, const TRect& rect);

    std::unique_ptr<TPointTable> table_;
    TStringGrid* grid_ = nullptr;
    std::vector<TPoint2> roofOutline_;
    TPoint2 viewSize_;
    bool filling_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
