#include "roofplan/ui/fszmoduleautosetfrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/fieldedit.h"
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
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace fszmoduleautosetfrm_detail {

constexpr double kMaxGap = 10.0;     // m
constexpr double kMaxMargin = 100.0; // m

// A gap typed in millimetres (or inches), or a margin in metres (or feet and
// inches), stored within 0 and its bound.
ObjectDialogs::TFieldSpec LimitedField(double* member, double hi, bool gap) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = gap ? ObjectDialogs::TFieldKind::SmallLength : ObjectDialogs::TFieldKind::Length;
    spec.Keys = gap ? ObjectDialogs::TKeyFilter::Pitch : ObjectDialogs::TKeyFilter::UnsignedLength;
    spec.Typing = {hi, 0.0, InputRangeClosed, gap ? InputKindSmallLength : InputKindLength};
    spec.Get = [member] { return *member; };
    spec.Set = [member, hi](double v) { *member = std::clamp(v, 0.0, hi); };
    return spec;
}

} // namespace fszmoduleautosetfrm_detail
} // namespace

TFsz_Module_autoset_frm::TFsz_Module_autoset_frm(QWidget* owner, bool hideModule,
                                                 const Tmdl_set_param* standardParam,
                                                 const Tpv* pvDb, const Tmdl_set_param& edited,
                                                 bool lockModule)
    : QDialog(owner), param_(edited), standard_param_(standardParam), pv_db_(pvDb) {
    setObjectName(QStringLiteral("TFsz_Module_autoset_frm"));
    ApplyUiFont(this);
    mdl_long_ = std::max(param_.mdl_xw, param_.mdl_yw);
    mdl_short_ = std::min(param_.mdl_xw, param_.mdl_yw);
    Build();
    choice_->Maker = param_.maker;
    choice_->Model = param_.kata;
    Translation::Translate("TFsz_Module_autoset_frm", this);
    if (lockModule) {
        Panel_Maker_cmb->setEnabled(false);
        Panel_Kata_cmb->setEnabled(false);
    }
    choice_->FillMakers();
    choice_->FillModels();
    ShowValues();
    SetRadioGroups();
    if (hideModule) {
        Standard_Btn->hide();
        Panel_module->hide();
        Panel2->hide();
    }
    SetUnitLabels();
    for (TFieldEdit* field : fields_) {
        SetEditRightAligned(field->Edit());
    }
    SetEditRightAligned(edt_mdl_xw);
    SetEditRightAligned(edt_mdl_yw);
    adjustSize();
    setFixedSize(sizeHint());
}

TFsz_Module_autoset_frm::~TFsz_Module_autoset_frm() {
    // An edit that still has the focus loses it while the widgets go: that
    // is no leaving of the field.
    for (TFieldEdit* field : fields_) {
        field->Edit()->removeEventFilter(field);
    }
}

std::string TFsz_Module_autoset_frm::Caption() const {
    return windowTitle().toStdString();
}

void TFsz_Module_autoset_frm::Build() {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("太陽電池モジュール設定"));
    auto* down = new QVBoxLayout(this);
    auto* across = new QHBoxLayout();
    down->addLayout(across);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    across->addLayout(left);
    across->addLayout(right);

    const auto unit = [](QWidget* parent, const char* edit, std::vector<QLabel*>& into) {
        QLabel* label = MakeLabel(parent, (std::string("lbl_") + edit + "_unit").c_str(), "", 0, 0, 0);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("mm")) + 4);
        into.push_back(label);
        return label;
    };

    // The module: maker and model, and its size as laid.
    Panel_module = new QWidget(this);
    Panel_module->setObjectName(QStringLiteral("Panel_module"));
    auto* modules = new QVBoxLayout(Panel_module);
    modules->setContentsMargins(0, 0, 0, 0);
    const TModuleLists lists = MakeModuleLists(Panel_module, modules, 220, 220);
    Panel_Maker_cmb = lists.Makers;
    Panel_Kata_cmb = lists.Models;
    choice_ = std::make_unique<TModuleChoice>(lists, pv_db_, false);
    choice_->OnChosen = [this] { ApplyChoice(); };
    left->addWidget(Panel_module);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setEnabled(false);
    auto* size = new QGridLayout(Panel2);
    size->setContentsMargins(0, 0, 0, 0);
    size->addWidget(MakeLabel(Panel2, "Label22", "【モジュールサイズ】", 0, 0, 0), 0, 0, 1, 3);
    const struct {
        const char* label;
        const char* text;
        const char* edit;
        QLineEdit** made;
    } sizes[] = {{"Label23", "左右", "edt_mdl_xw", &edt_mdl_xw},
                 {"Label26", "上下", "edt_mdl_yw", &edt_mdl_yw}};
    int row = 1;
    for (const auto& s : sizes) {
        size->addWidget(MakeLabel(Panel2, s.label, s.text, 0, 0, 0), row, 0);
        *s.made = MakeEdit(Panel2, s.edit, 0, 0, 90, 12);
        (*s.made)->setReadOnly(true);
        size->addWidget(*s.made, row, 1);
        size->addWidget(unit(Panel2, s.edit, lengthUnits_), row, 2);
        ++row;
    }
    size->setColumnStretch(3, 1);
    left->addWidget(Panel2);

    left->addWidget(MakeLabel(this, "Label16", "【設置方向】", 0, 0, 0));
    mdl_hoko_RB = new TRadioGroup(this);
    mdl_hoko_RB->setObjectName(QStringLiteral("mdl_hoko_RB"));
    mdl_hoko_RB->SetColumns(2);
    mdl_hoko_RB->SetItems({QStringLiteral("横置き"), QStringLiteral("縦置き")});
    mdl_hoko_RB->OnClick = [this] { DirectionClicked(); };
    left->addWidget(mdl_hoko_RB);

    left->addWidget(MakeLabel(this, "Label17", "【モジュールピッチ】", 0, 0, 0));
    auto* gaps = new QGridLayout();
    left->addLayout(gaps);
    const struct {
        const char* label;
        const char* text;
        const char* edit;
        QLineEdit** made;
    } gapRows[] = {{"Label19", "左右", "Edt_pitch_LR", &Edt_pitch_LR},
                   {"Label18", "上下", "Edt_pitch_UD", &Edt_pitch_UD}};
    row = 0;
    for (const auto& g : gapRows) {
        gaps->addWidget(MakeLabel(this, g.label, g.text, 0, 0, 0), row, 0);
        *g.made = MakeEdit(this, g.edit, 0, 0, 90, 10);
        gaps->addWidget(*g.made, row, 1);
        gaps->addWidget(unit(this, g.edit, smallUnits_), row, 2);
        ++row;
    }
    gaps->setColumnStretch(3, 1);
    left->addStretch(1);

    // The margins along the roof edges and around obstacles.
    Label3 = MakeLabel(this, "Label3", "【屋根端からの設置不可領域】", 0, 0, 0);
    right->addWidget(Label3);
    auto* margins = new QGridLayout();
    right->addLayout(margins);
    const struct {
        const char* label;
        const char* text;
        const char* edit;
        QLineEdit** made;
        int row;
        int column;
    } marginRows[] = {
        {"Label8", "屋根上部", "Edt_y_haba_up", &Edt_y_haba_up, 0, 0},
        {"Label6", "屋根左右部", "Edt_y_haba_LR", &Edt_y_haba_LR, 1, 0},
        {"Label5", "屋根下部", "Edt_y_haba_down", &Edt_y_haba_down, 2, 0},
        {"Label10", "障害物上部", "Edt_s_haba_up", &Edt_s_haba_up, 0, 3},
        {"Label12", "障害物左右部", "Edt_s_haba_LR", &Edt_s_haba_LR, 1, 3},
        {"Label14", "障害物下部", "Edt_s_haba_down", &Edt_s_haba_down, 2, 3}};
    for (const auto& m : marginRows) {
        margins->addWidget(MakeLabel(this, m.label, m.text, 0, 0, 0), m.row, m.column);
        *m.made = MakeEdit(this, m.edit, 0, 0, 90, 12);
        margins->addWidget(*m.made, m.row, m.column + 1);
        margins->addWidget(unit(this, m.edit, lengthUnits_), m.row, m.column + 2);
    }

    GroupBox2 = new QGroupBox(QStringLiteral("【自動配置時設定】"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* layout = new QGridLayout(GroupBox2);
    const struct {
        const char* label;
        const char* text;
        const char* group;
        QStringList items;
        TRadioGroup** made;
    } groups[] = {
        {"Label1", "【横位置】", "RB_yoko",
         {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ")}, &RB_yoko},
        {"Label2", "【縦位置】", "RB_tate",
         {QStringLiteral("下寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("上寄せ")}, &RB_tate},
        {"Label4", "【配置形式】", "RB_kosi_chdr", {QStringLiteral("格子"), QStringLiteral("千鳥")},
         &RB_kosi_chdr}};
    row = 0;
    for (const auto& g : groups) {
        layout->addWidget(MakeLabel(GroupBox2, g.label, g.text, 0, 0, 0), row, 0);
        auto* group = new TRadioGroup(GroupBox2);
        group->setObjectName(QString::fromUtf8(g.group));
        group->SetColumns(static_cast<int>(g.items.size()));
        group->SetItems(g.items);
        layout->addWidget(group, row, 1);
        *g.made = group;
        ++row;
    }
    right->addWidget(GroupBox2);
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

void TFsz_Module_autoset_frm::BindFields() {
    const auto show = [this] { ShowValues(); };
    for (auto [edit, member, gap] : {std::tuple{Edt_pitch_LR, &param_.pitch_LR, true},
                                     std::tuple{Edt_pitch_UD, &param_.pitch_UD, true},
                                     std::tuple{Edt_y_haba_up, &param_.y_haba_up, false},
                                     std::tuple{Edt_y_haba_LR, &param_.y_haba_LR, false},
                                     std::tuple{Edt_y_haba_down, &param_.y_haba_down, false},
                                     std::tuple{Edt_s_haba_up, &param_.s_haba_up, false},
                                     std::tuple{Edt_s_haba_LR, &param_.s_haba_LR, false},
                                     std::tuple{Edt_s_haba_down, &param_.s_haba_down, false}}) {
        fields_.push_back(new TFieldEdit(
            edit, &focusWatch_,
            fszmoduleautosetfrm_detail::LimitedField(member,
                                                     gap ? fszmoduleautosetfrm_detail::kMaxGap
                                                         : fszmoduleautosetfrm_detail::kMaxMargin,
                                                     gap),
            show));
    }
}

void TFsz_Module_autoset_frm::SetUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* label : lengthUnits_) {
        label->setText(metric ? QStringLiteral("m") : QString());
    }
    for (QLabel* label : smallUnits_) {
        label->setText(metric ? QStringLiteral("mm") : QString());
    }
}

void TFsz_Module_autoset_frm::ShowValues() {
    const auto& units = GlobalUnitConverter();
    {
        const QSignalBlocker block(mdl_hoko_RB);
        mdl_hoko_RB->SetItemIndex(param_.mdl_hoko == 1 ? 0 : 1);
    }
    if (param_.mdl_xw > 0.0) {
        edt_mdl_xw->setText(QString::fromStdString(units.LengthToString(param_.mdl_xw)));
    }
    if (param_.mdl_yw > 0.0) {
        edt_mdl_yw->setText(QString::fromStdString(units.LengthToString(param_.mdl_yw)));
    }
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
}

void TFsz_Module_autoset_frm::SetRadioGroups() {
    RB_yoko->SetItemIndex(param_.yoko);
    RB_tate->SetItemIndex(param_.tate);
    RB_kosi_chdr->SetItemIndex(param_.kosi_chdr);
}

void TFsz_Module_autoset_frm::ApplyChoice() {
    // Without a database the lists are empty: their texts would take the
    // set's module away (the main window's defaults lost theirs when the
    // direction was clicked).
    if (pv_db_) {
        choice_->Maker = param_.maker = choice_->ShownMaker();
        choice_->Model = param_.kata = choice_->ShownModel();
        choice_->FindShownSides(mdl_long_, mdl_short_);
    }
    LayModule();
}

void TFsz_Module_autoset_frm::LayModule() {
    const bool landscape = param_.mdl_hoko == 1;
    param_.mdl_xw = landscape ? mdl_long_ : mdl_short_;
    param_.mdl_yw = landscape ? mdl_short_ : mdl_long_;
    ShowValues();
}

void TFsz_Module_autoset_frm::DirectionClicked() {
    param_.mdl_hoko = mdl_hoko_RB->ItemIndex() == 0 ? 1 : 0;
    ApplyChoice();
}

void TFsz_Module_autoset_frm::DefaultClicked() {
    const std::string maker = param_.maker;
    const std::string kata = param_.kata;
    param_.SetDefault();
    param_.maker = maker;
    param_.kata = kata;
    LayModule();
    SetRadioGroups();
}

void TFsz_Module_autoset_frm::StandardClicked() {
    if (!standard_param_) {
        return;
    }
    const std::string maker = param_.maker;
    const std::string kata = param_.kata;
    param_ = *standard_param_;
    param_.maker = maker;
    param_.kata = kata;
    // The chosen module keeps its sides, laid by the copied direction.
    LayModule();
    SetRadioGroups();
}

void TFsz_Module_autoset_frm::OkClicked() {
    // The field being typed in counts when OK is pressed from the keyboard.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (TFieldEdit* field : fields_) {
            if (field->Edit() == focused) {
                field->Exit();
            }
        }
    }
    LayModule();
    param_.yoko = std::max(RB_yoko->ItemIndex(), 0);
    param_.tate = std::max(RB_tate->ItemIndex(), 0);
    param_.kosi_chdr = std::max(RB_kosi_chdr->ItemIndex(), 0);
    accept();
}
