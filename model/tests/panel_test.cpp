/*
 * Tests the panel array object through its setters and the values derived from them: module
 * counts, angles, tracking clearance, module sizes, orientation on a roof face or on a tilted
 * extension, and copying. Many tests write fields directly to build a starting state and then call
 * the one setter under test, because the setters adjust or refuse values. Two closures bring in
 * outside data: the azimuth offset is added to the direction, and the module database supplies
 * maker, model and size. An array without a database closure works with an empty database.
 */
#include "model/panel.h"

#include "core/colorsetting.h"
#include "model/panelangles.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace model_panel_test_file {

using namespace panel_test;

namespace {

constexpr double kEps = 1e-9;

// One row of the count test: a starting state, a single setter call and the three counts expected
// after it.
struct TCapCase {
    const char* what;
    TArrayShape shape;
    int h, v, difference;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the panel passed in.
    void (*apply)(Tpanel&);
    int expectH, expectV, expectDifference;
};

} // namespace

// The product of the two counts stays at 400 or less, and the count just set wins: H 20 with V 30
// cuts V to 400 / 20 = 20, and V 400 cuts H to 1. A single count below 0 or above 400 is refused
// and changes nothing, while a rhombus with 50 rows is cut to 40. The rhombus difference is held
// between 0 and 2 * H - 1, so H 10 allows 19, H 5 allows 9 and H 0 leaves 0.
TEST(Panel, CountSettersKeepAtMost400ModulesAnd40RhombusRows) {
    const TCapCase cases[] = {
        {"H 20 with V 30", PANEL_KUKEI, 8, 30, 0,
         [](Tpanel& p) { p.SetModuleNumberHorizontal(20); }, 20, 20, 0},
        {"V 400 with H 8", PANEL_KUKEI, 8, 6, 0, [](Tpanel& p) { p.SetModuleNumberVertical(400); },
         1, 400, 0},
        {"H 401 refused", PANEL_KUKEI, 8, 6, 0, [](Tpanel& p) { p.SetModuleNumberHorizontal(401); },
         8, 6, 0},
        {"H -1 refused", PANEL_KUKEI, 8, 6, 0, [](Tpanel& p) { p.SetModuleNumberHorizontal(-1); },
         8, 6, 0},
        {"V 401 refused", PANEL_KUKEI, 8, 6, 0, [](Tpanel& p) { p.SetModuleNumberVertical(401); },
         8, 6, 0},
        {"rhombus V 50", PANEL_HISI, 8, 6, 0, [](Tpanel& p) { p.SetModuleNumberVertical(50); }, 8,
         40, 0},
        {"rhombus V -1 refused", PANEL_HISI, 8, 6, 0,
         [](Tpanel& p) { p.SetModuleNumberVertical(-1); }, 8, 6, 0},
        {"shape rhombus with V 60", PANEL_KUKEI, 2, 60, 0,
         [](Tpanel& p) { p.SetArrayShape(PANEL_HISI); }, 2, 40, 0},
        {"rhombus H 2 with V 100", PANEL_HISI, 4, 100, 0,
         [](Tpanel& p) { p.SetModuleNumberHorizontal(2); }, 2, 40, 0},
        {"difference 25 with H 10", PANEL_KUKEI, 10, 2, 0,
         [](Tpanel& p) { p.SetRhombusDifference(25); }, 10, 2, 19},
        {"difference with H 0", PANEL_KUKEI, 0, 2, 5, [](Tpanel& p) { p.SetRhombusDifference(25); },
         0, 2, 0},
        {"difference -3", PANEL_KUKEI, 10, 2, 5, [](Tpanel& p) { p.SetRhombusDifference(-3); }, 10,
         2, 0},
        {"rhombus H 5 trims difference 19", PANEL_HISI, 10, 2, 19,
         [](Tpanel& p) { p.SetModuleNumberHorizontal(5); }, 5, 2, 9},
        {"rhombus H 0 leaves no shift", PANEL_HISI, 10, 2, 3,
         [](Tpanel& p) { p.SetModuleNumberHorizontal(0); }, 0, 2, 0},
    };
    for (const TCapCase& c : cases) {
        Tpanel p;
        // Written past the setters so that a row can start from a state they would not leave
        // behind, such as a rhombus with 100 rows.
        p.ArrayShape = c.shape;
        p.ModuleNumberHorizontal = c.h;
        p.ModuleNumberVertical = c.v;
        p.RhombusDifference = c.difference;
        c.apply(p);
        EXPECT_EQ(p.ModuleNumberHorizontal, c.expectH) << c.what;
        EXPECT_EQ(p.ModuleNumberVertical, c.expectV) << c.what;
        EXPECT_EQ(p.RhombusDifference, c.expectDifference) << c.what;
    }
}

// Both ends of the range 0 to 360 are kept: 360 stays 360 and 720 also becomes 360, while 0 stays
// 0. Negative values are raised by whole turns, so -730 becomes -730 + 1080 = 350.
TEST(Panel, TiltFoldsEveryValueIntoOneTurn) {
    const struct {
        double in, out;
    } cases[] = {{30.0, 30.0},    {370.0, 10.0},  {-10.0, 350.0}, {800.0, 80.0},
                 {-730.0, 350.0}, {360.0, 360.0}, {720.0, 360.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        Tpanel p;
        p.SetTilt(c.in);
        EXPECT_NEAR(p.Tilt, c.out, kEps) << c.in;
    }
    Tpanel p;
    // At this size a double has lost most of its fraction, so only the range of the result is
    // checked.
    p.SetTilt(1e15 + 30.0);
    EXPECT_GE(p.Tilt, 0.0);
    EXPECT_LE(p.Tilt, 360.0);
    p.SetTilt(12.0);
    // NaN and infinity cannot be folded, so the setter ignores them and the earlier 12 remains.
    p.SetTilt(std::numeric_limits<double>::quiet_NaN());
    p.SetTilt(std::numeric_limits<double>::infinity());
    EXPECT_EQ(p.Tilt, 12.0);
}

TEST(Panel, TiltAbove180FacesTheOtherWay) {
    Tpanel p;
    p.AzimuthOffsetCallback = [] { return 5.0; };
    p.SetDirection(10.0);
    p.SetTilt(200.0);
    // Direction 10 plus offset 5 is 15; a tilt above 180 turns the face round, and 15 + 180 = 195
    // is written as -165. The surface tilt is 360 - 200 = 160.
    EXPECT_NEAR(p.GetAzimuth(), -165.0, kEps);
    EXPECT_NEAR(p.GetSurfaceTilt(), 160.0, kEps);

    // The same surface as the array turned round with the tilt folded back.
    Tpanel q;
    q.AzimuthOffsetCallback = [] { return 5.0; };
    q.SetDirection(190.0);
    q.SetTilt(160.0);
    EXPECT_NEAR(q.GetAzimuth(), p.GetAzimuth(), kEps);
    EXPECT_NEAR(q.GetSurfaceTilt(), p.GetSurfaceTilt(), kEps);
}

TEST(Panel, RangeSetters) {
    Tpanel p;
    // A value above the limit of 2.5 ends at 1.0, not at the limit, whereas 2.5 itself is
    // accepted.
    p.SetLightTransmittance(2.6);
    EXPECT_EQ(p.LightTransmittance, 1.0);
    p.SetLightTransmittance(2.5);
    EXPECT_EQ(p.LightTransmittance, 2.5);
    p.SetPitchHorizontal(10.0);
    EXPECT_EQ(p.PitchHorizontal, 10.0);
    // 10.0 is the largest pitch allowed, so just above it the value stays at 10.0.
    p.SetPitchHorizontal(10.01);
    p.SetPitchVertical(-0.1);
    EXPECT_EQ(p.PitchHorizontal, 10.0);
    EXPECT_EQ(p.PitchVertical, 0.0);
    p.SetRoofMaterialInterval(0.05);
    EXPECT_EQ(p.RoofMaterialInterval, 0.1);
    // Too large a roof material tilt ends at 0 and not at the upper limit.
    p.SetRoofMaterialTilt(181.0);
    EXPECT_EQ(p.RoofMaterialTilt, 0.0);
    p.SetArchRadius(-1.0);
    EXPECT_EQ(p.ArchRadius, 0.0);
    // Relative directions lie above -180 and up to 180 inclusive, so -180 itself turns into 180.
    // Relative tilts fold into the positive turn instead.
    p.SetRelativeDirection(190.0);
    EXPECT_NEAR(p.RelativeDirection, -170.0, kEps);
    p.SetRelativeDirection(-180.0);
    EXPECT_NEAR(p.RelativeDirection, 180.0, kEps);
    p.SetRelativeTilt(-30.0);
    EXPECT_NEAR(p.RelativeTilt, 330.0, kEps);
}

TEST(Panel, ArchAngles) {
    Tpanel p;
    p.ArchTiltEnd = 20.0;
    // The end of an arch has to lie above its start. Here 20 is below 30, so the end is raised by
    // a full turn to 380.
    p.SetArchTiltStart(30.0);
    EXPECT_NEAR(p.ArchTiltEnd, 380.0, kEps);

    Tpanel q;
    q.ArchTiltStart = 30.0;
    // An end this close to the start would leave almost no arc, so 0.1 degrees is added to the
    // value given: 30.05 becomes 30.15.
    q.SetArchTiltEnd(30.05);
    EXPECT_NEAR(q.ArchTiltEnd, 30.15, kEps);

    // Start folded into (-360, 360]; the radius follows the chord of a row.
    Tpanel r;
    MakeRectangle(r, 2, 3);
    r.ArchTiltEnd = 90.0;
    r.SetArchTiltStart(-390.0);
    EXPECT_NEAR(r.ArchTiltStart, -30.0, kEps);
    r.SetArchTiltStart(0.0);
    // The arc of 90 degrees is shared by three rows, 30 degrees each. A row is a chord of 1.62, so
    // the radius is half of it divided by the sine of half the row's angle: 0.81 / sin(15
    // degrees), about 3.13.
    const double delta = (90.0 * 3.141592653589793 / 180.0) / 3.0;
    EXPECT_NEAR(r.ArchRadius, 1.62 * 0.5 / std::sin(delta / 2.0), 1e-12);
    EXPECT_NEAR(r.GetArchRadius(), r.ArchRadius, 1e-12);
    r.SetArchTiltStart(std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.ArchTiltStart, 0.0);
}

// A pitch is the rise over a run of 10, that is 10 * tan(angle), so 45 degrees gives 10. A
// vertical face has no finite pitch and gives positive infinity for either sign, and infinity
// converts back to 90.
TEST(Panel, PitchUnits) {
    EXPECT_EQ(DegreesToPitch(90.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(DegreesToPitch(-90.0), std::numeric_limits<double>::infinity());
    EXPECT_NEAR(DegreesToPitch(45.0), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(PitchToDegrees(10.0), 45.0);
    EXPECT_EQ(PitchToDegrees(std::numeric_limits<double>::infinity()), 90.0);
    EXPECT_NEAR(PitchToDegrees(5.0), 26.56, 1e-9); // 26.565... rounded down
    Tpanel p;
    p.SetTiltPitch(10.0);
    EXPECT_DOUBLE_EQ(p.Tilt, 45.0);
    EXPECT_NEAR(p.GetTiltPitch(), 10.0, 1e-12);
}

TEST(Panel, EnabledOptions) {
    Tpanel fresh;
    // The value 31 has the five lowest bits set, so a fresh array has these options open. Choosing
    // one form then closes those that conflict with it: an arch or a tracking array keeps only its
    // own option, an array on a host keeps only reflected light, and a tilt extension keeps itself
    // and reflected light.
    EXPECT_EQ(fresh.GetEnabledOptions(), 31);
    Tpanel arch;
    arch.ArchChecked = true;
    EXPECT_EQ(arch.GetEnabledOptions(), kOptionArch);
    Tpanel roof;
    roof.HostId = 3;
    EXPECT_EQ(roof.GetEnabledOptions(), kOptionReflectedLight);
    Tpanel tracking;
    tracking.TrackingType = PANEL_TUIBI_BOTH;
    EXPECT_EQ(tracking.GetEnabledOptions(), kOptionTracking);
    Tpanel extended;
    extended.TiltExtension = true;
    EXPECT_EQ(extended.GetEnabledOptions(), kOptionTiltExtension | kOptionReflectedLight);
}

// The clearance is the height the pivot needs so that the turning array stays above its base. Four
// rows of 1.0 plus 0.02 pitch make a depth of 4.08, so a pivot in the centre needs half of that,
// 2.04.
TEST(Panel, TrackingClearanceRaisesTheBaseToThePivot) {
    Tpanel p;
    p.ModuleHeight = 1.0;
    p.PitchVertical = 0.02;
    p.ModuleNumberHorizontal = 2;
    p.ModuleNumberVertical = 4;
    p.SetBaseHeight(1.0);
    p.SetTrackingBasicPos(tpCenter);
    p.SetTrackingType(PANEL_TUIBI_BOTH);
    EXPECT_NEAR(p.GetTrackingClearance(), 2.04, kEps);
    EXPECT_NEAR(p.Z, 2.04, kEps);
    // The base height is Z less the clearance. Switching tracking on raised Z from 1.0 to 2.04,
    // just enough for the array, and that leaves a base height of 0.
    EXPECT_NEAR(p.GetBaseHeight(), 0.0, kEps);

    // With a pivot given in metres, PANEL_TUIBI_BOTH needs the longer of the two parts of the
    // depth: 1.0 leaves 3.08 on the other side, so 3.08 counts, while 3.0 leaves 1.08, so 3.0
    // counts. PANEL_TUIBI_HOI needs only the part below the pivot and never less than 0.
    // PANEL_TUIBI_KSYA needs the full 4.08 in both of its cases.
    const struct {
        TTrackingType type;
        TTrackingSetting setting;
        TTrackingPosition position;
        double posY;
        double clearance;
    } cases[] = {
        {PANEL_TUIBI_BOTH, tsBasic, tpLeftTop, 0.0, 4.08},
        {PANEL_TUIBI_HOI, tsBasic, tpRightBottom, 0.0, 0.0},
        {PANEL_TUIBI_KSYA, tsBasic, tpCenterBottom, 0.0, 4.08},
        {PANEL_TUIBI_HOI, tsMeter, tpCenter, -1.0, 0.0},
        {PANEL_TUIBI_HOI, tsMeter, tpCenter, 1.5, 1.5},
        {PANEL_TUIBI_BOTH, tsMeter, tpCenter, 1.0, 3.08},
        {PANEL_TUIBI_BOTH, tsMeter, tpCenter, 3.0, 3.0},
        {PANEL_TUIBI_HOI, tsLegacy, tpCenter, 0.0, 0.0},
        {PANEL_TUIBI_KSYA, tsLegacy, tpCenter, 0.0, 4.08},
    };
    for (const auto& c : cases) {
        Tpanel q;
        q.ModuleHeight = 1.0;
        q.PitchVertical = 0.02;
        q.ModuleNumberVertical = 4;
        // The fields are written directly because SetTrackingType would also move the base, and
        // only the computed clearance matters here.
        q.TrackingType = c.type;
        q.TrackingSetting = c.setting;
        q.TrackingBasicPos = c.position;
        q.TrackingDetailPosY = c.posY;
        EXPECT_NEAR(q.GetTrackingClearance(), c.clearance, kEps)
            << c.type << " " << c.setting << " " << c.position;
    }
}

TEST(Panel, ModuleFromTheDatabaseFollowsTheOrientation) {
    const Tpv db = SampleDatabase();
    Tpanel p;
    // The closure refers to db, which is declared before the panel and so outlives it.
    p.ModuleDatabaseCallback = [&db](Tpv& out) { out = db; };
    // Choosing a maker also chooses a model and takes over its size, so no second call is needed
    // to get a usable module.
    p.SetModuleMaker("Acme");
    EXPECT_EQ(p.GetModuleMaker(), "Acme");
    EXPECT_EQ(p.GetModuleModelNumber(), "A-100");
    EXPECT_TRUE(p.Module.Valid);
    EXPECT_NEAR(p.ModuleWidth, 1.6, kEps); // landscape: the long side along the row
    EXPECT_NEAR(p.ModuleHeight, 1.0, kEps);

    p.SetModuleOrientation(TATE);
    EXPECT_NEAR(p.ModuleWidth, 1.0, kEps);
    EXPECT_NEAR(p.ModuleHeight, 1.6, kEps);

    p.SetModuleModelNumber("A-200");
    EXPECT_EQ(p.GetModuleModelNumber(), "A-200");
    // The size of the new model is taken in the current upright orientation, so the short side is
    // the width.
    EXPECT_NEAR(p.ModuleWidth, 1.1, kEps);

    // Not of this maker, not valid, or unknown maker: nothing changes.
    p.SetModuleModelNumber("B-1");
    p.SetModuleMaker("Nobody");
    EXPECT_EQ(p.GetModuleMaker(), "Acme");
    EXPECT_EQ(p.GetModuleModelNumber(), "A-200");

    // The first valid record of a maker.
    p.SetModuleMaker("Brite");
    EXPECT_EQ(p.GetModuleModelNumber(), "B-1");
    EXPECT_NEAR(p.ModuleHeight, 1.2, kEps);
}

TEST(Panel, OrientationOfAModuleMissingFromTheDatabaseTurnsItsSize) {
    Tpanel p; // no database closure: the database is empty
    p.Module.Maker = "Gone";
    p.Module.Model = "G-1";
    p.ModuleWidth = 1.6;
    p.ModuleHeight = 1.0;
    // With no record to read the size from, the setter swaps the stored width and height. It may
    // do so only when the orientation really changes, or a repeated call would turn the module
    // back.
    p.SetModuleOrientation(TATE);
    EXPECT_EQ(p.ModuleOrientation, TATE);
    EXPECT_NEAR(p.ModuleWidth, 1.0, kEps);
    EXPECT_NEAR(p.ModuleHeight, 1.6, kEps);
    p.SetModuleOrientation(TATE); // no turn: no change
    EXPECT_NEAR(p.ModuleWidth, 1.0, kEps);
    // A value outside the enumeration is ignored, and the last valid orientation remains.
    p.SetModuleOrientation(static_cast<TModuleOrientation>(7));
    EXPECT_EQ(p.ModuleOrientation, TATE);
}

TEST(Panel, DefaultShape) {
    Tpanel empty;
    empty.SetDefaultShape();
    EXPECT_EQ(empty.ModuleNumberHorizontal, 8);
    EXPECT_EQ(empty.ModuleNumberVertical, 6);
    // With an empty database the default shape falls back to a placeholder module. The grid is
    // still 8 by 6, but the array width stays 0.
    EXPECT_EQ(empty.GetModuleMaker(), "sample");
    EXPECT_EQ(empty.GetModuleModelNumber(), "sample_1");
    EXPECT_EQ(empty.ArrayWidth, 0.0);

    const Tpv db = SampleDatabase();
    Tpanel p;
    p.ModuleDatabaseCallback = [&db](Tpv& out) { out = db; };
    // The pitches have to be set before the default shape, because the array size is worked out
    // from module size plus pitch: 8 * (1.6 + 0.02) = 12.96 wide and 6 * (1.0 + 0.02) = 6.12 deep.
    p.PitchHorizontal = 0.02;
    p.PitchVertical = 0.02;
    p.SetDefaultShape();
    EXPECT_EQ(p.GetModuleMaker(), "Acme");
    EXPECT_EQ(p.GetModuleModelNumber(), "A-100");
    EXPECT_NEAR(p.ArrayWidth, 1.62 * 8, kEps);
    EXPECT_NEAR(p.ArrayDepth, 1.02 * 6, kEps);
    EXPECT_EQ(p.GetDefaultName(), "PV array");
}

TEST(Panel, PositionRotationAndHeights) {
    Tpanel p;
    p.SetPosition(TPoint3(3.0, 4.0, -2.0));
    // The stored y runs opposite to the one callers use, so the setter and the getter both reverse
    // it. Code that reads Position directly gets the reversed sign. A height below 0 ends at 0.
    EXPECT_EQ(p.Position.y, -4.0);
    EXPECT_EQ(p.GetPosition().y, 4.0);
    EXPECT_EQ(p.Z, 0.0);

    p.Rotate(TPoint3(0.0, 0.0, 90.0)); // about the origin by 90 degrees
    // A positive angle turns clockwise as callers see it: (3, 4) goes to (4, -3).
    EXPECT_NEAR(p.GetPosition().x, 4.0, kEps);
    EXPECT_NEAR(p.GetPosition().y, -3.0, kEps);
    EXPECT_NEAR(p.Direction, 90.0, kEps);
    p.RotateAbout(TPoint2(4.0, 0.0), -90.0);
    // Seen from the centre (4, 0) the array lies at (0, -3). Turning it back by 90 degrees gives
    // (3, 0), hence (7, 0), and Direction returns to 0.
    EXPECT_NEAR(p.GetPosition().x, 7.0, kEps);
    EXPECT_NEAR(p.GetPosition().y, 0.0, kEps);
    EXPECT_NEAR(p.Direction, 0.0, kEps);

    Tpanel roof;
    roof.HostKind = 4;
    roof.SetPosition(TPoint3(3.0, 4.0, 5.0));
    // An array on a host does not take a position of its own, so the call leaves x at 0.
    EXPECT_EQ(roof.GetPosition().x, 0.0);

    Tpanel q;
    q.Z = 1.0;
    q.ArrayDepth = 2.0;
    q.Tilt = 30.0;
    // The base at 1.0 plus the rise of the sloping depth, 2.0 * sin(30 degrees) = 1.0.
    EXPECT_NEAR(q.GetTopHeight(), 2.0, kEps);
}

TEST(Panel, CircuitAreas) {
    Tpanel p;
    MakeRectangle(p, 3, 2);
    p.Cell(0).CircuitIndex = 1;
    p.Cell(1).CircuitIndex = 1;
    p.Cell(4).CircuitIndex = 1;
    // The grid has 3 * 2 = 6 modules, cells 0 to 5, so this cell must not add to the circuit's
    // area.
    p.Cell(6).CircuitIndex = 1; // beyond the module count
    p.AssignModuleGrid();
    EXPECT_NEAR(p.GetCircuitArea(1), 3 * 1.6, kEps);
    // Of the three counted cells, one lies in row 1.
    EXPECT_NEAR(p.GetCircuitRowArea(1, 1), 1.6, kEps);
    EXPECT_EQ(p.GetCircuitArea(2), 0.0);
}

TEST(Panel, PlaneHeightOfAPlate) {
    Tplate plate;
    plate.SetPointCount(3);
    plate.SetPoint(0, TPoint3(0.0, 0.0, 1.0));
    plate.SetPoint(1, TPoint3(1.0, 0.0, 1.0));
    plate.SetPoint(2, TPoint3(0.0, 2.0, 2.0));
    // The three points describe z = 1 + y / 2, so y = 1 gives 1.5 and x has no influence.
    EXPECT_NEAR(Tpanel::GetPlaneZ(5.0, 1.0, plate), 1.5, kEps);
    plate.SetPoint(2, TPoint3(2.0, 0.0, 7.0)); // a vertical plane: no z part
    // A vertical plane has no single height at a point. The result is then 1.0, the height of the
    // first point, instead of a division by zero.
    EXPECT_EQ(Tpanel::GetPlaneZ(5.0, 1.0, plate), 1.0);
}

TEST(Panel, SeatingOnAFaceTakesItsTiltAndDirection) {
    for (const double direction : {0.0, 30.0, -120.0}) {
        Tpanel source;
        MakeRectangle(source, 2, 1);
        source.SetDirection(direction);
        source.SetTilt(25.0);
        // The plates exist only after this call, and plate 0 is the face the second array is
        // seated on.
        source.MakePlates(0, nullptr);
        Tpanel seated;
        seated.SetOrientationFromPlate(source.Plates[0]);
        EXPECT_NEAR(seated.Tilt, 25.0, 1e-9) << direction;
        // The difference is folded before the comparison, so directions a whole turn apart count
        // as equal.
        EXPECT_NEAR(NormalizeDegrees(seated.Direction - direction, 1), 0.0, 1e-9) << direction;
    }
}

TEST(Panel, TiltExtensionOrientation) {
    Tpanel p;
    p.AzimuthOffsetCallback = [] { return 7.0; };
    p.SetDirection(20.0);
    p.SetTilt(30.0);
    const double azimuth = p.GetAzimuth();
    const double tilt = p.GetSurfaceTilt();
    p.TiltExtension = true;
    // The relative angles have not been set, so switching the extension on must not turn the
    // surface.
    EXPECT_NEAR(p.GetAzimuth(), azimuth, 1e-9);
    EXPECT_NEAR(p.GetSurfaceTilt(), tilt, 1e-9);

    // Level base: the relative direction turns the azimuth.
    Tpanel level;
    level.TiltExtension = true;
    level.RelativeTilt = 20.0;
    level.RelativeDirection = 30.0;
    EXPECT_NEAR(level.GetSurfaceTilt(), 20.0, 1e-9);
    EXPECT_NEAR(level.GetAzimuth(), 30.0, 1e-9);
}

TEST(Panel, RelativeAnglesForAWantedOrientationInvertTheExtension) {
    // The fixed seed repeats the same 200 cases on each run, so a failing k can be looked at
    // again.
    std::mt19937 random(12);
    std::uniform_real_distribution<double> direction(-179.0, 179.0);
    // Both tilt ranges keep away from 0, where a level face has no direction that could be
    // recovered.
    std::uniform_real_distribution<double> tilt(1.0, 89.0);
    std::uniform_real_distribution<double> relativeTilt(1.0, 179.0);
    for (int k = 0; k < 200; ++k) {
        Tpanel p;
        p.AzimuthOffsetCallback = [] { return -12.0; };
        p.SetDirection(direction(random));
        p.SetTilt(tilt(random));
        const double rd = direction(random);
        const double rt = relativeTilt(random);
        const auto [azimuth, surfaceTilt] = p.ComputeExtendedOrientation(rd, rt);
        // A normal within 0.0004 of the north-south plane has its direction
        // snapped onto it, which no inverse can undo.
        const double fromSouth = std::fabs(NormalizeDegrees(azimuth + 12.0, 1));
        if (fromSouth < 0.1 || fromSouth > 179.9) {
            continue;
        }
        const auto [backDirection, backTilt] = p.GetRelativeAnglesFor(azimuth, surfaceTilt);
        EXPECT_NEAR(backTilt, rt, 1e-7) << k;
        // The direction comes back up to whole turns, so the difference is folded first.
        EXPECT_NEAR(NormalizeDegrees(backDirection - rd, 1), 0.0, 1e-6) << k;
    }
}

TEST(Panel, AssignCopiesAllButTheCellsVisibleFlag) {
    Tpanel source;
    MakeRectangle(source, 3, 2);
    source.Name = "South";
    source.SetTilt(25.0);
    source.HostId = 7;
    source.FreeRowModules[3] = 5;
    source.TrackingLimits.Sixth = 0.25;
    source.Module = MakeModule("Acme", "A-1", 1.0, 2.0);
    source.Cell(2).StringIndex = 4;
    source.Cell(2).EnsureSampleGrid()[7] = 1;
    // Differs from the value a new panel has, which shows below that the copy did not take it
    // over.
    source.ModuleCellsVisible = false;
    source.AzimuthOffsetCallback = [] { return 3.0; };
    Tpanel copy(source);
    EXPECT_EQ(copy.Name, "South");
    EXPECT_EQ(copy.Tilt, 25.0);
    EXPECT_EQ(copy.HostId, 7);
    EXPECT_EQ(copy.FreeRowModules[3], 5);
    EXPECT_EQ(copy.TrackingLimits.Sixth, 0.25);
    EXPECT_EQ(copy.Module.Model, "A-1");
    EXPECT_EQ(copy.Cell(2).StringIndex, 4);
    // Fatal, because the next line reads an element of the grid.
    ASSERT_TRUE(copy.Cell(2).SampleGrid);
    EXPECT_EQ(copy.Cell(2).SampleGrid[7], 1);
    EXPECT_TRUE(copy.ModuleCellsVisible);
    EXPECT_EQ(copy.GetAzimuthOffset(), 3.0);

    // Resets the stored values, including the cells: the sample grid is dropped and HostId goes
    // back to -1, meaning no host. The closure is a link to the surroundings and not part of the
    // shape, so it survives.
    copy.SetDefault(nullptr);
    EXPECT_EQ(copy.GetAzimuthOffset(), 3.0); // the azimuth closure stays
    EXPECT_EQ(copy.ModuleNumberHorizontal, 0);
    EXPECT_EQ(copy.HostId, -1);
    EXPECT_FALSE(copy.Cell(2).SampleGrid);
    EXPECT_EQ(copy.ColorReflectedLight, 0x00FFFFu);

    TColorSetting colours;
    copy.IsOwnColor = true;
    copy.SetDefaultColor(&colours);
    // Taking the default colours also withdraws the mark for own colours, so the flag and the
    // colours agree.
    EXPECT_FALSE(copy.IsOwnColor);
    EXPECT_EQ(copy.ColorMain, colours.Panel);
    EXPECT_EQ(copy.ColorOfFrame, colours.PanelFrame);
}

}  // namespace model_panel_test_file
