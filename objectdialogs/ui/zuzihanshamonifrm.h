#pragma once
// The reflected-light check-area dialog: the areas that its caller gathered
// from every host, each a polygon typed or pasted into a grid in the plane of
// its face. It edits the list in place and never touches the document's
// hosts; its result says what the caller does with the list: 1 (OK, or the
// last area deleted) stores it, 2 (Cancel, or an empty list) drops it, 82
// (Add) stores it and lets the next face picked make a new area.

#include "core/color.h"
#include "model/hanshamoni.h"
#include "objectdialogs/checkareas.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TColorSetting;
class Tkage;
class TStringGrid;

class TZuzi_Hansha_moni_frm : public QDialog {
public:
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultAdd = 82;

    TZuzi_Hansha_moni_frm(QWidget* owner, const TColorSetting* colors, TCheckAreas& areas,
                          Tkage& document);
    ~TZuzi_Hansha_moni_frm() override;

    // Shows the dialog modally: 2 at once for an empty list.
    int ShowModal();

    QComboBox* H_moni_cmb;
    QPushButton* H_moni_Add_btn;
    QPushButton* H_moni_Chg_btn;
    QPushButton* H_moni_Cpy_btn;
    QPushButton* H_moni_Del_btn;
    TStringGrid* StringGrid1;
    QMenu* GridMenu;
    QLineEdit* H_moni_iti_x_edt;
    QLineEdit* H_moni_iti_y_edt;
    QLineEdit* H_moni_b_edt;
    QWidget* H_moni_Img_pb;
    QPushButton* H_moni_Img_btn;
    QCheckBox* H_moni_meisyo_chk;
    QCheckBox* H_moni_color_chk;
    QPushButton* H_moni_wall_scolor_pnl;
    QPushButton* H_moni_wall_kcolor_pnl;
    QPushButton* H_moni_zuzi_color_autoset_btn;
    QPushButton* Dflt_col_btn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    int CurrentIndex() const { return current_; }

    // The commands, as the buttons run them.
    void SelectArea(int index);
    void H_moni_Chg_btnClick();
    void H_moni_Cpy_btnClick();
    void H_moni_Add_btnClick();
    void H_moni_Del_btnClick();
    void H_moni_Img_btnClick();
    void OKBtnClick();
    // A cell left: its text is committed.
    void CommitCell(int col, int row);
    void PasteRows();
    void InsertRow();
    void DeleteRow();

    // The polygon check of the grid; with messages its failure is shown.
    bool CheckPolygon(bool showMessages);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void FillControls();
    void ReadPolygon();
    void CommitAllCells();
    void ShowColors();
    bool RefuseMore();
    Thansha_moni* Current();
    void PaintImage(QWidget* box);

    const TColorSetting* colors_;
    TCheckAreas& areas_;
    Tkage& document_;
    int current_ = 0;
    ObjectDialogs::TCheckAreaCoordinates stored_;
    int lastCol_ = 1;
    int lastRow_ = 1;
};
