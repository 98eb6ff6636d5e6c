/*
 * Checks a skyline as a drawn shape, a calculation input, a copied value and a file record. Each
 * test sets fields on a fresh TSkyline, lets it build plates, call a target, copy itself or pass
 * through a binary file, and compares the outcome. The record test uses a fixture that owns one
 * temporary path, and the calculation test uses a probe that keeps what the skyline handed to it.
 */
#include "model/skyline.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace model_skyline_test_file {

namespace fs = std::filesystem;

namespace {

constexpr double kDeg = 3.141592653589793 / 180.0;

class SkylineFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name go into the path, so tests running side by side do not
        // overwrite each other's file.
        name_ = (fs::temp_directory_path() /
                 ("vsm_sky_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    // Removing a path that does not exist is no error, so a test that stops before writing still
    // tears down.
    void TearDown() override { fs::remove(name_); }

    std::string name_;
};

// A target that reports what it was given.
class TProbe : public Skyline::TCalcTarget {
public:
    double Calc(const TPoint3& reference, const THorizon& horizon) override {
        seen = reference;
        count = horizon.Count();
        // An arbitrary value that is easy to recognise: getting 12.5 back shows that the target's
        // result is passed on unchanged.
        return 12.5;
    }
    TPoint3 seen;
    std::size_t count = 0;
};

} // namespace

TEST(Skyline, NewSkylineIsAWhiteFunnelOnItsPoint) {
    TSkyline s;
    EXPECT_EQ(s.GetCadType(), 15);
    EXPECT_EQ(s.ColorMain, 0xFFFFFFu);
    s.SetPosition(TPoint3(3, 4, 1));
    s.SetDirection(45); // not applied to the plates
    // With no scheme to ask, the plates take ColorMain, hence the white checked in the loop.
    EXPECT_EQ(s.MakePlates(0, nullptr), 3);
    ASSERT_EQ(s.PlateCount, 3);
    for (int i = 0; i < 3; ++i) {
        const Tplate& p = s.Plates[static_cast<std::size_t>(i)];
        ASSERT_EQ(p.GetPointCount(), 3);
        EXPECT_EQ(p.points[0].x, 3.0);
        // Plates use the internal axes, where y is negated: the position (3, 4, 1) becomes the tip
        // (3, -4, 1).
        EXPECT_EQ(p.points[0].y, -4.0);
        EXPECT_EQ(p.points[0].z, 1.0);
        for (int k = 1; k < 3; ++k) {
            const TPoint3& q = p.points[static_cast<std::size_t>(k)];
            // Adding 4 measures from the tip's internal y of -4. The ring has radius 2 and lies 2
            // above the tip, at z = 1 + 2 = 3.
            EXPECT_NEAR(std::hypot(q.x - 3.0, q.y + 4.0), 2.0, 1e-12);
            EXPECT_EQ(q.z, 3.0);
        }
        EXPECT_EQ(p.shadeColor, 0xFFFFFFu);
    }
    // The first ring point lies straight up the internal y axis.
    EXPECT_NEAR(s.Plates[0].points[1].x, 3.0, 1e-12);
    EXPECT_NEAR(s.Plates[0].points[1].y, -2.0, 1e-12);
    const auto [lo, hi] = s.GetBoundingBox();
    EXPECT_EQ(lo.z, 1.0);
    EXPECT_EQ(hi.z, 3.0);
}

TEST(Skyline, SchemeColourUnlessItsOwn) {
    TColorSetting scheme;
    scheme.SetSkylineColor(0x00AA00);
    TSkyline s;
    s.MakePlates(0, &scheme);
    // IsOwnColor has not been set yet, so the scheme wins over the object's white.
    EXPECT_EQ(s.Plates[1].shadeColor, 0x00AA00u);
    s.IsOwnColor = true;
    s.ColorMain = 0x0000FF;
    s.MakePlates(0, &scheme);
    EXPECT_EQ(s.Plates[1].shadeColor, 0x0000FFu);
}

TEST(Skyline, RequiredTopFromItsPositionAndHorizon) {
    TSkyline s;
    s.SetPosition(TPoint3(1, 2, 1.5));
    s.Horizon.Insert(Angle::TDegree(10), Angle::TDegree(3));
    TProbe probe;
    EXPECT_EQ(s.CalcRequiredTop(probe), 12.5);
    EXPECT_EQ(probe.seen.x, 1.0);
    EXPECT_EQ(probe.seen.y, 2.0);
    EXPECT_EQ(probe.seen.z, 1.5);
    EXPECT_EQ(probe.count, 1u);
}

TEST(Skyline, CopiesOwnTheirHorizon) {
    TSkyline a;
    a.Horizon.Insert(Angle::TDegree(90), Angle::TDegree(4));
    a.ColorMain = 0x123456;
    a.Name = "スカイライン-001";
    TSkyline b(a);
    // Inserted after the copy was made; a shared horizon would raise b's count to 2.
    a.Horizon.Insert(Angle::TDegree(180), Angle::TDegree(8));
    EXPECT_EQ(b.Horizon.Count(), 1u);
    EXPECT_EQ(b.ColorMain, 0x123456u);
    EXPECT_EQ(b.Name, a.Name);
}

TEST_F(SkylineFile, RecordRoundTrip) {
    TSkyline a;
    a.SetPosition(TPoint3(-3, 7, 2.5));
    // These are 24 characters and the record keeps 20, so "name" is cut off when it is read back.
    a.Name = "Skyline-with-a-long-name";
    a.NameVisible = true;
    a.ColorMain = 0x0A0B0C;
    a.Horizon.Insert(Angle::TDegree(0), Angle::TDegree(1));
    a.Horizon.Insert(Angle::TDegree(135.25), Angle::TDegree(12));
    a.SetDirection(30);
    a.GroupNo = 5;
    HBINFILE f = BinOpen(name_, "wb");
    const int32_t n = a.Write(f);
    EXPECT_EQ(n, BinTell(f));
    BinClose(f);

    TSkyline b;
    f = BinOpen(name_, "rb");
    EXPECT_EQ(b.Read(f), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(f), 0);
    BinClose(f);
    EXPECT_EQ(b.GetPosition().x, -3.0);
    EXPECT_EQ(b.GetPosition().y, 7.0);
    EXPECT_EQ(b.GetPosition().z, 2.5);
    EXPECT_EQ(b.Name, "Skyline-with-a-long-");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.ColorMain, 0x0A0B0Cu);
    ASSERT_EQ(b.Horizon.Count(), 2u);
    EXPECT_NEAR(b.Horizon.GetElevation(135.25 * kDeg), 12 * kDeg, 1e-15);
    // The direction 30 and group 5 set on a do not come back: b ends with 0 and -1 after the read.
    EXPECT_EQ(b.Direction, 0.0);
    EXPECT_EQ(b.GroupNo, -1);
    EXPECT_FALSE(b.IsOwnColor);
}

TEST(Skyline, NameLabelTwoMetresAboveItsPoint) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.fontHeight = 10;
    TSkyline s;
    s.SetPosition(TPoint3(6, 0, 1));
    s.Name = "S";
    s.NameVisible = true;
    s.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    // The last recorded text is examined below, so an empty list has to stop the test here.
    ASSERT_FALSE(texts.empty());
    // Front view with unit scale: (6 + 0.5 - 4, 3 + 0.5 - 8)
    EXPECT_EQ(texts.back().points[0].x, 2);
    // -4.5 arrives as -4; rounding down would give -5.
    EXPECT_EQ(texts.back().points[0].y, -4);
}

}  // namespace model_skyline_test_file
