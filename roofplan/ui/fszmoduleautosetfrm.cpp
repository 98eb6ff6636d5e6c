/*
 * Builds a settings dialog over param_, the working parameter set its base class holds, and hands
 * the result back through that set. Build makes the widgets and ends in BindFields, which ties the
 * two gaps and six margins to members of param_ so that each stored entry is held within its
 * bound. The constructor then picks the module, fills the choice lists and shows the values, in
 * that order. Module size is display text without a bound field, and alignment and pattern are
 * read from their radio groups when OkClicked runs.
 */
#include "roofplan/ui/fszmoduleautosetfrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace fszmoduleautosetfrm_detail {

// Metres, even though a gap is typed in millimetres or inches: 10.0 lets through a gap of 10000
// mm.
constexpr double kMaxGap = 10.0;     // m
constexpr double kMaxMargin = 100.0; // m

// A gap typed in millimetres (or inches), or a margin in metres (or feet and
// inches), stored within 0 and its bound.
ObjectDialogs::TFieldSpec LimitedField(double* member, double hi, bool gap) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = gap ? ObjectDialogs::TFieldKind::SmallLength : ObjectDialogs::TFieldKind::Length;
    spec.Keys = gap ? ObjectDialogs::TKeyFilter::Pitch : ObjectDialogs::TKeyFilter::UnsignedLength;
    // The typing bounds name the upper limit first, then the lower one.
    spec.Typing = {hi, 0.0, InputRangeClosed, gap ? InputKindSmallLength : InputKindLength};
    spec.Get = [member] { return *member; };
    // The member is written through a raw pointer, so it must live as long as the field;
    // BindFields passes members of the dialog's own param_. With hi at 10.0, a value of 12.0 is
    // stored as 10.0 and -1.0 as 0.0.
    spec.Set = [member, hi](double v) { *member = std::clamp(v, 0.0, hi); };
    return spec;
}

} // namespace fszmoduleautosetfrm_detail
} // namespace

TFsz_Module_autoset_frm::TFsz_Module_autoset_frm(QWidget* owner, bool hideModule,
                                                 const Tmdl_set_param* standardParam,
                                                 const Tpv* pvDb, const Tmdl_set_param& edited,
                                                 bool lockModule)
    : TLayoutSettingsDialog(owner, "TFsz_Module_autoset_frm", edited, standardParam, pvDb, true) {
    Build();
    ChooseCopysModule();
    Translation::Translate("TFsz_Module_autoset_frm", this);
    // Locking disables the maker and model lists; the bound gaps and margins can still be edited.
    if (lockModule) {
        Panel_Maker_cmb->setEnabled(false);
        Panel_Kata_cmb->setEnabled(false);
    }
    choice_->FillMakers();
    choice_->FillModels();
    // Both are virtual overrides, so they are called here: a call from the base constructor would
    // not reach this class's versions, and the widgets they fill exist after Build.
    ShowValues();
    ShowAlignment();
    if (hideModule) {
        Standard_Btn->hide();
        Panel_module->hide();
        Panel2->hide();
    }
    SetUnitLabels();
    for (TFieldEdit* field : fields_) {
        SetEditRightAligned(field->Edit());
    }
    // The size edits are not bound through BindField, so they are aligned separately from the loop
    // over fields_.
    SetEditRightAligned(edt_mdl_xw);
    SetEditRightAligned(edt_mdl_yw);
    // The size is fixed last, once the translated texts, the unit labels and the hidden panels are
    // settled.
    FixSize();
}

void TFsz_Module_autoset_frm::Build() {
    using namespace DialogControls;
    const TColumns columns = MakeColumns("太陽電池モジュール設定");
    QBoxLayout* left = columns.Left;
    QBoxLayout* right = columns.Right;

    // The module: maker and model, and its size as laid.
    MakeModulePanel(left, 220);
    const TModuleSizePanel size = MakeModuleSizePanel(this, "mm", &lengthUnits_);
    Panel2 = size.Panel;
    edt_mdl_xw = size.Rows.Across.Edit;
    edt_mdl_yw = size.Rows.Up.Edit;
    for (QLineEdit* e : {edt_mdl_xw, edt_mdl_yw}) {
        e->setReadOnly(true);
    }
    size.Rows.Grid->setColumnStretch(3, 1);
    left->addWidget(Panel2);

    MakeDirection(left);
    const TPairRows gaps = MakeGapRows(this, left, 10, "mm", &smallUnits_);
    Edt_pitch_LR = gaps.Across.Edit;
    Edt_pitch_UD = gaps.Up.Edit;
    gaps.Grid->setColumnStretch(3, 1);
    left->addStretch(1);

    // The margins along the roof edges and around obstacles.
    Label3 = MakeLabel(this, "Label3", "【屋根端からの設置不可領域】", 0, 0, 0);
    right->addWidget(Label3);
    auto* margins = new QGridLayout();
    right->addLayout(margins);
    // Each entry carries the address of the member pointer that receives its edit, so the loop
    // below sets all six before BindFields copies them. Columns 0 and 3 put roof edges on the left
    // and obstacles on the right, with upper, side and lower margins in rows 0 to 2.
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
        *m.made = AddLengthRow(this, margins, m.row, m.column, m.label, m.text, m.edit, 12, "mm",
                               &lengthUnits_)
                      .Edit;
    }

    const TAlignmentGroup alignment = MakeAlignmentGroup(this, true);
    GroupBox2 = alignment.Box;
    RB_yoko = alignment.Horizontal;
    RB_tate = alignment.Vertical;
    RB_kosi_chdr = alignment.Pattern;
    right->addWidget(GroupBox2);
    right->addStretch(1);

    MakeButtons(columns.Down);
    BindFields();
}

void TFsz_Module_autoset_frm::BindFields() {
    // The flag picks both the bound and the kind of entry: true on the two pitches gives kMaxGap
    // and small-length typing, false on the margins gives kMaxMargin and length typing.
    for (auto [edit, member, gap] : {std::tuple{Edt_pitch_LR, &param_.pitch_LR, true},
                                     std::tuple{Edt_pitch_UD, &param_.pitch_UD, true},
                                     std::tuple{Edt_y_haba_up, &param_.y_haba_up, false},
                                     std::tuple{Edt_y_haba_LR, &param_.y_haba_LR, false},
                                     std::tuple{Edt_y_haba_down, &param_.y_haba_down, false},
                                     std::tuple{Edt_s_haba_up, &param_.s_haba_up, false},
                                     std::tuple{Edt_s_haba_LR, &param_.s_haba_LR, false},
                                     std::tuple{Edt_s_haba_down, &param_.s_haba_down, false}}) {
        BindField(edit, fszmoduleautosetfrm_detail::LimitedField(
                            member,
                            gap ? fszmoduleautosetfrm_detail::kMaxGap
                                : fszmoduleautosetfrm_detail::kMaxMargin,
                            gap));
    }
}

void TFsz_Module_autoset_frm::ShowValues() {
    const auto& units = GlobalUnitConverter();
    ShowDirection();
    // Each dimension is tested by itself; one that is zero or less is not written to its edit.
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

void TFsz_Module_autoset_frm::ShowAlignment() {
    TLayoutSettingsDialog::ShowAlignment();
    RB_kosi_chdr->SetItemIndex(param_.kosi_chdr);
}

void TFsz_Module_autoset_frm::TakeAlignment() {
    TLayoutSettingsDialog::TakeAlignment();
    // A negative index, as when no pattern is selected, is stored as pattern 0.
    param_.kosi_chdr = std::max(RB_kosi_chdr->ItemIndex(), 0);
}

void TFsz_Module_autoset_frm::OkClicked() {
    // Comes first because OK can be triggered while an edit still has the focus and its entry is
    // not yet in param_.
    TakeFocusedField();
    LayModule();
    TakeAlignment();
    accept();
}
