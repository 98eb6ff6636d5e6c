/*
 * Couples one interval edit and four spins to a TLocusTimeInput, which holds the values and
 * applies the rules. A change goes from the widget's signal into input_. For the spins, and on
 * leaving any input, Refresh then writes the result back. pending_ names the input whose leave
 * rule is still due, and refreshing_ keeps that writing back from counting as a user's change.
 */
#include "shading/ui/locustimecontrols.h"

#include "core/ui/editregulation.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TLocusTimeSpin::TLocusTimeSpin(QWidget* parent, const char* name, int maximum)
    : QSpinBox(parent) {
    setObjectName(QString::fromLatin1(name));
    setRange(0, maximum);
    // With tracking on, valueChanged comes with each typed digit, so the rules see 1 before 12.
    setKeyboardTracking(true);
    // The edit shows the value before the spin is first shown (a grab, a test).
    lineEdit()->setText(textFromValue(value()));
}

void TLocusTimeSpin::focusOutEvent(QFocusEvent* event) {
    // The base class goes first, so that it has dealt with the typed text before a listener of
    // Exited reads value().
    QSpinBox::focusOutEvent(event);
    emit Exited();
}

TLocusTimeControls::TLocusTimeControls(QObject* owner, TLocusTimeInput& input,
                                       QLineEdit* interval,
                                       const std::array<TLocusTimeSpin*, 4>& spins)
    : QObject(owner), input_(input), interval_(interval), spins_(spins) {
    // FilterKey sets a refused character to 0, so the result is true for a key that may pass.
    auto digits = [](char c) {
        TLocusTimeInput::FilterKey(c);
        return c != 0;
    };
    FilterEditKeys(interval_, digits);
    interval_->installEventFilter(this);
    connect(interval_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (refreshing_) {
            return;
        }
        // Refresh is not called here: the text stays as typed, even an invalid one, and just the
        // colour follows until the edit is left.
        pending_ = interval_;
        input_.SetIntervalText(text.toStdString());
        SetEditValidColor(interval_, !input_.intervalYellow);
    });
    for (std::size_t i = 0; i < spins_.size(); ++i) {
        const auto spin = static_cast<TLocusTimeInput::TSpin>(i);
        FilterEditKeys(spins_[i], digits);
        spins_[i]->installEventFilter(this);
        connect(spins_[i], &QSpinBox::valueChanged, this, [this, spin](int value) {
            if (refreshing_) {
                return;
            }
            pending_ = spins_[spin];
            // One spin can change others, hence the full Refresh: with a start of 10:30, an end
            // hour of 9 becomes 10:30.
            input_.SpinChange(spin, value);
            Refresh();
        });
        connect(spins_[i], &TLocusTimeSpin::Exited, this, [this, spin] { SpinExit(spin); });
    }
}

bool TLocusTimeControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering an input is enough to make its leave rule due, even without a change.
        pending_ = watched;
    } else if (watched == interval_ && event->type() == QEvent::FocusOut) {
        IntervalExit();
    }
    return QObject::eventFilter(watched, event);
}

void TLocusTimeControls::IntervalExit() {
    // Cleared so that RunExitRules does not repeat a rule, and its message, that a focus change
    // has already run.
    pending_ = nullptr;
    input_.SetIntervalText(interval_->text().toStdString());
    input_.IntervalExit();
    Refresh();
}

void TLocusTimeControls::SpinExit(TLocusTimeInput::TSpin spin) {
    pending_ = nullptr;
    input_.SpinExit(spin, spins_[spin]->value());
    Refresh();
}

void TLocusTimeControls::Show() {
    Refresh();
    SetEditRightAligned(interval_);
    for (TLocusTimeSpin* spin : spins_) {
        SetEditRightAligned(spin);
    }
}

void TLocusTimeControls::RunExitRules() {
    if (pending_ == interval_) {
        IntervalExit();
    }
    for (std::size_t i = 0; i < spins_.size(); ++i) {
        if (pending_ == spins_[i]) {
            SpinExit(static_cast<TLocusTimeInput::TSpin>(i));
        }
    }
}

void TLocusTimeControls::Refresh() {
    refreshing_ = true;
    const QString text = QString::fromStdString(input_.intervalText);
    // Setting an equal text again would still move the cursor and drop the undo history.
    if (interval_->text() != text) {
        interval_->setText(text);
    }
    SetEditValidColor(interval_, !input_.intervalYellow);
    for (std::size_t i = 0; i < spins_.size(); ++i) {
        if (spins_[i]->value() != input_.spins[i]) {
            spins_[i]->setValue(input_.spins[i]);
        }
    }
    refreshing_ = false;
}
