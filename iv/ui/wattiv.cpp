/*
 * Plots current and power of the inverters over one shared voltage axis, with current scaled to
 * the left edge and power to the right. UpdateCurves hands new data to chart_ and asks for a
 * repaint; paintEvent then derives margins, scales and ticks from chart_ and the window size each
 * time, so no drawing state has to be kept in step. The two background colours are copied at
 * construction, so a later change of the colour setting does not reach an open window.
 */
#include "iv/ui/wattiv.h"

#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kIvColour(255, 0, 0);
const QColor kPvColour(0, 0, 255);

// Nice tick steps: 1, 2 or 5 times a power of ten, about five per axis.
double TickStep(double max) {
    // The negated test also catches NaN. Zero, negative and NaN maxima get step 1 and never reach
    // the logarithm.
    if (!(max > 0.0)) {
        return 1.0;
    }
    const double raw = max / 5.0;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / p;
    // For max = 600, raw is 120, p is 100 and m is 1.2, so the step is 100. For max = 42, raw is
    // 8.4, p is 1 and m is 8.4, so the step is 10 and the last tick is 40.
    return (m < 1.5 ? 1.0 : m < 3.5 ? 2.0 : m < 7.5 ? 5.0 : 10.0) * p;
}

QString TickText(double v, double step) {
    // Gives just enough decimals to tell neighbouring ticks apart: step 0.5 gives ceil(0.301) = 1,
    // step 0.05 gives ceil(1.301) = 2, and steps from 1 up give none.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::number(v, 'f', decimals);
}

} // namespace

TWatt_IV::TWatt_IV(QWidget* owner, unsigned inverterCount, const TColorSetting& colours)
    : QDialog(owner), chart_(inverterCount), siteColour_(colours.Site),
      moduleColour_(colours.Panel) {
    setObjectName(QStringLiteral("Watt_IV"));
    setWindowTitle(QStringLiteral("Watt_IV"));
    ApplyUiFont(this);
    Translation::Translate("TWatt_IV", this);
    // Set after Translate so that this text is the one that stays in the title bar.
    setWindowTitle(
        QString::fromStdString(Translation::TransString().GetVesmiraIni()->MainForm.IV_graph));
    setMinimumSize(240, 180);
}

void TWatt_IV::UpdateCurves(const std::vector<TWatt_IV_data>& data) {
    chart_.Update(data);
    // update() only queues a paint, so several steps arriving before the event loop runs cost a
    // single repaint, which shows the latest data.
    update();
}

void TWatt_IV::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(siteColour_));
    const QFontMetrics fm(font());
    const int lh = fm.height();
    // Each side margin holds a sample tick text, one line height for the rotated title and 8
    // pixels of gaps. Tick texts wider than the sample would run into the title.
    const int left = fm.horizontalAdvance(QStringLiteral("0000.0")) + lh + 8;
    const int right = width() - (fm.horizontalAdvance(QStringLiteral("0000.00")) + lh + 8);
    const int top = lh;
    const int bottom = height() - 2 * lh - 8;
    // A plot under 20 pixels in either direction is left out; the window then shows the background
    // alone.
    if (right - left < 20 || bottom - top < 20) {
        return;
    }
    const QRect plot(left, top, right - left, bottom - top);
    p.fillRect(plot, ToQColor(moduleColour_));

    // Before the first data the maxima may be zero; 1.0 keeps the divisions in px and py defined
    // and still gives labelled axes.
    const double vMax = chart_.VoltageMax > 0.0 ? chart_.VoltageMax : 1.0;
    const double iMax = chart_.CurrentMax > 0.0 ? chart_.CurrentMax : 1.0;
    const double pMax = chart_.PowerMax > 0.0 ? chart_.PowerMax : 1.0;
    const auto px = [&](double v) { return plot.left() + v / vMax * plot.width(); };
    // Screen y grows downwards, so values are measured up from the bottom edge. The caller passes
    // iMax or pMax, which lets one function serve both vertical axes.
    const auto py = [&](double y, double max) { return plot.bottom() - y / max * plot.height(); };

    // Axes with their ticks and titles.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    const double vStep = TickStep(vMax);
    // Adding vStep repeatedly can end a hair above vMax through rounding; the slack of 0.01
    // percent keeps that last tick.
    for (double v = 0.0; v <= vMax * 1.0001; v += vStep) {
        const int x = static_cast<int>(std::lround(px(v)));
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 4);
        const QString t = TickText(v, vStep);
        p.drawText(x - fm.horizontalAdvance(t) / 2, plot.bottom() + 4 + fm.ascent(), t);
    }
    const double iStep = TickStep(iMax);
    for (double i = 0.0; i <= iMax * 1.0001; i += iStep) {
        const int y = static_cast<int>(std::lround(py(i, iMax)));
        p.setPen(QPen(kIvColour, 1));
        p.drawLine(plot.left() - 4, y, plot.left(), y);
        const QString t = TickText(i, iStep);
        p.drawText(plot.left() - 6 - fm.horizontalAdvance(t), y + fm.ascent() / 2, t);
    }
    const double pStep = TickStep(pMax);
    for (double w = 0.0; w <= pMax * 1.0001; w += pStep) {
        const int y = static_cast<int>(std::lround(py(w, pMax)));
        p.setPen(QPen(kPvColour, 1));
        p.drawLine(plot.right(), y, plot.right() + 4, y);
        p.drawText(plot.right() + 6, y + fm.ascent() / 2, TickText(w, pStep));
    }
    p.setPen(Qt::black);
    const QString vTitle = QStringLiteral("V [V]");
    p.drawText(plot.center().x() - fm.horizontalAdvance(vTitle) / 2, height() - 6, vTitle);
    p.save();
    // The origin moves to the middle of the axis and turns by -90 degrees, so the title reads
    // upwards and starting at minus half its width centres it. restore() takes the transform back
    // before the next title.
    p.translate(lh, plot.center().y());
    p.rotate(-90);
    p.setPen(kIvColour);
    p.drawText(-fm.horizontalAdvance(QStringLiteral("I [A]")) / 2, 0, QStringLiteral("I [A]"));
    p.restore();
    p.save();
    p.translate(width() - 4, plot.center().y());
    p.rotate(-90);
    p.setPen(kPvColour);
    p.drawText(-fm.horizontalAdvance(QStringLiteral("P [kW]")) / 2, 0, QStringLiteral("P [kW]"));
    p.restore();

    // Set after the axes, whose ticks and texts lie outside it. The 4 extra pixels keep a point on
    // the edge of the plot whole, as its radius is 3.
    p.setClipRect(plot.adjusted(-4, -4, 4, 4));
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto line = [&](const std::vector<TLivePoint>& points, double max, const QColor& c) {
        if (points.size() < 2) {
            return;
        }
        QPainterPath path;
        path.moveTo(px(points[0].x), py(points[0].y, max));
        for (std::size_t k = 1; k < points.size(); ++k) {
            path.lineTo(px(points[k].x), py(points[k].y, max));
        }
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    const auto marks = [&](const std::vector<TLivePoint>& points, double max, const QColor& c,
                           double size, bool filled) {
        p.setPen(QPen(c, 1));
        p.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
        for (const TLivePoint& pt : points) {
            p.drawEllipse(QPointF(px(pt.x), py(pt.y, max)), size / 2, size / 2);
        }
    };
    // Within a series the trails come first, then the curves, then the filled operating points, so
    // the current points stay visible on top. Colour tells current from power, not one inverter
    // from another.
    for (const TLiveIvSeries& s : chart_.Series) {
        marks(s.IvTrail, iMax, kIvColour, 2, false);
        marks(s.PvTrail, pMax, kPvColour, 2, false);
        line(s.IvLine, iMax, kIvColour);
        line(s.PvLine, pMax, kPvColour);
        marks(s.IvPoint, iMax, kIvColour, 6, true);
        marks(s.PvPoint, pMax, kPvColour, 6, true);
    }
}
