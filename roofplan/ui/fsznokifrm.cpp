/*
 * Edits one wing's roof shape, overhangs and slopes on a private copy of the wing. The constructor
 * loads working values from the copy, builds and binds the widgets, then sets the two check boxes
 * and calls their handlers to bring the dependent widgets into line. While the dialog is open, the
 * bound fields change the working values and not the copy. Commit writes the copy in one go,
 * reading overhangs and slopes back from the edits, and then accepts. A wing without a shape of
 * its own is marked by HUS_NONE, and the plan's default is shown in its place.
 */
#include "roofplan/ui/fsznokifrm.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "roofplan/ui/roofshapebuttons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace FF = FaceItemFields;

namespace {
namespace fsznokifrm_detail {

// The flat side may reach 100 m and the gable side 99 m. Each bound is used twice in BindFields,
// in the setter and in the range, and the two must agree.
constexpr double kNokiMaxFlat = 100.0;
constexpr double kNokiMaxGable = 99.0;

double NokiLimit(double v, double hi) {
    return std::clamp(v, 0.0, hi);
}

} // namespace fsznokifrm_detail
} // namespace

TFsz_Noki_frm::TFsz_Noki_frm(QWidget* owner, bool startInMetres, double planUnit,
                             int32_t defaultShape, const THus_child& subRoof)
    : TTwinFieldDialog(owner, planUnit), copy_(subRoof) {
    setObjectName(QStringLiteral("TFsz_Noki_frm"));
    ApplyUiFont(this);
    // A stored shape outside HUS_KIRITUMA to HUS_IRIMOYA counts as no own shape. The tests
    // ownShape_ >= 0 further down rely on HUS_NONE being negative.
    ownShape_ = copy_.RoofShape >= HUS_KIRITUMA && copy_.RoofShape <= HUS_IRIMOYA
                    ? copy_.RoofShape
                    : static_cast<int32_t>(HUS_NONE);
    // The default must be a real shape, since OwnShapeClicked presses its button; anything out of
    // range becomes HUS_KIRITUMA.
    defaultShape_ = defaultShape >= HUS_KIRITUMA && defaultShape <= HUS_IRIMOYA
                        ? defaultShape
                        : static_cast<int32_t>(HUS_KIRITUMA);
    overhang1_ = copy_.EaveWidth1;
    overhang2_ = copy_.EaveWidth2;
    // Slopes are brought into the permitted range on loading, so the fields start from the clamped
    // value even if the wing held another.
    slope1_ = FF::ClampHouseSlope(copy_.RoofTilt);
    slope2_ = FF::ClampHouseSlope(copy_.RoofTiltRight);
    Build(startInMetres);
    Translation::Translate("TFsz_Noki_frm", this);
    if (!Platform::IsJapaneseEdition()) {
        // Label11 and Label12 have no member pointers, so they are looked up by the object names
        // given in Build. The lookup therefore has to follow Build.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 edt_keisha_sun, edt_keisha2_sun, Label3, Label15,
                 findChild<QLabel*>(QStringLiteral("Label11")),
                 findChild<QLabel*>(QStringLiteral("Label12"))}) {
            w->hide();
        }
    }
    SetUnitLabel();
    SetUnitLabels({findChild<QLabel*>(QStringLiteral("lbl_Edt_nokide_hira_m_unit")),
                   findChild<QLabel*>(QStringLiteral("lbl_Edt_nokide_tuma_m_unit"))});
    AlignEdits();

    // What the form does when it is shown: the shape buttons, the two boxes
    // and every field from the working values.
    shapes_->EnableAll(true);
    shapes_->Press(ownShape_ >= 0 ? ownShape_ : defaultShape_);
    // setChecked does not emit clicked, which is the signal Build connects, so the handler is
    // called by hand here and again for kobetu_CB.
    kobetu_keijo_CB->setChecked(ownShape_ >= 0);
    OwnShapeClicked();
    kobetu_CB->setChecked(copy_.OwnEaves);
    OwnEavesClicked();
    FillFields();
    adjustSize();
    // Fixed after translation and after the sun widgets are hidden, because the size hint depends
    // on both.
    setFixedSize(sizeHint());
}

TFsz_Noki_frm::~TFsz_Noki_frm() = default;

void TFsz_Noki_frm::Build(bool startInMetres) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("副屋根詳細設定"));
    auto* down = new QVBoxLayout(this);

    auto* shapeRow = new QHBoxLayout();
    down->addLayout(shapeRow);
    shapeRow->addWidget(MakeLabel(this, "Label1", "【屋根形状】", 0, 0, 0));
    shapes_ = new TRoofShapeButtons(this, "ToolBar",
                                    {{"Tlbt_1", "切妻"},
                                     {"Tlbt_2", "寄棟"},
                                     {"Tlbt_3", "方形"},
                                     {"Tlbt_5", "片流れ"},
                                     {"Tlbt_10", "入母屋"}},
                                    5, 15);
    ToolBar = shapes_->Row();
    const auto& buttons = shapes_->Buttons();
    // The indexes follow the order of the table passed to TRoofShapeButtons; reordering that table
    // means reordering these assignments.
    Tlbt_1 = buttons[0], Tlbt_2 = buttons[1], Tlbt_3 = buttons[2], Tlbt_5 = buttons[3],
    Tlbt_10 = buttons[4];
    shapeRow->addWidget(ToolBar);
    kobetu_keijo_CB = MakeCheckBox(this, "kobetu_keijo_CB", "屋根形状 個別設定", 0, 0, 0);
    shapeRow->addWidget(kobetu_keijo_CB);
    shapeRow->addStretch(1);

    kobetu_CB = MakeCheckBox(this, "kobetu_CB", "軒出、勾配 個別設定", 0, 0, 0);
    down->addWidget(kobetu_CB);
    auto* across = new QHBoxLayout();
    down->addLayout(across);

    kobetu_pnl = new QWidget(this);
    kobetu_pnl->setObjectName(QStringLiteral("kobetu_pnl"));
    auto* own = new QVBoxLayout(kobetu_pnl);
    own->setContentsMargins(0, 0, 0, 0);
    own->addWidget(MakeLabel(kobetu_pnl, "Label2", "【軒出】", 0, 0, 0));
    std::vector<TRowEdits> rows;
    own->addWidget(MakeTwinBlock(kobetu_pnl, "edt_m1_pnl", "edt_p1_pnl",
                                 {{"Label4", "平側", "Edt_nokide_hira_m", "Edt_nokide_hira_p"},
                                  {"Label5", "妻側", "Edt_nokide_tuma_m", "Edt_nokide_tuma_p"}},
                                 rows, &edt_m1_pnl, &edt_p1_pnl));
    // MakeTwinBlock fills rows in table order: 0 is the flat side, 1 the gable side. The slope
    // rows below follow the same order.
    Edt_nokide_hira_m = rows[0].Metres, Edt_nokide_hira_p = rows[0].Modules;
    Edt_nokide_tuma_m = rows[1].Metres, Edt_nokide_tuma_p = rows[1].Modules;
    for (QLineEdit* e : {Edt_nokide_hira_p, Edt_nokide_tuma_p}) {
        e->setMaxLength(12);
    }

    own->addWidget(MakeLabel(kobetu_pnl, "Label6", "【屋根勾配】", 0, 0, 0));
    std::vector<TSlopeEdits> slopes;
    MakeSlopeRows(kobetu_pnl, own,
                  {{"Label7", "平側", "edt_keisha_deg", "Label9", "Label3", "edt_keisha_sun",
                    "Label11"},
                   {"Label8", "妻側", "edt_keisha2_deg", "Label10", "Label15", "edt_keisha2_sun",
                    "Label12"}},
                  slopes);
    edt_keisha_deg = slopes[0].Degrees, edt_keisha_sun = slopes[0].Sun, Label3 = slopes[0].SunLabel;
    edt_keisha2_deg = slopes[1].Degrees, edt_keisha2_sun = slopes[1].Sun,
    Label15 = slopes[1].SunLabel;
    own->addStretch(1);
    across->addWidget(kobetu_pnl, 1);

    auto* side = new QVBoxLayout();
    across->addLayout(side);
    MakeUnitButtons(this, side, startInMetres);
    side->addStretch(1);
    Btn_OK = MakeButton(this, "Btn_OK", "O K", 0, 0, 75);
    Btn_Cancel = MakeButton(this, "Btn_Cancel", "キャンセル", 0, 0, 75);
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        button->setMinimumWidth(75);
        side->addWidget(button);
    }
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Commit(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(kobetu_keijo_CB, &QCheckBox::clicked, this, [this] { OwnShapeClicked(); });
    connect(kobetu_CB, &QCheckBox::clicked, this, [this] { OwnEavesClicked(); });
    // The flag is false for the panel of metre edits and true for the panel of module edits. The
    // list must be set before the constructor reaches OwnEavesClicked, which applies the unit
    // mode.
    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}};
    BindFields();
}

void TFsz_Noki_frm::BindFields() {
    // One working value in metres stands behind both edits of a pair, so metres and plan modules
    // cannot hold different overhangs. The setter clamps as well as the range: 120 on the flat
    // side is stored as 100.
    BindTwin(
        Edt_nokide_hira_m, Edt_nokide_hira_p, [this] { return overhang1_; },
        [this](double v) {
            overhang1_ = fsznokifrm_detail::NokiLimit(v, fsznokifrm_detail::kNokiMaxFlat);
        },
        [] {
            return FF::TRange{0.0, fsznokifrm_detail::kNokiMaxFlat};
        });
    BindTwin(
        Edt_nokide_tuma_m, Edt_nokide_tuma_p, [this] { return overhang2_; },
        [this](double v) {
            overhang2_ = fsznokifrm_detail::NokiLimit(v, fsznokifrm_detail::kNokiMaxGable);
        },
        [] {
            return FF::TRange{0.0, fsznokifrm_detail::kNokiMaxGable};
        });
    BindSlope(edt_keisha_deg, edt_keisha_sun, &slope1_);
    BindSlope(edt_keisha2_deg, edt_keisha2_sun, &slope2_);
}

void TFsz_Noki_frm::OwnShapeClicked() {
    // All buttons are enabled first, because an earlier pass may have left just the pressed one
    // enabled. Ticking the box leaves the default shape pressed as the starting choice; clearing
    // it returns to the default and locks the row.
    shapes_->EnableAll(true);
    if (!kobetu_keijo_CB->isChecked()) {
        shapes_->Press(defaultShape_);
        shapes_->EnableOnlyPressed();
    }
}

void TFsz_Noki_frm::OwnEavesClicked() {
    kobetu_pnl->setEnabled(kobetu_CB->isChecked());
    // The unit mode is applied again after the whole panel has been switched on or off.
    ApplyUnitMode();
}

void TFsz_Noki_frm::Commit() {
    TakeFocusedField();
    // With the box clear, HUS_NONE is stored although the default's button is pressed, so the wing
    // goes on following the plan. With it ticked, the pressed button counts, even if it is still
    // the default; if none is pressed, the shape the wing came with stays.
    int32_t shape = HUS_NONE;
    if (kobetu_keijo_CB->isChecked()) {
        const int pressed = shapes_->Pressed();
        shape = pressed >= 0 ? pressed : ownShape_;
    }
    // The overhangs as the metre edits show them, the slopes as the degree
    // edits show them.
    const auto& units = GlobalUnitConverter();
    // Parsing the text stores the overhang at the precision the edit displays, not the finer value
    // overhang1_ may hold, for instance after an entry in plan modules.
    const double flat = units.StringToLength(Edt_nokide_hira_m->text().toStdString());
    const double gable = units.StringToLength(Edt_nokide_tuma_m->text().toStdString());
    copy_.SetRoofShape(shape);
    copy_.SetEaveWidth1(flat);
    copy_.SetEaveWidth2(gable);
    copy_.SetRoofTilt(ShownSlope(edt_keisha_deg));
    copy_.SetRoofTiltRight(ShownSlope(edt_keisha2_deg));
    // Overhangs and slopes are written whether or not the box is ticked; this flag alone records
    // whether they are the wing's own.
    copy_.OwnEaves = kobetu_CB->isChecked();
    accept();
}
