/*
 * Sets up racks of modules for automatic layout: module, gaps, margins, tilt, height, modules per
 * rack and rack spacing, all on the working set param_. Build creates the widgets and BindFields
 * links the editable ones to param_ through clamping setters. ShowValues goes the other way and
 * also derives the rack size and, when a site is given, the recommended spacing from the same
 * values. Changing the hour updates hours_ and runs ShowValues again. OkClicked can refuse the set
 * and leave the dialog open; otherwise it spreads each margin to all sides and accepts.
 */
#include "roofplan/ui/fszpanelautosetfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/layoutscan.h"
#include "roofplan/rackspacing.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace fszpanelautosetfrm_detail {

namespace OD = ObjectDialogs;

// Serves twice: as the limit of each count field and as the limit on their product, checked on OK.
constexpr int kMaxRackModules = 400;

// The typing bounds and the stored range lo to hi are separate and may differ. The rack spacings
// use this: their typing range starts at 0, but an entry of 0 is stored as 0.1.
OD::TFieldSpec Limited(double* member, OD::TFieldKind kind, OD::TKeyFilter keys, double lo,
                       double hi, TInputBounds typing) {
    OD::TFieldSpec spec;
    spec.Kind = kind;
    spec.Keys = keys;
    spec.Decimals = 2;
    spec.Typing = typing;
    spec.Get = [member] { return *member; };
    // Both lambdas keep the raw pointer, so the member has to outlive the field; BindFields passes
    // members of param_.
    spec.Set = [member, lo, hi](double v) { *member = std::clamp(v, lo, hi); };
    return spec;
}

OD::TFieldSpec Count(int32_t* member) {
    OD::TFieldSpec spec;
    spec.Kind = OD::TFieldKind::Count;
    spec.Keys = OD::TKeyFilter::Digits;
    spec.Typing = {static_cast<double>(kMaxRackModules), 0.0, InputRangeOpenLow, InputKindCount};
    spec.Get = [member] { return static_cast<double>(*member); };
    // Fractions are dropped and the result is kept within 1 to 400 before the cast: 3.7 gives 3,
    // 0.4 gives 1 and 900 gives 400. A rack therefore gets at least one module each way from these
    // fields.
    spec.Set = [member](double v) {
        *member = static_cast<int32_t>(std::clamp(std::floor(v), 1.0, double(kMaxRackModules)));
    };
    return spec;
}

} // namespace fszpanelautosetfrm_detail
} // namespace

TFsz_Panel_autoset_frm::TFsz_Panel_autoset_frm(QWidget* owner, const Tmdl_set_param& edited,
                                               const Tpv* pvDb, const Tsetubi* site, int hours,
                                               const Tmdl_set_param* standardParam, int mode)
    : TLayoutSettingsDialog(owner, "TFsz_Panel_autoset_frm", edited, standardParam, pvDb, false),
      setubi_(site), hours_(hours) {
    Build();
    ChooseCopysModule();
    Translation::Translate("TFsz_Panel_autoset_frm", this);
    SetUnitLabels();
    // The depth caption opens a bracket that this label closes, so the bracket has to stay even
    // when the metre sign goes. The label was built without a unit list, which is why it is set by
    // itself, and after Translate so that this text stands.
    depthUnit_->setText(GlobalUnitConverter().IsMetric() ? QStringLiteral("m)")
                                                         : QStringLiteral(")"));
    choice_->FillMakers();
    choice_->FillModels();
    ShowValues();
    ShowAlignment();
    const auto& strings = Translation::Texts().Fsz_Panel_autoset_frm;
    // Mode 0 drops the module choice, Standard, both size displays and the spacing hint, and
    // rewords the outer margin's caption. Mode 2 changes that caption alone, and other modes leave
    // the dialog as built and translated.
    if (mode == 0) {
        for (QWidget* w : {static_cast<QWidget*>(Standard_Btn), Panel_module, Panel2,
                           static_cast<QWidget*>(GroupBox_size), Panel_B_kankaku}) {
            w->hide();
        }
        Label8->setText(QString::fromStdString(strings.Label8_Main));
    } else if (mode == 2) {
        Label8->setText(QString::fromStdString(strings.Label8_SectionPlan));
    }
    // Searching all children also reaches the size and spacing edits, which have no bound field
    // and so would be missed by a loop over fields_.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        SetEditRightAligned(e);
    }
    SetEditRightAligned(B_jikan);
    FixSize();
}

void TFsz_Panel_autoset_frm::Build() {
    using namespace DialogControls;
    const TColumns columns = MakeColumns("太陽電池アレイ設定");
    QBoxLayout* left = columns.Left;
    QBoxLayout* right = columns.Right;

    // A labelled row of a grid: caption, edit, unit.
    const auto row = [](QWidget* parent, QGridLayout* grid, int r, const char* label,
                        const char* text, const char* edit, int maxLength,
                        std::vector<QLabel*>* units) {
        return AddLengthRow(parent, grid, r, 0, label, text, edit, maxLength, "m)", units);
    };

    MakeModulePanel(left, 0);
    const TModuleSizePanel size = MakeModuleSizePanel(this, "m)", &lengthUnits_);
    Panel2 = size.Panel;
    edt_mdl_xw = size.Rows.Across.Edit;
    edt_mdl_yw = size.Rows.Up.Edit;
    left->addWidget(Panel2);

    MakeDirection(left);
    const TPairRows gaps = MakeGapRows(this, left, 10, "m)", &smallUnits_);
    Edt_pitch_LR = gaps.Across.Edit;
    Edt_pitch_UD = gaps.Up.Edit;
    left->addWidget(MakeLabel(this, "Label3", "【設置不可領域】", 0, 0, 0));
    auto* margins = new QGridLayout();
    left->addLayout(margins);
    Edt_y_haba_up =
        row(this, margins, 0, "Label8", "屋根外周", "Edt_y_haba_up", 12, &lengthUnits_).Edit;
    // The row returns its edit, so the caption is fetched by name; the constructor needs it to
    // change the wording by mode.
    Label8 = findChild<QLabel*>(QStringLiteral("Label8"));
    Edt_s_haba_up =
        row(this, margins, 1, "Label10", "障害物周囲", "Edt_s_haba_up", 12, &lengthUnits_).Edit;
    left->addStretch(1);

    // The rack.
    auto* rack = new QGroupBox(QStringLiteral("【架台】"), this);
    rack->setObjectName(QStringLiteral("GroupBox_rack"));
    auto* racks = new QGridLayout(rack);
    LEdit_ksha = row(rack, racks, 0, "Label_ksha", "傾斜角", "LEdit_ksha", 10, nullptr).Edit;
    // The row helper labels every unit as a length, so the angle gets its degree sign here.
    findChild<QLabel*>(QStringLiteral("lbl_LEdit_ksha_unit"))->setText(QStringLiteral("°"));
    LEdit_Z0 = row(rack, racks, 1, "Label_Z0", "設置高さ", "LEdit_Z0", 12, &lengthUnits_).Edit;
    LEdit_keijo_LR =
        row(rack, racks, 2, "Label_keijo_LR", "左右枚数", "LEdit_keijo_LR", 10, nullptr).Edit;
    LEdit_keijo_UD =
        row(rack, racks, 3, "Label_keijo_UD", "上下枚数", "LEdit_keijo_UD", 10, nullptr).Edit;
    LEdit_p_pitch_LR =
        row(rack, racks, 4, "Label_p_pitch_LR", "間隔A", "LEdit_p_pitch_LR", 12, &lengthUnits_)
            .Edit;
    LEdit_p_pitch_UD =
        row(rack, racks, 5, "Label_p_pitch_UD", "間隔B", "LEdit_p_pitch_UD", 12, &lengthUnits_)
            .Edit;
    right->addWidget(rack);

    GroupBox_size = new QGroupBox(QStringLiteral("【架台サイズ】"), this);
    GroupBox_size->setObjectName(QStringLiteral("GroupBox_size"));
    // Display only: disabling the group disables the edits in it, and ShowValues fills them.
    GroupBox_size->setEnabled(false);
    auto* sizes = new QGridLayout(GroupBox_size);
    LEdit_width =
        row(GroupBox_size, sizes, 0, "Label_width", "幅", "LEdit_width", 12, &lengthUnits_).Edit;
    LEdit_length =
        row(GroupBox_size, sizes, 1, "Label_length", "長さ", "LEdit_length", 12, &lengthUnits_)
            .Edit;
    const TLengthRow depth =
        row(GroupBox_size, sizes, 2, "Label_depth", "(奥行", "LEdit_depth", 12, nullptr);
    LEdit_depth = depth.Edit;
    depthUnit_ = depth.Unit;
    right->addWidget(GroupBox_size);

    Panel_B_kankaku = new QWidget(this);
    Panel_B_kankaku->setObjectName(QStringLiteral("Panel_B_kankaku"));
    auto* hint = new QGridLayout(Panel_B_kankaku);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->addWidget(MakeLabel(Panel_B_kankaku, "Label_B_jikan", "影なし時間(冬至 正午前)", 0, 0, 0),
                    0, 0);
    B_jikan = new QSpinBox(Panel_B_kankaku);
    B_jikan->setObjectName(QStringLiteral("B_jikan"));
    // The range is set before the signal is connected, so it cannot start ShowValues while the
    // dialog is still being built.
    B_jikan->setRange(0, 12);
    hint->addWidget(B_jikan, 0, 1);
    LEdit_kankaku_B = row(Panel_B_kankaku, hint, 1, "Label_kankaku_B", "推奨間隔B",
                          "LEdit_kankaku_B", 12, &lengthUnits_)
                          .Edit;
    LEdit_kankaku_B->setReadOnly(true);
    right->addWidget(Panel_B_kankaku);
    // The hour is kept in hours_ and not in param_; it affects the recommended spacing and is not
    // part of the layout set.
    connect(B_jikan, &QSpinBox::valueChanged, this, [this](int v) {
        hours_ = v;
        ShowValues();
    });

    const TAlignmentGroup alignment = MakeAlignmentGroup(this, false);
    RB_yoko = alignment.Horizontal;
    RB_tate = alignment.Vertical;
    right->addWidget(alignment.Box);
    right->addStretch(1);

    MakeButtons(columns.Down);
    BindFields();
}

void TFsz_Panel_autoset_frm::BindFields() {
    namespace OD = ObjectDialogs;
    Tmdl_set_param& p = param_;
    // Upper limit first, then lower, in metres. The same figures are repeated in the table as the
    // stored range, so a changed limit must be changed in both places.
    const TInputBounds gap{10.0, 0.0, InputRangeClosed, InputKindSmallLength};
    const TInputBounds length{1000.0, 0.0, InputRangeClosed, InputKindLength};
    const struct {
        QLineEdit* edit;
        OD::TFieldSpec spec;
    } fields[] = {
        {Edt_pitch_LR, fszpanelautosetfrm_detail::Limited(&p.pitch_LR, OD::TFieldKind::SmallLength,
                                                          OD::TKeyFilter::Pitch, 0.0, 10.0, gap)},
        {Edt_pitch_UD, fszpanelautosetfrm_detail::Limited(&p.pitch_UD, OD::TFieldKind::SmallLength,
                                                          OD::TKeyFilter::Pitch, 0.0, 10.0, gap)},
        {Edt_y_haba_up,
         fszpanelautosetfrm_detail::Limited(&p.y_haba_up, OD::TFieldKind::Length,
                                            OD::TKeyFilter::UnsignedLength, 0.0, 1000.0, length)},
        {Edt_s_haba_up,
         fszpanelautosetfrm_detail::Limited(&p.s_haba_up, OD::TFieldKind::Length,
                                            OD::TKeyFilter::UnsignedLength, 0.0, 1000.0, length)},
        {LEdit_p_pitch_LR,
         fszpanelautosetfrm_detail::Limited(&p.p_pitch_LR, OD::TFieldKind::Length,
                                            OD::TKeyFilter::UnsignedLength, 0.1, 1000.0, length)},
        {LEdit_p_pitch_UD,
         fszpanelautosetfrm_detail::Limited(&p.p_pitch_UD, OD::TFieldKind::Length,
                                            OD::TKeyFilter::UnsignedLength, 0.1, 1000.0, length)},
        {LEdit_Z0,
         fszpanelautosetfrm_detail::Limited(&p.Z0, OD::TFieldKind::Length,
                                            OD::TKeyFilter::UnsignedLength, 0.0, 1000.0, length)},
        {LEdit_ksha, fszpanelautosetfrm_detail::Limited(
                         &p.ksha, OD::TFieldKind::Decimal, OD::TKeyFilter::Decimal, 0.0, 90.0,
                         {90.0, 0.0, InputRangeClosed, InputKindNumber})},
        {LEdit_keijo_LR, fszpanelautosetfrm_detail::Count(&p.keijo_LR)},
        {LEdit_keijo_UD, fszpanelautosetfrm_detail::Count(&p.keijo_UD)},
    };
    // Runs at the end of Build, since the table above copies the edit pointers and needs every
    // edit to exist.
    for (const auto& f : fields) {
        BindField(f.edit, f.spec);
    }
}

void TFsz_Panel_autoset_frm::ShowValues() {
    const auto& units = GlobalUnitConverter();
    const auto length = [&units](double v) {
        return QString::fromStdString(units.LengthToString(v));
    };
    ShowDirection();
    // Width and length are needed together here: with either one missing, neither the module size
    // nor the rack size is written.
    const bool sized = param_.mdl_xw > 0.0 && param_.mdl_yw > 0.0;
    if (sized) {
        edt_mdl_xw->setText(length(param_.mdl_xw));
        edt_mdl_yw->setText(length(param_.mdl_yw));
    }
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    // Each module up the rack counts with one gap. With a module of 1.6 m, a gap of 0.02 m and 3
    // modules, the length is 1.62 * 3 = 4.86 m.
    const double rackLength = (param_.pitch_UD + param_.mdl_yw) * param_.keijo_UD;
    if (sized) {
        LEdit_width->setText(length((param_.mdl_xw + param_.pitch_LR) * param_.keijo_LR));
        LEdit_length->setText(length(rackLength));
        // The depth is the sloping length projected on the horizontal, with the tilt turned from
        // degrees to radians for std::cos. A length of 4.86 m at 30 degrees gives about 4.21 m.
        LEdit_depth->setText(length(std::cos(param_.ksha * std::numbers::pi / 180.0) * rackLength));
    }
    {
        // Without the blocker, setting the hour could emit valueChanged, whose handler calls this
        // method again.
        const QSignalBlocker block(B_jikan);
        B_jikan->setValue(hours_);
    }
    // The site may be absent, and then the recommended spacing is not filled in.
    if (setubi_) {
        LEdit_kankaku_B->setText(QString::fromStdString(
            Tsun::FormatRowSpacing(*setubi_, rackLength, param_.ksha, hours_)));
    }
}

void TFsz_Panel_autoset_frm::OkClicked() {
    // The entry being typed and the module must be in param_ before the checks below, which read
    // the counts and spacings from there.
    TakeFocusedField();
    LayModule();
    // The field limits bound each count alone, so the product is checked here: 20 by 20 makes 400
    // and passes, 21 by 20 makes 420 and is refused. Two counts at their limit give 160000, which
    // still fits the integer type.
    if (param_.keijo_LR * param_.keijo_UD > fszpanelautosetfrm_detail::kMaxRackModules) {
        Message::GetMessageSink().ShowMessage(Translation::Texts().Fusezu.msg_ModuleOfArray,
                                              Message::mtError, {Message::mbOK});
        // Returning without accept keeps the dialog open with the entries as they are, so the user
        // can correct them.
        return;
    }
    // An empty string means no objection; any other text is the message to show.
    if (const std::string refusal = RackSpacingRefusal(param_); !refusal.empty()) {
        Message::GetMessageSink().ShowMessage(refusal, Message::mtError, {Message::mbOK});
        return;
    }
    // One margin on every side.
    param_.y_haba_LR = param_.y_haba_down = param_.y_haba_up;
    param_.s_haba_LR = param_.s_haba_down = param_.s_haba_up;
    TakeAlignment();
    accept();
}
