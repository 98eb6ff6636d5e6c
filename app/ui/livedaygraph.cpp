#include "app/ui/livedaygraph.h"

#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "graphs/lineproducer.h"
#include "graphs/resultplots.h"
#include "model/setubi.h"
#include "yield/resultrows.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <QPainter>

#include <algorithm>

namespace App {

namespace {

constexpr int kLiveGraphMinSide = 100;
constexpr int kLiveGraphWidth = 800;
constexpr int kLiveGraphHeight = 500;
constexpr int kLiveGraphPlotAxes = 3;
// The least time between two draws of the live graph.
constexpr qint64 kLiveGraphIntervalMs = 250;
// The last rows of the day refreshed at every step (a run finishes at most
// two waiting steps at once).
constexpr std::size_t kLiveRefreshedRows = 4;

// The value axes' ranges and steps the view draws with.
std::vector<double> LiveAxisRanges(const Tgraph_ctrl& ctrl) {
    std::vector<double> ranges;
    if (const Tgraph_view* view = ctrl.View()) {
        for (const Tgraph_view::t_y_jiku& axis : view->y_jiku) {
            ranges.insert(ranges.end(), {axis.min, axis.max, axis.haba});
        }
    }
    return ranges;
}

// What FillChFromItemData takes of a record, without the names and units.
void LiveRowValues(Tch& row, const TDataEachTime& record, int inverter) {
    if (record.InverterCount() == 0) {
        return;
    }
    row.chCount = record.chCount;
    row.time.SetTotalSeconds(record.time.GetTotalSeconds());
    row.missing = record.missing;
    for (TChannelName channel : kDisplayedChannels) {
        row.values[channel] = record.GetValue(channel, inverter);
    }
}

} // namespace

TLiveDayGraph::TLiveDayGraph()
    : plot_(nullptr, kLiveGraphPlotAxes), minimumIntervalMs_(kLiveGraphIntervalMs) {
    ctrl_.Create();
    SetResultPowerPlot(plot_, kPowerPlotDay);
}

void TLiveDayGraph::Open(const TRunDisplaySettings& settings) {
    settings_ = settings;
    ctrl_.ClearSeries();
    rows_.clear();
}

void TLiveDayGraph::StartDay(const Twatt& results, const Tsetubi* setubi) {
    int width = kLiveGraphWidth;
    int height = kLiveGraphHeight;
    if (box_ && box_->width() >= kLiveGraphMinSide && box_->height() >= kLiveGraphMinSide) {
        width = box_->width();
        height = box_->height();
    }
    if (image_.width() != width || image_.height() != height) {
        image_ = QImage(width, height, QImage::Format_RGB32);
    }
    ctrl_.SetViewType(0);
    ctrl_.LoadSettingsFrom(ProgramFolder() + "/Env_data/watt_day_tikuji.ksk");
    ctrl_.ClearSeries();
    ctrl_.ConfigurePowerGraph(plot_, false);
    ctrl_.SetPowerInfoTexts(results, settings_.calcMode, setubi && setubi->IsMetpvDB(),
                            setubi ? static_cast<int>(setubi->meteoDB) : -1,
                            settings_.selectedInverter);
    rows_.clear();
    stepsPerDay_ = 0;
    dayStarted_ = true;
    wholePending_ = true;
    seriesPending_ = false;
    if (IsTimeToDraw()) {
        Draw();
    }
}

void TLiveDayGraph::Update(const TItemData& labels, const TDataEachTime* first, std::size_t count,
                           int stepsPerDay) {
    if (!dayStarted_ || !first) {
        return;
    }
    // The names and units once per row; the values of every row anew before
    // a draw, as the run may still finish a record after it was first shown,
    // and of the last rows at every call, so that a flush after the run
    // shows them finished.
    const bool drawNow = IsTimeToDraw();
    const std::size_t known = std::min(rows_.size(), count);
    rows_.resize(count);
    const std::size_t refreshed = drawNow ? known : std::min(known, kLiveRefreshedRows);
    for (std::size_t i = known - refreshed; i < known; ++i) {
        LiveRowValues(rows_[i], first[i], settings_.selectedInverter);
    }
    if (known < count) {
        TItemData item;
        item.names = labels.names;
        item.units = labels.units;
        for (std::size_t i = known; i < count; ++i) {
            item.data = first[i];
            FillChFromItemData(rows_[i], item, settings_.selectedInverter);
        }
    }
    stepsPerDay_ = stepsPerDay;
    seriesPending_ = true;
    if (drawNow) {
        Draw();
    }
}

void TLiveDayGraph::Flush() {
    if (wholePending_ || seriesPending_) {
        Draw();
    }
}

bool TLiveDayGraph::IsTimeToDraw() const {
    return !lastDraw_.isValid() || lastDraw_.elapsed() >= minimumIntervalMs_;
}

void TLiveDayGraph::Draw() {
    if (seriesPending_) {
        ctrl_.ClearSeries();
        ctrl_.SetPowerData(rows_, stepsPerDay_, GetNullLineProducer(), false);
        ctrl_.ConfigurePowerGraph(plot_, false);
    }
    if (wholePending_ || LiveAxisRanges(ctrl_) != drawnRanges_) {
        // A new day, or ranges that follow the data changed: the axes with them.
        DrawWhole();
    } else {
        QPainter painter(&image_);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        ctrl_.DrawSeries(canvas);
    }
    wholePending_ = false;
    seriesPending_ = false;
    lastDraw_.start();
    if (box_) {
        box_->update();
    }
}

bool TLiveDayGraph::PaintInto(QWidget& box) const {
    if (image_.isNull()) {
        return false;
    }
    QPainter painter(&box);
    painter.drawImage(0, 0, image_);
    return true;
}

void TLiveDayGraph::DrawWhole() {
    image_.fill(Qt::white);
    QPainter painter(&image_);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    ctrl_.Draw(canvas, 0, 0, image_.width(), image_.height());
    drawnRanges_ = LiveAxisRanges(ctrl_);
}

} // namespace App
