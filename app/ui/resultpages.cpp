#include "app/ui/resultpages.h"

#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "yield/watt.h"

#include <QImage>
#include <QPainter>

namespace App {

namespace {

constexpr int kResultPlotAxes = 3;

} // namespace

TResultPages::TResultPages()
    : day_(nullptr, kResultPlotAxes), month_(nullptr, kResultPlotAxes),
      year_(nullptr, kResultPlotAxes) {
    ctrl_.Create();
    SetDefaultPowerPlot(day_, kPowerPlotDay);
    SetDefaultPowerPlot(month_, kPowerPlotMonth);
    SetDefaultPowerPlot(year_, kPowerPlotYear);
}

int TResultPages::PaintPowerPage(QWidget& box, const Twatt& watt) {
    const QRect client = box.rect();
    QImage buffer(client.size(), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    int kind = 0;
    {
        QPainter painter(&buffer);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        kind = DrawPowerGraph(ctrl_, {&day_, &month_, &year_}, watt, ProgramFolder(), canvas,
                              TRect{0, 0, client.width(), client.height()});
    }
    QPainter screen(&box);
    screen.drawImage(0, 0, buffer);
    return kind;
}

} // namespace App
