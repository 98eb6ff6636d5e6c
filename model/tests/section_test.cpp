/*
 * Checks a ground section: its defaults, the plate built from its outline, the choice of plate
 * colour, copying, and its binary record. Most tests switch plan input off first, because with it
 * on the plate comes from the plan and the stored points are not used. The record test writes a
 * section through the fixture's file, reads it into a fresh object, and then reads a damaged
 * record over a filled one.
 */
#include "model/section.h"

#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/tests/buildtestfile.h"
#include "model/tests/planrecord.h"

#include <gtest/gtest.h>

namespace model_section_test_file {

using namespace BuildTest;

namespace {

// TEST_F names its suite after the fixture class, so this empty subclass gives the shared fixture
// a name of its own here.
class SectionRecord : public TRecordFile {};

} // namespace

TEST(Section, NewSectionDefaults) {
    Cad::TSection s;
    EXPECT_EQ(s.GetCadType(), 16);
    EXPECT_TRUE(s.IsPlanInput());
    EXPECT_EQ(s.GetPointCount(), 0);
    EXPECT_EQ(s.GetColorMain(), TColorSetting().GetSectionColor());
    EXPECT_EQ(Cad::TSection::DefaultColor(), TColorSetting().GetSectionColor());
    EXPECT_EQ(s.GetDefaultName(), Translation::TransString().GetVesmiraIni()->Items.Section);
    // Plan input with a plan without roofs: a plate without points.
    EXPECT_EQ(s.MakePlates(0, nullptr), 1);
    EXPECT_EQ(s.Plates[0].GetPointCount(), 0);
}

TEST(Section, DefaultShapeAndGround) {
    Cad::TSection s;
    // A section lies on the ground, so the height of 5 is dropped while x and y are kept.
    s.SetPosition(TPoint3(3, 4, 5));
    EXPECT_EQ(s.Z, 0.0);
    EXPECT_TRUE(s.GetPosition() == TPoint3(3, 4, 0));
    s.SetDirection(30);
    s.SetDefaultShape();
    EXPECT_TRUE(s.GetPosition() == TPoint3(0, 0, 0));
    EXPECT_EQ(s.Direction, 0.0);
    ASSERT_EQ(s.GetPointCount(), 4);
    EXPECT_TRUE(s.GetPoint(0) == TPoint2(0, 0));
    EXPECT_TRUE(s.GetPoint(1) == TPoint2(0, 10));
    EXPECT_TRUE(s.GetPoint(2) == TPoint2(10, 10));
    EXPECT_TRUE(s.GetPoint(3) == TPoint2(10, 0));
    // Writing the field directly bypasses SetPosition, which leaves the height for ClampToGround
    // to remove.
    s.Z = 2.0;
    s.ClampToGround();
    EXPECT_EQ(s.Z, 0.0);
}

TEST(Section, GroundPlateTurnsCounterClockwiseByTheDirection) {
    Cad::TSection s;
    s.SetPlanInput(false);
    s.AddPoint(TPoint2(1, 0));
    s.SetDirection(90);
    const Tplate p = s.GetPlate();
    ASSERT_EQ(p.GetPointCount(), 1);
    // (0, 1) in the user frame.
    EXPECT_NEAR(p.points[0].x, 0.0, 1e-12);
    // Plate y is the negated user y. At (5, 6) the turned point is (5, 7) for the user and (5, -7)
    // in the plate.
    EXPECT_NEAR(p.points[0].y, -1.0, 1e-12);
    s.SetPosition(TPoint3(5, 6, 0));
    EXPECT_NEAR(s.GetPlate().points[0].x, 5.0, 1e-12);
    EXPECT_NEAR(s.GetPlate().points[0].y, -7.0, 1e-12);
}

TEST(Section, PlateColourFromTheSchemeUnlessOwn) {
    TColorSetting scheme;
    scheme.SetSectionColor(0x123456);
    Cad::TSection s;
    s.SetPlanInput(false);
    s.SetDefaultShape();
    // Setting a colour does not make it the section's own: the scheme still wins until IsOwnColor
    // is set. Without a scheme the main colour is used either way.
    s.SetColorMain(0x00FF00);
    ASSERT_EQ(s.MakePlates(0, &scheme), 1);
    EXPECT_EQ(s.Plates[0].color, 0x123456u);
    EXPECT_EQ(s.Plates[0].shadeColor, 0u);
    EXPECT_EQ(s.Plates[0].owner, &s);
    EXPECT_EQ(s.Plates[0].GetPointCount(), 4);
    s.IsOwnColor = true;
    s.MakePlates(0, &scheme);
    EXPECT_EQ(s.Plates[0].color, 0x00FF00u);
    s.IsOwnColor = false;
    s.MakePlates(0, nullptr);
    EXPECT_EQ(s.Plates[0].color, 0x00FF00u);
}

TEST(Section, AssignFromABuildingCopiesOnlyTheBasePart) {
    Cad::TSection s;
    s.SetDefaultShape();
    s.SetPlanInput(false);
    Tbuild b;
    b.Name = "B";
    b.NameVisible = true;
    // The cast passes the building as a plain Tbuttai, so only name and other base fields can
    // arrive; outline and plan input stay.
    s.Assign(static_cast<const Tbuttai*>(&b));
    EXPECT_EQ(s.Name, "B");
    EXPECT_TRUE(s.NameVisible);
    EXPECT_EQ(s.GetPointCount(), 4);
    EXPECT_FALSE(s.IsPlanInput());

    Cad::TSection copy(s);
    EXPECT_EQ(copy.GetPointCount(), 4);
    EXPECT_EQ(copy.Name, "B");
    // Copying onto itself must not clear the outline before it has been read.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetPointCount(), 4);
}

TEST_F(SectionRecord, RoundTripGivesAnEqualSection) {
    Cad::TSection a;
    a.SetDefaultShape();
    a.AddPoint(TPoint2(-2.5, 7.25));
    a.SetPosition(TPoint3(4, -3, 0));
    a.SetDirection(-15);
    a.SetColorMain(0xABCDEF);
    a.SetPlanInput(false);
    a.Name = "Field";
    a.GroupNo = 3;
    a.Id = 21;
    int32_t written = 0;
    HBINFILE in = RoundTrip([&](HBINFILE out) { written = a.Write(out); });
    Cad::TSection b;
    ASSERT_EQ(b.Read(in), TReadResult::Ok);
    // Write returns the number of bytes it produced, which must match the whole file.
    EXPECT_EQ(static_cast<std::size_t>(written), ReadRaw().size());
    ASSERT_EQ(b.GetPointCount(), 5);
    EXPECT_TRUE(b.GetPoint(4) == TPoint2(-2.5, 7.25));
    EXPECT_EQ(b.GetColorMain(), 0xABCDEFu);
    EXPECT_FALSE(b.IsPlanInput());
    EXPECT_EQ(PlanRecord(b.GetPlan()), PlanRecord(a.GetPlan()));
    EXPECT_TRUE(b.GetPosition() == a.GetPosition());
    EXPECT_EQ(b.Direction, -15.0);
    EXPECT_EQ(b.Name, "Field");
    EXPECT_EQ(b.GroupNo, 3);
    EXPECT_EQ(b.Id, 21);

    // The count promises three points but a single double follows. The read must fail without
    // touching the five points already held.
    WriteRaw(Section(3, Le32(3) + Dbl(1)) + End());
    Cad::TSection damaged(a);
    in = OpenRead();
    EXPECT_EQ(damaged.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(damaged.GetPointCount(), 5);
}

}  // namespace model_section_test_file
