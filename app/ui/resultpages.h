#pragma once
// The main window's result pages that the graph controller draws: the power
// page's graph (day, month or year of the displayed period) painted into its
// paint box through an off-screen buffer, rebuilt from the results at every
// paint. While a yield run is open the power page shows the run's live day
// graph instead.

#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"

#include <QWidget>

class Twatt;
class TColorSetting;

namespace App {

class TResultPages {
public:
    TResultPages();

    void SetColorSetting(const TColorSetting* colors) { ctrl_.SetColorSetting(colors); }
    // The power graph over the box's client rectangle; the kind drawn.
    int PaintPowerPage(QWidget& box, const Twatt& watt);

    Tgraph_ctrl_vsx& Controller() { return ctrl_; }
    Tgraph_plot& PowerDayPlot() { return day_; }
    Tgraph_plot& PowerMonthPlot() { return month_; }
    Tgraph_plot& PowerYearPlot() { return year_; }

private:
    Tgraph_ctrl_vsx ctrl_;
    Tgraph_plot day_;
    Tgraph_plot month_;
    Tgraph_plot year_;
};

} // namespace App
