// The result graphs drawn through the graph controller and the Qt canvas from
// the settings files of data/Env_data and the default plots: a day graph, the
// live day graph's look and the three economy graphs, each saved beside the
// test for a look (result_day.png, result_tikuji.png, result_eco.png,
// result_recov.png, result_charge.png).

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "graphs/economygraphs.h"
#include "graphs/graphctrlvsx.h"
#include "graphs/graphitemlegend.h"
#include "graphs/graphview.h"
#include "graphs/powergraph.h"
#include "graphs/resultplots.h"
#include "graphs/ui/tests/graphrendertesthelp.h"
#include "yield/watt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace graphs_ui_resultgraphsrender_test_file {

namespace {

std::string ResultEnvData(const std::string& name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/Env_data/" + name;
}

std::vector<Tch_data> ResultDay(int minutes) {
    std::vector<Tch_data> rows;
    for (int t = 0; t < 24 * 60; t += minutes) {
        Tch_data row;
        row.chCount = kChannelCount;
        row.time = Ttime(2013, 8, 5, t / 60, t % 60, 0);
        const double hour = t / 60.0;
        const double s = hour > 5 && hour < 19 ? std::sin((hour - 5) / 14.0 * 3.14159) : 0.0;
        row.values[0] = 0.55 * s;
        row.values[1] = 0.92 * s;
        row.values[5] = 3.7 * s;
        row.values[6] = 3.45 * s;
        rows.push_back(row);
    }
    return rows;
}

class ResultGraphsRender : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        SetThousandSeparatorChar(',');
        ctrl.Create();
        TSysInf& info = watt.resultConditions;
        info.facilities.placeName = "Tsukuba";
        info.spec.capacity = 4.32;
        watt.inverters.resize(1);
        watt.pageSelection.year = 2013;
        watt.pageSelection.month = 8;
        watt.pageSelection.day = 5;
        watt.results.resize(1);
    }
    void TearDown() override {
        ResetThousandSeparatorChar();
        ResetProgramState();
    }
    Tgraph_ctrl_vsx ctrl;
    Twatt watt;
    Tch labels;
};

TEST_F(ResultGraphsRender, ADayGraph) {
    Tgraph_plot plot(nullptr, 3);
    SetResultPowerPlot(plot, kPowerPlotDay);
    ctrl.SetViewType(2);
    ASSERT_TRUE(ctrl.LoadSettingsFrom(ResultEnvData("watt_day.ksk")));
    ctrl.ClearSeries();
    ASSERT_EQ(ctrl.SetDayRows(ResultDay(30), labels, GetNullLineProducer()), 1);
    ctrl.ConfigurePowerGraph(plot, false);
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    const QImage image = GraphRenderDraw(ctrl, 800, 500);
    UiGrab::Save(image, QStringLiteral("result_day.png"));
    EXPECT_GT(GraphRenderCount(image, 0x30B050), 2000); // PV power bars
    EXPECT_GT(GraphRenderCount(image, 0x0000C0), 200);  // total irradiation
}

TEST_F(ResultGraphsRender, TheLiveDayGraphStepByStep) {
    Tgraph_plot plot(nullptr, 3);
    SetResultPowerPlot(plot, kPowerPlotDay);
    ctrl.SetViewType(0);
    ASSERT_TRUE(ctrl.LoadSettingsFrom(ResultEnvData("watt_day_tikuji.ksk")));
    ctrl.ClearSeries();
    ctrl.ConfigurePowerGraph(plot, false);
    ctrl.SetPowerInfoTexts(watt, 0, false, 1, watt.selectedInverter);
    QImage image(800, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    ctrl.Draw(canvas, 0, 0, 800, 500);
    // The run so far: the day's rows up to 13:00 placed by their index over
    // the day's 144 steps; the axes anew for their values (the ranges follow
    // the data), then the series alone, as a later step paints them.
    std::vector<Tch> rows;
    for (const Tch_data& row : ResultDay(10)) {
        if (row.time.GetHour() < 13) {
            Tch full;
            full.SetFromData(row, labels);
            rows.push_back(full);
        }
    }
    ctrl.ClearSeries();
    ctrl.SetPowerData(rows, 144, GetNullLineProducer(), false);
    ctrl.ConfigurePowerGraph(plot, false);
    ctrl.Draw(canvas, 0, 0, 800, 500);
    EXPECT_TRUE(ctrl.DrawSeries(canvas));
    painter.end();
    UiGrab::Save(image, QStringLiteral("result_tikuji.png"));
    EXPECT_GT(GraphRenderCount(image, 0x30B050), 1000);
}

TEST_F(ResultGraphsRender, TheEconomyGraphs) {
    struct TCase {
        const char* file;
        TEconomyPlot which;
        const char* png;
        int kind;
    };
    const TCase cases[] = {{"eco.ksk", kEconomyEnergyBalance, "result_eco.png", 2},
                           {"recov.ksk", kEconomyRecovery, "result_recov.png", 0},
                           {"charge.ksk", kEconomyCharge, "result_charge.png", 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        Tgraph_plot plot(nullptr, 2);
        SetResultEconomyPlot(plot, c.which);
        plot.dataRow.units[2] = "1,000 ";
        plot.is3D = c.kind == 1 ? 1 : 0;
        plot.azimuth = 0.4F;
        plot.elevation = 0.3F;
        ctrl.SetViewType(c.kind);
        ASSERT_TRUE(ctrl.LoadSettingsFrom(ResultEnvData(c.file)));
        ctrl.ClearSeries();
        std::vector<double> a;
        std::vector<double> b;
        std::vector<double> d;
        for (int m = 0; m < 12; ++m) {
            a.push_back(400 + 120 * std::sin(m / 11.0 * 3.14159));
            b.push_back(350 + 50 * std::cos(m / 11.0 * 6.28));
            d.push_back(80 + 10 * m);
        }
        if (c.which == kEconomyEnergyBalance) {
            ctrl.SetSeries(0, 0, a);
            ctrl.SetSeries(0, 1, b);
            ctrl.SetSeries(1, 0, d);
            ASSERT_TRUE(ctrl.ConfigureEnergyBalanceGraph(plot));
        } else if (c.which == kEconomyRecovery) {
            std::vector<std::string> years;
            std::vector<double> cost;
            std::vector<double> savings;
            for (int y = 1; y <= 20; ++y) {
                years.push_back(std::to_string(y));
                cost.push_back(1500);
                savings.push_back(110.0 * y);
            }
            years.push_back(""); // a label place after the last bar, then the unit
            years.push_back("");
            ctrl.SetXLabels(years);
            ctrl.SetSeries(0, 0, cost);
            ctrl.SetSeries(0, 1, savings);
            ctrl.ClearXValues();
            ctrl.SetItemText(3, "Pay off period: 13 year(s) 8 month(s)");
            ASSERT_TRUE(ctrl.ConfigureRecoveryGraph(plot));
        } else {
            ctrl.SetSeries(0, 0, a);
            ctrl.SetSeries(0, 1, b);
            ctrl.SetSeries(0, 2, d);
            ASSERT_TRUE(ctrl.ConfigureChargeGraph(plot));
        }
        const QImage image = GraphRenderDraw(ctrl, 800, 500);
        UiGrab::Save(image, QString::fromUtf8(c.png));
        EXPECT_GT(GraphRenderCount(image, 0x2040C0), 500);
    }
}

TEST_F(ResultGraphsRender, TheEconomyPagesFromFixtureTables) {
    TEconomyGraphTables tables;
    for (int m = 0; m < 12; ++m) {
        Tch_data row;
        row.values[0] = 400 + 120 * std::sin(m / 11.0 * 3.14159);
        row.values[1] = 350 + 50 * std::cos(m / 11.0 * 6.28);
        row.values[2] = 80 + 10 * m;
        tables.yearly.push_back(row);
        tables.charges.push_back(row);
    }
    for (int m = 0; m < 300; ++m) {
        Tch_data row;
        row.values[1] = 1500;
        row.values[2] = 9.0 * m;
        tables.monthly.push_back(row);
    }
    tables.paybackMonths = 167;
    const std::string folder = VSM_SHARED_DATA_DIR;
    const TRect rect{0, 0, 800, 500};
    const char* pngs[] = {"eco_page_yearly.png", "eco_page_recovery.png", "eco_page_charge.png"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(pngs[g]);
        Tgraph_plot plot(nullptr, 2);
        SetResultEconomyPlot(plot, static_cast<TEconomyPlot>(g));
        QImage image(800, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        const bool drawn = g == 0   ? DrawEcoYearlyGraph(ctrl, plot, tables, folder, canvas, rect)
                           : g == 1 ? DrawRecoveryGraph(ctrl, plot, tables, folder, canvas, rect)
                                    : DrawChargeGraph(ctrl, plot, tables, folder, canvas, rect);
        painter.end();
        EXPECT_TRUE(drawn);
        UiGrab::Save(image, QString::fromUtf8(pngs[g]));
        // The recovery's frame and axis are black.
        EXPECT_GT(GraphRenderCount(image, g == 1 ? 0x000000 : 0x2040C0), 500);
    }
}

// A graph in a picture of that size and edition's fonts.
struct TEditionSizeCase {
    const char* edition;
    int width;
    int height;
};

void PrintTo(const TEditionSizeCase& c, std::ostream* os) {
    *os << c.edition << " " << c.width << "x" << c.height;
}

class YearGraphTitles : public ::testing::TestWithParam<TEditionSizeCase> {
protected:
    void TearDown() override { ResetProgramState(); }
};

// The unit titles "kWh" and "kWh/m2" stand beside the labels of their axes,
// clear of the top labels "1200.0" and "200.0" and inside the picture, in the
// window's and the printed picture's sizes.
TEST_P(YearGraphTitles, KeepOffTheTopLabels) {
    const TEditionSizeCase& c = GetParam();
    ResetProgramState();
    SetUiFontForLocale(c.edition);
    Twatt watt;
    watt.pageSelection.periodKind = 2;
    watt.graphAutoRange = {false, false, false};
    Tgraph_plot day(nullptr, 8);
    Tgraph_plot month(nullptr, 6);
    Tgraph_plot year(nullptr, 6);
    SetResultPowerPlot(day, kPowerPlotDay);
    SetResultPowerPlot(month, kPowerPlotMonth);
    SetResultPowerPlot(year, kPowerPlotYear);
    ASSERT_GE(year.axes.size(), 2u);
    year.axes[0].min = 0.0;
    year.axes[0].max = 1200.0;
    year.axes[1].min = 0.0;
    year.axes[1].max = 200.0;
    const TPowerGraphPlots plots{&day, &month, &year};
    PreparePowerGraphPlot(watt, plots);
    Tgraph_ctrl_vsx ctrl;
    ctrl.Create();

    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TTextInkCanvas ink(&painter);
    TCanvas canvas(&ink);
    DrawPowerGraph(ctrl, plots, watt, VSM_SHARED_DATA_DIR, canvas, TRect{0, 0, c.width, c.height});
    painter.end();
    UiGrab::Save(image, QStringLiteral("result_year_%1_%2.png")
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
        EXPECT_TRUE(image.rect().contains(t)) << title << " leaves the picture at " << t.x();
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, YearGraphTitles,
                         ::testing::Values(TEditionSizeCase{"ENG", 640, 400},
                                           TEditionSizeCase{"JPN", 640, 400},
                                           TEditionSizeCase{"ENG", 1600, 1000},
                                           TEditionSizeCase{"JPN", 1600, 1000}));

// Twenty years of monthly cost and savings with a payback of 160 months, as
// the cost-recovery graph shows a project that pays off after 13 years.
TEconomyGraphTables PaybackTables() {
    TEconomyGraphTables tables;
    for (int m = 0; m < 12; ++m) {
        Tch_data row;
        row.values[0] = 600 + 580 * std::sin(m / 11.0 * 3.14159);
        row.values[2] = 290 + 280 * std::sin(m / 11.0 * 3.14159);
        tables.yearly.push_back(row);
        tables.charges.push_back(row);
    }
    for (int m = 0; m < 1201; ++m) {
        Tch_data row;
        row.values[1] = 69000;
        row.values[2] = 430.0 * m;
        tables.monthly.push_back(row);
    }
    tables.paybackMonths = 160;
    return tables;
}

// The payback graph's 240 monthly bars, each about three pixels wide on the
// economy page and in the print's picture, keep their colour: no outline
// takes their edges (they read as one black mass when it did).
TEST_F(ResultGraphsRender, NarrowPaybackBarsKeepTheirColour) {
    const TEconomyGraphTables tables = PaybackTables();
    for (const auto& [width, height] : {std::pair{1092, 595}, std::pair{1047, 670}}) {
        SCOPED_TRACE(width);
        Tgraph_plot plot(nullptr, 2);
        SetResultEconomyPlot(plot, kEconomyRecovery);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TTextInkCanvas ink(&painter);
        TCanvas canvas(&ink);
        ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, VSM_SHARED_DATA_DIR, canvas,
                                      TRect{0, 0, width, height}));
        painter.end();
        UiGrab::Save(image, QStringLiteral("payback_bars_%1.png").arg(width));
        std::vector<TTextInkCanvas::TBox> narrow;
        for (const TTextInkCanvas::TBox& box : ink.boxes) {
            const TRect& r = box.rect;
            if (box.brush.Style == bsSolid && r.right - r.left <= 6 && r.bottom - r.top >= 30) {
                narrow.push_back(box);
            }
        }
        // The first and the last bar share a column with the frame's sides.
        ASSERT_GE(narrow.size(), 300u); // cost and savings, month by month
        int foreign = 0;
        int checked = 0;
        for (std::size_t i = 1; i + 1 < narrow.size(); ++i) {
            const TTextInkCanvas::TBox& box = narrow[i];
            const TRect& r = box.rect;
            // The bar's lowest rows, clear of the frame's bottom line.
            const QRgb colour = GraphRenderRgb(box.brush.Color);
            for (int y = r.bottom - 22; y < r.bottom - 2; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    ++checked;
                    foreign += GraphRenderPixel(image, x, y) != colour ? 1 : 0;
                }
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(foreign, 0) << "of " << checked << " pixels of " << narrow.size() << " bars";
    }
}

// The economy annual graph's money title, the built-in Japanese text whose
// characters ideographic spaces spread for vertical writing, is drawn turned
// as one run in both editions' fonts: no gap along it as wide as half its line
// height (the spaces left an em between each two characters).
TEST_F(ResultGraphsRender, TheTurnedJapaneseTitleIsOneRun) {
    const TEconomyGraphTables tables = PaybackTables();
    for (const char* edition : {"JPN", "ENG"}) {
        SCOPED_TRACE(edition);
        ResetProgramState();
        SetUiFontForLocale(edition);
        Tgraph_plot plot(nullptr, 2);
        SetResultEconomyPlot(plot, kEconomyEnergyBalance);
        QImage image(1092, 595, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TTextInkCanvas ink(&painter);
        TCanvas canvas(&ink);
        ASSERT_TRUE(DrawEcoYearlyGraph(ctrl, plot, tables, VSM_SHARED_DATA_DIR, canvas,
                                       TRect{0, 0, 1092, 595}));
        painter.end();
        UiGrab::Save(image, QStringLiteral("eco_title_%1.png").arg(QString::fromLatin1(edition)));
        const TTextInkCanvas::TInk* title = ink.InkStarting("\xE9\x9B\xBB", true); // 電
        ASSERT_NE(title, nullptr);
        const QRect r = title->rect.intersected(image.rect());
        ASSERT_GT(r.height(), r.width()); // reads upwards
        // The rows of the title's box that hold ink: pixels far from the
        // background around it.
        const QRgb back = GraphRenderPixel(image, r.left() - 1, r.center().y());
        auto inked = [&](int y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = GraphRenderPixel(image, x, y);
                const int d = std::abs(qRed(p) - qRed(back)) + std::abs(qGreen(p) - qGreen(back)) +
                              std::abs(qBlue(p) - qBlue(back));
                if (d > 150) {
                    return true;
                }
            }
            return false;
        };
        int widest = 0;
        int gap = 0;
        bool begun = false;
        for (int y = r.bottom(); y >= r.top(); --y) {
            if (inked(y)) {
                begun = true;
                widest = std::max(widest, gap);
                gap = 0;
            } else if (begun) {
                ++gap;
            }
        }
        EXPECT_TRUE(begun);
        EXPECT_LT(widest, title->lineHeight / 2)
            << "'" << title->text << "' " << r.width() << "x" << r.height() << ", line height "
            << title->lineHeight;
    }
    ResetProgramState();
}

// The cost-recovery graph of a project without initial cost spans a hundred
// years, a label every five: in the print's picture, on the economy page and
// in the summary print's small box, in both editions' fonts, each two year
// labels drawn side by side keep apart (they ran into each other).
TEST_F(ResultGraphsRender, YearLabelsAreThinnedToFit) {
    TEconomyGraphTables tables = PaybackTables();
    tables.paybackMonths = -1;
    for (const char* edition : {"ENG", "JPN"}) {
        for (const auto& [width, height] : {std::pair{1047, 670}, std::pair{1092, 595},
                                            std::pair{560, 420}, std::pair{280, 210}}) {
            SCOPED_TRACE(std::string(edition) + " " + std::to_string(width));
            ResetProgramState();
            SetUiFontForLocale(edition);
            Tgraph_plot plot(nullptr, 2);
            SetResultEconomyPlot(plot, kEconomyRecovery);
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            TTextInkCanvas ink(&painter);
            TCanvas canvas(&ink);
            ASSERT_TRUE(DrawRecoveryGraph(ctrl, plot, tables, VSM_SHARED_DATA_DIR, canvas,
                                          TRect{0, 0, width, height}));
            painter.end();
            UiGrab::Save(image, QStringLiteral("recovery_years_%1_%2.png")
                                    .arg(QString::fromLatin1(edition))
                                    .arg(width));
            // The year labels: the lowest row of upright whole numbers.
            std::vector<QRect> numbers;
            int lowest = 0;
            for (const TTextInkCanvas::TInk& i : ink.inks) {
                if (i.escapement == 0 && !i.text.empty() &&
                    i.text.find_first_not_of("0123456789") == std::string::npos) {
                    numbers.push_back(i.rect);
                    lowest = std::max(lowest, i.rect.top());
                }
            }
            std::vector<QRect> years;
            for (const QRect& r : numbers) {
                if (r.top() >= lowest - 2) {
                    years.push_back(r);
                }
            }
            ASSERT_GE(years.size(), 2u);
            std::sort(years.begin(), years.end(),
                      [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
            for (std::size_t k = 1; k < years.size(); ++k) {
                EXPECT_LT(years[k - 1].right() + 1, years[k].left())
                    << "label " << k << " of " << years.size();
            }
        }
    }
    ResetProgramState();
}

// The house sample's year on the economy page: AC energy in kWh and charge
// reduction in dollars of each month, the axes as the program fits them.
TEconomyGraphTables HouseYearTables() {
    const double energy[12] = {551, 569, 829, 965, 958, 978, 982, 955, 797, 697, 497, 517};
    const double saving[12] = {265, 272, 397, 462, 460, 468, 470, 457, 381, 333, 238, 248};
    TEconomyGraphTables tables;
    for (int m = 0; m < 12; ++m) {
        Tch_data row;
        row.values[0] = energy[m];
        row.values[2] = saving[m];
        tables.yearly.push_back(row);
    }
    return tables;
}

// The house sample's economy annual graph drawn in that edition's fonts into
// a picture of that size, with what it drew: its legend, the pixels of the
// legend's frame and shadow at a place of it (logical units), and the bars
// (standing on the plot area's bottom, each narrower than a month).
class HouseYearLegend {
public:
    HouseYearLegend(const char* edition, int width, int height)
        : image_(width, height, QImage::Format_RGB32) {
        ResetProgramState();
        SetUiFontForLocale(edition);
        ctrl_.Create();
        Tgraph_plot plot(nullptr, 2);
        SetResultEconomyPlot(plot, kEconomyEnergyBalance);
        plot.axes[0].max = 1200.0;
        plot.axes[1].max = 500.0;
        plot.dataRow.units[2] = "$, built-in prices";
        image_.fill(Qt::white);
        QPainter painter(&image_);
        ink_ = std::make_unique<TTextInkCanvas>(&painter);
        TCanvas canvas(ink_.get());
        drawn_ = DrawEcoYearlyGraph(ctrl_, plot, HouseYearTables(), VSM_SHARED_DATA_DIR, canvas,
                                    TRect{0, 0, width, height});
        painter.end();
        for (const auto& item : ctrl_.View()->items) {
            legend_ = legend_ ? legend_ : dynamic_cast<const Tgraph_item_legend*>(item.get());
        }
        const TRect& area = ctrl_.View()->waku_rect;
        const int bottom = static_cast<int>(area.bottom * Sy());
        const double month = (area.right - area.left) * Sx() / 12;
        for (const TTextInkCanvas::TBox& b : ink_->boxes) {
            const TRect& r = b.rect;
            if (b.brush.Style == bsSolid && std::abs(r.bottom - bottom) <= 1 &&
                r.bottom - r.top >= 2 && r.right - r.left <= month) {
                bars_.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
            }
        }
    }
    ~HouseYearLegend() { ResetProgramState(); }

    bool Drawn() const { return drawn_ && legend_; }
    const QImage& Image() const { return image_; }
    const Tgraph_item_legend& Legend() const { return *legend_; }
    const std::vector<QRect>& Bars() const { return bars_; }
    const TTextInkCanvas& Ink() const { return *ink_; }
    QRect Frame(int left, int top) const {
        const TRect& d = legend_->drawnRect;
        const int m = kGraphItemFrameMargin;
        const int shadow = legend_->haikei_zuzi_flg ? legend_->zuzi_offset : 0;
        return QRect(
            QPoint(static_cast<int>((left - m) * Sx()), static_cast<int>((top - m) * Sy())),
            QPoint(static_cast<int>((left + d.right - d.left + m + shadow) * Sx()) - 1,
                   static_cast<int>((top + d.bottom - d.top + m + shadow) * Sy()) - 1));
    }
    QRect DrawnFrame() const { return Frame(legend_->drawnRect.left, legend_->drawnRect.top); }
    // The bar pixels under the frame.
    int Covered(const QRect& frame) const {
        int area = 0;
        for (const QRect& bar : bars_) {
            const QRect under = frame.intersected(bar);
            area += under.isEmpty() ? 0 : under.width() * under.height();
        }
        return area;
    }

private:
    double Sx() const { return image_.width() / kGraphViewWidth; }
    double Sy() const { return image_.height() / kGraphViewHeight; }
    QImage image_;
    std::unique_ptr<TTextInkCanvas> ink_;
    Tgraph_ctrl_vsx ctrl_;
    bool drawn_ = false;
    const Tgraph_item_legend* legend_ = nullptr;
    std::vector<QRect> bars_;
};

class EconomyLegendPlace : public ::testing::TestWithParam<TEditionSizeCase> {};

// The legend of the economy annual graph, whose settings put it over the
// first months' bars, is drawn where its frame and shadow cover no bar and no
// label of the axes: on the house sample's year a free place exists at each
// size of the page and of the print (it took the top-right corner over the
// August bar).
TEST_P(EconomyLegendPlace, CoversNoBarAndNoLabel) {
    const TEditionSizeCase& c = GetParam();
    const HouseYearLegend graph(c.edition, c.width, c.height);
    ASSERT_TRUE(graph.Drawn());
    UiGrab::Save(
        graph.Image(),
        QStringLiteral("eco_legend_%1_%2.png").arg(QString::fromLatin1(c.edition)).arg(c.width));
    const QRect frame = graph.DrawnFrame();
    EXPECT_EQ(graph.Bars().size(), 24u);
    for (const QRect& bar : graph.Bars()) {
        EXPECT_FALSE(frame.intersects(bar))
            << "legend " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << " over the bar at " << bar.x() << "," << bar.y() << " "
            << bar.width() << "x" << bar.height();
    }
    for (const TTextInkCanvas::TInk& i : graph.Ink().inks) {
        if (!frame.contains(i.rect)) { // the legend's own rows
            EXPECT_FALSE(frame.intersects(i.rect)) << "legend over '" << i.text << "'";
        }
    }
}

// The page's and the print's sizes, and sizes of the page where the first
// free corner covered a bar.
INSTANTIATE_TEST_SUITE_P(
    BothEditions, EconomyLegendPlace,
    ::testing::Values(TEditionSizeCase{"ENG", 1092, 595}, TEditionSizeCase{"ENG", 1047, 670},
                      TEditionSizeCase{"ENG", 600, 500}, TEditionSizeCase{"ENG", 800, 600},
                      TEditionSizeCase{"ENG", 1000, 700}, TEditionSizeCase{"JPN", 1092, 595},
                      TEditionSizeCase{"JPN", 700, 700}, TEditionSizeCase{"JPN", 900, 400},
                      TEditionSizeCase{"JPN", 1100, 500}));

// Where no place of the plot area is free (a wide, low page: the legend is
// taller than the room above the low months and wider than them), the plot
// gives the legend room: the plot area's top comes down for the drawing, the
// legend stands above the bars and covers none of them, and the settings keep
// their place.
TEST(EconomyLegendNowhereFree, ThePlotGivesItRoom) {
    const HouseYearLegend graph("ENG", 1300, 500);
    ASSERT_TRUE(graph.Drawn());
    ASSERT_EQ(graph.Bars().size(), 24u);
    EXPECT_EQ(graph.Covered(graph.DrawnFrame()), 0)
        << "at " << graph.Legend().drawnRect.left << "," << graph.Legend().drawnRect.top;
    // The July bar of the charge reduction, 470 of the axis' 500, would
    // stand at (50 + 280 x 30 / 500) x 500 / 399 under eco.ksk's plot top of 50.
    int tallest = 500;
    for (const QRect& bar : graph.Bars()) {
        tallest = std::min(tallest, bar.top());
    }
    EXPECT_GT(tallest, static_cast<int>((50 + 280 * 30.0 / 500) * 500 / 399) + 20);
    EXPECT_LT(graph.DrawnFrame().bottom(), tallest);
    EXPECT_EQ(graph.Legend().item_rect.left, 110); // the settings keep their place
}

// Where not even half the plot area's height makes room (a very low page),
// the legend stays where its settings put it unless a corner of the plot area
// covers less of the bars there: it never moves onto more of them.
TEST(EconomyLegendNowhereFree, WithoutRoomGoesWhereItCoversLeast) {
    for (const auto& [width, height] : {std::pair<int, int>{1600, 150}, {2000, 200}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const HouseYearLegend graph("ENG", width, height);
        ASSERT_TRUE(graph.Drawn());
        // eco.ksk's place covers the first months' bars.
        const int atSettings = graph.Covered(graph.Frame(110, 56));
        EXPECT_GT(atSettings, 1000);
        EXPECT_LT(graph.Covered(graph.DrawnFrame()), atSettings / 2)
            << "at " << graph.Legend().drawnRect.left << "," << graph.Legend().drawnRect.top;
        EXPECT_EQ(graph.Legend().item_rect.left, 110);
    }
}

} // namespace

} // namespace graphs_ui_resultgraphsrender_test_file
