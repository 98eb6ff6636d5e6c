/*
 * Checks the mapping between model points and screen pixels, and the view changes built on it:
 * fitting, zooming, panning, turning and hit testing. A drawer gets a rectangle and a view, and
 * its scale and origin follow from the two. Zoom and PanView return a new view, which a test sets
 * on a copy of the drawer to compare the two pictures. Screen points are whole pixels, which is
 * why round trips allow about one pixel. The last test compares a document's own mapping with that
 * of the drawer it holds.
 */
#include "cadview/caddrawer.h"

#include "document/kage.h"
#include "geometry/plate.h"
#include "model/buttai.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cadview_caddrawer_test_file {

namespace {

// The same 4:3 shape as the 80 by 60 m window of MakeDrawer, so fitting changes nothing and the
// scale is 10 pixels per metre.
const TRect kRect(0, 0, 800, 600);

TViewInfo MakeView(double direction, double elevation, double xMin, double yMin, double xMax,
                   double yMax) {
    TViewInfo v;
    v.SetDirection(direction);
    v.SetElevation(elevation);
    v.SetBounds(xMin, yMin, xMax, yMax);
    return v;
}

TCadDrawer MakeDrawer(double direction, double elevation, const TRect& rect = kRect) {
    // No canvas is needed, as only geometry is asked for. The view is set before the fit, since
    // the fit works on the window of the view.
    TCadDrawer d(nullptr, rect);
    d.SetView(MakeView(direction, elevation, -20, -10, 60, 50));
    d.FitViewToRect();
    return d;
}

// Horizontal squares of side 2 about the reference point (Y holds the user y
// negated, as plate world points do), one per height.
class TBox : public Tbuttai {
public:
    int GetCadType() const override { return 0; }
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(static_cast<int>(heights.size()));
        for (std::size_t i = 0; i < heights.size(); ++i) {
            Tplate& p = Plates[i];
            p.SetPointCount(4);
            const double h = heights[i];
            p.SetPoint(0, TPoint3(X - 1, Y - 1, h));
            p.SetPoint(1, TPoint3(X - 1, Y + 1, h));
            p.SetPoint(2, TPoint3(X + 1, Y + 1, h));
            p.SetPoint(3, TPoint3(X + 1, Y - 1, h));
        }
        return PlateCount;
    }
    std::vector<double> heights;
};

TEST(CadDrawer, NewDrawerHasNoViewAndYieldsNotANumber) {
    TCadDrawer d(nullptr, kRect);
    EXPECT_EQ(d.GetSiteAzimuth(), 0.0);
    EXPECT_EQ(d.GetColorSetting(), nullptr);
    EXPECT_EQ(d.GetModuleColourMode(), 0);
    EXPECT_EQ(d.GetSunAltitude(), 0.0);
    // Without a window the scale has no value, and the NaN passes on into mapped points, so a view
    // must be set before mapping.
    EXPECT_TRUE(std::isnan(d.GetScaleX()));
    EXPECT_TRUE(std::isnan(d.WorldToScreen({1, 2, 3}).x));
}

TEST(CadDrawer, ScaleAndOriginPutTheWindowOnTheRectangle) {
    const TCadDrawer d = MakeDrawer(0, 90);
    EXPECT_DOUBLE_EQ(d.GetScaleX(), 10.0);
    EXPECT_DOUBLE_EQ(d.GetScaleY(), -10.0);
    // Fitted: x kept, y about its centre (20) to the 4:3 shape.
    EXPECT_DOUBLE_EQ(d.GetViewMin().y, -10.0);
    EXPECT_DOUBLE_EQ(d.GetViewMax().y, 50.0);
    // The origin is the pixel of model point 0, 0: it lies 20 m right of the left edge, 20 * 10 =
    // 200, and 50 m below the top, 50 * 10 = 500.
    EXPECT_DOUBLE_EQ(d.GetOrigin().x, 200.0);
    EXPECT_DOUBLE_EQ(d.GetOrigin().y, 500.0);
    EXPECT_DOUBLE_EQ(d.GetViewWidth(), 80.0);
    EXPECT_DOUBLE_EQ(d.GetViewCentre().x, 20.0);
}

TEST(CadDrawer, PlanMapsModelPointsWhateverTheHeight) {
    const TRect rect(15, 0, 815, 600); // the left edge shifted, the top at 0
    const TCadDrawer d = MakeDrawer(0, 90, rect);
    const double sx = d.GetScaleX();
    for (double h : {0.0, 7.5, -3.0}) {
        for (const TPoint2 p : {TPoint2(0.0, 0.0), TPoint2(13.37, 41.2), TPoint2(-19.9, -9.9)}) {
            // For 13.37 the exact column is 15 + 10 * 33.37 = 348.7, drawn at 349. The height h
            // must not enter either coordinate.
            const TPoint2 s = d.WorldToScreen({p.x, p.y, h});
            EXPECT_EQ(s.x, std::round(rect.left + sx * (p.x - d.GetViewMin().x))) << h;
            EXPECT_EQ(s.y, std::round(rect.top + sx * (d.GetViewMax().y - p.y))) << h;
            const TPoint3 back = d.ScreenToWorld(s, h);
            EXPECT_NEAR(back.x, p.x, 1.0 / sx);
            EXPECT_NEAR(back.y, p.y, 1.0 / sx);
            EXPECT_DOUBLE_EQ(back.z, h);
        }
    }
}

TEST(CadDrawer, ScreenToWorldInvertsTurnedAndTiltedViews) {
    const struct {
        double direction, elevation;
    } cases[] = {{30, 45}, {-120, 20}, {180, 89}, {75, 5}};
    for (const auto& c : cases) {
        const TCadDrawer d = MakeDrawer(c.direction, c.elevation);
        for (const TPoint3 p : {TPoint3(1, 2, 0), TPoint3(25, -4, 6), TPoint3(40, 30, 12)}) {
            const TPoint2 s = d.WorldToScreen(p);
            // The round trip is judged in pixels, not metres, because in a flat view one pixel
            // covers a long stretch of ground and rounding alone may move the point far.
            const TPoint3 back = d.ScreenToWorld(s, p.z);
            // Within one pixel in the screen.
            const TPoint2 again = d.WorldToScreen(back);
            EXPECT_LE(std::fabs(again.x - s.x), 1.0) << c.direction << "/" << c.elevation;
            EXPECT_LE(std::fabs(again.y - s.y), 1.0) << c.direction << "/" << c.elevation;
        }
    }
}

TEST(CadDrawer, FrontViewTakesTheHeightFromThePixelRow) {
    const TCadDrawer d = MakeDrawer(0, 0);
    const TPoint3 p(12, 0, 8);
    const TPoint2 s = d.WorldToScreen(p);
    // At elevation 0 the pixel row fixes z, so the height argument must have no effect, even at
    // 100 m. The tolerance of 0.1 m is one pixel at this scale.
    for (double h : {0.0, 100.0}) {
        const TPoint3 back = d.ScreenToWorld(s, h);
        EXPECT_NEAR(back.z, 8.0, 0.1) << h;
        EXPECT_NEAR(back.x, 12.0, 0.1) << h;
    }
}

TEST(CadDrawer, WorldToScreenRoundsHalvesAwayFromZero) {
    TCadDrawer d(nullptr, TRect(0, 0, 100, 100));
    d.SetView(MakeView(0, 90, 0, 0, 100, 100)); // one pixel per metre
    // Column and model x are equal here. Adding a half and rounding down would give -2 for -2.5,
    // so this case tells the two roundings apart.
    EXPECT_EQ(d.WorldToScreen({-2.5, 50, 0}).x, -3.0);
    EXPECT_EQ(d.WorldToScreen({2.5, 50, 0}).x, 3.0);
    EXPECT_EQ(d.WorldToScreen({2.49, 50, 0}).x, 2.0);
    EXPECT_EQ(d.WorldToScreen({-2.49, 50, 0}).x, -2.0);
}

TEST(CadDrawer, SetRectFitsTheWindowHeightAndKeepsWidthAndCentre) {
    TCadDrawer d = MakeDrawer(0, 90);
    const double height = d.GetViewHeight();
    const TPoint2 centre = d.GetViewCentre();
    d.SetRect(TRect(0, 0, 800, 1200));
    // 80 m over 800 pixels keeps 10 pixels per metre, and 1200 pixels then need 120 m instead of
    // 60.
    EXPECT_DOUBLE_EQ(d.GetViewHeight(), 2 * height);
    EXPECT_DOUBLE_EQ(d.GetViewWidth(), 80.0);
    EXPECT_DOUBLE_EQ(d.GetViewCentre().x, centre.x);
    EXPECT_DOUBLE_EQ(d.GetViewCentre().y, centre.y);
}

TEST(CadDrawer, CopiesCarryTheViewUnchanged) {
    TCadDrawer d = MakeDrawer(30, 45);
    d.SetSiteAzimuth(12);
    // The narrow rectangle differs sharply from the source, so an assignment that kept it, or
    // fitted the view to it, would change the compared values.
    TCadDrawer other(nullptr, TRect(0, 0, 10, 1000));
    other = d;
    const TCadDrawer copy(d);
    for (const TCadDrawer* c : {static_cast<const TCadDrawer*>(&other), &copy}) {
        EXPECT_EQ(c->GetRect(), d.GetRect());
        EXPECT_EQ(c->GetViewMin().y, d.GetViewMin().y);
        EXPECT_EQ(c->GetViewAngles().x, 30);
        EXPECT_EQ(c->GetSiteAzimuth(), 12);
    }
}

TEST(CadDrawer, ZoomLimitsAreTestedBeforeTheStep) {
    const TRect square(0, 0, 500, 500);
    const struct {
        double width;
        int delta;
        double expected; // the new width; the old one when refused
    } cases[] = {
        {0.12, 120, 0.12 / 1.12}, {0.09, 120, 0.09},        {50000.0, -120, 56000.0},
        {50001.0, -120, 50001.0}, {100.0, 240, 100 / 1.24}, {100.0, -120, 112.0},
    };
    for (const auto& c : cases) {
        TCadDrawer d(nullptr, square);
        d.SetView(MakeView(0, 90, 0, 0, c.width, c.width));
        // The factor is 1 plus the size of delta / 1000: 120 divides by 1.12, 240 by 1.24, and
        // -120 multiplies by 1.12. The limits look at the old width, so 50000 still grows to
        // 56000, while 50001 is refused.
        const TViewInfo z = d.Zoom(c.delta, {250, 250});
        EXPECT_NEAR(z.GetWidth(), c.expected, c.expected * 1e-9) << c.width << " " << c.delta;
    }
    // A window that is too low refuses as well, however wide.
    TCadDrawer d(nullptr, TRect(0, 0, 1000, 1));
    d.SetView(MakeView(0, 90, 0, 0, 50, 0.05));
    // The width alone would allow the step to 50 / 1.12; the height of 0.05 m stops it.
    EXPECT_EQ(d.Zoom(120, {10, 0}).GetWidth(), 50);
}

TEST(CadDrawer, ZoomKeepsThePointUnderTheMouse) {
    const struct {
        double direction, elevation, frontOffset;
    } cases[] = {{0, 90, 0}, {40, 90, 0}, {-100, 60, 0}, {0, 0, 0}, {30, 0, 4}};
    for (const auto& c : cases) {
        TCadDrawer d = MakeDrawer(c.direction, c.elevation);
        TViewInfo v = d.GetView();
        v.SetFrontOffset(c.frontOffset);
        d.SetView(v);
        // An off-centre point, since at the centre a zoom that ignored the mouse would pass too.
        // In plan with direction 0 this is model point 40, 35.
        const TPoint2 mouse(600, 150);
        const TPoint3 under = d.ScreenToWorld(mouse, 0.0);
        const TPoint2 centre = d.GetViewCentre();
        TCadDrawer zoomed(d);
        zoomed.SetView(d.Zoom(360, mouse));
        EXPECT_LT(zoomed.GetViewWidth(), d.GetViewWidth());
        const TPoint2 s = zoomed.WorldToScreen(under);
        EXPECT_NEAR(s.x, mouse.x, 1.0) << c.direction;
        EXPECT_NEAR(s.y, mouse.y, 1.0) << c.direction;
        // The centre has to move: in the first case its x goes from 20 to 40 - 20 / 1.36, about
        // 25.3.
        EXPECT_GT(
            std::hypot(zoomed.GetViewCentre().x - centre.x, zoomed.GetViewCentre().y - centre.y),
            1.0);
    }
    TCadDrawer empty(nullptr, TRect());
    empty.SetView(MakeView(0, 90, 0, 0, 10, 10));
    EXPECT_EQ(empty.Zoom(120, {0, 0}).GetWidth(), 10); // zero scale: unchanged
}

TEST(CadDrawer, PanFollowsTheScreenAxesInTheModel) {
    const TCadDrawer d = MakeDrawer(0, 90);
    const TViewInfo moved = PanView(d.GetView(), kRect, 80, -60);
    // 80 pixels of 800 is a tenth of 80 m; -60 of 600 a tenth of 60 m upwards.
    EXPECT_DOUBLE_EQ(moved.GetXMin(), -12.0);
    EXPECT_DOUBLE_EQ(moved.GetYMin(), -4.0);
    EXPECT_DOUBLE_EQ(moved.GetYMax() - moved.GetYMin(), 60.0);

    // Turned: a point keeps its screen offset from the mouse drag.
    const TCadDrawer turned = MakeDrawer(35, 50);
    const TPoint3 p(10, 10, 0);
    const TPoint2 before = turned.WorldToScreen(p);
    TCadDrawer after(turned);
    after.SetView(PanView(turned.GetView(), kRect, 40, 25));
    const TPoint2 s = after.WorldToScreen(p);
    EXPECT_NEAR(s.x, before.x - 40, 1.0);
    EXPECT_NEAR(s.y, before.y - 25, 1.0);
}

TEST(CadDrawer, PanInTheFrontViewMovesTheHeightsUpAndDown) {
    for (double direction : {0.0, 90.0, -30.0}) {
        const TCadDrawer d = MakeDrawer(direction, 0);
        const TPoint3 p(10, 5, 8);
        const TPoint2 before = d.WorldToScreen(p);
        TCadDrawer after(d);
        // At elevation 0 the screen's vertical is height, which the window bounds do not hold, so
        // dy goes into the front offset: 100 pixels are 10 m.
        after.SetView(PanView(d.GetView(), kRect, 30, 100));
        // The picture follows the drag in both axes.
        const TPoint2 s = after.WorldToScreen(p);
        EXPECT_NEAR(s.x, before.x - 30, 1.0) << direction;
        EXPECT_NEAR(s.y, before.y - 100, 1.0) << direction;
        // Mouse rows still give the heights they show.
        EXPECT_NEAR(after.ScreenToWorld(s, 0.0).z, 8.0, 0.1) << direction;
        // Panning back returns to the first picture.
        TCadDrawer back(after);
        back.SetView(PanView(after.GetView(), kRect, -30, -100));
        EXPECT_NEAR(back.WorldToScreen(p).y, before.y, 1.0) << direction;
        EXPECT_NEAR(back.GetView().GetFrontOffset(), 0.0, 1e-9) << direction;
        // A vertical drag leaves the window where it is.
        const TViewInfo up = PanView(d.GetView(), kRect, 0, 100);
        EXPECT_DOUBLE_EQ(up.GetYMin(), d.GetViewMin().y) << direction;
        EXPECT_DOUBLE_EQ(up.GetXMin(), d.GetViewMin().x) << direction;
    }
}

TEST(CadDrawer, FrontOffsetLeavesTheOtherViewsAlone) {
    for (double elevation : {90.0, 30.0}) {
        const TCadDrawer d = MakeDrawer(20, elevation);
        TCadDrawer offset(d);
        TViewInfo v = d.GetView();
        v.SetFrontOffset(12.0);
        offset.SetView(v);
        const TPoint3 p(10, 5, 8);
        EXPECT_EQ(offset.WorldToScreen(p).y, d.WorldToScreen(p).y) << elevation;
        EXPECT_EQ(offset.ScreenToWorld({300, 200}, 1.0).y, d.ScreenToWorld({300, 200}, 1.0).y)
            << elevation;
        // A pan must still carry the offset unchanged in the view it returns.
        EXPECT_EQ(PanView(v, kRect, 10, 10).GetFrontOffset(), 12.0) << elevation;
    }
}

TEST(CadDrawer, RotateByDragTurnsHalfATurnPerRectangle) {
    const struct {
        double a, b, dx, dy, ra, rb;
    } cases[] = {
        {170, 80, -800.0 / 9, 600.0 / 9, -170, 90},
        {0, 45, 800, 0, -180, 45},
        {-170, 10, 800.0 / 9, -600.0 / 9, 170, 0},
        {10, 30, 1.0, 1.0, 9.78, 30.3},
        {0, 0, -2400, 0, 180, 0}, // 540 comes back to 180, not to -180
    };
    for (const auto& c : cases) {
        // The first angle falls by 180 * dx / 800 and the second grows by 180 * dy / 600. In the
        // first case 170 + 20 = 190 wraps to -170 and 80 + 20 = 100 is held at 90; in the third 10
        // - 20 is held at 0. Results keep two decimals: 10 - 0.225 = 9.775 gives 9.78.
        const TPoint2 r = RotateViewAnglesByDrag(kRect, {c.a, c.b}, c.dx, c.dy);
        EXPECT_NEAR(r.x, c.ra, 1e-9) << c.a << " " << c.dx;
        EXPECT_NEAR(r.y, c.rb, 1e-9) << c.b << " " << c.dy;
    }
}

TEST(CadDrawer, HitTestFindsTheFrontmostPlate) {
    TBox box;
    box.SetPosition(TPoint3(10, 20, 0));
    box.heights = {1.0, 4.0};
    // The points are taken from the position and heights at this moment, so both are set first.
    box.MakePlates(0, nullptr);
    const TCadDrawer d = MakeDrawer(0, 90);
    std::vector<Tplate*> plates;
    for (int i = 0; i < box.PlateCount; ++i) {
        plates.push_back(&box.Plates[i]);
    }
    const std::vector<int> order = MakeDrawingOrder(plates, d.GetView());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), 1); // the higher face is in front
    const TObjectHit hit = d.HitTestObject(d.WorldToScreen({10, 20, 0}), box);
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.height, 4.0, 1e-9);
    // This point is 5 m from the middle, while the plates reach only 1 m.
    EXPECT_FALSE(d.IsObjectAt(d.WorldToScreen({15, 20, 0}), box));
}

} // namespace

namespace {

TEST(CadDrawer, DocumentMapsThroughTheDrawerItHolds) {
    const struct {
        double direction, elevation, frontOffset;
    } cases[] = {{0, 90, 0}, {35, 50, 0}, {-120, 0, 0}, {20, 0, 6}};
    for (const auto& c : cases) {
        Tkage doc;
        doc.SetViewAzimuth(c.direction);
        doc.SetViewElevation(c.elevation);
        doc.GetCadManager().GetView().SetBounds(-20, -10, 60, 50);
        doc.GetCadManager().GetView().SetFrontOffset(c.frontOffset);
        TCadDrawer drawer(nullptr, kRect);
        // LoadView takes the azimuth apart from the view, so both are filled in on the document
        // before this call.
        drawer.LoadView(doc.GetAzimuth(), doc.GetCadManager().GetView());
        doc.SetDrawer(&drawer);
        for (const TPoint3& p : {TPoint3(0, 0, 0), TPoint3(12, -7, 4), TPoint3(-15, 30, 9)}) {
            const TPoint2 exact = doc.WorldToScreen(p);
            const TPoint2 pixel = drawer.WorldToScreen(p);
            // The document returns unrounded positions and the drawer whole pixels, so they may
            // differ by half a pixel at most.
            EXPECT_LE(std::fabs(exact.x - pixel.x), 0.5) << c.direction << "/" << c.elevation;
            EXPECT_LE(std::fabs(exact.y - pixel.y), 0.5) << c.direction << "/" << c.elevation;
        }
    }
}

} // namespace

}  // namespace cadview_caddrawer_test_file
