/*
 * Draws a day as 24 coloured hour cells below a row of band selectors and turns mouse presses into
 * callbacks. Neither kind of press changes the strip: a selector reports its index through
 * OnSelector, an hour cell its hour through OnHour, and new codes arrive through SetStrip.
 * SetStrip stores them, lowers the pressed selector and asks for a repaint, and painting looks up
 * the colour of an hour's code among the selectors. The hours are not child widgets, so painting
 * and hit testing both take their places from HourRect.
 */
#include "economics/ui/hourstrip.h"

#include "core/ui/dialogcontrols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {
namespace hourstrip_detail {

constexpr int kHourWidth = 24;
constexpr int kHourHeight = 22;
constexpr int kSelectorRow = 28;

} // namespace hourstrip_detail
} // namespace

QColor BandBackground(int colour) {
    switch (colour) {
    case 0:
        return QColor(0x00, 0x00, 0x80); // navy
    case 1:
        return QColor(0xFF, 0xFB, 0xF0); // cream
    default:
        return QColor(0xFF, 0xFF, 0x00); // yellow
    }
}

QColor BandText(int colour) {
    return colour == 0 ? QColor(Qt::white) : QColor(Qt::black);
}

TBandSelector::TBandSelector(QWidget* parent, int colour) : TPanel(parent), colour_(colour) {
    SetCaption(QStringLiteral("時刻"));
    setFixedSize(44, 22);
    setCursor(Qt::PointingHandCursor);
}

void TBandSelector::SetPressed(bool pressed) {
    if (pressed_ != pressed) {
        pressed_ = pressed;
        update();
    }
}

void TBandSelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, BandBackground(colour_));
    // A lowered bevel for the pressed band, raised for the others.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    p.setPen(pressed_ ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pressed_ ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(BandText(colour_));
    p.drawText(r.adjusted(0, pressed_ ? 1 : 0, 0, 0), Qt::AlignCenter, Caption());
}

void TBandSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnClick) {
        OnClick();
    }
}

THourStripWidget::THourStripWidget(QWidget* parent, const TariffDialog::TStripInfo& info)
    : QWidget(parent), info_(info) {
    using namespace hourstrip_detail;
    setObjectName(QString::fromLatin1(info.Name));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (std::size_t i = 0; i < info.Selectors.size(); ++i) {
        const TariffDialog::TSelector& s = info.Selectors[i];
        QLabel* label = DialogControls::MakeLabel(this, s.Label, QString::fromUtf8(s.Caption));
        auto* selector = new TBandSelector(this, s.Colour);
        selector->setObjectName(QString::fromLatin1(s.Panel));
        // The index is copied into the handler, since the loop variable is gone when a press
        // comes. It is the position in info.Selectors, not the band code. OnSelector is tested at
        // press time, so it may be set after construction.
        const int index = static_cast<int>(i);
        selector->OnClick = [this, index] {
            if (OnSelector) {
                OnSelector(index);
            }
        };
        row->addWidget(label);
        row->addWidget(selector);
        row->addSpacing(12);
        labels_.push_back(label);
        selectors_.push_back(selector);
    }
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    // The bottom margin, 22 + 6 = 28 pixels, keeps the layout off the area where paintEvent draws
    // the hours.
    outer->setContentsMargins(0, 0, 0, kHourHeight + 6);
    outer->addLayout(row);
    outer->addStretch(1);
    // Must follow the loop, because sizeHint adds up the labels and selectors made there. The
    // height is 28 + 4 = 32 down to the hours, plus 22 for the cells and 2, so 56; the width is at
    // least 24 * 24 + 2 = 578.
    setMinimumSize(sizeHint());
    SetStrip(TariffDialog::THourStrip{});
}

QSize THourStripWidget::sizeHint() const {
    using namespace hourstrip_detail;
    int selectorsWidth = 0;
    for (std::size_t i = 0; i < selectors_.size(); ++i) {
        selectorsWidth += labels_[i]->sizeHint().width() + selectors_[i]->width() + 20;
    }
    return QSize(std::max(24 * kHourWidth + 2, selectorsWidth), HoursTop() + kHourHeight + 2);
}

int THourStripWidget::HoursTop() const {
    return hourstrip_detail::kSelectorRow + 4;
}

QRect THourStripWidget::HourRect(int hour) const {
    using namespace hourstrip_detail;
    // Hour 5 starts at 1 + 5 * 24 = 121 and covers 23 pixels, up to 143; hour 6 starts at 145. The
    // pixel between them belongs to no hour, so a press there reports nothing.
    return QRect(1 + hour * kHourWidth, HoursTop(), kHourWidth - 1, kHourHeight);
}

TBandSelector* THourStripWidget::Selector(int index) const {
    return index >= 0 && index < static_cast<int>(selectors_.size())
               ? selectors_[static_cast<std::size_t>(index)]
               : nullptr;
}

QLabel* THourStripWidget::SelectorLabel(int index) const {
    return index >= 0 && index < static_cast<int>(labels_.size())
               ? labels_[static_cast<std::size_t>(index)]
               : nullptr;
}

void THourStripWidget::SetStrip(const TariffDialog::THourStrip& strip) {
    // Compared before the members are overwritten. The selectors repaint themselves when their own
    // state changes; a pressed index that matches none of them leaves them all raised.
    const bool changed = codes_ != strip.Codes || pressed_ != strip.Pressed;
    codes_ = strip.Codes;
    pressed_ = strip.Pressed;
    for (std::size_t i = 0; i < selectors_.size(); ++i) {
        selectors_[i]->SetPressed(static_cast<int>(i) == pressed_);
    }
    if (changed) {
        update();
    }
}

void THourStripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int h = 0; h < 24; ++h) {
        const QRect r = HourRect(h);
        // A code that matches no selector is painted as colour 1. If two selectors share a code,
        // the first one decides.
        int colour = 1;
        for (const TariffDialog::TSelector& s : info_.Selectors) {
            if (s.Code == codes_[static_cast<std::size_t>(h)]) {
                colour = s.Colour;
                break;
            }
        }
        p.fillRect(r, BandBackground(colour));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(BandText(colour));
        p.drawText(r, Qt::AlignCenter, QString::number(h));
    }
}

void THourStripWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int h = 0; h < 24; ++h) {
        if (HourRect(h).contains(event->position().toPoint())) {
            if (OnHour) {
                OnHour(h);
            }
            return;
        }
    }
}
