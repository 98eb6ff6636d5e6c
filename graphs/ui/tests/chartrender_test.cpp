// Charts drawn through the Qt canvas: an I-V-like plot chart and a day's time
// chart, saved as PNG beside the test for a look, and a picture item loaded
// through the Qt loader.

#include "core/color.h"
#include "core/ui/tests/uigrab.h"
#include "core/dvkcanvas.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "graphs/plotchart.h"
#include "graphs/ui/chartimageloader.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace graphs_ui_chartrender_test_file {

namespace {

// Draws whole charts into an 800 by 500 QImage and judges them by counting pixels of a given
// colour, so no reference picture is needed. In the three tests a QPainter on the image is wrapped
// in a TQtCanvasBackend, which a TDvkCanvas takes as its handle. The plot is set up first, then
// come Draw, PrepareBars and PlotRows in that order, and painter.end() before the pixels are read.
// The counter compares the lower 24 bits, leaving alpha out, and includes the area's last row and
// column, so the area must lie inside the image.
int CountColour(const QImage& image, const QRect& area, TColor colour) {
    const QRgb want = ToQColor(colour).rgb();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) {
                ++n;
            }
        }
    }
    return n;
}

TEST(ChartRenderTest, IvPlotChartOnAQImage) {
    QImage image(800, 500, QImage::Format_RGB32);
    // A QImage made by size starts with undefined pixels, so the fill gives the counts a known
    // start. The image is declared before the painter because a painter must be gone before the
    // image it paints on.
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TDvkCanvas canvas;
    canvas.SetHandle(&backend);

    Tgraph_plot plot(nullptr, 2);
    // xSource and the series' channel numbers match the places filled in TChartRecord::values
    // below: 0 holds the voltage, 1 the current and 2 the power. They have to be changed together
    // with the rows.
    plot.xSource = 0;
    plot.xMin = 0.0f;
    plot.xMax = 40.0f;
    plot.plotColor = 0xF0F0F0;
    plot.gridColor = 0xB0B0B0;
    plot.axes[0].min = 0.0;
    plot.axes[0].max = 10.0;
    plot.axes[0].position = 0;
    plot.axes[1].min = 0.0;
    plot.axes[1].max = 300.0;
    plot.axes[1].position = 440;
    plot.axes[1].grid = 0;
    TjikuSeries& current = plot.axes[0].series[0];
    current.channel = 1;
    current.color = 0x0000CC;
    current.width = 2;
    TjikuSeries& power = plot.axes[1].series[0];
    power.channel = 2;
    power.color = 0x00A000;
    power.lineStyle = 2;
    power.width = 2;
    for (auto& title : plot.titles) {
        title->frameStyle = 0;
    }
    plot.titles[0]->labelText = "I-V curve";
    plot.titles[0]->left = 560;
    plot.titles[0]->top = 8;
    plot.titles[1]->labelText = "Voltage [V]";
    plot.titles[1]->left = 260;
    plot.titles[1]->top = 370;
    plot.titles[1]->visible = 1;
    plot.titles[1]->frameStyle = 0;
    plot.titles[2]->labelText = "Current [A]";
    plot.titles[2]->left = 10;
    plot.titles[2]->top = 120;
    plot.titles[2]->direction = 1;
    plot.titles[2]->frameStyle = 0;

    plot.Draw(canvas, 0, 0, 800, 500, false);
    plot.PrepareBars();
    std::vector<TChartRecord> rows;
    double best = 0.0;
    double bestV = 0.0;
    double bestI = 0.0;
    for (int i = 0; i <= 80; ++i) {
        const double v = i * 0.5;
        // The exponential reaches 1 at v = 37, and the max holds the current at 0 from there to
        // 40. At v = 0 it is about 8.5, inside the 0 to 10 axis.
        const double amps = std::max(0.0, 8.5 * (1.0 - std::exp((v - 37.0) / 2.2)));
        TChartRecord r;
        r.values[0] = v;
        r.values[1] = amps;
        r.values[2] = v * amps;
        // The search ends at v = 31 with about 7.94 A, some 246 W, which stays under the 300 of
        // the second axis.
        if (v * amps > best) {
            best = v * amps;
            bestV = v;
            bestI = amps;
        }
        rows.push_back(r);
    }
    plot.PlotRows(canvas, rows);
    // The marker gets the current at the best point, not the power, to go with the scale of axis
    // 0.
    plot.DrawMarker(canvas, 0, bestV, bestI);
    painter.end();

    // The plot rectangle is read after Draw, in image pixels. Lower bounds instead of exact counts
    // leave room for small differences in how lines are rasterised.
    const QRect plotArea(plot.plotRectPx[0], plot.plotRectPx[1], plot.plotWidth, plot.plotHeight);
    EXPECT_GT(CountColour(image, plotArea, plot.plotColor),
              plotArea.width() * plotArea.height() / 2);
    EXPECT_GT(CountColour(image, plotArea, current.color), 200);
    EXPECT_GT(CountColour(image, plotArea, power.color), 100);
    EXPECT_GT(CountColour(image, plotArea, PaletteColor(1)), 20);
    // Nothing of the curves lands outside the plot.
    EXPECT_EQ(CountColour(image, QRect(0, 0, 800, plot.plotRectPx[1] - 1), current.color), 0);
    UiGrab::Save(image, QStringLiteral("chart_iv.png"));
}

TEST(ChartRenderTest, DayTimeChartWithBarsAndPicture) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vsm_graphs_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 0, 200));
    ASSERT_TRUE(logo.save(QString::fromStdString((folder / "logo.png").string())));
    // The program folder is state shared by the whole process, so the old one is kept to be put
    // back after drawing.
    const std::string previous = ProgramFolder();
    SetProgramFolder(folder.string());
    InstallQtChartImageLoader();

    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TDvkCanvas canvas;
    canvas.SetHandle(&backend);

    Tgraph_plot plot(nullptr, 2);
    plot.timeStart = Ttime(2024, 6, 21, 0, 0, 0);
    plot.timeEnd = Ttime(2024, 6, 22, 0, 0, 0);
    plot.stepCount = 1;
    plot.stepUnit = 2;
    plot.plotColor = 0xFFF0E0;
    plot.gridColor = 0x909090;
    plot.axes[0].min = 0.0;
    plot.axes[0].max = 5.0;
    plot.axes[1].min = 0.0;
    plot.axes[1].max = 1.2;
    plot.axes[1].position = 440;
    plot.axes[1].grid = 0;
    TjikuSeries& energy = plot.axes[0].series[0];
    energy.channel = 3;
    energy.kind = 1;
    energy.color = 0x00C0FF;
    energy.brushStyle = 0;
    TjikuSeries& sun = plot.axes[1].series[0];
    sun.channel = 4;
    sun.kind = 2;
    sun.width = 3;
    sun.color = 0xFF4000;
    for (auto& title : plot.titles) {
        title->frameStyle = 0;
    }
    plot.texts[0]->labelText = "Summer solstice, hourly energy and irradiance";
    plot.texts[0]->left = 80;
    plot.texts[0]->top = 8;
    plot.texts[0]->visible = 1;
    plot.texts[0]->frameStyle = 1;
    plot.texts[0]->fillColor = 0xFFFFE0;
    Titem& item = *plot.items[0];
    // The picture was saved straight into the program folder, with no Images subfolder, yet it is
    // asked for under Images. The load is expected to find it all the same.
    ASSERT_TRUE(item.LoadPictureFrom("Images\\logo.png"));
    item.visible = 1;
    item.frameStyle = 0;
    item.left = 560;
    item.top = 20;
    item.right = 600;
    item.bottom = 40;

    plot.Draw(canvas, 0, 0, 800, 500, false);
    plot.PrepareBars();
    std::vector<TChartRecord> rows;
    for (int hour = 0; hour < 24; ++hour) {
        TChartRecord r;
        r.time = Ttime(2024, 6, 21, hour, 30, 0);
        // The half-sine runs from 5:00 to 19:00 and the max cuts its negative part to 0, so the
        // hours 5 to 18 have values. The rows at 11:30 and 12:30 are highest, with s about 0.994:
        // 4.47 on the 0 to 5 axis and 0.99 on the 0 to 1.2 axis.
        const double s = std::max(0.0, std::sin((hour + 0.5 - 5.0) / 14.0 * 3.14159));
        r.values[3] = 4.5 * s;
        r.values[4] = 1.0 * s;
        rows.push_back(r);
    }
    plot.PlotRows(canvas, rows);
    painter.end();
    // The loader, the folder setting and the files go once the chart is painted. The checks below
    // need just the pixels in memory.
    SetChartImageLoader(nullptr);
    SetProgramFolder(previous);
    std::filesystem::remove_all(folder);

    const QRect plotArea(plot.plotRectPx[0], plot.plotRectPx[1], plot.plotWidth, plot.plotHeight);
    EXPECT_GT(CountColour(image, plotArea, energy.color), 2000);
    EXPECT_GT(CountColour(image, plotArea, sun.color), 100);
    // Item positions are scaled from 0..639 by 0..399 to the image size. Left 560 becomes 701 and
    // top 20 becomes 25; the 5 added gives the point (706, 30), inside the picture and off its
    // edge.
    const int itemX = static_cast<int>(560 * 800 / 639.0) + 5;
    const int itemY = static_cast<int>(20 * 500 / 399.0) + 5;
    EXPECT_EQ(image.pixel(itemX, itemY) & 0xFFFFFF, QColor(200, 0, 200).rgb() & 0xFFFFFF);
    UiGrab::Save(image, QStringLiteral("chart_day.png"));
}

TEST(ChartRenderTest, ThreeDimensionalBarRows) {
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TDvkCanvas canvas;
    canvas.SetHandle(&backend);

    Tgraph_plot plot(nullptr, 1);
    for (auto& title : plot.titles) {
        title->frameStyle = 0;
    }
    plot.is3D = 1;
    plot.barLayout = 2;
    plot.azimuth = 0.5f;
    plot.elevation = 0.35f;
    plot.timeStart = Ttime(2023, 1, 1, 0, 0, 0);
    plot.timeEnd = Ttime(2024, 1, 1, 0, 0, 0);
    plot.stepCount = 1;
    plot.stepUnit = 4;
    plot.plotColor = 0xE0E0E0;
    plot.gridColor = 0x808080;
    plot.axes[0].min = 0.0;
    plot.axes[0].max = 600.0;
    const TColor colours[2] = {0x3060FF, 0xC08020};
    for (int j = 0; j < 2; ++j) {
        TjikuSeries& s = plot.axes[0].series[static_cast<size_t>(j)];
        // The two series read values[5] and values[6], filled by the month loop below.
        s.channel = 5 + j;
        s.kind = 1;
        s.color = colours[j];
    }
    plot.Draw(canvas, 0, 0, 800, 500, false);
    plot.PrepareBars();
    std::vector<TChartRecord> rows;
    for (int month = 1; month <= 12; ++month) {
        TChartRecord r;
        r.time = Ttime(2023, month, 1, 0, 0, 0);
        // The sine swings the first series between 450 in June and 50 in December. The second is
        // 60 percent of it, 270 to 30, so the bars stay positive and below the axis maximum of
        // 600.
        r.values[5] = 250 + 200 * std::sin((month - 3) / 12.0 * 6.283);
        r.values[6] = 0.6 * r.values[5];
        rows.push_back(r);
    }
    plot.PlotRows(canvas, rows);
    painter.end();
    // The 3D bars are counted over the whole image, not within the plot rectangle as in the flat
    // charts.
    EXPECT_GT(CountColour(image, QRect(0, 0, 800, 500), colours[0]), 1000);
    // The back row shows its tops and sides behind the front row.
    EXPECT_GT(CountColour(image, QRect(0, 0, 800, 500), LightenColor64(colours[1])), 300);
    UiGrab::Save(image, QStringLiteral("chart_3d.png"));
}

} // namespace

}  // namespace graphs_ui_chartrender_test_file
