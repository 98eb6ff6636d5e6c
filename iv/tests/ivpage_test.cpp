// The I-V page's legend on a recording canvas: it stands clear of the curves
// and of the plot's texts, inside the plot area, on the page and in its print
// form, where its first place (the plot area's top left, where the I-V curve
// starts at the short-circuit current) lies on the curve.
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "document/kage.h"
#include "graphs/plotchart.h"
#include "iv/ivgraph.h"
#include "iv/tests/ivoutput.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace iv_ivpage_test_file {

using namespace IvTest;

namespace {

// A curve from the short-circuit current at 0 V to the open circuit, with a
// knee: the I-V curve runs along the plot area's top from its left corner.
TIV KneeCurve() {
    TIV iv;
    iv.InverterCount = 1;
    iv.VoltMax = 400.0;
    iv.CurrentMax = 10.0;
    iv.PowerMax = 3000.0;
    std::vector<TivDataSeries> curve;
    for (int k = 1; k <= 60; ++k) {
        const double v = 380.0 * k / 60.0;
        const double current = 9.6 * (1.0 - std::pow(v / 380.0, 12.0)) + 1e-6;
        curve.push_back(Point(v / current, v));
    }
    iv.Answers = {Answer(curve, 2800.0)};
    return iv;
}

bool Meet(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST(IvPageLegend, StandsClearOfTheCurvesOnThePageAndInPrint) {
    const TIV iv = KneeCurve();
    const Tkage document;
    const TColorSetting colors{};
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    for (const bool forPrint : {false, true}) {
        for (const TRect rect : {TRect{0, 0, 640, 400}, TRect{20, 10, 1420, 960}}) {
            SCOPED_TRACE(std::string(forPrint ? "print " : "page ") +
                         std::to_string(rect.right - rect.left));
            const std::unique_ptr<Tgraph_plot> made = MakeIvPlot(nullptr, iv);
            Tgraph_plot& plot = *made;
            TOutputCanvas out(1600, 1200);
            DrawIvPage(iv, document, plot, colors, out.canvas, rect, 0, -1, true, forPrint);
            // The curves as the page draws them.
            TOutputCanvas curves(1600, 1200);
            iv.PlotAnswer(curves.canvas, plot, 0);
            std::vector<TRect> lines;
            for (const TCanvasCall& call : curves.backend.Of(TCanvasCall::Line)) {
                ASSERT_EQ(call.points.size(), 2u);
                lines.push_back(TRect(std::min(call.points[0].x, call.points[1].x),
                                      std::min(call.points[0].y, call.points[1].y),
                                      std::max(call.points[0].x, call.points[1].x) + 1,
                                      std::max(call.points[0].y, call.points[1].y) + 1));
            }
            ASSERT_GT(lines.size(), 20u);
            int rows = 0;
            for (const TCanvasCall& call : out.backend.Of(TCanvasCall::Text)) {
                if (call.text != ini.MainForm.IV_graph && call.text != ini.MainForm.PV_graph) {
                    continue;
                }
                ++rows;
                const TRect box = RecordedTextBox(out.backend, call);
                for (const TRect& line : lines) {
                    EXPECT_FALSE(Meet(box, line))
                        << call.text << " at " << box.left << "," << box.top << " - " << box.right
                        << "," << box.bottom << " over a curve's line at " << line.left << ","
                        << line.top;
                }
                EXPECT_GE(box.left, rect.left + static_cast<int>(plot.plotRect[0] *
                                                                 (rect.right - rect.left) / 640.0));
                EXPECT_LE(box.right, rect.left + static_cast<int>(plot.plotRect[2] *
                                                                  (rect.right - rect.left) / 640.0));
            }
            EXPECT_EQ(rows, 4); // two rows, each with its shadow
        }
    }
}

}  // namespace iv_ivpage_test_file
