// The legends of the result pages' graphs leave the data visible: after a run
// of the twelve days of the house and of the roof house, in both editions, with
// the main window at 1400 x 950 and at its opening size, the yield page's graph
// and the three economy graphs, drawn into their boxes as the pages draw them,
// put no legend (its frame and shadow) over a bar or a line of the series, over
// a text of the graph or out of the box.

#include "app/ui/resultpages.h"
#include "app/ui/tests/editionsample.h"
#include "core/recordingcanvas.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "economics/econo.h"
#include "graphs/economygraphs.h"
#include "graphs/graphview.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

namespace app_ui_resultlegends_test_file {

namespace {

using namespace AppTest;

std::string Box(const TRect& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

bool Meet(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const TRect& inner, const TRect& outer, int slack) {
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}

TRect BoundsOf(const std::vector<TPoint>& points) {
    TRect r(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const TPoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Whether the segment passes through the inside of the box (sampled at every
// pixel of its length).
bool Crosses(TPoint from, TPoint to, const TRect& box) {
    const int steps = std::max({1, std::abs(to.x - from.x), std::abs(to.y - from.y)});
    for (int i = 0; i <= steps; ++i) {
        const int x = from.x + (to.x - from.x) * i / steps;
        const int y = from.y + (to.y - from.y) * i / steps;
        if (x > box.left && x < box.right && y > box.top && y < box.bottom) {
            return true;
        }
    }
    return false;
}

// What one drawing of a graph put where, read from its recorded calls: the
// plot area (its fill, the first shape drawn without a pen), the bars and the
// line segments of the series' colours drawn on it before its outline goes
// over them, the shapes drawn after the outline (the frames of the legends
// and other items), and the texts, each with the shape drawn last before it.
struct TDrawnGraph {
    TRect plot;
    std::vector<TRect> bars;
    std::vector<std::pair<TPoint, TPoint>> lines;
    std::vector<TRect> overlays;
    struct TText {
        std::string text;
        TRect box;
        int overlay = -1; // the overlay drawn last before it, -1 none
    };
    std::vector<TText> texts;
    std::vector<std::string> faults;

    TDrawnGraph(TMeasuredRecordingBackend& recorder, const std::set<TColor>& seriesColours) {
        const std::vector<TCanvasCall>& calls = recorder.calls;
        std::size_t fill = calls.size();
        for (std::size_t i = 0; i < calls.size() && fill == calls.size(); ++i) {
            if (calls[i].kind == TCanvasCall::Rectangle && calls[i].pen.Style == psClear) {
                fill = i;
            }
        }
        if (fill == calls.size()) {
            faults.push_back("no plot area drawn");
            return;
        }
        plot = calls[fill].rect;
        std::size_t outline = calls.size();
        for (std::size_t i = fill + 1; i < calls.size() && outline == calls.size(); ++i) {
            const TRect& r = calls[i].rect;
            if (calls[i].kind == TCanvasCall::Rectangle && calls[i].brush.Style == bsClear &&
                r.left == plot.left && r.top == plot.top && r.right == plot.right &&
                r.bottom == plot.bottom) {
                outline = i;
            }
        }
        if (outline == calls.size()) {
            faults.push_back("no outline over the plot area");
            return;
        }
        for (std::size_t i = fill + 1; i < outline; ++i) {
            const TCanvasCall& c = calls[i];
            if ((c.kind == TCanvasCall::Rectangle || c.kind == TCanvasCall::Polygon) &&
                c.brush.Style == bsSolid && seriesColours.count(c.brush.Color)) {
                const TRect r = c.kind == TCanvasCall::Rectangle ? c.rect : BoundsOf(c.points);
                if (r.right - r.left >= 1 && r.bottom - r.top >= 1) {
                    bars.push_back(r);
                }
            } else if (c.kind == TCanvasCall::Line && c.points.size() == 2 &&
                       seriesColours.count(c.pen.Color) && c.pen.Style != psClear) {
                // The axes' ticks and the grid start at the plot's sides; the
                // series' points lie between them.
                const TPoint a = c.points[0];
                const TPoint b = c.points[1];
                auto onSide = [this](const TPoint& p) {
                    return std::abs(p.x - plot.left) <= 1 || std::abs(p.x - plot.right) <= 1;
                };
                if (!onSide(a) && !onSide(b)) {
                    lines.emplace_back(a, b);
                }
            }
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const TCanvasCall& c = calls[i];
            if (i > outline && c.brush.Style == bsSolid &&
                (c.kind == TCanvasCall::Rectangle || c.kind == TCanvasCall::FillRect ||
                 c.kind == TCanvasCall::Polygon)) {
                const TRect r = c.kind == TCanvasCall::Polygon ? BoundsOf(c.points) : c.rect;
                // A legend's bar symbols lie inside its frame.
                if (overlays.empty() || !Inside(r, overlays.back(), 0)) {
                    overlays.push_back(r);
                }
            } else if (c.kind == TCanvasCall::Text && !c.text.empty()) {
                texts.push_back({c.text, RecordedTextBox(recorder, c),
                                 i > outline ? static_cast<int>(overlays.size()) - 1 : -1});
            }
        }
    }

    // Every overlay that covers a bar, a line, a text of another or reaches
    // out of the drawing.
    std::vector<std::string> Covers(const TRect& drawing) const {
        std::vector<std::string> found = faults;
        for (std::size_t k = 0; k < overlays.size(); ++k) {
            const TRect& o = overlays[k];
            const std::string name = "box " + Box(o);
            if (!Inside(o, drawing, 0)) {
                found.push_back(name + " out of the drawing " + Box(drawing));
            }
            // Inside the plot area, or above it in its columns, in room the
            // plot gave: under it stand the months, the title and the page's
            // figures.
            const bool above = o.bottom <= plot.top + 2 && o.left >= plot.left - 2 &&
                               o.right <= plot.right + 2;
            if (!Inside(o, plot, 2) && !above) {
                found.push_back(name + " neither on the plot " + Box(plot) + " nor above it");
            }
            for (const TRect& bar : bars) {
                if (Meet(o, bar)) {
                    found.push_back(name + " over the bar " + Box(bar));
                }
            }
            for (const auto& [from, to] : lines) {
                if (Crosses(from, to, o)) {
                    found.push_back(name + " over the line " + Box(TRect(from.x, from.y, to.x, to.y)));
                }
            }
            for (const TText& t : texts) {
                // Its own texts, and a shadow's frame with them, stand on it.
                const bool own = t.overlay >= 0 && (static_cast<std::size_t>(t.overlay) == k ||
                                                    static_cast<std::size_t>(t.overlay) == k + 1) &&
                                 Inside(t.box, overlays[static_cast<std::size_t>(t.overlay)], 2);
                if (!own && Meet(o, t.box)) {
                    found.push_back(name + " over the text \"" + t.text + "\" " + Box(t.box));
                }
            }
        }
        return found;
    }
};

// The colours of the used series of the view, bars and lines.
std::set<TColor> SeriesColours(const Tgraph_view& view) {
    std::set<TColor> colours;
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            if (view.model && view.model->IsKeiUsed(j, k)) {
                const Tgraph_view::t_keiretsu& s = view.y_jiku[j].keiretsu[k];
                colours.insert(s.style == 2 ? s.bou_color : s.sen_color);
            }
        }
    }
    return colours;
}

class ResultLegends : public TEditionSample,
                      public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    // The graph drawn into a box of that size, recorded with its texts
    // measured by the Qt canvas, and how it lay.
    template <typename TDraw>
    std::vector<std::string> CoversOf(QSize size, const TDraw& draw, int& legends) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        TQtCanvasBackend qt(&painter);
        TMeasuredRecordingBackend recorder(&qt);
        recorder.clipRect = TRect(0, 0, size.width(), size.height());
        TCanvas canvas(&recorder);
        const TRect drawing(0, 0, size.width(), size.height());
        draw(canvas, drawing);
        const Tgraph_view& view = *window->ResultPages().Controller().View();
        const TDrawnGraph graph(recorder, SeriesColours(view));
        legends = static_cast<int>(graph.overlays.size());
        std::vector<std::string> found = graph.Covers(drawing);
        if (graph.bars.size() + graph.lines.size() < 10) {
            found.push_back("only " + std::to_string(graph.bars.size()) + " bars and " +
                            std::to_string(graph.lines.size()) + " lines seen");
        }
        return found;
    }
    static std::string Listed(const std::vector<std::string>& found) {
        std::string out;
        for (const std::string& f : found) {
            out += "  " + f + "\n";
        }
        return out;
    }
};

TEST_P(ResultLegends, CoverNoBarNoLineNoText) {
    const std::string sample = std::get<0>(GetParam());
    const std::string locale = std::get<1>(GetParam());
    OpenInEdition(sample, locale);
    CopyPictures();
    RunTwelveDays();
    // The house holds no costs: one of $11,800 gives it a cost recovery.
    if (core->GetEcono().SystemCost.InitialCosts.empty()) {
        TInitialCostItem cost;
        cost.Kind = TInitialCostItem::Item;
        cost.Amount = "11800";
        core->GetEcono().SystemCost.InitialCosts = {cost};
        core->RecalculateEconomy();
        core->AdjustEconomyGraphs();
    }
    ASSERT_NE(window->EconomyGraphTables(), nullptr);
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("Vsmr_Page"));
    ASSERT_NE(pages, nullptr);
    App::TResultPages& result = window->ResultPages();
    struct TPage {
        const char* sheet;
        const char* box;
        int economy; // which economy graph, -1 the yield page's
    };
    const TPage kPages[] = {{"Watt_sht", "WattGraph_Pb", -1},
                            {"Sht_YearlyGraph", "YearlyGraph_Pb", 0},
                            {"Sht_RecovGraph", "RecoveryGraph_Pb", 1},
                            {"Sht_ChargeGraph", "ChargeGraph_Pb", 2}};
    for (const auto& [width, height] :
         {std::pair<int, int>{1400, 950},
          {App::TMainForm::kCoverWidth, App::TMainForm::kWindowHeight}}) {
        window->resize(width, height);
        for (const TPage& page : kPages) {
            SCOPED_TRACE(std::string(page.box) + " at " + std::to_string(width) + " x " +
                         std::to_string(height));
            QWidget* sheet = window->findChild<QWidget*>(QString::fromLatin1(page.sheet));
            ASSERT_NE(sheet, nullptr);
            if (page.economy < 0) {
                pages->setCurrentWidget(sheet);
            } else {
                pages->setCurrentWidget(window->Eco_sht);
                window->EconomicsChart_PC->setCurrentWidget(sheet);
            }
            QApplication::processEvents();
            QWidget* box = window->findChild<QWidget*>(QString::fromLatin1(page.box));
            ASSERT_NE(box, nullptr);
            ASSERT_GT(box->width(), 100);
            UiGrab::Save(box->grab(), QString::fromStdString(std::string(page.box) + "_" + sample +
                                                             "_" + locale + "_" +
                                                             std::to_string(width) + ".png"));
            int legends = 0;
            const std::vector<std::string> found =
                CoversOf(box->size(), [&](TCanvas& canvas, const TRect& rect) {
                    if (page.economy < 0) {
                        result.DrawPowerGraph(canvas, rect, core->GetWatt());
                    } else {
                        result.DrawEconomyGraph(canvas, rect, page.economy,
                                                *window->EconomyGraphTables());
                    }
                }, legends);
            EXPECT_GE(legends, 1);
            EXPECT_TRUE(found.empty()) << Listed(found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ResultLegends,
                         ::testing::Combine(::testing::Values("house", "roofhouse"),
                                            ::testing::Values("JPN", "USA")));

} // namespace

} // namespace app_ui_resultlegends_test_file
