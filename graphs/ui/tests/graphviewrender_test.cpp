// The plain graph view drawn through the Qt canvas: its colours sampled, and a
// filled chart saved as graph_view.png beside the test for a look.

#include "core/programstate.h"
#include "core/ui/tests/uigrab.h"
#include "core/ui/qtcanvas.h"
#include "graphs/graphitemlegend.h"
#include "graphs/graphview.h"
#include "graphs/ui/chartimageloader.h"
#include "graphs/ui/tests/graphrendertesthelp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace graphs_ui_graphviewrender_test_file {

namespace {

TEST(GraphViewRender, BackgroundAndPlotAreaColours) {
    ResetProgramState();
    Tgraph_model model;
    Tgraph_view view(&model);
    const QImage image = GraphRenderDraw(view, 640, 400);
    EXPECT_EQ(GraphRenderPixel(image, 5, 5), GraphRenderRgb(0xF0FBFF));
    EXPECT_EQ(GraphRenderPixel(image, 630, 390), GraphRenderRgb(0xF0FBFF));
    EXPECT_EQ(GraphRenderPixel(image, 100, 100), GraphRenderRgb(0xF0CAA6));
    EXPECT_EQ(GraphRenderPixel(image, 540, 340), GraphRenderRgb(0xF0CAA6));
}

TEST(GraphViewRender, BackgroundPictureStretchedOverTheRectangle) {
    ResetProgramState();
    const auto folder =
        std::filesystem::temp_directory_path() / ("vsm_graphview_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const std::string path = (folder / "back.Bmp").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
    InstallQtChartImageLoader();
    Tgraph_model model;
    Tgraph_view view(&model);
    view.back_file_flg = true;
    view.back_file_path = path;
    const QImage image = GraphRenderDraw(view, 640, 400);
    EXPECT_EQ(GraphRenderPixel(image, 5, 5), qRgb(10, 200, 30) & 0xFFFFFF);
    EXPECT_EQ(GraphRenderPixel(image, 100, 100), GraphRenderRgb(0xF0CAA6));
    // A picture that cannot be read leaves the background undrawn.
    view.back_file_path = (folder / "missing.jpg").string();
    EXPECT_EQ(GraphRenderPixel(GraphRenderDraw(view, 640, 400), 5, 5), 0u);
    SetChartImageLoader(nullptr);
    std::filesystem::remove_all(folder);
}

TEST(GraphViewRender, AFilledDayChart) {
    ResetProgramState();
    Tgraph_model model;
    Tgraph_view view(&model);
    view.SetXLabels(GraphRenderDayHours());
    view.sen_naka_flg = true;
    view.SetXTitle("Time");

    // Irradiance as bars on axis 0, power as two lines on axis 1.
    std::vector<double> irradiance;
    std::vector<double> power;
    std::vector<double> expected;
    for (int h = 0; h < 15; ++h) {
        const double s = std::max(0.0, std::sin((h + 0.5) / 15.0 * 3.14159));
        irradiance.push_back(900.0 * s);
        power.push_back(4.2 * s);
        expected.push_back(4.6 * s);
    }
    power[7] = 1e-10; // a gap the line joins
    model.SetValues(0, 0, irradiance);
    view.y_jiku[0].keiretsu[0].style = 2;
    view.y_jiku[0].keiretsu[0].bou_color = 0x00C0FF;
    view.SetAxisRange(0, 0, 1000, 200);
    view.SetAxisTitle(0, "W/m2");
    model.SetValues(1, 0, power);
    model.SetValues(1, 1, expected);
    view.y_jiku[1].keiretsu[0].sen_width = 3;
    view.SetSeriesColor(1, 0, 0x0000C0);
    view.SetSeriesColor(1, 1, 0x008000);
    view.SetSeriesPattern(1, 1, 1);
    view.SetAxisRange(1, 0, 5, 1);
    view.SetAxisTitle(1, "kW");

    const QImage image = GraphRenderDraw(view, 800, 500);
    UiGrab::Save(image, QStringLiteral("graph_view.png"));
    EXPECT_EQ(GraphRenderPixel(image, 3, 3), GraphRenderRgb(0xF0FBFF));
    EXPECT_GT(GraphRenderCount(image, 0x00C0FF), 10000); // the bars
    EXPECT_GT(GraphRenderCount(image, 0x0000C0), 300);   // the wide line
    EXPECT_GT(GraphRenderCount(image, 0x008000), 100);   // the dotted line
    EXPECT_GT(GraphRenderCount(image, 0xFF0000), 100);   // labels and titles
}

// The legend's texts, in both editions' words, stay inside its frame; placed
// over the bars, it is drawn in a corner of the plot area where it covers
// none, and keeps its place in the settings.
TEST(GraphViewRender, TheLegendFitsItsTextsAndLeavesTheSeriesFree) {
    const std::vector<std::vector<std::string>> editions = {
        {"PV Energy", "Direct Irr", "Charge Reduction"},
        {"発電電力量", "直達日射量", "電気料金削減額"}};
    for (const std::vector<std::string>& texts : editions) {
        ResetProgramState();
        Tgraph_model model;
        Tgraph_view view(&model);
        std::vector<double> bars;
        for (int h = 0; h < 15; ++h) {
            bars.push_back(h >= 6 && h <= 8 ? 900.0 : 100.0); // high in the middle only
        }
        model.SetValues(0, 0, bars);
        view.y_jiku[0].keiretsu[0].style = 2;
        view.y_jiku[0].keiretsu[0].bou_color = 0x00C0FF;
        view.SetAxisRange(0, 0, 1000, 200);
        auto legend = std::make_unique<Tgraph_item_legend>(&view);
        legend->font_color = 0x00FF00;
        legend->style = 1;
        legend->SetRect(260, 35, 260, 35); // over the highest bars
        for (std::size_t i = 0; i < texts.size(); ++i) {
            legend->AddLegendRow(0, 0, texts[i]);
        }
        Tgraph_item_legend* shown = legend.get();
        view.items.push_back(std::move(legend));
        const QImage image = GraphRenderDraw(view, 800, 500);
        image.save(QString::fromStdString("graph_legend_" + std::to_string(texts[0].size()) + ".png"));

        const TRect& box = shown->drawnRect;
        EXPECT_FALSE(view.CoversSeries(box)) << texts[0];
        EXPECT_NE(box.left, 260) << texts[0];
        EXPECT_EQ(shown->item_rect.left, 260);
        EXPECT_EQ(shown->item_rect.top, 35);
        // Every pixel of the rows' texts lies inside the frame.
        const double sx = 800.0 / kGraphViewWidth;
        const double sy = 500.0 / kGraphViewHeight;
        int inked = 0;
        int right = 0;
        int bottom = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (GraphRenderPixel(image, x, y) == GraphRenderRgb(0x00FF00)) {
                    ++inked;
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GT(inked, 100) << texts[0];
        EXPECT_LE(right, static_cast<int>(box.right * sx)) << texts[0];
        EXPECT_LE(bottom, static_cast<int>(box.bottom * sy) + 3) << texts[0];
    }
}

struct TAxisTitleCase {
    const char* edition;
    int width; // the picture's size: 640 x 400 draws at scale 1
    int height;
};

void PrintTo(const TAxisTitleCase& c, std::ostream* os) {
    *os << c.edition << " " << c.width << "x" << c.height;
}

class GraphViewAxisTitles : public ::testing::TestWithParam<TAxisTitleCase> {
protected:
    void TearDown() override { ResetProgramState(); }
};

} // namespace

// The yield page's year graph: the upward titles beside the two axes keep off
// the axes' top labels, in both editions' fonts and at the window's and the
// printed picture's scales.
TEST_P(GraphViewAxisTitles, KeepOffTheTopLabels) {
    const TAxisTitleCase& c = GetParam();
    ResetProgramState();
    SetUiFontForLocale(c.edition);
    Tgraph_model model;
    Tgraph_view view(&model);
    view.SetFrameRect(60, 52, 520, 330);
    for (int a = 0; a < 2; ++a) {
        view.y_jiku[a].style = 2;
        view.y_jiku[a].decimal = 1;
        view.y_jiku[a].font_size = 13;
        view.y_jiku[a].title_size = 13;
        view.y_jiku[a].title_font_name = ProgramState().FontNameAlt;
    }
    view.SetAxisRange(0, 0, 1200, 200);
    view.SetAxisTitle(0, "kWh");
    model.SetValues(0, 0, {400.0, 800.0, 1100.0});
    view.SetAxisRange(1, 0, 200, 50);
    view.SetAxisTitle(1, "kWh/m2");
    model.SetValues(1, 0, {50.0, 120.0, 180.0});

    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TTextInkCanvas ink(&painter);
    TCanvas canvas(&ink);
    view.Draw(canvas, 0, 0, c.width, c.height);
    painter.end();
    UiGrab::Save(image, QStringLiteral("graph_view_titles_%1_%2.png")
                            .arg(QString::fromLatin1(c.edition))
                            .arg(c.width));

    for (const auto& [title, top] : {std::pair<std::string, std::string>{"kWh", "1200.0"},
                                    std::pair<std::string, std::string>{"kWh/m2", "200.0"}}) {
        const QRect t = ink.InkOf(title, true);
        const QRect l = ink.InkOf(top, false);
        ASSERT_FALSE(t.isNull()) << title;
        ASSERT_FALSE(l.isNull()) << top;
        EXPECT_FALSE(t.intersects(l)) << title << " at " << t.x() << "," << t.y() << " "
                                      << t.width() << "x" << t.height() << " over " << top
                                      << " at " << l.x() << "," << l.y() << " " << l.width()
                                      << "x" << l.height();
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, GraphViewAxisTitles,
                         ::testing::Values(TAxisTitleCase{"ENG", 640, 400},
                                           TAxisTitleCase{"JPN", 640, 400},
                                           TAxisTitleCase{"ENG", 1600, 1000},
                                           TAxisTitleCase{"JPN", 1600, 1000}));

// The unit titles of the two frame axes, bound to them, on a picture of the
// design size (one pixel a logical unit) whose frame leaves 20 units on each
// side: each margin widens to the axis' tick, its widest label, a gap, the
// title's extent across the axis and a gap, all measured with the bundled
// font. A turned title takes its line height across the axis, a level one its
// length (each title is over four times as long as it is high); the title
// stands between the picture's edge and the labels.
TEST(GraphViewRender, UnitTitlesWidenTheMarginsByTheirExtentAcross) {
    const struct {
        const char* what;
        int direct; // 0 level, 1 reads down, 2 reads up
    } cases[] = {{"reads up", 2}, {"reads down", 1}, {"level", 0}};
    const std::string labels[2] = {"1200.0", "200.0"};
    const std::string titles[2] = {"Energy (kWh)", "Irradiation"};
    for (const auto& c : cases) {
        ResetProgramState();
        SetUiFontForLocale("ENG");
        Tgraph_model model;
        Tgraph_view view(&model);
        view.SetFrameRect(20, 52, 619, 330);
        view.SetAxisRange(0, 0, 1200, 200);
        view.SetAxisRange(1, 0, 200, 50);
        for (int a = 0; a < 2; ++a) {
            view.y_jiku[a].style = 2;
            view.y_jiku[a].decimal = 1;
            view.y_jiku[a].font_size = 13;
            model.SetValues(a, 0, {50.0, 120.0, 180.0});
            auto title = std::make_unique<Tgraph_item_text>();
            title->text = titles[a];
            title->font_size = 14;
            title->font_direct = c.direct;
            title->item_rect = {0, 60, 0, 320};
            title->align_h = 1;
            view.items.push_back(std::move(title));
            view.SetAxisUnitItem(a, a);
        }

        QImage image(639, 399, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TTextInkCanvas ink(&painter);
        TCanvas canvas(&ink);
        view.Draw(canvas, 0, 0, 639, 399);
        ASSERT_EQ(view.scale_h, 1.0);
        // The extents as the painter measures them.
        double need[2] = {0.0, 0.0};
        for (int a = 0; a < 2; ++a) {
            view.MakeLabelFont(canvas.Font.Log, 13);
            const TSize label = canvas.TextExtent(labels[a]);
            canvas.Font.Log = static_cast<Tgraph_item_text&>(*view.items[a]).DrawFont(1.0);
            const TSize title = canvas.TextExtent(titles[a]);
            ASSERT_GT(title.cx, 4 * title.cy) << c.what;
            need[a] = kGraphAxisTick + label.cx + 2.0 + (c.direct == 0 ? title.cx : title.cy) + 2.0;
        }
        painter.end();
        // The frame's outline, drawn last over the series.
        TRect frame{};
        for (const TTextInkCanvas::TBox& box : ink.boxes) {
            if (box.rect.top == 52 && box.rect.bottom == 330) {
                frame = box.rect;
            }
        }
        EXPECT_EQ(frame.left, static_cast<int>(std::ceil(need[0]))) << c.what;
        EXPECT_EQ(frame.right, static_cast<int>(std::floor(639.0 - need[1]))) << c.what;

        const bool turned = c.direct != 0;
        for (int a = 0; a < 2; ++a) {
            const QRect t = ink.InkOf(titles[a], turned);
            const QRect l = ink.InkOf(labels[a], false);
            ASSERT_FALSE(t.isNull()) << c.what << " " << titles[a];
            ASSERT_FALSE(l.isNull()) << c.what << " " << labels[a];
            EXPECT_TRUE(image.rect().contains(t)) << c.what << " " << titles[a] << " at " << t.x()
                                                  << " to " << t.right();
            // Within the outer gap and a pixel or two of the font's bearing
            // from the picture's edge.
            if (a == 0) {
                EXPECT_LE(t.left(), 4) << c.what;
                EXPECT_LT(t.right(), l.left()) << c.what;
                EXPECT_LE(l.right(), frame.left - kGraphAxisTick) << c.what;
            } else {
                EXPECT_GE(t.right(), 638 - 4) << c.what;
                EXPECT_GT(t.left(), l.right()) << c.what;
                EXPECT_GE(l.left(), frame.right + kGraphAxisTick - 1) << c.what;
            }
        }
    }
    ResetProgramState();
}

} // namespace graphs_ui_graphviewrender_test_file
