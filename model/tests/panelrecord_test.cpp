/*
 * Checks how arrays and module data are stored and read back, at the level of the bytes. The
 * current form is a run of sections, each with a 32-bit tag, a 32-bit length and a payload. The
 * tests write an array, cut the bytes into sections, change or drop some, join them again and read
 * the result through a real file. Two rules run through all of it: what is written must read back
 * the same, and a refused record must leave the receiving array as it was. The older form, which
 * has 16-bit tags and no lengths, is put together by hand and only read.
 */
#include "model/panel.h"
#include "model/tests/panel_testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace model_panelrecord_test_file {

using namespace panel_test;

namespace {

// Holds the payload without its 8-byte header. The header is made anew on joining, so a test can
// change the size of a payload without caring about the stored length.
struct TRawSection {
    int32_t tag;
    std::string payload;
};

// The top-level sections of one record (the end section not included).
std::vector<TRawSection> SplitRecord(const std::string& bytes) {
    // Payloads are stepped over whole. End sections nested inside a cell or module record
    // therefore do not stop the loop; only a top-level tag 1 does.
    std::vector<TRawSection> sections;
    std::size_t at = 0;
    // Fewer than 8 remaining bytes cannot hold a header, so the loop also ends on a record without
    // an end section.
    while (at + 8 <= bytes.size()) {
        int32_t tag = 0;
        int32_t length = 0;
        std::memcpy(&tag, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        if (tag == 1) {
            break;
        }
        sections.push_back({tag, bytes.substr(at + 8, static_cast<std::size_t>(length))});
        at += 8 + static_cast<std::size_t>(length);
    }
    return sections;
}

// The inverse of SplitRecord for an unchanged list: lengths are recomputed from the payloads and
// the end section is put back.
std::string JoinRecord(const std::vector<TRawSection>& sections) {
    std::string bytes;
    for (const TRawSection& s : sections) {
        bytes += Section(s.tag, s.payload);
    }
    return bytes + EndSection();
}

// Hands out a reference into the vector, so an edit changes the record directly. It must not be
// kept across an insertion or removal. With repeated tags the first one is taken.
std::string& PayloadOf(std::vector<TRawSection>& sections, int32_t tag) {
    for (TRawSection& s : sections) {
        if (s.tag == tag) {
            return s.payload;
        }
    }
    ADD_FAILURE() << "no section " << tag;
    // A missing tag fails the test but still needs something to refer to. The string is shared by
    // all such calls.
    static std::string none;
    return none;
}

// An array that differs from a new one in every stored field.
void FillEveryField(Tpanel& p) {
    // The shape stays a rectangle of 4 x 3. The rhombus, free row and arch values set below do not
    // apply to it, yet they are stored and have to survive.
    MakeRectangle(p, 4, 3);
    p.Name = "Roof south";
    p.NameVisible = true;
    p.GroupNo = 2;
    p.Id = 17;
    p.SetPosition(TPoint3(3.5, -2.25, 1.5));
    p.SetDirection(12.5);
    p.Tilt = 27.0;
    p.ArrayWidth = 4.08;
    p.ArrayDepth = 4.86;
    p.Module.Maker = "Acme";
    p.Module.Model = "A-100";
    p.ModuleOrientation = TATE;
    p.RhombusDirection = rdRight;
    p.RhombusDifference = 3;
    p.FreeArrayJustification = PANEL_RIGHT;
    p.FreeRowCount = 2;
    p.FreeRowModules[0] = 3;
    p.FreeRowModules[1] = 1;
    p.LightTransmittance = 0.8;
    p.ReflectedLightVisible = true;
    p.TrackingType = PANEL_TUIBI_HOI;
    p.TrackingLimits.First = 3;
    p.TrackingLimits.Sixth = 0.5;
    p.ArchChecked = true;
    p.ArchRadius = 7.0;
    p.ArchTiltStart = 10.0;
    p.ArchTiltEnd = 70.0;
    p.RoofMaterialChecked = true;
    p.RoofMaterialTilt = 4.0;
    p.RoofMaterialInterval = 0.4;
    p.ColorMain = 0x102030;
    p.ColorMainShade = 0x405060;
    p.ColorOfFrame = 0x708090;
    p.HostKind = 0;
    p.HostId = 9;
    p.HostItem = 1;
    p.FreeArrayModuleOrder = moBottom;
    p.TrackingSetting = tsMeter;
    p.TrackingDetailPosX = 0.3;
    p.TrackingDetailPosY = 0.6;
    p.TrackingBasicPos = tpRightTop;
    p.ColorReflectedLight = 0x00FF00;
    p.TiltExtension = true;
    p.RelativeDirection = -20.0;
    p.RelativeTilt = 8.0;
    // The grid is assigned once the counts are set; the loop then fills the 4 x 3 = 12 cells.
    p.AssignModuleGrid();
    for (int i = 0; i < 12; ++i) {
        // The patterns differ from field to field: cell 6 gets circuit 0, string 1 and position 2.
        // Only cell 5 is excluded.
        p.Cell(i).CircuitIndex = i % 2;
        p.Cell(i).StringIndex = i / 4;
        p.Cell(i).StringPosition = i % 4;
        p.Cell(i).WiringAux = 7;
        p.Cell(i).Excluded = i == 5;
        // Set on purpose although it is not part of the record; the round trip expects it to come
        // back false.
        p.Cell(i).Shaded = true;
    }
}

void ExpectSameStoredFields(const Tpanel& a, const Tpanel& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.NameVisible, b.NameVisible);
    EXPECT_EQ(a.GroupNo, b.GroupNo);
    EXPECT_EQ(a.Id, b.Id);
    EXPECT_EQ(a.Position.x, b.Position.x);
    EXPECT_EQ(a.Position.y, b.Position.y);
    EXPECT_EQ(a.Z, b.Z);
    // The only field compared with a tolerance. The stored angle includes the offset from the
    // callback, so adding and removing it may cost a last digit.
    EXPECT_NEAR(a.Direction, b.Direction, 1e-12);
    EXPECT_EQ(a.Tilt, b.Tilt);
    EXPECT_EQ(a.ArrayShape, b.ArrayShape);
    EXPECT_EQ(a.ArrayWidth, b.ArrayWidth);
    EXPECT_EQ(a.ArrayDepth, b.ArrayDepth);
    EXPECT_EQ(a.Module.Maker, b.Module.Maker);
    EXPECT_EQ(a.Module.Model, b.Module.Model);
    EXPECT_EQ(a.ModuleWidth, b.ModuleWidth);
    EXPECT_EQ(a.ModuleHeight, b.ModuleHeight);
    EXPECT_EQ(a.ModuleOrientation, b.ModuleOrientation);
    EXPECT_EQ(a.ModuleNumberHorizontal, b.ModuleNumberHorizontal);
    EXPECT_EQ(a.ModuleNumberVertical, b.ModuleNumberVertical);
    EXPECT_EQ(a.RhombusDirection, b.RhombusDirection);
    EXPECT_EQ(a.RhombusDifference, b.RhombusDifference);
    EXPECT_EQ(a.FreeArrayJustification, b.FreeArrayJustification);
    EXPECT_EQ(a.FreeRowCount, b.FreeRowCount);
    EXPECT_EQ(a.FreeRowModules, b.FreeRowModules);
    EXPECT_EQ(a.LightTransmittance, b.LightTransmittance);
    EXPECT_EQ(a.ReflectedLightVisible, b.ReflectedLightVisible);
    EXPECT_EQ(a.TrackingType, b.TrackingType);
    EXPECT_EQ(a.TrackingLimits.First, b.TrackingLimits.First);
    EXPECT_EQ(a.TrackingLimits.Third, b.TrackingLimits.Third);
    EXPECT_EQ(a.TrackingLimits.Sixth, b.TrackingLimits.Sixth);
    EXPECT_EQ(a.ArchChecked, b.ArchChecked);
    EXPECT_EQ(a.ArchRadius, b.ArchRadius);
    EXPECT_EQ(a.ArchTiltStart, b.ArchTiltStart);
    EXPECT_EQ(a.ArchTiltEnd, b.ArchTiltEnd);
    EXPECT_EQ(a.RoofMaterialChecked, b.RoofMaterialChecked);
    EXPECT_EQ(a.RoofMaterialTilt, b.RoofMaterialTilt);
    EXPECT_EQ(a.RoofMaterialInterval, b.RoofMaterialInterval);
    EXPECT_EQ(a.ColorMain, b.ColorMain);
    EXPECT_EQ(a.ColorMainShade, b.ColorMainShade);
    EXPECT_EQ(a.ColorOfFrame, b.ColorOfFrame);
    EXPECT_EQ(a.PitchHorizontal, b.PitchHorizontal);
    EXPECT_EQ(a.PitchVertical, b.PitchVertical);
    EXPECT_EQ(a.HostKind, b.HostKind);
    EXPECT_EQ(a.HostId, b.HostId);
    EXPECT_EQ(a.HostItem, b.HostItem);
    EXPECT_EQ(a.FreeArrayModuleOrder, b.FreeArrayModuleOrder);
    EXPECT_EQ(a.TrackingSetting, b.TrackingSetting);
    EXPECT_EQ(a.TrackingDetailPosX, b.TrackingDetailPosX);
    EXPECT_EQ(a.TrackingDetailPosY, b.TrackingDetailPosY);
    EXPECT_EQ(a.TrackingBasicPos, b.TrackingBasicPos);
    EXPECT_EQ(a.ColorReflectedLight, b.ColorReflectedLight);
    EXPECT_EQ(a.TiltExtension, b.TiltExtension);
    EXPECT_EQ(a.RelativeDirection, b.RelativeDirection);
    EXPECT_EQ(a.RelativeTilt, b.RelativeTilt);
    // Runs over all cells and not just the 12 in use, so leftovers behind the last module would
    // show too. Shaded is left out, as it is not stored.
    for (int i = 0; i < Tpanel::kMaxModules; ++i) {
        const Tmodule& x = a.Cell(i);
        const Tmodule& y = b.Cell(i);
        EXPECT_EQ(x.CircuitIndex, y.CircuitIndex) << i;
        EXPECT_EQ(x.StringIndex, y.StringIndex) << i;
        EXPECT_EQ(x.StringPosition, y.StringPosition) << i;
        EXPECT_EQ(x.WiringAux, y.WiringAux) << i;
        EXPECT_EQ(x.Excluded, y.Excluded) << i;
        EXPECT_EQ(x.Column, y.Column) << i;
        EXPECT_EQ(x.Row, y.Row) << i;
    }
}

// Sends arrays through a file. Write returns the bytes and Read takes them, which gives a test the
// chance to alter them in between.
class PanelRecord : public PanelFile {
protected:
    std::string Write(const Tpanel& p) const {
        // The array reports the number of bytes written, so a result of 0 or less counts as a
        // failure.
        return WriteWith([&p](HBINFILE f) { EXPECT_GT(p.Write(f), 0); });
    }
    // The default database is an empty one, so a module then depends on what the record itself
    // holds.
    TReadResult Read(Tpanel& p, const std::string& bytes, const Tpv& db = Tpv()) const {
        WriteRaw(bytes);
        HBINFILE file = OpenForReading();
        const TReadResult result = p.Read(file, db);
        // The error state belongs to the open file and has to be fetched before it is closed.
        failed_ = BinFailed(file);
        BinClose(file);
        return result;
    }
    // Holds the error state of the latest read. It is mutable because Read is const.
    mutable bool failed_ = false;
};

} // namespace

TEST_F(PanelRecord, EveryFieldAndTheWiringComeBack) {
    Tpanel source;
    FillEveryField(source);
    source.AzimuthOffsetCallback = [] { return 5.0; };
    const std::string bytes = Write(source);

    Tpanel read;
    // With the same offset on both sides from the start, the direction itself must come back. The
    // next test covers the offset that arrives later.
    read.AzimuthOffsetCallback = [] { return 5.0; };
    EXPECT_EQ(Read(read, bytes), TReadResult::Ok);
    EXPECT_FALSE(failed_);
    ExpectSameStoredFields(source, read);
    EXPECT_TRUE(read.Module.Valid); // its own record was stored
    // The source had every used cell shaded, so false shows that the mark was not carried over.
    EXPECT_FALSE(read.Cell(0).Shaded);
    // Writing the read array again must give identical bytes. This also covers stored values that
    // the field comparison does not list.
    EXPECT_EQ(Write(read), bytes);
}

TEST_F(PanelRecord, PlanAzimuthDoesNotDriftThroughSaveAndRead) {
    Tpanel source;
    FillEveryField(source);
    source.AzimuthOffsetCallback = [] { return 5.0; };
    const std::string first = Write(source);

    // The document reads its arrays before the container installs the closures.
    Tpanel read;
    ASSERT_EQ(Read(read, first), TReadResult::Ok);
    // The record holds the plan azimuth 12.5 + 5 = 17.5. Without a callback that is what the
    // direction holds after reading; the callback arriving later takes its 5 off again, leaving
    // the plan azimuth at 17.5.
    read.SetAzimuthOffsetCallback([] { return 5.0; });
    EXPECT_NEAR(read.Direction, 12.5, 1e-12);
    EXPECT_NEAR(read.GetPlanAzimuth(), 17.5, 1e-12);
    EXPECT_EQ(Write(read), first);

    // And a second cycle through a copy, as the container's replace makes one.
    Tpanel again;
    ASSERT_EQ(Read(again, Write(read)), TReadResult::Ok);
    // The copy is made before any callback is installed, so it must inherit the fact that its
    // direction still includes the offset. Otherwise 17.5 + 5 = 22.5 would be written.
    Tpanel copy(again);
    copy.SetAzimuthOffsetCallback([] { return 5.0; });
    EXPECT_EQ(Write(copy), first);

    // A direction set after reading is the user's: a later closure keeps it.
    Tpanel edited;
    ASSERT_EQ(Read(edited, first), TReadResult::Ok);
    // Setting a direction ends that waiting state: no 5 is subtracted afterwards, and 40 stays
    // exactly 40.
    edited.SetDirection(40.0);
    edited.SetAzimuthOffsetCallback([] { return 5.0; });
    EXPECT_EQ(edited.Direction, 40.0);
}

TEST_F(PanelRecord, FullModuleTextFieldsEndAtTheirLastByte) {
    // Maker and model texts that fill all 200 bytes of their fields, with no
    // terminator: the last byte is dropped, and the text then round-trips.
    Tpanel source;
    FillEveryField(source);
    std::vector<TRawSection> sections = SplitRecord(Write(source));
    // Without the module's own record, which would name the module instead.
    std::erase_if(sections, [](const TRawSection& s) { return s.tag == Tpanel::kTagModuleRecord; });
    // The payload starts with two fixed fields of 200 bytes each, maker first and then model.
    std::string& type = PayloadOf(sections, Tpanel::kTagModuleType);
    type.replace(0, 200, std::string(200, 'M'));
    // The differing X at the very end makes it visible that just the last byte is lost. With no
    // terminator after the M's, a reader without a bound would also run on into the N's.
    type.replace(200, 200, std::string(199, 'N') + "X");
    Tpanel read;
    ASSERT_EQ(Read(read, JoinRecord(sections)), TReadResult::Ok);
    EXPECT_EQ(read.Module.Maker, std::string(199, 'M'));
    EXPECT_EQ(read.Module.Model, std::string(199, 'N'));
    // The shortened texts of 199 characters leave room for a terminator, so from here on nothing
    // more is lost.
    const std::string written = Write(read);
    Tpanel again;
    ASSERT_EQ(Read(again, written), TReadResult::Ok);
    EXPECT_EQ(again.Module.Maker, read.Module.Maker);
    EXPECT_EQ(again.Module.Model, read.Module.Model);
    EXPECT_EQ(Write(again), written);
}

TEST_F(PanelRecord, OlderRecordsKeepTheNewArraysValues) {
    Tpanel source;
    FillEveryField(source);
    std::vector<TRawSection> sections = SplitRecord(Write(source));
    // Drops every section with a tag of 20 or above, which leaves the record as a writer without
    // them would have made it.
    std::erase_if(sections, [](const TRawSection& s) { return s.tag >= 20; });
    Tpanel read;
    // Set before reading, so that keeping these values can be told apart from resetting them.
    read.TiltExtension = true;
    read.ColorReflectedLight = 0x0000FF;
    ASSERT_EQ(Read(read, JoinRecord(sections)), TReadResult::Ok);
    // The tracking setting is the exception: with its section gone it reads as the old setting,
    // although the source was written with tsMeter.
    EXPECT_EQ(read.TrackingSetting, tsLegacy);
    EXPECT_TRUE(read.TiltExtension);
    EXPECT_EQ(read.ColorReflectedLight, 0x0000FFu);
}

TEST_F(PanelRecord, OldHostSectionAndNegativeRhombusDifference) {
    Tpanel source;
    FillEveryField(source);
    std::vector<TRawSection> sections = SplitRecord(Write(source));
    // The current host section has to go, so that the old one appended below is the only source of
    // the host.
    std::erase_if(sections, [](const TRawSection& s) { return s.tag == 19; });
    // The old form holds two numbers. The 3 comes back as the host id and the 0 as the item, and
    // the kind becomes 4. It is accepted even though it follows sections with higher tags.
    sections.push_back({15, Le32(3) + Le32(0)});
    std::string& counts = PayloadOf(sections, 7);
    // The rhombus difference is the number at byte 20 of the counts. A negative one does not
    // refuse the record but is read as 0.
    counts = counts.substr(0, 20) + Le32(-2);
    Tpanel read;
    ASSERT_EQ(Read(read, JoinRecord(sections)), TReadResult::Ok);
    EXPECT_EQ(read.HostKind, 4);
    EXPECT_EQ(read.HostId, 3);
    EXPECT_EQ(read.HostItem, 0);
    EXPECT_EQ(read.RhombusDifference, 0);
}

TEST_F(PanelRecord, CountsBeyondTheLimitsAreRefused) {
    struct TCase {
        const char* what;
        void (*damage)(std::vector<TRawSection>&);
    };
    // Each entry damages one thing in an otherwise good record. Section 6 starts with the cell
    // count, 7 with the horizontal and vertical counts, and 8 holds the justification, the row
    // count and then the rows. The first number of section 5 is the shape.
    const TCase cases[] = {
        {"401 cells", [](std::vector<TRawSection>& s) { PayloadOf(s, 6) = Le32(401); }},
        {"negative cell count", [](std::vector<TRawSection>& s) { PayloadOf(s, 6) = Le32(-1); }},
        {"41 free rows",
         [](std::vector<TRawSection>& s) {
             // One row above the limit of 40. The rows are really present, so the length of the
             // section is consistent and only the count is wrong.
             std::string rows = Le32(1) + Le32(41);
             for (int j = 0; j < 41; ++j) {
                 rows += Le32(1);
             }
             PayloadOf(s, 8) = rows;
         }},
        {"negative free row",
         [](std::vector<TRawSection>& s) { PayloadOf(s, 8) = Le32(1) + Le32(1) + Le32(-4); }},
        {"free rows of 401 modules",
         [](std::vector<TRawSection>& s) {
             // 400 + 1 = 401 modules, one above the limit of 400. The shape is still a rectangle,
             // so free rows are checked even where they are not in use.
             PayloadOf(s, 8) = Le32(1) + Le32(2) + Le32(400) + Le32(1);
         }},
        {"20 x 21 rectangle",
         [](std::vector<TRawSection>& s) {
             std::string& counts = PayloadOf(s, 7);
             // Each count is small, but 20 x 21 = 420 exceeds 400. The rest of the payload is kept
             // as it was.
             counts = Le32(20) + Le32(21) + counts.substr(8);
         }},
        {"rhombus of 41 rows",
         [](std::vector<TRawSection>& s) {
             // A rhombus with one module per row has just 41 modules, far below 400, so only the
             // limit on rows can refuse it.
             PayloadOf(s, 5).replace(0, 4, Le32(PANEL_HISI));
             std::string& counts = PayloadOf(s, 7);
             counts = Le32(1) + Le32(41) + counts.substr(8);
         }},
        {"65536 x 65536 rectangle, a product beyond the int range",
         [](std::vector<TRawSection>& s) {
             std::string& counts = PayloadOf(s, 7);
             // The product is 2 to the 32nd, which wraps to 0 in 32 bits and would then pass as an
             // empty array. The check has to use a wider type or test before multiplying.
             counts = Le32(65536) + Le32(65536) + counts.substr(8);
         }},
        {"free rows summing beyond the int range",
         [](std::vector<TRawSection>& s) {
             PayloadOf(s, 5).replace(0, 4, Le32(PANEL_NINI));
             // The two rows add up to 4294967294, which would wrap to -2 in 32 bits and slip below
             // an upper limit.
             PayloadOf(s, 8) = Le32(1) + Le32(2) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF);
         }},
        {"length beyond the file",
         [](std::vector<TRawSection>& s) { s.back().payload += std::string(4, '\0'); }},
    };
    Tpanel source;
    FillEveryField(source);
    source.FreeRowModules = {};
    source.FreeRowCount = 0;
    const std::string bytes = Write(source);
    for (const TCase& c : cases) {
        // Split afresh for each case, so no damage carries over to the next one.
        std::vector<TRawSection> sections = SplitRecord(bytes);
        c.damage(sections);
        std::string damaged = JoinRecord(sections);
        // Takes off the 8 bytes of the end section and 12 bytes before it. The header of the last
        // section is untouched and still counts them.
        if (std::string(c.what) == "length beyond the file") {
            // The last section claims more bytes than the file holds.
            damaged = damaged.substr(0, damaged.size() - 8 - 12);
        }
        Tpanel read;
        read.Name = "untouched";
        // Besides the result, the file itself is put into its failed state, so a caller that looks
        // only at the file notices too.
        EXPECT_EQ(Read(read, damaged), TReadResult::BadLength) << c.what;
        EXPECT_TRUE(failed_) << c.what;
        EXPECT_EQ(read.Name, "untouched") << c.what;
        // A new array has no modules, so 0 shows that nothing was taken over halfway, not even
        // from sections that came before the bad one.
        EXPECT_EQ(read.ModuleNumberHorizontal, 0) << c.what;
    }
}

TEST(PanelModuleCount, CountsBeyondTheIntRangeAreHeldAtItsEnd) {
    Tpanel p;
    p.SetArrayShape(PANEL_KUKEI);
    p.ModuleNumberHorizontal = 65536;
    p.ModuleNumberVertical = 65536;
    // 65536 x 65536 is 4294967296, twice beyond the int range, so the count stops at the largest
    // int instead of wrapping to 0. With a negative factor it stops at the smallest.
    EXPECT_EQ(p.GetModuleCount(), std::numeric_limits<int>::max());
    p.ModuleNumberVertical = -65536;
    EXPECT_EQ(p.GetModuleCount(), std::numeric_limits<int>::min());
    p.SetArrayShape(PANEL_NINI);
    p.FreeRowModules[0] = std::numeric_limits<int32_t>::max();
    p.FreeRowModules[1] = std::numeric_limits<int32_t>::max();
    // The sum of two largest values is held in the same way. FreeRowCount is not set here, so the
    // count follows from the row entries.
    EXPECT_EQ(p.GetModuleCount(), std::numeric_limits<int>::max());
}

TEST_F(PanelRecord, ModuleTypeFromTheDatabaseWhenTheRecordHasNone) {
    Tpanel source;
    FillEveryField(source);
    // Sizes that differ from those of the sample module, so it can be seen which of the two
    // sources won.
    source.ModuleWidth = 0.9;
    source.ModuleHeight = 1.4;
    std::vector<TRawSection> sections = SplitRecord(Write(source));
    // Without a module record of its own, the array has to look its module up by maker and model.
    std::erase_if(sections, [](const TRawSection& s) { return s.tag == 17; });

    Tpanel found; // TATE: the short side along the row
    ASSERT_EQ(Read(found, JoinRecord(sections), SampleDatabase()), TReadResult::Ok);
    EXPECT_TRUE(found.Module.Valid);
    // The stored 0.9 x 1.4 gives way to the module found in the database.
    EXPECT_NEAR(found.ModuleWidth, 1.0, 1e-12);
    EXPECT_NEAR(found.ModuleHeight, 1.6, 1e-12);

    // Four letters replace the four of the maker's name, so the fixed width of the field is kept.
    PayloadOf(sections, 4).replace(0, 4, "Gone");
    Tpanel missing;
    ASSERT_EQ(Read(missing, JoinRecord(sections), SampleDatabase()), TReadResult::Ok);
    EXPECT_FALSE(missing.Module.Valid);
    // With no match, the sizes stored in the record are the only ones left and stay in force; the
    // module is just marked as not valid.
    EXPECT_EQ(missing.ModuleWidth, 0.9);
    EXPECT_EQ(missing.ModuleHeight, 1.4);
}

TEST_F(PanelRecord, CellsBeyondTheModuleCountAreCleared) {
    Tpanel source;
    MakeRectangle(source, 2, 1);
    const std::string bytes = Write(source);
    Tpanel read;
    // The receiving array already holds data beyond the two cells of the record. Reading must
    // clear it, or old wiring would reappear when the array grows.
    read.Cell(5).StringIndex = 4;
    read.FreeRowModules[10] = 3;
    ASSERT_EQ(Read(read, bytes), TReadResult::Ok);
    // An unwired cell has string index -1, as 0 is already the first string.
    EXPECT_EQ(read.Cell(5).StringIndex, -1);
    EXPECT_EQ(read.FreeRowModules[10], 0);
}

TEST_F(PanelRecord, ScatteredCellCountComesFromTheCellSection) {
    Tpanel source;
    source.ArrayShape = PANEL_BARA;
    source.ScatteredModuleCount = 3;
    // The last of the three cells is the one filled, so a count that comes back too small would
    // lose it.
    source.Cell(2).Column = 5;
    source.Cell(2).HalfColumn = 1;
    Tpanel read;
    ASSERT_EQ(Read(read, Write(source)), TReadResult::Ok);
    // Scattered modules have no rows and columns to multiply; the number of stored cells is their
    // count.
    EXPECT_EQ(read.GetModuleCount(), 3);
    EXPECT_EQ(read.Cell(2).Column, 5);
    EXPECT_EQ(read.Cell(2).HalfColumn, 1);
}

TEST_F(PanelRecord, ModuleRecordIsReadAndWrittenWhole) {
    // A record from another writer: some sections, an unknown one between them.
    const std::string sheet = Section(3, F64(250.0) + F64(37.6) + F64(8.9) + F64(30.1) + F64(8.3));
    // The sections have different lengths, and the unknown one sits between known ones. It can
    // only be passed by its length, and section 9 behind it must still be found.
    const std::string record = Section(2, Fixed("Acme", 200) + Fixed("A-100", 200)) + sheet +
                               Section(4, F64(60.0) + F64(1650.0) + F64(990.0)) +
                               Section(30, "skipped") + Section(9, F64(1.3)) + EndSection();
    WriteRaw(record);
    HBINFILE file = OpenForReading();
    Tpvmodule module;
    EXPECT_EQ(module.Read(file), TReadResult::Ok);
    BinClose(file);
    EXPECT_TRUE(module.Valid);
    EXPECT_EQ(module.Maker, "Acme");
    EXPECT_EQ(module.Pmax, 250.0);
    EXPECT_EQ(module.CellCount, 60.0);
    EXPECT_EQ(module.LongSide, 1650.0);
    EXPECT_EQ(module.ShortSide, 990.0);
    EXPECT_EQ(module.Dn, 1.3);

    // Written back with every section; the missing ones hold the defaults.
    Tpvmodule copy = module;
    // Changed in the copy after reading, to show that writing uses the current fields and not the
    // bytes that were read.
    copy.LongSide = 1700.0;
    const std::string written = WriteWith([&copy](HBINFILE f) { EXPECT_EQ(copy.Write(f), 740); });
    // The texts take 8 + 400 = 408 bytes and the five numbers 8 + 40 = 48. So the next section
    // starts at 456 and is 8 + 24 = 32 bytes long.
    EXPECT_EQ(written.substr(0, 408 + 48), Section(2, Fixed("Acme", 200) + Fixed("A-100", 200)) + sheet);
    EXPECT_EQ(written.substr(456, 32), Section(4, F64(60.0) + F64(1700.0) + F64(990.0)));
    EXPECT_NE(written.find(Section(9, F64(1.3))), std::string::npos);
    // Section 8 was not in the input, yet it is written, with -1 for both of its numbers.
    EXPECT_NE(written.find(Section(8, F64(-1.0) + F64(-1.0))), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 8), EndSection());

    // A cleared record writes the defaults and is no longer valid.
    module.Clear();
    EXPECT_FALSE(module.Valid);
    const std::string cleared = WriteWith([&module](HBINFILE f) { module.Write(f); });
    // The text fields must be zero over all 400 bytes, so nothing of the previous names remains in
    // the file.
    EXPECT_EQ(cleared.substr(0, 408), Section(2, std::string(400, '\0')));
    EXPECT_EQ(cleared.substr(456, 32), Section(4, F64(0.0) + F64(0.0) + F64(0.0)));
}

TEST_F(PanelRecord, TrackingParameterDefaults) {
    TTrackingLimits limits;
    const std::string bytes = WriteWith([&limits](HBINFILE f) { limits.Write(f); });
    // Compared as bytes, so the defaults must match these doubles to the last bit. The full range
    // of -pi to pi is in radians.
    EXPECT_EQ(bytes, Section(2, Le32(0)) + Section(3, F64(0.0)) +
                         Section(4, F64(-3.141592653589793) + F64(3.141592653589793)) +
                         Section(5, F64(-3.141592653589793 / 2) + F64(-3.141592653589793 / 2)) +
                         EndSection());
}

// ---- old form ----

namespace {

// The old form starts with seven 32-bit floats without any tag, 28 bytes in all. The two zeros are
// places these tests do not use.
std::string OldHead(float width, float depth, float x, float y, float tilt) {
    return F32(width) + F32(depth) + F32(x) + F32(y) + F32(0) + F32(0) + F32(tilt);
}

// A 16-bit tag directly followed by its data, without a length. A reader that does not know a tag
// cannot skip it, which is why it has to stop there.
std::string OldTag(int16_t tag, const std::string& payload) {
    return Le16(tag) + payload;
}

} // namespace

class PanelOldRecord : public PanelRecord {
protected:
    // Looks modules up in the sample database every time. By default no list reader is passed, so
    // module lists are unavailable unless a test supplies one.
    bool ReadOld(Tpanel& p, const std::string& bytes, const TOldModuleListReader& lists = {}) {
        WriteRaw(bytes);
        HBINFILE file = OpenForReading();
        const bool ok = p.ReadOldRecord(file, SampleDatabase(), lists);
        failed_ = BinFailed(file);
        // Taken before closing, like the error state. It tells how far the reader got, which
        // matters because an old record does not announce its size.
        remaining_ = BinRemaining(file);
        BinClose(file);
        return ok;
    }
    int32_t remaining_ = 0;
};

TEST_F(PanelOldRecord, SizesFollowTheOrientationAndAnUnknownTagIsGivenBack) {
    // There is no end tag here: the record ends where an unknown tag, 99, begins.
    const std::string bytes = OldHead(3.2, 2.0, 4.0, -6.0, 30.0) + OldTag(3, Le16(2) + Le16(2)) +
                              OldTag(10, Le16(TATE)) + OldTag(13, F32(1.6f) + F32(1.0f)) +
                              OldTag(2, F32(1.5f)) + OldTag(4, Fixed("Old array", 21)) +
                              OldTag(8, Le16(1)) + OldTag(99, "");
    Tpanel p;
    ASSERT_TRUE(ReadOld(p, bytes));
    // The sizes are stored as 1.6 x 1.0. Upright modules have the short side along the row, so the
    // two are exchanged. They passed through a float, hence the comparison at float precision.
    EXPECT_FLOAT_EQ(p.ModuleWidth, 1.0f);
    EXPECT_FLOAT_EQ(p.ModuleHeight, 1.6f);
    EXPECT_EQ(p.Name, "Old array");
    EXPECT_TRUE(p.NameVisible);
    // 1.5, 30 and -6 are exact in a float, so these can be compared without a tolerance.
    EXPECT_EQ(p.Z, 1.5);
    EXPECT_EQ(p.Tilt, 30.0);
    EXPECT_EQ(p.Position.y, -6.0);
    EXPECT_EQ(p.ModuleNumberHorizontal, 2);
    // The two bytes of the tag were read and then given back, so whatever follows the array can be
    // read from there.
    EXPECT_EQ(remaining_, 2); // positioned at the unknown tag
    EXPECT_FALSE(failed_);
}

TEST_F(PanelOldRecord, OldWiringIsTakenInTheCurrentOrder) {
    // 3 x 2: old entries top row first.
    std::string wiring = Le16(6);
    for (int16_t k = 0; k < 6; ++k) {
        // Each entry is a circuit number, counted from 1, and a position equal to the old index,
        // so every cell shows where its entry came from.
        wiring += Le16(1) + Le16(k);
    }
    const std::string head = OldHead(0, 0, 0, 0, 0) + OldTag(3, Le16(3) + Le16(2));
    Tpanel p;
    ASSERT_TRUE(
        ReadOld(p, head + OldTag(11, wiring) + OldTag(22, Le16(1) + Le16(1)) + OldTag(1, "")));
    // The current order starts with the bottom row. In a 3 x 2 array the old entries 0 to 2 go to
    // cells 3 to 5, and the old entries 3 to 5 go to cells 0 to 2.
    EXPECT_EQ(p.Cell(0).StringPosition, 3);
    EXPECT_EQ(p.Cell(3).StringPosition, 0);
    // Circuit 1 of the old record becomes index 0.
    EXPECT_EQ(p.Cell(3).CircuitIndex, 0);
    // The exclusion in tag 22 is in the old order as well and has to move with the wiring: the
    // first old entry is cell 3.
    EXPECT_TRUE(p.Cell(3).Excluded);
    EXPECT_EQ(remaining_, 0);

    // Tag 24 holds the wiring in the current order already.
    std::string current = Le16(2);
    // Four numbers per cell here. The circuit, first, is taken as it stands, without the shift by
    // one; the third is the position and the fourth the exclusion.
    current += Le16(2) + Le16(0) + Le16(5) + Le16(0);
    current += Le16(2) + Le16(1) + Le16(6) + Le16(1);
    Tpanel q;
    // Both forms are present, and tag 24 wins.
    ASSERT_TRUE(ReadOld(q, head + OldTag(11, wiring) + OldTag(24, current) + OldTag(1, "")));
    EXPECT_EQ(q.Cell(0).StringPosition, 5);
    EXPECT_EQ(q.Cell(1).CircuitIndex, 2);
    EXPECT_TRUE(q.Cell(1).Excluded);
    // Tag 11 alone would have given this cell position 0. Being -1, it was cleared when the list
    // of two cells replaced the old wiring.
    EXPECT_EQ(q.Cell(3).StringPosition, -1);
}

TEST_F(PanelOldRecord, RhombusShiftFromTheOldWidth) {
    // Modules 1.0 wide, H = 4, V = 3, overall width 6.0: one module (two halves) per row.
    const std::string bytes = OldHead(0, 0, 0, 0, 0) + OldTag(3, Le16(4) + Le16(3)) +
                              OldTag(13, F32(1.0f) + F32(0.5f)) +
                              OldTag(14, Le16(PANEL_HISI) + Le16(0) + Le16(0)) +
                              OldTag(17, F32(6.0f) + Le16(rdRight)) + OldTag(1, "");
    Tpanel p;
    ASSERT_TRUE(ReadOld(p, bytes));
    // Four modules take 4.0 of the width 6.0. The remaining 2.0 is spread over the two steps
    // between three rows, so 1.0 or two half modules per step.
    EXPECT_EQ(p.RhombusDifference, 2);
    EXPECT_EQ(p.RhombusDirection, rdRight);
}

TEST_F(PanelOldRecord, ModuleNamedByOldIndices) {
    std::map<std::string, int> asked;
    // Stands in for the module lists on disk. It notes how many lines were asked for and hands
    // back the last one, and it knows a single list.
    const TOldModuleListReader lists = [&asked](const std::string& file, int lines,
                                                std::string& last) {
        asked[file] = lines;
        if (file != "SHARP.MDL") {
            return false;
        }
        // Two leading blanks, a name longer than 20 characters and further columns, so both the
        // trimming and the cut are put to the test.
        last = "  NT-123ABCDEFGHIJKLMNOPQ  156.0 24.1";
        return true;
    };
    const std::string head = OldHead(0, 0, 0, 0, 0);
    Tpanel p;
    ASSERT_TRUE(ReadOld(p, head + OldTag(9, Le16(1) + Le16(3)) + OldTag(1, ""), lists));
    EXPECT_EQ(p.Module.Maker, "シャープ");
    EXPECT_EQ(p.Module.Model, "NT-123ABCDEFGHIJKLMN"); // the first 20 characters
    // Entry 3 of the list asks for 5 lines. A list never asked for would read as 0 here.
    EXPECT_EQ(asked["SHARP.MDL"], 5);

    Tpanel q; // the list cannot be opened: the model text stays
    q.Module.Model = "kept";
    // The maker comes from a built-in table and is set even though the list is missing; only the
    // model depends on the list.
    ASSERT_TRUE(ReadOld(q, head + OldTag(9, Le16(0) + Le16(0)) + OldTag(1, ""), lists));
    EXPECT_EQ(q.Module.Maker, "大同ほくさん");
    EXPECT_EQ(q.Module.Model, "kept");

    Tpanel r; // out of the table
    ASSERT_TRUE(ReadOld(r, head + OldTag(9, Le16(12) + Le16(0)) + OldTag(1, ""), lists));
    // An index beyond the table leaves the maker empty, but the record as a whole is still
    // accepted.
    EXPECT_EQ(r.Module.Maker, "");
}

TEST_F(PanelOldRecord, DamagedOldRecordsChangeNothing) {
    const std::string head = OldHead(1, 1, 1, 1, 10);
    // One row more than the 40 allowed, with all 41 rows present.
    std::string rows = Le16(1) + Le16(41);
    for (int j = 0; j < 41; ++j) {
        rows += Le16(1);
    }
    // Covers counts out of range as well as records that stop early: within the two floats of tag
    // 13, after a complete tag but before the end tag, and after 20 of the 28 bytes of the head.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"41 free rows", head + OldTag(12, rows) + OldTag(1, "")},
        {"20 x 21", head + OldTag(3, Le16(20) + Le16(21)) + OldTag(1, "")},
        {"negative count", head + OldTag(3, Le16(-2) + Le16(1)) + OldTag(1, "")},
        {"cut in a tag", head + OldTag(13, F32(1.0f))},
        {"no end", head + OldTag(8, Le16(1))},
        {"cut head", head.substr(0, 20)},
        {"wiring beyond the file", head + OldTag(11, Le16(100) + Le16(1)) + OldTag(1, "")},
    };
    for (const auto& c : cases) {
        Tpanel p;
        p.Name = "untouched";
        EXPECT_FALSE(ReadOld(p, c.bytes)) << c.what;
        EXPECT_TRUE(failed_) << c.what;
        EXPECT_EQ(p.Name, "untouched") << c.what;
        // The head holds a tilt of 10 and is read before the damage is met. The 0 shows that
        // values are only handed over once the whole record has proved good.
        EXPECT_EQ(p.Tilt, 0.0) << c.what;
    }
}

}  // namespace model_panelrecord_test_file

// ---- every field in its own place ----

namespace model_panelrecord_test_file {
namespace {

// One stored number of the array record, seen as a double.
struct TArrayField {
    // The accessors are plain function pointers, so the table can mix fields of different types
    // and members of nested structures.
    const char* name;
    double (*get)(const Tpanel&);
    void (*set)(Tpanel&, double);
};

// The setter casts back to the type of the field. In an integer field a fraction would be lost,
// which is why the test values are whole numbers.
#define VSM_ARRAY_FIELD(member)                                                                    \
    TArrayField {                                                                                  \
        #member, [](const Tpanel& p) { return static_cast<double>(p.member); },                  \
            [](Tpanel& p, double v) { p.member = static_cast<decltype(p.member)>(v); }             \
    }

// The free numbers of the record (the enumerations, flags and counts are
// tried on their own), in record order.
const TArrayField kArrayFields[] = {
    VSM_ARRAY_FIELD(Position.x),
    VSM_ARRAY_FIELD(Position.y),
    VSM_ARRAY_FIELD(Tilt),
    VSM_ARRAY_FIELD(ModuleWidth),
    VSM_ARRAY_FIELD(ModuleHeight),
    VSM_ARRAY_FIELD(ArrayWidth),
    VSM_ARRAY_FIELD(ArrayDepth),
    VSM_ARRAY_FIELD(RhombusDifference),
    VSM_ARRAY_FIELD(LightTransmittance),
    VSM_ARRAY_FIELD(TrackingLimits.First),
    VSM_ARRAY_FIELD(TrackingLimits.Second),
    VSM_ARRAY_FIELD(TrackingLimits.Third),
    VSM_ARRAY_FIELD(TrackingLimits.Fourth),
    VSM_ARRAY_FIELD(TrackingLimits.Fifth),
    VSM_ARRAY_FIELD(TrackingLimits.Sixth),
    VSM_ARRAY_FIELD(ArchRadius),
    VSM_ARRAY_FIELD(ArchTiltStart),
    VSM_ARRAY_FIELD(ArchTiltEnd),
    VSM_ARRAY_FIELD(RoofMaterialTilt),
    VSM_ARRAY_FIELD(RoofMaterialInterval),
    VSM_ARRAY_FIELD(ColorMain),
    VSM_ARRAY_FIELD(ColorMainShade),
    VSM_ARRAY_FIELD(ColorOfFrame),
    VSM_ARRAY_FIELD(PitchHorizontal),
    VSM_ARRAY_FIELD(PitchVertical),
    VSM_ARRAY_FIELD(HostKind),
    VSM_ARRAY_FIELD(HostId),
    VSM_ARRAY_FIELD(HostItem),
    VSM_ARRAY_FIELD(TrackingDetailPosX),
    VSM_ARRAY_FIELD(TrackingDetailPosY),
    VSM_ARRAY_FIELD(ColorReflectedLight),
    VSM_ARRAY_FIELD(RelativeDirection),
    VSM_ARRAY_FIELD(RelativeTilt),
};
#undef VSM_ARRAY_FIELD

// Field k's value: whole numbers (they are also read as integers), none equal
// to another field's, nor to the counts and enumerations of the array.
double ArrayValue(std::size_t k) {
    // Field 0 gets 1000, field 1 gets 1017 and so on, up to 1544 for the last of the 33. These are
    // exact in every type used, so they can be compared without a tolerance.
    return 1000.0 + 17.0 * static_cast<double>(k);
}

// A 3 x 2 rectangle whose free numbers all differ and whose enumerations take
// values no neighbour takes.
Tpanel DistinctArray() {
    Tpanel p;
    // Has to come first, as it also sets module sizes and pitches, which the loop then replaces
    // with the distinct values.
    MakeRectangle(p, 3, 2);
    for (std::size_t k = 0; k < std::size(kArrayFields); ++k) {
        kArrayFields[k].set(p, ArrayValue(k));
    }
    p.Module.Maker = "maker";
    p.Module.Model = "model";
    p.Name = "distinct";
    return p;
}

void ExpectArrayValues(const Tpanel& p, const std::string& what) {
    for (std::size_t k = 0; k < std::size(kArrayFields); ++k) {
        // On a mix-up the value found tells which field it belongs to: 1017 in Position.x would be
        // Position.y.
        EXPECT_EQ(kArrayFields[k].get(p), ArrayValue(k)) << what << ": " << kArrayFields[k].name;
    }
}

} // namespace

TEST_F(PanelRecord, EveryNumberComesBackInItsOwnPlace) {
    const Tpanel source = DistinctArray();
    Tpanel read;
    ASSERT_EQ(Read(read, Write(source)), TReadResult::Ok);
    // If the reader took two neighbouring numbers in a different order than the writer put them,
    // each would show the other's value.
    ExpectArrayValues(read, "read");
    EXPECT_EQ(read.ModuleNumberHorizontal, 3);
    EXPECT_EQ(read.ModuleNumberVertical, 2);
    EXPECT_EQ(read.Module.Maker, "maker");
    EXPECT_EQ(read.Module.Model, "model");
}

TEST_F(PanelRecord, EachFlagComesBackAloneInItsOwnPlace) {
    using TFlag = bool Tpanel::*;
    // Pointers to members let the loops set and compare the same flags in both arrays by position
    // in the table.
    const std::pair<const char*, TFlag> flags[] = {
        {"ReflectedLightVisible", &Tpanel::ReflectedLightVisible},
        {"ArchChecked", &Tpanel::ArchChecked},
        {"RoofMaterialChecked", &Tpanel::RoofMaterialChecked},
        {"TiltExtension", &Tpanel::TiltExtension},
    };
    for (const auto& [name, set] : flags) {
        Tpanel source = DistinctArray();
        for (const auto& [other, flag] : flags) {
            // Exactly one flag is on in the source, so a flag stored in the place of another is
            // noticed.
            source.*flag = flag == set;
        }
        Tpanel read;
        for (const auto& [other, flag] : flags) {
            // The receiving array starts with every flag the wrong way round. One that is not read
            // keeps its wrong value and fails.
            read.*flag = flag != set;
        }
        ASSERT_EQ(Read(read, Write(source)), TReadResult::Ok) << name;
        for (const auto& [other, flag] : flags) {
            EXPECT_EQ(read.*flag, flag == set) << name << " set, " << other;
        }
    }
}

TEST_F(PanelRecord, EveryValueOfEachEnumerationComesBack) {
    struct TEnumeration {
        const char* name;
        int32_t count;
        void (*set)(Tpanel&, int32_t);
        int32_t (*get)(const Tpanel&);
    };
// The second argument is the number of values, taken to run from 0 to n - 1 without gaps.
#define VSM_ARRAY_ENUM(member, n)                                                                  \
    TEnumeration {                                                                                 \
        #member, n, [](Tpanel& p, int32_t v) { p.member = static_cast<decltype(p.member)>(v); },  \
            [](const Tpanel& p) { return static_cast<int32_t>(p.member); }                         \
    }
    const TEnumeration enumerations[] = {
        VSM_ARRAY_ENUM(ArrayShape, 4),
        VSM_ARRAY_ENUM(ModuleOrientation, 2),
        VSM_ARRAY_ENUM(RhombusDirection, 2),
        VSM_ARRAY_ENUM(FreeArrayJustification, 3),
        VSM_ARRAY_ENUM(TrackingType, 4),
        VSM_ARRAY_ENUM(FreeArrayModuleOrder, 2),
        VSM_ARRAY_ENUM(TrackingSetting, 3),
        VSM_ARRAY_ENUM(TrackingBasicPos, 9),
    };
#undef VSM_ARRAY_ENUM
    for (const TEnumeration& e : enumerations) {
        for (int32_t v = 0; v < e.count; ++v) {
            Tpanel source = DistinctArray();
            // Every other enumeration holds a value this one does not.
            for (const TEnumeration& other : enumerations) {
                // For v = 1 an enumeration of four values gets 2 and one of two values gets 0, so
                // none of them shares the value under test. The 0 in the condition would matter
                // only for an enumeration with a single value.
                other.set(source, (v + 1) % other.count == v ? 0 : (v + 1) % other.count);
            }
            // Must follow the loop, which has also overwritten the enumeration being tested.
            e.set(source, v);
            // The first entry is the shape. Unless it is the one being tried, the array goes back
            // to a rectangle, so that its 3 x 2 counts apply and the other values are not judged
            // under a changing shape.
            if (e.set != enumerations[0].set) {
                source.ArrayShape = PANEL_KUKEI;
            }
            Tpanel read;
            ASSERT_EQ(Read(read, Write(source)), TReadResult::Ok) << e.name << " " << v;
            for (const TEnumeration& other : enumerations) {
                EXPECT_EQ(other.get(read), other.get(source)) << e.name << " = " << v << ": "
                                                              << other.name;
            }
        }
    }
}

TEST_F(PanelRecord, EveryCountAtItsLimitIsReadWholeAndOneMoreIsRefused) {
    struct TCase {
        // Called with 0, the shape function builds an array exactly at its limit; called with 1,
        // it goes beyond, where the array can hold that at all.
        const char* what;
        void (*shape)(Tpanel&, int);
        int limit;
    };
    const TCase cases[] = {
        {"rectangle of 20 x 20 + n modules", [](Tpanel& p, int extra) {
             MakeRectangle(p, 20, 20);
             if (extra > 0) {
                 // A rectangle cannot grow by a single module, so the step goes from 400 to 21 x
                 // 20 = 420.
                 p.ModuleNumberHorizontal = 21; // 21 x 20
             }
         }, 400},
        {"rhombus of 40 + n rows", [](Tpanel& p, int extra) {
             MakeRectangle(p, 10, 40 + extra);
             p.ArrayShape = PANEL_HISI;
             // One module per row keeps the total at 40 or 41, so the row limit is met long before
             // the module limit.
             p.ModuleNumberHorizontal = 1;
         }, 40},
        {"400 + n scattered modules", [](Tpanel& p, int extra) {
             p.ArrayShape = PANEL_BARA;
             p.ScatteredModuleCount = 400 + extra;
         }, 400},
        {"40 + n free rows", [](Tpanel& p, int extra) {
             p.ArrayShape = PANEL_NINI;
             p.FreeRowCount = 40;
             for (int j = 0; j < 40; ++j) {
                 // Rows of 1, 2, 3, 1 and so on add up to 79 modules, well within 400. A row that
                 // is lost or moved shows in the comparison.
                 p.FreeRowModules[static_cast<std::size_t>(j)] = 1 + j % 3;
             }
             (void)extra;
         }, 40},
        {"free rows of 400 + n modules", [](Tpanel& p, int extra) {
             p.ArrayShape = PANEL_NINI;
             p.FreeRowCount = 2;
             p.FreeRowModules[0] = 399;
             // 399 + 1 = 400 is accepted, 399 + 2 = 401 is not.
             p.FreeRowModules[1] = 1 + extra;
         }, 400},
    };
    for (const TCase& c : cases) {
        Tpanel full;
        c.shape(full, 0);
        std::string bytes = Write(full);
        Tpanel read;
        ASSERT_EQ(Read(read, bytes), TReadResult::Ok) << c.what;
        EXPECT_FALSE(failed_) << c.what;
        EXPECT_EQ(read.ArrayShape, full.ArrayShape) << c.what;
        EXPECT_EQ(read.GetModuleCount(), full.GetModuleCount()) << c.what;
        EXPECT_EQ(read.ModuleNumberVertical, full.ModuleNumberVertical) << c.what;
        EXPECT_EQ(read.FreeRowCount, full.FreeRowCount) << c.what;
        // Compares all row entries, including the unused ones behind the count.
        EXPECT_EQ(read.FreeRowModules, full.FreeRowModules) << c.what;

        // One more: the writer holds the cells and rows at their limits, so
        // the count is put into the record by hand.
        std::vector<TRawSection> sections = SplitRecord(bytes);
        if (std::string(c.what) == "40 + n free rows") {
            std::string rows = Le32(PANEL_LEFT) + Le32(41);
            for (int j = 0; j < 41; ++j) {
                rows += Le32(1);
            }
            PayloadOf(sections, Tpanel::kTagFreeRows) = rows;
        } else if (std::string(c.what) == "400 + n scattered modules") {
            std::string& cells = PayloadOf(sections, Tpanel::kTagCells);
            // All cells take the same number of bytes after the 4-byte count, so the first one can
            // be cut out and appended as a real 401st. The section is then consistent, and only
            // the limit can refuse it.
            const std::string one = cells.substr(4, (cells.size() - 4) / 400);
            cells = Le32(401) + cells.substr(4) + one;
        } else {
            Tpanel over;
            c.shape(over, 1);
            std::vector<TRawSection> more = SplitRecord(Write(over));
            // The counts and free rows come from the array that is too large, while everything
            // else stays as the accepted record had it.
            PayloadOf(sections, Tpanel::kTagCounts) = PayloadOf(more, Tpanel::kTagCounts);
            PayloadOf(sections, Tpanel::kTagFreeRows) = PayloadOf(more, Tpanel::kTagFreeRows);
        }
        Tpanel refused;
        refused.Name = "untouched";
        EXPECT_EQ(Read(refused, JoinRecord(sections)), TReadResult::BadLength) << c.what;
        // The record itself stores an empty or different name, so the old one remaining shows that
        // the refusal came before anything was taken over.
        EXPECT_EQ(refused.Name, "untouched") << c.what;
    }
}

TEST_F(PanelRecord, ACellListPromisingMoreCellsThanItHoldsIsRefused) {
    // Three cells promised, two stored: the count fits the section at the
    // size of the smallest cell block (its end section) but not at the real one.
    Tpanel source = DistinctArray();
    // Brings the array down to two modules, so that two cells are stored.
    MakeRectangle(source, 2, 1);
    const std::string bytes = Write(source);
    std::vector<TRawSection> sections = SplitRecord(bytes);
    std::string& cells = PayloadOf(sections, Tpanel::kTagCells);
    const std::size_t cellBytes = (cells.size() - 4) / 2;
    // A cell must be larger than the 8 bytes of a bare end section, or the third case below would
    // not differ from the first.
    ASSERT_GT(cellBytes, 8u);
    struct TCase {
        const char* what;
        int32_t count;
        TReadResult result;
    };
    // The last count is the number of 8-byte end sections that would fit into the bytes of the two
    // cells. It passes a rough check against the section length, so the refusal has to come while
    // the cells are being read.
    const TCase cases[] = {
        {"as many as stored", 2, TReadResult::Ok},
        {"one more than stored", 3, TReadResult::BadLength},
        {"as many as fit end sections", static_cast<int32_t>(2 * cellBytes / 8),
         TReadResult::BadLength},
    };
    for (const TCase& c : cases) {
        std::vector<TRawSection> damaged = sections;
        // Only the count changes. The stored length and the cells stay as they were written.
        PayloadOf(damaged, Tpanel::kTagCells).replace(0, 4, Le32(c.count));
        Tpanel read;
        read.Name = "untouched";
        EXPECT_EQ(Read(read, JoinRecord(damaged)), c.result) << c.what;
        // Holds in both directions: a refused record keeps the old name, and an accepted one must
        // have replaced it with the name from the record.
        EXPECT_EQ(read.Name == "untouched", c.result == TReadResult::BadLength) << c.what;
    }
}

} // namespace model_panelrecord_test_file
