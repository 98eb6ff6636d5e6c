#pragma once
// The hour-band editor of the tariff dialog: the 24 hours of a day, each
// painted in the colour of its band, and the band selectors with their labels.
// Pressing a selector chooses the band that a click on an hour paints; the
// strip holds the band code of every hour and paints from them.

#include "economics/tariffbindings.h"

#include "localisation/ui/stdcontrols.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QLabel;

// One band selector: a small panel captioned "時刻" in its band's colour,
// lowered while pressed.
class TBandSelector : public TPanel {
    Q_OBJECT
public:
    TBandSelector(QWidget* parent, int colour);
    void SetPressed(bool pressed);
    bool Pressed() const { return pressed_; }
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int colour_;
    bool pressed_ = false;
};

class THourStripWidget : public QWidget {
    Q_OBJECT
public:
    THourStripWidget(QWidget* parent, const TariffDialog::TStripInfo& info);

    const TariffDialog::TStripInfo& Info() const { return info_; }
    void SetStrip(const TariffDialog::THourStrip& strip);
    const std::array<int32_t, 24>& Codes() const { return codes_; }
    int Pressed() const { return pressed_; }
    // The rectangle of an hour in the strip's coordinates.
    QRect HourRect(int hour) const;
    TBandSelector* Selector(int index) const;
    QLabel* SelectorLabel(int index) const;

    std::function<void(int selector)> OnSelector;
    std::function<void(int hour)> OnHour;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int HoursTop() const;

    TariffDialog::TStripInfo info_;
    std::array<int32_t, 24> codes_{};
    int pressed_ = 0;
    std::vector<TBandSelector*> selectors_;
    std::vector<QLabel*> labels_;
};

// The background and text colours of a band colour (0 night, 1 day, 2 third).
QColor BandBackground(int colour);
QColor BandText(int colour);
