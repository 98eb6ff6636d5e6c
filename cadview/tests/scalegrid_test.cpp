/*
 * Checks the labelled grid drawn over a plan: which values appear, on which edges, and how the
 * step follows the unit system. Each test picks the units and a view direction, draws once, and
 * reads the recorded texts back. The two families of labels are told apart by their font colour.
 */
#include "cadview/scalegrid.h"

#include "cadview/caddrawer.h"
#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/recordingcanvas.h"
#include "core/unitconverter.h"

#include <gtest/gtest.h>

#include <set>

namespace cadview_scalegrid_test_file {

namespace {

class ScaleGrid : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        // Line styles are a shared setting, so an earlier test in the same process could otherwise
        // change what is drawn here.
        ResetLineStyleSetting();
    }
    void View(double direction) {
        TViewInfo v;
        v.SetDirection(direction);
        v.SetElevation(90);
        // 64 by 48 on 640 by 480 pixels gives 10 pixels a metre in both directions.
        v.SetBounds(0, 0, 64, 48);
        drawer.SetView(v);
    }
    // Label texts drawn in the colour.
    std::set<std::string> Labels(TColor colour) const {
        // A set drops repeats, so the tests say nothing about how often a value is written.
        std::set<std::string> out;
        for (const auto& c : backend.Of(TCanvasCall::Text)) {
            if (c.font.Color == colour) {
                out.insert(c.text);
            }
        }
        return out;
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    UnitConverter::TUnitConverter units;
    TCadDrawer drawer{&canvas, TRect(0, 0, 640, 480)};
};

TEST_F(ScaleGrid, MetricPlanLabelsTheBottomAndLeftEdges) {
    units.SetMetric();
    View(0);
    DrawScaleGridOnCanvas(canvas, drawer, colors, units, 12);
    // Step 10 m over three windows about the centre (32, 24).
    EXPECT_EQ(Labels(0xFFC8C8), (std::set<std::string>{"10", "20", "30", "40", "50", "60"}));
    EXPECT_EQ(Labels(0x96FF96), (std::set<std::string>{"0", "10", "20", "30", "40"}));
    EXPECT_EQ(canvas.Font.Height(), -12);
    EXPECT_EQ(canvas.Brush.Style, bsClear);
    EXPECT_FALSE(backend.Of(TCanvasCall::Line).empty());
}

TEST_F(ScaleGrid, SectorChoosesTheLabelledEdges) {
    units.SetMetric();
    View(180); // sector 2: north-south values on the top edge, east-west on the right
    DrawScaleGridOnCanvas(canvas, drawer, colors, units, 12);
    for (const auto& c : backend.Of(TCanvasCall::Text)) {
        if (c.font.Color == 0xFFC8C8) {
            EXPECT_EQ(c.points[0].y, 2) << c.text;
        } else if (c.font.Color == 0x96FF96) {
            EXPECT_GT(c.points[0].x, 600) << c.text;
        }
    }
    // Without these two checks the loop above would pass with no labels drawn at all.
    EXPECT_FALSE(Labels(0xFFC8C8).empty());
    EXPECT_FALSE(Labels(0x96FF96).empty());
}

TEST_F(ScaleGrid, FeetGiveANiceStepOfFeetWithFeetTexts) {
    units.SetImperial();
    View(0);
    DrawScaleGridOnCanvas(canvas, drawer, colors, units, 12);
    // 64 m is 210 ft: the step is 30 ft (26.2 rounded), 9.144 m.
    const std::set<std::string> ns = Labels(0xFFC8C8);
    ASSERT_FALSE(ns.empty());
    // 30 * 0.3048 is 9.144 m and the next line lies at 18.288 m; the expected text comes from the
    // same converter, so its format is free to change.
    EXPECT_TRUE(ns.count(units.LengthToString(30 * 0.3048))) << *ns.begin();
    EXPECT_TRUE(ns.count(units.LengthToString(60 * 0.3048)));
}

} // namespace

}  // namespace cadview_scalegrid_test_file
