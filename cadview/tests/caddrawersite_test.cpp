/*
 * Draws a square site of 10 m through TCadDrawer into a recording backend and checks fill colour,
 * pixel position, turning with the view, and the name text. The fixture joins site, colours,
 * canvas and drawer before a test runs; a test then changes one of them, draws, and reads the
 * recorded polygons or texts.
 */
#include "cadview/caddrawer.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "model/site.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cadview_caddrawersite_test_file {

namespace {

class DrawerSite : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetHandle(&backend);
        drawer = TCadDrawer(&canvas, TRect(0, 0, 640, 480));
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        v.SetBounds(0, 0, 64, 48); // 10 pixels a metre, y = 48 on the top row
        drawer.SetView(v);
        drawer.SetColorSetting(&colors);
        colors.Site = 0x123456;
        colors.Memo = 0x654321;
        // A 10 m square from the origin to the north-east.
        for (const TPoint2& p : {TPoint2(0, 0), TPoint2(10, 0), TPoint2(10, 10), TPoint2(0, 10)}) {
            site.AddPoint(p);
        }
        site.SetName("Lot A");
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TColorSetting colors;
    TCadDrawer drawer{nullptr, TRect()};
    Tsikiti site;
};

TEST_F(DrawerSite, OutlineIsFilledInTheSchemeOrOwnColourWhereThePlanPutsIt) {
    struct Case {
        bool own;
        TColor expected;
    };
    // The site's own colour is set in both passes, so the flag alone decides: without it the
    // scheme's Site colour must win.
    for (const Case& c : {Case{false, 0x123456}, Case{true, 0xABCDEF}}) {
        backend.Clear();
        site.SetIsOwnColor(c.own);
        site.SetColor(0xABCDEF);
        drawer.DrawSite(site, TDrawFlags{});
        const auto polys = backend.Of(TCanvasCall::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0].brush.Color, c.expected);
        const auto& pts = polys[0].points;
        ASSERT_EQ(pts.size(), 4u);
        const auto [xLo, xHi] = std::minmax_element(
            pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
        const auto [yLo, yHi] = std::minmax_element(
            pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.y < b.y; });
        // At 10 pixels a metre the 10 m side spans 0 to 100; the south edge at y = 0 falls on the
        // bottom, 48 x 10 = 480.
        EXPECT_EQ(xLo->x, 0);
        EXPECT_EQ(xHi->x, 100);
        EXPECT_EQ(yLo->y, 380); // the north edge, 10 m below the top
        EXPECT_EQ(yHi->y, 480);
    }
}

TEST_F(DrawerSite, OutlineTurnsWithTheView) {
    // The view is taken, changed and handed back, so bounds and elevation stay as the fixture set
    // them.
    TViewInfo v = drawer.GetView();
    v.SetDirection(90);
    drawer.SetView(v);
    drawer.DrawSite(site, TDrawFlags{});
    const auto polys = backend.Of(TCanvasCall::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    const auto& pts = polys[0].points;
    const auto [xLo, xHi] = std::minmax_element(
        pts.begin(), pts.end(), [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
    // Where the drawer maps the corners after a quarter turn about the window centre.
    double expectLo = 1e9;
    double expectHi = -1e9;
    for (int i = 0; i < site.GetPointCount(); ++i) {
        const TPoint2 c = site.GetPoint(i);
        const double x = drawer.WorldToScreen(TPoint3(c.x, c.y, 0)).x;
        expectLo = std::min(expectLo, x);
        expectHi = std::max(expectHi, x);
    }
    // The unturned square has its left edge at 0, so another value shows that the turn reached the
    // mapping before the comparison below.
    ASSERT_NE(expectLo, 0.0);
    // Recorded points are whole pixels while WorldToScreen gives fractions, hence the tolerance of
    // one pixel.
    EXPECT_NEAR(xLo->x, expectLo, 1.0);
    EXPECT_NEAR(xHi->x, expectHi, 1.0);
}

TEST_F(DrawerSite, NameIsDrawnOnlyWhenShown) {
    drawer.DrawSiteName(site, TDrawFlags{});
    EXPECT_EQ(backend.Count(TCanvasCall::Text), 0u);
    site.SetNameVisible(true);
    drawer.DrawSiteName(site, TDrawFlags{});
    const auto texts = backend.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const TCanvasCall& t) { return t.text == "Lot A"; }),
              texts.end());
}

TEST_F(DrawerSite, NothingWithoutCanvasOrColours) {
    drawer.SetColorSetting(nullptr);
    // The name is made visible so that the empty record is due to the missing colours and not to a
    // hidden name.
    site.SetNameVisible(true);
    drawer.DrawSite(site, TDrawFlags{});
    drawer.DrawSiteName(site, TDrawFlags{});
    EXPECT_TRUE(backend.calls.empty());
}

} // namespace

}  // namespace cadview_caddrawersite_test_file
