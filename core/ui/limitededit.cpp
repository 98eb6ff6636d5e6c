/*
 * Keeps a length typed into an edit within a range of metres. The hook set up in the constructor
 * sees the edit lose focus and runs Commit, which either takes the text as the new accepted_ or
 * writes the old one back. SetValue goes through the same Commit, so the text and accepted_ agree
 * after both paths.
 */
#include "core/ui/limitededit.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/ui/editregulation.h"
#include "core/ui/subclass.h"
#include "core/unitconverter.h"
#include "localisation/ui/stdcontrols.h"

#include <QFocusEvent>

template <class TEdit>
TLimitedEdit<TEdit>::TLimitedEdit(TEdit* edit, double low, double high,
                                  std::function<bool(char)> acceptKey)
    : edit_(edit), low_(low), high_(high) {
    auto* hook = new TSubClass(edit);
    hook->OnMessageAfter = [this](TSubClass*, QEvent* message) {
        // A context menu of the edit itself does not leave it.
        if (message->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(message)->reason() != Qt::PopupFocusReason) {
            Commit();
            if (OnExit) {
                OnExit();
            }
        }
    };
    hook->SetTarget(edit);
    exitHook_ = hook;
    keyHook_ = FilterEditKeys(edit, std::move(acceptKey));
}

template <class TEdit> TLimitedEdit<TEdit>::~TLimitedEdit() {
    // The exit hook's handler captures this adapter, so it must not outlive it. A QPointer turns
    // null once its object is gone, and deleting null does nothing.
    delete exitHook_.data();
    delete keyHook_.data();
}

template <class TEdit> double TLimitedEdit<TEdit>::GetValue() const {
    return GlobalUnitConverter().StringToLength(edit_->text().toStdString());
}

template <class TEdit> void TLimitedEdit<TEdit>::SetValue(double metres) {
    // The same text is not written again: the edit keeps its cursor and selection.
    const QString text = QString::fromStdString(GlobalUnitConverter().LengthToString(metres));
    if (edit_->text() != text) {
        edit_->setText(text);
    }
    // The commit reads the text back, so accepted_ holds the value as shown, with any rounding of
    // LengthToString; a value out of range gives way to the previous one.
    Commit();
}

template <class TEdit> void TLimitedEdit<TEdit>::CheckRange(double low, double high) {
    const std::string text = edit_->text().toStdString();
    SetEditValidColor(edit_, CheckInputValue(text, high, low, InputRangeClosed, InputKindLength));
}

template <class TEdit> void TLimitedEdit<TEdit>::Commit() {
    const UnitConverter::TUnitConverter& units = GlobalUnitConverter();
    const std::string text = edit_->text().toStdString();
    if (!text.empty() && units.IsValidLength(text)) {
        const double value = units.StringToLength(text);
        // Both ends count as inside: for a TEditPosition 10000 m is taken, while 10000.5 m leaves
        // accepted_ alone and the lines below put the old text back.
        if (low_ <= value && value <= high_) {
            accepted_ = value;
        }
    }
    const QString shown = QString::fromStdString(units.LengthToString(accepted_));
    if (edit_->text() != shown) {
        edit_->setText(shown);
    }
}

template class TLimitedEdit<TLabeledEdit>;

TIntervalEdit::TIntervalEdit(TLabeledEdit* edit)
    : TLimitedEdit<TLabeledEdit>(edit, kLow, kHigh, &TIntervalEdit::AcceptKey) {}

bool TIntervalEdit::AcceptKey(char key) {
    FilterDecimalKey(key);
    return key != 0;
}

TEditPosition::TEditPosition(TLabeledEdit* edit)
    : TLimitedEdit<TLabeledEdit>(edit, kLow, kHigh, &TEditPosition::AcceptKey) {}

bool TEditPosition::AcceptKey(char key) {
    return IsNumericKey(key);
}
