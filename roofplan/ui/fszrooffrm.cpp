/*
 * Edits the roof of a house: main and sub roof shape, three slopes, eave height and two eave
 * overhangs. The dialog works on its own copy of the house. Build makes the widgets and BindFields
 * ties the edits to entries of values_, which the constructor fills from the copy before
 * FillFields shows them. On OK, Commit writes the pressed shapes and the shown texts into the copy
 * and accepts only if the resulting roof fits the outline.
 */
#include "roofplan/ui/fszrooffrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "roofplan/ui/roofshapebuttons.h"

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
namespace fszrooffrm_detail {

// Upper ends of the ranges BindFields gives the eave height, the flat-side overhang and the
// gable-side overhang; the lower end is 0 for each.
constexpr double kRoofMaxHeight = 10000.0;
constexpr double kRoofMaxFlat = 100.0;
constexpr double kRoofMaxGable = 99.0;

// A shape outside HUS_KIRITUMA to HUS_IRIMOYA, both included, becomes HUS_KIRITUMA, so the dialog
// starts from a shape within that range.
int32_t ShapeOrGable(int32_t shape) {
    return shape >= HUS_KIRITUMA && shape <= HUS_IRIMOYA ? shape
                                                         : static_cast<int32_t>(HUS_KIRITUMA);
}

} // namespace fszrooffrm_detail
} // namespace

TFsz_roof_frm::TFsz_roof_frm(QWidget* owner, const THouse& house, double planUnit,
                             bool startInMetres, bool subRoof)
    : TTwinFieldDialog(owner, planUnit), copy_(std::make_unique<THouse>(house)),
      subRoof_(subRoof) {
    setObjectName(QStringLiteral("TFsz_roof_frm"));
    ApplyUiFont(this);
    Build(startInMetres);
    // Runs after Build, because the widgets have to exist before their texts can be translated.
    Translation::Translate("TFsz_roof_frm", this);
    // Commit reads this enabled state to decide whether the sub roof's shape is written.
    ToolBar1->setEnabled(subRoof_);
    mainShape_ = fszrooffrm_detail::ShapeOrGable(copy_->GetRoofShape());
    if (subRoof_) {
        subShape_ = fszrooffrm_detail::ShapeOrGable(copy_->Plan.sub_roof_shape);
    }
    // The lengths are taken as the house holds them, while the tilts are clamped first. Build has
    // already bound the edits, but the bindings hold addresses into values_ and so read what is
    // stored here.
    values_[kHeight] = copy_->EaveHeight;
    values_[kFlat] = copy_->EaveWidth1;
    values_[kGable] = copy_->EaveWidth2;
    values_[kTilt] = FF::ClampHouseSlope(copy_->RoofTilt);
    values_[kLeftTilt] = FF::ClampHouseSlope(copy_->RoofTiltLeft);
    values_[kRightTilt] = FF::ClampHouseSlope(copy_->RoofTiltRight);
    // The sun edits and their labels are only hidden, not removed: they stay bound, and Commit
    // reads the degree edits alone, so the result is the same in both editions. The names must
    // match those given in Build, since the result of findChild is used without a check.
    if (!Platform::IsJapaneseEdition()) {
        for (const char* name : {"edt_keisha_sun", "edt_keisha1_sun", "edt_keisha2_sun", "Label1",
                                 "Label6", "Label7", "Label12", "Label13", "Label14"}) {
            findChild<QWidget*>(QString::fromUtf8(name))->hide();
        }
    }
    SetUnitLabel();
    SetUnitLabels({findChild<QLabel*>(QStringLiteral("lbl_Edt_nokidaka_m_unit")),
                   findChild<QLabel*>(QStringLiteral("lbl_Edt_nokide_hira_m_unit")),
                   findChild<QLabel*>(QStringLiteral("lbl_Edt_nokide_tuma_m_unit"))});
    AlignEdits();

    // What the form does when it is shown.
    mainShapes_->EnableAll(true);
    mainShapes_->Press(mainShape_);
    subShapes_->EnableAll(subRoof_);
    // -1 stands for no shape, so a house without a sub roof shows none as pressed.
    subShapes_->Press(subRoof_ ? subShape_ : -1);
    FillFields();
    adjustSize();
    // Fixed last, since hidden widgets take no room in a layout and the fields are filled by now.
    setFixedSize(sizeHint());
}

// copy_ owns its THouse through a unique_ptr, and deleting it needs the complete type, which is
// known here.
TFsz_roof_frm::~TFsz_roof_frm() = default;

void TFsz_roof_frm::Build(bool startInMetres) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("屋根形状設定"));
    auto* down = new QVBoxLayout(this);

    auto* shapes = new QGridLayout();
    down->addLayout(shapes);
    shapes->addWidget(MakeLabel(this, "Label4", "【屋根形状 (主)】", 0, 0, 0), 0, 0);
    mainShapes_ = new TRoofShapeButtons(this, "ToolBar",
                                        {{"Tlbt_1", "主：切妻"},
                                         {"Tlbt_2", "主：寄棟"},
                                         {"Tlbt_3", "主：方形"},
                                         {"Tlbt_4", "主：片流れ"},
                                         {"Tlbt_7", "主：入母屋"}},
                                        0, 10);
    ToolBar = mainShapes_->Row();
    shapes->addWidget(ToolBar, 0, 1);
    shapes->addWidget(MakeLabel(this, "Label11", "【屋根形状 (副)】", 0, 0, 0), 1, 0);
    subShapes_ = new TRoofShapeButtons(this, "ToolBar1",
                                       {{"Tlbt1_c", "副：切妻"},
                                        {"Tlbt2_c", "副：寄棟"},
                                        {"Tlbt3_c", "副：方形"},
                                        {"Tlbt4_c", "副：片流れ"},
                                        {"Tlbt_5", "副：入母屋"}},
                                       5, 15);
    ToolBar1 = subShapes_->Row();
    shapes->addWidget(ToolBar1, 1, 1);
    shapes->setColumnStretch(2, 1);
    // The buttons come back in the order of the list above, so the fifth main button is Tlbt_7 and
    // the fifth sub button is Tlbt_5.
    const auto& main = mainShapes_->Buttons();
    Tlbt_1 = main[0], Tlbt_2 = main[1], Tlbt_3 = main[2], Tlbt_4 = main[3], Tlbt_7 = main[4];
    const auto& sub = subShapes_->Buttons();
    Tlbt1_c = sub[0], Tlbt2_c = sub[1], Tlbt3_c = sub[2], Tlbt4_c = sub[3], Tlbt_5 = sub[4];

    down->addWidget(MakeLabel(this, "Label41", "【屋根勾配】", 0, 0, 0));
    std::vector<TSlopeEdits> slopes;
    MakeSlopeRows(this, down,
                  {{"Label3", "平側 (傾斜角)", "edt_keisha_deg", "Label15", "Label1",
                    "edt_keisha_sun", "Label12"},
                   {"Label5", "妻側 (左傾斜角)", "edt_keisha1_deg", "Label16", "Label6",
                    "edt_keisha1_sun", "Label13"},
                   {"Label8", "妻側 (右傾斜角)", "edt_keisha2_deg", "Label17", "Label7",
                    "edt_keisha2_sun", "Label14"}},
                  slopes);
    // The entries of slopes follow the order of the rows above: flat side, gable side left, gable
    // side right. Reordering the rows means changing these indices and the tilts bound in
    // BindFields.
    edt_keisha_deg = slopes[0].Degrees, edt_keisha_sun = slopes[0].Sun, Label1 = slopes[0].SunLabel;
    edt_keisha1_deg = slopes[1].Degrees, edt_keisha1_sun = slopes[1].Sun,
    Label6 = slopes[1].SunLabel;
    edt_keisha2_deg = slopes[2].Degrees, edt_keisha2_sun = slopes[2].Sun,
    Label7 = slopes[2].SunLabel;

    auto* across = new QHBoxLayout();
    down->addLayout(across);
    std::vector<TRowEdits> rows;
    across->addWidget(
        MakeTwinBlock(this, "edt_m1_pnl", "edt_p1_pnl",
                      {{"Label2", "【軒高】", "Edt_nokidaka_m", "Edt_nokidaka_p"},
                       {"Label37", "【軒出】", nullptr, nullptr},
                       {"Label9", "平側 (軒出１)", "Edt_nokide_hira_m", "Edt_nokide_hira_p"},
                       {"Label10", "妻側 (軒出２)", "Edt_nokide_tuma_m", "Edt_nokide_tuma_p"}},
                      rows, &edt_m1_pnl, &edt_p1_pnl),
        1, Qt::AlignTop);
    // The heading row without edits also takes an entry, rows[1], so the two overhangs are rows[2]
    // and rows[3].
    Edt_nokidaka_m = rows[0].Metres, Edt_nokidaka_p = rows[0].Modules;
    Edt_nokide_hira_m = rows[2].Metres, Edt_nokide_hira_p = rows[2].Modules;
    Edt_nokide_tuma_m = rows[3].Metres, Edt_nokide_tuma_p = rows[3].Modules;
    for (QLineEdit* e : {Edt_nokidaka_p, Edt_nokide_hira_p, Edt_nokide_tuma_p}) {
        e->setMaxLength(12);
    }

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
    // The flag is true for the panel with the module edits and false for the one with the metre
    // edits.
    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}};
    // Has to come last, as it binds edits that are assigned above.
    BindFields();
}

void TFsz_roof_frm::BindFields() {
    const struct {
        QLineEdit* modules;
        QLineEdit* metres;
        int value;
        FF::TRange range;
    } lengths[] = {
        {Edt_nokidaka_p, Edt_nokidaka_m, kHeight, {0.0, fszrooffrm_detail::kRoofMaxHeight, true}},
        {Edt_nokide_hira_p, Edt_nokide_hira_m, kFlat, {0.0, fszrooffrm_detail::kRoofMaxFlat}},
        {Edt_nokide_tuma_p, Edt_nokide_tuma_m, kGable, {0.0, fszrooffrm_detail::kRoofMaxGable}}};
    for (const auto& l : lengths) {
        // The bindings outlive this function, so they capture the address of the entry in values_
        // and copies of the limits, not references into the local table. The entries of values_
        // must therefore stay where they are for the life of the dialog.
        double* v = &values_[l.value];
        const double hi = l.range.Hi;
        const FF::TRange range = l.range;
        BindTwin(
            l.metres, l.modules, [v] { return *v; },
            [v, hi](double x) { *v = std::clamp(x, 0.0, hi); }, [range] { return range; });
    }
    // The degree and the sun edit of a row share one tilt in values_, so they are two views of the
    // same slope.
    BindSlope(edt_keisha_deg, edt_keisha_sun, &values_[kTilt]);
    BindSlope(edt_keisha1_deg, edt_keisha1_sun, &values_[kLeftTilt]);
    BindSlope(edt_keisha2_deg, edt_keisha2_sun, &values_[kRightTilt]);
}

void TFsz_roof_frm::Commit() {
    // Must precede the reading below, so that an entry still being typed in the focused field is
    // taken first.
    TakeFocusedField();
    // With no button pressed, the shape chosen in the constructor or by an earlier OK is kept.
    if (mainShapes_->Pressed() >= 0) {
        mainShape_ = mainShapes_->Pressed();
    }
    const bool subs = ToolBar1->isEnabled();
    if (subs && subShapes_->Pressed() >= 0) {
        subShape_ = subShapes_->Pressed();
    }
    // Lengths as the metre edits show them, tilts as the degree edits show
    // them.
    const auto& units = GlobalUnitConverter();
    // Reads the text and not values_, so the house gets the figure the user saw: an edit showing
    // 3.14 gives 3.14, whatever further digits values_ holds.
    const auto length = [&units](const QLineEdit* edit) {
        return units.StringToLength(edit->text().toStdString());
    };
    // The setters run before the fit test because the test looks at copy_ itself. After a refusal
    // copy_ keeps the refused roof, and the next OK writes the fields over it again. The house
    // passed to the constructor is not touched either way.
    copy_->SetRoofShape(mainShape_);
    // Without a sub roof, the sub shape in the plan stays as it was in the house.
    if (subs) {
        copy_->Plan.SetSubRoofShape(subShape_);
    }
    copy_->SetEaveHeight(length(Edt_nokidaka_m));
    copy_->SetEaveWidth1(length(Edt_nokide_hira_m));
    copy_->SetEaveWidth2(length(Edt_nokide_tuma_m));
    copy_->SetRoofTilt(ShownSlope(edt_keisha_deg));
    copy_->SetRoofTiltLeft(ShownSlope(edt_keisha1_deg));
    copy_->SetRoofTiltRight(ShownSlope(edt_keisha2_deg));
    // End faces that would run past each other on this outline are refused
    // here, as the house dialog refuses them, and the dialog stays open.
    if (!copy_->EndFacesFitTheOutline()) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->Zuzi_House_frm.ImpossibleRoof);
        return;
    }
    accept();
}
