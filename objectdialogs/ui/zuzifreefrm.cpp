/*
 * Edits one free-form object at a time: numeric rows for placement and size, a choice of three
 * shapes, and a point grid with a mouse frame for the custom outline. The outline is held in the
 * grid cells, the stored object and the mouse frame. A cell edit goes from grid to object to
 * frame, a click goes from frame to object to grid, and both refresh the preview. The flags
 * committing_ and filling_ keep the program's own cell writes from being taken for user edits. The
 * numeric rows reach the current object through closures, so they need a Show call after its
 * values change.
 */
#include "objectdialogs/ui/zuzifreefrm.h"

#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/inputbounds.h"
#include "core/message.h"
#include "core/pointgrid.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/stringgrid.h"
#include "core/ui/transparentform.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/freeoutline.h"
#include "objectdialogs/ui/fieldedit.h"
#include "objectdialogs/ui/outlineframe.h"
#include "objectdialogs/ui/outlinegridcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
namespace zuzifreefrm_detail {

// Upper end of the accepted width and length, and the limit handed to the placement fields.
constexpr double kFreeLimit = 10000.0;
constexpr TColor kFreeDefaultSunlit = 0xC0C0C0;
constexpr TColor kFreeDefaultShaded = 0x808080;
constexpr int kNarrowWidth = 845;
constexpr int kWideWidth = 1185;
constexpr int kFormHeight = 431;
constexpr TColor kOverlayKey = 0x00FF00FF;
constexpr TColor kPreviewFrame = 0xC0C0C0; // clSilver, as the frame's preview
// Caption, edit and unit of the value rows.
constexpr DialogControls::TRowColumns kFreeRow{10, 116, 130, 100, 234, 24};

// Swallows the keys that a signed length cannot hold (in metres digits,
// backspace, minus and point; in feet and inches the marks as well).
class TCellKeyFilter : public QObject {
public:
    explicit TCellKeyFilter(QObject* parent) : QObject(parent) {}

protected:
    // Returning true swallows the key press before the editor sees it; other events, and keys that
    // are accepted, go on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Only a single printable character is judged. Backspace has unprintable text and Ctrl
            // or Alt combinations are exempt, so erasing and shortcuts such as Ctrl+V still work.
            if (text.size() == 1 && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // toLatin1 gives 0 for a character outside Latin-1, so a full-width digit is
                // refused by the c != 0 test and never reaches the unit converter.
                const char c = text.at(0).toLatin1();
                const auto& units = GlobalUnitConverter();
                const bool accepted = c != 0 && (units.IsMetric() ? units.IsSignedNumberKey(c)
                                                                  : units.IsSignedLengthKey(c));
                if (!accepted) {
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace zuzifreefrm_detail
} // namespace

using namespace zuzifreefrm_detail;

TZuzi_Free_frm::TZuzi_Free_frm(QWidget* owner, const TColorSetting* colors, Tkage& document)
    : TObjectKindFrame(owner, colors, document, TObjectDialogKind::FreeShape,
                       {"Free_cmb", "Free_Add_btn", "Free_Chg_btn", "Free_Del_btn", "Free_Cpy_btn",
                        "Free_Img_pb", "Free_Img_btn", "Free_Haiti_btn", "Free_meisyo_chk",
                        "Free_hansha_chk", "Free_color_chk", "Free_wall_scolor_pnl",
                        "Free_wall_kcolor_pnl", "Free_zuzi_color_autoset_btn"}) {
    setObjectName(QStringLiteral("Zuzi_Free_frm"));
    setWindowTitle(QString::fromUtf8("任意形状"));
    BuildFields();
    BuildOutlinePanel();
    BuildMousePanel();
    // An outline that fails the check shows only the background.
    PreviewBox->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        // The check runs silently here, because a message box opened from a paint would come up
        // again with each repaint.
        if (ValidateCurrentObject(false)) {
            DrawPreview(canvas, rect);
        } else {
            FillRectWithFrame(canvas, kPreviewFrame, 1, colors_ ? colors_->CadBack : clWhite,
                              bsSolid, rect);
        }
    };
    // The buttons are placed from the narrow width, at 845 - 170 = 675 and 845 - 85 = 760, and
    // stay there when the form widens for the mouse panel.
    OKBtn->move(kNarrowWidth - 170, OKBtn->y());
    CancelBtn->move(kNarrowWidth - 85, CancelBtn->y());
    setFixedSize(kNarrowWidth, kFormHeight);
    // The font and the translation come last, when the controls built above exist to receive them.
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Free_frm", this);
}

// The fields go first: a focused edit losing its focus while the form is torn
// down must not reach the working copies, which are gone by then.
TZuzi_Free_frm::~TZuzi_Free_frm() {
    // Cuts the itemChanged connection, so a cell edit that ends while the grid is torn down no
    // longer reaches CommitGridCell.
    QObject::disconnect(StringGrid1, nullptr, this, nullptr);
    for (TFieldEdit* field : {x_, y_, base_, direction_, tilt_, radius_, width_, length_}) {
        delete field;
    }
}

// Builds the rows first and then ties each edit to the object with a TFieldEdit. The Get and Set
// closures call Current() each time they run, so selecting another object needs no rebinding, but
// they do require that an object is selected.
void TZuzi_Free_frm::BuildFields() {
    using DialogControls::MakeLabel;
    Free_iti_x_edt =
        MakeLengthRow(this, kFreeRow, 48, "Label_x", "X", "Free_iti_x_edt", 12, "Label_x_unit");
    Free_iti_y_edt =
        MakeLengthRow(this, kFreeRow, 74, "Label_y", "Y", "Free_iti_y_edt", 12, "Label_y_unit");
    Free_b_edt = MakeLengthRow(this, kFreeRow, 100, "Label_base", "【底面高さ】", "Free_b_edt", 12,
                               "Label_base_unit");
    Free_muki_x_edt =
        DialogControls::MakeEditRow(this, kFreeRow, 126, "Label_direction", "【向き】",
                                    "Free_muki_x_edt", 10, "Label_direction_unit", "°")
            .Edit;
    Free_muki_y_edt = DialogControls::MakeEditRow(this, kFreeRow, 152, "Label_tilt", "【傾き】",
                                                  "Free_muki_y_edt", 10, "Label_tilt_unit", "°")
                          .Edit;

    MakeLabel(this, "Label_shape", "【形状】", 10, 181, 116);
    const std::vector<QRadioButton*> shapes =
        DialogControls::MakeRadioRow(this, 180,
                                     {{"RadioButton_Custom", "Custom Input", 80, 105},
                                      {"RadioButton_Parabola", "Parabola", 188, 85},
                                      {"RadioButton_Rectangle", "Rectangle", 276, 95}},
                                     [this] { RadioButton_ShapeClick(); });
    // The indices follow the order of the list above; reordering that list without these lines
    // would swap the shapes.
    RadioButton_Custom = shapes[0];
    RadioButton_Parabola = shapes[1];
    RadioButton_Rectangle = shapes[2];
    RadioButton_Custom->setChecked(true);

    Free_3D_chk = DialogControls::MakeCheckBox(this, "Free_3D_chk", "立体化", 10, 206, 110);
    CheckBox_RefScreen = DialogControls::MakeCheckBox(this, "CheckBox_RefScreen",
                                                      "Reflection Screen", 130, 206, 180);
    connect(Free_3D_chk, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    connect(CheckBox_RefScreen, &QCheckBox::clicked, this, [this] { CheckBox_RefScreenClick(); });

    Panel_Parabola = new QWidget(this);
    Panel_Parabola->setObjectName(QStringLiteral("Panel_Parabola"));
    Panel_Parabola->setGeometry(0, 232, 370, 80);
    Free_hankei_edt = MakeLengthRow(Panel_Parabola, kFreeRow, 0, "Label_radius", "【半径】",
                                    "Free_hankei_edt", 12, "Label_radius_unit");

    // Takes the same rectangle as Panel_Parabola. That works because ShowShapePanels shows at most
    // one of the two.
    Panel_Rectangle = new QWidget(this);
    Panel_Rectangle->setObjectName(QStringLiteral("Panel_Rectangle"));
    Panel_Rectangle->setGeometry(0, 232, 370, 80);
    Free_RefWidth_edt = MakeLengthRow(Panel_Rectangle, kFreeRow, 0, "Label_width", "【幅】",
                                      "Free_RefWidth_edt", 12, "Label_width_unit");
    Free_RefLength_edt = MakeLengthRow(Panel_Rectangle, kFreeRow, 26, "Label_length", "【長さ】",
                                       "Free_RefLength_edt", 12, "Label_length_unit");

    using ObjectDialogs::AcceptClosedRange;
    using ObjectDialogs::TFieldKind;
    using ObjectDialogs::TFieldSpec;
    using ObjectDialogs::TKeyFilter;
    using namespace InputBounds;
    const auto refresh = [this] { RefreshPreview(); };

    // An unset origin or base is shown as 0; the direction as stored.
    const auto shown = [](double v) { return v == Tfree::kUnset ? 0.0 : v; };
    ObjectDialogs::TPlacementFields placement = ObjectDialogs::PlacementFieldSpecs(
        {[this, shown] { return shown(Current()->OriginX); },
         [this, shown] { return shown(Current()->OriginY); },
         [this] {
             // An unset or negative base is shown as 0. This changes only the shown text; the
             // stored Z stays as it is until the field sets a new value.
             const double z = Current()->Z;
             return z == Tfree::kUnset || z < 0.0 ? 0.0 : z;
         },
         [this] { return Current()->DirectionAngle; }, [this](double v) { Current()->OriginX = v; },
         [this](double v) { Current()->OriginY = v; },
         [this](double v) { Current()->SetBaseHeight(v); },
         [this](double v) { Current()->SetDirection(v); }},
        kFreeLimit, false);
    x_ = new TFieldEdit(Free_iti_x_edt, &focusWatch_, placement.X, refresh);
    y_ = new TFieldEdit(Free_iti_y_edt, &focusWatch_, placement.Y, refresh);
    base_ = new TFieldEdit(Free_b_edt, &focusWatch_, placement.Base, refresh);
    // Replaces the typing bounds that came with the placement specs, so it has to be done before
    // the direction field is made from them.
    placement.Direction.Typing = InputBounds::DirectionAngle;
    direction_ = new TFieldEdit(Free_muki_x_edt, &focusWatch_, placement.Direction, refresh);

    TFieldSpec tilt;
    tilt.Kind = TFieldKind::Angle;
    tilt.Keys = TKeyFilter::Number;
    tilt.Typing = HalfTurnDirection;
    tilt.Get = [this] { return Current()->GetTilt(); };
    tilt.Set = [this](double v) { Current()->SetTilt(v); };
    tilt_ = new TFieldEdit(Free_muki_y_edt, &focusWatch_, tilt, refresh);

    TFieldSpec radius;
    radius.Typing = FreeShapeRadius;
    // Both ends count as accepted. ShowKindFields lifts a smaller stored radius to the same
    // minimum, so the shown value falls inside this range from below.
    radius.Accepts = AcceptClosedRange(Tfree::kMinRadius, Tfree::kMaxRadius);
    radius.Get = [this] { return static_cast<double>(Current()->Radius); };
    radius.Set = [this](double v) { Current()->SetRadius(static_cast<float>(v)); };
    radius_ = new TFieldEdit(Free_hankei_edt, &focusWatch_, radius, refresh);

    TFieldSpec width;
    width.Typing = FreeShapeReferenceLength;
    // The lower end keeps out zero and negative sizes: 0 is refused, while 0.001 and 10000 are
    // accepted.
    width.Accepts = AcceptClosedRange(0.001, kFreeLimit);
    width.Get = [this] { return Current()->Width; };
    width.Set = [this](double v) { Current()->SetWidth(v); };
    width_ = new TFieldEdit(Free_RefWidth_edt, &focusWatch_, width, refresh);

    // Length starts as a copy of the width's spec and changes only the accessors, so a new typing
    // bound or range set above applies to both.
    TFieldSpec length = width;
    length.Get = [this] { return Current()->Length; };
    length.Set = [this](double v) { Current()->SetLength(v); };
    length_ = new TFieldEdit(Free_RefLength_edt, &focusWatch_, length, refresh);
}

void TZuzi_Free_frm::BuildOutlinePanel() {
    Panel_CustomShape = new QWidget(this);
    Panel_CustomShape->setObjectName(QStringLiteral("Panel_CustomShape"));
    Panel_CustomShape->setGeometry(595, 10, 240, 376);
    DialogControls::MakeLabel(Panel_CustomShape, "Label_clockwise", "右回りで入力", 0, 0, 130);
    Free_Mouse_btn = new QPushButton(QString::fromUtf8("マウス入力>>"), Panel_CustomShape);
    Free_Mouse_btn->setObjectName(QStringLiteral("Free_Mouse_btn"));
    Free_Mouse_btn->setGeometry(130, 0, 110, 24);
    Free_Mouse_btn->setAutoDefault(false);
    connect(Free_Mouse_btn, &QPushButton::clicked, this, [this] { Free_Mouse_btnClick(); });

    StringGrid1 = new TStringGrid(Panel_CustomShape);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, 30, 240, 346);
    StringGrid1->SetColCount(3);
    // One row more than the outline can hold, since row 0 carries the headings. Data rows count
    // from 1, and column 0 holds their numbers.
    StringGrid1->SetRowCount(ObjectDialogs::kFreeOutlineRows + 1);
    ObjectDialogs::SetUpCoordinateGrid(StringGrid1, 90);
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged fires for cells written by code as well as by the user. The two flags filter
        // out the code's writes, and the column and row tests skip the headings, which
        // UpdateUnitLabels rewrites without raising a flag.
        if (!committing_ && !filling_ && item->column() >= 1 && item->row() >= 1) {
            CommitGridCell(item->column(), item->row());
        }
    });
    cellKeys_ = new TCellKeyFilter(this);
    StringGrid1->OnShowEditor = [this](int col, int row) { ShowCellEditor(col, row); };
    StringGrid1->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        // Pasting needs a current data cell; with the cursor on a heading, CurrentDataRow returns
        // 0 and the key does nothing here.
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier) && CurrentDataRow() > 0) {
            PasteItemClick();
        }
    };

    GridMenu = ObjectDialogs::MakeOutlineGridMenu(
                   this, "PopupMenu1", [this] { PasteItemClick(); }, [this] { InsertItemClick(); },
                   [this] { DeleteItemClick(); })
                   .Menu;
    ObjectDialogs::PopUpOverGrid(StringGrid1, GridMenu);
}

void TZuzi_Free_frm::BuildMousePanel() {
    using DialogControls::MakeLabel;
    Sub_pnl = new QWidget(this);
    Sub_pnl->setObjectName(QStringLiteral("Sub_pnl"));
    // Lies just past the right edge of the narrow form, so it comes into view only when
    // SetMousePanelVisible widens the form. Its width is 1185 - 845 - 10 = 330, which leaves a
    // margin of 10.
    Sub_pnl->setGeometry(kNarrowWidth, 10, kWideWidth - kNarrowWidth - 10, 376);
    MakeLabel(Sub_pnl, "Label_front", "※正面からの視点", 0, 0, 200);
    FrameInputCommon = new TFrameInputCommon(Sub_pnl);
    FrameInputCommon->setObjectName(QStringLiteral("FrameInputCommon"));
    FrameInputCommon->setGeometry(50, 24, 280, 280);
    FrameInputCommon->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift,
                                           int x, int y) {
        // Assigning OnMouseDown puts this closure in charge, so the frame's own handler is called
        // explicitly, ahead of the outline edit. Buttons other than left and right go no further
        // than that handler.
        FrameInputCommon->FrameMouseDown(sender, button, shift, x, y);
        if (button == mbLeft || button == mbRight) {
            FrameClick(x, y, button == mbLeft);
        }
    };
    // Lets eventFilter below see the pointer leave the frame, which the move callback does not
    // report.
    FrameInputCommon->installEventFilter(this);
    FrameInputCommon->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameInputCommon->FrameMouseMove(sender, shift, x, y);
        FrameMove(x, y);
    };
    Free_lbl_y = MakeLabel(Sub_pnl, "Free_lbl_y", "", 0, 24, 48);
    Free_lbl_yi = MakeLabel(Sub_pnl, "Free_lbl_yi", "", 0, 286, 48);
    Free_lbl_xi = MakeLabel(Sub_pnl, "Free_lbl_xi", "", 50, 306, 80);
    Free_lbl_x = MakeLabel(Sub_pnl, "Free_lbl_x", "", 250, 306, 80);
    Free_lbl_x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Free_Bairitu_edt =
        MakeLengthRow(Sub_pnl, {0, 180, 190, 90, 284, 24}, 329, "Label_frame_size",
                      "【マウス入力枠のサイズ】", "Free_Bairitu_edt", 12, "Label_frame_size_unit");
    connect(Free_Bairitu_edt, &QLineEdit::editingFinished, this,
            [this] { Free_Bairitu_edtExit(); });
    // textEdited reports only what the user types, so the setText calls in FitMouseFrame and
    // Free_Bairitu_edtExit do not come back through this handler.
    connect(Free_Bairitu_edt, &QLineEdit::textEdited, this, [this] { Free_Bairitu_edtChange(); });
    LabelPosX = MakeLabel(Sub_pnl, "LabelPosX", "", 0, 354, 80);
    LabelPosY = MakeLabel(Sub_pnl, "LabelPosY", "", 82, 354, 80);
    LabelPosDeltaX = MakeLabel(Sub_pnl, "LabelPosDeltaX", "", 164, 354, 80);
    LabelPosDeltaY = MakeLabel(Sub_pnl, "LabelPosDeltaY", "", 246, 354, 80);
    Sub_pnl->hide();
}

std::vector<QWidget*> TZuzi_Free_frm::NumericEdits() const {
    return {Free_iti_x_edt,     Free_iti_y_edt,    Free_b_edt,
            Free_Bairitu_edt,   Free_muki_x_edt,   Free_muki_y_edt,
            Free_RefLength_edt, Free_RefWidth_edt, Free_hankei_edt};
}

void TZuzi_Free_frm::UpdateUnitLabels() {
    TObjectDialogFrame::UpdateUnitLabels();
    // The headings contain units, so they are rewritten together with the unit labels of the base
    // class.
    TTableCells headers(StringGrid1);
    PointGrid::SetCoordinateHeaders(headers, PointGrid::THeaderBrackets::Square);
    for (int row = 1; row <= ObjectDialogs::kFreeOutlineRows; ++row) {
        StringGrid1->SetCells(0, row, std::to_string(row));
    }
}

void TZuzi_Free_frm::DefaultColors(TColor& sunlit, TColor& shaded) const {
    // Without a colour setting the fixed greys are used, so a caller gets two usable colours
    // either way.
    sunlit = colors_ ? colors_->Free : kFreeDefaultSunlit;
    shaded = colors_ ? colors_->FreeShade : kFreeDefaultShaded;
}

// ---- showing and storing ----

void TZuzi_Free_frm::ShowShapePanels() {
    // The radio buttons, not the stored ShapeType, decide which panel is shown, so they must be
    // set before this is called. Exactly one of the three panels ends up visible. Leaving the
    // custom shape also closes the mouse panel, as it edits only the custom outline.
    const bool rectangle = RadioButton_Rectangle->isChecked();
    const bool parabola = RadioButton_Parabola->isChecked();
    Panel_Rectangle->setVisible(rectangle);
    Panel_Parabola->setVisible(parabola);
    Panel_CustomShape->setVisible(!rectangle && !parabola);
    if (rectangle || parabola) {
        SetMousePanelVisible(false);
    }
    Free_Mouse_btn->setEnabled(!rectangle && !parabola);
}

// Loads the selected object into the controls and must not run without one. The order matters
// twice: the radio buttons are set before ShowShapePanels reads them, and the grid is filled
// before GridToFrame copies it into the mouse frame.
void TZuzi_Free_frm::ShowKindFields() {
    Tfree& f = *Current();
    x_->Show();
    y_->Show();
    OutlineToGrid();
    direction_->Show();
    tilt_->Show();
    base_->Show();
    // A radius below the minimum is raised in the object itself, not just in the field, so merely
    // showing such an object alters it.
    if (f.Radius < Tfree::kMinRadius) {
        f.SetRadius(Tfree::kMinRadius);
    }
    radius_->Show();
    width_->Show();
    length_->Show();
    // setChecked does not emit clicked, so showing a ticked box does not run
    // CheckBox_RefScreenClick, which would switch the shape to the rectangle.
    CheckBox_RefScreen->setChecked(f.RefScreen);
    if (f.ShapeType == FREE_PARABOLA) {
        RadioButton_Parabola->setChecked(true);
    } else if (f.ShapeType == FREE_RECTANGLE) {
        RadioButton_Rectangle->setChecked(true);
    } else {
        RadioButton_Custom->setChecked(true);
    }
    ShowShapePanels();
    Free_3D_chk->setChecked(f.ThreeD);
    // An object that already has points opens with a closed outline, and FrameMove then draws no
    // rubber band from its last point.
    FrameInputCommon->Closed = f.PointCount > 0;
    FitMouseFrame();
    GridToFrame();
}

// Stores the outline, the shape and the two check boxes. The numeric values are missing on purpose
// of this split: their fields write to the object through their own Set closures.
void TZuzi_Free_frm::StoreKindChoices() {
    Tfree& f = *Current();
    // Runs for every shape, so the grid is handed to the object even while the parabola or the
    // rectangle is chosen.
    GridToOutline();
    f.ShapeType = RadioButton_Rectangle->isChecked()  ? FREE_RECTANGLE
                  : RadioButton_Parabola->isChecked() ? FREE_PARABOLA
                                                      : FREE_CUSTOM;
    f.ThreeD = Free_3D_chk->isChecked();
    f.RefScreen = CheckBox_RefScreen->isChecked();
}

// Gives a newly added object its starting values and brings the controls in line. The object is
// filled first, because each Show call reads its value back from it.
void TZuzi_Free_frm::ResetNewObject() {
    Tfree& f = *Current();
    // Stays raised while the cells are blanked. Otherwise a changed cell would start
    // CommitGridCell, with its preview refresh, on a half-reset object.
    filling_ = true;
    for (int row = 1; row <= ObjectDialogs::kFreeOutlineRows; ++row) {
        StringGrid1->SetCells(1, row, std::string());
        StringGrid1->SetCells(2, row, std::string());
    }
    // An empty outline means both a count of 0 and every slot set to kUnset; FrameToOutline clears
    // slots with the same marker.
    f.PointCount = 0;
    for (TPoint2& p : f.Outline) {
        p = TPoint2(Tfree::kUnset, Tfree::kUnset);
    }
    f.OriginX = 0.0;
    f.OriginY = 0.0;
    f.SetDirection(0.0);
    f.SetTilt(90.0);
    f.SetBaseHeight(0.0);
    f.Radius = 0.5f;
    f.Width = 10.0;
    f.Length = 10.0;
    x_->Show();
    y_->Show();
    direction_->Show();
    tilt_->Show();
    base_->Show();
    radius_->Show();
    width_->Show();
    length_->Show();
    RadioButton_Custom->setChecked(true);
    ShowShapePanels();
    ShowNameBox->setChecked(false);
    Free_3D_chk->setChecked(false);
    ReflectionBox->setChecked(false);
    CheckBox_RefScreen->setChecked(false);
    OwnColorBox->setChecked(false);
    f.IsOwnColor = false;
    FrameInputCommon->Closed = false;
    filling_ = false;
    DefaultColorsClick();
    FitMouseFrame();
    GridToFrame();
}

// Returns whether the current object may be used, with messages only on request. It checks the
// text in the grid rather than the stored outline, and only for the custom shape. With no object
// selected, or with a parabola or rectangle, there is nothing to check and it passes.
bool TZuzi_Free_frm::ValidateCurrentObject(bool showMessages) {
    if (Index() < 0 || !RadioButton_Custom->isChecked()) {
        return true;
    }
    TTableCells cells(StringGrid1);
    const ObjectDialogs::TFreeOutlineCheckResult check = ObjectDialogs::CheckFreeOutlineGrid(cells);
    const auto* ini = Translation::TransString().GetVesmiraIni();
    switch (check.Result) {
    case ObjectDialogs::TFreeOutlineCheck::Passed:
        return true;
    case ObjectDialogs::TFreeOutlineCheck::TooFewPoints:
        if (showMessages) {
            Message::TErrorDialog().Show(ini->CAD.OverThree);
        }
        return false;
    case ObjectDialogs::TFreeOutlineCheck::SameCoordinate:
        if (showMessages) {
            // The message names the two grid rows that the check found to share a coordinate.
            Message::TErrorDialog().Show(
                Localisation::FormatText(ini->Coordinate.SameCoordinate, check.RowA, check.RowB));
        }
        return false;
    }
    return true;
}

// ---- value fields ----

void TZuzi_Free_frm::Free_iti_x_edtExit() {
    // This and the exit handlers below only forward to the TFieldEdit of their row, so the rules
    // for accepting and storing a value stay in the specs made in BuildFields.
    x_->Exit();
}
void TZuzi_Free_frm::Free_iti_y_edtExit() {
    y_->Exit();
}
void TZuzi_Free_frm::Free_b_edtExit() {
    base_->Exit();
}
void TZuzi_Free_frm::Free_muki_x_edtExit() {
    direction_->Exit();
}
void TZuzi_Free_frm::Free_muki_y_edtExit() {
    tilt_->Exit();
}
void TZuzi_Free_frm::Free_hankei_edtExit() {
    radius_->Exit();
}
void TZuzi_Free_frm::Free_RefWidth_edtExit() {
    width_->Exit();
}
void TZuzi_Free_frm::Free_RefLength_edtExit() {
    length_->Exit();
}

// Follows a change of shape on screen. It does not write ShapeType itself; StoreKindChoices does
// that from the same buttons. The mouse frame is refilled only for the custom shape, the one it
// can edit.
void TZuzi_Free_frm::RadioButton_ShapeClick() {
    ShowShapePanels();
    RefreshPreview();
    if (RadioButton_Custom->isChecked()) {
        GridToFrame();
    }
}

// A reflection screen goes with the rectangle, so ticking the box selects that shape and runs the
// shape handler directly. Unticking leaves the chosen shape as it is.
void TZuzi_Free_frm::CheckBox_RefScreenClick() {
    if (CheckBox_RefScreen->isChecked()) {
        RadioButton_Rectangle->setChecked(true);
        RadioButton_ShapeClick();
    } else {
        RefreshPreview();
    }
}

// ---- the outline grid ----

void TZuzi_Free_frm::OutlineToGrid() {
    // The old flag is put back instead of being cleared, so a call made while a commit is already
    // under way does not lift the outer guard early.
    const bool was = committing_;
    committing_ = true;
    TTableCells cells(StringGrid1);
    ObjectDialogs::FreeOutlineToGrid(*Current(), cells);
    committing_ = was;
}

void TZuzi_Free_frm::GridToOutline() {
    // With no object selected there is nowhere to store the outline, and the grid is left as it
    // is.
    if (Tfree* f = Current()) {
        TTableCells cells(StringGrid1);
        ObjectDialogs::FreeGridToOutline(cells, *f);
    }
}

// Takes over one edited cell. Any cell that the commit helper rewrites fires itemChanged again,
// and the raised flag stops that from starting a second commit.
void TZuzi_Free_frm::CommitGridCell(int col, int row) {
    Tfree* f = Current();
    if (!f) {
        return;
    }
    const bool was = committing_;
    committing_ = true;
    TTableCells cells(StringGrid1);
    ObjectDialogs::CommitFreeOutlineCell(cells, col, row, *f);
    committing_ = was;
    // Only the outermost call refreshes the preview and the mouse frame; a nested one leaves both
    // to its caller.
    if (!committing_) {
        RefreshPreview();
        GridToFrame();
    }
}

// Takes over the whole grid after a paste, an inserted row or a deleted row, whose single cell
// changes were held back. It ends by clearing committing_, not restoring it, so callers lower
// their own guard first and do not rely on it afterwards.
void TZuzi_Free_frm::RecommitGrid() {
    Tfree* f = Current();
    if (!f) {
        return;
    }
    committing_ = true;
    TTableCells cells(StringGrid1);
    ObjectDialogs::RecommitFreeOutlineGrid(cells, *f);
    committing_ = false;
    RefreshPreview();
    GridToFrame();
}

void TZuzi_Free_frm::ShowCellEditor(int col, int row) {
    QTableWidgetItem* cell = StringGrid1->item(row, col);
    if (!cell) {
        return;
    }
    StringGrid1->editItem(cell);
    // The editor opened by editItem is a child of the viewport, so it is looked up there. Removing
    // the filter first keeps it to one installation per editor. Being installed last, it sees a
    // key before the filters already on the editor.
    for (QLineEdit* editor : StringGrid1->viewport()->findChildren<QLineEdit*>()) {
        editor->removeEventFilter(cellKeys_);
        editor->installEventFilter(cellKeys_);
    }
}

// Returns the grid row of the current data cell. 0 is free to mean none, since row 0 is the
// heading row; a cursor in the number column also gives 0.
int TZuzi_Free_frm::CurrentDataRow() const {
    const int row = StringGrid1->Row();
    const int col = StringGrid1->Col();
    return row >= 1 && col >= 1 ? row : 0;
}

void TZuzi_Free_frm::PasteItemClick() {
    if (CurrentDataRow() == 0) {
        return;
    }
    // A pasted block changes many cells. With the guard up they are written without a commit each,
    // and RecommitGrid then processes them once: a block of 4 rows by 2 columns gives one refresh,
    // not up to eight.
    committing_ = true;
    PasteGridFromClipboard(StringGrid1);
    committing_ = false;
    RecommitGrid();
}

void TZuzi_Free_frm::InsertItemClick() {
    const int row = CurrentDataRow();
    if (row == 0) {
        return;
    }
    TTableCells cells(StringGrid1);
    // The question appears only when the insertion would lose text. Any answer but yes returns
    // before the grid is touched.
    if (ObjectDialogs::FreeOutlineInsertDropsText(cells) &&
        Message::TConfirmDialog().Show(UnescapeNewlines(
            Translation::TransString().GetVesmiraIni()->Message.Check)) != Message::mrYes) {
        return;
    }
    committing_ = true;
    ObjectDialogs::InsertFreeOutlineRow(cells, row);
    committing_ = false;
    RecommitGrid();
}

void TZuzi_Free_frm::DeleteItemClick() {
    const int row = CurrentDataRow();
    if (row == 0) {
        return;
    }
    // The rows move up under the guard, so no commit sees a partly shifted outline.
    committing_ = true;
    DeleteGridRow(StringGrid1, row);
    committing_ = false;
    RecommitGrid();
}

// ---- the mouse frame ----

void TZuzi_Free_frm::SetMousePanelVisible(bool visible) {
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    Sub_pnl->setVisible(visible);
    // The overlay is created at the first opening and kept for later ones. Its paint callback is
    // set before show, so the first paint already has it.
    if (visible && !overlay_) {
        overlay_ = new TdkCustomTransparentForm(this, FrameInputCommon);
        overlay_->setObjectName(QStringLiteral("FrameInputOverlay"));
        overlay_->TransparentColorValue = kOverlayKey;
        overlay_->OnPaint = [this](QObject*) { PaintOverlay(); };
        overlay_->show();
    }
    if (!visible) {
        // Forgets the rubber band when the panel closes, so reopening it does not draw a line to
        // the old pointer position.
        bandShown_ = false;
    }
    Free_Mouse_btn->setText(
        QString::fromStdString(visible ? common.MouseInputClose : common.MouseInputOpen));
    setFixedSize(visible ? kWideWidth : kNarrowWidth, kFormHeight);
    if (visible) {
        FrameInputCommon->update();
    }
}

void TZuzi_Free_frm::Free_Mouse_btnClick() {
    SetMousePanelVisible(!Sub_pnl->isVisible());
}

// Sets the scale and the four edge labels for a square frame centred on X = 0 and standing on Y =
// 0. A size of 10 gives X from -5 to 5 and Y from 0 to 10. It leaves frameSize_ alone, so it can
// also try out a size that is still being typed.
void TZuzi_Free_frm::ApplyMouseFrameSize(double size) {
    const auto& units = GlobalUnitConverter();
    FrameInputCommon->SetScale(size);
    Free_lbl_x->setText(QString::fromStdString(units.LengthToString(size / 2.0)));
    Free_lbl_xi->setText(QString::fromStdString(units.LengthToString(-size / 2.0)));
    Free_lbl_y->setText(QString::fromStdString(units.LengthToString(size)));
    Free_lbl_yi->setText(QString::fromStdString(units.LengthToString(0.0)));
}

// Chooses a frame size for the current outline and makes it the accepted one. Callers follow it
// with GridToFrame, so that the points are placed again at the new scale.
void TZuzi_Free_frm::FitMouseFrame() {
    frameSize_ = ObjectDialogs::FitFreeFrameSize(Current());
    Free_Bairitu_edt->setText(
        QString::fromStdString(GlobalUnitConverter().LengthToString(frameSize_)));
    ApplyMouseFrameSize(frameSize_);
}

void TZuzi_Free_frm::Free_Bairitu_edtExit() {
    const auto& units = GlobalUnitConverter();
    const std::string text = Free_Bairitu_edt->text().toStdString();
    if (units.IsValidLength(text) && !text.empty()) {
        const double size = units.StringToLength(text);
        // Both limits are accepted. Only a size that passes here becomes frameSize_, the value the
        // edit falls back to.
        if (size >= ObjectDialogs::kFreeFrameMinSize && size <= ObjectDialogs::kFreeFrameMaxSize) {
            frameSize_ = size;
            ApplyMouseFrameSize(frameSize_);
            GridToFrame();
        }
    }
    // Runs in every case: an accepted size is rewritten in the converter's format, and a refused
    // one is replaced by the last accepted size.
    Free_Bairitu_edt->setText(QString::fromStdString(units.LengthToString(frameSize_)));
}

// Follows the typing: a valid size rescales the frame at once, but frameSize_ is not updated until
// the edit is left.
void TZuzi_Free_frm::Free_Bairitu_edtChange() {
    const auto& units = GlobalUnitConverter();
    const std::string text = Free_Bairitu_edt->text().toStdString();
    // An emptied edit is taken as the start of a new entry, so neither its colour nor the frame
    // changes.
    if (text.empty()) {
        return;
    }
    // Text that is not a length becomes -1.0, so the one range test below decides both cases.
    const double size = units.IsValidLength(text) ? units.StringToLength(text) : -1.0;
    const bool valid =
        size >= ObjectDialogs::kFreeFrameMinSize && size <= ObjectDialogs::kFreeFrameMaxSize;
    SetEditValidColor(Free_Bairitu_edt, valid);
    if (valid) {
        ApplyMouseFrameSize(size);
        GridToFrame();
    }
}

// Rebuilds the frame's points from the cells, never the other way round. Anything that changes the
// grid without a later call here leaves the frame showing the old outline.
void TZuzi_Free_frm::GridToFrame() {
    const TTableCells cells(StringGrid1);
    ObjectDialogs::OutlineGridToFrame(cells, ObjectDialogs::kFreeOutlineGrid, *FrameInputCommon,
                                      true);
    FrameInputCommon->update();
}

void TZuzi_Free_frm::FrameToOutline() {
    Tfree* f = Current();
    if (!f) {
        return;
    }
    // The first closure stores a point in its slot, the second marks a slot as unset. The grid is
    // then refilled from the object, so all three copies agree after a click.
    ObjectDialogs::OutlineFrameToStore(
        *FrameInputCommon, ObjectDialogs::kFreeOutlineGrid, true, f->PointCount,
        [f](int i, const TPoint2& p) { f->Outline[static_cast<std::size_t>(i)] = p; },
        [f](int i) {
            f->Outline[static_cast<std::size_t>(i)] = TPoint2(Tfree::kUnset, Tfree::kUnset);
        });
    OutlineToGrid();
}

void TZuzi_Free_frm::FrameClick(int x, int y, bool left) {
    Tfree* f = Current();
    // Clicks count only for the custom shape of a selected object, so a stray one cannot alter the
    // outline kept behind a parabola or rectangle.
    if (!f || !RadioButton_Custom->isChecked()) {
        return;
    }
    ObjectDialogs::OutlineFrameClick(*FrameInputCommon, x, y, left, ObjectDialogs::kFreeOutlineGrid,
                                     f->PointCount);
    FrameToOutline();
    RefreshPreview();
    FrameInputCommon->update();
}

// Shows the pointer position in model units for any shape. The rubber band and the distances from
// the last point follow only for the custom shape.
void TZuzi_Free_frm::FrameMove(int x, int y) {
    float mx = 0.0f;
    float my = 0.0f;
    FrameInputCommon->ScreenToModel(TPoint{x, y}, mx, my, true);
    const auto& units = GlobalUnitConverter();
    LabelPosX->setText(QStringLiteral("X = ") + QString::fromStdString(units.LengthToString(mx)));
    LabelPosY->setText(QStringLiteral("Y = ") + QString::fromStdString(units.LengthToString(my)));
    const TFrameInputCommon& frame = *FrameInputCommon;
    if (!RadioButton_Custom->isChecked()) {
        return;
    }
    // A band is drawn only while another point can follow: there is a point to start from, the
    // outline is open and the point limit is not reached.
    const bool band = !frame.Points.empty() && !frame.Closed &&
                      static_cast<int>(frame.Points.size()) < Tfree::kMaxPoints;
    // Testing bandShown_ as well gives one more update when the band ends, which wipes the last
    // line. After that both are false and further moves leave the overlay alone.
    if (band || bandShown_) {
        bandShown_ = band;
        bandEnd_ = TPoint{x, y};
        if (overlay_) {
            overlay_->UpdateMarks();
        }
    }
    // Distances need a last point of an open outline. With that point at (1, 2) and the pointer at
    // (3, 1.5), the labels show 2 and -0.5.
    if (frame.Points.empty() || frame.Closed) {
        LabelPosDeltaX->clear();
        LabelPosDeltaY->clear();
        return;
    }
    float lx = 0.0f;
    float ly = 0.0f;
    frame.ScreenToModel(frame.LastPoint, lx, ly, true);
    LabelPosDeltaX->setText(QString::fromUtf8("ΔX = ") +
                            QString::fromStdString(units.LengthToString(mx - lx)));
    LabelPosDeltaY->setText(QString::fromUtf8("ΔY = ") +
                            QString::fromStdString(units.LengthToString(my - ly)));
}

void TZuzi_Free_frm::FrameLeave() {
    LabelPosX->clear();
    LabelPosY->clear();
    LabelPosDeltaX->clear();
    LabelPosDeltaY->clear();
    // The flag is lowered before the update, so the repaint clears the overlay without drawing the
    // line again.
    if (bandShown_) {
        bandShown_ = false;
        if (overlay_) {
            overlay_->UpdateMarks();
        }
    }
}

void TZuzi_Free_frm::PaintOverlay() {
    // Called only from the overlay's own OnPaint, so overlay_ exists here. The surface is cleared
    // on each paint, and with no band to show that clearing alone removes the old line.
    overlay_->BeginOverlayPaint();
    TCanvas& canvas = *overlay_->GetOverlayCanvas();
    overlay_->ClearOverlay();
    if (bandShown_ && !FrameInputCommon->Points.empty()) {
        TPoint last = FrameInputCommon->LastPoint;
        DrawRubberBandLine(canvas, FrameInputCommon->LastPoint, bandEnd_, last);
    }
    overlay_->EndOverlayPaint();
}

bool TZuzi_Free_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrameInputCommon && event->type() == QEvent::Leave) {
        // The event is only observed: it still goes on to the base class, like those of the other
        // watched controls.
        FrameLeave();
    }
    return TObjectDialogFrame::eventFilter(watched, event);
}
