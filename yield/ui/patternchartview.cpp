/*
 * Draws one pattern's rate curve over a time axis, with the grid, ticks and labels painted by hand
 * in paintEvent. SetChart and ClearSeries only change the stored chart and request a repaint; the
 * painting derives its positions afresh from PlotRect and the chart's axis times. The two axis
 * labels supply the titles: the bottom one is a visible child placed on resize, the left one stays
 * hidden and only lends its text to the painter.
 */
#include "yield/ui/patternchartview.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kChartLeft = 52;
constexpr int kChartRight = 12;
constexpr int kChartTop = 10;
constexpr int kChartBottom = 42;

} // namespace

TPatternChartView::TPatternChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("Chart");
    chart_.axisStart = PowerControl::PatternTimeOf(0, 0);
    chart_.axisEnd = PowerControl::PatternTimeOf(23, 59);
    LabelBottomAxis = new QLabel(QString::fromUtf8("時間"), this);
    LabelBottomAxis->setObjectName("LabelBottomAxis");
    LabelBottomAxis->setAlignment(Qt::AlignCenter);
    LabelLeftAxis = new QLabel(QString::fromUtf8("制御率(%)"), this);
    LabelLeftAxis->setObjectName("LabelLeftAxis");
    LabelLeftAxis->hide();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TPatternChartView::SetChart(const PowerControl::TPatternChart& chart) {
    chart_ = chart;
    update();
}

// The axis times stay, so the grid, ticks and labels are still drawn.
void TPatternChartView::ClearSeries() {
    chart_.points.clear();
    update();
}

QRect TPatternChartView::PlotRect() const {
    return QRect(kChartLeft, kChartTop, std::max(1, width() - kChartLeft - kChartRight),
                 std::max(1, height() - kChartTop - kChartBottom));
}

void TPatternChartView::resizeEvent(QResizeEvent* event) {
    // The plot's bottom edge is at height() - 43 and the tick labels start 4 pixels below it,
    // which leaves them 21 pixels before this title.
    LabelBottomAxis->setGeometry(kChartLeft, height() - 18, PlotRect().width(), 16);
    QWidget::resizeEvent(event);
}

void TPatternChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect plot = PlotRect();
    const double t0 = chart_.axisStart.GetTotalSeconds();
    // At least one second, so that equal axis ends do not divide by zero in xOf.
    const double span = std::max(1.0, double(chart_.axisEnd.GetTotalSeconds()) - t0);
    auto xOf = [&](double seconds) { return plot.left() + (seconds - t0) / span * plot.width(); };
    auto yOf = [&](double rate) { return plot.bottom() - rate / 100.0 * plot.height(); };
    const QFontMetrics fm(font());

    p.setPen(QColor(0xD0, 0xD0, 0xD0));
    for (int rate = 0; rate <= 100; rate += 20) {
        p.drawLine(QPointF(plot.left(), yOf(rate)), QPointF(plot.right(), yOf(rate)));
    }
    p.setPen(Qt::black);
    p.drawRect(plot);
    for (int rate = 0; rate <= 100; rate += 20) {
        const QString text = QString::number(rate);
        p.drawText(QRectF(0, yOf(rate) - 8, kChartLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   text);
    }
    // Ticks every half hour; labels every half hour, or at the smallest whole
    // number of half hours at which they do not run into each other.
    const double halfWidth = plot.width() / 48.0 * 1800.0 * 48.0 / span;
    const int widest = fm.horizontalAdvance(QStringLiteral("00:00")) + 6;
    int every = labelStep_;
    for (int step : {1, 2, 3, 4, 6, 8, 12}) {
        if (every > 0) {
            break;
        }
        // Step 12 is accepted even when the labels do not fit, so every is never 0 in the modulo
        // below.
        if (step * halfWidth >= widest || step == 12) {
            every = step;
        }
    }
    // The label text comes from the index, not from the axis, so it is right only when axisStart
    // is midnight.
    for (int half = 0; half < 48; ++half) {
        const double x = xOf(t0 + half * 1800.0);
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
        if (half % every != 0) {
            continue;
        }
        const QString text = QString("%1:%2").arg(half / 2).arg((half % 2) * 30, 2, 10, QChar('0'));
        const int w = fm.horizontalAdvance(text);
        p.drawText(QRectF(x - w / 2.0, plot.bottom() + 4, w, fm.height()), Qt::AlignCenter, text);
    }
    p.save();
    // The origin moves to the middle of the plot's height and turns, so the text's length runs
    // along the plot's height. The restore below is needed because the curve uses unrotated
    // coordinates.
    p.translate(12, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2.0, -8, plot.height(), 16), Qt::AlignCenter,
               LabelLeftAxis->text());
    p.restore();

    if (chart_.points.size() > 1) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2));
        // One pixel wider than the plot, because yOf(100) falls on plot.top() - 1 and would
        // otherwise be cut off.
        p.setClipRect(plot.adjusted(-1, -1, 1, 1));
        // Neighbouring points are joined by straight lines, so an upright step needs two points
        // with the same time.
        for (size_t i = 1; i < chart_.points.size(); ++i) {
            const auto& a = chart_.points[i - 1];
            const auto& b = chart_.points[i];
            p.drawLine(QPointF(xOf(a.first.GetTotalSeconds()), yOf(a.second)),
                       QPointF(xOf(b.first.GetTotalSeconds()), yOf(b.second)));
        }
    }
}
