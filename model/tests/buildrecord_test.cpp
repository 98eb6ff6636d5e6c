/*
 * Checks how a building is saved and loaded in two record forms. The current form is a run of
 * sections, each with a 32-bit tag and a 32-bit length, closed by tag 1, so an unwanted section
 * can be skipped by its length. The old form has 16-bit tags without lengths, so Tbuild::ReadOld
 * must know the size of each tag's data, which for tag 14 also depends on the document version.
 * Tests assemble bytes by hand or save a building, read them into a Tbuild and compare fields,
 * file position and failure state. The last test covers the Init methods that make a building from
 * parts of older buildings.
 */
#include "model/build.h"

#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/tests/buildtestfile.h"
#include "model/tests/planrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace model_buildrecord_test_file {

using namespace BuildTest;

namespace {

class BuildingRecord : public TRecordFile {};

// The tags of the sections of one 32-bit block from the start of the bytes.
std::vector<int32_t> TopLevelTags(const std::string& bytes) {
    std::vector<int32_t> tags;
    std::size_t at = 0;
    // Stops when fewer than eight bytes remain, the size of one tag and length.
    while (at + 8 <= bytes.size()) {
        int32_t tag = 0;
        int32_t length = 0;
        std::memcpy(&tag, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        tags.push_back(tag);
        // Steps over the whole content, so sections nested inside a monitor list never show up as
        // tags of the building. A section of length 4 moves the position by 12.
        at += 8 + static_cast<std::size_t>(length);
        if (tag == 1) {
            break;
        }
    }
    return tags;
}

// One monitor record as the monitor kind stores it: its own sections.
std::string MonitorRecord(int32_t marker) {
    // The record carries its own end tag, by which the reader finds where one monitor stops and
    // the next begins; the list itself stores only a count.
    return Section(2, Le32(marker) + Dbl(1.5)) + End();
}

// Values chosen away from those of a new building, so that a field lost on the way through the
// file shows up as a difference.
Tbuild SampleBuilding() {
    Tbuild b;
    b.SetDefaultShape();
    b.SetPosition(TPoint3(2.0, 3.0, 4.5));
    b.Name = "Office";
    b.NameVisible = true;
    b.GroupNo = 2;
    b.Id = 17;
    b.Height = 12.25;
    b.ParapetChecked = true;
    b.ParapetHeight = 0.9;
    // Set by hand without making plates: a 3 after reading can only have come from the record.
    b.ParapetPlateCount = 3;
    b.EdgeParapet[1] = false;
    b.ColorSub = 0x010203;
    b.ColorSubShade = 0x040506;
    b.ColorMain = 0x070809;
    b.ColorMainShade = 0x0A0B0C;
    b.IsOwnColor = true;
    b.PlanChecked = true;
    b.SetDirection(30.0);
    return b;
}

// Compares what a record holds. Plates, monitors and legacy data are left out, so tests that care
// about monitors check them separately.
void ExpectSameBuilding(const Tbuild& a, const Tbuild& b) {
    EXPECT_EQ(a.VertexCount, b.VertexCount);
    // Runs over the whole array, not just the used vertices, so unused slots must match too.
    for (std::size_t i = 0; i < a.Vertices.size(); ++i) {
        EXPECT_TRUE(a.Vertices[i] == b.Vertices[i]) << i;
        EXPECT_EQ(a.EdgeParapet[i], b.EdgeParapet[i]) << i;
    }
    EXPECT_TRUE(a.BasePoint == b.BasePoint);
    EXPECT_EQ(a.Z, b.Z);
    EXPECT_EQ(a.Direction, b.Direction);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.ParapetChecked, b.ParapetChecked);
    EXPECT_EQ(a.ParapetHeight, b.ParapetHeight);
    EXPECT_EQ(a.ParapetPlateCount, b.ParapetPlateCount);
    EXPECT_EQ(a.ColorSub, b.ColorSub);
    EXPECT_EQ(a.ColorSubShade, b.ColorSubShade);
    EXPECT_EQ(a.ColorMain, b.ColorMain);
    EXPECT_EQ(a.ColorMainShade, b.ColorMainShade);
    EXPECT_EQ(a.IsOwnColor, b.IsOwnColor);
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.PlanChecked, b.PlanChecked);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.NameVisible, b.NameVisible);
    EXPECT_EQ(a.GroupNo, b.GroupNo);
    EXPECT_EQ(PlanRecord(a.Plan), PlanRecord(b.Plan));
}

// A current record of the default square built by hand; sections may be left out.
std::string HandRecord(bool withBasePoint, const std::string& extra = "") {
    std::string vertices = Le32(4);
    // The last vertex has x 1, so no vertex lies at (0, -8). A base point there can come only from
    // taking the smallest x and the smallest y separately.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {8.0, 0.0}, {8.0, -8.0}, {1.0, -8.0}}) {
        vertices += Dbl(x) + Dbl(y);
    }
    std::string record = Section(0, Le32(0)) + Section(3, vertices);
    if (withBasePoint) {
        // Base point x and y, then the building's height, which the skipping test below reads back
        // as 9.
        record += Section(4, Dbl(5.0) + Dbl(-2.0) + Dbl(9.0));
    }
    return record + extra + End();
}

} // namespace

TEST_F(BuildingRecord, RoundTripKeepsTheBuildingAndWritesNoMonitorSection) {
    const Tbuild a = SampleBuilding();
    int32_t written = 0;
    // The lambda keeps the byte count Write returns, to be compared below with the real size of
    // the file.
    HBINFILE in = RoundTrip([&](HBINFILE out) { written = a.Write(out); });
    Tbuild b;
    EXPECT_EQ(b.Read(in, nullptr), TReadResult::Ok);
    EXPECT_FALSE(BinFailed(in));
    ExpectSameBuilding(a, b);
    EXPECT_TRUE(b.Monitors.empty());

    const std::string bytes = ReadRaw();
    EXPECT_EQ(static_cast<std::size_t>(written), bytes.size());
    // Tag 9, the monitor list, is missing because the building has no monitors, and the end tag
    // comes last.
    EXPECT_EQ(TopLevelTags(bytes), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 1}));
}

TEST_F(BuildingRecord, MonitorsSurviveASave) {
    // The document stores a building's check areas only in its record.
    WriteRaw(HandRecord(true, Section(9, Le32(2) + MonitorRecord(5) + MonitorRecord(6))));
    Tbuild a;
    ASSERT_EQ(a.Read(OpenRead(), nullptr), TReadResult::Ok);
    ASSERT_EQ(a.Monitors.size(), 2u);

    HBINFILE in = RoundTrip([&](HBINFILE out) { a.Write(out); });
    Tbuild b;
    ASSERT_EQ(b.Read(in, nullptr), TReadResult::Ok);
    ASSERT_EQ(b.Monitors.size(), 2u);
    EXPECT_TRUE(b.Monitors[0].NameVisible);
    EXPECT_EQ(b.Monitors[1].HostSerial, -1);
    // With monitors present, section 9 is written just before the end tag.
    EXPECT_EQ(TopLevelTags(ReadRaw()), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

TEST_F(BuildingRecord, ReadStartsFromTheSchemeColoursAndRepairsTheBasePoint) {
    TColorSetting scheme;
    scheme.BuildWall = 0x111111;
    scheme.BuildWallShade = 0x222222;
    // No section 4 and no section 8: the base point is put on the smallest
    // vertex x and y, the colours are the scheme's wall colours.
    WriteRaw(HandRecord(false));
    Tbuild b;
    // The own-colour flag and the monitor are set beforehand to show that Read clears old state
    // even where the record has no section for it.
    b.IsOwnColor = true;
    b.Monitors.emplace_back();
    ASSERT_EQ(b.Read(OpenRead(), &scheme), TReadResult::Ok);
    EXPECT_TRUE(b.BasePoint == TPoint2(0.0, -8.0));
    EXPECT_FALSE(b.IsOwnColor);
    EXPECT_EQ(b.ColorMain, 0x111111u);
    // The Sub colour also starts from the wall colour here, unlike SetDefaultColor, which takes it
    // from the scheme's roof colour.
    EXPECT_EQ(b.ColorSub, 0x111111u);
    EXPECT_EQ(b.ColorMainShade, 0x222222u);
    EXPECT_EQ(b.ColorSubShade, 0x222222u);
    EXPECT_TRUE(b.Monitors.empty());
    EXPECT_EQ(b.VertexCount, 4);
    EXPECT_EQ(b.MakePlates(0, nullptr), 5);
}

TEST_F(BuildingRecord, OlderSectionTenIsSkipped) {
    // Twelve bytes of content that must be passed over by the section's length for the end tag to
    // be found.
    WriteRaw(HandRecord(true, Section(10, Le32(3) + Dbl(7.0))));
    Tbuild with;
    ASSERT_EQ(with.Read(OpenRead(), nullptr), TReadResult::Ok);
    WriteRaw(HandRecord(true));
    Tbuild without;
    ASSERT_EQ(without.Read(OpenRead(), nullptr), TReadResult::Ok);
    ExpectSameBuilding(with, without);
    // Equality alone would also hold if both reads went wrong in the same way, so two values are
    // checked against the bytes.
    EXPECT_TRUE(with.BasePoint == TPoint2(5.0, -2.0));
    EXPECT_EQ(with.Height, 9.0);
}

TEST_F(BuildingRecord, DamagedRecordChangesNothing) {
    // The section really holds 4 + 11 * 16 bytes, so the refusal comes from the vertex limit of
    // ten and not from missing data.
    const std::string tooMany = Le32(11) + std::string(11 * 16, '\0');
    const std::string cases[] = {
        // More vertices than a building holds.
        Section(3, tooMany) + End(),
        // A vertex count beyond its section.
        Section(3, Le32(4) + Dbl(1.0)) + End(),
        // A section longer than the file.
        Le32(4) + Le32(1000) + Dbl(1.0),
        // A monitor list whose count the section cannot hold.
        Section(9, Le32(50)) + End(),
    };
    for (const std::string& bytes : cases) {
        WriteRaw(bytes);
        Tbuild b = SampleBuilding();
        HBINFILE in = OpenRead();
        EXPECT_EQ(b.Read(in, nullptr), TReadResult::BadLength);
        EXPECT_TRUE(BinFailed(in));
        // The target already held data, and a failed read must leave all of it as it was. Reading
        // straight into the fields would break this as soon as a later section proved damaged.
        ExpectSameBuilding(b, SampleBuilding());
    }
}

TEST_F(BuildingRecord, OldRecordWithOnlyCornersGivesAFourVertexBuilding) {
    std::string corners;
    for (const auto& [x, y] : {std::pair{1.0f, 2.0f}, {5.0f, 2.0f}, {5.0f, -3.0f}, {1.0f, -3.0f}}) {
        corners += Flt(x) + Flt(y);
    }
    // Tag 2 holds four corners and the height as nine floats, 36 bytes. The text after the end tag
    // must stay unread.
    WriteRaw(Le16(2) + corners + Flt(6.5f) + Le16(1) + "tail");
    Tbuild b;
    HBINFILE in = OpenRead();
    ASSERT_TRUE(b.ReadOld(in, 10));
    EXPECT_EQ(BinTell(in), 2 + 36 + 2); // the end tag is consumed
    EXPECT_EQ(b.VertexCount, 4);
    EXPECT_TRUE(b.Vertices[2] == TPoint2(5.0, -3.0));
    EXPECT_TRUE(b.Vertices[4] == TPoint2(Tbuild::kUnset, Tbuild::kUnset));
    EXPECT_EQ(b.Height, 6.5);
    // No base point is stored, so it is put on the smallest x and the smallest y of the corners.
    EXPECT_TRUE(b.BasePoint == TPoint2(1.0, -3.0));
    EXPECT_EQ(b.MakePlates(0, nullptr), 5);
}

TEST_F(BuildingRecord, OldRecordReadsEveryTag) {
    std::string bytes;
    // Old names end with a zero byte and have no length in front.
    bytes += Le16(3) + std::string("Hall") + '\0';
    bytes += Le16(4) + Flt(2.5f);
    bytes += Le16(5) + Le16(1);
    // Parapet flag and height, then the antenna flag and its x, y, height, size and direction.
    bytes += Le16(6) + Le16(1) + Flt(1.1f) + Le16(1) + Flt(0.5f) + Flt(0.25f) + Flt(3.0f) +
             Flt(0.75f) + Flt(45.0f);
    std::string block;
    for (int i = 0; i < 4; ++i) {
        block += Flt(static_cast<float>(i)) + Flt(static_cast<float>(-i));
    }
    // One block: its four corners, height, name-visible flag and name.
    bytes += Le16(7) + Le16(1) + block + Flt(1.5f) + Le16(1) + std::string("Box") + '\0';
    bytes += Le16(8) + Flt(10.0f) + Flt(-20.0f);
    bytes += Le16(9) + Le16(3) + Flt(10.0f) + Flt(-20.0f) + Flt(14.0f) + Flt(-20.0f) + Flt(10.0f) +
             Flt(-25.0f);
    // Nothing below looks at the content of tags 11 and 12. They have to be passed over at their
    // exact sizes, or tag 13 would be read from the wrong place.
    bytes += Le16(11) + std::string(16, '\x7f');
    bytes += Le16(12) + Flt(99.0f);
    bytes += Le16(13) + Flt(400.0f);
    bytes += Le16(14) + Le16(1) + Le32(0x10) + Le32(0x20) + Le32(0x30) + Le32(0x40);
    // After the first number come ten edge flags, with only edge 2 off, and then the parapet plate
    // count of 2.
    bytes += Le16(15) + Le16(9);
    for (int i = 0; i < 10; ++i) {
        bytes += Le16(i == 2 ? 0 : 1);
    }
    bytes += Le16(2);
    bytes += Le16(16) + MonitorRecord(8);
    bytes += Le16(17) + Le16(4);
    // Passed over together with its 18 bytes: an int16 and two doubles.
    bytes += Le16(1900) + Le16(0) + Dbl(1.0) + Dbl(2.0);
    bytes += Le16(99) + Le16(1);
    WriteRaw(bytes);

    Tbuild b;
    HBINFILE in = OpenRead();
    ASSERT_TRUE(b.ReadOld(in, 5));
    // Tag 99 is not known and ends the read successfully. The position is just behind that tag,
    // with the last two bytes unread.
    EXPECT_EQ(BinTell(in), static_cast<int32_t>(bytes.size()) - 2);
    EXPECT_EQ(b.Name, "Hall");
    EXPECT_FLOAT_EQ(b.Z, 2.5f);
    EXPECT_TRUE(b.NameVisible);
    EXPECT_TRUE(b.ParapetChecked);
    EXPECT_FLOAT_EQ(b.ParapetHeight, 1.1f);
    EXPECT_TRUE(b.LegacyAntenna.present);
    EXPECT_EQ(b.LegacyAntenna.x, 0.5f);
    EXPECT_EQ(b.LegacyAntenna.y, 0.25f);
    EXPECT_EQ(b.LegacyAntenna.height, 3.0f);
    EXPECT_EQ(b.LegacyAntenna.size, 0.75f);
    EXPECT_EQ(b.LegacyAntenna.direction, 45.0f);
    ASSERT_EQ(b.LegacyBlockCount, 1);
    EXPECT_EQ(b.LegacyBlocks[0].name, "Box");
    EXPECT_EQ(b.LegacyBlocks[0].xs[3], 3.0);
    EXPECT_EQ(b.LegacyBlocks[0].ys[3], -3.0);
    EXPECT_EQ(b.LegacyBlocks[0].height, 1.5f);
    EXPECT_TRUE(b.LegacyBlocks[0].nameVisible);
    EXPECT_TRUE(b.BasePoint == TPoint2(10.0, -20.0));
    EXPECT_EQ(b.VertexCount, 3);
    EXPECT_TRUE(b.Vertices[1] == TPoint2(14.0, -20.0));
    // The stored 400 degrees are brought into one turn: 400 - 360 = 40.
    EXPECT_EQ(b.Direction, 40.0);
    EXPECT_TRUE(b.IsOwnColor);
    EXPECT_EQ(b.ColorSub, 0x10u);
    EXPECT_EQ(b.ColorMainShade, 0x40u);
    EXPECT_FALSE(b.EdgeParapet[2]);
    EXPECT_TRUE(b.EdgeParapet[3]);
    EXPECT_EQ(b.ParapetPlateCount, 2);
    ASSERT_EQ(b.Monitors.size(), 1u);
    EXPECT_EQ(b.GroupNo, 4);
}

TEST_F(BuildingRecord, OldColourTagDependsOnTheDocumentVersion) {
    const std::string bytes =
        Le16(14) + Le16(1) + Le32(0x10) + Le32(0x20) + Le32(0x30) + Le32(0x40) + Le16(1);
    WriteRaw(bytes);
    Tbuild before;
    // A marker value: still 7 after the read, it proves that the bytes were not taken as colours.
    before.ColorSub = 7;
    HBINFILE in = OpenRead();
    ASSERT_TRUE(before.ReadOld(in, 4));
    // An int16 and two doubles, ignored; the end tag after them is consumed.
    EXPECT_EQ(BinTell(in), static_cast<int32_t>(bytes.size()));
    EXPECT_FALSE(before.IsOwnColor);
    EXPECT_EQ(before.ColorSub, 7u);

    Tbuild after;
    in = OpenRead();
    ASSERT_TRUE(after.ReadOld(in, 5));
    EXPECT_EQ(BinTell(in), static_cast<int32_t>(bytes.size()));
    EXPECT_TRUE(after.IsOwnColor);
    EXPECT_EQ(after.ColorSub, 0x10u);
}

// Old tag 14 at the versions around its change, each colour a value of its
// own: below 5 an int16 and two doubles passed over, from 5 on the flag and
// the four colours. Both are 18 bytes; the direction after it is read in its
// place either way.
TEST_F(BuildingRecord, OldColourTagAtTheVersionWhereItChanges) {
    // The direction of 25 behind tag 14 acts as a probe, as it comes out right only if exactly 18
    // bytes were consumed.
    const std::string bytes = Le16(14) + Le16(1) + Le32(0x111111) + Le32(0x222222) +
                              Le32(0x333333) + Le32(0x444444) + Le16(13) + Flt(25.0f) + Le16(1);
    struct TCase {
        int version;
        bool own;
        TColor sub, subShade, main, mainShade;
    };
    const TCase cases[] = {
        {4, false, 0x07, 0x08, 0x09, 0x0A},
        {5, true, 0x111111, 0x222222, 0x333333, 0x444444},
    };
    Tbuild start;
    start.IsOwnColor = false;
    start.ColorSub = 0x07;
    start.ColorSubShade = 0x08;
    start.ColorMain = 0x09;
    start.ColorMainShade = 0x0A;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.version);
        Tbuild b = start;
        // Each version starts from its own copy of the same building, so colours read for version
        // 5 cannot come from an earlier round.
        ASSERT_TRUE(ReadOldRecord(b, bytes, c.version));
        EXPECT_EQ(b.IsOwnColor, c.own);
        EXPECT_EQ(b.ColorSub, c.sub);
        EXPECT_EQ(b.ColorSubShade, c.subShade);
        EXPECT_EQ(b.ColorMain, c.main);
        EXPECT_EQ(b.ColorMainShade, c.mainShade);
        EXPECT_EQ(b.Direction, 25.0);
    }
}

TEST_F(BuildingRecord, OldRecordThatCannotBeHeldIsRefused) {
    const std::string cases[] = {
        Le16(7) + Le16(4),             // more legacy blocks than a building holds
        Le16(9) + Le16(11),            // more vertices than it holds
        Le16(2) + Flt(1.0f),           // the file ends inside the corners
        Le16(3) + std::string("Name"), // the file ends inside the name
    };
    for (const std::string& bytes : cases) {
        WriteRaw(bytes);
        Tbuild b;
        HBINFILE in = OpenRead();
        // A count over the limit or data that stops short gives false and marks the file as
        // failed, whereas an unknown tag merely ends the read.
        EXPECT_FALSE(b.ReadOld(in, 10));
        EXPECT_TRUE(BinFailed(in));
    }
}

TEST_F(BuildingRecord, OldVerticesAtTheMostABuildingHolds) {
    // Up to ten vertices, each its own point, are read to the last; eleven
    // are refused (OldRecordThatCannotBeHeldIsRefused).
    for (const int16_t n : {int16_t{1}, int16_t{9}, int16_t{10}}) {
        SCOPED_TRACE(n);
        std::string bytes = Le16(9) + Le16(n);
        for (int i = 0; i < n; ++i) {
            // Points run from (1, -3) to (10, -21), all different, so a skipped or repeated vertex
            // is noticed. The values are small whole numbers, exact as floats, and can be compared
            // for equality.
            bytes += Flt(static_cast<float>(i + 1)) + Flt(static_cast<float>(-2 * i - 3));
        }
        bytes += Le16(1);
        Tbuild b;
        ASSERT_TRUE(ReadOldRecord(b, bytes, 10));
        ASSERT_EQ(b.VertexCount, n);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(b.Vertices[static_cast<std::size_t>(i)] ==
                        TPoint2(i + 1.0, -2.0 * i - 3.0))
                << i;
        }
    }
}

TEST(BuildingLegacy, VerandaBayWindowAndRoofBlock) {
    // Expected names are taken from the translation table, so the test holds in whichever language
    // is loaded.
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;

    Tbuild veranda;
    veranda.InitVeranda(4, 2, 2.5, 10, 1, -5, 0, 0);
    EXPECT_EQ(veranda.VertexCount, 4);
    EXPECT_TRUE(veranda.Vertices[0] == TPoint2(11, -5));
    EXPECT_TRUE(veranda.Vertices[1] == TPoint2(11, -7));
    EXPECT_TRUE(veranda.Vertices[2] == TPoint2(15, -7));
    EXPECT_TRUE(veranda.Vertices[3] == TPoint2(15, -5));
    // The base point is vertex 0, not the smallest x and y that Read falls back to, which would be
    // (11, -7).
    EXPECT_TRUE(veranda.BasePoint == TPoint2(11, -5));
    EXPECT_EQ(veranda.Height, 2.5);
    EXPECT_EQ(veranda.Name, items.Veranda + " 1");

    // k = l - |c - b| / 2 below 0: the larger end height is the base.
    Tbuild low;
    low.InitBayWindow(1, 2, 6, 3, 5, 2, 1, 0.5f, 1, 0, 2);
    // Compared with a tolerance, as 4.01 has no exact binary value.
    EXPECT_NEAR(low.Z, 4.01, 1e-6);
    EXPECT_NEAR(low.Height, 1.0, 1e-6);
    EXPECT_TRUE(low.Vertices[0] == TPoint2(1.5, 4));
    EXPECT_TRUE(low.Vertices[1] == TPoint2(1.5, 3));
    EXPECT_TRUE(low.Vertices[2] == TPoint2(3.5, 3));
    EXPECT_TRUE(low.Vertices[3] == TPoint2(3.5, 4));
    EXPECT_TRUE(low.BasePoint == TPoint2(1.5, 4));
    EXPECT_EQ(low.Name, items.Bay_window + " 3");
    // Otherwise the slope from the other side and the smaller end height.
    Tbuild high;
    // Only the ninth and the last argument differ from the call above. That is enough to take the
    // other case, and the base drops from 4.01 to 3.01.
    high.InitBayWindow(1, 2, 6, 3, 5, 2, 1, 0.5f, 3, 0, 0);
    EXPECT_NEAR(high.Z, 3.01, 1e-6);
    EXPECT_NEAR(high.Height, 1.0, 1e-6);

    Tbuild block;
    const double xs[4] = {0, 2, 2, 0};
    const double ys[4] = {0, 0, -1, -1};
    block.InitRoofBlock(xs, ys, 1.5f, true, "Box", 6.0, 0.5, TPoint2(10, -20));
    // The block's corners are relative to the given point: (2, -1) added to (10, -20) gives (12,
    // -21). The base height is likewise a sum, 6 + 0.5 = 6.5.
    EXPECT_TRUE(block.Vertices[2] == TPoint2(12, -21));
    EXPECT_TRUE(block.BasePoint == TPoint2(10, -20));
    EXPECT_EQ(block.Z, 6.5);
    EXPECT_EQ(block.Height, 1.5);
    EXPECT_TRUE(block.NameVisible);
    EXPECT_EQ(block.Name, "Box");
    // The converted block is a full building: four vertices give a top and four walls.
    EXPECT_EQ(block.MakePlates(0, nullptr), 5);
}

}  // namespace model_buildrecord_test_file
