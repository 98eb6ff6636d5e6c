// The three views of the model-view charts drawn through the Qt canvas from
// one settings file with a text item and a legend: the 3D walls' shades
// sampled, and each chart saved beside the test for a look
// (graph_view_settings.png, graph_view_kasane.png, graph_view_3d.png).

#include "core/color.h"
#include "core/ui/tests/uigrab.h"
#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "graphs/graphitemlegend.h"
#include "graphs/graphview.h"
#include "graphs/graphview3d.h"
#include "graphs/graphviewkasane.h"
#include "graphs/ui/tests/graphrendertesthelp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace graphs_ui_graphviewkindsrender_test_file {

namespace {

// ProjectPoint gives a point relative to the plot's corner, so the sum is a canvas position. It
// serves directly as an image pixel because GraphRenderDraw draws from 0, 0 at one canvas unit a
// pixel.
TPoint KindsOnCanvas(const Tgraph_view_3d& view, double x, double h, double d) {
    const TPoint corner = view.PlotCorner();
    const TPoint p = view.ProjectPoint(x, h, d);
    return {corner.x + p.x, corner.y + p.y};
}

// Gives each test a fresh program state and an empty place for its settings file. The state is
// reset again in TearDown so that nothing set here reaches a later test in the same process.
class GraphViewKindsRender : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown removes whole.
        folder = std::filesystem::temp_directory_path() /
                 ("vsm_graphkinds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Only the path is made here; the file exists once WriteDaySettings has saved it.
        file = (folder / "watt_day.ksk").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ResetProgramState();
    }
    std::filesystem::path folder;
    std::string file;
};

// A day graph's settings: irradiance bars, two power series as bars or lines,
// the expected power as a line, a title and a legend.
void WriteDaySettings(const std::string& file) {
    // The model stays empty: this view only carries the settings to be saved, and the values come
    // later from FillDay.
    Tgraph_model none;
    Tgraph_view view(&none);
    view.SetXLabels(GraphRenderDayHours());
    view.sen_naka_flg = true;
    view.SetFrameRect(70, 40, 490, 340);
    // The ranges are fixed to hold FillDay's values: irradiance below 950 on 0 to 1000, power
    // below 4.3 on 0 to 5.
    view.SetAxisRange(0, 0, 1000, 200);
    view.y_jiku[0].decimal = 0;
    view.SetAxisRange(1, 0, 5, 1);
    // Style 2 draws both power series of axis 1 as bars in bou_color. The irradiance on axis 0
    // keeps its default style, a line in sen_color. The test counts pixels by these colours, so
    // they must stay distinct.
    view.y_jiku[1].keiretsu[0].style = 2;
    view.y_jiku[1].keiretsu[0].bou_color = 0x3080F0;
    view.y_jiku[1].keiretsu[1].style = 2;
    view.y_jiku[1].keiretsu[1].bou_color = 0x30B050;
    view.y_jiku[0].keiretsu[0].sen_color = 0x0000C0;
    view.y_jiku[0].keiretsu[0].sen_width = 2;
    auto title = std::make_unique<Tgraph_item_text>();
    title->SetText("Day graph 2013/8/5");
    title->SetRect(200, 8, -1, -1);
    title->font_size = 18;
    // The title goes in first and the legend second; the test reads the legend back as items[1].
    view.items.push_back(std::move(title));
    auto legend = std::make_unique<Tgraph_item_legend>(&view);
    legend->SetRect(548, 60, -1, -1);
    legend->style = 2;
    legend->haikei_zuzi_flg = 1;
    legend->haikei_zuzi_color = 0x808080;
    legend->font_size = 11;
    // A row names its axis and series before its text, and the pairs must match those FillDay
    // fills.
    legend->AddLegendRow(0, 0, "Irr.");
    legend->AddLegendRow(1, 0, "AC kW");
    legend->AddLegendRow(1, 1, "DC kW");
    view.items.push_back(std::move(legend));
    // A fatal assertion returns from this helper only; the test itself goes on to its own check of
    // LoadFile.
    ASSERT_TRUE(view.SaveFile(file));
}

void FillDay(Tgraph_model& model) {
    std::vector<double> irradiance;
    std::vector<double> ac;
    std::vector<double> dc;
    for (int h = 0; h < 16; ++h) {
        // Half a sine wave sampled mid-hour: h = 0 gives about 0.098, an irradiance of 93, and h =
        // 7 about 0.995, which is 945 with 3.88 AC and 4.28 DC.
        const double s = std::max(0.0, std::sin((h + 0.5) / 16.0 * 3.14159));
        irradiance.push_back(950.0 * s);
        ac.push_back(3.9 * s);
        dc.push_back(4.3 * s);
    }
    model.SetValues(0, 0, irradiance);
    model.SetValues(1, 0, ac);
    model.SetValues(1, 1, dc);
}

TEST_F(GraphViewKindsRender, TheThreeViewsDrawOneSettingsFile) {
    WriteDaySettings(file);
    Tgraph_model model;
    FillDay(model);
    const char* names[3] = {"graph_view_settings.png", "graph_view_3d.png",
                            "graph_view_kasane.png"};
    // The kind is also the index into names, so the branches below must keep that order: 0 plain,
    // 1 3D, 2 kasane.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        std::unique_ptr<Tgraph_view> view;
        if (kind == 1) {
            view = std::make_unique<Tgraph_view_3d>(&model);
            view->SetViewAngles(0.45, 0.3);
        } else if (kind == 2) {
            view = std::make_unique<Tgraph_view_kasane>(&model);
        } else {
            view = std::make_unique<Tgraph_view>(&model);
        }
        // Each new view loads the same file, while all three share the one filled model.
        ASSERT_TRUE(view->LoadFile(file));
        ASSERT_EQ(view->items.size(), 2u);
        const QImage image = GraphRenderDraw(*view, 800, 500);
        UiGrab::Save(image, QString::fromUtf8(names[kind]));
        // AC bars: in 3D the first bar series stands behind the second.
        EXPECT_GT(GraphRenderCount(image, 0x3080F0), kind == 1 ? 100 : 2000);
        EXPECT_GT(GraphRenderCount(image, 0x30B050), 2000); // DC bars
        EXPECT_GT(GraphRenderCount(image, 0x0000C0), 300);  // the irradiance line
        EXPECT_GT(GraphRenderCount(image, 0xFFFFFF), 1000); // the legend's box
        // The legend fitted its box to its rows.
        EXPECT_GT(view->items[1]->item_rect.bottom, 60 + 3 * 10);
    }
}

TEST_F(GraphViewKindsRender, TheWallsOfThe3dBoxAreShaded) {
    // No values are set, so no series hides the walls at the sampled points.
    Tgraph_model model;
    Tgraph_view_3d view(&model);
    view.SetViewAngles(0.5, 0.35);
    const QImage image = GraphRenderDraw(view, 800, 500);
    // The frame is in logical units; the scales, read after the drawing, turn its sides into the
    // pixels that ProjectPoint is given here. The depth is passed unscaled.
    const double w = (view.waku_rect.right - view.waku_rect.left) * view.scale_h;
    const double h = (view.waku_rect.bottom - view.waku_rect.top) * view.scale_v;
    const double d = view.depth;
    const TColor fill = view.waku_haikei_color;
    // Each face is sampled at its middle, away from its edges: x = 0 is the side wall, shifted by
    // -64, d = -depth the back wall in the plain fill, and h = 0 the face shifted by +64.
    EXPECT_EQ(GraphRenderPixel(image, KindsOnCanvas(view, 0.0, h / 2, -d / 2)),
              GraphRenderRgb(ShiftColor(fill, -64)));
    EXPECT_EQ(GraphRenderPixel(image, KindsOnCanvas(view, w / 2, h / 2, -d)), GraphRenderRgb(fill));
    EXPECT_EQ(GraphRenderPixel(image, KindsOnCanvas(view, w / 2, 0.0, -d / 2)),
              GraphRenderRgb(ShiftColor(fill, 64)));
    // A point near the image's corner lies outside the box and shows the view's background.
    EXPECT_EQ(GraphRenderPixel(image, {3, 3}), GraphRenderRgb(view.back_color));
}

} // namespace

} // namespace graphs_ui_graphviewkindsrender_test_file
