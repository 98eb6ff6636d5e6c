/*
 * Keeps a working copy of a layout parameter set in step with the controls: a change goes into the
 * copy first, and the derived dialog's ShowValues then refreshes the controls from it. A module
 * choice and a turn of the direction both pass through ApplyChoice, which may look up the module's
 * sides, and LayModule, which turns the sides into extents across and up. Default and Standard
 * replace the copy but put the module back. A derived dialog has to create its controls before it
 * calls the functions that show or take them, as these use the pointers unchecked.
 */
#include "roofplan/ui/layoutsettingsdialog.h"

#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

TLayoutSettingsDialog::TLayoutSettingsDialog(QWidget* owner, const char* formName,
                                             const Tmdl_set_param& edited,
                                             const Tmdl_set_param* standardParam, const Tpv* pvDb,
                                             bool layWithoutDatabase)
    : QDialog(owner), param_(edited), standard_param_(standardParam), pv_db_(pvDb),
      layWithoutDatabase_(layWithoutDatabase) {
    setObjectName(QString::fromUtf8(formName));
    ApplyUiFont(this);
    // The sides are recovered from the extents whichever way the module lies: 1.0 by 1.7 gives
    // long 1.7 and short 1.0. A module the database lacks can thus still be turned.
    mdl_long_ = std::max(param_.mdl_xw, param_.mdl_yw);
    mdl_short_ = std::min(param_.mdl_xw, param_.mdl_yw);
}

TLayoutSettingsDialog::~TLayoutSettingsDialog() {
    // An edit that still has the focus loses it while the widgets go: that
    // is no leaving of the field.
    for (TFieldEdit* field : fields_) {
        field->Edit()->removeEventFilter(field);
    }
}

std::string TLayoutSettingsDialog::Caption() const {
    return windowTitle().toStdString();
}

TLayoutSettingsDialog::TColumns TLayoutSettingsDialog::MakeColumns(const char* caption) {
    setWindowTitle(QString::fromUtf8(caption));
    TColumns columns;
    // Created on the dialog itself, this becomes its top layout; a widget takes only one, so this
    // function is called once per dialog.
    columns.Down = new QVBoxLayout(this);
    auto* across = new QHBoxLayout();
    columns.Down->addLayout(across);
    columns.Left = new QVBoxLayout();
    columns.Right = new QVBoxLayout();
    across->addLayout(columns.Left);
    across->addLayout(columns.Right);
    return columns;
}

void TLayoutSettingsDialog::FixSize() {
    adjustSize();
    // The size comes from what the controls hold at this moment, so texts that affect the width,
    // such as unit labels, have to be set before.
    setFixedSize(sizeHint());
}

void TLayoutSettingsDialog::MakeModulePanel(QBoxLayout* into, int modelWidth) {
    Panel_module = new QWidget(this);
    Panel_module->setObjectName(QStringLiteral("Panel_module"));
    auto* modules = new QVBoxLayout(Panel_module);
    modules->setContentsMargins(0, 0, 0, 0);
    const TModuleLists lists = MakeModuleLists(Panel_module, modules, 220, modelWidth);
    Panel_Maker_cmb = lists.Makers;
    Panel_Kata_cmb = lists.Models;
    choice_ = std::make_unique<TModuleChoice>(lists, pv_db_, false);
    // Fills do not trigger this, so filling the lists at the start leaves the copy as it was.
    choice_->OnChosen = [this] { ApplyChoice(); };
    into->addWidget(Panel_module);
}

void TLayoutSettingsDialog::MakeDirection(QBoxLayout* into) {
    mdl_hoko_RB = MakeDirectionRow(this, into);
    mdl_hoko_RB->OnClick = [this] { DirectionClicked(); };
}

void TLayoutSettingsDialog::MakeButtons(QBoxLayout* into) {
    const TLayoutButtons buttons = MakeLayoutButtonRow(this, into);
    Default_Btn = buttons.Default;
    Standard_Btn = buttons.Standard;
    OK_Button = buttons.Ok;
    Cancel_Button = buttons.Cancel;
    connect(Default_Btn, &QPushButton::clicked, this,
            [this] { KeepingTheModule([this] { param_.SetDefault(); }); });
    connect(Standard_Btn, &QPushButton::clicked, this, [this] {
        // Without a standard set the button stays clickable but does nothing.
        if (standard_param_) {
            KeepingTheModule([this] { param_ = *standard_param_; });
        }
    });
    connect(OK_Button, &QPushButton::clicked, this, [this] { OkClicked(); });
}

// Sets only the names. The lists follow when FillMakers and FillModels or ShowOnly run next, and
// choice_ exists only after MakeModulePanel.
void TLayoutSettingsDialog::ChooseCopysModule() {
    choice_->Maker = param_.maker;
    choice_->Model = param_.kata;
}

void TLayoutSettingsDialog::BindField(QLineEdit* edit, ObjectDialogs::TFieldSpec spec) {
    fields_.push_back(
        new TFieldEdit(edit, &focusWatch_, std::move(spec), [this] { ShowValues(); }));
}

void TLayoutSettingsDialog::ShowDirection() {
    const QSignalBlocker block(mdl_hoko_RB);
    // An mdl_hoko of 1 is item 0, "横置き"; every other value shows as item 1, "縦置き".
    mdl_hoko_RB->SetItemIndex(param_.mdl_hoko == 1 ? 0 : 1);
}

void TLayoutSettingsDialog::ShowAlignment() {
    RB_yoko->SetItemIndex(param_.yoko);
    RB_tate->SetItemIndex(param_.tate);
}

void TLayoutSettingsDialog::TakeAlignment() {
    // A group with no item chosen has a negative index, which is stored as 0, the first item.
    param_.yoko = std::max(RB_yoko->ItemIndex(), 0);
    param_.tate = std::max(RB_tate->ItemIndex(), 0);
}

void TLayoutSettingsDialog::ApplyChoice() {
    // With neither a database nor leave to lay the module, a new direction is already in the copy
    // while mdl_xw and mdl_yw keep their old values.
    if (!pv_db_ && !layWithoutDatabase_) {
        return;
    }
    // Lists that show no maker (no database, or one without the set's
    // module) would take the set's module away with their empty texts.
    if (pv_db_ && Panel_Maker_cmb->currentIndex() >= 0) {
        choice_->Maker = param_.maker = choice_->ShownMaker();
        choice_->Model = param_.kata = choice_->ShownModel();
        // The result is not needed: when the module is not found, the sides keep their last values
        // and are laid again below.
        choice_->FindShownSides(mdl_long_, mdl_short_);
    }
    LayModule();
}

// With sides 1.7 and 1.0, an mdl_hoko of 1 gives mdl_xw 1.7 and mdl_yw 1.0; any other value swaps
// them. Working from the sides, not the present extents, makes repeated calls harmless.
void TLayoutSettingsDialog::LayModule() {
    const bool landscape = param_.mdl_hoko == 1;
    param_.mdl_xw = landscape ? mdl_long_ : mdl_short_;
    param_.mdl_yw = landscape ? mdl_short_ : mdl_long_;
    ShowValues();
}

void TLayoutSettingsDialog::SetUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* label : lengthUnits_) {
        label->setText(metric ? QStringLiteral("m") : QString());
    }
    for (QLabel* label : smallUnits_) {
        label->setText(metric ? QStringLiteral("mm") : QString());
    }
}

void TLayoutSettingsDialog::TakeFocusedField() {
    // Enter can press OK without moving the focus, so the field's exit has not run yet and is
    // called by hand. A focused edit that is not among the bound fields is left alone.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (TFieldEdit* field : fields_) {
            if (field->Edit() == focused) {
                field->Exit();
            }
        }
    }
}

void TLayoutSettingsDialog::DirectionClicked() {
    param_.mdl_hoko = mdl_hoko_RB->ItemIndex() == 0 ? 1 : 0;
    ApplyChoice();
}

void TLayoutSettingsDialog::KeepingTheModule(const std::function<void()>& reset) {
    // Copies, not references, because the reset overwrites both strings in param_.
    const std::string maker = param_.maker;
    const std::string kata = param_.kata;
    reset();
    param_.maker = maker;
    param_.kata = kata;
    // The chosen module keeps its sides, laid by the direction set.
    LayModule();
    ShowAlignment();
}
