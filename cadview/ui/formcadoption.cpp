/*
 * Builds the option controls and carries a Cad::TCadOption between them and the owner's two
 * callbacks. Toggling a box, changing the spin box or leaving a length edit builds a record, sends
 * it out, and then refills the controls from the owner. Filling fires the same signals as the user
 * does, so the Loading flag stops that from sending again. Typing in a length edit only checks the
 * ranges; its value goes out when the edit is left or the window loses activation.
 */
#include "cadview/ui/formcadoption.h"

#include "core/ui/editregulation.h"
#include "core/ui/limitededit.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr int kCadOptionEditWidth = 90;
constexpr int kCadOptionUnitSpacing = 4;
// Ranges of the colouring while typing; leaving an edit uses the adapters' own.
constexpr double kCadOptionIntervalHigh = 10000.0;
constexpr double kCadOptionPositionLow = -10000.0;
constexpr double kCadOptionPositionHigh = 10000.0;

QLabel* NewCadOptionLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox* NewCadOptionCheckBox(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TLabeledEdit* NewCadOptionEdit(const char* name, QWidget* parent) {
    auto* edit = new TLabeledEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(12);
    edit->setFixedWidth(kCadOptionEditWidth);
    // The caption is the unit, to the right of the box.
    edit->SetLabelPosition(TLabeledEdit::TLabelPosition::Right);
    edit->SetLabelSpacing(kCadOptionUnitSpacing);
    // Provisional: the constructor sets the caption again once it has asked for the unit system.
    edit->SetLabelCaption(QStringLiteral("m"));
    return edit;
}

} // namespace

TFormCadOption::TFormCadOption(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormCadOption"));
    setWindowTitle(QStringLiteral("FormCadOption"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    LabelSnapRange = NewCadOptionLabel("LabelSnapRange", QStringLiteral("スナップ範囲 [px]"), this);
    JvSpinEditSnapRange = new QSpinBox(this);
    JvSpinEditSnapRange->setObjectName(QStringLiteral("JvSpinEditSnapRange"));
    // The full int range keeps the box from clamping a stored value. With the default 0 to 99, a
    // stored 150 would show as 99 and go back to the owner as 99 at the next change.
    JvSpinEditSnapRange->setRange(INT_MIN, INT_MAX);
    // valueChanged fires while digits are typed, so entering 25 in an emptied box can send 2 and
    // then 25.
    JvSpinEditSnapRange->setKeyboardTracking(true);
    SetEditRightAligned(JvSpinEditSnapRange);
    CheckBoxSnap = NewCadOptionCheckBox("CheckBoxSnap", QStringLiteral("頂点スナップ"), this);

    PanelIntervalSnap = new TPanel(this);
    PanelIntervalSnap->setObjectName(QStringLiteral("PanelIntervalSnap"));
    CheckBoxIntervalSnap = NewCadOptionCheckBox(
        "CheckBoxIntervalSnap", QStringLiteral("等間隔スナップ"), PanelIntervalSnap);
    LabelInterval = NewCadOptionLabel("LabelInterval", QStringLiteral("間隔"), PanelIntervalSnap);
    LabelIntervalX = NewCadOptionLabel("LabelIntervalX", QStringLiteral("X"), PanelIntervalSnap);
    LabeledEditIntervalX = NewCadOptionEdit("LabeledEditIntervalX", PanelIntervalSnap);
    LabelIntervalY = NewCadOptionLabel("LabelIntervalY", QStringLiteral("Y"), PanelIntervalSnap);
    LabeledEditIntervalY = NewCadOptionEdit("LabeledEditIntervalY", PanelIntervalSnap);
    LabelBase = NewCadOptionLabel("LabelBase", QStringLiteral("基準"), PanelIntervalSnap);
    LabelBaseX = NewCadOptionLabel("LabelBaseX", QStringLiteral("X"), PanelIntervalSnap);
    LabeledEditBaseX = NewCadOptionEdit("LabeledEditBaseX", PanelIntervalSnap);
    LabelBaseY = NewCadOptionLabel("LabelBaseY", QStringLiteral("Y"), PanelIntervalSnap);
    LabeledEditBaseY = NewCadOptionEdit("LabeledEditBaseY", PanelIntervalSnap);

    CheckBoxDrag = NewCadOptionCheckBox("CheckBoxDrag", QStringLiteral("物体ドラッグ"), this);
    CheckBoxHint = NewCadOptionCheckBox("CheckBoxHint", QStringLiteral("ヒントの表示"), this);

    auto* snapRange = new QHBoxLayout;
    snapRange->addWidget(LabelSnapRange);
    snapRange->addStretch(1);
    snapRange->addWidget(JvSpinEditSnapRange);
    auto* grid = new QGridLayout(PanelIntervalSnap);
    grid->addWidget(CheckBoxIntervalSnap, 0, 0, 1, 4);
    grid->addWidget(LabelInterval, 1, 0);
    grid->addWidget(LabelIntervalX, 1, 1);
    grid->addWidget(LabeledEditIntervalX, 1, 2);
    grid->addWidget(LabelIntervalY, 2, 1);
    grid->addWidget(LabeledEditIntervalY, 2, 2);
    grid->addWidget(LabelBase, 3, 0);
    grid->addWidget(LabelBaseX, 3, 1);
    grid->addWidget(LabeledEditBaseX, 3, 2);
    grid->addWidget(LabelBaseY, 4, 1);
    grid->addWidget(LabeledEditBaseY, 4, 2);
    // Apart from the span of the check box, column 3 holds no widget. It takes the spare width and
    // keeps space for the unit labels, whose minimum is set at the end of the constructor.
    grid->setColumnStretch(3, 1);
    auto* form = new QVBoxLayout(this);
    form->addLayout(snapRange);
    form->addWidget(CheckBoxSnap);
    form->addWidget(PanelIntervalSnap);
    form->addWidget(CheckBoxDrag);
    form->addWidget(CheckBoxHint);
    // The window follows its size hint and cannot be resized by hand, so longer translated texts
    // widen it by themselves.
    form->setSizeConstraint(QLayout::SetFixedSize);

    // Each adapter wraps an edit that the panel owns. As members, the adapters are destroyed
    // before the QDialog base deletes its child widgets, so they go before their edits.
    intervalX_ = std::make_unique<TIntervalEdit>(LabeledEditIntervalX);
    intervalY_ = std::make_unique<TIntervalEdit>(LabeledEditIntervalY);
    baseX_ = std::make_unique<TEditPosition>(LabeledEditBaseX);
    baseY_ = std::make_unique<TEditPosition>(LabeledEditBaseY);
    // The casts give the braced list one element type, since the adapters are of two classes.
    for (TLimitedEdit<TLabeledEdit>* adapter :
         {static_cast<TLimitedEdit<TLabeledEdit>*>(intervalX_.get()),
          static_cast<TLimitedEdit<TLabeledEdit>*>(intervalY_.get()),
          static_cast<TLimitedEdit<TLabeledEdit>*>(baseX_.get()),
          static_cast<TLimitedEdit<TLabeledEdit>*>(baseY_.get())}) {
        // Leaving an edit sends the record, while textChanged only rechecks the ranges, so a
        // half-typed length is not sent by typing.
        adapter->OnExit = [this] { FormValueChanged(); };
        connect(adapter->Edit(), &QLineEdit::textChanged, this, [this] { FormValueChanging(); });
    }
    connect(JvSpinEditSnapRange, &QSpinBox::valueChanged, this, [this] { FormValueChanged(); });
    for (QCheckBox* box : {CheckBoxSnap, CheckBoxIntervalSnap, CheckBoxDrag, CheckBoxHint}) {
        // toggled also fires on setChecked from code, which is why FormValueChanged needs the
        // Loading guard.
        connect(box, &QCheckBox::toggled, this, [this] { FormValueChanged(); });
    }

    Translation::Translate("TFormCadOption", this);
    // Has to come before the unit labels are measured below, because their size hints depend on
    // the font.
    ApplyUiFont(this);
    // In feet the edits carry the feet-and-inch marks themselves.
    const QString unit = GlobalUnitConverter().IsMetric() ? QStringLiteral("m") : QString();
    // Stays 0 in feet, where the labels are empty. A label 12 pixels wide gives column 3 at least
    // 12 + 4 = 16 pixels; in feet it gets 4.
    int unitWidth = 0;
    for (TLabeledEdit* edit :
         {LabeledEditIntervalX, LabeledEditIntervalY, LabeledEditBaseX, LabeledEditBaseY}) {
        edit->SetLabelCaption(unit);
        if (!unit.isEmpty()) {
            unitWidth = std::max(unitWidth, edit->EditLabel()->sizeHint().width());
        }
        SetEditRightAligned(edit);
    }
    // Room for the unit labels, which stand outside the layout.
    grid->setColumnMinimumWidth(3, unitWidth + kCadOptionUnitSpacing);
}

// Defined here because the header only forward-declares the adapter classes, and unique_ptr needs
// the complete types to delete them.
TFormCadOption::~TFormCadOption() = default;

void TFormCadOption::FormShow() {
    LoadControls();
}

void TFormCadOption::FormValueChanged() {
    // Without this, the first control changed in LoadControls would send a record mixing its new
    // value with the old contents of the controls not yet filled.
    if (Loading) {
        return;
    }
    // Starts from a default record, not from the stored option. A new option needs a line here and
    // one in LoadControls, or it would go out with its default value.
    Cad::TCadOption option;
    option.SnapRange = JvSpinEditSnapRange->value();
    option.VertexSnap = CheckBoxSnap->isChecked();
    option.ObjectDrag = CheckBoxDrag->isChecked();
    option.ShowHint = CheckBoxHint->isChecked();
    option.IntervalSnap.SetEnabled(CheckBoxIntervalSnap->isChecked());
    option.IntervalSnap.SetInterval({intervalX_->GetValue(), intervalY_->GetValue()});
    option.IntervalSnap.SetBase({baseX_->GetValue(), baseY_->GetValue()});
    if (OnChangeOption) {
        OnChangeOption(option);
    }
    // Shows what the owner kept, which may differ from what was sent. This reload also enables or
    // disables the length edits after the interval-snap box is toggled; without OnGetOption
    // neither happens.
    LoadControls();
}

void TFormCadOption::FormValueChanging() {
    // A change in one edit rechecks all four. A value of -5 is out of range as an interval but
    // within range as a base.
    intervalX_->CheckRange(0, kCadOptionIntervalHigh);
    intervalY_->CheckRange(0, kCadOptionIntervalHigh);
    baseX_->CheckRange(kCadOptionPositionLow, kCadOptionPositionHigh);
    baseY_->CheckRange(kCadOptionPositionLow, kCadOptionPositionHigh);
}

void TFormCadOption::FormDeactivate() {
    // All four are committed first, so that the record built afterwards reads finished values. The
    // record is sent even if nothing was edited.
    intervalX_->Commit();
    intervalY_->Commit();
    baseX_->Commit();
    baseY_->Commit();
    FormValueChanged();
}

// isEnabledTo(this) leaves the dialog's own state out but still counts the panel between:
// disabling PanelIntervalSnap turns the rule off, disabling the dialog does not.
void TFormCadOption::ApplyIntervalEditRule() {
    // The check box's own state: a disabled window does not count.
    const bool on = CheckBoxIntervalSnap->isEnabledTo(this) && CheckBoxIntervalSnap->isChecked();
    for (TLabeledEdit* edit :
         {LabeledEditIntervalX, LabeledEditIntervalY, LabeledEditBaseX, LabeledEditBaseY}) {
        edit->setEnabled(on);
    }
}

void TFormCadOption::LoadControls() {
    if (!OnGetOption) {
        return;
    }
    Cad::TCadOption option;
    OnGetOption(option);
    // Raised only once the record is filled, with no return before it is cleared.
    // FormValueChanging does not look at it, so lengths set here can still be range-checked.
    Loading = true;
    JvSpinEditSnapRange->setValue(option.SnapRange);
    CheckBoxSnap->setChecked(option.VertexSnap);
    CheckBoxDrag->setChecked(option.ObjectDrag);
    CheckBoxHint->setChecked(option.ShowHint);
    CheckBoxIntervalSnap->setChecked(option.IntervalSnap.IsEnabled());
    // Has to follow the line above, since it reads the state of the box; earlier it would apply
    // the previous setting.
    ApplyIntervalEditRule();
    intervalX_->SetValue(option.IntervalSnap.GetInterval().x);
    intervalY_->SetValue(option.IntervalSnap.GetInterval().y);
    baseX_->SetValue(option.IntervalSnap.GetBase().x);
    baseY_->SetValue(option.IntervalSnap.GetBase().y);
    Loading = false;
}

void TFormCadOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not reload the controls.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormCadOption::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event arrives on gaining and on losing activation; the second test leaves only the loss.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        FormDeactivate();
    }
}
