/*
 * Checks the settings record of TFusezu_info, a run of tagged sections with a length each, in both
 * directions. Expected and damaged records are put together from bytes, loaded into a scratch file
 * and read into a fresh object, whose defaults show which members the reader left alone. The file
 * position after a read matters as much as the values, because other data can follow the record.
 * Further tests cover the limits put on stored values and the lengths derived from them.
 */
#include "roofplan/fusezuinfo.h"

#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

#include <limits>

namespace roofplan_fusezuinfo_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// Joins the values as four bytes each, the form in which the record holds its switches.
std::string Flags(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) {
        bytes += Le32(v);
    }
    return bytes;
}

// Pins the layout byte for byte, so a changed default, tag, field width or section order fails
// here. Each section costs 8 bytes for tag and length plus its payload: tag 2 takes 8 + 8 + 4 =
// 20. The sections come to 344 bytes and the closing one to 8, which makes 352.
TEST(FusezuInfo, DefaultRecordIsExactly) {
    const std::string expected =
        Section(2, F64(0.91) + Le32(0)) + Section(3, F64(0.5) + F64(0.5)) +
        Section(4, F64(0.0) + F64(0.0)) + Section(5, Flags({1, 1, 0, 1})) +
        Section(6, Flags({1, 1, 1})) + Section(7, Flags({1, 0, 1})) + Section(8, Le32(5)) +
        Section(9, Le32(5)) + Section(10, Le32(0xFF0000)) + Section(11, Le32(0xFF0000)) +
        Section(12, Le32(0xFFFFFF)) + Section(13, Le32(0)) + Section(14, Le32(0xFFFFFF)) +
        Section(15, Le32(0x3FFF)) + Section(16, Le32(20)) + Section(17, Le32(20)) +
        Section(18, Le32(0x0080FF)) + Section(19, Le32(1)) + Section(20, F64(0.0)) +
        Section(21, Le32(1)) + Section(22, F64(-2.0) + F64(20.0) + F64(-2.0) + F64(15.0)) +
        EndSection();
    int32_t returned = 0;
    // Write's return value is captured too, since it must equal the number of bytes written.
    const std::string bytes = Written([&](HBINFILE f) { returned = TFusezu_info().Write(f); });
    EXPECT_EQ(bytes.size(), 352u);
    EXPECT_EQ(returned, 352);
    EXPECT_EQ(bytes, expected);
}

TEST(FusezuInfo, EveryMemberSurvivesItsRecord) {
    // The two members of a pair, such as grid_unit_x and grid_unit_y, get different values,
    // because equal ones could hide a swap. The unit and the grid steps stay within the range the
    // reader accepts, or they would come back changed.
    TFusezu_info info;
    info.grid_unit_x = 0.25;
    info.grid_unit_y = 0.75;
    info.back_color = 0x010203;
    info.axis_color_x = 0x040506;
    info.axis_color_y = 0x070809;
    info.snap_radius = 7;
    info.snap_radius2 = 9;
    // Sets the highest and the lowest bit, so the value is negative as int32_t and has to survive
    // with its full 32 bits.
    info.snap_mode = static_cast<int32_t>(0x80000001u);
    info.snap_color = 0x0A0B0C;
    info.module_unit = 1.2;
    info.input_type = 1;
    info.grid_origin_x = 3.5;
    info.grid_origin_y = -1.5;
    info.color_span_x = 2;
    info.color_span_y = 3;
    info.grid_color1 = 0x111111;
    info.grid_color2 = 0x222222;
    info.pull_grid = false;
    info.choko = false;
    info.pull_line = true;
    info.sunpo_type = 0;
    info.disp_yane = false;
    info.disp_module = false;
    info.disp_shogai = false;
    info.disp_sunpo = false;
    info.disp_spare = true;
    info.disp_line = false;
    info.disp_3DCad = false;
    info.disp_mdlarea = false;
    info.muki = 12.5;
    info.view_xmin = -5.0;
    info.view_xmax = 30.0;
    info.view_ymin = -6.0;
    info.view_ymax = 25.0;
    TScratchFile file;
    info.Write(file);
    // Noted before the extra number is written, so it marks the end of the record and not of the
    // file.
    const int32_t end = BinTell(file);
    BinWriteLong(file, 77); // what follows the record stays unread
    file.Rewind();
    TFusezu_info read;
    EXPECT_TRUE(read.Read(file));
    EXPECT_EQ(read, info);
    EXPECT_EQ(BinTell(file), end);
}

// Sections that are absent keep the members; a foreign section and a longer
// payload are skipped by their length.
TEST(FusezuInfo, ReaderTakesKnownSectionsAndMovesOnByLength) {
    struct Case {
        const char* what;
        std::string record;
    };
    // Each record carries the same two values in tag 2, so one expected object serves for them
    // all. In the last case the payload is 12 known bytes and 22 more, and the reader must step
    // over the 22 to find the closing section.
    const Case cases[] = {
        {"tags 2 and 1 only", Section(2, F64(1.82) + Le32(1)) + EndSection()},
        {"a foreign tag between", Section(99, "foreign payload") + Section(2, F64(1.82) + Le32(1)) +
                                      Section(0, Le32(5)) + EndSection()},
        {"a longer tag 2", Section(2, F64(1.82) + Le32(1) + "more of a later writer") +
                               EndSection()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchFile file;
        // A second run of sections follows the closed record. A reader that went on past the end
        // would take 3 as the snap radius and differ from the default 20.
        Load(file, c.record + Section(16, Le32(3)) + EndSection());
        TFusezu_info info;
        ASSERT_TRUE(info.Read(file));
        TFusezu_info expected;
        expected.module_unit = 1.82;
        expected.input_type = 1;
        EXPECT_EQ(info, expected);
        // The reader stops after tag 1.
        EXPECT_EQ(BinTell(file), static_cast<int32_t>(c.record.size()));
    }
}

TEST(FusezuInfo, NegativeSnapRadiiReadAsZero) {
    TScratchFile file;
    Load(file, Section(16, Le32(-4)) + Section(17, Le32(-1)) + EndSection());
    TFusezu_info info;
    info.Read(file);
    // The member keeps the stored -4; the limit to zero is applied by the getters.
    EXPECT_EQ(info.snap_radius, -4);
    EXPECT_EQ(info.GetSnapRadius(), 0);
    EXPECT_EQ(info.GetSnapRadius2(), 0);
}

// P divides every readout and the grid step sets the grid: a stored value out
// of range comes back at its bound, one that is no number at its default.
TEST(FusezuInfo, ModuleUnitAndGridStepAreBroughtIntoRange) {
    // Comparisons with NaN are false, so a plain test against the bounds can let it through. It
    // needs a case of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double unit;
        double grid;
        double expectedUnit;
        double expectedGrid;
    };
    // The unit is held between 0.001 and 1000 and the grid step between 0.001 and 10. The last two
    // cases sit exactly on the bounds and must come back unchanged.
    const Case cases[] = {
        {0.0, 0.0, 0.001, 0.001},      {-3.0, -1.0, 0.001, 0.001}, {5000.0, 50.0, 1000.0, 10.0},
        {nan, nan, 0.91, 0.5},         {1000.0, 10.0, 1000.0, 10.0}, {0.001, 0.001, 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        TScratchFile file;
        Load(file, Section(2, F64(c.unit) + Le32(0)) + Section(3, F64(c.grid) + F64(c.grid)) +
                       EndSection());
        TFusezu_info info;
        info.Read(file);
        EXPECT_EQ(info.module_unit, c.expectedUnit);
        EXPECT_EQ(info.grid_unit_x, c.expectedGrid);
        EXPECT_EQ(info.grid_unit_y, c.expectedGrid);
        EXPECT_GT(info.GetGridPitchX(), 0.0);
    }
}

TEST(FusezuInfo, CutAndDamagedRecords) {
    const std::string whole = Section(2, F64(1.5) + Le32(1)) + Section(8, Le32(9)) + EndSection();
    {
        // Cut after a whole section: what was read stays, the record is sound.
        TScratchFile file;
        // The section of tag 2 is exactly 20 bytes long, so the file ends on a section boundary
        // without a closing section. That still counts as a good read.
        Load(file, whole.substr(0, 20));
        TFusezu_info info;
        EXPECT_TRUE(info.Read(file));
        EXPECT_EQ(info.module_unit, 1.5);
        EXPECT_EQ(info.color_span_x, 5);
    }
    {
        // Cut inside a section: its length runs past the file.
        TScratchFile file;
        // 20 bytes of tag 2, 8 of the next header and 2 of its 4 payload bytes. The read fails,
        // yet the unit from the first section stays, and the span keeps its default 5 instead of a
        // half-read 9.
        Load(file, whole.substr(0, 30));
        TFusezu_info info;
        EXPECT_FALSE(info.Read(file));
        EXPECT_EQ(info.module_unit, 1.5);
        EXPECT_EQ(info.color_span_x, 5);
    }
    {
        // A section shorter than its fields keeps the fields it does not hold.
        TScratchFile file;
        // Tag 2 holds the unit without the input type, and tag 22 the first of its four bounds.
        // The remaining fields keep their defaults, such as 20 for view_xmax.
        Load(file, Section(2, F64(1.5)) + Section(22, F64(-9.0)) + EndSection());
        TFusezu_info info;
        EXPECT_TRUE(info.Read(file));
        EXPECT_EQ(info.module_unit, 1.5);
        EXPECT_EQ(info.input_type, 0);
        EXPECT_EQ(info.view_xmin, -9.0);
        EXPECT_EQ(info.view_xmax, 20.0);
    }
}

TEST(FusezuInfo, DerivedLengths) {
    TFusezu_info info;
    info.module_unit = 0.8;
    info.grid_unit_x = 0.5;
    info.grid_unit_y = 0.25;
    // With the default input type 0 the grid step counts in module units: 0.8 * 0.5 = 0.4. The
    // products are rounded, hence the comparison with tolerance.
    EXPECT_DOUBLE_EQ(info.GetGridPitchX(), 0.4);
    EXPECT_DOUBLE_EQ(info.GetGridPitchY(), 0.2);
    // Input type 1 makes the unit length 1, so the pitch is the grid step itself and the module
    // unit of 0.8 drops out.
    info.input_type = 1;
    EXPECT_EQ(info.GetUnitLength(), 1.0);
    EXPECT_EQ(info.GetGridPitchX(), 0.5);
    info.SetAxisColor(0x123456);
    EXPECT_EQ(info.axis_color_y, 0x123456u);
}

} // namespace

}  // namespace roofplan_fusezuinfo_test_file
