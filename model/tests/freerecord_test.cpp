/*
 * Reads Tfree records in two layouts, the tagged one through Read and the code layout through
 * ReadOld with a document version, and compares the fields and the bytes written back with known
 * values. Input comes from fixture files or is put together in the test; WriteRaw lays it in the
 * file kept by TRecordFile and OpenRead gives a handle to read it. Written makes a round trip of
 * its own through the fixture, so the tests call it after they are done with an earlier handle.
 */
#include "model/free.h"

#include "model/tests/buildtestfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace model_freerecord_test_file {

using namespace BuildTest;

namespace {

// A fixture written by tests/data/make_free_fixtures.py from the layouts alone.
std::string Fixture(const std::string& name) {
    // A file that cannot be opened gives an empty string and no error, which is why the first test
    // asserts that the bytes are not empty. Binary mode keeps line-end bytes unchanged.
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FreeRecord : public TRecordFile {
protected:
    // The handle returned by RoundTrip is dropped; ReadRaw then fetches the bytes that Write left
    // in the file, so two records can be compared as strings.
    std::string Written(const Tfree& f) {
        RoundTrip([&](HBINFILE out) { f.Write(out); });
        return ReadRaw();
    }
};

} // namespace

TEST_F(FreeRecord, TaggedRecordReadsEveryFieldAndWritesTheSameBytes) {
    const std::string bytes = Fixture("free_tagged.bin");
    ASSERT_FALSE(bytes.empty());
    // The four extra bytes stand for whatever follows the record in a larger file: with 4 still
    // remaining afterwards, Read has stopped exactly at the record's end.
    WriteRaw(bytes + "next");
    Tfree f;
    HBINFILE in = OpenRead();
    ASSERT_EQ(f.Read(in), TReadResult::Ok);
    EXPECT_EQ(BinRemaining(in), 4);
    EXPECT_EQ(f.Name, "dish");
    EXPECT_TRUE(f.NameVisible);
    EXPECT_EQ(f.Id, 7);
    EXPECT_EQ(f.X, 1.0);
    EXPECT_EQ(f.Y, 2.0);
    EXPECT_EQ(f.Z, 1.5);
    EXPECT_EQ(f.OriginX, 4.0);
    EXPECT_EQ(f.OriginY, -5.0);
    EXPECT_EQ(f.GetAzimuth(), 30.0);
    EXPECT_EQ(f.GetTilt(), 60.0);
    ASSERT_EQ(f.PointCount, 3);
    EXPECT_EQ(f.Outline[2].x, -1.5);
    // The count of 3 covers indices 0 to 2; index 3 is the first slot past the outline and holds
    // the unset mark.
    EXPECT_EQ(f.Outline[3].x, Tfree::kUnset);
    EXPECT_FALSE(f.ThreeD);
    EXPECT_EQ(f.ShapeType, FREE_PARABOLA);
    EXPECT_EQ(f.Radius, 0.75f);
    EXPECT_EQ(f.ColorMain, 0x112233u);
    EXPECT_EQ(f.ColorMainShade, 0x445566u);
    EXPECT_EQ(f.PresetHeight, 10.0);
    EXPECT_FALSE(f.RefScreen);
    EXPECT_EQ(f.Width, 3.0);
    EXPECT_EQ(f.Length, 2.0);
    EXPECT_EQ(Written(f), bytes);
}

TEST_F(FreeRecord, RoundTripKeepsEveryFieldTheRadiusAtFloatPrecision) {
    Tfree f;
    f.Name = "screen";
    f.SetDefaultShape();
    f.ShapeType = FREE_RECTANGLE;
    f.SetRadius(1.1f);
    f.SetAzimuth(-123.25);
    f.SetTilt(200.0);
    f.SetPosition(TPoint3(-3.5, 8.0, 2.0));
    f.RefScreen = true;
    f.Width = 6.5;
    f.Length = 0.25;
    f.PresetCrownBase = 1.0;
    f.ReflectionCheckEnabled = true;
    f.ColorMain = 0x010203;
    HBINFILE in = RoundTrip([&](HBINFILE out) { f.Write(out); });
    Tfree g;
    ASSERT_EQ(g.Read(in), TReadResult::Ok);
    EXPECT_EQ(Written(g), Written(f));
    // 1.1 has no exact binary form, so the radius is expected back as 1.1f; against the double 1.1
    // the comparison would fail.
    EXPECT_EQ(g.Radius, 1.1f);
    EXPECT_EQ(g.GetAzimuth(), -123.25);
    // SetTilt was given 200.0, yet the field holds 250.0, so code that touches TiltAngle directly
    // must not take it for the setter's argument.
    EXPECT_EQ(g.TiltAngle, 250.0);
    // A new Tfree has no points; these 11 come from SetDefaultShape, and assigning ShapeType
    // afterwards leaves them in place.
    EXPECT_EQ(g.PointCount, 11);
    EXPECT_TRUE(g.ThreeD);
    EXPECT_TRUE(g.RefScreen);
    EXPECT_TRUE(g.ReflectionCheckEnabled);
    EXPECT_EQ(g.GetPosition().y, 8.0);
}

TEST_F(FreeRecord, AnOutlineOfMoreThanThirtyPointsKeepsTheFirstThirty) {
    // Tagged (tag 5) and code layout (code 9): the count becomes 30, and the
    // code layout passes over the 31st point to the codes after it.
    WriteRaw(Fixture("free_count31.bin"));
    Tfree tagged;
    ASSERT_EQ(tagged.Read(OpenRead()), TReadResult::Ok);
    EXPECT_EQ(tagged.PointCount, 30);
    EXPECT_EQ(tagged.Outline[29].x, 29.0);
    EXPECT_EQ(tagged.Width, 3.0);

    WriteRaw(Fixture("free_old_v8.bin"));
    Tfree old;
    ASSERT_TRUE(old.ReadOld(OpenRead(), 8));
    EXPECT_EQ(old.PointCount, 30);
    EXPECT_EQ(old.Outline[29].x, 29.0);
    EXPECT_EQ(old.ShapeType, FREE_RECTANGLE);
    EXPECT_EQ(old.Radius, 1.25f);
}

TEST_F(FreeRecord, CodeLayoutReadsCodeElevenByTheDocumentVersion) {
    {
        WriteRaw(Fixture("free_old_v4.bin") + "x");
        Tfree f;
        HBINFILE in = OpenRead();
        ASSERT_TRUE(f.ReadOld(in, 4));
        EXPECT_EQ(BinRemaining(in), 1);
        EXPECT_EQ(f.Name, "tree");
        EXPECT_EQ(f.Outline[9].x, 9.0);
        EXPECT_EQ(f.Outline[9].y, 4.5);
        EXPECT_EQ(f.Outline[10].x, Tfree::kUnset);
        // The points reach index 9, yet the count is expected to be 0, so a filled outline does
        // not imply a count above zero.
        EXPECT_EQ(f.PointCount, 0);
        EXPECT_EQ(f.Z, 1.5);
        EXPECT_EQ(f.GetAzimuth(), 30.0);
        EXPECT_EQ(f.TiltAngle, 60.0);
        EXPECT_EQ(f.OriginX, 12.5);
        EXPECT_EQ(f.OriginY, -3.25);
        EXPECT_TRUE(f.ThreeD);
        EXPECT_TRUE(f.NameVisible);
        EXPECT_EQ(f.ShapeType, FREE_PRESET7);
        // Before version 5 code 11 holds the preset sizes.
        EXPECT_EQ(f.PresetHeight, 8.0);
        EXPECT_EQ(f.PresetCrownBase, 2.0);
        EXPECT_FALSE(f.IsOwnColor);
        // A preset shape gives its plates with PointCount at 0, so it does not need a counted
        // outline, and a null second argument is accepted.
        EXPECT_EQ(f.MakePlates(0, nullptr), 3);
    }
    {
        WriteRaw(Fixture("free_old_v8.bin"));
        Tfree f;
        ASSERT_TRUE(f.ReadOld(OpenRead(), 8));
        EXPECT_EQ(f.Name, "screen");
        // From version 5 on code 11 holds the own colours.
        EXPECT_TRUE(f.IsOwnColor);
        EXPECT_EQ(f.ColorMain, 0x123456u);
        EXPECT_EQ(f.ColorMainShade, 0x654321u);
        // Codes 1901 and 12, in that order: the last one holds.
        EXPECT_EQ(f.PresetHeight, 6.0);
        EXPECT_EQ(f.PresetHalfWidth, 3.5);
    }
}

// Code 11 at the versions around its change, as the writers of each laid it
// out: below 5 the three preset sizes (three doubles), from 5 on the flag and
// the two colours. The azimuth after it is read in its place.
TEST_F(FreeRecord, CodeElevenAtTheVersionWhereItChanges) {
    struct TCase {
        int version;
        std::string code11;
        double height, crownBase, halfWidth;
        bool own;
        TColor main, shade;
    };
    // Supplies the default preset sizes, which code 11 must leave alone at version 5.
    const Tfree fresh;
    const TCase cases[] = {
        {4, Dbl(8.5) + Dbl(2.25) + Dbl(3.75), 8.5, 2.25, 3.75, false, 0x0B, 0x0C},
        {5, Le16(1) + Le32(0x123456) + Le32(0x654321), fresh.PresetHeight, fresh.PresetCrownBase,
         fresh.PresetHalfWidth, true, 0x123456, 0x654321},
    };
    Tfree start;
    // These values differ from those in the version 5 row, so a match there must come from the
    // record; at version 4 they have to survive the read.
    start.IsOwnColor = false;
    start.ColorMain = 0x0B;
    start.ColorMainShade = 0x0C;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.version);
        Tfree f = start;
        // The item of code 11 is 24 bytes long at version 4 (three doubles) and 10 at version 5 (2
        // + 4 + 4). With the wrong length the reader would look for the next code at the wrong
        // place and miss the 41 under code 4.
        ASSERT_TRUE(ReadOldRecord(f, Le16(11) + c.code11 + Le16(4) + Flt(41.0f) + Le16(1), c.version));
        EXPECT_EQ(f.PresetHeight, c.height);
        EXPECT_EQ(f.PresetCrownBase, c.crownBase);
        EXPECT_EQ(f.PresetHalfWidth, c.halfWidth);
        EXPECT_EQ(f.IsOwnColor, c.own);
        EXPECT_EQ(f.ColorMain, c.main);
        EXPECT_EQ(f.ColorMainShade, c.shade);
        EXPECT_EQ(f.GetAzimuth(), 41.0);
    }
}

TEST_F(FreeRecord, DamagedRecordsAreRefused) {
    // A tagged record whose section (tag 9) runs beyond the file changes nothing.
    const std::string bytes = Fixture("free_tagged.bin");
    // The cut is counted from the end of the fixture and has to land inside the section of tag 9,
    // so a fixture of another layout needs another number.
    WriteRaw(bytes.substr(0, bytes.size() - 61));
    Tfree f;
    f.Name = "kept";
    HBINFILE in = OpenRead();
    EXPECT_EQ(f.Read(in), TReadResult::BadLength);
    EXPECT_TRUE(BinFailed(in));
    EXPECT_EQ(f.Name, "kept");
    EXPECT_EQ(f.PointCount, 0);

    // A code layout cut inside an item, or with a negative count.
    for (const std::string& old :
         {Fixture("free_old_v4.bin").substr(0, 30), Le16(9) + Le16(-1) + Le16(1)}) {
        WriteRaw(old);
        Tfree g;
        in = OpenRead();
        // A count of 31 is reduced to 30, but a count of -1 fails the read, and the handle is left
        // failed as well.
        EXPECT_FALSE(g.ReadOld(in, 8));
        EXPECT_TRUE(BinFailed(in));
    }
}

} // namespace model_freerecord_test_file
