/*
 * Pins down the polyhedron: the plates made for its seven patterns, how radius, height and
 * direction act on them, and its colours, records and name label. The geometry tests set Radius
 * and PolyPattern, call MakePlates and compare Plates with the figures in kShapes and
 * ExpectedPoints. The record tests share one temporary file per test through PolyFile, filling it
 * with Write or with bytes put together by hand. They load it with Read for tagged sections or
 * ReadOld for the untagged layout, then check both the fields and the state of the file.
 */
#include "core/tests/recordbytes.h"
#include "model/polyhedron.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace model_polyhedron_test_file {

namespace fs = std::filesystem;

namespace {

class PolyFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running at the same time from
        // using the same file.
        name_ = (fs::temp_directory_path() /
                 ("vsm_poly_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    // remove returns false for a file that does not exist, so a test that wrote nothing passes
    // through here as well.
    void TearDown() override { fs::remove(name_); }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so BinOpen
    // can open the file right after. A second call replaces the earlier contents.
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }

    std::string name_;
};

using RecordBytes::Le16;
using RecordBytes::Le32;
std::string Flt(float v) { return RecordBytes::F32(v); }
std::string Dbl(double v) { return RecordBytes::F64(v); }
using RecordBytes::Section;

// Expected figures for one pattern. The two lengths scale with the radius, so a test multiplies
// them by the radius it sets.
struct TShape {
    TPolyPattern pattern;
    int plates;
    double offset; // centre offset for radius 1
    double top;    // top height above the base for radius 1
};

// An offset below 1 means that the solid rests on a face, and this face gets no plate: the
// tetrahedron has 3 plates instead of 4 and the soccer ball 31 instead of 32. With offset 1 it
// stands on a point and no plate is left out.
const TShape kShapes[] = {
    {PTN_4, 3, 1.0 / 3.0, 4.0 / 3.0},
    {PTN_6, 5, 1.0 / std::sqrt(3.0), 2.0 / std::sqrt(3.0)},
    {PTN_8, 8, 1.0, 2.0},
    {PTN_12, 11, 0.794654, 2 * 0.794654},
    {PTN_20, 20, 1.0, 2.0},
    {PTN_SOCCER, 31, 0.939234, 2 * 0.939234},
    {PTN_GLOBE, 144, 1.0, 2.0},
};

// In the two mixed patterns the index decides. The soccer ball lists its 20 hexagons first and
// then 11 pentagons; the globe starts and ends with 12 triangles and has 120 four-sided plates
// between them, which makes 144.
int ExpectedPoints(TPolyPattern pattern, int plate) {
    switch (pattern) {
    case PTN_4:
    case PTN_8:
    case PTN_20:
        return 3;
    case PTN_6:
        return 4;
    case PTN_12:
        return 5;
    case PTN_SOCCER:
        return plate < 20 ? 6 : 5;
    default:
        return (plate < 12 || plate >= 132) ? 3 : 4;
    }
}

// Largest distance of a plate's points from the plane of its first three.
double NonPlanarity(const Tplate& p) {
    const TPoint3 n = VectorCross(p.points[1] - p.points[0], p.points[2] - p.points[0]);
    // The normal is not of unit length, so the dot products are divided by its length to become
    // distances. The first three points must not lie on one line, as the normal would be zero. A
    // triangle skips the loop and gives 0.
    const double len = n.Length();
    double worst = 0;
    for (int k = 3; k < p.GetPointCount(); ++k) {
        worst = std::max(
            worst,
            std::fabs(VectorDot(p.points[static_cast<std::size_t>(k)] - p.points[0], n)) / len);
    }
    return worst;
}

} // namespace

TEST(Polyhedron, NewObjectMakesNoPlatesUntilItHasARadius) {
    Tpolyhedron p;
    EXPECT_EQ(p.GetCadType(), 9);
    EXPECT_EQ(p.Radius, 0.0);
    EXPECT_EQ(p.PolyPattern, PTN_4);
    EXPECT_TRUE(p.BaseFixChecked);
    // PTN_4 is a valid pattern, so the zero radius alone is what prevents plates here.
    EXPECT_EQ(p.MakePlates(0, nullptr), 0);
    EXPECT_EQ(p.PlateCount, 0);

    p.SetDefaultShape();
    p.SetBaseHeight(1.5);
    EXPECT_EQ(p.Radius, 5.0);
    EXPECT_EQ(p.PolyPattern, PTN_SOCCER);
    EXPECT_EQ(p.MakePlates(3, nullptr), 31);
    EXPECT_EQ(p.PlateCount, 31);
    EXPECT_NEAR(p.GetBoundingBox().first.z, 1.5, 1e-9);

    // The patterns run from 0 to 6, so 7 names no shape. The count must drop from 31 to 0 rather
    // than keep the old plates, and the top height falls back to the base height.
    p.PolyPattern = static_cast<TPolyPattern>(7);
    EXPECT_EQ(p.MakePlates(0, nullptr), 0);
    EXPECT_EQ(p.PlateCount, 0);
    EXPECT_EQ(p.GetTopHeight(), 1.5);
}

TEST(Polyhedron, EveryShapeIsInscribedInItsSphereAndRestsOnItsBase) {
    for (const TShape& s : kShapes) {
        // Heights, plate counts and flatness must not depend on the direction, so each shape is
        // tried unturned and at an angle that is not a multiple of 90.
        for (double dir : {0.0, 37.0}) {
            Tpolyhedron p;
            p.SetPosition(TPoint3(3, -2, 1.25));
            p.Radius = 2.0;
            p.PolyPattern = s.pattern;
            p.SetDirection(dir);
            ASSERT_EQ(p.MakePlates(6, nullptr), s.plates) << s.pattern;
            // Worked for the tetrahedron with radius 2: the centre lies 2/3 above the base, at
            // about 1.917, and the top 8/3 above it, at about 3.917.
            EXPECT_NEAR(p.GetCenterOffset(), 2.0 * s.offset, 1e-6) << s.pattern;
            EXPECT_NEAR(p.GetCenterHeight(), 1.25 + 2.0 * s.offset, 1e-6);
            // The tolerance is wider here because PTN_12 and PTN_SOCCER have offsets rounded to
            // six decimals, and top doubles that error before the radius doubles it again.
            EXPECT_NEAR(p.GetTopHeight(), 1.25 + 2.0 * s.top, 1e-5);
            const double c = p.GetCenterHeight();
            for (int i = 0; i < p.PlateCount; ++i) {
                const Tplate& plate = p.Plates[static_cast<std::size_t>(i)];
                EXPECT_EQ(plate.GetPointCount(), ExpectedPoints(s.pattern, i))
                    << s.pattern << "/" << i;
                // Plates carry the type number of the object that made them, the serial passed to
                // MakePlates and a pointer back to the object.
                EXPECT_EQ(plate.kind, 9);
                EXPECT_EQ(plate.serial, 6);
                EXPECT_EQ(plate.owner, &p);
                EXPECT_LT(NonPlanarity(plate), 1e-9) << s.pattern << "/" << i;
                for (int k = 0; k < plate.GetPointCount(); ++k) {
                    const TPoint3& v = plate.points[static_cast<std::size_t>(k)];
                    const double d = std::sqrt((v.x - 3) * (v.x - 3) + (v.y - 2) * (v.y - 2) +
                                               (v.z - c) * (v.z - c));
                    EXPECT_NEAR(d, 2.0, 1e-9) << s.pattern << "/" << i << "/" << k;
                }
            }
            const auto [lo, hi] = p.GetBoundingBox();
            EXPECT_NEAR(lo.z, 1.25, 1e-9) << s.pattern;
            EXPECT_NEAR(hi.z, p.GetTopHeight(), 1e-9) << s.pattern;
        }
    }
}

TEST(Polyhedron, DirectionTurnsThePointsAboutTheVertical) {
    Tpolyhedron a;
    a.SetPosition(TPoint3(1, 1, 0));
    a.Radius = 1.0;
    a.PolyPattern = PTN_6;
    // Copied before any plates exist, so both objects generate their own from the same position,
    // radius and pattern.
    Tpolyhedron b(a);
    b.SetDirection(90);
    a.MakePlates(0, nullptr);
    b.MakePlates(0, nullptr);
    // Turning does not change the order of plates or points, so the same pair of indices names the
    // same corner in both objects.
    for (int i = 0; i < a.PlateCount; ++i) {
        for (int k = 0; k < a.Plates[static_cast<std::size_t>(i)].GetPointCount(); ++k) {
            const TPoint3& p = a.Plates[static_cast<std::size_t>(i)].points[k];
            const TPoint3& q = b.Plates[static_cast<std::size_t>(i)].points[k];
            // A direction of 90 turns clockwise seen from above: a corner at (1, 0) from the
            // centre moves to (0, -1), and heights stay as they are.
            EXPECT_NEAR(q.x, a.X + (p.y - a.Y), 1e-12);
            EXPECT_NEAR(q.y, a.Y - (p.x - a.X), 1e-12);
            EXPECT_EQ(q.z, p.z);
        }
    }
}

TEST(Polyhedron, RadiusKeepsTheCentreOrTheBase) {
    Tpolyhedron p;
    p.PolyPattern = PTN_8;
    p.BaseFixChecked = false;
    // The radius is still 0 and so is the centre offset, which makes 2 the height of the centre as
    // well as of the base.
    p.SetBaseHeight(2.0);
    p.SetRadius(1.0); // offset 1 <= centre 2: the centre stays
    EXPECT_DOUBLE_EQ(p.Z, 1.0);
    // Z is the base height. Writing it directly moves the whole solid, so the centre goes to 2 + 1
    // = 3.
    p.Z = 2.0;
    EXPECT_DOUBLE_EQ(p.GetCenterHeight(), 3.0);
    // An offset of 2 fits below the centre at 3, so the base drops to 3 - 2 = 1.
    p.SetRadius(2.0);
    EXPECT_DOUBLE_EQ(p.Z, 1.0);
    EXPECT_DOUBLE_EQ(p.GetCenterHeight(), 3.0);
    p.SetRadius(4.0); // offset 4 > centre 3: the base stays
    // Keeping the centre at 3 would put the base at -1. The base stays at 1 instead, which lifts
    // the centre to 5.
    EXPECT_DOUBLE_EQ(p.Z, 1.0);
    EXPECT_DOUBLE_EQ(p.Radius, 4.0);

    p.BaseFixChecked = true;
    p.SetRadius(0.5);
    EXPECT_DOUBLE_EQ(p.Z, 1.0);
    // A radius below 0.01 is refused, not raised to the limit: 0.009 leaves 0.5 in place, while
    // 0.01 itself is accepted.
    p.SetRadius(0.009);
    EXPECT_DOUBLE_EQ(p.Radius, 0.5);
    p.SetRadius(0.01);
    EXPECT_DOUBLE_EQ(p.Radius, 0.01);
}

TEST(Polyhedron, CentreHeightMovesTheBase) {
    Tpolyhedron p;
    p.PolyPattern = PTN_20;
    p.Radius = 2.0;
    p.SetCenterHeight(5.0);
    // The offset equals the radius of 2, so a centre at 5 puts the base at 3. Centres at 0 and 1
    // would need bases at -2 and -1, and both calls leave the object alone.
    EXPECT_DOUBLE_EQ(p.Z, 3.0);
    p.SetCenterHeight(0.0);
    p.SetCenterHeight(1.0); // the base would go below 0
    EXPECT_DOUBLE_EQ(p.Z, 3.0);
}

TEST(Polyhedron, ColoursFromTheSchemeOrItsOwn) {
    TColorSetting scheme;
    scheme.Polyhedron = 0x111111;
    scheme.PolyhedronShade = 0x222222;
    Tpolyhedron p;
    p.Radius = 1;
    p.ColorMain = 0xAA;
    p.ColorMainShade = 0xBB;
    p.MakePlates(0, &scheme);
    EXPECT_EQ(p.Plates[0].color, 0x111111u);
    EXPECT_EQ(p.Plates[0].shadeColor, 0x222222u);
    // With no scheme to take colours from, the object's own are used even though IsOwnColor is
    // still false. Once the flag is set they also win over a scheme that is passed in.
    p.MakePlates(0, nullptr);
    EXPECT_EQ(p.Plates[0].color, 0xAAu);
    p.IsOwnColor = true;
    p.MakePlates(0, &scheme);
    EXPECT_EQ(p.Plates[2].shadeColor, 0xBBu);

    // The scheme's colours are copied into the object, so they remain available when plates are
    // later made without a scheme.
    p.SetDefaultColor(&scheme);
    EXPECT_FALSE(p.IsOwnColor);
    EXPECT_EQ(p.ColorMain, 0x111111u);
    EXPECT_EQ(p.ColorMainShade, 0x222222u);
}

TEST(Polyhedron, AssignFromAnotherKindCopiesTheBaseOnly) {
    Tpolyhedron a;
    a.Radius = 3;
    a.PolyPattern = PTN_12;
    a.Name = "Polyhedron-001";
    a.SetReflectionCheckEnabled(true);
    EXPECT_TRUE(a.GetReflectionCheckEnabled());
    Tpolyhedron b;
    // The reference is to the base class, yet the source is a polyhedron, so Radius and
    // PolyPattern come across together with the name and the reflection flag.
    b.Assign(static_cast<const Tbuttai*>(&a));
    EXPECT_EQ(b.Radius, 3.0);
    EXPECT_EQ(b.PolyPattern, PTN_12);
    EXPECT_EQ(b.Name, "Polyhedron-001");
    EXPECT_TRUE(b.ReflectionCheckEnabled);
    EXPECT_EQ(b.GetDefaultName(), "Polyhedron");
}

TEST_F(PolyFile, RecordRoundTripWithoutMonitorSection) {
    Tpolyhedron a;
    a.SetPosition(TPoint3(4, 5, 6));
    a.Radius = 2.5;
    a.PolyPattern = PTN_GLOBE;
    a.BaseFixChecked = false;
    a.ColorMain = 0x123456;
    a.ColorMainShade = 0x654321;
    a.Name = "Polyhedron-002";
    a.NameVisible = true;
    a.SetDirection(-20);
    HBINFILE f = BinOpen(name_, "wb");
    const int32_t n = a.Write(f);
    // Write returns the number of bytes written, which equals the position because the file
    // started empty.
    EXPECT_EQ(n, BinTell(f));
    BinClose(f);

    f = BinOpen(name_, "rb");
    std::vector<int32_t> tags;
    ReadRecord(f, [&](HBINFILE, int32_t tag, int32_t) { tags.push_back(tag); });
    BinClose(f);
    // Section 6 holds the monitors and is absent because this object has none.
    EXPECT_EQ(tags, (std::vector<int32_t>{2, 3, 4, 5}));

    Tpolyhedron b;
    f = BinOpen(name_, "rb");
    EXPECT_EQ(b.Read(f), TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(b.GetPosition().y, 5.0);
    EXPECT_EQ(b.Z, 6.0);
    EXPECT_EQ(b.Radius, 2.5);
    EXPECT_EQ(b.PolyPattern, PTN_GLOBE);
    EXPECT_FALSE(b.BaseFixChecked);
    EXPECT_EQ(b.ColorMain, 0x123456u);
    EXPECT_EQ(b.ColorMainShade, 0x654321u);
    EXPECT_EQ(b.Name, "Polyhedron-002");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.Direction, -20.0);
}

TEST_F(PolyFile, ReadSkipsUnknownAndMonitorSections) {
    // Section 6 holds a count and then a nested record that closes with its own tag 1. If that tag
    // ended the outer record, section 4 behind it would be lost and the pattern would not become
    // PTN_8. The 5 in the flag's place counts as true.
    WriteRaw(Section(3, Dbl(7.0)) + Section(6, Le32(1) + Section(2, "xx") + Section(1, "")) +
             Section(4, Le32(2) + Le32(5)) + Section(1, ""));
    Tpolyhedron p;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(p.Read(f), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(f), 0);
    BinClose(f);
    EXPECT_EQ(p.Radius, 7.0);
    EXPECT_EQ(p.PolyPattern, PTN_8);
    EXPECT_TRUE(p.BaseFixChecked);
}

TEST_F(PolyFile, PatternOutsideTheSevenShapesIsClampedWhenRead) {
    const struct {
        int32_t stored;
        TPolyPattern read;
    } cases[] = {{-5, PTN_4}, {7, PTN_GLOBE}, {1000000, PTN_GLOBE}, {3, PTN_12}};
    for (const auto& c : cases) {
        WriteRaw(Section(3, Dbl(1.0)) + Section(4, Le32(c.stored) + Le32(1)) + Section(1, ""));
        Tpolyhedron p;
        HBINFILE f = BinOpen(name_, "rb");
        EXPECT_EQ(p.Read(f), TReadResult::Ok);
        BinClose(f);
        EXPECT_EQ(p.PolyPattern, c.read) << c.stored;
        // Clamping while reading is what makes this hold: left at 7, the pattern would give no
        // plates.
        EXPECT_GT(p.MakePlates(0, nullptr), 0) << c.stored;
    }
}

TEST_F(PolyFile, ReflectionMonitorsSurviveASave) {
    // The document stores a polyhedron's monitors only in its record.
    const auto monitor = [](int32_t marker) {
        // A monitor is a record of its own inside section 6, closed by its own tag 1, so two of
        // them simply follow each other after the count.
        return Section(2, Le32(marker) + Dbl(1.5)) + Section(1, "");
    };
    WriteRaw(Section(3, Dbl(2.0)) + Section(6, Le32(2) + monitor(5) + monitor(6)) +
             Section(1, ""));
    Tpolyhedron a;
    HBINFILE f = BinOpen(name_, "rb");
    ASSERT_EQ(a.Read(f), TReadResult::Ok);
    BinClose(f);
    ASSERT_EQ(a.Monitors.size(), 2u);

    f = BinOpen(name_, "wb");
    a.Write(f);
    BinClose(f);
    Tpolyhedron b;
    f = BinOpen(name_, "rb");
    ASSERT_EQ(b.Read(f), TReadResult::Ok);
    BinClose(f);
    // ASSERT ends the test on a wrong count, so the access to Monitors[1] below stays in range.
    ASSERT_EQ(b.Monitors.size(), 2u);
    EXPECT_TRUE(b.Monitors[1].NameVisible);
    EXPECT_EQ(b.Radius, 2.0);
    // A copy keeps them, and writes the same record.
    Tpolyhedron c(b);
    ASSERT_EQ(c.Monitors.size(), 2u);
    // Comparing whole records also covers monitor values that no field check looks at. Mode wb
    // empties the shared file, so nothing of the previous record can remain behind a shorter one.
    const auto written = [&](const Tpolyhedron& p) {
        HBINFILE out = BinOpen(name_, "wb");
        p.Write(out);
        BinClose(out);
        std::ifstream in(name_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(written(c), written(b));
}

TEST_F(PolyFile, DamagedRecordChangesNothing) {
    // Section 3 is complete, but the header of section 5 announces 100 bytes and the file ends
    // there. The radius of 7 comes before the damage and still must not reach the object, so
    // values are taken over after the whole record has been read.
    WriteRaw(Section(3, Dbl(7.0)) + Le32(5) + Le32(100));
    Tpolyhedron p;
    p.Radius = 1.0;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(p.Read(f), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);
    EXPECT_EQ(p.Radius, 1.0);
}

TEST_F(PolyFile, OldUntaggedRecord) {
    std::string name = "Poly";
    // Adding a C string drops its terminator, and the old layout finds the end of the name by that
    // zero, so it is appended by hand.
    name += '\0';
    // Entries start with a 16-bit tag and carry no length, so the reader has to know the size of
    // each kind. They need not come in order: 3 stands before 2 here. Entry 7 is followed by a
    // tagged record with its own end section, which must be passed over completely for the next
    // tag to be found.
    WriteRaw(Le16(3) + Le16(PTN_8) + Le16(0) + Le16(2) + Flt(1.5f) + Flt(-2.0f) + Flt(9.0f) +
             Flt(0.5f) + Flt(3.0f) + Le16(4) + Le16(1) + name + Le16(5) + Flt(400.0f) + Le16(6) +
             Le16(1) + Le32(0x10) + Le32(0x20) + Le16(7) + Section(2, "abcd") + Section(1, "") +
             Le16(263) + "rest");
    Tpolyhedron p;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_TRUE(p.ReadOld(f));
    EXPECT_EQ(BinReadShort(f), 263); // the next tag is the document's
    BinClose(f);
    EXPECT_EQ(p.PolyPattern, PTN_8);
    EXPECT_FALSE(p.BaseFixChecked);
    EXPECT_EQ(p.X, 1.5);
    EXPECT_EQ(p.Y, -2.0);
    EXPECT_EQ(p.Z, 0.5);
    EXPECT_EQ(p.Radius, 3.0);
    EXPECT_EQ(p.Name, "Poly");
    EXPECT_TRUE(p.NameVisible);
    // The stored angle of 400 is brought back into one turn: 400 - 360 = 40.
    EXPECT_EQ(p.Direction, 40.0);
    EXPECT_TRUE(p.IsOwnColor);
    EXPECT_EQ(p.ColorMain, 0x10u);
    EXPECT_EQ(p.ColorMainShade, 0x20u);
}

TEST_F(PolyFile, OldRecordCutShort) {
    // Entry 2 takes five floats, as the full record above shows, and the file ends after the
    // first.
    WriteRaw(Le16(2) + Flt(1.0f));
    Tpolyhedron p;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_FALSE(p.ReadOld(f));
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);
}

TEST_F(PolyFile, OldRecordCutInsideANameOrColourEntryFails) {
    const std::string cuts[] = {
        Le16(4) + Le16(1) + "Pol",           // the name without its end
        Le16(4) + Le16(1),                   // the flag and no name
        Le16(6) + Le16(1) + Le32(0x10) + "", // the shade missing
    };
    for (const std::string& cut : cuts) {
        // A complete entry 3 comes first, so the failure is caused by the cut entry and not by a
        // file that has nothing to read.
        WriteRaw(Le16(3) + Le16(PTN_8) + Le16(0) + cut);
        Tpolyhedron p;
        p.ColorMain = 7;
        HBINFILE f = BinOpen(name_, "rb");
        EXPECT_FALSE(p.ReadOld(f)) << cut.size();
        EXPECT_TRUE(BinFailed(f)) << cut.size();
        BinClose(f);
        EXPECT_EQ(p.ColorMain, 7u) << cut.size(); // a cut colour entry takes nothing
    }
}

TEST(Polyhedron, NameLabelAboveTheTopOfTheSphere) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    // Drawing goes to a recording surface, so the empty call lists below show that nothing at all
    // was drawn, not merely that no text was.
    view.canvas = &canvas;
    view.azimuth = 0; // front view: view x = x, view y = z
    view.tilt = 0;
    view.scaleX = 2;
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    view.textColor = 0x00FF00;

    Tpolyhedron p;
    p.SetPosition(TPoint3(10, 5, 1));
    p.Radius = 2;
    p.Name = "Poly";
    p.DrawName(view);
    EXPECT_TRUE(surface.calls.empty()); // the name is not visible

    p.NameVisible = true;
    // In this mode even a visible name is left out, so the flag has to be reset before the label
    // is expected.
    view.shadowLocusMode = true;
    p.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());

    view.shadowLocusMode = false;
    p.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    // Eight copies form the halo and the ninth is the text itself. It comes last so that the halo
    // cannot cover it, which is why back() is the call to examine.
    ASSERT_EQ(texts.size(), 9u); // the halo and the text
    const TCanvasCall& last = texts.back();
    EXPECT_EQ(last.text, "Poly");
    // (10 * 2 + 100 + 0.5 - 4 * 4, (1 + 2) * -2 + 200 + 0.5 - 8)
    EXPECT_EQ(last.points[0].x, 104);
    EXPECT_EQ(last.points[0].y, 186);
    EXPECT_EQ(last.font.Color, 0x00FF00u);
    // In a Windows font description a negative height means the height of the characters without
    // the internal leading.
    EXPECT_EQ(last.font.Height(), -12);
    EXPECT_EQ(last.font.Log.lfFaceName, ProgramState().FontName);
}

}  // namespace model_polyhedron_test_file

