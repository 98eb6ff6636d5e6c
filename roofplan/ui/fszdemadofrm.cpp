/*
 * Edits one dormer through the working copy copy_: the constructor fills the copy, builds the
 * controls and binds each editable field to it by reference. FillFields shows the copy, the bound
 * setters and the own-settings box change it, and PaintPreview draws it beside a section through
 * the slope. Nothing here writes to the dormer passed in; CanCommit only compares the copy with
 * the plan. The order in the constructor matters, because translating, hiding and aligning all
 * need the controls that Build creates.
 */
#include "roofplan/ui/fszdemadofrm.h"

#include "core/dvkcanvas.h"
#include "core/message.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "objectdialogs/ui/fieldedit.h"
#include "platform/locale.h"
#include "roofplan/fusezu.h"
#include "roofplan/yanemen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace FF = FaceItemFields;

TFsz_Demado_frm::TFsz_Demado_frm(QWidget* owner, bool startInMetres, double planUnit,
                                 const TYanemen& face, TDemado* edited, TFusezu* plan)
    : TFaceItemDialog(owner, planUnit, plan, edited) {
    // The flag is false for a null dormer or a negative DormerKind, and the dereference of edited
    // below relies on Open refusing then. After a refusal no control is built and face_ stays
    // null.
    if (!Open("TFsz_Demado_frm", edited && edited->DormerKind >= 0, face)) {
        return;
    }
    TakeWorkingCopy(copy_, *edited, face);
    face_ = &face;
    Build(startInMetres);
    Translation::Translate("TFsz_Demado_frm", this);
    if (!Platform::IsJapaneseEdition()) {
        // The slope in sun goes with its caption and its unit.
        Label3->hide();
        Edt_kobai_sun->hide();
        // Label5 is kept in no member and is found by its object name. If Build named it
        // differently, findChild would return null here.
        findChild<QLabel*>(QStringLiteral("Label5"))->hide();
    }
    SetUnitLabel();
    SetUnitLabels(UnitLabelsOf({edt_xw, edt_yw, edt_xl1, edt_xl2, edt_yl1, edt_yl2, edt_height0,
                                Edt_rof_w, Edt_rof_l}));
    AlignEdits();
    SetEditRightAligned(edt_height0);
    FinishStart();
}

// Lays out three columns (sizes, own settings, side column), then binds the edits. Each edit must
// exist before the binding that uses it, so the bindings come last.
void TFsz_Demado_frm::Build(bool startInMetres) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("ドーマー(屋根窓)詳細設定"));
    QBoxLayout* across = MakePreviewOverRow();

    std::vector<TRowEdits> rows;
    QWidget* sizes =
        MakeTwinBlock(this, "edt_m1_pnl", "edt_p1_pnl",
                      BoxRows("１：ドーマーの幅", "２：ドーマーの奥行"), rows, &edt_m1_pnl, &edt_p1_pnl);
    across->addWidget(sizes, 0, Qt::AlignTop);
    TakeBoxEdits(rows, FF::TBoxField::Width);

    auto* middle = new QVBoxLayout();
    across->addLayout(middle);
    std::vector<TRowEdits> heightRow;
    Panel1 = MakeTwinBlock(this, "Panel1", nullptr,
                           {{"Label9", "７：地面からの高さ", "edt_height0", nullptr}}, heightRow,
                           nullptr, nullptr);
    edt_height0 = heightRow[0].Metres;
    // The ridge height is for display: its row is disabled and gets no binding below, so
    // FillFields has to write it.
    heightRow[0].Metres->parentWidget()->setEnabled(false);
    SetEditColor(edt_height0, 0xF0F0F0);
    middle->addWidget(Panel1);
    kobetu_CB = MakeCheckBox(this, "kobetu_CB", "軒出・勾配 個別設定", 0, 0, 0);
    middle->addWidget(kobetu_CB);
    kobetu_pnl = new QWidget(this);
    kobetu_pnl->setObjectName(QStringLiteral("kobetu_pnl"));
    auto* own = new QVBoxLayout(kobetu_pnl);
    own->setContentsMargins(0, 0, 0, 0);
    std::vector<TRowEdits> overhangs;
    own->addWidget(MakeTwinBlock(kobetu_pnl, "edt_m2_pnl", "edt_p2_pnl",
                                 {{"Label39", "８：ドーマー軒出（平側）", "Edt_rof_w", "Edt_rof_w_p"},
                                  {"Label37", "９：ドーマー軒出（妻側）", "Edt_rof_l", "Edt_rof_l_p"}},
                                 overhangs, &edt_m2_pnl, &edt_p2_pnl));
    Edt_rof_w = overhangs[0].Metres, Edt_rof_w_p = overhangs[0].Modules;
    Edt_rof_l = overhangs[1].Metres, Edt_rof_l_p = overhangs[1].Modules;
    for (QLineEdit* e : {Edt_rof_w_p, Edt_rof_l_p}) {
        e->setMaxLength(12);
    }
    auto* slope = new QHBoxLayout();
    own->addLayout(slope);
    slope->addWidget(MakeLabel(kobetu_pnl, "Label40", "10：ドーマー屋根勾配", 0, 0, 0));
    Label3 = MakeLabel(kobetu_pnl, "Label3", "寸勾配", 0, 0, 0);
    slope->addWidget(Label3);
    Edt_kobai_sun = MakeEdit(kobetu_pnl, "Edt_kobai_sun", 0, 0, 0, 10);
    Edt_kobai_deg = MakeEdit(kobetu_pnl, "Edt_kobai_deg", 0, 0, 0, 10);
    slope->addWidget(Edt_kobai_sun);
    slope->addWidget(MakeLabel(kobetu_pnl, "Label5", "寸", 0, 0, 0));
    slope->addWidget(Edt_kobai_deg);
    slope->addWidget(MakeLabel(kobetu_pnl, "Label6", "°", 0, 0, 0));
    for (QLineEdit* e : {Edt_kobai_sun, Edt_kobai_deg}) {
        // Wide enough for a text like 00000.00 in the edit's font, plus 12 pixels.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 12);
    }
    slope->addStretch(1);
    middle->addWidget(kobetu_pnl);
    middle->addStretch(1);
    across->addWidget(MakeSideColumn(this, startInMetres));

    // The flag is true for panels of plan-module edits and false for metres. Panel1 is left out
    // because its row has no module edit.
    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}, {edt_m2_pnl, false},
                   {edt_p2_pnl, true}};
    // The lambdas below outlive this method. Capturing c by reference is valid because it refers
    // to the member copy_, not to a local object.
    TDemado& c = copy_;
    BindBoxFields({FF::TBoxField::Width, FF::TBoxField::Depth, FF::TBoxField::Left,
                   FF::TBoxField::Right, FF::TBoxField::Eaves, FF::TBoxField::Ridge},
                  BoxRulesOf(c));
    for (auto [metres, modules, side] :
         {std::tuple{Edt_rof_w, Edt_rof_w_p, FF::TOverhang::Side},
          std::tuple{Edt_rof_l, Edt_rof_l_p, FF::TOverhang::Front}}) {
        // Lambdas cannot capture a structured binding before C++20, so side is copied into a plain
        // constant.
        const FF::TOverhang which = side;
        auto get = [&c, which] { return FF::OverhangValue(c, which); };
        auto set = [&c, which](double v) { FF::ApplyOverhang(c, which, v); };
        auto range = [&c, which] { return FF::OverhangRange(c, which); };
        // Both edits of a row share one getter, setter and range, so metres and modules are two
        // views of the same overhang in the copy.
        BindLength(metres, get, set, range);
        BindModules(modules, get, set, range);
    }
    BindNumber(
        Edt_kobai_sun, [&c] { return FF::SlopeSun(c); },
        [&c](double v) { FF::ApplySunSlope(c, v); }, [] { return FF::SunSlopeRange(); });
    BindNumber(
        Edt_kobai_deg, [&c] { return FF::SlopeDegrees(c); },
        [&c](double v) { FF::ApplyDegreeSlope(c, v); }, [] { return FF::DegreeSlopeRange(); });
    connect(kobetu_CB, &QCheckBox::toggled, this, [this](bool) { ApplyOwnSettings(); });
}

void TFsz_Demado_frm::ApplyOwnSettings() {
    // The state only; the copy is recalculated when the next field is left.
    copy_.OwnSettings = kobetu_CB->isChecked();
    kobetu_pnl->setEnabled(copy_.OwnSettings);
    ApplyUnitMode();
}

void TFsz_Demado_frm::FillFields() {
    {
        // setChecked emits toggled when the state changes. Unblocked, it would run
        // ApplyOwnSettings in the middle of the fill.
        const QSignalBlocker block(kobetu_CB);
        kobetu_CB->setChecked(copy_.OwnSettings);
    }
    // The blocked signal does not reach ApplyOwnSettings, so the panel is enabled or disabled here
    // as well.
    kobetu_pnl->setEnabled(copy_.OwnSettings);
    edt_height0->setText(QString::fromStdString(GlobalUnitConverter().LengthToString(copy_.RidgeZ)));
    TFaceItemDialog::FillFields();
}

// Draws the plan of the face and, to its right, a section whose horizontal axis is the depth up
// the face and whose heights count from EavesZ.
void TFsz_Demado_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TDemado& c = copy_;
    const double fw = c.FaceWidth;
    const double fd = c.FaceDepth;
    const double rise = c.RidgeZ - c.EavesZ;
    const double s = PaintBoxPlan(canvas, width, height, c, fw, fd, rise, [&] {
        DrawPlate(canvas, c.OutlineFacePlate.get(), kGray, kTeal);
    });
    // s is a divisor below, so zero, a negative value or NaN ends the drawing without the section.
    if (!(s > 0.0)) {
        return;
    }
    // Turns a fixed text size into world units, so the labels keep their size at every scale: at s
    // = 50, f is 0.28.
    const double f = 14.0 / s;
    const double ay = c.CornerA.y;

    // The section through the slope: depths drawn across from X0.
    const double t = std::tan(c.FaceSlope);
    // The section starts one world unit to the right of the face.
    const double x0 = fw + 1.0;
    const double eaves = c.DormerEavesZ - c.EavesZ;
    const double foot = c.WallFootZ - c.EavesZ;
    // The ridge runs back until it meets the roof. Beyond the dormer's depth the roof must still
    // climb from the dormer eaves to the ridge: with a climb of 0.8 and t = 0.5 that takes another
    // 1.6. A nearly flat face would divide by zero, so the ridge then ends at CornerB.
    const double meet = t > 1e-9 ? x0 + ay + c.Depth + (c.RidgeZ - c.DormerEavesZ) / t
                                 : x0 + c.CornerB.y;
    canvas.LineWorld(x0, 0.0, x0 + fd, fd * t, kShadow, 3);
    canvas.LineWorld(x0 + ay, rise, meet, rise);
    canvas.LineWorld(x0 + ay, rise, x0 + ay, eaves);
    canvas.LineWorld(x0 + ay, eaves, x0 + c.CornerB.y, eaves);
    // The front wall stands behind the roof edge by the front overhang and reaches from the dormer
    // eaves down to the wall foot.
    canvas.LineWorld(x0 + ay + c.FrontOverhang, eaves, x0 + ay + c.FrontOverhang, foot);
    // Four stops make three spans, numbered 5, 2 and 6 in that order.
    ChainAlongX(canvas, -0.5, {x0, x0 + ay, meet, x0 + fd}, {5, 2, 6}, f);
    HeightMark(canvas, x0 + fd, fd * t, -0.5);
    // The numbers 9, 10 and 7 are those in the captions of the front overhang, the roof slope and
    // the height, so renumbering a caption in Build means changing them here too.
    canvas.TextOutWorldFormat(x0 + ay - f, (rise + foot) / 2 + f / 2, clBlack, "%d", 9);
    canvas.TextOutWorldFormat(meet + 0.2, (rise + eaves) / 2 + f / 2, clBlack, "%d", 10);
    canvas.TextOutWorldFormat(x0 + fd + 0.4, (rise - 0.5) / 2 + f / 2, clBlack, "%d", 7);
}

// Without a plan or a face the check is skipped and OK goes through. The cast holds because the
// constructor takes a TDemado and hands that same pointer to the base.
bool TFsz_Demado_frm::CanCommit() {
    if (plan_ && face_ &&
        !plan_->DormerShapeAllowed(copy_, static_cast<const TDemado*>(edited_), *face_)) {
        Message::TErrorDialog().Show(Translation::Texts().Fusezu.Msg0);
        return false;
    }
    return true;
}
