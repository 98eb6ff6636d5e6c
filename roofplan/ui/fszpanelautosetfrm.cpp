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
#include "localisation/ui/uifont.h"
#include "model/pvmodule.h"
#include "model/setubi.h"
#include "model/sun.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/layoutscan.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QApplication>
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

constexpr int kMaxRackModules = 400;

OD::TFieldSpec Limited(double* member, OD::TFieldKind kind, OD::TKeyFilter keys, double lo,
                       double hi, TInputBounds typing) {
    OD::TFieldSpec spec;
    spec.Kind = kind;
    spec.Keys = keys;
    spec.Decimals = 2;
    spec.Typing = typing;
    spec.Get = [member] { return *member; };
    spec.Set = [member, lo, hi](double v) { *member = std::clamp(v, lo, hi); };
    return spec;
}

OD::TFieldSpec Count(int32_t* member) {
    OD::TFieldSpec spec;
    spec.Kind = OD::TFieldKind::Count;
    spec.Keys = OD::TKeyFilter::Digits;
    spec.Typing = {static_cast<double>(kMaxRackModules), 0.0, InputRangeOpenLow, InputKindCount};
    spec.Get = [member] { return static_cast<double>(*member); };
    spec.Set = [member](double v) {
        *member = static_cast<int32_t>(std::clamp(std::floor(v), 1.0, double(kMaxRackModules)));
    };
    return spec;
}

// The length text of the least value not below v that reads back as at
// least v, so that the spacing shown as the least one passes when typed.
std::string LeastLengthText(const UnitConverter::TUnitConverter& units, double v) {
    double shown = v;
    std::string text = units.LengthToString(shown);
    for (int k = 0; k < 1000 && units.StringToLength(text) < v - 1e-9; ++k) {
        shown += 0.0005;
        text = units.LengthToString(shown);
    }
    return text;
}

// The refusal of a spacing below the rack's own extent (spacing runs from
// rack origin to rack origin); empty when both fit. Without a module size
// (the default settings) there is no extent to check.
std::string RackSpacingRefusal(const Tmdl_set_param& p) {
    if (!(p.mdl_xw > 0.0) || !(p.mdl_yw > 0.0)) {
        return {};
    }
    const auto& units = GlobalUnitConverter();
    const auto& texts = Translation::Texts().Fusezu;
    const TLayoutGrid grid = LayoutGridOf(p, true);
    const struct {
        double spacing;
        double extent;
        const std::string& text;
    } checks[] = {{p.p_pitch_LR, grid.c, texts.msg_RackSpacingA},
                  {p.p_pitch_UD, grid.d, texts.msg_RackSpacingB}};
    for (const auto& c : checks) {
        const std::string least = LeastLengthText(units, c.extent);
        if (c.spacing < units.StringToLength(least) - 1e-9) {
            return Localisation::FormatText(c.text, units.LengthToString(c.spacing), least);
        }
    }
    return {};
}

} // namespace fszpanelautosetfrm_detail
} // namespace

TFsz_Panel_autoset_frm::TFsz_Panel_autoset_frm(QWidget* owner, const Tmdl_set_param& edited,
                                               const Tpv* pvDb, const Tsetubi* site, int hours,
                                               const Tmdl_set_param* standardParam, int mode)
    : QDialog(owner), param_(edited), standard_param_(standardParam), pv_db_(pvDb), setubi_(site),
      hours_(hours) {
    setObjectName(QStringLiteral("TFsz_Panel_autoset_frm"));
    ApplyUiFont(this);
    mdl_dim1_ = std::max(param_.mdl_xw, param_.mdl_yw);
    mdl_dim2_ = std::min(param_.mdl_xw, param_.mdl_yw);
    Build();
    choice_->Maker = param_.maker;
    choice_->Model = param_.kata;
    Translation::Translate("TFsz_Panel_autoset_frm", this);
    SetUnitLabels();
    choice_->FillMakers();
    choice_->FillModels();
    ShowValues();
    RB_yoko->SetItemIndex(param_.yoko);
    RB_tate->SetItemIndex(param_.tate);
    const auto& strings = Translation::Texts().Fsz_Panel_autoset_frm;
    if (mode == 0) {
        for (QWidget* w : {static_cast<QWidget*>(Standard_Btn), Panel_module, Panel2,
                           static_cast<QWidget*>(GroupBox_size), Panel_B_kankaku}) {
            w->hide();
        }
        Label8->setText(QString::fromStdString(strings.Label8_Main));
    } else if (mode == 2) {
        Label8->setText(QString::fromStdString(strings.Label8_SectionPlan));
    }
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        SetEditRightAligned(e);
    }
    SetEditRightAligned(B_jikan);
    adjustSize();
    setFixedSize(sizeHint());
}

TFsz_Panel_autoset_frm::~TFsz_Panel_autoset_frm() {
    for (TFieldEdit* field : fields_) {
        field->Edit()->removeEventFilter(field);
    }
}

std::string TFsz_Panel_autoset_frm::Caption() const {
    return windowTitle().toStdString();
}

void TFsz_Panel_autoset_frm::Build() {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("太陽電池アレイ設定"));
    auto* down = new QVBoxLayout(this);
    auto* across = new QHBoxLayout();
    down->addLayout(across);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    across->addLayout(left);
    across->addLayout(right);

    // A labelled row of a grid: caption, edit, unit.
    const auto row = [](QWidget* parent, QGridLayout* grid, int r, const char* label,
                        const char* text, const char* edit, int maxLength,
                        std::vector<QLabel*>* units) {
        grid->addWidget(MakeLabel(parent, label, text, 0, 0, 0), r, 0);
        QLineEdit* e = MakeEdit(parent, edit, 0, 0, 90, maxLength);
        grid->addWidget(e, r, 1);
        QLabel* unit =
            MakeLabel(parent, (std::string("lbl_") + edit + "_unit").c_str(), "", 0, 0, 0);
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("m)")) + 4);
        grid->addWidget(unit, r, 2);
        if (units) {
            units->push_back(unit);
        }
        return std::pair{e, unit};
    };

    Panel_module = new QWidget(this);
    Panel_module->setObjectName(QStringLiteral("Panel_module"));
    auto* modules = new QVBoxLayout(Panel_module);
    modules->setContentsMargins(0, 0, 0, 0);
    const TModuleLists lists = MakeModuleLists(Panel_module, modules, 220, 0);
    Panel_Maker_cmb = lists.Makers;
    Panel_Kata_cmb = lists.Models;
    choice_ = std::make_unique<TModuleChoice>(lists, pv_db_, false);
    choice_->OnChosen = [this] { ApplyModuleChoice(); };
    left->addWidget(Panel_module);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setEnabled(false);
    auto* size = new QGridLayout(Panel2);
    size->setContentsMargins(0, 0, 0, 0);
    size->addWidget(MakeLabel(Panel2, "Label22", "【モジュールサイズ】", 0, 0, 0), 0, 0, 1, 3);
    edt_mdl_xw = row(Panel2, size, 1, "Label23", "左右", "edt_mdl_xw", 12, &lengthUnits_).first;
    edt_mdl_yw = row(Panel2, size, 2, "Label26", "上下", "edt_mdl_yw", 12, &lengthUnits_).first;
    left->addWidget(Panel2);

    left->addWidget(MakeLabel(this, "Label16", "【設置方向】", 0, 0, 0));
    mdl_hoko_RB = new TRadioGroup(this);
    mdl_hoko_RB->setObjectName(QStringLiteral("mdl_hoko_RB"));
    mdl_hoko_RB->SetColumns(2);
    mdl_hoko_RB->SetItems({QStringLiteral("横置き"), QStringLiteral("縦置き")});
    mdl_hoko_RB->OnClick = [this] {
        param_.mdl_hoko = mdl_hoko_RB->ItemIndex() == 0 ? 1 : 0;
        ApplyModuleChoice();
    };
    left->addWidget(mdl_hoko_RB);
    left->addWidget(MakeLabel(this, "Label17", "【モジュールピッチ】", 0, 0, 0));
    auto* gaps = new QGridLayout();
    left->addLayout(gaps);
    Edt_pitch_LR = row(this, gaps, 0, "Label19", "左右", "Edt_pitch_LR", 10, &smallUnits_).first;
    Edt_pitch_UD = row(this, gaps, 1, "Label18", "上下", "Edt_pitch_UD", 10, &smallUnits_).first;
    left->addWidget(MakeLabel(this, "Label3", "【設置不可領域】", 0, 0, 0));
    auto* margins = new QGridLayout();
    left->addLayout(margins);
    auto [outline, outlineUnit] =
        row(this, margins, 0, "Label8", "屋根外周", "Edt_y_haba_up", 12, &lengthUnits_);
    Edt_y_haba_up = outline;
    Label8 = findChild<QLabel*>(QStringLiteral("Label8"));
    Edt_s_haba_up =
        row(this, margins, 1, "Label10", "障害物周囲", "Edt_s_haba_up", 12, &lengthUnits_).first;
    (void)outlineUnit;
    left->addStretch(1);

    // The rack.
    auto* rack = new QGroupBox(QStringLiteral("【架台】"), this);
    rack->setObjectName(QStringLiteral("GroupBox_rack"));
    auto* racks = new QGridLayout(rack);
    LEdit_ksha = row(rack, racks, 0, "Label_ksha", "傾斜角", "LEdit_ksha", 10, nullptr).first;
    findChild<QLabel*>(QStringLiteral("lbl_LEdit_ksha_unit"))->setText(QStringLiteral("°"));
    LEdit_Z0 = row(rack, racks, 1, "Label_Z0", "設置高さ", "LEdit_Z0", 12, &lengthUnits_).first;
    LEdit_keijo_LR =
        row(rack, racks, 2, "Label_keijo_LR", "左右枚数", "LEdit_keijo_LR", 10, nullptr).first;
    LEdit_keijo_UD =
        row(rack, racks, 3, "Label_keijo_UD", "上下枚数", "LEdit_keijo_UD", 10, nullptr).first;
    LEdit_p_pitch_LR =
        row(rack, racks, 4, "Label_p_pitch_LR", "間隔A", "LEdit_p_pitch_LR", 12, &lengthUnits_)
            .first;
    LEdit_p_pitch_UD =
        row(rack, racks, 5, "Label_p_pitch_UD", "間隔B", "LEdit_p_pitch_UD", 12, &lengthUnits_)
            .first;
    right->addWidget(rack);

    GroupBox_size = new QGroupBox(QStringLiteral("【架台サイズ】"), this);
    GroupBox_size->setObjectName(QStringLiteral("GroupBox_size"));
    GroupBox_size->setEnabled(false);
    auto* sizes = new QGridLayout(GroupBox_size);
    LEdit_width =
        row(GroupBox_size, sizes, 0, "Label_width", "幅", "LEdit_width", 12, &lengthUnits_).first;
    LEdit_length =
        row(GroupBox_size, sizes, 1, "Label_length", "長さ", "LEdit_length", 12, &lengthUnits_)
            .first;
    auto [depth, depthUnit] =
        row(GroupBox_size, sizes, 2, "Label_depth", "(奥行", "LEdit_depth", 12, nullptr);
    LEdit_depth = depth;
    depthUnit_ = depthUnit;
    right->addWidget(GroupBox_size);

    Panel_B_kankaku = new QWidget(this);
    Panel_B_kankaku->setObjectName(QStringLiteral("Panel_B_kankaku"));
    auto* hint = new QGridLayout(Panel_B_kankaku);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->addWidget(MakeLabel(Panel_B_kankaku, "Label_B_jikan", "影なし時間(冬至 正午前)", 0, 0, 0),
                    0, 0);
    B_jikan = new QSpinBox(Panel_B_kankaku);
    B_jikan->setObjectName(QStringLiteral("B_jikan"));
    B_jikan->setRange(0, 12);
    hint->addWidget(B_jikan, 0, 1);
    LEdit_kankaku_B = row(Panel_B_kankaku, hint, 1, "Label_kankaku_B", "推奨間隔B",
                          "LEdit_kankaku_B", 12, &lengthUnits_)
                          .first;
    LEdit_kankaku_B->setReadOnly(true);
    right->addWidget(Panel_B_kankaku);
    connect(B_jikan, &QSpinBox::valueChanged, this, [this](int v) {
        hours_ = v;
        ShowValues();
    });

    auto* align = new QGroupBox(QStringLiteral("【自動配置時設定】"), this);
    align->setObjectName(QStringLiteral("GroupBox2"));
    auto* aligns = new QGridLayout(align);
    aligns->addWidget(MakeLabel(align, "Label1", "【横位置】", 0, 0, 0), 0, 0);
    RB_yoko = new TRadioGroup(align);
    RB_yoko->setObjectName(QStringLiteral("RB_yoko"));
    RB_yoko->SetColumns(3);
    RB_yoko->SetItems(
        {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")});
    aligns->addWidget(RB_yoko, 0, 1);
    aligns->addWidget(MakeLabel(align, "Label2", "【縦位置】", 0, 0, 0), 1, 0);
    RB_tate = new TRadioGroup(align);
    RB_tate->setObjectName(QStringLiteral("RB_tate"));
    RB_tate->SetColumns(3);
    RB_tate->SetItems(
        {QStringLiteral("下寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("上寄せ")});
    aligns->addWidget(RB_tate, 1, 1);
    right->addWidget(align);
    right->addStretch(1);

    const TLayoutButtons buttons = MakeLayoutButtonRow(this, down);
    Default_Btn = buttons.Default;
    Standard_Btn = buttons.Standard;
    OK_Button = buttons.Ok;
    Cancel_Button = buttons.Cancel;
    connect(Default_Btn, &QPushButton::clicked, this, [this] { DefaultClicked(); });
    connect(Standard_Btn, &QPushButton::clicked, this, [this] { StandardClicked(); });
    connect(OK_Button, &QPushButton::clicked, this, [this] { OkClicked(); });
    BindFields();
}

void TFsz_Panel_autoset_frm::BindFields() {
    namespace OD = ObjectDialogs;
    const auto show = [this] { ShowValues(); };
    Tmdl_set_param& p = param_;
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
    for (const auto& f : fields) {
        fields_.push_back(new TFieldEdit(f.edit, &focusWatch_, f.spec, show));
    }
}

void TFsz_Panel_autoset_frm::SetUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* label : lengthUnits_) {
        label->setText(metric ? QStringLiteral("m") : QString());
    }
    for (QLabel* label : smallUnits_) {
        label->setText(metric ? QStringLiteral("mm") : QString());
    }
    depthUnit_->setText(metric ? QStringLiteral("m)") : QStringLiteral(")"));
}

void TFsz_Panel_autoset_frm::ShowValues() {
    const auto& units = GlobalUnitConverter();
    const auto length = [&units](double v) {
        return QString::fromStdString(units.LengthToString(v));
    };
    {
        const QSignalBlocker block(mdl_hoko_RB);
        mdl_hoko_RB->SetItemIndex(param_.mdl_hoko == 1 ? 0 : 1);
    }
    const bool sized = param_.mdl_xw > 0.0 && param_.mdl_yw > 0.0;
    if (sized) {
        edt_mdl_xw->setText(length(param_.mdl_xw));
        edt_mdl_yw->setText(length(param_.mdl_yw));
    }
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    const double rackLength = (param_.pitch_UD + param_.mdl_yw) * param_.keijo_UD;
    if (sized) {
        LEdit_width->setText(length((param_.mdl_xw + param_.pitch_LR) * param_.keijo_LR));
        LEdit_length->setText(length(rackLength));
        LEdit_depth->setText(length(std::cos(param_.ksha * std::numbers::pi / 180.0) * rackLength));
    }
    {
        const QSignalBlocker block(B_jikan);
        B_jikan->setValue(hours_);
    }
    if (setubi_) {
        LEdit_kankaku_B->setText(QString::fromStdString(
            Tsun::FormatRowSpacing(*setubi_, rackLength, param_.ksha, hours_)));
    }
}

void TFsz_Panel_autoset_frm::ApplyModuleChoice() {
    if (!pv_db_) {
        return;
    }
    choice_->Maker = param_.maker = choice_->ShownMaker();
    choice_->Model = param_.kata = choice_->ShownModel();
    choice_->FindShownSides(mdl_dim1_, mdl_dim2_);
    ApplyModuleSize();
}

void TFsz_Panel_autoset_frm::ApplyModuleSize() {
    const bool landscape = param_.mdl_hoko == 1;
    param_.mdl_xw = landscape ? mdl_dim1_ : mdl_dim2_;
    param_.mdl_yw = landscape ? mdl_dim2_ : mdl_dim1_;
    ShowValues();
}

void TFsz_Panel_autoset_frm::DefaultClicked() {
    const std::string maker = param_.maker;
    const std::string kata = param_.kata;
    param_.SetDefault();
    param_.maker = maker;
    param_.kata = kata;
    ApplyModuleSize();
    RB_yoko->SetItemIndex(param_.yoko);
    RB_tate->SetItemIndex(param_.tate);
}

void TFsz_Panel_autoset_frm::StandardClicked() {
    if (!standard_param_) {
        return;
    }
    const std::string maker = param_.maker;
    const std::string kata = param_.kata;
    param_ = *standard_param_;
    param_.maker = maker;
    param_.kata = kata;
    ApplyModuleSize();
    RB_yoko->SetItemIndex(param_.yoko);
    RB_tate->SetItemIndex(param_.tate);
}

void TFsz_Panel_autoset_frm::OkClicked() {
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (TFieldEdit* field : fields_) {
            if (field->Edit() == focused) {
                field->Exit();
            }
        }
    }
    ApplyModuleSize();
    if (param_.keijo_LR * param_.keijo_UD > fszpanelautosetfrm_detail::kMaxRackModules) {
        Message::GetMessageSink().ShowMessage(Translation::Texts().Fusezu.msg_ModuleOfArray,
                                              Message::mtError, {Message::mbOK});
        return;
    }
    if (const std::string refusal = fszpanelautosetfrm_detail::RackSpacingRefusal(param_);
        !refusal.empty()) {
        Message::GetMessageSink().ShowMessage(refusal, Message::mtError, {Message::mbOK});
        return;
    }
    // One margin on every side.
    param_.y_haba_LR = param_.y_haba_down = param_.y_haba_up;
    param_.s_haba_LR = param_.s_haba_down = param_.s_haba_up;
    param_.yoko = std::max(RB_yoko->ItemIndex(), 0);
    param_.tate = std::max(RB_tate->ItemIndex(), 0);
    accept();
}
