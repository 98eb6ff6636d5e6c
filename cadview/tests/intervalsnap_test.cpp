/*
 * Checks the grid of snap points, from the lines along one axis through thinning to the circles
 * drawn, and the reading of its settings from a record. MakeSnapLines walks from a base in both
 * directions, GetThinningSteps limits the number of points, and DrawIntervalSnap draws a circle at
 * the crossings. The drawing tests set a plan view, draw on a recording canvas and convert the
 * circles back to model points. The record tests write sections into a scratch file and read them
 * into a TIntervalSnapInfo.
 */
#include "cadview/intervalsnapdraw.h"

#include "cadview/caddrawer.h"
#include "cadview/intervalsnap.h"
#include "core/canvas.h"
#include "core/recordingcanvas.h"
#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace cadview_intervalsnap_test_file {

namespace {

using RecordBytes::EndSection;
using RecordBytes::F64;
using RecordBytes::Le32;
using RecordBytes::Section;

class IntervalSnapDrawing : public ::testing::Test {
protected:
    void SetUp() override { canvas.SetHandle(&backend); }
    // A plan view of the window on a 1000 x 600 pixel client rectangle.
    void Plan(double xmin, double ymin, double xmax, double ymax) {
        TViewInfo v;
        v.SetDirection(0);
        v.SetElevation(90);
        v.SetBounds(xmin, ymin, xmax, ymax);
        drawer.SetView(v);
    }
    // How often each model point was drawn, from the circles' centres.
    std::map<std::pair<long, long>, int> DrawnPoints() const {
        // Centres are rounded to whole model units, so this suits only grids on whole coordinates.
        // Points drawn more than once raise their count instead of being lost.
        std::map<std::pair<long, long>, int> points;
        for (const TCanvasCall& c : backend.Of(TCanvasCall::Ellipse)) {
            const TPoint3 w = drawer.ScreenToWorld(
                TPoint2((c.rect.left + c.rect.right) / 2.0, (c.rect.top + c.rect.bottom) / 2.0),
                0.0);
            ++points[{std::lround(w.x), std::lround(w.y)}];
        }
        return points;
    }

    TRecordingCanvasBackend backend;
    TCanvas canvas;
    TCadDrawer drawer{&canvas, TRect(0, 0, 1000, 600)};
};

TEST_F(IntervalSnapDrawing, DefaultsDrawTheVisibleGridWithTheBaseLinesTwice) {
    Plan(-50, -30, 50, 30);
    TIntervalSnapInfo info;
    Cad::Snap::DrawIntervalSnap(drawer, info);

    std::set<long> xs, ys;
    const auto points = DrawnPoints();
    for (const auto& [p, count] : points) {
        xs.insert(p.first);
        // The base lines are x = 0 and y = 0: (20, 20) is drawn once, (20, 0) twice and (0, 0)
        // four times.
        ys.insert(p.second);
        // A point on a base line is in both lists of that axis.
        EXPECT_EQ(count, (p.first == 0 ? 2 : 1) * (p.second == 0 ? 2 : 1))
            << p.first << "," << p.second;
    }
    // With the default interval of 20 the next lines would be x = 60 and y = 40, outside the view
    // of 50 by 30 to each side.
    EXPECT_EQ(xs, (std::set<long>{-40, -20, 0, 20, 40}));
    EXPECT_EQ(ys, (std::set<long>{-20, 0, 20}));

    const auto circles = backend.Of(TCanvasCall::Ellipse);
    ASSERT_FALSE(circles.empty());
    for (const TCanvasCall& c : circles) {
        EXPECT_EQ(c.rect.right - c.rect.left, 6);
        EXPECT_EQ(c.rect.bottom - c.rect.top, 6);
        EXPECT_EQ(c.pen.Color, 0x84A1EDu);
        EXPECT_EQ(c.brush.Color, 0x383225u);
    }
}

TEST_F(IntervalSnapDrawing, VisibleRectangleComesFromTheFourCorners) {
    Plan(-50, -30, 50, 30);
    const auto [lowest, highest] = Cad::Snap::GetVisibleWorldRect(drawer);
    EXPECT_NEAR(lowest.x, -50, 1e-9);
    EXPECT_NEAR(highest.x, 50, 1e-9);
    EXPECT_NEAR(lowest.y, -30, 1e-9);
    EXPECT_NEAR(highest.y, 30, 1e-9);
}

TEST(IntervalSnapLines, WalkBothWaysFromTheBase) {
    // The arguments are base, interval, upper and lower limit. Forward stops before 45, which is
    // above 40, and backward before -35, which is below -30; the base itself is in both lists.
    const Cad::Snap::TSnapLines lines = Cad::Snap::MakeSnapLines(5.0, 10.0, 40.0, -30.0);
    EXPECT_EQ(lines.Forward, (std::vector<double>{5, 15, 25, 35}));
    EXPECT_EQ(lines.Backward, (std::vector<double>{5, -5, -15, -25}));
    // A base outside the view is in neither list; the walk still reaches it.
    const Cad::Snap::TSnapLines far = Cad::Snap::MakeSnapLines(-100.0, 20.0, 30.0, -30.0);
    // The walk passes -100, -80, -60 and -40 without keeping them, as they lie below -30. Going
    // backward from -100 can never enter the view.
    EXPECT_EQ(far.Forward, (std::vector<double>{-20, 0, 20}));
    EXPECT_TRUE(far.Backward.empty());
}

TEST(IntervalSnapLines, UnusableIntervalsGiveNoLines) {
    for (double interval : {0.0, -20.0, std::nan(""), double(INFINITY)}) {
        const Cad::Snap::TSnapLines lines = Cad::Snap::MakeSnapLines(0.0, interval, 50.0, -50.0);
        EXPECT_TRUE(lines.Forward.empty()) << interval;
        EXPECT_TRUE(lines.Backward.empty()) << interval;
    }
    // An interval below the coordinate's precision ends the walk at once.
    const Cad::Snap::TSnapLines lost = Cad::Snap::MakeSnapLines(1e20, 1.0, 2e20, 0.0);
    // Neighbouring doubles near 1e20 are 16384 apart, so adding 1.0 changes nothing. A walk that
    // did not notice this would never end; it keeps just the base.
    EXPECT_EQ(lost.Forward.size(), 1u);
}

TEST(IntervalSnapThinning, HalvesTheLargerCountUntilAbout2500) {
    struct Case {
        int nx, ny, sx, sy;
    };
    // 120 x 80 is 9600 points: halving 120 gives 60 x 80 = 4800, then halving 80 gives 60 x 40 =
    // 2400, so both steps are 2. Exactly 2500 is left as it is, and a count of 0 makes the product
    // 0, which needs no thinning.
    for (const Case& c : {Case{120, 80, 2, 2}, Case{50, 50, 1, 1}, Case{51, 50, 2, 1},
                          Case{10, 1000, 1, 4}, Case{0, 100000, 1, 1}}) {
        const auto [sx, sy] = Cad::Snap::GetThinningSteps(c.nx, c.ny);
        EXPECT_EQ(sx, c.sx) << c.nx << " x " << c.ny;
        EXPECT_EQ(sy, c.sy) << c.nx << " x " << c.ny;
    }
}

TEST_F(IntervalSnapDrawing, ZoomedFarOutDrawsAtMostAbout2500Points) {
    Plan(-5000, -3000, 5000, 3000);
    TIntervalSnapInfo info;
    info.SetInterval({1.0, 1.0});
    Cad::Snap::DrawIntervalSnap(drawer, info);
    const std::size_t drawn = backend.Count(TCanvasCall::Ellipse);
    EXPECT_GT(drawn, 1000u);
    // Each axis has a forward and a backward list, which makes four pairings, hence the factor 4.
    // Without thinning an interval of 1 would give about 60 million points here.
    EXPECT_LE(drawn, 4u * 2500u);
}

TEST_F(IntervalSnapDrawing, ARefusedIntervalDrawsNothing) {
    Plan(-50, -30, 50, 30);
    TIntervalSnapInfo info;
    // One unusable axis is enough to suppress the whole grid, although y = 20 would give lines.
    info.SetInterval({0.0, 20.0});
    Cad::Snap::DrawIntervalSnap(drawer, info);
    EXPECT_EQ(backend.calls.size(), 0u);
}

void Fill(TScratchFile& file, const std::string& bytes) {
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    // Writing leaves the position at the end, so without this Read would find no data.
    file.Rewind();
}

TEST(IntervalSnapRecord, OnlyTheFlagSwitchesOffAndKeepsTheRest) {
    TScratchFile file;
    // The record holds section 2 alone. Base and interval have no section, so the values set
    // beforehand must survive the reading.
    Fill(file, Section(2, Le32(0)) + EndSection());
    TIntervalSnapInfo s;
    s.SetBase({3.0, 4.0});
    s.SetInterval({5.0, 6.0});
    EXPECT_EQ(s.Read(file), TReadResult::Ok);
    EXPECT_FALSE(s.IsEnabled());
    EXPECT_EQ(s.GetBase().x, 3.0);
    EXPECT_EQ(s.GetBase().y, 4.0);
    EXPECT_EQ(s.GetInterval().x, 5.0);
    EXPECT_EQ(s.GetInterval().y, 6.0);
}

TEST(IntervalSnapRecord, AnIntervalThatIsNotPositiveIsRefused) {
    for (const auto& [x, y] :
         {std::pair{0.0, 20.0}, std::pair{20.0, -1.0}, std::pair{std::nan(""), 5.0}}) {
        TScratchFile file;
        Fill(file, Section(3, F64(1.0) + F64(2.0)) + Section(4, F64(x) + F64(y)) + EndSection());
        TIntervalSnapInfo s;
        EXPECT_EQ(s.Read(file), TReadResult::Ok);
        EXPECT_EQ(s.GetBase().x, 1.0);
        EXPECT_EQ(s.GetInterval().x, 20.0);
        // In the third case y is a usable 5 but x is not a number, and y still stays at the
        // default 20: the pair is taken or refused as a whole. The base from section 3 is accepted
        // regardless, and Read reports Ok.
        EXPECT_EQ(s.GetInterval().y, 20.0);
    }
}

} // namespace

}  // namespace cadview_intervalsnap_test_file
