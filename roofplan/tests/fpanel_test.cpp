/*
 * Exercises a module array, TF_Panel, from its defaults through placing, adding and removing
 * modules to its binary record. Sizes and pitches are set first, Place then makes the first module
 * or a whole rack grid, and SetModule and RemoveModule work on the fixed cell table and refresh
 * count and extent. Write and Read carry the numbers in tagged sections, and comparing written
 * bytes is how several tests tell that an array did not change. Removing the last module puts the
 * array back to unplaced.
 */
#include "roofplan/fpanel.h"

#include "roofplan/tests/recordfile.h"

#include <gtest/gtest.h>

#include <numbers>

namespace roofplan_fpanel_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

// A flat face whose frame is the plan.
TPanelFace FlatFace() {
    TPanelFace face;
    face.number = 2;
    face.xw = 10.0;
    face.yw = 6.0;
    return face;
}

// Sizes and pitches go in before Place, which builds the first module from them. The 0 after the
// true asks for a roof array, here one module at column 0, row 0; the rack test passes 1 there.
TF_Panel RoofArray() {
    TF_Panel panel(-1);
    panel.mdl_xw = 1.0;
    panel.mdl_yw = 0.5;
    panel.pitch_LR = 0.02;
    panel.pitch_UD = 0.0;
    panel.Place(TPoint2(0.0, 0.0), 0, 0, FlatFace(), true, 0, -1);
    return panel;
}

TEST(FPanel, ANewArray) {
    const TF_Panel panel(7);
    EXPECT_EQ(panel.type, -1);
    EXPECT_EQ(panel.array_no, 7);
    EXPECT_EQ(panel.face_index, -1);
    EXPECT_EQ(panel.maker, "0");
    EXPECT_EQ(panel.kata, "0");
    EXPECT_EQ(panel.ksha, 30.0);
    EXPECT_EQ(panel.Z0, 0.5);
    EXPECT_EQ(panel.p_pitch.x, 2.0);
    EXPECT_EQ(panel.p_pitch.y, 2.0);
    EXPECT_EQ(panel.group_no, -1);
    EXPECT_EQ(panel.group_corner, -1);
    EXPECT_EQ(panel.mdl_hoko, YOKO);
    EXPECT_TRUE(panel.is_new);
    EXPECT_EQ(panel.link_panel, nullptr);
    EXPECT_EQ(panel.maisu, 0);
    for (const TPlanModule& cell : panel.cells) {
        EXPECT_EQ(cell.link, TPlanModule::kEmpty);
        EXPECT_EQ(cell.face_plate, nullptr);
    }
    EXPECT_EQ(panel.GetKind(), kPlanItemPanel);
}

TEST(FPanel, NameByType) {
    TF_Panel panel(-1);
    panel.type = 0;
    EXPECT_EQ(panel.GetName(), "PV module");
    panel.type = 1;
    EXPECT_EQ(panel.GetName(), "PV array");
    panel.type = -1;
    EXPECT_EQ(panel.GetName(), "PV array");
}

// An item class that keeps every base operation.
class TBareItem : public TPlanItem {
public:
    int GetKind() const override { return 1; }
};

TEST(FPanel, BaseOperationsAndAssignFromAnotherKind) {
    TBareItem bare;
    EXPECT_EQ(Written([&](HBINFILE f) { EXPECT_EQ(bare.Write(f), 0); }), "");
    EXPECT_EQ(bare.GetName(), "");
    TF_Panel panel = RoofArray();
    const std::string before = Written([&](HBINFILE f) { panel.Write(f); });
    // Assigning from another kind of item changes nothing that is recorded and still returns the
    // target.
    EXPECT_EQ(&panel.Assign(&bare), &panel);
    EXPECT_EQ(Written([&](HBINFILE f) { panel.Write(f); }), before);
    TF_Panel copy(-1);
    copy.Assign(&panel);
    EXPECT_EQ(Written([&](HBINFILE f) { copy.Write(f); }), before);
    ASSERT_NE(copy.cells[0].plan_plate, nullptr);
    EXPECT_NE(copy.cells[0].plan_plate.get(), panel.cells[0].plan_plate.get());
}

TEST(FPanel, AddingMovingAndRemovingModules) {
    TF_Panel panel = RoofArray();
    panel.array_no = 4;
    // Index -1 takes a free cell, while an index of 0 or more moves the module in that cell. A
    // module spans two column steps, so column 2 is the right neighbour of column 0.
    panel.SetModule(-1, 2, 0, false);
    panel.SetModule(-1, 0, 1, false);
    EXPECT_EQ(panel.maisu, 3);
    EXPECT_EQ(panel.cells[2].row, 1);
    ASSERT_NE(panel.cells[2].face_plate, nullptr);
    // Width over columns 0..3 (two modules side by side), depth over two rows.
    EXPECT_DOUBLE_EQ(panel.xw, 2.04);
    EXPECT_DOUBLE_EQ(panel.yw, 1.0);
    // The face's 10 less a width of 2 * (1.0 + 0.02): the pitch is counted behind the last module
    // too.
    EXPECT_DOUBLE_EQ(panel.xl2, 10.0 - 2.04);
    EXPECT_DOUBLE_EQ(panel.yl2, 5.0);
    panel.SetModule(1, 6, 0, false);
    EXPECT_EQ(panel.cells[1].col, 6);
    // Column 6 is three modules along: 3 * 1.02 = 3.06.
    EXPECT_DOUBLE_EQ(panel.cells[1].face_plate->GetMinX(), 3.06);
    panel.RemoveModule(1);
    EXPECT_EQ(panel.maisu, 2);
    EXPECT_EQ(panel.cells[1].link, TPlanModule::kEmpty);
    panel.RemoveModule(1); // an empty cell: nothing changes
    EXPECT_EQ(panel.maisu, 2);
    // With true the call takes the module out. Cell 1 stayed empty and cell 2 kept its index, so 0
    // and 2 are the ones left; the second call empties the array and resets it.
    panel.SetModule(0, 0, 0, true);
    panel.SetModule(2, 0, 0, true);
    EXPECT_EQ(panel.type, -1);
    EXPECT_EQ(panel.array_no, -1);
    EXPECT_EQ(panel.maisu, 0);
}

TEST(FPanel, RemovingTheOnlyModuleResetsTheArray) {
    TF_Panel panel = RoofArray();
    panel.array_no = 3;
    panel.RemoveModule(0);
    EXPECT_EQ(panel.type, -1);
    EXPECT_EQ(panel.array_no, -1);
    EXPECT_EQ(panel.cells[0].face_plate, nullptr);
}

TEST(FPanel, AFullTableTakesNoFurtherModule) {
    TF_Panel panel = RoofArray();
    for (int i = 1; i < TF_Panel::kMaxModules; ++i) {
        // Fills 20 columns by 20 rows, stepping columns by 2. Cell 0 came from Place, so 399 calls
        // bring the table to 400.
        panel.SetModule(-1, 2 * (i % 20), i / 20, false);
    }
    ASSERT_EQ(panel.maisu, 400);
    const std::string before = Written([&](HBINFILE f) { panel.Write(f); });
    panel.SetModule(-1, 50, 50, false);
    EXPECT_EQ(panel.maisu, 400);
    EXPECT_EQ(Written([&](HBINFILE f) { panel.Write(f); }), before);
}

TEST(FPanel, RackPlacementFillsItsGrid) {
    TF_Panel rack(-1);
    rack.keijo_LR = 3;
    rack.keijo_UD = 2;
    rack.Place(TPoint2(1.0, 1.0), 0, 0, FlatFace(), true, 1, 5);
    EXPECT_EQ(rack.maisu, 6);
    EXPECT_EQ(rack.group_no, 5);
    EXPECT_EQ(rack.face_index, 2);
    // A rack is filled row by row in single column steps: with 3 across, cell 4 is column 4 % 3 =
    // 1, row 4 / 3 = 1.
    EXPECT_EQ(rack.cells[4].col, 1);
    EXPECT_EQ(rack.cells[4].row, 1);
    EXPECT_NE(rack.cells[0].face_plate, nullptr);
    EXPECT_EQ(rack.cells[1].face_plate, nullptr);
    // A rack grid larger than the table is cut to it.
    TF_Panel huge(-1);
    huge.keijo_LR = 30;
    huge.keijo_UD = 30;
    huge.Place(TPoint2(0.0, 0.0), 0, 0, FlatFace(), true, 1, 0);
    // 30 * 30 = 900 does not fit in 400 cells, so whole rows are kept: 13 * 30 = 390.
    EXPECT_EQ(huge.maisu, 390);
    // Taking one module from a rack resets the whole rack, unlike a roof array with modules left.
    huge.RemoveModule(0);
    EXPECT_EQ(huge.type, -1);
}

TEST(FPanel, PlacingFromThePlanTurnsIntoTheFaceFrame) {
    TPanelFace face = FlatFace();
    face.angle = std::numbers::pi / 2.0;
    face.offset = TPoint2(5.0, 1.0);
    TF_Panel panel(-1);
    panel.mdl_xw = 1.0;
    panel.mdl_yw = 1.0;
    panel.Place(TPoint2(2.0, 3.0), 0, 0, face, false, 0, -1);
    // Rot((2, 3), 90 degrees) = (-3, 2), then the offset.
    EXPECT_NEAR(panel.origin.x, 2.0, 1e-12);
    EXPECT_NEAR(panel.origin.y, 3.0, 1e-12);
    // (-3, 2) + (5, 1) is (2, 3) again, so for this point the face frame and the plan agree.
    EXPECT_NEAR(panel.plan_origin.x, 2.0, 1e-12);
    EXPECT_NEAR(panel.plan_origin.y, 3.0, 1e-12);
}

TEST(FPanel, RecordOfTwoCellsAndItsRoundTrip) {
    TF_Panel panel = RoofArray();
    panel.SetModule(-1, 2, 1, false);
    panel.origin = TPoint2(0.5, 0.25);
    panel.ksha = 12.0;
    panel.Z0 = 0.3;
    panel.muki = 15.0;
    panel.group_muki = -10.0;
    panel.p_pitch = TPoint2(3.0, 4.0);
    panel.keijo_LR = 2;
    panel.keijo_UD = 1;
    panel.group_no = 6;
    panel.array_no = 11;
    panel.group_origin = TPoint2(-1.0, -2.0);
    panel.group_corner = 2;
    int32_t returned = 0;
    const std::string bytes = Written([&](HBINFILE f) { returned = panel.Write(f); });
    // Section 5 holds the count, then three numbers per cell, the last two its column and row.
    // With the 8-byte header it takes 8 + 4 + 2 * 12 = 36 of the 256 bytes.
    const std::string expected =
        Section(2, Le32(0) + Le32(2)) + Section(3, F64(0.5) + F64(0.25)) +
        Section(4, F64(1.0) + F64(0.5) + F64(0.02) + F64(0.0)) +
        Section(5, Le32(2) + Le32(30000) + Le32(0) + Le32(0) + Le32(30000) + Le32(2) + Le32(1)) +
        Section(6, F64(12.0) + F64(0.3) + F64(15.0) + F64(-10.0)) +
        Section(7, F64(3.0) + F64(4.0)) + Section(8, Le32(2) + Le32(1)) +
        Section(9, Le32(6) + Le32(11)) + Section(10, F64(-1.0) + F64(-2.0)) +
        Section(11, Le32(2)) + EndSection();
    EXPECT_EQ(bytes.size(), 256u);
    EXPECT_EQ(returned, 256);
    EXPECT_EQ(bytes, expected);

    TScratchFile file;
    // Bytes behind the record must stay unread, so that whatever follows it in a file can be read
    // next.
    Load(file, bytes + "next");
    TF_Panel read(-1);
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(BinTell(file), 256);
    EXPECT_EQ(Written([&](HBINFILE f) { read.Write(f); }), bytes);
    EXPECT_TRUE(read.is_new);
    EXPECT_EQ(read.maker, "0");
}

TEST(FPanel, RecordWithoutTag9KeepsTheArrayNumberAndSkipsForeignTags) {
    const std::string record = Section(0, "zero") + Section(2, Le32(0) + Le32(1)) +
                               Section(12, "later") +
                               Section(5, Le32(1) + Le32(30000) + Le32(3) + Le32(4) + "tail") +
                               Section(6, F64(20.0)) + EndSection();
    TScratchFile file;
    Load(file, record);
    // Section 9 is missing, so the 9 given here survives the read, whereas keijo_LR goes to 0
    // although its section 8 is missing too.
    TF_Panel panel(9);
    panel.keijo_LR = 5; // reset by the read
    ASSERT_TRUE(panel.Read(file));
    EXPECT_EQ(BinTell(file), static_cast<int32_t>(record.size()));
    EXPECT_EQ(panel.array_no, 9);
    EXPECT_EQ(panel.type, 0);
    EXPECT_EQ(panel.face_index, 1);
    EXPECT_EQ(panel.maisu, 1);
    EXPECT_EQ(panel.cells[0].col, 3);
    EXPECT_EQ(panel.cells[0].row, 4);
    EXPECT_EQ(panel.ksha, 20.0);
    EXPECT_EQ(panel.Z0, 0.5); // beyond its short section
    EXPECT_EQ(panel.keijo_LR, 0);
}

// A count the table or its section cannot hold is cut to what both hold.
TEST(FPanel, OversizedCellCountsAreCut) {
    auto cellsOf = [](int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i) {
            bytes += Le32(30000) + Le32(2 * i) + Le32(0);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::string section;
        int32_t expected;
    };
    // The section length bounds the count as well: 4 + 2 * 12 + 2 bytes have room for 2 whole
    // cells, whatever the stated 3 says.
    const Case cases[] = {
        {"beyond the table", Section(5, Le32(401) + cellsOf(401)), 400},
        {"beyond the section", Section(5, Le32(3) + cellsOf(2) + "xx"), 2},
        {"negative", Section(5, Le32(-5) + cellsOf(1)), 0},
        {"huge", Section(5, Le32(0x7FFFFFFF) + cellsOf(1)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchFile file;
        Load(file, Section(2, Le32(0) + Le32(0)) + c.section + Section(9, Le32(1) + Le32(8)) +
                       EndSection());
        TF_Panel panel(-1);
        ASSERT_TRUE(panel.Read(file));
        EXPECT_EQ(panel.maisu, c.expected);
        EXPECT_EQ(panel.array_no, 8); // the sections after it are read
    }
}

TEST(FPanel, DamagedRecordsSaySo) {
    const std::string bytes = Written([&](HBINFILE f) { RoofArray().Write(f); });
    TScratchFile file;
    // 36 bytes are the 16 of section 2 and 20 of the 24 in section 3, so the cut falls inside a
    // payload.
    Load(file, bytes.substr(0, 36));
    TF_Panel panel(-1);
    EXPECT_FALSE(panel.Read(file));
    EXPECT_EQ(panel.type, 0); // what came before the damage stays
}

TEST(FPanel, LayoutParameters) {
    Tmdl_set_param params;
    params.maker = "M";
    params.kata = "K";
    params.mdl_xw = 1.7;
    params.mdl_yw = 1.0;
    params.pitch_LR = 0.01;
    params.pitch_UD = 0.02;
    params.mdl_hoko = 0;
    // The layout calls do not carry this one over: the 5.0 given here does not come back.
    params.ksha = 5.0;
    TF_Panel panel(-1);
    panel.SetLayoutParams(params);
    const Tmdl_set_param back = panel.GetLayoutParams();
    EXPECT_EQ(back.maker, "M");
    EXPECT_EQ(back.kata, "K");
    EXPECT_EQ(back.mdl_xw, 1.7);
    EXPECT_EQ(back.pitch_UD, 0.02);
    EXPECT_EQ(back.mdl_hoko, 0);
    EXPECT_EQ(back.ksha, 30.0); // not an array member
}

} // namespace

}  // namespace roofplan_fpanel_test_file
