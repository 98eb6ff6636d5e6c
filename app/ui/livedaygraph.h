#pragma once
// The live day graph of a yield run on the main window's power page: the
// day's records so far drawn through the power-graph controller into a
// backing image, which the page's paint box shows. Every day starts from the
// live graph's settings file (Env_data/watt_day_tikuji.ksk in the program
// folder) and the default day plot, with the frame, axes and texts drawn
// once; every drawn step sets the rows of the day so far, placed by their
// index over the day's steps, and paints the series over the image, or the
// whole graph anew when the value ranges, which follow the data, changed.
// A live display: it draws and repaints its box a few times a second at most,
// the steps between taken in at the next draw; Flush draws what is still
// pending, so the image keeps the whole last day after the run.

#include "graphs/graphctrlvsx.h"
#include "graphs/plotchart.h"
#include "yield/resultrow.h"
#include "yield/rundisplay.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class Twatt;
class Tsetubi;
class TColorSetting;
class TDataEachTime;
struct TItemData;

namespace App {

class TLiveDayGraph {
public:
    TLiveDayGraph();

    // The box that shows the image: the image takes its size at the start of
    // a day (800 x 500 while it is smaller than 100 x 100) and the box is
    // repainted after every draw. Null: the image alone.
    void SetBox(QWidget* box) { box_ = box; }
    void SetColorSetting(const TColorSetting* colors) { ctrl_.SetColorSetting(colors); }

    // The run's inverter and calculation mode.
    void Open(const TRunDisplaySettings& settings);
    // The empty graph of the day with the run's information texts; setubi
    // (may be null) gives the weather database.
    void StartDay(const Twatt& results, const Tsetubi* setubi);
    // The day's records so far for the run's inverter.
    void Update(const TItemData& labels, const TDataEachTime* first, std::size_t count,
                int stepsPerDay);

    // Draws what the last calls left pending.
    void Flush();
    // The least time between two draws (250 ms unless set).
    void SetMinimumInterval(qint64 milliseconds) { minimumIntervalMs_ = milliseconds; }

    const QImage& Image() const { return image_; }
    // The image at the box's top left; false while there is none.
    bool PaintInto(QWidget& box) const;
    Tgraph_ctrl_vsx& Controller() { return ctrl_; }

private:
    void DrawWhole();
    bool IsTimeToDraw() const;
    void Draw();

    Tgraph_ctrl_vsx ctrl_;
    Tgraph_plot plot_;
    TRunDisplaySettings settings_;
    std::vector<Tch> rows_;
    std::vector<double> drawnRanges_;
    QImage image_;
    QPointer<QWidget> box_;
    bool dayStarted_ = false;
    int stepsPerDay_ = 0;
    // What the next draw must do: the whole graph, the series.
    bool wholePending_ = false;
    bool seriesPending_ = false;
    QElapsedTimer lastDraw_;
    qint64 minimumIntervalMs_;
};

} // namespace App
