#pragma once
// The reflected-light check-area dialog: the areas that its caller gathered
// from every host, each a polygon typed or pasted into a grid in the plane of
// its face. It edits the list in place and never touches the document's
// hosts; its result says what the caller does with the list: 1 (OK, or the
// last area deleted) stores it, 2 (Cancel, or an empty list) drops it, 82
// (Add) stores it and lets the next face picked make a new area. Beside it the
// mouse panel (zuzihanshamonimouse.cpp) draws the polygon with clicks on the
// face seen from the front, its origin at the lower left.

#include "core/color.h"
#include "core/inputmouse.h"
#include "core/mousegesture.h"
#include "core/point.h"
#include "core/ui/colorpanel.h"
#include "model/hanshamoni.h"
#include "objectdialogs/checkareas.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TColorSetting;
class Tkage;
class TCanvas;
class TPreviewBox;
class TStringGrid;
struct TRect;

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

    // The colour dialog of the sunlit and shaded panels.
    TColorChooser ChooseColor;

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
    TColorPanel* H_moni_wall_scolor_pnl;
    TColorPanel* H_moni_wall_kcolor_pnl;
    QPushButton* H_moni_zuzi_color_autoset_btn;
    QPushButton* Dflt_col_btn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* H_moni_Mouse_btn;

    // The mouse panel, hidden at first.
    QWidget* Panel2;
    TPreviewBox* H_moni_Mouse_pb;
    QLineEdit* H_moni_Bairitu_edt;
    QLabel* H_moni_lbl_xi;
    QLabel* H_moni_lbl_x;
    QLabel* H_moni_lbl_yi;
    QLabel* H_moni_lbl_y;
    QLabel* H_moni_Site_x_lbl;
    QLabel* H_moni_Site_y_lbl;
    QLabel* H_moni_Site_xd_lbl;
    QLabel* H_moni_Site_yd_lbl;

    int CurrentIndex() const { return current_; }
    // The mouse frame's size in metres.
    double FrameSize() const { return frameSize_; }
    bool IsDrawing() const { return drawn_.drawing; }
    const std::vector<TPoint>& DrawnPoints() const { return drawn_.points; }
    // A point of the face plane in metres as a pixel of the mouse frame and
    // back; the frame's lower left corner is the plane's origin.
    TPoint FramePixel(const TPoint2& metres);
    TPoint2 FrameMetres(const TPoint& pixel) const;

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

    // ---- the mouse panel (zuzihanshamonimouse.cpp) ----
    void H_moni_Mouse_btnClick();
    // The frame size from the face outline (1.5 times its largest
    // coordinate, one decimal kept).
    void FitFrameToFace();
    // The frame at the size in the size box.
    void UpdateFrame();
    // The face outline and the grid's polygon as pixels of the frame.
    void LoadTrackers();
    void MouseDown(TMouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void H_moni_Bairitu_edtChange();
    void H_moni_Bairitu_edtExit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void FillControls();
    void ReadPolygon();
    void CommitAllCells();
    void ShowColors();
    bool RefuseMore();
    Thansha_moni* Current();
    void PaintImage(QWidget* box);
    void BuildMousePanel();
    void PaintMouseFrame(TCanvas& canvas, const TRect& rect);
    void EndDrawing();
    // The grid, the stored coordinates, the image and the frame after the
    // area's polygon changed.
    void AfterPolygonChange();
    void ShowReadouts(const TPoint2& at, const TPoint2& offset);

    const TColorSetting* colors_;
    TCheckAreas& areas_;
    Tkage& document_;
    int current_ = 0;
    ObjectDialogs::TCheckAreaCoordinates stored_;
    int lastCol_ = 1;
    int lastRow_ = 1;
    double frameSize_ = 10.0;
    input_mouse drawn_;
    input_mouse face_;
    // The rubber band's end while the cursor is over the frame in drawing mode.
    bool band_ = false;
    TPoint cursor_;
    // The readouts' captions as translated, the values follow them.
    std::array<QString, 4> readoutCaptions_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
