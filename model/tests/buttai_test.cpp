/*
 * Exercises Tbuttai through a small concrete kind, covering its defaults, position and direction
 * rules, plate geometry, copying and base record. Positions pass through two frames: SetPosition
 * and GetPosition speak the user frame, while the X and Y fields and the plate points hold the
 * internal one, where y has the opposite sign. Geometry tests set the position first and then call
 * MakePlates, because the plates are built from the fields as they stand at that moment. Record
 * tests write a scratch file, either with WriteBaseRecord or byte by byte, close it, and read it
 * back into a fresh object.
 */
#include "core/tests/recordbytes.h"
#include "model/buttai.h"

#include "platform/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace model_buttai_test_file {

namespace fs = std::filesystem;

namespace {

// A kind of the tests: its plates are horizontal squares of side 2 around the
// reference point, one per height given.
class TBox : public Tbuttai {
public:
    int GetCadType() const override { return kind; }
    // Ignores both arguments. The heights are absolute z values, so Z is not added to them, and X
    // and Y are read at the time of the call: moving the object later needs another MakePlates
    // before the plates follow.
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(static_cast<int>(heights.size()));
        for (std::size_t i = 0; i < heights.size(); ++i) {
            Tplate& p = Plates[i];
            p.SetPointCount(4);
            const double h = heights[i];
            p.SetPoint(0, TPoint3(X - 1, Y - 1, h));
            p.SetPoint(1, TPoint3(X - 1, Y + 1, h));
            p.SetPoint(2, TPoint3(X + 1, Y + 1, h));
            p.SetPoint(3, TPoint3(X + 1, Y - 1, h));
            p.CopyPointsToView(false);
        }
        return PlateCount;
    }

    int kind = 0;
    // One plate per entry, in the same order, so an index into this list is also the plate's index
    // in Plates.
    std::vector<double> heights;
};

// Gives each test a scratch path made from the process id and the test name, so test processes
// running side by side do not write to the same file.
class RecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        name_ = (fs::temp_directory_path() /
                 ("vsm_bt_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string();
    }
    void TearDown() override { fs::remove(name_); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the test opens it for reading.
    void WriteRaw(const std::string& bytes) { std::ofstream(name_, std::ios::binary) << bytes; }

    std::string name_;
};

using RecordBytes::Le32;
std::string Dbl(double v) { return RecordBytes::F64(v); }
using RecordBytes::Section;

} // namespace

TEST(Buttai, NewObjectDefaults) {
    TBox b;
    EXPECT_EQ(b.X, 0.0);
    EXPECT_EQ(b.Y, 0.0);
    EXPECT_EQ(b.Z, 0.0);
    EXPECT_EQ(b.Direction, 0.0);
    // Minus one means that no id or group has been given; zero is an ordinary id.
    EXPECT_EQ(b.Id, -1);
    EXPECT_EQ(b.GroupNo, -1);
    EXPECT_FALSE(b.NameVisible);
    EXPECT_FALSE(b.IsOwnColor);
    EXPECT_FALSE(b.Selected);
    EXPECT_FALSE(b.ReflectionCheckEnabled);
    EXPECT_EQ(b.PlateCount, 0);
    EXPECT_TRUE(b.Name.empty());
}

// Whole turns are taken off and the sign is kept: 1000 - 720 gives 280 and -1000 + 720 gives -280,
// not 80. Input beyond 1000 either way is refused and the old direction stays.
TEST(Buttai, SetDirectionFoldsIntoOneTurn) {
    const struct {
        double in;
        double stored;
    } cases[] = {
        {720, 0},    {-360, 0},     {359.5, 359.5}, {360, 0},    {-359.9, -359.9},
        {1000, 280}, {-1000, -280}, {1000.5, 12},   {-1001, 12}, {45, 45},
    };
    for (const auto& c : cases) {
        TBox b;
        // A starting value that no accepted case produces, so the rows expecting 12 show that the
        // call left the field alone.
        b.Direction = 12;
        b.SetDirection(c.in);
        EXPECT_DOUBLE_EQ(b.Direction, c.stored) << c.in;
        EXPECT_DOUBLE_EQ(b.GetDirection(), c.stored);
    }
}

TEST(Buttai, PositionInTheUserFrame) {
    TBox b;
    // The y value is negated on the way into the field, and a height below the ground is raised to
    // 0, so -3 is stored as 0.
    b.SetPosition(TPoint3(1, 2, -3));
    EXPECT_EQ(b.X, 1.0);
    EXPECT_EQ(b.Y, -2.0);
    EXPECT_EQ(b.Z, 0.0);
    const TPoint3 p = b.GetPosition();
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(p.z, 0.0);

    // The shift is given in the user frame too: y goes from 2 to 1, and z from the clamped 0 to 2,
    // not from -3.
    b.Move(TPoint3(0.5, -1, 2));
    EXPECT_EQ(b.GetPosition().x, 1.5);
    EXPECT_EQ(b.GetPosition().y, 1.0);
    EXPECT_EQ(b.GetPosition().z, 2.0);

    // Unlike SetPosition, a negative base height is ignored here instead of being raised to 0, so
    // the earlier 2 stays.
    b.SetBaseHeight(-1);
    EXPECT_EQ(b.Z, 2.0);
    b.SetBaseHeight(0.25);
    EXPECT_EQ(b.GetBaseHeight(), 0.25);
}

TEST(Buttai, RotateTurnsPositionAndLowersTheDirection) {
    TBox b;
    b.SetPosition(TPoint3(1, 0, 0));
    b.SetDirection(30);
    // A positive angle turns clockwise in the user frame: (1, 0) goes to (0, -1), and the
    // direction falls by the same angle, 30 - 90 = -60.
    b.Rotate(TPoint3(0, 0, 90));
    EXPECT_NEAR(b.GetPosition().x, 0.0, 1e-12);
    EXPECT_NEAR(b.GetPosition().y, -1.0, 1e-12);
    EXPECT_DOUBLE_EQ(b.Direction, -60.0);

    // The second point packs the centre in x and y and the angle in z. The offset (1, 0) from the
    // centre (2, 1) turned by -90 becomes (0, 1), which gives (2, 2); the height 7 is carried
    // through.
    const TPoint3 q = RotatePointAbout(TPoint3(3, 1, 7), TPoint3(2, 1, -90));
    EXPECT_NEAR(q.x, 2.0, 1e-12);
    EXPECT_NEAR(q.y, 2.0, 1e-12);
    EXPECT_EQ(q.z, 7.0);
}

// The position does not stand in for missing geometry: with no plates the box, centre and top are
// all zero although the object is at (5, 5, 5).
TEST(Buttai, ObjectWithoutPlatesHasAZeroBox) {
    TBox b;
    b.SetPosition(TPoint3(5, 5, 5));
    const auto [lo, hi] = b.GetBoundingBox();
    EXPECT_EQ(lo.x, 0.0);
    EXPECT_EQ(hi.z, 0.0);
    EXPECT_EQ(b.GetCenter().x, 0.0);
    EXPECT_EQ(b.GetCenter().z, 0.0);
    EXPECT_EQ(b.GetTopHeight(), 0.0);
}

TEST(Buttai, BoundingBoxCentreAndTop) {
    TBox b;
    b.SetPosition(TPoint3(10, -4, 0));
    b.heights = {1.0, 3.0};
    b.MakePlates(0, nullptr);
    const auto [lo, hi] = b.GetBoundingBox();
    EXPECT_EQ(lo.x, 9.0);
    EXPECT_EQ(hi.x, 11.0);
    // The user's y of -4 is 4 in the fields, and the square reaches 1 to each side, hence 3 to 5.
    // GetCenter answers in this frame as well.
    EXPECT_EQ(lo.y, 3.0); // internal frame
    EXPECT_EQ(hi.y, 5.0);
    EXPECT_EQ(lo.z, 1.0);
    EXPECT_EQ(hi.z, 3.0);
    EXPECT_EQ(b.GetCenter().y, 4.0);
    EXPECT_EQ(b.GetTopHeight(), 3.0);
}

TEST(Buttai, SetPlateCountReusesTheArrayWhileItDoesNotGrow) {
    TBox b;
    b.heights = {1, 2, 3};
    b.MakePlates(0, nullptr);
    b.Plates[1].color = 77;
    // Shrinking keeps the remaining plates with their colour and points, so a caller that reuses
    // them must overwrite whatever it does not want to inherit.
    b.SetPlateCount(2);
    EXPECT_EQ(b.PlateCount, 2);
    EXPECT_EQ(b.Plates[1].color, 77u);
    EXPECT_EQ(b.Plates[1].GetPointCount(), 4);
    // Growing starts from new plates: the colour 77 is lost, and every plate has to point back to
    // this object again.
    b.SetPlateCount(5);
    EXPECT_EQ(b.PlateCount, 5);
    EXPECT_EQ(b.Plates[1].color, 0u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(b.Plates[static_cast<std::size_t>(i)].owner, &b);
    }
    b.SetPlateCount(0);
    EXPECT_EQ(b.PlateCount, 0);
    EXPECT_TRUE(b.Plates.empty());
}

TEST(Buttai, CopyBaseCopiesFieldsAndPlatesButNotTheHeightLine) {
    TBox a;
    a.SetPosition(TPoint3(1, 2, 3));
    a.SetDirection(15);
    a.Name = "Box-001";
    a.GroupNo = 4;
    a.NameVisible = true;
    a.IsOwnColor = true;
    a.Selected = true;
    a.Id = 9;
    a.ReflectionCheckEnabled = true;
    a.heights = {1};
    a.MakePlates(0, nullptr);
    // The position is at height 3 and the support at 0, so there is a line to build; without it
    // the later check for an empty list would prove nothing.
    a.BuildHeightLine(0.0);
    ASSERT_EQ(a.ExtraPlates.size(), 1u);

    TBox b;
    b.Assign(&a);
    EXPECT_EQ(b.GetPosition().y, 2.0);
    EXPECT_EQ(b.Direction, 15.0);
    EXPECT_EQ(b.Name, "Box-001");
    EXPECT_EQ(b.GroupNo, 4);
    EXPECT_TRUE(b.NameVisible);
    EXPECT_TRUE(b.IsOwnColor);
    EXPECT_TRUE(b.Selected);
    EXPECT_EQ(b.Id, 9);
    EXPECT_TRUE(b.ReflectionCheckEnabled);
    ASSERT_EQ(b.PlateCount, 1);
    // The owner is a back pointer and must name the copy. Left as copied it would still point to
    // the source object.
    EXPECT_EQ(b.Plates[0].owner, &b);
    EXPECT_EQ(b.Plates[0].points[0].z, 1.0);
    EXPECT_TRUE(b.ExtraPlates.empty());
}

// In the base the setter does nothing, yet the field itself can be set directly and is then copied
// and stored, as the copy and record tests show.
TEST(Buttai, BaseIgnoresTheReflectionFlagSetter) {
    TBox b;
    b.SetReflectionCheckEnabled(true);
    EXPECT_FALSE(b.GetReflectionCheckEnabled());
    EXPECT_FALSE(b.CanAdjustHeight());
    b.Name = "x";
    EXPECT_EQ(b.GetDefaultName(), "x");
}

TEST(Buttai, HeightLineFromThePositionDownToTheSupport) {
    TBox b;
    b.SetPosition(TPoint3(1, 2, 3));
    b.BuildHeightLine(1.0);
    ASSERT_EQ(b.ExtraPlates.size(), 1u);
    const Tplate& line = *b.ExtraPlates[0];
    EXPECT_EQ(line.kind, 13);
    // The line has no owner, unlike the plates in Plates. Its points are in the internal frame, so
    // the user's y of 2 appears as -2.
    EXPECT_EQ(line.owner, nullptr);
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(line.points[0].y, -2.0);
    EXPECT_EQ(line.points[0].z, 3.0);
    EXPECT_EQ(line.points[1].z, 1.0);

    // A support at or above the position leaves no line, and the one from the previous call is
    // removed as well.
    b.BuildHeightLine(3.0); // standing on its support
    EXPECT_TRUE(b.ExtraPlates.empty());
    b.BuildHeightLine(4.0);
    EXPECT_TRUE(b.ExtraPlates.empty());
}

TEST(Buttai, LocalFrameRoundTrip) {
    TBox b;
    b.SetPosition(TPoint3(3, 4, 0));
    b.SetDirection(90);
    // Both functions work in the user frame. The offset from (3, 4) to (3, 6) is (0, 2), and with
    // direction 90 that lies along the local x axis, giving (2, 0).
    const TPoint2 local = Tbuttai::WorldToLocal(b, TPoint2(3.0, 6.0));
    EXPECT_NEAR(local.x, 2.0, 1e-12);
    EXPECT_NEAR(local.y, 0.0, 1e-12);
    const TPoint2 world = Tbuttai::LocalToWorld(b, local);
    EXPECT_NEAR(world.x, 3.0, 1e-12);
    EXPECT_NEAR(world.y, 6.0, 1e-12);
    for (double dir : {-170.0, 0.0, 33.0, 300.0}) {
        b.SetDirection(dir);
        const TPoint2 w = Tbuttai::LocalToWorld(b, Tbuttai::WorldToLocal(b, TPoint2(-1.5, 8.0)));
        EXPECT_NEAR(w.x, -1.5, 1e-12);
        EXPECT_NEAR(w.y, 8.0, 1e-12);
    }
}

TEST(Buttai, TopPlateAtAPoint) {
    TBox b;
    b.heights = {1.0, 4.0, 2.0};
    b.MakePlates(0, nullptr);
    // The height goes in as the level to beat and comes out as the level found, so the search
    // starts well below every plate.
    double height = -100;
    Tplate* top = b.FindTopPlateAt(0.2, 0.3, height);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top, &b.Plates[1]);
    EXPECT_DOUBLE_EQ(height, 4.0);
    // Starting above all plates finds nothing and leaves the height as it was, which lets a caller
    // carry one running maximum across several objects.
    height = 10;
    EXPECT_EQ(b.FindTopPlateAt(0.2, 0.3, height), nullptr);
    EXPECT_EQ(height, 10.0);
    height = -100;
    EXPECT_EQ(b.FindTopPlateAt(5, 5, height), nullptr);

    Tplate copy;
    int index = -1;
    height = -100;
    EXPECT_TRUE(b.PickTopPlateAt(0.2, 0.3, height, &copy, &index));
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(height, 4.0);
    EXPECT_EQ(copy.points[0].z, 4.0);
    height = -100;
    // The copy and index outputs may be null, here on a miss.
    EXPECT_FALSE(b.PickTopPlateAt(5, 5, height, nullptr, nullptr));
}

TEST_F(RecordFile, BaseRecordRoundTrip) {
    TBox a;
    a.X = 1.5;
    a.Y = -2.5;
    a.Z = 3.5;
    a.Direction = -45;
    a.Name = "Tree-007";
    a.NameVisible = true;
    a.GroupNo = 3;
    a.IsOwnColor = true;
    a.ReflectionCheckEnabled = true;
    a.Id = 42;
    a.Selected = true;
    HBINFILE f = BinOpen(name_, "wb");
    const int32_t n = a.WriteBaseRecord(f);
    EXPECT_EQ(n, BinTell(f));
    // Each section is an 8-byte header of tag and length plus its payload: four doubles, four
    // 4-byte values, and a name section of 4 + 101 bytes. The closing section is a bare header,
    // which makes 209 bytes in all.
    EXPECT_EQ(n, (8 + 32) + (8 + 4) + (8 + 4) + (8 + 105) + (8 + 4) + (8 + 4) + 8);
    BinClose(f);

    TBox b;
    f = BinOpen(name_, "rb");
    EXPECT_EQ(b.ReadBaseRecord(f), TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(b.X, 1.5);
    EXPECT_EQ(b.Y, -2.5);
    EXPECT_EQ(b.Z, 3.5);
    EXPECT_EQ(b.Direction, -45.0);
    EXPECT_EQ(b.Name, "Tree-007");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.GroupNo, 3);
    EXPECT_TRUE(b.IsOwnColor);
    EXPECT_TRUE(b.ReflectionCheckEnabled);
    EXPECT_EQ(b.Id, 42);
    // The selection is not part of the record, so it stays at its default although the writer's
    // object was selected.
    EXPECT_FALSE(b.Selected);
}

TEST_F(RecordFile, OlderNameSectionAndUnknownSections) {
    std::string oldName = "Old-name";
    oldName.resize(21, '\0');
    // Section 3 is the older name form with a 21-byte field, and tag 99 is unknown. The reader
    // must step over the unknown payload by its length, or the name and id after it would be read
    // from the wrong place.
    WriteRaw(Section(2, Dbl(1) + Dbl(2) + Dbl(3) + Dbl(4)) + Section(99, "zzzz") +
             Section(3, Le32(1) + oldName) + Section(8, Le32(5)) + Section(1, ""));
    TBox b;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(b.ReadBaseRecord(f), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(f), 0);
    BinClose(f);
    EXPECT_EQ(b.Name, "Old-name");
    EXPECT_TRUE(b.NameVisible);
    EXPECT_EQ(b.Direction, 4.0);
    EXPECT_EQ(b.Id, 5);
}

TEST_F(RecordFile, LaterNameSectionWins) {
    std::string name6 = "New";
    name6.resize(101, '\0');
    // Both name forms are in one record and the file order decides, so name and visibility both
    // come from section 3. The explicit length of 4 keeps the terminating zero in the payload.
    WriteRaw(Section(6, Le32(0) + name6) + Section(3, Le32(1) + std::string("Old\0", 4)) +
             Section(1, ""));
    TBox b;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(b.ReadBaseRecord(f), TReadResult::Ok);
    BinClose(f);
    EXPECT_EQ(b.Name, "Old");
    EXPECT_TRUE(b.NameVisible);
}

TEST_F(RecordFile, LongNamesAreCutToTheirFields) {
    TBox a;
    a.Name = std::string(150, 'n');
    HBINFILE f = BinOpen(name_, "wb");
    a.WriteBaseRecord(f);
    BinClose(f);
    TBox b;
    f = BinOpen(name_, "rb");
    b.ReadBaseRecord(f);
    BinClose(f);
    // The 101-byte field leaves room for 100 characters and the terminating zero.
    EXPECT_EQ(b.Name, std::string(100, 'n'));

    // Thirty characters without a terminating zero: the older form is cut at 20, and the rest of
    // the payload does not reach the name.
    WriteRaw(Section(3, Le32(1) + std::string(30, 'o')) + Section(1, ""));
    f = BinOpen(name_, "rb");
    b.ReadBaseRecord(f);
    BinClose(f);
    EXPECT_EQ(b.Name, std::string(20, 'o'));
}

TEST_F(RecordFile, DamagedBaseRecordChangesNothing) {
    // The first section is whole, but the next one announces 400 bytes with only 4 left. Values
    // read before the damage must not reach the object, so GroupNo stays 1.
    WriteRaw(Section(4, Le32(7)) + Le32(8) + Le32(400) + Le32(9));
    TBox b;
    b.GroupNo = 1;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(b.ReadBaseRecord(f), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(f));
    BinClose(f);
    EXPECT_EQ(b.GroupNo, 1);
    EXPECT_EQ(b.Id, -1);
}

TEST_F(RecordFile, TaggedRecordLoopPassesEveryTagButTheEnd) {
    // The empty section 1 ends the loop before tag 9, whose 8-byte header is left unread for
    // whoever reads next.
    WriteRaw(Section(5, Le32(11)) + Section(7, Le32(22)) + Section(1, "") + Section(9, ""));
    std::vector<std::pair<int32_t, int32_t>> seen;
    HBINFILE f = BinOpen(name_, "rb");
    EXPECT_EQ(ReadTaggedRecord(
                  f,
                  [](void* target, HBINFILE in, int32_t tag) {
                      // The handler captures nothing and gets its state through the untyped target
                      // pointer, so this cast must match the type of the object passed below as
                      // the target.
                      static_cast<std::vector<std::pair<int32_t, int32_t>>*>(target)->emplace_back(
                          tag, BinReadLong(in));
                  },
                  &seen),
              TReadResult::Ok);
    EXPECT_EQ(BinRemaining(f), 8);
    BinClose(f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(5, 11));
    EXPECT_EQ(seen[1], std::make_pair(7, 22));
}

}  // namespace model_buttai_test_file
