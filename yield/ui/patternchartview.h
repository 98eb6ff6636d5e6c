#pragma once
// The step chart of one control pattern: the rate in per cent (0 to 100) over
// the day, the time axis labelled h:mm every half hour where the labels fit.
// The axis titles are the texts of two labels of the view (translated with
// its form): the time title shown below the plot, the rate title drawn
// upright beside it.

#include "yield/controlpattern.h"

#include <QWidget>

class QLabel;

class TPatternChartView : public QWidget {
    Q_OBJECT
public:
    explicit TPatternChartView(QWidget* parent);

    void SetChart(const PowerControl::TPatternChart& chart);
    // No line at all (the dialog's day without a pattern).
    void ClearSeries();
    // Time labels every so many half hours; 0 picks the smallest step at
    // which they fit.
    void SetLabelStep(int halfHours) { labelStep_ = halfHours; }
    const PowerControl::TPatternChart& Chart() const { return chart_; }
    // The plot area in the view's coordinates.
    QRect PlotRect() const;

    QLabel* LabelBottomAxis;
    QLabel* LabelLeftAxis;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PowerControl::TPatternChart chart_;
    int labelStep_ = 0;
};
