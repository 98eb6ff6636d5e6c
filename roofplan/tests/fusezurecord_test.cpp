#include "roofplan/fusezu.h"

#include "cadimport/cadlayer.h"
#include "roofplan/tests/recordfile.h"
#include "roofplan/tests/roofface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace roofplan_fusezurecord_test_file {

namespace {

using namespace RecordBytes;
using namespace RoofplanTest;

template <class T> std::string Stored(const T& record) {
    return Written([&](HBINFILE f) { record.Write(f); });
}

// The underlay of a plan that never read one: its default layer "0".
std::string DefaultUnderlay() {
    return Section(2347, Section(2, Le32(0)) + Section(3, Le32(0)) +
                             Section(4, std::string("0\0", 2)) + Section(5, Le32(1)) +
                             Section(6, Le32(1)) + Section(7, Le32(0)) + EndSection());
}

// A record around the given sections, closed.
std::string Record(const std::string& sections) {
    return sections + EndSection();
}

TFusezu ReadPlan(const std::string& bytes, TReadResult expected = TReadResult::Ok) {
    TScratchFile file;
    Load(file, bytes);
    TFusezu plan;
    EXPECT_EQ(plan.Read(file), expected);
    return plan;
}

std::unique_ptr<TF_Panel> PlacedArray(int32_t type, int32_t cells, int32_t arrayNo = -1) {
    auto panel = std::make_unique<TF_Panel>(arrayNo);
    panel->mdl_xw = 1.0;
    panel->mdl_yw = 0.5;
    if (type >= 0) {
        TPanelFace face;
        face.number = 0;
        face.xw = 10.0;
        face.yw = 6.0;
        panel->Place(TPoint2(0.5, 0.5), 0, 0, face, true, type, -1);
        for (int32_t i = 1; i < cells; ++i) {
            panel->SetModule(-1, 2 * i, 0, false);
        }
    }
    return panel;
}

TEST(FusezuRecord, ANewPlanExactly) {
    const TFusezu plan;
    const std::string expected =
        Record(Section(0, Le32(0)) + Section(2, Stored(Tmdl_set_param())) + Section(4, Le32(0)) +
               Section(5, Le32(0)) + Section(6, Le32(0)) + Section(7, Le32(0)) +
               Section(8, Le32(0)) + Section(10, DefaultUnderlay()) + Section(11, Le32(0)) +
               Section(14, Le32(0)) + Section(15, Stored(TFusezu_info()) + Le32(0)));
    ASSERT_EQ(Section(2, Stored(Tmdl_set_param())).size(), 616u);
    ASSERT_EQ(Section(15, Stored(TFusezu_info()) + Le32(0)).size(), 364u);
    // The underlay's default layer as its own writer writes it.
    EXPECT_EQ(DefaultUnderlay(), Section(2347, Stored(TLayer())));
    int32_t written = 0;
    EXPECT_EQ(Written([&](HBINFILE f) { written = plan.Write(f); }), expected);
    EXPECT_EQ(written, static_cast<int32_t>(expected.size()));

    TFusezu read = ReadPlan(expected + "next");
    EXPECT_TRUE(read.items.empty());
    EXPECT_TRUE(read.pictures.empty());
    EXPECT_EQ(read.roof_shape, 0);
    EXPECT_EQ(read.sub_roof_shape, 0);
    EXPECT_FALSE(read.info_set);
    EXPECT_EQ(Stored(read), expected);
}

TEST(FusezuRecord, ShapesSettingsAndOlderSections) {
    // Without tag 14 the main roof shape is -1.
    TFusezu plain = ReadPlan(Record(Section(4, Le32(3))));
    EXPECT_EQ(plain.roof_shape, -1);
    EXPECT_EQ(plain.sub_roof_shape, 3);
    EXPECT_FALSE(plain.info_set);

    // Tag 3, the settings alone, sets the flag; tag 12 the settings' angle.
    TFusezu_info info;
    info.module_unit = 1.0;
    const TFusezu older =
        ReadPlan(Record(Section(3, Stored(info)) + Section(12, F64(33.0)) + Section(14, Le32(2))));
    EXPECT_TRUE(older.info_set);
    EXPECT_EQ(older.info.module_unit, 1.0);
    EXPECT_EQ(older.info.muki, 33.0);
    EXPECT_EQ(older.roof_shape, 2);

    // Tag 15 takes the flag as stored.
    EXPECT_TRUE(ReadPlan(Record(Section(15, Stored(info) + Le32(1)))).info_set);
    EXPECT_FALSE(ReadPlan(Record(Section(15, Stored(info) + Le32(0)))).info_set);
}

TEST(FusezuRecord, ArraysAreNumberedByTheirPosition) {
    // Tag 9 of older records: arrays numbered 0, 1, 2 in their order.
    std::string arrays = Le32(3);
    for (int k = 0; k < 3; ++k) {
        arrays += Stored(*PlacedArray(0, k + 1));
    }
    const TFusezu older = ReadPlan(Record(Section(9, arrays)));
    ASSERT_EQ(older.GetPanelCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(older.GetPanel(k)->array_no, k);
        EXPECT_EQ(older.GetPanel(k)->maisu, k + 1);
    }

    // Three arrays, the middle one not placed: count 2, numbers 0 and 2.
    TFusezu plan;
    plan.AddItem(PlacedArray(0, 1));
    plan.AddItem(PlacedArray(-1, 0));
    plan.AddItem(PlacedArray(0, 2));
    const std::string bytes = Stored(plan);
    auto numbered = [](const TF_Panel& panel, int32_t number) {
        return Written([&](HBINFILE f) { panel.WriteNumbered(f, number); });
    };
    const std::string section11 = Section(11, Le32(2) + Le32(0) + numbered(*plan.GetPanel(0), 0) +
                                                  Le32(2) + numbered(*plan.GetPanel(2), 2));
    EXPECT_NE(bytes.find(section11), std::string::npos);
    const TFusezu read = ReadPlan(bytes);
    ASSERT_EQ(read.GetPanelCount(), 2);
    EXPECT_EQ(read.GetPanel(0)->array_no, 0);
    EXPECT_EQ(read.GetPanel(1)->array_no, 2);

    // An array without cells is dropped.
    auto empty = PlacedArray(0, 1);
    empty->RemoveModule(0);
    empty->type = 0;
    const TFusezu dropped = ReadPlan(Record(Section(11, Le32(1) + Le32(0) + Stored(*empty))));
    EXPECT_EQ(dropped.GetPanelCount(), 0);
}

// Arrays made by the layout or a dialog carry no number (-1): the stored plan
// gives each its position in its own record too, so it reads and writes
// again to the same bytes.
TEST(FusezuRecord, APlanOfUnnumberedArraysWritesTheSameBytesAfterARead) {
    TFusezu plan;
    plan.AddItem(PlacedArray(0, 2));
    plan.AddItem(PlacedArray(0, 1));
    plan.AddItem(PlacedArray(0, 3, 7));
    ASSERT_EQ(plan.GetPanel(0)->array_no, -1);
    const std::string bytes = Stored(plan);
    const TFusezu read = ReadPlan(bytes);
    ASSERT_EQ(read.GetPanelCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(read.GetPanel(k)->array_no, k);
    }
    EXPECT_EQ(Stored(read), bytes);
}

TEST(FusezuRecord, UnplacedItemsAreDroppedAndListsEndWithTheirSection) {
    TYane unplaced;
    TYane roof;
    std::vector<TPoint2> outline = {{0, 0}, {0, 4}, {6, 4}, {6, 0}, {0, 0}};
    ASSERT_TRUE(roof.SetOutline(outline));
    const TFusezu read = ReadPlan(Record(Section(5, Le32(2) + Stored(unplaced) + Stored(roof))));
    ASSERT_EQ(read.GetYaneCount(), 1);
    EXPECT_EQ(read.GetYane(0)->outline.GetPointCount(), 4);

    // A count promising more than its section holds ends at the section's end;
    // the sections after it are read.
    const TYanemen face = TurnedRectangleFace(6.0, 4.0, 0.4);
    TEntotu chimney;
    chimney.Place(TPoint2(1, 1), TPoint2(2, 2), face, true, 0, 0.0);
    const TFusezu cut = ReadPlan(
        Record(Section(7, Le32(5) + Stored(chimney) + Stored(chimney)) + Section(4, Le32(1))));
    EXPECT_EQ(cut.GetEntotuCount(), 2);
    EXPECT_EQ(cut.sub_roof_shape, 1);
    // A damaged item ends its list and not the plan.
    const std::string damaged = Stored(chimney).substr(0, 20);
    const TFusezu broken =
        ReadPlan(Record(Section(7, Le32(2) + Stored(chimney) + damaged) + Section(4, Le32(4))));
    EXPECT_EQ(broken.GetEntotuCount(), 1);
    EXPECT_EQ(broken.sub_roof_shape, 4);
}

TEST(FusezuRecord, PicturesInOrder) {
    TFusezu plan;
    TDraftPicture first;
    first.SetName("first");
    TDraftPicture second;
    second.SetName("second");
    plan.AddPicture(first);
    plan.AddPicture(second);
    const std::string bytes = Stored(plan);
    const TFusezu read = ReadPlan(bytes);
    ASSERT_EQ(read.pictures.size(), 2u);
    EXPECT_EQ(read.pictures[0]->GetName(), "first");
    EXPECT_EQ(read.pictures[1]->GetName(), "second");
    EXPECT_EQ(Stored(read), bytes);
}

TEST(FusezuRecord, OneItemOfEachKindRoundTrips) {
    TFusezu plan;
    auto roof = std::make_unique<TYane>();
    std::vector<TPoint2> outline = {{0, 0}, {0, 6}, {10, 6}, {10, 0}, {0, 0}};
    ASSERT_TRUE(roof->SetOutline(outline));
    plan.AddItem(std::move(roof));
    const TYanemen face = TurnedRectangleFace(10.0, 6.0, 0.5);
    auto dormer = std::make_unique<TDemado>();
    dormer->Place(TPoint2(1, 1), TPoint2(3, 4), face, true);
    plan.AddItem(std::move(dormer));
    auto chimney = std::make_unique<TEntotu>();
    chimney->Place(TPoint2(5, 1), TPoint2(6, 2), face, true, 0, 0.0);
    plan.AddItem(std::move(chimney));
    auto area = std::make_unique<TShogai>();
    std::vector<TPoint2> points = {{7, 1}, {7, 3}, {9, 3}, {7, 1}};
    ASSERT_TRUE(area->Place(points, face, true));
    plan.AddItem(std::move(area));
    plan.AddItem(PlacedArray(0, 3, 0)); // numbered as the record numbers it
    plan.AddPicture(TDraftPicture());
    plan.roof_shape = 1;
    plan.sub_roof_shape = 2;
    plan.info_set = true;
    plan.mdl_set_param.maker = "Maker";
    const std::string bytes = Stored(plan);
    const TFusezu read = ReadPlan(bytes);
    EXPECT_EQ(read.items.size(), 5u);
    EXPECT_EQ(Stored(read), bytes);
    // A copy writes the same record, the underlay as read included.
    TLayer walls;
    walls.Name = "Walls";
    walls.Snap = 0;
    const std::string underlay = Section(2347, Stored(TLayer())) + Section(2347, Stored(walls));
    const std::string withUnderlay = Record(Section(10, underlay));
    const TFusezu traced = ReadPlan(withUnderlay);
    EXPECT_NE(Stored(TFusezu(traced)).find(Section(10, underlay)), std::string::npos);
}

// A plan whose own fields all differ and whose lists each hold two items that
// differ from each other and from every item of the other lists.
TFusezu DistinctPlan() {
    TFusezu plan;
    for (int k = 0; k < 2; ++k) {
        auto roof = std::make_unique<TYane>();
        const double w = 10.0 + k;
        std::vector<TPoint2> outline = {{0, 0}, {0, 6.0 + k}, {w, 6.0 + k}, {w, 0}, {0, 0}};
        EXPECT_TRUE(roof->SetOutline(outline));
        plan.AddItem(std::move(roof));
    }
    const TYanemen face = TurnedRectangleFace(12.0, 8.0, 0.5);
    for (int k = 0; k < 2; ++k) {
        const double d = 0.5 * k;
        auto dormer = std::make_unique<TDemado>();
        dormer->Place(TPoint2(1 + d, 1), TPoint2(3 + d, 4), face, true);
        plan.AddItem(std::move(dormer));
        auto chimney = std::make_unique<TEntotu>();
        chimney->Place(TPoint2(5 + d, 1), TPoint2(6 + d, 2 + d), face, true, 0, 0.0);
        plan.AddItem(std::move(chimney));
        auto area = std::make_unique<TShogai>();
        std::vector<TPoint2> points = {{7 + d, 1}, {7 + d, 3}, {9 + d, 3}, {7 + d, 1}};
        EXPECT_TRUE(area->Place(points, face, true));
        plan.AddItem(std::move(area));
        plan.AddItem(PlacedArray(0, 2 + k, k));
    }
    TDraftPicture first;
    first.SetName("first");
    TDraftPicture second;
    second.SetName("second");
    plan.AddPicture(first);
    plan.AddPicture(second);
    plan.roof_shape = 3;
    plan.sub_roof_shape = 2;
    plan.info_set = true;
    plan.info.muki = 21.5;
    plan.info.module_unit = 0.91;
    plan.mdl_set_param.maker = "Maker";
    return plan;
}

// The records of the plan's items of each kind, in list order: an item read
// into another list or in another place shows here.
std::vector<std::string> ItemRecords(const TFusezu& plan) {
    std::vector<std::string> records;
    auto add = [&](const char* kind, const auto& list) {
        for (const auto* item : list) {
            records.push_back(kind + Stored(*item));
        }
    };
    add("roof ", plan.GetYaneList());
    add("dormer ", plan.GetDemadoList());
    add("chimney ", plan.GetEntotuList());
    add("area ", plan.GetShogaiList());
    for (const TF_Panel* panel : plan.GetPanelList()) {
        records.push_back("array " + std::to_string(panel->array_no) + " " + Stored(*panel));
    }
    for (const TDraftPicture* picture : plan.pictures) {
        records.push_back("picture " + picture->GetName());
    }
    return records;
}

TEST(FusezuRecord, EveryFieldAndEveryItemComesBackInItsOwnPlace) {
    const TFusezu plan = DistinctPlan();
    const std::vector<std::string> items = ItemRecords(plan);
    ASSERT_EQ(items.size(), 12u);
    const TFusezu read = ReadPlan(Stored(plan));
    EXPECT_EQ(read.roof_shape, 3);
    EXPECT_EQ(read.sub_roof_shape, 2);
    EXPECT_TRUE(read.info_set);
    EXPECT_EQ(read.info.muki, 21.5);
    EXPECT_EQ(read.info.module_unit, 0.91);
    EXPECT_EQ(read.mdl_set_param.maker, "Maker");
    EXPECT_EQ(ItemRecords(read), items);

    // An array's number is the one its list gives it, not its own record's.
    auto numbered = [](const TF_Panel& panel, int32_t number) {
        return Written([&](HBINFILE f) { panel.WriteNumbered(f, number); });
    };
    const TFusezu renumbered = ReadPlan(Record(
        Section(11, Le32(2) + Le32(5) + numbered(*plan.GetPanel(0), 2) + Le32(3) +
                        numbered(*plan.GetPanel(1), 4))));
    ASSERT_EQ(renumbered.GetPanelCount(), 2);
    EXPECT_EQ(renumbered.GetPanel(0)->array_no, 5);
    EXPECT_EQ(renumbered.GetPanel(1)->array_no, 3);
}

TEST(FusezuRecord, EveryRoofShapeOfTheMainRoofAndOfTheSubRoofsComesBack) {
    // Each shape with the other field on a shape of its own.
    for (int32_t shape = -1; shape <= 4; ++shape) {
        const int32_t other = shape == 4 ? 0 : shape + 1;
        for (const bool main : {true, false}) {
            TFusezu plan;
            plan.roof_shape = main ? shape : other;
            plan.sub_roof_shape = main ? other : shape;
            const TFusezu read = ReadPlan(Stored(plan));
            EXPECT_EQ(read.roof_shape, plan.roof_shape) << shape << (main ? " main" : " sub");
            EXPECT_EQ(read.sub_roof_shape, plan.sub_roof_shape)
                << shape << (main ? " main" : " sub");
        }
    }
    for (const bool flag : {false, true}) {
        TFusezu plan;
        plan.info_set = flag;
        EXPECT_EQ(ReadPlan(Stored(plan)).info_set, flag);
    }
}

TEST(FusezuRecord, EachListReadsAsManyItemsAsItsSectionHoldsAndNoMore) {
    // Every list of the distinct plan with its count at the number of records
    // it holds, one less and one more: one less leaves the last item out, one
    // more ends at the section's end with every item read.
    const TFusezu plan = DistinctPlan();
    const std::string bytes = Stored(plan);
    const std::vector<std::string> items = ItemRecords(plan);
    struct TList {
        int32_t tag;
        const char* kind;
    };
    const TList lists[] = {{5, "roof "}, {6, "dormer "}, {7, "chimney "}, {8, "area "},
                           {11, "array "}};
    for (const TList& list : lists) {
        for (const int32_t delta : {-1, 0, 1}) {
            // Find the list's section and change its count.
            std::string damaged = bytes;
            std::size_t at = 0;
            while (at + 8 <= damaged.size()) {
                int32_t tag = 0;
                int32_t length = 0;
                std::memcpy(&tag, damaged.data() + at, 4);
                std::memcpy(&length, damaged.data() + at + 4, 4);
                if (tag == list.tag) {
                    damaged.replace(at + 8, 4, Le32(2 + delta));
                    break;
                }
                at += 8 + static_cast<std::size_t>(length);
            }
            ASSERT_LT(at + 8, damaged.size()) << list.tag;
            std::vector<std::string> expected;
            int kept = 0;
            for (const std::string& item : items) {
                const bool ofList = item.rfind(list.kind, 0) == 0;
                if (!ofList || kept++ < 2 + std::min(delta, 0)) {
                    expected.push_back(item);
                }
            }
            const TFusezu read = ReadPlan(damaged);
            EXPECT_EQ(ItemRecords(read), expected) << list.kind << "count 2 + " << delta;
            EXPECT_EQ(read.roof_shape, 3) << list.kind << "count 2 + " << delta;
        }
    }
}

TEST(FusezuRecord, ADamagedRecordChangesNothing) {
    TFusezu plan;
    plan.AddItem(PlacedArray(0, 1));
    plan.sub_roof_shape = 3;
    TScratchFile file;
    Load(file, Section(4, Le32(1)) + Le32(5) + Le32(900));
    EXPECT_EQ(plan.Read(file), TReadResult::BadLength);
    EXPECT_EQ(plan.sub_roof_shape, 3);
    EXPECT_EQ(plan.GetPanelCount(), 1);
    // A record cut by the end of the file keeps what was read.
    TScratchFile cut;
    Load(cut, Section(4, Le32(1)));
    EXPECT_EQ(plan.Read(cut), TReadResult::EndOfFile);
    EXPECT_EQ(plan.sub_roof_shape, 1);
}

} // namespace

}  // namespace roofplan_fusezurecord_test_file
