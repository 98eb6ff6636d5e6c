/*
 * Checks an area laid on a face of a building. SetFromFace derives a plane frame from the face (an
 * origin, two axes and a normal) and keeps the face's outline in plane coordinates;
 * MakeCheckPlates turns the outlines back into plates in space, and DrawName writes the name at
 * the area's middle. The frame counts y to the north while plates hold y negated, so points change
 * sign between the two. The record tests put bytes into the fixture's file, read them as areas and
 * compare what is written again.
 */
#include "model/hanshamoni.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/palette.h"
#include "core/programstate.h"
#include "core/recordingcanvas.h"
#include "geometry/plate.h"
#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

namespace model_hanshamoni_test_file {

using namespace BuildTest;

namespace {

// A face from points in the user frame (y north); the plate holds y negated.
Tplate Face(std::initializer_list<TPoint3> user, int serial = 3) {
    Tplate face;
    // The number of points is set first, as SetPoint stores each one by its index.
    face.SetPointCount(static_cast<int32_t>(user.size()));
    int i = 0;
    for (const TPoint3& p : user) {
        face.SetPoint(i++, TPoint3(p.x, -p.y, p.z));
    }
    face.serial = serial;
    return face;
}

// The text in what names the vector in the failure message, since the line reported is the same
// for every call.
void ExpectNear(const TPoint3& got, const TPoint3& want, const char* what, double tol = 1e-12) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// A file that cannot be opened gives an empty string and no error, so a test that needs the bytes
// has to check for that.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CheckAreaRecord : public TRecordFile {
protected:
    // Writes the area through the fixture's file and gives back the raw bytes. A test that
    // compares them with its input needs its own copy of that input.
    std::string Written(const Thansha_moni& area) {
        RoundTrip([&](HBINFILE out) { area.Write(out); });
        return ReadRaw();
    }
};

} // namespace

TEST(CheckArea, NewAreaHasTheFrameOfAWallFacingSouth) {
    Thansha_moni a;
    EXPECT_EQ(a.GetCadType(), 8);
    // The three vectors belong together: u x v = (1, 0, 0) x (0, 0, 1) = (0, -1, 0), the normal to
    // the south.
    ExpectNear(a.AxisU, TPoint3(1, 0, 0), "u");
    ExpectNear(a.AxisV, TPoint3(0, 0, 1), "v");
    ExpectNear(a.Normal, TPoint3(0, -1, 0), "normal");
    // An area that lies on no face yet has -1 in all its references to a host.
    EXPECT_EQ(a.HostSerial, -1);
    EXPECT_EQ(a.HostKind, -1);
    EXPECT_EQ(a.HostIndex, -1);
    EXPECT_EQ(a.FaceIndex, -1);
    EXPECT_FALSE(a.FacePlate);
    TColorSetting scheme;
    a.SetDefaultColor(&scheme);
    EXPECT_EQ(a.ColorMain, scheme.ReflectArea);
    EXPECT_EQ(a.ColorMainShade, scheme.ReflectAreaShade);
    // Without a scheme the colour becomes 0; the one set before is not kept.
    a.SetDefaultColor(nullptr);
    EXPECT_EQ(a.ColorMain, 0u);
}

TEST(CheckArea, AFaceInTheXZPlaneGivesTheDefaultPlane) {
    Thansha_moni a;
    // The wall at y = 2, seen from the south.
    ASSERT_TRUE(a.SetFromFace(Face({{1, 2, 0}, {1, 2, 3}, {5, 2, 3}, {5, 2, 0}}, 9), 37.0));
    // The angle of 37 leaves no trace: a vertical face takes u level and v upwards, whatever angle
    // is given.
    ExpectNear(a.AxisU, TPoint3(1, 0, 0), "u");
    ExpectNear(a.AxisV, TPoint3(0, 0, 1), "v");
    ExpectNear(a.Normal, TPoint3(0, -1, 0), "normal");
    ExpectNear(a.Origin, TPoint3(1, 2, 0), "origin");
    // Plane coordinates count from the origin (1, 2, 0) along u and v, so the corner (5, 2, 3)
    // becomes (5 - 1, 3 - 0) = (4, 3).
    ASSERT_EQ(a.FaceOutline.size(), 4u);
    EXPECT_EQ(a.FaceOutline[0], TPoint2(0, 0));
    EXPECT_EQ(a.FaceOutline[1], TPoint2(0, 3));
    EXPECT_EQ(a.FaceOutline[2], TPoint2(4, 3));
    // The area to check starts with as many corners as the face has; a test that wants a smaller
    // one sets CheckOutline afterwards.
    EXPECT_EQ(a.CheckOutline.size(), 4u);
    EXPECT_EQ(a.HostSerial, 9);
}

TEST(CheckArea, AnUpwardFaceTakesItsAxesFromTheAngle) {
    for (const auto& [angle, u, v] :
         {std::tuple{0.0, TPoint3(1, 0, 0), TPoint3(0, 1, 0)},
          std::tuple{90.0, TPoint3(0, 1, 0), TPoint3(-1, 0, 0)}}) {
        // A level face has no upward direction to follow, so the angle turns the axes about the
        // normal. At 90 degrees u goes from east to north and v from north to west.
        Thansha_moni a;
        ASSERT_TRUE(a.SetFromFace(Face({{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}}), angle));
        ExpectNear(a.Normal, TPoint3(0, 0, 1), "normal");
        ExpectNear(a.AxisU, u, "u");
        ExpectNear(a.AxisV, v, "v");
    }
    // The start: the smallest u, of two such points the one with the smaller v.
    Thansha_moni a;
    ASSERT_TRUE(a.SetFromFace(Face({{1, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}}), 0.0));
    // Both (0, 0) and (0, 1) have u = 0, so the outline starts at the first, the third point
    // given. The points after it keep their order round the face.
    EXPECT_EQ(a.FaceOutline[0], TPoint2(0, 0));
    EXPECT_EQ(a.FaceOutline[1], TPoint2(0, 1));
}

TEST(CheckArea, DegenerateFacesChangeNothing) {
    Thansha_moni a;
    a.Name = "kept";
    // Two points and three points on one line span no plane, so there is no normal to build a
    // frame from. SetFromFace then returns false and leaves the area as it was.
    EXPECT_FALSE(a.SetFromFace(Face({{0, 0, 0}, {1, 0, 0}}), 0.0));
    EXPECT_FALSE(a.SetFromFace(Face({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0.0));
    EXPECT_TRUE(a.FaceOutline.empty());
    EXPECT_EQ(a.HostSerial, -1);
}

TEST(CheckArea, PlatesLieOnTheFaceAndJustInFrontOfIt) {
    Thansha_moni a;
    ASSERT_TRUE(a.SetFromFace(Face({{1, 2, 0}, {1, 2, 3}, {5, 2, 3}, {5, 2, 0}}, 9), 0.0));
    // A square of 1 m inside the face of 4 by 3, so the two plates cannot be mistaken for each
    // other.
    a.CheckOutline = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    TColorSetting scheme;
    a.MakeCheckPlates(4, &scheme);
    ASSERT_TRUE(a.FacePlate);
    EXPECT_EQ(a.FacePlate->GetPointCount(), 4);
    EXPECT_EQ(a.FacePlate->kind, 12);
    EXPECT_EQ(a.FacePlate->color, PaletteColor(15));
    EXPECT_EQ(a.FacePlate->shadeColor, PaletteColor(7));
    // The corner (5, 2, 3) of the user frame in stored form, exactly on the face: the face's own
    // plate is not lifted.
    ExpectNear(a.FacePlate->points[2], TPoint3(5, -2, 3), "face corner");
    ASSERT_EQ(a.PlateCount, 1);
    const Tplate& plate = a.Plates[0];
    EXPECT_EQ(plate.kind, 12);
    EXPECT_EQ(plate.serial, 4);
    // The check plate carries two serials: its own, 4, from the call, and that of the face it lies
    // on, 9.
    EXPECT_EQ(plate.hostSerial, 9);
    EXPECT_EQ(plate.color, scheme.ReflectArea);
    EXPECT_EQ(plate.GetPointCount(), 4);
    // 0.4 mm towards the south (stored y grows), on the face's own corners.
    for (int i = 0; i < 4; ++i) {
        // The normal points to user y = -1, so the lift takes user y from 2 to 1.9996, which is
        // stored as -1.9996. Without it the check plate would lie in the same plane as the face.
        EXPECT_NEAR(plate.points[static_cast<std::size_t>(i)].y, -2.0 + 0.0004, 1e-12);
    }
    // The area's own colour counts only with this flag set; before, the plate took the scheme's.
    a.IsOwnColor = true;
    a.ColorMain = 0x0000FF;
    a.MakeCheckPlates(4, &scheme);
    EXPECT_EQ(a.Plates[0].color, 0x0000FFu);

    // Three points on a line make no plate and clear the old one.
    a.CheckOutline = {{0, 0}, {1, 1}, {2, 2}};
    a.MakeCheckPlates(4, &scheme);
    EXPECT_EQ(a.PlateCount, 0);
    // The face's plate does not depend on the check outline and is still made.
    EXPECT_TRUE(a.FacePlate);
}

TEST(CheckArea, CopiesTakeTheGeometryAndADeepFacePlateButNoPlates) {
    Thansha_moni a;
    ASSERT_TRUE(a.SetFromFace(Face({{1, 2, 0}, {1, 2, 3}, {5, 2, 3}, {5, 2, 0}}, 9), 0.0));
    a.Name = "B1_01";
    a.NameVisible = true;
    a.HostKind = 0;
    a.HostIndex = 2;
    a.ColorMain = 0x123456;
    a.Id = 5;
    a.MakeCheckPlates(1, nullptr);
    Thansha_moni b(a);
    EXPECT_EQ(b.Name, "B1_01");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.FaceOutline, a.FaceOutline);
    ExpectNear(b.Origin, a.Origin, "origin");
    EXPECT_EQ(b.HostKind, 0);
    EXPECT_EQ(b.HostIndex, 2);
    EXPECT_EQ(b.ColorMain, 0x123456u);
    // The copy is a new object and does not take over the Id. Its plates have to be made again as
    // well.
    EXPECT_EQ(b.Id, -1);
    EXPECT_EQ(b.PlateCount, 0);
    ASSERT_TRUE(b.FacePlate);
    // Each area has a face plate of its own, so changing or dropping one leaves the other alone.
    EXPECT_NE(b.FacePlate.get(), a.FacePlate.get());
    EXPECT_EQ(b.FacePlate->GetPointCount(), 4);
    Thansha_moni none;
    // Assigning an area without a face plate also removes the one b had.
    b = none;
    EXPECT_FALSE(b.FacePlate);
    b.MakeCheckPlates(1, nullptr);
    EXPECT_EQ(b.PlateCount, 0);
}

// Against the face itself: mapping the outline back into the world gives the
// face's own points in its own order, over random planar faces.
TEST(CheckArea, PlaneFrameMapsTheOutlineBackOntoTheFaceOverRandomCases) {
    // The fixed seed repeats the same faces in each run, so a failing n can be looked at again.
    std::mt19937 random(8);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> size(0.5, 10.0);
    for (int n = 0; n < 300; ++n) {
        // A convex polygon in a random plane through a random point.
        // One draw a statement: a call's arguments are in no set order.
        const double nx = unit(random);
        const double ny = unit(random);
        TPoint3 normal(nx, ny, unit(random));
        // A very short vector is passed over rather than normalised; such a round tests nothing.
        if (normal.Length() < 0.1) {
            continue;
        }
        normal.Normalize();
        // The cross product needs a second direction well away from the normal. The z axis serves
        // until the normal is nearly vertical, from 0.9 on the x axis does; with parallel vectors
        // the product would be zero and could not be normalised.
        TPoint3 e1 = VectorCross(normal, std::fabs(normal.z) < 0.9 ? TPoint3(0, 0, 1)
                                                                   : TPoint3(1, 0, 0));
        e1.Normalize();
        // Already of length 1, being the product of two unit vectors at right angles.
        const TPoint3 e2 = VectorCross(normal, e1);
        const double ox = 10 * unit(random);
        const double oy = 10 * unit(random);
        const TPoint3 centre(ox, oy, 10 * unit(random));
        // Runs from 3 to 8 corners as n goes up.
        const int corners = 3 + n % 6;
        const double r = size(random);
        Tplate face;
        face.SetPointCount(corners);
        std::vector<TPoint3> user;
        for (int k = 0; k < corners; ++k) {
            // Corners at equal steps on a circle lie in one plane and form a convex polygon,
            // whatever r and corners are.
            const double a = 2.0 * 3.141592653589793 * k / corners;
            user.push_back(centre + e1 * (r * std::cos(a)) + e2 * (r * std::sin(a)));
            face.SetPoint(k, TPoint3(user.back().x, -user.back().y, user.back().z));
        }
        Thansha_moni area;
        ASSERT_TRUE(area.SetFromFace(face, 30.0)) << n;
        EXPECT_NEAR(VectorDot(area.AxisU, area.AxisV), 0.0, 1e-9) << n;
        EXPECT_NEAR(VectorDot(area.AxisU, area.Normal), 0.0, 1e-9) << n;
        EXPECT_NEAR(area.AxisU.Length(), 1.0, 1e-9) << n;
        EXPECT_NEAR(area.AxisV.Length(), 1.0, 1e-9) << n;
        // Only the line of the normal is compared. The drawn normal does not say which side
        // SetFromFace takes as the front, so the sign is left open.
        EXPECT_NEAR(std::fabs(VectorDot(area.Normal, normal)), 1.0, 1e-9) << n;
        ASSERT_EQ(area.FaceOutline.size(), static_cast<std::size_t>(corners));
        // Find where the outline starts, then compare in order.
        std::size_t start = corners;
        // PlaneToWorld gives points with y negated, as plates hold them, so they can be compared
        // with the face's points directly.
        const TPoint3 first = area.PlaneToWorld(area.FaceOutline[0], 0.0);
        for (int k = 0; k < corners; ++k) {
            if (first.Distance(face.points[static_cast<std::size_t>(k)]) < 1e-9) {
                start = static_cast<std::size_t>(k);
            }
        }
        // The value corners stands for not found, so this fails if the outline starts at no corner
        // of the face.
        ASSERT_LT(start, static_cast<std::size_t>(corners)) << n;
        for (int k = 0; k < corners; ++k) {
            const TPoint2& p = area.FaceOutline[static_cast<std::size_t>(k)];
            // No coordinate is negative, since the origin takes the smallest u and the smallest v
            // of the face. These may come from two different corners.
            EXPECT_GE(p.x, -1e-9) << n;
            EXPECT_GE(p.y, -1e-9) << n;
            const TPoint3 world = area.PlaneToWorld(p, 0.0);
            // The index wraps round: with start 2 of 4 corners the outline is compared with points
            // 2, 3, 0 and 1.
            EXPECT_LT(world.Distance(face.points[(start + k) % corners]), 1e-9) << n << " " << k;
            // The lifted point lies kLift in front of the plane.
            const TPoint3 lifted = area.PlaneToWorld(p, Thansha_moni::kLift);
            EXPECT_NEAR(lifted.Distance(world), Thansha_moni::kLift, 1e-12) << n;
        }
    }
}

TEST_F(CheckAreaRecord, CurrentRecordReadsBackToTheSameBytes) {
    const std::string bytes = Fixture("checkarea.bin");
    // Without this a missing fixture would show up only as a failed read further down.
    ASSERT_FALSE(bytes.empty());
    WriteRaw(bytes);
    Thansha_moni a;
    a.Reset(nullptr);
    ASSERT_EQ(a.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(a.Name, "B1_01");
    EXPECT_TRUE(a.NameVisible);
    EXPECT_EQ(a.CheckOutline.size(), 3u);
    EXPECT_EQ(a.FaceOutline.size(), 4u);
    ExpectNear(a.Origin, TPoint3(2, 3, 0), "origin");
    EXPECT_TRUE(a.IsOwnColor);
    EXPECT_EQ(a.ColorMain, 0x0000FFu);
    EXPECT_EQ(a.HostSerial, 4);
    EXPECT_EQ(a.HostKind, 0);
    EXPECT_EQ(a.HostIndex, 1);
    EXPECT_EQ(a.FaceIndex, 2);
    // Equal bytes show more than equal fields: the sections come out in the same order and with
    // the same lengths as they were read.
    EXPECT_EQ(Written(a), bytes);
}

TEST_F(CheckAreaRecord, OlderRecordTakesItsColoursWithoutTheOwnColourFlag) {
    WriteRaw(Fixture("checkarea_old.bin"));
    Thansha_moni a;
    // Set beforehand, so that the false found afterwards shows that Read cleared it.
    a.IsOwnColor = true;
    ASSERT_EQ(a.Read(OpenRead()), TReadResult::Ok);
    EXPECT_FALSE(a.IsOwnColor);
    EXPECT_EQ(a.ColorMain, 0x00FF00u);
    EXPECT_EQ(a.ColorMainShade, 0x008000u);
    EXPECT_EQ(a.Name, "old");
    EXPECT_FALSE(a.NameVisible);
    EXPECT_EQ(a.CheckOutline.size(), 3u);
    // The unknown section is passed over by its length.
    EXPECT_EQ(a.HostSerial, 9);
    EXPECT_EQ(a.HostIndex, 3);
}

TEST_F(CheckAreaRecord, CountsAreLimitedToTheirSectionAndDamageChangesNothing) {
    // A count of 1000 over two points: the two are read.
    WriteRaw(Section(3, Le32(1000) + Dbl(1) + Dbl(2) + Dbl(3) + Dbl(4)) + Section(4, Le32(-5)) +
             End());
    Thansha_moni a;
    ASSERT_EQ(a.Read(OpenRead()), TReadResult::Ok);
    // A point takes two doubles, 16 bytes. The section has 32 bytes after its count, so two points
    // are read whatever the count says.
    ASSERT_EQ(a.CheckOutline.size(), 2u);
    EXPECT_EQ(a.CheckOutline[1], TPoint2(3, 4));
    // A negative count gives an empty outline and is not treated as damage.
    EXPECT_TRUE(a.FaceOutline.empty());

    // A section beyond the file.
    WriteRaw(Section(2, Le32(1) + RecordBytes::Fixed("x", 101)) + Le32(3) + Le32(400) + Le32(1));
    // The first section, with the name, is whole; the next claims 400 bytes where 4 are left. The
    // name must not reach the area even so, which means that Read takes over its values only once
    // all of them are in.
    Thansha_moni b;
    b.Name = "kept";
    HBINFILE in = OpenRead();
    EXPECT_EQ(b.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(b.Name, "kept");
}

TEST_F(CheckAreaRecord, ListsReadTheirCountOfRecordsOrNothing) {
    const std::string one = Fixture("checkarea.bin");
    WriteRaw(Le32(2) + one + one + "tail");
    TCheckAreas areas;
    HBINFILE in = OpenRead();
    ASSERT_EQ(ReadCheckAreas(in, areas), TReadResult::Ok);
    // Reading stops after the two records counted, and the four bytes of "tail" are left for
    // whatever follows the list.
    EXPECT_EQ(BinRemaining(in), 4);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].Name, "B1_01");
    int32_t written = 0;
    RoundTrip([&](HBINFILE out) { written = WriteCheckAreas(out, areas); });
    EXPECT_EQ(ReadRaw(), Le32(2) + one + one);
    // WriteCheckAreas returns the bytes written: 4 for the count and the two records.
    EXPECT_EQ(static_cast<std::size_t>(written), 4 + 2 * one.size());

    for (const std::string& bytes :
         {Le32(-1), Le32(3) + End(), Le32(1) + Le32(2) + Le32(999), std::string("\x01", 1)}) {
        // The four in turn: a negative count, a count of 3 with the end of a single record, a
        // section running past the file, and a file too short to hold a count.
        WriteRaw(bytes);
        in = OpenRead();
        EXPECT_EQ(ReadCheckAreas(in, areas), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(in));
        // Still the two areas of the good list above.
        EXPECT_EQ(areas.size(), 2u);
    }
}

// Every record holds at least its end section (8 bytes): a list of n areas
// of nothing but their ends is read whole, and a count one beyond what the
// bytes left can hold is refused before any record is read.
TEST_F(CheckAreaRecord, ListCountsAtTheRoomOfTheirEndSections) {
    struct TCase {
        int32_t count;
        int ends;
        bool read;
    };
    for (const TCase c : {TCase{1, 1, true}, TCase{3, 3, true}, TCase{2, 1, false},
                          TCase{4, 3, false}}) {
        // The list is its count of 4 bytes and 8 for each end. A count of 4 needs 32 bytes after
        // it, and three ends give only 24.
        std::string bytes = Le32(c.count);
        for (int i = 0; i < c.ends; ++i) {
            bytes += End();
        }
        WriteRaw(bytes);
        TCheckAreas areas(1);
        areas[0].Name = "kept";
        HBINFILE in = OpenRead();
        EXPECT_EQ(ReadCheckAreas(in, areas) == TReadResult::Ok, c.read) << c.count;
        EXPECT_EQ(areas.size(), c.read ? static_cast<std::size_t>(c.count) : 1u) << c.count;
        // A refused list has had its count read and nothing more, so all the ends are still there.
        EXPECT_EQ(BinRemaining(in), c.read ? 0 : 8 * c.ends) << c.count;
        if (!c.read) {
            EXPECT_EQ(areas[0].Name, "kept");
        }
    }
}

TEST(CheckArea, NamesAreDrawnOnlyInTheReflectionEdition) {
    TRecordingCanvasBackend surface;
    TCanvas canvas(&surface);
    TNameLabelView view;
    view.canvas = &canvas;
    // With these values a point lands at (100 + 2x, 200 - 2z).
    view.scaleX = 2; // front view: view x = x, view y = z
    view.scaleY = -2;
    view.offsetX = 100;
    view.offsetY = 200;
    view.fontHeight = 12;
    Thansha_moni a;
    a.CheckOutline = {{0, 0}, {1, 0}, {1, 1}};
    a.NameVisible = true;
    a.Name = "B1_01";
    a.DrawName(view);
    EXPECT_TRUE(surface.calls.empty());
    // EditionCode is shared by the whole program. It is put back right after the call and before
    // the checks, so a failing ASSERT cannot leave it changed for other tests.
    EditionCode = 6;
    a.DrawName(view);
    EditionCode = 0;
    const auto texts = surface.Of(TCanvasCall::Text);
    // Guards the calls of back() below, which must not be made on an empty list.
    ASSERT_FALSE(texts.empty());
    // The mean (2/3, 0, 1/3): (4/3 + 100.5 - 2 * 5, -2/3 + 200.5 - 8).
    EXPECT_EQ(texts.back().text, "B1_01");
    // The fractions are dropped: 91.83 becomes 91 and 191.83 becomes 191.
    EXPECT_EQ(texts.back().points[0].x, 91);
    EXPECT_EQ(texts.back().points[0].y, 191);
}

} // namespace model_hanshamoni_test_file
