/*
 * Tests the free-standing shape Tfree: its angles, size limits, outlines, plates, colours, copies
 * and name label. Setters work in user terms, while the stored fields use a negated y, a negated
 * azimuth and a tilt counted from upright, so many checks compare both forms. Plates reflect the
 * fields as they were at the last MakePlates, which is why tests call it again after changing a
 * shape. The last test compares the placement of points with axes computed independently from
 * azimuth and tilt.
 */
#include "model/free.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/recordingcanvas.h"
#include "localisation/transstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace model_free_test_file {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Fills the outline from the front and leaves the remaining entries at kUnset. The number of
// points is not checked against the size of Outline.
Tfree Custom(std::initializer_list<TPoint2> points) {
    Tfree f;
    f.ShapeType = FREE_CUSTOM;
    int i = 0;
    for (const TPoint2& p : points) {
        f.Outline[static_cast<std::size_t>(i++)] = p;
    }
    f.PointCount = i;
    return f;
}

void ExpectPoint(const TPoint3& got, double x, double y, double z, const char* what) {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
    EXPECT_NEAR(got.z, z, 1e-9) << what;
}

} // namespace

TEST(FreeShape, NewShapeStandsUprightWithNoOutlineAndMakesNoPlates) {
    Tfree f;
    EXPECT_EQ(f.GetCadType(), 5);
    EXPECT_EQ(f.GetAzimuth(), 0.0);
    EXPECT_EQ(f.GetTilt(), 90.0);
    EXPECT_EQ(f.PointCount, 0);
    EXPECT_EQ(f.Radius, 0.5f);
    EXPECT_EQ(f.Width, 10.0);
    EXPECT_EQ(f.Length, 10.0);
    EXPECT_FALSE(f.NameVisible);
    for (const TPoint2& p : f.Outline) {
        EXPECT_EQ(p.x, Tfree::kUnset);
        EXPECT_EQ(p.y, Tfree::kUnset);
    }
    EXPECT_EQ(f.MakePlates(0, nullptr), 0);
    EXPECT_EQ(f.PlateCount, 0);
    EXPECT_EQ(f.GetDefaultName(), "Free Form");
}

// The stored direction is the negated azimuth and the stored tilt is 90 minus the tilt: a tilt of
// 200 folds to -160 and is stored as 250. The limits themselves are kept, so tilts of 180 and -180
// stay distinct and an azimuth of 720 stops at 360, while a direction of 360 becomes 0. A
// direction of 1500 also ends at 0, not at the 60 that taking off four turns would leave.
TEST(FreeShape, AnglesAreFoldedAndStoredInTheirOwnForms) {
    struct TCase {
        const char* what;
        void (*apply)(Tfree&);
        double azimuth;
        double tilt;
        double storedDirection;
        double storedTilt;
    };
    const TCase cases[] = {
        {"tilt 200", [](Tfree& f) { f.SetTilt(200); }, 0, -160, 0, 250},
        {"tilt 180", [](Tfree& f) { f.SetTilt(180); }, 0, 180, 0, -90},
        {"tilt -180", [](Tfree& f) { f.SetTilt(-180); }, 0, -180, 0, 270},
        {"azimuth 720", [](Tfree& f) { f.SetAzimuth(720); }, 360, 90, -360, 0},
        {"azimuth -400", [](Tfree& f) { f.SetAzimuth(-400); }, -40, 90, 40, 0},
        {"direction 1500", [](Tfree& f) { f.SetDirection(1500); }, 0, 90, 0, 0},
        {"direction 360", [](Tfree& f) { f.SetDirection(360); }, 0, 90, 0, 0},
        {"direction 30", [](Tfree& f) { f.SetDirection(30); }, -30, 90, 30, 0},
        {"direction -370", [](Tfree& f) { f.SetDirection(-370); }, 10, 90, -10, 0},
    };
    for (const TCase& c : cases) {
        // A fresh shape for each case lets the angle that was not set show its default, azimuth 0
        // or tilt 90.
        Tfree f;
        c.apply(f);
        EXPECT_EQ(f.GetAzimuth(), c.azimuth) << c.what;
        EXPECT_EQ(f.GetTilt(), c.tilt) << c.what;
        EXPECT_EQ(f.DirectionAngle, c.storedDirection) << c.what;
        EXPECT_EQ(f.GetDirection(), c.storedDirection) << c.what;
        EXPECT_EQ(f.TiltAngle, c.storedTilt) << c.what;
    }
}

// Found by the fuzzer: an old record's azimuth of 1e300 never changed when
// turned by 360 at a time.
TEST(FreeShape, HugeAnglesAreFoldedWithinOneTurnAtOnce) {
    Tfree f;
    f.SetAzimuth(1.0e300);
    EXPECT_LE(std::fabs(f.GetAzimuth()), 360.0);
    EXPECT_DOUBLE_EQ(f.GetAzimuth(), std::fmod(1.0e300, 360.0));
    // 3.6e7 is exactly 100000 turns, so -30 must remain with its sign.
    f.SetAzimuth(-3.6e7 - 30.0);
    EXPECT_NEAR(f.GetAzimuth(), -30.0, 1e-6);
    f.SetTilt(-1.0e300);
    EXPECT_LE(std::fabs(f.GetTilt()), 180.0);
    f.SetTilt(1.0e6 + 0.5); // at the bound: the step-by-step fold
    // 1000000.5 less 2777 turns is 280.5, which lies above 180 and so loses one more turn: -79.5.
    EXPECT_NEAR(f.GetTilt(), std::fmod(1.0e6 + 0.5, 360.0) - 360.0, 1e-6);
}

// A value outside the range is refused and the old radius stays, unless the old radius is itself
// out of range; then it becomes 0.2.
TEST(FreeShape, RadiusTakesOnlyItsRangeAndRepairsAnUnsetRadius) {
    Tfree f;
    f.SetRadius(0.1f);
    EXPECT_EQ(f.Radius, 0.5f);
    f.SetRadius(6000.0f);
    EXPECT_EQ(f.Radius, 0.5f);
    f.SetRadius(3.0f);
    EXPECT_EQ(f.Radius, 3.0f);
    // Written straight to the field, because the setter would refuse it. The repair does not
    // depend on which side the old or the new value is off: too large with too small, and the
    // reverse below, both give 0.2.
    f.Radius = 30000.0f;
    f.SetRadius(0.1f);
    EXPECT_EQ(f.Radius, 0.2f);
    f.Radius = 0.05f;
    f.SetRadius(6000.0f);
    EXPECT_EQ(f.Radius, 0.2f);
}

TEST(FreeShape, PositionAndTopHeight) {
    Tfree f;
    // The user's y of 4 is stored as -4, and a height below the ground is raised to 0.
    f.SetPosition(TPoint3(3.0, 4.0, -2.0));
    EXPECT_EQ(f.OriginX, 3.0);
    EXPECT_EQ(f.OriginY, -4.0);
    EXPECT_EQ(f.Z, 0.0);
    f.SetPosition(TPoint3(3.0, 4.0, 1.5));
    EXPECT_EQ(f.GetPosition().y, 4.0);
    EXPECT_EQ(f.GetPosition().z, 1.5);
    // The heights are cut to whole metres.
    f.ShapeType = FREE_PARABOLA;
    // The disc is 1.4 high, cut to 1, on a base of 1.5: 2.5. The rectangle's 3.9 is cut to 3 in
    // the same way. The base height itself is not cut.
    f.Radius = 0.7f;
    EXPECT_EQ(f.GetTopHeight(), 2.5);
    f.ShapeType = FREE_RECTANGLE;
    f.Length = 3.9;
    EXPECT_EQ(f.GetTopHeight(), 4.5);
    f.ShapeType = FREE_PRESET17;
    EXPECT_EQ(f.GetTopHeight(), 11.5);
    // Only the highest point counts: 2.7 is cut to 2 and added to the base of 1. The point at -1
    // adds nothing; the full span of 3.7 would give 4.
    Tfree c = Custom({{0, -1}, {1, 2.7}, {2, 1}});
    c.SetBaseHeight(1.0);
    EXPECT_EQ(c.GetTopHeight(), 3.0);
    c.ShapeType = 99; // built as a custom outline
    EXPECT_EQ(c.GetTopHeight(), 3.0);
}

TEST(FreeShape, DegenerateShapesMakeNoPlatesAndClearOldOnes) {
    Tfree rect;
    rect.ShapeType = FREE_RECTANGLE;
    // One plate has to exist first, otherwise the count of 0 below would not show that old plates
    // are cleared.
    ASSERT_EQ(rect.MakePlates(0, nullptr), 1);
    rect.Width = 0.0;
    EXPECT_EQ(rect.MakePlates(0, nullptr), 0);
    EXPECT_EQ(rect.PlateCount, 0);
    EXPECT_EQ(Custom({{0, 0}, {1, 1}}).MakePlates(0, nullptr), 0);
    Tfree disc;
    disc.ShapeType = FREE_PARABOLA;
    // Set directly, since SetRadius would not take so small a value.
    disc.Radius = 0.0003f;
    EXPECT_EQ(disc.MakePlates(0, nullptr), 0);
}

// The origin is the lowest point of the rim, not the centre. With base 1 and radius 1 the centre
// lies at height 2 and the top at 3. Of the 16 corners, index 4 is a quarter turn from the top and
// index 8 is opposite it.
TEST(FreeShape, DiscStandsOnItsOriginWithItsTopFirst) {
    Tfree disc;
    disc.ShapeType = FREE_PARABOLA;
    disc.Radius = 1.0f;
    disc.SetPosition(TPoint3(2.0, 3.0, 1.0));
    ASSERT_EQ(disc.MakePlates(7, nullptr), 1);
    const Tplate& p = disc.Plates[0];
    EXPECT_EQ(p.kind, 5);
    EXPECT_EQ(p.serial, 7);
    ASSERT_EQ(p.GetPointCount(), 16);
    // Upright, facing the azimuth 0: local x along the world x, local y up.
    ExpectPoint(p.points[0], 2.0, -3.0, 3.0, "top");
    ExpectPoint(p.points[4], 3.0, -3.0, 2.0, "quarter turn clockwise");
    ExpectPoint(p.points[8], 2.0, -3.0, 1.0, "lowest");
}

TEST(FreeShape, SevenPointPresetReproducesItsTable) {
    Tfree f;
    f.ShapeType = FREE_PRESET7;
    const std::vector<TPoint3> local = f.LocalOutline();
    const double expected[7][2] = {{0.5, 0},   {-0.5, 0}, {-0.5, 2.5}, {-2.5, 2.5},
                                   {0.0, 10.0}, {2.5, 2.5}, {0.5, 2.5}};
    ASSERT_EQ(local.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(local[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(local[i].y, expected[i][1], 1e-12) << i;
    }
    // Scaled: half as wide, twice as high above the crown base.
    f.PresetHalfWidth = 1.25;
    // The crown starts at 2.5, so at the default height of 10 it is 7.5 high. At 17.5 it is 15
    // high, a factor of 2 that applies only above 2.5; the foot of the trunk stays at 0.
    f.PresetHeight = 17.5;
    const std::vector<TPoint3> scaled = f.LocalOutline();
    EXPECT_NEAR(scaled[4].y, 17.5, 1e-12);
    EXPECT_NEAR(scaled[3].x, -1.25, 1e-12);
    EXPECT_EQ(scaled[0].y, 0.0);
    f.ShapeType = FREE_PRESET17;
    EXPECT_EQ(f.LocalOutline().size(), 17u);
}

TEST(FreeShape, CrossFacesSplitTheOutlineAtTheLocalYAxis) {
    // Wholly at x >= 0: nothing for the left face, all for the right one.
    Tfree right = Custom({{0, 0}, {0, 2}, {3, 2}, {3, 0}});
    right.ThreeD = true;
    ASSERT_EQ(right.MakePlates(0, nullptr), 3);
    // The empty left face keeps its place as a plate without points, so index 2 is still the right
    // face. Code that walks the plates must cope with a point count of 0.
    EXPECT_EQ(right.Plates[1].GetPointCount(), 0);
    ASSERT_EQ(right.Plates[2].GetPointCount(), 4);
    // Turned a quarter turn: local x becomes -z, which the upright frame puts
    // along the world -y (stored +y).
    ExpectPoint(right.Plates[2].points[2], 0.0, 3.0, 2.0, "right face");

    // Across the axis: the crossing point is in both faces.
    Tfree both = Custom({{-1, 0}, {-1, 2}, {1, 2}, {1, 0}});
    both.ThreeD = true;
    ASSERT_EQ(both.MakePlates(0, nullptr), 3);
    // The top edge crosses the axis at (0, 2) and the closing edge at (0, 0). Each face has its
    // own two corners plus these two crossings, which makes 4.
    EXPECT_EQ(both.Plates[1].GetPointCount(), 4);
    EXPECT_EQ(both.Plates[2].GetPointCount(), 4);

    // A rectangle gets its own cross through the centre line.
    Tfree rect;
    rect.ShapeType = FREE_RECTANGLE;
    // The rectangle runs from the origin along local x, so its centre line is at x = 2, not 0. The
    // cross plate is as wide as the rectangle and reaches 2 to each side of that line.
    rect.Width = 4.0;
    rect.Length = 2.0;
    rect.ThreeD = true;
    ASSERT_EQ(rect.MakePlates(0, nullptr), 3);
    ExpectPoint(rect.Plates[1].points[1], 2.0, -2.0, 0.0, "rectangle cross");
}

TEST(FreeShape, ColoursAndTheReflectionScreen) {
    TColorSetting scheme;
    Tfree f;
    f.ShapeType = FREE_RECTANGLE;
    f.ThreeD = true;
    f.ColorMain = 0x0000FF;
    f.ColorMainShade = 0x000080;
    // With IsOwnColor off the scheme wins, although the shape has colours of its own.
    f.MakePlates(0, &scheme);
    EXPECT_EQ(f.Plates[2].color, scheme.Free);
    EXPECT_EQ(f.Plates[2].shadeColor, scheme.FreeShade);
    f.IsOwnColor = true;
    f.MakePlates(0, &scheme);
    EXPECT_EQ(f.Plates[0].color, 0x0000FFu);
    EXPECT_EQ(f.Plates[0].shadeColor, 0x000080u);
    EXPECT_TRUE(f.CastsShadow());
    EXPECT_FALSE(f.IsReflectionScreen());

    f.SetRefScreenChecked(true);
    EXPECT_FALSE(f.CastsShadow());
    EXPECT_TRUE(f.IsReflectionScreen());
    // Both colour sources are tried: the shape's own colours without a scheme, then the scheme's.
    // A reflection screen shows no shading, so shade and main colour must agree either way.
    for (const TColorSetting* colours : {static_cast<const TColorSetting*>(nullptr),
                                         static_cast<const TColorSetting*>(&scheme)}) {
        f.IsOwnColor = colours == nullptr;
        f.MakePlates(0, colours);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(f.Plates[static_cast<std::size_t>(k)].shadeColor,
                      f.Plates[static_cast<std::size_t>(k)].color);
        }
    }
    // Until here ColorMain still held 0x0000FF. The scheme's colours are copied into the shape, so
    // switching IsOwnColor on later would start from them.
    f.SetDefaultColor(&scheme);
    EXPECT_FALSE(f.IsOwnColor);
    EXPECT_EQ(f.ColorMain, scheme.Free);
    EXPECT_EQ(f.ColorMainShade, scheme.FreeShade);
}

TEST(FreeShape, DefaultShapeCopiesAndRotation) {
    Tfree f;
    f.ShapeType = FREE_RECTANGLE;
    f.SetAzimuth(40);
    // Resets the outline and turns ThreeD on, but must leave the chosen shape type and the azimuth
    // alone. The 11 points fill entries 0 to 10; entry 11 is the first unset one.
    f.SetDefaultShape();
    EXPECT_TRUE(f.ThreeD);
    EXPECT_EQ(f.PointCount, 11);
    EXPECT_EQ(f.Outline[5].y, 7.0);
    EXPECT_EQ(f.Outline[11].x, Tfree::kUnset);
    EXPECT_EQ(f.ShapeType, FREE_RECTANGLE);
    EXPECT_EQ(f.GetAzimuth(), 40.0);

    f.Name = "mast";
    f.MakePlates(3, nullptr);
    Tfree copy(f);
    EXPECT_EQ(copy.Name, "mast");
    EXPECT_EQ(copy.PlateCount, f.PlateCount);
    EXPECT_EQ(copy.Outline[10].x, 1.0);
    EXPECT_EQ(copy.DirectionAngle, -40.0);
    // The copied plates must point to the copy; a plain copy of the field would leave them
    // pointing to the source and dangling once it is gone.
    EXPECT_EQ(copy.Plates[0].owner, &copy);

    // Rotation goes through the free shape's own direction.
    f.SetPosition(TPoint3(1.0, 0.0, 0.0));
    // A positive turn runs clockwise as on a compass: (1, 0) goes to (0, -1) and the azimuth from
    // 40 to 130. The turn is kept in DirectionAngle; Direction must stay 0.
    f.Rotate(TPoint3(0.0, 0.0, 90.0));
    EXPECT_NEAR(f.GetPosition().x, 0.0, 1e-12);
    EXPECT_NEAR(f.GetPosition().y, -1.0, 1e-12);
    EXPECT_NEAR(f.GetAzimuth(), 130.0, 1e-12);
    EXPECT_EQ(f.Direction, 0.0);
}

TEST(FreeShape, LegacyAntennaBecomesANamedDisc) {
    Tfree f;
    // The offsets are added to the position, 1.0 + 0.5 and -2.0 + 0.25, with no change of sign for
    // y. The final index counts from 0 and the name from 1.
    f.InitLegacyAntenna(true, 1.0f, -2.0f, 0.5f, 0.25f, 10.0f, 0.6f, 1.0f, 0.0f, 45.0f, 1);
    EXPECT_EQ(f.ShapeType, FREE_PARABOLA);
    EXPECT_EQ(f.OriginX, 1.5);
    EXPECT_EQ(f.OriginY, -1.75);
    EXPECT_EQ(f.Radius, 0.6f);
    // The sum is formed in float and then widened. A sum in double would differ in the last digits
    // and fail the exact comparison.
    EXPECT_EQ(f.Z, static_cast<double>(10.0f - 0.6f + 1.0f + 0.0f));
    EXPECT_EQ(f.GetAzimuth(), 45.0);
    EXPECT_EQ(f.Name, "parabola antenna 2");
    // A sum below 0 leaves the base height.
    Tfree low;
    // Here the sum is 0 - 1 = -1.
    low.InitLegacyAntenna(false, 0, 0, 0, 0, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(low.ShapeType, FREE_CUSTOM);
    EXPECT_EQ(low.Z, 0.0);
}

TEST(FreeShape, NameLabelStandsCentredAboveTheOrigin) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    view.scaleX = 2; // front view: view x = x, view y = z
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    view.textColor = 0x00FF00;
    Tfree f;
    f.ShapeType = FREE_RECTANGLE;
    f.Width = 4;
    f.Length = 2;
    f.SetTilt(0.0); // lying flat: the label still stands as if upright
    f.SetPosition(TPoint3(10, 5, 1));
    f.Name = "Mast";
    f.NameVisible = true;
    f.DrawName(view);
    // The name is set and visible, but DrawName draws nothing until MakePlates has run.
    EXPECT_TRUE(surface.calls.empty()); // no plates yet
    f.MakePlates(0, nullptr);
    f.DrawName(view);
    const auto texts = surface.Of(TCanvasCall::Text);
    ASSERT_FALSE(texts.empty());
    const int width = canvas.TextWidth("Mast");
    // (12 * 2 + 100.5 - width / 2, 2 * -2 + 200.5 - 6)
    EXPECT_EQ(texts.back().text, "Mast");
    // The 12 is the origin's x of 10 plus half the width of 4, so the text is centred on the
    // rectangle. The 0.5 rounds to the nearest pixel, as the cast cuts off the fraction.
    EXPECT_EQ(texts.back().points[0].x, static_cast<int>(124.5 - width / 2.0));
    // Half the font height, 6, centres the text vertically: 190.5 is cut to 190.
    EXPECT_EQ(texts.back().points[0].y, 190);
    EXPECT_EQ(texts.back().font.Color, 0x00FF00u);
    surface.Clear();
    f.NameVisible = false;
    f.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());
}

// Against an independent oracle: the local axes as the user sees them. Local
// x runs along the ground across the azimuth (compass degrees, clockwise from
// north), local y rises at the tilt towards the azimuth, and local z is the
// face normal, on the side that the model's mirrored y gives it.
TEST(FreeShape, PlacementFollowsTheAxesOfAzimuthAndTiltOverRandomCases) {
    // A fixed seed repeats the same cases on each run, so the case number in a failure message can
    // be found again. Another standard library may draw different values from the distributions.
    std::mt19937 random(20261218);
    // The range goes beyond a full turn so that folding is exercised too.
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
    for (int n = 0; n < 500; ++n) {
        Tfree f;
        f.SetAzimuth(angle(random));
        f.SetTilt(angle(random));
        // One draw a statement: a call's arguments are in no set order.
        const double px = coordinate(random);
        const double py = coordinate(random);
        f.SetPosition(TPoint3(px, py, std::fabs(coordinate(random))));
        // The angles are read back after folding; whole turns do not change the sines and cosines.
        const double a = f.GetAzimuth() * kDeg;
        const double t = f.GetTilt() * kDeg;
        // At azimuth 90 this is (0, -1, 0): for a shape facing east, local x runs south.
        const TPoint3 ex(std::cos(a), -std::sin(a), 0.0);
        const TPoint3 ey(std::sin(a) * std::cos(t), std::cos(a) * std::cos(t), std::sin(t));
        // At azimuth 0 and tilt 90, ex is (1, 0, 0) and ey is (0, 0, 1). Their cross product
        // points south, and the factor -1 turns it north, towards the azimuth.
        const TPoint3 ez = VectorCross(ex, ey) * -1.0;
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double z = coordinate(random);
        const TPoint3 user = f.GetPosition() + ex * x + ey * y + ez * z;
        const TPoint3 world = f.PlaceLocalPoint(TPoint3(x, y, z));
        EXPECT_NEAR(world.x, user.x, 1e-9) << n;
        // PlaceLocalPoint answers in the stored frame, so its y is negated before the comparison.
        EXPECT_NEAR(-world.y, user.y, 1e-9) << n;
        EXPECT_NEAR(world.z, user.z, 1e-9) << n;
    }
}

} // namespace model_free_test_file
