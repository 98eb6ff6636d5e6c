/*
 * Builds towers, has MakePlates turn them into plates and checks the counts, corners and colours,
 * then checks that records bring the same tower back. The plate tests fill the fields and look at
 * Plates afterwards. The record tests share a file fixture: RoundTrip saves through Write, while
 * WriteRaw lays down bytes put together by hand, which pins the stored layout apart from what
 * Write produces. The older layouts are read through ReadOld and ReadOldest, with the file
 * position checked as well as the fields.
 */
#include "model/tower.h"

#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/polyhedron.h"
#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

namespace model_tower_test_file {

using namespace BuildTest;

namespace {

// Fills the fields directly, past the setters, so that a case can hold values the setters would
// ignore, such as eleven sides or a radius of 0.0004.
Ttetto Tower(TTettoShape shape, uint32_t sides, double radius, double upper, double height) {
    Ttetto t;
    t.TettoShape = shape;
    t.Kakusu = sides;
    t.Radius = radius;
    t.UpperRadius = upper;
    t.Height = height;
    return t;
}

struct TFormCase {
    const char* what;
    TTettoShape shape;
    uint32_t sides;
    double radius;
    double upper;
    double height;
    // Zero marks a form that MakePlates refuses; the loop over the plates does not run then, so
    // sidePoints is not looked at.
    int plates;
    int sidePoints; // points of each side face; the top (when any) has `sides`
};

class TowerForm : public ::testing::TestWithParam<TFormCase> {};

} // namespace

TEST_P(TowerForm, PlateCountsAndFacesPerForm) {
    const TFormCase& c = GetParam();
    Ttetto t = Tower(c.shape, c.sides, c.radius, c.upper, c.height);
    t.SetPosition(TPoint3(1.0, 2.0, 3.0));
    // This has to be an ASSERT: the loop below indexes Plates up to the expected count and would
    // run past the end if fewer had been made.
    ASSERT_EQ(t.MakePlates(4, nullptr), c.plates) << c.what;
    ASSERT_EQ(t.PlateCount, c.plates);
    for (int k = 0; k < c.plates; ++k) {
        const Tplate& p = t.Plates[static_cast<std::size_t>(k)];
        EXPECT_EQ(p.kind, 6);
        EXPECT_EQ(p.serial, 4);
        // The side faces come first and the top follows them. For the five-sided prism, plates 0
        // to 4 have 4 points each and plate 5 has 5.
        const int expected =
            k < static_cast<int>(c.sides) ? c.sidePoints : static_cast<int>(c.sides);
        EXPECT_EQ(p.GetPointCount(), expected) << c.what << " plate " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TowerForm,
    ::testing::Values(TFormCase{"prism", tsCHU, 5, 2.0, 0.0, 10.0, 6, 4},
                      TFormCase{"pyramid", tsSUI, 3, 2.0, 0.0, 10.0, 3, 3},
                      // A frustum with an upper radius at the threshold is a pyramid.
                      TFormCase{"frustum as pyramid", tsDAI, 6, 2.0, 0.0004, 5.0, 6, 3},
                      TFormCase{"frustum", tsDAI, 6, 2.0, 0.5, 5.0, 7, 4},
                      TFormCase{"inverted pyramid", tsDAI, 4, 0.0, 1.0, 5.0, 5, 3},
                      TFormCase{"prism radius at threshold", tsCHU, 5, 0.0004, 0.0, 10.0, 0, 0},
                      TFormCase{"frustum radii at threshold", tsDAI, 5, 0.0004, 0.0004, 10.0, 0, 0},
                      TFormCase{"eleven sides", tsCHU, 11, 2.0, 0.0, 10.0, 0, 0},
                      TFormCase{"two sides", tsCHU, 2, 2.0, 0.0, 10.0, 0, 0},
                      TFormCase{"no height", tsCHU, 5, 2.0, 0.0, 0.0, 0, 0}));

TEST(Tower, DefaultShapeIsAPentagonalPrismWithItsFirstCornerNorth) {
    Ttetto t;
    EXPECT_EQ(t.GetCadType(), 6);
    // A tower fresh from the constructor gives no plates until SetDefaultShape has given it sizes.
    EXPECT_EQ(t.MakePlates(0, nullptr), 0);
    t.SetDefaultShape();
    t.SetPosition(TPoint3(10.0, 20.0, 1.0));
    ASSERT_EQ(t.MakePlates(0, nullptr), 6);
    EXPECT_DOUBLE_EQ(t.GetTopHeight(), 11.0);
    // The first corner lies at pi/2 from the position (stored frame).
    const TPoint3& first = t.Plates[0].points[0];
    // The position's y is stored negated, so the centre is at y = -20 and the corner at -20 + 2 =
    // -18. The cosine of pi/2 is not exactly zero in doubles, hence the tolerance.
    EXPECT_NEAR(first.x, 10.0, 1e-12);
    EXPECT_NEAR(first.y, -18.0, 1e-12);
    EXPECT_EQ(first.z, 1.0);
    // Plate 5 follows the sides 0 to 4, so it is the top, at 1 + 10 = 11.
    const Tplate& top = t.Plates[5];
    for (int j = 0; j < 5; ++j) {
        EXPECT_DOUBLE_EQ(top.points[static_cast<std::size_t>(j)].z, 11.0);
    }
    // A pyramid's triangles meet at the apex over the position.
    Ttetto cone = Tower(tsSUI, 3, 2.0, 0.0, 10.0);
    cone.MakePlates(0, nullptr);
    for (int k = 0; k < 3; ++k) {
        // The apex has no offset from the centre, so the turn by the direction cannot move it.
        EXPECT_TRUE(cone.Plates[static_cast<std::size_t>(k)].points[0] == TPoint3(0, 0, 10));
    }
    // The inverted pyramid starts at the bottom point.
    Ttetto inverted = Tower(tsDAI, 4, 0.0, 1.0, 5.0);
    inverted.MakePlates(0, nullptr);
    EXPECT_TRUE(inverted.Plates[0].points[0] == TPoint3(0, 0, 0));
}

TEST(Tower, DirectionTurnsThePlatesAboutThePosition) {
    Ttetto t;
    t.SetDefaultShape();
    t.SetPosition(TPoint3(10.0, 20.0, 0.0));
    t.SetDirection(90.0);
    t.MakePlates(0, nullptr);
    // The first corner, 2 m from the position at pi/2 in the stored frame
    // (10, -18), turns onto (12, -20), as a building turns about its base point.
    const TPoint3& first = t.Plates[0].points[0];
    // The offset before the turn is (0, 2). At 90 degrees the sine carries the 2 over to x, 10 + 2
    // = 12, and the cosine leaves y at the centre, -20.
    EXPECT_NEAR(first.x, 12.0, 1e-12);
    EXPECT_NEAR(first.y, -20.0, 1e-12);
}

TEST(Tower, SettersIgnoreOutOfRangeValuesAndColoursFollowTheScheme) {
    Ttetto t;
    t.SetDefaultShape();
    // 11 and 2 lie one past either end of the range, so the default of 5 stays.
    t.SetKakusu(11);
    t.SetKakusu(2);
    EXPECT_EQ(t.Kakusu, 5u);
    t.SetKakusu(10);
    EXPECT_EQ(t.Kakusu, 10u);
    // 0.005 is under the smallest height and radius of 0.01. The upper radius has another rule:
    // only negative values are refused, because zero is a valid pointed top.
    t.SetHeight(0.005);
    t.SetRadius(0.005);
    t.SetUpperRadius(-1.0);
    EXPECT_EQ(t.Height, 10.0);
    EXPECT_EQ(t.Radius, 2.0);
    EXPECT_EQ(t.UpperRadius, 0.0);
    t.SetUpperRadius(0.0);
    EXPECT_EQ(t.UpperRadius, 0.0);

    TColorSetting scheme;
    scheme.Tower = 5;
    scheme.TowerShade = 6;
    // The tower's own colours differ from the scheme's, so the plate colour tells which pair was
    // used.
    t.ColorMain = 7;
    t.ColorMainShade = 8;
    t.MakePlates(0, &scheme);
    EXPECT_EQ(t.Plates[0].color, 5u);
    EXPECT_EQ(t.Plates[0].shadeColor, 6u);
    t.IsOwnColor = true;
    t.MakePlates(0, &scheme);
    EXPECT_EQ(t.Plates[0].color, 7u);
    // Goes back to the scheme: the own-colour flag is dropped and the scheme's 5 overwrites the 7.
    t.SetDefaultColor(&scheme);
    EXPECT_FALSE(t.IsOwnColor);
    EXPECT_EQ(t.ColorMain, 5u);
    EXPECT_EQ(t.GetDefaultName(), Translation::TransString().GetVesmiraIni()->Items.Tetto);
}

class TowerRecord : public TRecordFile {};

TEST_F(TowerRecord, RoundTripKeepsTheTowerAndItsMonitors) {
    Ttetto a = Tower(tsDAI, 7, 2.5, 0.75, 12.0);
    a.SetPosition(TPoint3(3.0, -4.0, 1.5));
    a.SetDirection(-30.0);
    a.Name = "Mast";
    a.NameVisible = true;
    a.GroupNo = 1;
    a.Id = 12;
    a.ColorMain = 0x123456;
    a.ColorMainShade = 0x654321;
    a.SetReflectionCheckEnabled(true);

    int32_t written = 0;
    HBINFILE in = RoundTrip([&](HBINFILE out) { written = a.Write(out); });
    Ttetto b;
    ASSERT_EQ(b.Read(in), TReadResult::Ok);
    // Write returns the number of bytes it wrote, which has to match the size of the whole file.
    EXPECT_EQ(static_cast<std::size_t>(written), ReadRaw().size());
    EXPECT_TRUE(b.GetPosition() == a.GetPosition());
    EXPECT_EQ(b.Direction, -30.0);
    EXPECT_EQ(b.Name, "Mast");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.GroupNo, 1);
    EXPECT_EQ(b.Id, 12);
    EXPECT_EQ(b.Kakusu, 7u);
    EXPECT_EQ(b.TettoShape, tsDAI);
    EXPECT_EQ(b.Radius, 2.5);
    EXPECT_EQ(b.UpperRadius, 0.75);
    EXPECT_EQ(b.Height, 12.0);
    EXPECT_EQ(b.ColorMain, 0x123456u);
    EXPECT_EQ(b.ColorMainShade, 0x654321u);
    EXPECT_TRUE(b.GetReflectionCheckEnabled());
    EXPECT_TRUE(b.Monitors.empty());
    // No monitors: no monitor section.
    const std::string bytes = ReadRaw();
    // An empty list would show up as tag 6 with a length of 4, the count alone.
    EXPECT_EQ(bytes.find(Le32(6) + Le32(4)), std::string::npos);

    // A record with monitors fills the list, and a save keeps them.
    const std::string monitor = Section(3, Le32(1) + Dbl(2.0) + Dbl(3.0)) + End();
    // Section 4 holds the sides and the shape, section 6 a count followed by the monitor, which is
    // a nested record with an end mark of its own.
    WriteRaw(Section(4, Le32(11) + Le32(1)) + Section(6, Le32(1) + monitor) + End());
    Ttetto c;
    ASSERT_EQ(c.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(c.Kakusu, 11u); // stored as read; the tower then has no plates
    EXPECT_EQ(c.MakePlates(0, nullptr), 0);
    ASSERT_EQ(c.Monitors.size(), 1u);
    in = RoundTrip([&](HBINFILE out) { c.Write(out); });
    Ttetto d;
    ASSERT_EQ(d.Read(in), TReadResult::Ok);
    ASSERT_EQ(d.Monitors.size(), 1u);
    ASSERT_EQ(d.Monitors[0].CheckOutline.size(), 1u);
    EXPECT_EQ(d.Monitors[0].CheckOutline[0], TPoint2(2.0, 3.0));
}

// The base record's direction is stored as read, as every solid's is: read and
// saved again, the record keeps its bytes (the setter's turn into one
// revolution is the dialogs' and the old records').
TEST_F(TowerRecord, StoredDirectionIsReadAsStored) {
    for (const double direction : {400.0, -725.5, 359.5, 1200.0}) {
        SCOPED_TRACE(direction);
        // The solid is taken by value through auto, so the same check runs on a fresh object of
        // either type.
        const auto check = [&](auto solid) {
            solid.Direction = direction;
            RoundTrip([&](HBINFILE out) { solid.Write(out); });
            const std::string stored = ReadRaw();
            decltype(solid) back;
            // A failed ASSERT leaves only the lambda, so the remaining solids and directions are
            // still checked.
            ASSERT_EQ(back.Read(OpenRead()), TReadResult::Ok);
            EXPECT_EQ(back.Direction, direction);
            RoundTrip([&](HBINFILE out) { back.Write(out); });
            EXPECT_EQ(ReadRaw(), stored);
        };
        check(Ttetto());
        check(Tpolyhedron());
    }
}

TEST_F(TowerRecord, OldRecordLeavesAnUnknownTagToTheCaller) {
    // The floats are X, Y, radius, height and base height. Each is exact in binary, so it can be
    // compared with EXPECT_EQ after widening to double.
    std::string bytes = Le16(2) + Flt(1.0f) + Flt(-2.0f) + Flt(1.5f) + Flt(9.0f) + Flt(0.5f);
    bytes += Le16(3) + Le16(6) + Le16(2);
    bytes += Le16(4) + Le16(1) + std::string("Pole") + '\0';
    bytes += Le16(5) + Flt(15.0f);
    bytes += Le16(6) + Le16(1) + Le32(0x11) + Le32(0x22);
    bytes += Le16(7) + Section(2, Le32(0)) + End();
    bytes += Le16(8) + Dbl(0.25);
    const auto before = static_cast<int32_t>(bytes.size());
    // 279 is no tag of the tower. ReadOld has to step back over it, so the file ends up at the
    // length noted just before.
    bytes += Le16(279) + "next";
    WriteRaw(bytes);

    Ttetto t;
    t.TettoShape = tsCHU;
    HBINFILE in = OpenRead();
    ASSERT_TRUE(t.ReadOld(in));
    EXPECT_EQ(BinTell(in), before);
    EXPECT_EQ(t.X, 1.0);
    EXPECT_EQ(t.Y, -2.0);
    EXPECT_EQ(t.Radius, 1.5);
    EXPECT_EQ(t.Height, 9.0);
    EXPECT_EQ(t.Z, 0.5);
    EXPECT_EQ(t.Kakusu, 6u);
    EXPECT_EQ(t.TettoShape, tsDAI);
    EXPECT_EQ(t.Name, "Pole");
    EXPECT_TRUE(t.NameVisible);
    EXPECT_EQ(t.Direction, 15.0);
    EXPECT_TRUE(t.IsOwnColor);
    EXPECT_EQ(t.ColorMainShade, 0x22u);
    EXPECT_EQ(t.Monitors.size(), 1u);
    EXPECT_EQ(t.UpperRadius, 0.25);

    // Without tags 3 and 8 the old defaults hold: pyramid, no upper radius.
    WriteRaw(Le16(1));
    // Starts as a prism with an upper radius of 2, so that both resets show.
    Ttetto plain = Tower(tsCHU, 5, 1.0, 2.0, 3.0);
    ASSERT_TRUE(plain.ReadOld(OpenRead()));
    EXPECT_EQ(plain.TettoShape, tsSUI);
    EXPECT_EQ(plain.UpperRadius, 0.0);
}

TEST_F(TowerRecord, OldestRecordHasNoTags) {
    std::string name = "Chimney";
    // The name field has a fixed width of 21 bytes here, filled up with zeros.
    name.resize(21, '\0');
    WriteRaw(Flt(4.0f) + Flt(-5.0f) + Flt(8.0f) + Flt(0.6f) + Le16(8) + name + Le16(1));
    Ttetto t;
    // This layout stores neither direction nor colours, so the values set here have to outlive the
    // read.
    t.SetDirection(20.0);
    t.ColorMain = 9;
    HBINFILE in = OpenRead();
    ASSERT_TRUE(t.ReadOldest(in));
    EXPECT_EQ(BinRemaining(in), 0);
    EXPECT_EQ(t.X, 4.0);
    EXPECT_EQ(t.Y, -5.0);
    EXPECT_EQ(t.Height, 8.0);
    // 0.6f widened to double is not the double 0.6, so this compares in float precision.
    EXPECT_FLOAT_EQ(t.Radius, 0.6f);
    EXPECT_EQ(t.Kakusu, 8u);
    EXPECT_EQ(t.Name, "Chimney");
    EXPECT_TRUE(t.NameVisible);
    EXPECT_EQ(t.TettoShape, tsSUI);
    EXPECT_EQ(t.Direction, 20.0);
    EXPECT_EQ(t.ColorMain, 9u);

    // Eight bytes are far short of the 41 a full record takes; the read is refused and the file
    // marked as failed.
    WriteRaw(Flt(4.0f) + Flt(-5.0f));
    Ttetto shortRecord;
    in = OpenRead();
    EXPECT_FALSE(shortRecord.ReadOldest(in));
    EXPECT_TRUE(BinFailed(in));
}

TEST(Tower, AssignFromAnotherKindCopiesOnlyTheBasePart) {
    Ttetto t = Tower(tsCHU, 5, 2.0, 0.0, 10.0);
    t.Monitors.emplace_back();
    Ttetto copy(t);
    EXPECT_EQ(copy.Monitors.size(), 1u);
    EXPECT_EQ(copy.Radius, 2.0);
    Tpolyhedron p;
    p.Name = "P";
    // A polyhedron is no Ttetto, so only the base part is copied: the name changes and the radius
    // of 2 stays.
    copy.Assign(static_cast<const Tbuttai*>(&p));
    EXPECT_EQ(copy.Name, "P");
    EXPECT_EQ(copy.Radius, 2.0);
}

} // namespace model_tower_test_file
