/*
 * Houses are written to a file, read back and compared, both field by field and as raw bytes;
 * prepared files, damaged records and two old record forms go through the same reading code. The
 * tests share the one file of their fixture class, so a test that reads a house and then writes
 * one uses the same file twice in that order. Reading recalculates some values, which is why the
 * tests either compare bytes after a first read or leave the recalculated fields out. The later
 * tests give the stored fields distinct values from a table, so that two swapped fields show up by
 * name.
 */
#include "model/house.h"

#include "model/tests/buildtestfile.h"
#include "model/tests/planrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace model_houserecord_test_file {

using namespace BuildTest;

namespace {

constexpr double kPi = std::numbers::pi;

// Opened in binary so that no platform translates line ends inside a record. A file that can't be
// opened gives an empty string instead of an error.
std::string HouseFixture(const std::string& name) {
    std::ifstream in(std::string(VSM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Adds writing and reading of a whole house to the record file of the base class. ReadFrom doesn't
// close the file itself, so a test can still ask file_ afterwards whether the read failed or how
// many bytes remain.
class HouseRecord : public TRecordFile {
protected:
    // Returns the complete bytes of the house's record. Comparing two such strings covers whatever
    // the record stores, including parts that a test doesn't name.
    std::string Written(const THouse& house) {
        RoundTrip([&](HBINFILE out) { house.Write(out); });
        return ReadRaw();
    }
    // Reads one house from the bytes.
    TReadResult ReadFrom(const std::string& bytes, THouse& house) {
        WriteRaw(bytes);
        return house.Read(OpenRead());
    }
};

// A house with every kind of part: two sub-roofs, a plan with a setting of
// its own, a check area and a section of a later format.
THouse RichHouse() {
    THouse house;
    // The default shape comes first so that the values assigned below have the last word.
    house.SetDefaultShape();
    house.Name = "rich";
    house.NameVisible = true;
    house.Id = 4;
    house.X = 2.0;
    house.Y = -3.0;
    house.Z = 0.5;
    house.Direction = 20.0;
    house.OutlineMin = TPoint2(0.0, 0.0);
    house.OutlineMax = TPoint2(12.0, 9.0);
    house.TopHeight = 8.25;
    house.RoofTiltLeft = 0.7;
    house.ColorSub = 0x123456;
    // Differs from the main roof shape, which the round trip expects to be HUS_KIRITUMA, so mixing
    // up the two shape fields of the plan would be noticed.
    house.Plan.sub_roof_shape = HUS_YOSEMUNE;
    // The two sub-roofs differ in what the loop varies: side 0, offset 1.0, depth 2.0 and no eaves
    // of its own, then side 1, offset 2.0, depth 3.0 with its own eaves.
    for (int k = 0; k < 2; ++k) {
        THus_child child(&house);
        child.Side = k;
        child.Offset = 1.0 + k;
        child.RoofWidth = 3.0;
        child.RoofDepth = 2.0 + k;
        child.OwnEaves = k == 1;
        house.SubRoofs.push_back(child);
    }
    // Runs after the list is filled, and by reference, so that the elements stored in the house
    // are attached and not the loop's local copies.
    for (THus_child& child : house.SubRoofs) {
        child.AttachTo(&house);
    }
    Thansha_moni monitor;
    monitor.Reset(nullptr);
    // Set after Reset, so that resetting can't wipe the name.
    monitor.Name = "check";
    house.Monitors.push_back(monitor);
    // A section whose tag the reader doesn't interpret has to survive reading and writing, so tag
    // 42 is looked for again after the round trip.
    house.KeptSections.push_back({42, {'a', 'b', 'c'}});
    return house;
}

} // namespace

// Three records are involved: the one of the built house, the one written after a first read, and
// the one after a second read. The last two must be equal. The first isn't compared with them,
// because its TopHeight of 8.25 was set by hand and need not agree with the tilts from which
// reading derives the heights.
TEST_F(HouseRecord, EveryPartRoundTripsByteIdentically) {
    const THouse house = RichHouse();
    const std::string written = Written(house);
    EXPECT_EQ(house.FormatWord, 0) << "the writer sets it";
    // A read derives the heights again; from then on what it writes reads
    // back as the same bytes.
    THouse once;
    ASSERT_EQ(ReadFrom(written, once), TReadResult::Ok);
    const std::string first = Written(once);
    THouse read;
    ASSERT_EQ(ReadFrom(first, read), TReadResult::Ok);
    EXPECT_EQ(Written(read), first);

    EXPECT_EQ(read.Name, "rich");
    EXPECT_EQ(read.Id, 4);
    EXPECT_DOUBLE_EQ(read.X, 2.0);
    EXPECT_DOUBLE_EQ(read.Y, -3.0);
    EXPECT_DOUBLE_EQ(read.Z, 0.5);
    EXPECT_DOUBLE_EQ(read.RoofTiltLeft, 0.7);
    EXPECT_EQ(read.ColorSub, 0x123456u);
    EXPECT_EQ(read.GetRoofShape(), HUS_KIRITUMA);
    EXPECT_EQ(read.Plan.roof_shape, HUS_KIRITUMA);
    EXPECT_EQ(read.Plan.sub_roof_shape, HUS_YOSEMUNE);
    // Plans are compared through their records, which checks the stored content without naming the
    // fields of a plan here.
    EXPECT_EQ(PlanRecord(read.Plan), PlanRecord(house.Plan));
    ASSERT_EQ(read.SubRoofs.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const THus_child& child = read.SubRoofs[k];
        // The parent has to be the very object that was read into. A pointer to some temporary
        // house used during reading would dangle.
        EXPECT_EQ(child.Parent, &read);
        EXPECT_EQ(child.Side, static_cast<int32_t>(k));
        EXPECT_DOUBLE_EQ(child.Offset, 1.0 + static_cast<double>(k));
        EXPECT_EQ(child.OwnEaves, k == 1);
    }
    // Derived on reading: the outline from the house.
    EXPECT_DOUBLE_EQ(read.SubRoofs[0].OutlineMin.x, 12.0);
    // Sub-roof 0 lies on side 0 with an offset of 1.0. Its outline therefore starts at x = 12.0,
    // the OutlineMax.x of the house, and at y = 0.0 + 1.0, the OutlineMin.y of the house plus the
    // offset.
    EXPECT_DOUBLE_EQ(read.SubRoofs[0].OutlineMin.y, 1.0);
    ASSERT_EQ(read.Monitors.size(), 1u);
    EXPECT_EQ(read.Monitors[0].Name, "check");
    ASSERT_EQ(read.KeptSections.size(), 1u);
    EXPECT_EQ(read.KeptSections[0].Tag, 42);
}

TEST_F(HouseRecord, MonitorsAreWrittenWhateverTheViewShows) {
    THouse house = RichHouse();
    // The argument refers to an element of the vector that is growing, which push_back has to cope
    // with. The copy has the same name as the first monitor, so the record must not merge monitors
    // by name.
    house.Monitors.push_back(house.Monitors[0]);
    THouse read;
    ASSERT_EQ(ReadFrom(Written(house), read), TReadResult::Ok);
    EXPECT_EQ(read.Monitors.size(), 2u);
}

TEST_F(HouseRecord, TheIndependentFixtureOfTwoHousesWritesBackByteIdentically) {
    const std::string bytes = HouseFixture("houses_two.bin");
    ASSERT_FALSE(bytes.empty());
    WriteRaw(bytes);
    HBINFILE in = OpenRead();
    // The file starts with two 32-bit numbers in front of the houses. The second is kept merely to
    // be written back unchanged.
    const int32_t count = BinReadLong(in);
    const int32_t next = BinReadLong(in);
    ASSERT_EQ(count, 2);
    // Sized before reading and not grown afterwards, so no house moves and the parent pointers of
    // the sub-roofs read into it stay valid.
    std::vector<THouse> houses(2);
    for (THouse& house : houses) {
        ASSERT_EQ(house.Read(in), TReadResult::Ok);
    }
    // Both houses together must use up the file exactly; a house that read too little or too much
    // would show here, or as a failed read of the second one.
    EXPECT_EQ(BinRemaining(in), 0);
    Close();

    EXPECT_EQ(houses[0].Name, "north house");
    EXPECT_EQ(houses[0].Id, 10);
    EXPECT_DOUBLE_EQ(houses[0].X, 3.5);
    EXPECT_DOUBLE_EQ(houses[0].Y, -4.25);
    EXPECT_DOUBLE_EQ(houses[0].Z, 0.25);
    EXPECT_DOUBLE_EQ(houses[0].GetDirection(), 15.0);
    EXPECT_DOUBLE_EQ(houses[0].RoofTiltRight, 0.7);
    EXPECT_EQ(houses[0].ColorMainShade, 0x00606060u);
    EXPECT_EQ(houses[0].SubRoofs.size(), 2u);
    EXPECT_EQ(houses[0].SubRoofs[1].GetRoofShape(), HUS_NONE);
    EXPECT_DOUBLE_EQ(houses[0].SubRoofs[1].EaveWidth2, 0.4) << "its own eaves";
    EXPECT_EQ(houses[0].Monitors.size(), 1u);
    ASSERT_EQ(houses[0].KeptSections.size(), 1u);
    EXPECT_EQ(houses[0].KeptSections[0].Tag, 42);
    EXPECT_TRUE(houses[1].IsPlanMode);
    // In plan mode GetRoofShape answers with the shape of the plan, while the RoofShape field
    // keeps the value stored for the house. The two differ in this record, so the test can tell
    // which one is used.
    EXPECT_EQ(houses[1].GetRoofShape(), HUS_KIRITUMA) << "the plan's shape";
    EXPECT_EQ(houses[1].RoofShape, HUS_YOSEMUNE);
    EXPECT_FALSE(houses[1].NameVisible);

    HBINFILE out = OpenWrite();
    BinWriteLong(out, count);
    BinWriteLong(out, next);
    for (const THouse& house : houses) {
        house.Write(out);
    }
    // Equal bytes also prove the order of the sections and the unchanged section 42, which the
    // checks of single fields can't show.
    EXPECT_EQ(ReadRaw(), bytes);
}

// Ties the plan bytes used by the house fixtures to what a default TFusezu writes now. When the
// plan record changes, this test points to the outdated fixture, where the other tests would
// merely report differing bytes.
TEST_F(HouseRecord, TheFixturesPlanIsTheRecordOfAnEmptyPlan) {
    // When the plan record changes, make_house_fixtures.py embeds the new one.
    EXPECT_EQ(HouseFixture("plan_default.bin"), PlanRecord(TFusezu()));
}

// The replacement depends on who owns the shape: a house falls back to HUS_KIRITUMA, while a
// sub-roof may be without a roof and falls back to HUS_NONE.
TEST_F(HouseRecord, AnUnknownRoofShapeReadsAsNoneOrGable) {
    THouse house;
    ASSERT_EQ(ReadFrom(HouseFixture("house_shape7.bin"), house), TReadResult::Ok);
    EXPECT_EQ(house.GetRoofShape(), HUS_KIRITUMA);
    ASSERT_EQ(house.SubRoofs.size(), 1u);
    EXPECT_EQ(house.SubRoofs[0].GetRoofShape(), HUS_NONE);
    EXPECT_EQ(house.Name, "seven");
    EXPECT_DOUBLE_EQ(house.RoofWidth, 12.0) << "read past the unknown parameter section";
    // The unknown section lay inside the parameter block. It is skipped there and not collected
    // among the kept sections of the house.
    EXPECT_TRUE(house.KeptSections.empty());
}

// Reading is all or nothing: a record refused for a bad length must leave the target as it was,
// including the parts that came before the damage.
TEST_F(HouseRecord, ADamagedRecordChangesNothing) {
    const THouse original = RichHouse();
    const std::string good = Written(original);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The lengths and counts contradict the bytes that follow. In the first case three sub-roofs
    // are promised where there is room for a single end section of 8 bytes; in the last a section
    // claims 100000 bytes and the file ends right behind its header.
    const Case cases[] = {
        {"sub-roof count beyond its section", Section(5, Le32(3) + End()) + End()},
        {"negative sub-roof count", Section(5, Le32(-1)) + End()},
        {"sub-roof block cut by a bad length", Section(5, Le32(1) + Le32(2) + Le32(99)) + End()},
        {"parameter block with a bad length", Section(3, Le32(2) + Le32(500)) + End()},
        {"section length beyond the file", Le32(6) + Le32(100000)},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage done by one case can't be blamed on the next.
        THouse house(original);
        ASSERT_EQ(ReadFrom(c.bytes, house), TReadResult::BadLength) << c.what;
        EXPECT_TRUE(BinFailed(file_)) << c.what;
        // Closed before the house is written, because Written uses the same file again.
        Close();
        EXPECT_EQ(Written(house), good) << c.what;
    }
}

// The record holds one section, with 9 as the id and 1 for plan mode. Whatever it doesn't mention
// keeps the value of a new house, such as the eave height of 6.0.
TEST_F(HouseRecord, MissingSectionsLeaveTheDefaults) {
    THouse house;
    ASSERT_EQ(ReadFrom(Section(4, Le32(9) + Le32(1)) + End(), house), TReadResult::Ok);
    EXPECT_EQ(house.Id, 9);
    EXPECT_TRUE(house.IsPlanMode);
    EXPECT_DOUBLE_EQ(house.EaveHeight, 6.0);
    THouse cut;
    // The section is complete but no end section follows. That counts as EndOfFile, in contrast to
    // a section whose length reaches past the file, which is BadLength.
    EXPECT_EQ(ReadFrom(Section(0, Le32(0)), cut), TReadResult::EndOfFile);
    EXPECT_EQ(cut.FormatWord, 0);
}

// ---------------------------------------------------------------- old records

TEST_F(HouseRecord, OldUntaggedRecordWithAttachments) {
    // The untagged form has a reader of its own, which reports success as a bool and not as a
    // TReadResult.
    THouse house;
    WriteRaw(HouseFixture("house_old266.bin"));
    ASSERT_TRUE(house.ReadOldRecord(OpenRead()));
    EXPECT_EQ(BinRemaining(file_), 0);
    EXPECT_DOUBLE_EQ(house.X, 1.0);
    EXPECT_DOUBLE_EQ(house.Y, -2.0);
    EXPECT_DOUBLE_EQ(house.TopHeight, 8.0);
    EXPECT_DOUBLE_EQ(house.EaveHeight, 6.0);
    EXPECT_DOUBLE_EQ(house.GetDirection(), 30.0);
    EXPECT_EQ(house.RoofShape, HUS_YOSEMUNE);
    EXPECT_EQ(house.Name, "old house");
    EXPECT_TRUE(house.NameVisible);
    // The main faces rise 2 m over half the body depth (8 m), the ends over
    // the end length less the overhang.
    EXPECT_NEAR(house.RoofTilt, std::atan2(2.0, 4.0), 1e-12);
    // The rise is the top height 8.0 less the eave height 6.0. The run is the end length 3.0,
    // checked further down, less an overhang of 0.5, which gives 2.5.
    EXPECT_NEAR(house.RoofTiltLeft, std::atan2(2.0, 2.5), 1e-12);
    EXPECT_NEAR(house.RoofTiltRight, std::atan2(2.0, 2.5), 1e-12);
    EXPECT_DOUBLE_EQ(house.RoofWidth, 10.5);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.0);
    EXPECT_TRUE(house.LegacyAttachments[0].present);
    EXPECT_FLOAT_EQ(house.LegacyAttachments[0].values[4], 5.0f);
    EXPECT_TRUE(house.LegacyAttachments[1].present);
    EXPECT_FLOAT_EQ(house.LegacyAttachments[1].values[0], 6.0f);
    // An absent attachment still has its stored values loaded, so present must be asked before the
    // values are used.
    EXPECT_FALSE(house.LegacyAttachments[2].present);
    EXPECT_FLOAT_EQ(house.LegacyAttachments[2].values[3], 14.0f);
    EXPECT_FLOAT_EQ(house.LegacyEndLength, 3.0f);

    // Cut inside the attachments.
    THouse cut;
    WriteRaw(HouseFixture("house_old266.bin").substr(0, 60));
    // A record that ends too early makes the reader return false and also leaves the file marked
    // as failed.
    EXPECT_FALSE(cut.ReadOldRecord(OpenRead()));
    EXPECT_TRUE(BinFailed(file_));
}

TEST_F(HouseRecord, OldTaggedRecordAtTheBodyCorner) {
    THouse house;
    WriteRaw(HouseFixture("house_old270.bin"));
    ASSERT_TRUE(house.ReadOldTaggedRecord(OpenRead()));
    EXPECT_EQ(BinRemaining(file_), 0);
    EXPECT_EQ(house.RoofShape, HUS_KIRITUMA) << "9 is no shape";
    EXPECT_EQ(house.Name, "tagged");
    EXPECT_NEAR(house.RoofTilt, 0.5, 1e-7);
    EXPECT_NEAR(house.RoofTiltLeft, 0.25, 1e-7);
    // Tilts in the file are limited on reading: the stored 4.0 becomes kMaxTilt, while 0.5 and
    // 0.25 above pass unchanged.
    EXPECT_DOUBLE_EQ(house.RoofTiltRight, Thouse_base::kMaxTilt) << "4.0 is limited";
    EXPECT_DOUBLE_EQ(house.Z, 1.5);
    EXPECT_TRUE(house.IsOwnColor);
    EXPECT_EQ(house.ColorSub, 0x00010203u);
    EXPECT_EQ(house.ColorMainShade, 0x000A0B0Cu);
    EXPECT_TRUE(house.LegacyAttachments[0].present);
    // Attachments keep their slots: slot 1 is absent, yet the one behind it stays in slot 2 and
    // doesn't move up.
    EXPECT_FALSE(house.LegacyAttachments[1].present);
    EXPECT_TRUE(house.LegacyAttachments[2].present);
    EXPECT_FLOAT_EQ(house.LegacyAttachments[2].values[0], 11.0f);
    // Direction 0: the corner moves by the body depth along y.
    EXPECT_DOUBLE_EQ(house.RoofWidth, 10.5);
    EXPECT_DOUBLE_EQ(house.RoofDepth, 9.0);
    EXPECT_DOUBLE_EQ(house.X, 1.0);
    // The shift uses the body depth of 8.0 and not the roof depth of 9.0, which includes the
    // overhang: y = -2.0 + 8.0 = 6.0. X stays at 1.0 because the direction is 0.
    EXPECT_DOUBLE_EQ(house.Y, -2.0 + 8.0);
}

// This record gives the middle of the body and not a corner, so the position has to be worked back
// through the rotation. It is also followed by the tag of another record, whereas the previous
// test ends its record at the end of the file.
TEST_F(HouseRecord, OldTaggedRecordAtTheMiddleOfATurnedBody) {
    const std::string bytes = HouseFixture("house_old270c.bin");
    THouse house;
    WriteRaw(bytes);
    ASSERT_TRUE(house.ReadOldTaggedRecord(OpenRead()));
    // The next record's tag is left for its reader.
    EXPECT_EQ(BinTell(file_), static_cast<int32_t>(bytes.size()) - 4);
    EXPECT_EQ(house.RoofShape, HUS_HOGYO);
    // Without tilts: derived from the heights, 1 m over half the 2 m depth.
    EXPECT_NEAR(house.RoofTilt, std::atan2(1.0, 1.0), 1e-12);
    // The ends rise the same 1 m, but over half of the body's width of 4 m, hence 2.0.
    EXPECT_NEAR(house.RoofTiltLeft, std::atan2(1.0, 2.0), 1e-12);
    // a = -90 degrees, (dx, dy) = (4, 2): the corner of the turned body.
    const double a = -kPi / 2.0;
    // With cos a = 0 and sin a = -1 the middle (2, 1) gives x = 2 - 2 / 2 = 1 and y = 1 + 4 / 2 =
    // 3, the corner before the shift by the body depth.
    const double x = 2.0 - (std::cos(a) * 4.0 - std::sin(a) * 2.0) / 2.0;
    const double y = 1.0 - (std::sin(a) * 4.0 + std::cos(a) * 2.0) / 2.0;
    EXPECT_NEAR(house.RoofWidth, 5.0, 1e-12);
    EXPECT_NEAR(house.RoofDepth, 3.0, 1e-12);
    // The shift of 2.0 runs along the turned depth axis (-sin a, cos a), here (1, 0), so the
    // expected position is (3, 3). At direction 0 the same formula moves the corner along y alone,
    // as in the test before.
    EXPECT_NEAR(house.X, x - 2.0 * std::sin(a), 1e-12);
    EXPECT_NEAR(house.Y, y + 2.0 * std::cos(a), 1e-12);

    THouse cut;
    WriteRaw(bytes.substr(0, 10));
    EXPECT_FALSE(cut.ReadOldTaggedRecord(OpenRead()));
}

} // namespace model_houserecord_test_file

// ---------------------------------------------------------------- every field

namespace model_houserecord_test_file {
namespace {

// One stored field of the parameter block, seen as a double.
struct TParamField {
    const char* name;
    // Plain function pointers are enough, since the lambdas of the table capture nothing. Colours
    // pass through double without loss, because it holds whole numbers up to 2^53 exactly.
    double (*get)(const Thouse_base&);
    void (*set)(Thouse_base&, double);
};

// The macro argument serves both as the name and as the member path, so nested members such as
// OutlineMin.x work too. The names must stay as they are: DistinctValue and ExpectDistinct look at
// them.
#define VSM_HOUSE_DOUBLE(member)                                                                   \
    TParamField {                                                                                  \
        #member, [](const Thouse_base& h) { return h.member; },                                  \
            [](Thouse_base& h, double v) { h.member = v; }                                         \
    }
#define VSM_HOUSE_COLOUR(member)                                                                   \
    TParamField {                                                                                  \
        #member, [](const Thouse_base& h) { return static_cast<double>(h.member); },             \
            [](Thouse_base& h, double v) { h.member = static_cast<TColor>(v); }                    \
    }

// Every field of the parameter block but the roof shape, in record order.
const TParamField kParamFields[] = {
    VSM_HOUSE_DOUBLE(X),
    VSM_HOUSE_DOUBLE(Y),
    VSM_HOUSE_DOUBLE(RoofWidth),
    VSM_HOUSE_DOUBLE(RoofDepth),
    VSM_HOUSE_DOUBLE(OutlineMin.x),
    VSM_HOUSE_DOUBLE(OutlineMin.y),
    VSM_HOUSE_DOUBLE(OutlineMax.x),
    VSM_HOUSE_DOUBLE(OutlineMax.y),
    VSM_HOUSE_DOUBLE(EaveWidth1),
    VSM_HOUSE_DOUBLE(EaveWidth2),
    VSM_HOUSE_DOUBLE(EaveHeight),
    VSM_HOUSE_DOUBLE(TopHeight),
    VSM_HOUSE_DOUBLE(RoofTilt),
    VSM_HOUSE_DOUBLE(RoofTiltLeft),
    VSM_HOUSE_DOUBLE(RoofTiltRight),
    VSM_HOUSE_COLOUR(ColorSub),
    VSM_HOUSE_COLOUR(ColorSubShade),
    VSM_HOUSE_COLOUR(ColorMain),
    VSM_HOUSE_COLOUR(ColorMainShade),
};
#undef VSM_HOUSE_DOUBLE
#undef VSM_HOUSE_COLOUR

// The value of field k of the object numbered seed: no two fields of one
// object, nor of two objects with different seeds, hold the same value. The
// tilts stay inside their clamp, the outline grows from its minimum.
double DistinctValue(int seed, std::size_t k) {
    const TParamField& field = kParamFields[k];
    const std::string name = field.name;
    // rfind with position 0 tests for a prefix, so the three tilts match and RoofWidth doesn't.
    // Field 12 of seed 1 gets 0.1 + 0.01 + 0.012 = 0.122.
    if (name.rfind("RoofTilt", 0) == 0) {
        return 0.1 + 0.01 * static_cast<double>(seed) + 0.001 * static_cast<double>(k);
    }
    if (name.rfind("Color", 0) == 0) {
        // The seed goes above the low 16 bits and the field index into them: field 15 of seed 1
        // gives 0x2000F.
        return static_cast<double>(0x10000 * (seed + 1) + static_cast<int>(k));
    }
    // Field 3 of seed 2 gives 1 + 200 + 4.5 + 0.25 = 205.75. The indices add at most 16.5 here,
    // well below the step of 100 between seeds, and such multiples of 0.25 are exact in a double.
    return 1.0 + 100.0 * static_cast<double>(seed) + 1.5 * static_cast<double>(k) + 0.25;
}

// The shape is passed separately because it isn't in the table: a reader replaces unknown shapes,
// so an arbitrary distinct number wouldn't survive.
void FillDistinct(Thouse_base& house, int seed, int32_t shape) {
    for (std::size_t k = 0; k < std::size(kParamFields); ++k) {
        kParamFields[k].set(house, DistinctValue(seed, k));
    }
    house.RoofShape = shape;
}

// Each field holds its own value, named by the field that fails.
void ExpectDistinct(const Thouse_base& house, int seed, const std::string& what,
                    const std::vector<std::string>& derived = {}) {
    for (std::size_t k = 0; k < std::size(kParamFields); ++k) {
        // Fields listed as derived are skipped by name. The spelling has to match the table, or
        // the field is compared after all.
        if (std::find(derived.begin(), derived.end(), kParamFields[k].name) != derived.end()) {
            continue;
        }
        // Compared without tolerance: the same expression produced the stored value, so a field
        // that loses precision on its way through the file fails.
        EXPECT_EQ(kParamFields[k].get(house), DistinctValue(seed, k))
            << what << ": " << kParamFields[k].name;
    }
}

// Adds the bytes of smaller units than a house: a sub-roof on its own, or the bare parameter
// block. Tests on these see the stored values before a house recalculates them.
class HouseFields : public HouseRecord {
protected:
    template <typename T> std::string Bytes(const T& object) {
        RoundTrip([&](HBINFILE out) { object.Write(out); });
        return ReadRaw();
    }
    std::string ParamBytes(const Thouse_base& house) {
        RoundTrip([&](HBINFILE out) { house.WriteParams(out); });
        return ReadRaw();
    }
};

// A house of distinct values with two sub-roofs of their own eaves, each of
// distinct values again, on different sides.
THouse DistinctHouse() {
    THouse house;
    FillDistinct(house, 0, HUS_HOGYO);
    house.Id = 31;
    house.Name = "distinct";
    for (int k = 0; k < 2; ++k) {
        THus_child child(&house);
        // The house has seed 0 and the sub-roofs 1 and 2, so a wrong value tells from which object
        // it was taken.
        FillDistinct(child, k + 1, k == 0 ? HUS_KATANAGARE : HUS_IRIMOYA);
        child.OwnEaves = true;
        // Sides 3 and 2 differ from the positions in the list, so a reader that took the index for
        // the side would be caught.
        child.Side = 3 - k;
        child.Offset = 7.75 + static_cast<double>(k);
        house.SubRoofs.push_back(child);
    }
    return house;
}

} // namespace

TEST_F(HouseFields, TheParameterBlockKeepsEveryFieldInItsPlace) {
    for (const bool subRoof : {false, true}) {
        THouse source;
        FillDistinct(source, 3, HUS_YOSEMUNE);
        WriteRaw(ParamBytes(source));
        THouse read;
        ASSERT_EQ(read.ReadParams(OpenRead(), subRoof), TReadResult::Ok);
        ExpectDistinct(read, 3, subRoof ? "sub-roof" : "house");
        EXPECT_EQ(read.RoofShape, HUS_YOSEMUNE);
        // The centre is checked against the outline because FillDistinct doesn't set it. With seed
        // 3 the x values are 307.25 and 310.25, which gives 308.75.
        EXPECT_EQ(read.OutlineCentre.x, (source.OutlineMin.x + source.OutlineMax.x) / 2.0);
        EXPECT_EQ(read.OutlineCentre.y, (source.OutlineMin.y + source.OutlineMax.y) / 2.0);
    }
}

// HUS_NONE is valid for a sub-roof, but a house must have a roof and gets HUS_KIRITUMA in its
// place. Values outside the known shapes are replaced in the same way, by the fallback of the kind
// being read.
TEST_F(HouseFields, EveryRoofShapeRoundTripsAndOnePastEitherEndIsReplaced) {
    struct TCase {
        int32_t stored;
        bool subRoof;
        int32_t read;
    };
    const TCase cases[] = {
        {HUS_NONE, false, HUS_KIRITUMA},     {HUS_KIRITUMA, false, HUS_KIRITUMA},
        {HUS_YOSEMUNE, false, HUS_YOSEMUNE}, {HUS_HOGYO, false, HUS_HOGYO},
        {HUS_KATANAGARE, false, HUS_KATANAGARE}, {HUS_IRIMOYA, false, HUS_IRIMOYA},
        {5, false, HUS_KIRITUMA},            {-2, true, HUS_NONE},
        {HUS_NONE, true, HUS_NONE},          {HUS_KIRITUMA, true, HUS_KIRITUMA},
        {HUS_YOSEMUNE, true, HUS_YOSEMUNE},  {HUS_HOGYO, true, HUS_HOGYO},
        {HUS_KATANAGARE, true, HUS_KATANAGARE}, {HUS_IRIMOYA, true, HUS_IRIMOYA},
        {5, true, HUS_NONE},
    };
    for (const TCase& c : cases) {
        // A THus_child serves as source and target in the house cases too: the flag given to
        // ReadParams selects the fallback, not the class of the object.
        THus_child source;
        FillDistinct(source, 1, c.stored);
        WriteRaw(ParamBytes(source));
        THus_child read;
        ASSERT_EQ(read.ReadParams(OpenRead(), c.subRoof), TReadResult::Ok);
        EXPECT_EQ(read.RoofShape, c.read) << c.stored << (c.subRoof ? " sub-roof" : " house");
    }
}

// The sub-roof has no house here, so nothing is derived and the heights and the outline must come
// back as stored. The eave widths are kept even when OwnEaves is false.
TEST_F(HouseFields, ASubRoofKeepsEveryFieldAndEverySide) {
    for (int32_t side = 0; side < 4; ++side) {
        for (const bool own : {false, true}) {
            THus_child source;
            FillDistinct(source, 2, HUS_HOGYO);
            source.Side = side;
            source.OwnEaves = own;
            source.Offset = 55.125;
            WriteRaw(Bytes(source));
            THus_child read;
            ASSERT_EQ(read.Read(OpenRead()), TReadResult::Ok) << side;
            ExpectDistinct(read, 2, "side " + std::to_string(side));
            EXPECT_EQ(read.Side, side);
            EXPECT_EQ(read.OwnEaves, own) << side;
            EXPECT_EQ(read.Offset, 55.125) << side;
            EXPECT_EQ(read.RoofShape, HUS_HOGYO) << side;
        }
    }
}

TEST_F(HouseFields, AHouseKeepsItsFieldsApartFromItsSubRoofs) {
    for (const bool planMode : {false, true}) {
        THouse source = DistinctHouse();
        source.IsPlanMode = planMode;
        THouse read;
        ASSERT_EQ(ReadFrom(Bytes(source), read), TReadResult::Ok);
        const std::string what = planMode ? "plan mode" : "parameter mode";
        // The heights follow the tilts on reading.
        ExpectDistinct(read, 0, what, {"TopHeight"});
        EXPECT_EQ(read.RoofShape, HUS_HOGYO) << what;
        EXPECT_EQ(read.Id, 31) << what;
        EXPECT_EQ(read.IsPlanMode, planMode);
        EXPECT_EQ(read.Name, "distinct") << what;
        ASSERT_EQ(read.SubRoofs.size(), 2u) << what;
        for (int k = 0; k < 2; ++k) {
            // Both wings have eaves of their own, so their eave widths stay in the comparison
            // below.
            const THus_child& child = read.SubRoofs[static_cast<std::size_t>(k)];
            // The outline and the heights of a wing follow its house, its
            // main tilt its shape (the sub-roof block alone keeps them all).
            ExpectDistinct(child, k + 1, what + ", sub-roof " + std::to_string(k),
                           {"TopHeight", "EaveHeight", "RoofTilt", "OutlineMin.x",
                            "OutlineMin.y", "OutlineMax.x", "OutlineMax.y"});
            EXPECT_EQ(child.RoofShape, k == 0 ? HUS_KATANAGARE : HUS_IRIMOYA) << what;
            EXPECT_EQ(child.Side, 3 - k) << what;
            EXPECT_EQ(child.Offset, 7.75 + static_cast<double>(k)) << what;
            EXPECT_TRUE(child.OwnEaves) << what;
            EXPECT_EQ(child.Parent, &read) << what;
        }
    }
}

TEST_F(HouseFields, ASubRoofListPromisingMoreRecordsThanItHoldsIsRefused) {
    // Two sub-roofs promised, one stored: the count fits the section at the
    // size of the smallest block (its end section) but not at the real one.
    const THouse original = DistinctHouse();
    const std::string good = Bytes(original);
    THus_child child;
    FillDistinct(child, 4, HUS_KIRITUMA);
    const std::string one = Bytes(child);
    // The largest count tried below is the block size divided by the 8 bytes of an end section. At
    // 16 bytes or more it is at least 2, and so more than the one record stored.
    ASSERT_GE(one.size(), 2u * 8u);
    struct TCase {
        const char* what;
        int32_t count;
        int records;
        TReadResult result;
    };
    // Promising fewer records than are stored is accepted, and the rest of the section is passed
    // over; promising more is refused. A block of 160 bytes, for example, would make the last
    // count 20.
    const TCase cases[] = {
        {"as many as stored", 1, 1, TReadResult::Ok},
        {"none promised, one stored", 0, 1, TReadResult::Ok},
        {"one more than stored", 2, 1, TReadResult::BadLength},
        {"as many as fit end sections", static_cast<int32_t>(one.size() / 8), 1,
         TReadResult::BadLength},
    };
    for (const TCase& c : cases) {
        std::string list = Le32(c.count);
        for (int k = 0; k < c.records; ++k) {
            list += one;
        }
        THouse house(original);
        const TReadResult result = ReadFrom(Section(THouse::kTagSubRoofs, list) + End(), house);
        EXPECT_EQ(result, c.result) << c.what;
        Close();
        // The house starts with two sub-roofs. A refused list leaves them untouched, while an
        // accepted one replaces them and isn't appended, so a count of 0 empties the list.
        if (c.result == TReadResult::BadLength) {
            EXPECT_EQ(Bytes(house), good) << c.what;
        } else {
            EXPECT_EQ(house.SubRoofs.size(), static_cast<std::size_t>(c.count)) << c.what;
        }
    }
}

} // namespace model_houserecord_test_file
