#pragma once
// The live I-V chart window of a yield run: per inverter the I-V curve (red,
// left axis) and the P-V curve (blue, right axis, kW) of the time step with
// the operating point on each and the trail of every operating point of the
// run. The yield run hands it each step's live I-V data; the window keeps the
// series in its headless model and draws them in its paint event.

#include "iv/liveivchart.h"

#include <QDialog>

class TColorSetting;

class TWatt_IV : public QDialog, public TLiveIvSink {
    Q_OBJECT
public:
    TWatt_IV(QWidget* owner, unsigned inverterCount, const TColorSetting& colours);

    void UpdateCurves(const std::vector<TWatt_IV_data>& data) override;

    const TLiveIvChart& Chart() const { return chart_; }
    unsigned InverterCount() const { return chart_.InverterCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLiveIvChart chart_;
    uint32_t siteColour_;
    uint32_t moduleColour_;
};
