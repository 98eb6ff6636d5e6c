/*
 * Builds small module arrays, has them make their plates and compares the corner points with
 * figures worked out by hand. Most tests start from the same 2 x 1 array, change its public
 * fields, call MakePlates and then read Plates. The plates are a snapshot taken by that call, so a
 * changed field shows only after another call. Plates hold y with its sign turned: a user position
 * of y = 5 appears as -5, and going up the slope makes y more negative. Orientation is checked
 * from the plate normal, independently of the angles the array reports itself.
 */
#include "core/colorsetting.h"
#include "model/panel.h"
#include "model/panelangles.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace model_panelgeometry_test_file {

using namespace panel_test;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-9;

// Checks the three coordinates one by one, so a failure names the axis that is off. The checks are
// not fatal, and the remaining corners are still compared.
void ExpectPoint(const TPoint3& p, double x, double y, double z, const char* what) {
    EXPECT_NEAR(p.x, x, kEps) << what;
    EXPECT_NEAR(p.y, y, kEps) << what;
    EXPECT_NEAR(p.z, z, kEps) << what;
}

// The 2 x 1 array of the examples: 1.0 x 1.6 m modules, 0.02 m pitches, at
// (10, 5) on a base height of 1.
Tpanel TwoByOne(double tilt) {
    // With the pitches one module takes 1.02 x 1.62 m, so the outline is 2.04 m wide and 1.62 m up
    // the slope. Those two figures recur in the expected values below.
    Tpanel p;
    MakeRectangle(p, 2, 1);
    p.SetPosition(TPoint3(10.0, 5.0, 1.0));
    p.SetTilt(tilt);
    return p;
}

// Surface azimuth (0 south, positive west) and tilt of a plate's front: the
// normal of its point order in the stored frame, which points up for a level
// array.
std::pair<double, double> PlateOrientation(const Tplate& plate) {
    const TPoint3 n = plate.GetUnitNormal();
    const double userY = -n.y; // the plates hold the stored y
    // Rounding can leave n.z a hair above 1 for a level plate, where acos would give NaN; the
    // clamp prevents that.
    const double tilt = std::acos(std::clamp(n.z, -1.0, 1.0)) * 180.0 / kPi;
    // x east, y north: facing south is 0, facing west (-x) is +90.
    const double azimuth = std::atan2(-n.x, -userY) * 180.0 / kPi;
    // For a plate tilted 30 degrees to the west the normal is (-0.5, 0, 0.866): acos gives tilt
    // 30, and atan2(0.5, 0) gives azimuth 90. For a level plate only the tilt has a meaning.
    return {azimuth, tilt};
}

double Distance(const TPoint3& a, const TPoint3& b) {
    return (a - b).Length();
}

} // namespace

TEST(PanelGeometry, OutlineOfATwoByOneRectangle) {
    Tpanel p = TwoByOne(0.0);
    // An untracked rectangle becomes one plate for the whole array, not one per module. The 3 is
    // the object index the plate must carry.
    EXPECT_EQ(p.MakePlates(3, nullptr), 1);
    const Tplate& plate = p.Plates[0];
    // Fatal, because the corners are indexed right after it.
    ASSERT_EQ(plate.GetPointCount(), 4);
    // 10 + 2 x 1.02 = 12.04 and -5 - 1.62 = -6.62. The points run lower right, lower left, upper
    // left, upper right; later tests rely on points 1 and 2 being the left edge, bottom to top.
    ExpectPoint(plate.points[0], 12.04, -5.0, 1.0, "lower right");
    ExpectPoint(plate.points[1], 10.0, -5.0, 1.0, "lower left");
    ExpectPoint(plate.points[2], 10.0, -6.62, 1.0, "upper left");
    ExpectPoint(plate.points[3], 12.04, -6.62, 1.0, "upper right");
    EXPECT_EQ(plate.kind, 1);
    EXPECT_EQ(plate.objectKind, 1);
    EXPECT_EQ(plate.objectIndex, 3);
    // An array with a single outline carries the index here as well, while the roof plan plates
    // further down carry their own number within the array.
    EXPECT_EQ(plate.serial, 3);
    EXPECT_EQ(plate.owner, &p);

    Tpanel tilted = TwoByOne(30.0);
    tilted.MakePlates(0, nullptr);
    // The slope length 1.62 rises by 1.62 x sin 30 = 0.81 above the base height 1, while the lower
    // edge stays at 1.
    EXPECT_NEAR(tilted.Plates[0].points[2].z, 1.81, kEps);
    EXPECT_NEAR(tilted.Plates[0].points[2].y, -5.0 - 1.62 * std::cos(kPi / 6.0), kEps);
    EXPECT_NEAR(tilted.Plates[0].points[0].z, 1.0, kEps);
}

TEST(PanelGeometry, DirectionTurnsTheArrayInThePlan) {
    Tpanel p = TwoByOne(30.0);
    p.SetDirection(90.0);
    p.MakePlates(0, nullptr);
    const auto [azimuth, tilt] = PlateOrientation(p.Plates[0]);
    EXPECT_NEAR(azimuth, 90.0, 1e-9); // faces west
    EXPECT_NEAR(tilt, 30.0, 1e-9);
    // Ties the reported azimuth to the one measured on the plate, so the two cannot drift apart
    // unnoticed.
    EXPECT_NEAR(azimuth, p.GetAzimuth(), 1e-9);
}

TEST(PanelGeometry, NoOutlineWithoutModuleSize) {
    Tpanel p = TwoByOne(0.0);
    p.ModuleHeight = 0.0;
    // A module without height still yields one plate, but an empty one. A count of 1 is therefore
    // no promise that there are points to read.
    EXPECT_EQ(p.MakePlates(0, nullptr), 1);
    EXPECT_EQ(p.Plates[0].GetPointCount(), 0);
}

TEST(PanelGeometry, FreeRowOutlines) {
    Tpanel p = TwoByOne(0.0);
    p.ArrayShape = PANEL_NINI;
    p.FreeRowModules[0] = 3;
    // The empty second row ends the array, so the two modules of the third row are not drawn.
    p.FreeRowModules[1] = 0;
    p.FreeRowModules[2] = 2;
    p.FreeRowCount = 3;
    p.MakePlates(0, nullptr);
    // MakePlates writes the trimmed count back into the array: 3 becomes 1, and a single row of
    // three modules is a plain rectangle with four corners.
    EXPECT_EQ(p.FreeRowCount, 1); // only the leading rows count
    EXPECT_EQ(p.Plates[0].GetPointCount(), 4);

    // Rows of 3 and 1 modules: the long row is 3 x 1.02 = 3.06 wide. It starts at the position, is
    // centred on it, or ends there. Flush on one side leaves one step and 6 corners; centred
    // leaves a step on both sides and 8.
    const struct {
        TFreeJustification justification;
        int points;
        double minX, maxX;
    } cases[] = {
        {PANEL_LEFT, 6, 0.0, 3.06}, {PANEL_CENTER, 8, -1.53, 1.53}, {PANEL_RIGHT, 6, -3.06, 0.0}};
    for (const auto& c : cases) {
        Tpanel q = TwoByOne(0.0);
        q.Position = TPoint2(0.0, 0.0);
        q.ArrayShape = PANEL_NINI;
        q.FreeArrayJustification = c.justification;
        q.FreeRowModules[0] = 3;
        q.FreeRowModules[1] = 1;
        q.FreeRowCount = 2;
        q.MakePlates(0, nullptr);
        const Tplate& plate = q.Plates[0];
        ASSERT_EQ(plate.GetPointCount(), c.points) << c.justification;
        // Both start values lie far outside the outline, so the first corner replaces them.
        double lo = 1e9;
        double hi = -1e9;
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            lo = std::min(lo, plate.points[k].x);
            hi = std::max(hi, plate.points[k].x);
        }
        EXPECT_NEAR(lo, c.minX, kEps) << c.justification;
        EXPECT_NEAR(hi, c.maxX, kEps) << c.justification;
        // The outline must enclose exactly the four modules, which also catches a step at the
        // wrong height that the x range would not show.
        EXPECT_NEAR(plate.GetArea(), 4 * 1.02 * 1.62, 1e-9) << c.justification;
    }
}

TEST(PanelGeometry, RhombusOutlineShiftsEveryRow) {
    Tpanel p = TwoByOne(0.0);
    p.Position = TPoint2(0.0, 0.0);
    p.ArrayShape = PANEL_HISI;
    p.ModuleNumberHorizontal = 2;
    p.ModuleNumberVertical = 3;
    // The difference counts half module pitches per row: 1 means 1.02 / 2 = 0.51 m.
    p.RhombusDifference = 1;
    p.RhombusDirection = rdRight;
    p.MakePlates(0, nullptr);
    const Tplate& plate = p.Plates[0];
    // Each of the three rows adds two corners on either side, 12 in all. The order starts at the
    // top right and ends at the top left.
    ASSERT_EQ(plate.GetPointCount(), 12);
    // Top row (row 2) shifted by 2 x 0.51 to the right.
    ExpectPoint(plate.points[0], 2.04 + 1.02, -3 * 1.62, 1.0, "top right");
    ExpectPoint(plate.points[11], 1.02, -3 * 1.62, 1.0, "top left");
    EXPECT_NEAR(plate.GetArea(), 6 * 1.02 * 1.62, 1e-9);
}

TEST(PanelGeometry, ArchNeedsAnOrderedRangeOfAngles) {
    Tpanel p = TwoByOne(0.0);
    p.MakePlates(0, nullptr);
    // Plates must exist first, otherwise the check that they are cleared would prove nothing.
    ASSERT_EQ(p.PlateCount, 1);
    p.ArchChecked = true;
    p.ArchTiltStart = 10.0;
    // A range of only 0.0003 degrees is treated like an empty one: no plates are made and the
    // earlier plate is dropped.
    p.ArchTiltEnd = 10.0003;
    EXPECT_EQ(p.MakePlates(0, nullptr), 0);
    EXPECT_EQ(p.PlateCount, 0);
}

TEST(PanelGeometry, ArchRowsAreChordsOfOneCircle) {
    Tpanel p;
    MakeRectangle(p, 2, 3);
    p.ArchChecked = true;
    p.ArchTiltStart = 30.0;
    // The range 30 to 90 over three rows gives each row an arc of 20 degrees.
    p.SetArchTiltEnd(90.0);
    // An arch yields one plate per module, row by row from the bottom: row r holds plates 2r and
    // 2r + 1.
    ASSERT_EQ(p.MakePlates(0, nullptr), 6);
    // Each module's slope edge is a chord of length ch; rows meet edge to edge.
    for (int i = 0; i < 6; ++i) {
        const Tplate& m = p.Plates[static_cast<std::size_t>(i)];
        // Points 1 and 2 are the lower left and upper left corners, so their distance is the pitch
        // up the slope, 1.62.
        EXPECT_NEAR(Distance(m.points[1], m.points[2]), 1.62, 1e-12) << i;
        EXPECT_EQ(m.serial, i);
    }
    for (int r = 0; r + 1 < 3; ++r) {
        ExpectPoint(p.Plates[static_cast<std::size_t>(r * 2 + 2)].points[1],
                    p.Plates[static_cast<std::size_t>(r * 2)].points[2].x,
                    p.Plates[static_cast<std::size_t>(r * 2)].points[2].y,
                    p.Plates[static_cast<std::size_t>(r * 2)].points[2].z, "rows meet");
    }
    // The lowest chord leans start + delta / 2 = 40 degrees from the vertical.
    const TPoint3 chord = p.Plates[0].points[2] - p.Plates[0].points[1];
    // atan2 of the horizontal run over the rise measures the lean from the vertical: 30 + 20 / 2 =
    // 40.
    EXPECT_NEAR(std::atan2(std::hypot(chord.x, chord.y), chord.z) * 180.0 / kPi, 40.0, 1e-9);
    // Every corner lies on the circle of the arch radius about one centre.
    const TPoint3 a = p.Plates[0].points[1];
    const TPoint3 b = p.Plates[2].points[1];
    const TPoint3 c = p.Plates[4].points[1];
    const double radius = p.GetArchRadius();
    // A chord over 20 degrees is 2 x radius x sin 10. With the chord of 1.62 the radius comes to
    // about 4.66 m.
    EXPECT_NEAR(Distance(a, b), 2 * radius * std::sin((20.0 * kPi / 180.0) / 2.0), 1e-9);
    EXPECT_NEAR(Distance(b, c), Distance(a, b), 1e-9);
}

TEST(PanelGeometry, RoofMaterialModules) {
    Tpanel flat = TwoByOne(20.0);
    flat.ModuleNumberVertical = 2;
    flat.RoofMaterialChecked = true;
    // The interval runs from the start of one row to the start of the next along the slope. It is
    // not the gap between them, which would put row 1 at 3.6 or more.
    flat.RoofMaterialInterval = 2.0;
    // As with the arch, each of the 2 x 2 modules gets a plate of its own.
    ASSERT_EQ(flat.MakePlates(0, nullptr), 4);
    const double sin20 = std::sin(20.0 * kPi / 180.0);
    // Row 1 starts 2.0 up the slope and every module is flat in the array plane.
    EXPECT_NEAR(flat.Plates[2].points[1].z, 1.0 + 2.0 * sin20, kEps);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(PlateOrientation(flat.Plates[static_cast<std::size_t>(i)]).second, 20.0, 1e-9);
    }

    Tpanel turned = flat;
    turned.RoofMaterialTilt = 5.0;
    turned.MakePlates(0, nullptr);
    for (int i = 0; i < 4; ++i) {
        const Tplate& m = turned.Plates[static_cast<std::size_t>(i)];
        // The module's own tilt is taken off the array's: 20 - 5 = 15. The module turns about its
        // upper edge, so that edge matches the flat array and the lower one leaves the plane.
        EXPECT_NEAR(PlateOrientation(m).second, 15.0, 1e-9) << i;
        // The upper edge stays on the array plane.
        ExpectPoint(m.points[2], flat.Plates[static_cast<std::size_t>(i)].points[2].x,
                    flat.Plates[static_cast<std::size_t>(i)].points[2].y,
                    flat.Plates[static_cast<std::size_t>(i)].points[2].z, "upper edge");
    }
}

TEST(PanelGeometry, ScatteredArraysGetTheirPlatesFromTheRoofPlan) {
    Tpanel p = TwoByOne(0.0);
    p.ArrayShape = PANEL_BARA;
    p.ScatteredModuleCount = 2;
    // Two modules are counted, but until the roof plan has supplied their plates there is nothing
    // to keep, and the result is 0.
    EXPECT_EQ(p.MakePlates(0, nullptr), 0);

    Tplate a(TPoint2(0.0, 0.0), TPoint2(1.0, 1.0));
    a.SetPoints({{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 1, 3}});
    Tplate b = a;
    // The host id and the own colour are set before the plates are handed over, because they are
    // copied onto the plates in that call.
    p.HostId = 12;
    p.IsOwnColor = true;
    p.ColorMain = 0x123456;
    EXPECT_EQ(p.MakeRoofPlanPlates(4, nullptr, {&a, &b}, 2), 2);
    const Tplate& plate = p.Plates[1];
    EXPECT_EQ(plate.kind, 1);
    EXPECT_EQ(plate.linkRole, Tplate::kLinkAttached);
    EXPECT_EQ(plate.linkKey1, 12);
    EXPECT_EQ(plate.linkKey2, 2);
    EXPECT_EQ(plate.objectIndex, 4);
    EXPECT_EQ(plate.serial, 1);
    EXPECT_EQ(plate.owner, &p);
    EXPECT_EQ(plate.color, 0x123456u);
    EXPECT_EQ(plate.points[2].z, 3.0);
    // MakePlates keeps them and does not turn them again.
    p.TiltExtension = true;
    p.RelativeTilt = 10.0;
    // Now the count is 2, not 0 as at the start: the supplied plates survive the call, and their
    // height of 3 shows that the tilt extension was left out.
    EXPECT_EQ(p.MakePlates(4, nullptr), 2);
    EXPECT_EQ(p.Plates[1].points[2].z, 3.0);
}

TEST(PanelGeometry, PlateColoursFromTheSchemeUnlessOwn) {
    TColorSetting colours;
    Tpanel p = TwoByOne(0.0);
    // Two different values, so main and shade colour cannot be swapped unnoticed.
    p.ColorMain = 1;
    p.ColorMainShade = 2;
    p.MakePlates(0, &colours);
    EXPECT_EQ(p.Plates[0].color, colours.Panel);
    EXPECT_EQ(p.Plates[0].shadeColor, colours.PanelShade);
    // The flag alone changes nothing on existing plates; the colours are taken over when
    // MakePlates runs again.
    p.IsOwnColor = true;
    p.MakePlates(0, &colours);
    EXPECT_EQ(p.Plates[0].color, 1u);
    EXPECT_EQ(p.Plates[0].shadeColor, 2u);
}

TEST(PanelGeometry, TiltExtensionTurnsThePlatesToTheExtendedOrientation) {
    Tpanel plain = TwoByOne(25.0);
    plain.SetDirection(15.0);
    plain.MakePlates(0, nullptr);
    // The relative angles keep their initial values here, and switching the extension on must then
    // leave every corner where it was.
    Tpanel zero = plain;
    zero.TiltExtension = true;
    zero.MakePlates(0, nullptr);
    for (int k = 0; k < 4; ++k) {
        ExpectPoint(zero.Plates[0].points[k], plain.Plates[0].points[k].x,
                    plain.Plates[0].points[k].y, plain.Plates[0].points[k].z, "unchanged");
    }

    // A fixed seed gives the same engine sequence on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> angle(-170.0, 170.0);
    // Staying above 5 degrees keeps the base array away from level, where an azimuth is undefined.
    std::uniform_real_distribution<double> tilt(5.0, 80.0);
    for (int k = 0; k < 50; ++k) {
        Tpanel p = TwoByOne(tilt(random));
        p.SetDirection(angle(random));
        p.TiltExtension = true;
        p.RelativeDirection = angle(random);
        p.RelativeTilt = tilt(random);
        p.MakePlates(0, nullptr);
        const auto [azimuth, surfaceTilt] = PlateOrientation(p.Plates[0]);
        EXPECT_NEAR(surfaceTilt, p.GetSurfaceTilt(), 1e-7) << k;
        // Two azimuths may describe the same direction a full turn apart, such as -170 and 190.
        // Normalizing the difference makes them compare as equal.
        EXPECT_NEAR(NormalizeDegrees(azimuth - p.GetAzimuth(), 1), 0.0, 1e-6) << k;

        Tplate back = p.Plates[0];
        // The undo works on the plate in place. It must land on the corners that the same array
        // gives with the extension off, point by point, so it is a true inverse and not merely
        // right in angle.
        p.UndoTiltExtension(back);
        Tpanel flat = p;
        flat.TiltExtension = false;
        flat.MakePlates(0, nullptr);
        for (int v = 0; v < 4; ++v) {
            EXPECT_NEAR(Distance(back.points[v], flat.Plates[0].points[v]), 0.0, 1e-9) << k;
        }
    }
}

TEST(PanelGeometry, TrackingPivotLiesAtThePosition) {
    Tpanel p = TwoByOne(0.0);
    p.TrackingType = PANEL_TUIBI_BOTH;
    p.TrackingSetting = tsBasic;
    p.TrackingBasicPos = tpCenter;
    p.MakePlates(0, nullptr);
    // The centre of the outline is the plan position (10, -5 stored).
    double x = 0.0;
    double y = 0.0;
    for (int k = 0; k < 4; ++k) {
        // The mean of the four corners is the centre of a rectangle, whatever the order of its
        // points.
        x += p.Plates[0].points[k].x / 4.0;
        y += p.Plates[0].points[k].y / 4.0;
    }
    EXPECT_NEAR(x, 10.0, kEps);
    EXPECT_NEAR(y, -5.0, kEps);

    // Azimuth tracking in the old setting: centred along the rows only.
    p.TrackingType = PANEL_TUIBI_HOI;
    p.TrackingSetting = tsLegacy;
    p.MakePlates(0, nullptr);
    // Half the width, 1.02, is taken off x, so the lower left corner moves to 8.98, while y stays
    // at the lower edge.
    ExpectPoint(p.Plates[0].points[1], 10.0 - 1.02, -5.0, 1.0, "legacy");
    // Tilt tracking in the old setting: no offset.
    p.TrackingType = PANEL_TUIBI_KSYA;
    p.MakePlates(0, nullptr);
    // The corner is back at the position itself, so no offset from the previous tracking type
    // lingers in the array.
    ExpectPoint(p.Plates[0].points[1], 10.0, -5.0, 1.0, "legacy tilt tracking");
}

}  // namespace model_panelgeometry_test_file
