#pragma once
// The five time inputs that the locus simulation dialog and the shadow
// simulation time dialog share: the interval edit and the start and end hour
// and minute spins, wired to the rules of TLocusTimeInput.

#include "shading/locustimeinput.h"

#include <QObject>
#include <QSpinBox>

#include <array>

class QLineEdit;

// An hour or minute spin edit that reports when the focus leaves it.
class TLocusTimeSpin : public QSpinBox {
    Q_OBJECT
public:
    TLocusTimeSpin(QWidget* parent, const char* name, int maximum);

protected:
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void Exited();
};

class TLocusTimeControls : public QObject {
    Q_OBJECT
public:
    TLocusTimeControls(QObject* owner, TLocusTimeInput& input, QLineEdit* interval,
                       const std::array<TLocusTimeSpin*, 4>& spins);

    // The working values into the controls, the text right-aligned.
    void Show();
    // The leave rule of the input that has the focus or was changed and has
    // not been left yet; OK runs it before it reads anything.
    void RunExitRules();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void IntervalExit();
    void SpinExit(TLocusTimeInput::TSpin spin);

    TLocusTimeInput& input_;
    QLineEdit* interval_;
    std::array<TLocusTimeSpin*, 4> spins_;
    QObject* pending_ = nullptr;
    bool refreshing_ = false;
};
