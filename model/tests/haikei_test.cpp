/*
 * Exercises THaikei, a set of coloured faces that is placed in space, turned into plates and saved
 * as a tagged record. SetFaces takes the corners in the DXF frame, negates y, merges fitting
 * neighbours and builds the plates; the bias, turn and rotation setters move the plates while the
 * stored faces stay as they are. The record tests compare sets through the bytes that Write
 * produces and check what a Read leaves behind when the input is cut or damaged.
 */
#include "model/haikei.h"

#include "cadimport/cad3dface.h"
#include "core/colorsetting.h"
#include "core/tests/recordbytes.h"
#include "core/tests/scratchfile.h"
#include "platform/codec.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace model_haikei_test_file {

namespace {

using RecordBytes::Le32;
using RecordBytes::Section;

// Takes four corners as a DXF face has them; for a triangle the caller repeats the third corner as
// the fourth.
T3Dface HaikeiFace(TPoint3 a, TPoint3 b, TPoint3 c, TPoint3 d, TColor color = 0x00FF00) {
    T3Dface face;
    face.SetCorner(0, a);
    face.SetCorner(1, b);
    face.SetCorner(2, c);
    face.SetCorner(3, d);
    face.Color = color;
    return face;
}

// A unit square on the ground with its corner at (x, y), as the DXF gives it.
T3Dface HaikeiSquare(double x, double y, double z, TColor color = 0x00FF00) {
    return HaikeiFace({x, y, z}, {x + 1, y, z}, {x + 1, y + 1, z}, {x, y + 1, z}, color);
}

// A box of two quads: the top at height 3 and a wall.
THaikei HaikeiBoxSet() {
    // The faces span x from 0 to 2 and z from 0 to 3. They differ in direction and in colour, so
    // they stay two faces.
    THaikei set;
    set.SetFaces({HaikeiSquare(0, 0, 3), HaikeiFace({0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}, 0x0000FF)});
    return set;
}

// The scratch file is new, so the position after Write is the length of the record. Equal results
// mean that two sets would be saved alike, which lets the tests compare whole sets at once.
std::string HaikeiBytes(const THaikei& set) {
    TScratchFile file;
    set.Write(file);
    const int32_t size = BinTell(file);
    file.Rewind();
    std::string bytes(static_cast<std::size_t>(size), '\0');
    BinReadRaw(file, bytes.data(), size);
    return bytes;
}

// The caller passes the set in, so it can look at what a failed Read left there. The file ends
// with this call; a test that needs the state of the handle has to open its own.
TReadResult HaikeiReadInto(THaikei& set, const std::string& bytes) {
    TScratchFile file;
    BinWriteRaw(file, bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Rewind();
    return set.Read(file);
}

TEST(Haikei, RotationAnglesDropWholeTurns) {
    struct TCase {
        double given;
        double stored;
    };
    // The sign is kept: -725 loses two turns of 360 and gives -5, not 355. A value already within
    // one turn, such as 359.5, is left as it is.
    for (const TCase c : {TCase{725, 5}, TCase{-725, -5}, TCase{360, 0}, TCase{359.5, 359.5},
                          TCase{-360.25, -0.25}}) {
        THaikei set = HaikeiBoxSet();
        set.SetRotationX(c.given);
        set.SetRotationY(c.given);
        set.SetRotationZ(c.given);
        EXPECT_DOUBLE_EQ(set.GetRotationX(), c.stored) << c.given;
        EXPECT_DOUBLE_EQ(set.GetRotationY(), c.stored) << c.given;
        EXPECT_DOUBLE_EQ(set.GetRotationZ(), c.stored) << c.given;
    }
}

TEST(Haikei, ColorModeOutsideItsRangeIsIgnored) {
    THaikei set;
    // Starting from 1 tells ignoring from clamping: a clamped 3 would give 2 and a clamped -1
    // would give 0.
    set.SetColorMode(1);
    set.SetColorMode(3);
    set.SetColorMode(-1);
    EXPECT_EQ(set.GetColorMode(), 1);
}

TEST(Haikei, RepeatedFourthCornerMakesATriangle) {
    THaikei set;
    // The second face is warped: the plane through its first three corners has z = 1 at (5, 1),
    // while the fourth corner lies at 4. It is still kept as one face of four points.
    set.SetFaces({HaikeiFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}),
                  HaikeiFace({5, 0, 0}, {6, 0, 1}, {6, 1, 2}, {5, 1, 4})});
    ASSERT_EQ(set.GetFaces().size(), 2u);
    EXPECT_EQ(set.GetFaces()[0].GetPointCount(), 3);
    EXPECT_EQ(set.GetFaces()[1].GetPointCount(), 4);
    // y is negated into the stored frame.
    EXPECT_EQ(set.GetFaces()[0].points[2].y, -1.0);
    // Plain colours on the faces select this mode without a call to SetColorMode.
    EXPECT_EQ(set.GetColorMode(), THaikei::kColorModeFaces);
    EXPECT_EQ(set.PlateCount, 2);
    EXPECT_EQ(set.Plates[0].kind, 11);
}

TEST(Haikei, CoplanarNeighboursMergeOnlyWithOneColour) {
    THaikei same;
    // The squares share the edge from (1, 0) to (1, 1) and have the same default colour, so they
    // become one face from x = 0 to 2.
    same.SetFaces({HaikeiSquare(0, 0, 0), HaikeiSquare(1, 0, 0)});
    ASSERT_EQ(same.GetFaces().size(), 1u);
    // The shared edge's ends lay on straight lines: a rectangle is left.
    EXPECT_EQ(same.GetFaces()[0].GetPointCount(), 4);
    EXPECT_DOUBLE_EQ(same.GetBottom(), 0.0);
    EXPECT_DOUBLE_EQ(same.BoxMax.x, 2.0);

    THaikei differ;
    // The squares lie as before, but a merged face could hold just one of the two colours.
    differ.SetFaces({HaikeiSquare(0, 0, 0, 0x00FF00), HaikeiSquare(1, 0, 0, 0x0000FF)});
    EXPECT_EQ(differ.GetFaces().size(), 2u);

    THaikei apart;
    // A step of 0.5 in z puts the squares in parallel planes, so they have no edge in common and
    // are not joined.
    apart.SetFaces({HaikeiSquare(0, 0, 0), HaikeiSquare(1, 0, 0.5)});
    EXPECT_EQ(apart.GetFaces().size(), 2u);
}

TEST(Haikei, ByLayerFacesAreWhiteAndTheLastFaceSetsTheMode) {
    THaikei set;
    // The order matters: with the by-layer face last, the set ends in the scheme mode although the
    // first face has a colour of its own. The gap from x = 1 to 5 keeps the two from being
    // neighbours.
    set.SetFaces({HaikeiSquare(0, 0, 0, 0x123456), HaikeiSquare(5, 0, 0, kColorByLayer)});
    EXPECT_EQ(set.GetColorMode(), THaikei::kColorModeScheme);
    EXPECT_EQ(set.GetFaces()[1].color, 0xFFFFFFu);
    // The shade is worked out from the white that replaced the by-layer mark, not from the mark
    // itself.
    EXPECT_EQ(set.GetFaces()[1].shadeColor, DarkenColor64(0xFFFFFF));
    // Mode 0 without a scheme: the faces' colours stay.
    EXPECT_EQ(set.Plates[0].color, 0x123456u);
    const TColorSetting scheme;
    set.MakePlates(4, &scheme);
    EXPECT_EQ(set.Plates[0].color, scheme.CadData);
    EXPECT_EQ(set.Plates[0].shadeColor, scheme.CadDataShade);
    // The number passed to MakePlates appears unchanged on the plate at index 1; it is not raised
    // by the index, which would give 5.
    EXPECT_EQ(set.Plates[1].serial, 4);
    set.SetColorMode(THaikei::kColorModeOwn);
    set.SetColor(0x010203);
    set.MakePlates(0, &scheme);
    EXPECT_EQ(set.Plates[1].color, 0x010203u);
    // Building plates in the other modes left the faces' own colours untouched, so switching back
    // brings 0x123456 out again.
    set.SetColorMode(THaikei::kColorModeFaces);
    set.MakePlates(0, &scheme);
    EXPECT_EQ(set.Plates[0].color, 0x123456u);
}

TEST(Haikei, TurnOfNinetyDegreesMovesStoredXOntoStoredY) {
    THaikei set;
    set.SetFaces({HaikeiFace({1, 0, 0}, {1, -1, 0}, {2, -1, 0}, {2, -1, 0})});
    // The setter rebuilds the plates itself; they are read below without a call to MakePlates.
    set.SetTurnAngle(90.0);
    const TPoint3& p = set.Plates[0].points[0]; // stored (1, 0)
    // With x = 1 and y = 0 the turn gives x' = cos 90° = 0 and y' = sin 90° = 1. The tolerance is
    // needed because the cosine of a rounded pi / 2 is not exactly 0.
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    EXPECT_EQ(set.GetTurnAngle(), 90.0);
}

TEST(Haikei, SetBottomPutsTheBottomThereAndKeepsTheCentreInPlan) {
    for (bool rotated : {false, true}) {
        THaikei set = HaikeiBoxSet();
        // Puts the bottom of the unrotated box at -7.5, so SetBottom really has to move it.
        set.SetBiasZ(-7.5);
        // Once the box is tilted its lowest point is no longer given by the stored z values and
        // the bias alone, so the bottom has to be taken from the rotated placement.
        if (rotated) {
            set.SetRotationX(30.0);
            set.SetRotationY(-20.0);
            set.SetRotationZ(75.0);
        }
        // Taken after the bias and the rotations, so the comparison below sees nothing but the
        // effect of SetBottom.
        const double cx = set.GetCenterX();
        const double cy = set.GetCenterY();
        set.SetBottom(0.0);
        EXPECT_NEAR(set.GetBottom(), 0.0, 1e-9) << rotated;
        EXPECT_NEAR(set.GetCenterX(), cx, 1e-9);
        EXPECT_NEAR(set.GetCenterY(), cy, 1e-9);
    }
}

TEST(Haikei, RotationAboutTheCentreKeepsTheCentre) {
    THaikei set = HaikeiBoxSet();
    const TPoint3 centre = set.GetCenter();
    // No base has been set, so the rotations go about the set's own centre. About a fixed point
    // elsewhere the centre would travel along with the faces.
    set.SetRotationX(40.0);
    set.SetRotationY(15.0);
    set.SetRotationZ(-65.0);
    EXPECT_NEAR(set.GetCenterX(), centre.x, 1e-9);
    EXPECT_NEAR(set.GetCenterY(), centre.y, 1e-9);
    EXPECT_NEAR(set.GetCenterZ(), centre.z, 1e-9);
    EXPECT_EQ(set.GetRotationBase().x, set.GetCenterX());
}

TEST(Haikei, MoveCenterToShiftsTheBias) {
    THaikei set = HaikeiBoxSet();
    const TPoint3 before = set.GetCenter();
    set.MoveCenterTo(TPoint3(10.0, -4.0, 2.0));
    EXPECT_NEAR(set.GetCenterX(), 10.0, 1e-12);
    EXPECT_NEAR(set.GetCenterY(), -4.0, 1e-12);
    // The bias starts at zero, so after the move it equals the way from the old centre to the new
    // one; the stored faces are not shifted.
    EXPECT_NEAR(set.GetBiasX(), 10.0 - before.x, 1e-12);
    // The base follows the centre until this is switched off, and then a base of one's own can
    // hold. Switching it on again gives the centre once more, by now near x = 10, and drops the 0
    // set here.
    set.SetBaseIsCenter(false);
    set.SetRotationBase(TPoint3(0.0, 0.0, 0.0));
    EXPECT_EQ(set.GetRotationBase().x, 0.0);
    set.SetBaseIsCenter(true);
    EXPECT_EQ(set.GetRotationBase().x, set.GetCenterX());
}

TEST(Haikei, ASetLeftWithoutFacesHasNoPlatesOrBox) {
    THaikei set = HaikeiBoxSet();
    ASSERT_GT(set.PlateCount, 0);
    // The set had plates before, so this shows that the old ones are removed. The bounds return to
    // 0 too, where BoxMax.x had been 2.
    set.SetFaces({});
    EXPECT_EQ(set.PlateCount, 0);
    EXPECT_TRUE(set.Plates.empty());
    EXPECT_EQ(set.GetBottom(), 0.0);
    EXPECT_EQ(set.BoxMax.x, 0.0);
    EXPECT_EQ(set.GetCenterX(), 0.0);
}

// The placement against one rotation matrix Rx(a) Ry(b) Rz(c) about the base.
TEST(Haikei, PropertyPlacementIsTurnShiftThenRotationAboutTheBase) {
    // The fixed seed repeats the same trials from run to run; the values drawn may differ between
    // standard libraries, as the distribution's method is left open by the standard.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    // The range goes beyond a full turn on purpose: the rotation setters drop whole turns, and the
    // angles below are therefore read back from the set.
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    for (int trial = 0; trial < 200; ++trial) {
        THaikei set;
        // The corners one after another: a call's arguments are in no set
        // order (a braced list's are).
        TPoint3 corners[4];
        for (TPoint3& c : corners) {
            c = TPoint3{coordinate(random), coordinate(random), coordinate(random)};
        }
        set.SetFaces({HaikeiFace(corners[0], corners[1], corners[2], corners[3])});
        // Has to be off for the random base to be used; otherwise the base would follow the
        // centre.
        set.SetBaseIsCenter(false);
        const TPoint3 rotationBase{coordinate(random), coordinate(random), coordinate(random)};
        set.SetRotationBase(rotationBase);
        set.SetBiasX(coordinate(random));
        set.SetBiasY(coordinate(random));
        set.SetBiasZ(coordinate(random));
        set.SetTurnAngle(angle(random));
        set.SetRotationX(angle(random));
        set.SetRotationY(angle(random));
        set.SetRotationZ(angle(random));

        const double d2r = std::numbers::pi / 180.0;
        const double t = set.GetTurnAngle() * d2r;
        const double a = set.GetRotationX() * d2r;
        const double b = set.GetRotationY() * d2r;
        const double c = set.GetRotationZ() * d2r;
        const double rx[3][3] = {{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}};
        const double ry[3][3] = {{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}};
        const double rz[3][3] = {{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}};
        double m[3][3] = {};
        double ryz[3][3] = {};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                for (int k = 0; k < 3; ++k) {
                    // This is Ry Rz, and the loop after it multiplies Rx from the left. A point is
                    // thus rotated about z first, then y, then x; rotations in space do not
                    // commute, so another order would give another placement.
                    ryz[i][j] += ry[i][k] * rz[k][j];
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                for (int k = 0; k < 3; ++k) {
                    m[i][j] += rx[i][k] * ryz[k][j];
                }
            }
        }
        // The face holds the stored corners, with y already negated, and the plate the placed
        // ones, so the two can be compared point by point.
        const Tplate& face = set.GetFaces()[0];
        const Tplate& plate = set.Plates[0];
        const TPoint3 base = set.GetRotationBase();
        for (int k = 0; k < face.GetPointCount(); ++k) {
            const TPoint3& p = face.points[static_cast<std::size_t>(k)];
            // The turn goes about the stored origin, then the bias is added, and the base is
            // subtracted so that the matrix rotates about it. With p = (1, 0, 0), a turn of 90 and
            // bias and base both (2, 0, 0) this gives (0, 1, 0); without rotation, adding the base
            // back yields (2, 1, 0).
            const double placed[3] = {std::cos(t) * p.x - std::sin(t) * p.y + set.GetBiasX() - base.x,
                                      std::sin(t) * p.x + std::cos(t) * p.y + set.GetBiasY() - base.y,
                                      p.z + set.GetBiasZ() - base.z};
            const double expected[3] = {
                m[0][0] * placed[0] + m[0][1] * placed[1] + m[0][2] * placed[2] + base.x,
                m[1][0] * placed[0] + m[1][1] * placed[1] + m[1][2] * placed[2] + base.y,
                m[2][0] * placed[0] + m[2][1] * placed[1] + m[2][2] * placed[2] + base.z};
            const TPoint3& q = plate.points[static_cast<std::size_t>(k)];
            EXPECT_NEAR(q.x, expected[0], 1e-9);
            EXPECT_NEAR(q.y, expected[1], 1e-9);
            EXPECT_NEAR(q.z, expected[2], 1e-9);
        }
    }
}

TEST(HaikeiRecord, RoundTripKeepsPlacementExactlyAndFacesInSinglePrecision) {
    // Code page 932 can hold the Japanese name used below. The object lives to the end of the
    // test, so writing and reading run under the same code page.
    const PlatformTest::TCodePageScope cp932(Platform::Codec::TCodePage::Cp932);
    THaikei set;
    set.SetFaces({HaikeiFace({0.1, 0.2, 0.3}, {1.1, 0.2, 0.3}, {1.1, 1.7, 0.3}, {0.1, 1.7, 0.3})});
    set.Name = "周辺建物";
    set.NameVisible = true;
    set.SetColorMode(THaikei::kColorModeOwn);
    set.SetColor(0x112233);
    set.SetShadeColor(0x000102);
    set.SetBiasX(0.123456789);
    set.SetBiasY(-9.87654321);
    set.SetTurnAngle(12.3456789);
    set.SetRotationY(7.654321);
    set.Reserved = 5;
    const std::string bytes = HaikeiBytes(set);

    THaikei back;
    ASSERT_EQ(HaikeiReadInto(back, bytes), TReadResult::Ok);
    EXPECT_EQ(back.Name, "周辺建物");
    EXPECT_TRUE(back.NameVisible);
    EXPECT_EQ(back.GetColorMode(), 1);
    EXPECT_EQ(back.GetColor(), 0x112233u);
    EXPECT_EQ(back.GetShadeColor(), 0x000102u);
    EXPECT_EQ(back.GetBiasX(), 0.123456789);
    EXPECT_EQ(back.GetBiasY(), -9.87654321);
    EXPECT_EQ(back.GetTurnAngle(), 12.3456789);
    EXPECT_EQ(back.GetRotationY(), 7.654321);
    EXPECT_EQ(back.Reserved, 5);
    ASSERT_EQ(back.GetFaces().size(), 1u);
    EXPECT_EQ(back.GetFaces()[0].points[0].x, static_cast<double>(0.1f));
    // Shows that precision really was lost: 0.1f widened to double is about 0.1000000015, so the
    // check above is not met by an unrounded 0.1.
    EXPECT_NE(back.GetFaces()[0].points[0].x, 0.1);
    EXPECT_EQ(back.GetFaces()[0].points[2].y, static_cast<double>(-1.7f));
    EXPECT_EQ(back.PlateCount, 1);
    // The base at the centre follows the faces, now in single precision;
    // from there on the record comes back byte for byte, also through copies.
    const std::string again = HaikeiBytes(back);
    THaikei third;
    ASSERT_EQ(HaikeiReadInto(third, again), TReadResult::Ok);
    EXPECT_EQ(HaikeiBytes(third), again);
    EXPECT_EQ(HaikeiBytes(THaikei(third)), again);
}

TEST(HaikeiRecord, DamagedRecordsChangeNothing) {
    struct TCase {
        const char* what;
        std::string bytes;
    };
    // The face asks for room for 900000 entries inside a section of a few bytes; the claim must be
    // refused against the size of the section.
    std::string hugeRoom = Section(17, Section(2, Le32(900000)) + Section(1, ""));
    const TCase cases[] = {
        {"length beyond the file", Le32(3) + Le32(1000) + std::string(8, '\0')},
        {"damaged face", Section(17, Section(3, Le32(-5)) + Section(1, ""))},
        {"face asking for room the record does not hold", hugeRoom + Section(1, "")},
    };
    for (const TCase& c : cases) {
        // A filled and named set makes a partial read visible, as an empty one might look
        // unchanged.
        THaikei set = HaikeiBoxSet();
        set.Name = "kept";
        const std::string before = HaikeiBytes(set);
        {
            // HaikeiReadInto would not do here, since the handle is asked for its failed state
            // after the Read.
            TScratchFile file;
            BinWriteRaw(file, c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
            file.Rewind();
            EXPECT_EQ(set.Read(file), TReadResult::BadLength) << c.what;
            EXPECT_TRUE(BinFailed(file)) << c.what;
        }
        EXPECT_EQ(set.Name, "kept") << c.what;
        EXPECT_EQ(HaikeiBytes(set), before) << c.what;
    }
}

TEST(HaikeiRecord, UnknownTagsAreSkippedAndACutRecordKeepsWhatWasRead) {
    THaikei set;
    // The unknown tag stands first, so the name is found only if its three bytes are passed over
    // by their length. The name is built as a std::string because adding '\0' to a plain literal
    // would be pointer arithmetic.
    const std::string bytes = Section(99, "xyz") + Section(10, std::string("Terrain") + '\0') +
                              Section(12, Le32(2));
    // The input ends between two sections without a closing one. That counts as an end of file,
    // not as damage, so unlike in the test above the values read so far stay in the set.
    EXPECT_EQ(HaikeiReadInto(set, bytes), TReadResult::EndOfFile);
    EXPECT_EQ(set.Name, "Terrain");
    EXPECT_EQ(set.GetColorMode(), 2);
}

} // namespace

}  // namespace model_haikei_test_file
