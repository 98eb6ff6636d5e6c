/*
 * Tests free shapes and check areas from the model through to the saved file. One group of tests
 * writes a document, reads it back and writes it again, comparing the bytes, and also reads
 * hand-built files of older versions. The others cover shadow casting, the change of an old
 * building's antenna into a free shape, and the editing of check areas. Those areas are stored
 * with their buildings and towers, gathered into one flat list for editing, and handed back to
 * their hosts by kind and index.
 */
#include "document/documentfile.h"
#include "document/kage.h"
#include "document/kagerecordtags.h"

#include "core/colorsetting.h"
#include "core/documentversion.h"
#include "core/tests/recordbytes.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "model/polyhedron.h"
#include "model/tower.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace document_kagefreeshapes_test_file {

namespace {

using namespace RecordBytes;

// Keeps track of the temporary files and holds what a read returns besides the document. ReadInto
// leaves the carried sections in others_, from where a test can pass them to the next Write.
class FreeShapeDocument : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs from sharing a file. Call it only inside
    // a running test, as there is no current test info otherwise. Each path is noted for removal
    // in TearDown.
    std::string Path(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("vsm_free_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name))
                .string();
        paths_.push_back(path);
        return path;
    }
    void TearDown() override {
        for (const std::string& path : paths_) {
            std::filesystem::remove(path);
        }
        // The format version is set through a free function, not on the document, so it is put
        // back to 0 here to keep one test from affecting the next.
        SetDocumentFormatVersion(0);
    }
    // A file that cannot be opened gives an empty string and no error, so callers that need the
    // content have to check for that.
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the function returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A fixture of the model tests, written from the layouts alone.
    static std::string ModelFixture(const std::string& name) {
        // Goes up three levels from the test data directory and then down into the model tests. A
        // directory src/document/tests/data, for example, would lead to src/model/tests/data. A
        // trailing slash would use up one of the three steps.
        return Bytes((std::filesystem::path(VSM_TEST_DATA_DIR).parent_path().parent_path().parent_path() /
                      "model" / "tests" / "data" / name)
                         .string());
    }
    bool ReadInto(const std::string& path, Tkage& doc) {
        DocumentFile::TContents contents;
        const bool opened = DocumentFile::Read(path, doc, modules_, extra_, contents);
        others_ = contents.Others;
        // A file that opens but is not sound counts as a failed read, so a test cannot go on with
        // a partly read document.
        return opened && contents.Sound;
    }

    Tpv modules_;
    std::vector<Tpvmodule> extra_;
    // Replaced on each read. Give it to Write only for the document that was read last.
    std::vector<TCarriedSection> others_;

private:
    std::vector<std::string> paths_;
};

// Makes an area on an upright wall 8 wide and 3 high, with a 2 by 1 outline from (1, 1) to (3, 2)
// inside it. The host kind is set to a building, so a caller that puts the area on a tower has to
// change it. The host index is not set here.
Thansha_moni WallArea(const std::string& name) {
    Tplate wall;
    wall.SetPoints({{0, 0, 0}, {0, 0, 3}, {8, 0, 3}, {8, 0, 0}});
    wall.serial = 0;
    Thansha_moni area;
    EXPECT_TRUE(area.SetFromFace(wall, 0.0));
    area.Name = name;
    area.HostKind = CAD_BUILDING;
    area.CheckOutline = {{1, 1}, {1, 2}, {3, 2}, {3, 1}};
    return area;
}

// A disc, a reflection screen and a building with a check area.
void Populate(Tkage& doc) {
    // The objects go straight into the container and not through AddObject. release() gives up the
    // pointer at the call, so from then on the container is responsible for the object.
    TCadManager& model = doc.GetCadManager();
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    building->Monitors = {WallArea("Building-001_01")};
    model.Add(building.release());
    auto disc = std::make_unique<Tfree>();
    disc->ShapeType = FREE_PARABOLA;
    disc->SetRadius(1.5f);
    disc->SetPosition(TPoint3(12.0, 4.0, 2.0));
    disc->SetAzimuth(135.0);
    disc->SetTilt(45.0);
    disc->Name = "dish";
    disc->NameVisible = true;
    model.Add(disc.release());
    auto screen = std::make_unique<Tfree>();
    screen->ShapeType = FREE_RECTANGLE;
    screen->Width = 6.0;
    screen->Length = 2.5;
    screen->SetPosition(TPoint3(-6.0, 10.0, 0.0));
    // This flag is what sets the second shape apart from the disc in the tests below: it is drawn
    // but casts no shadow.
    screen->SetRefScreenChecked(true);
    screen->Name = "screen";
    model.Add(screen.release());
}

// Every host's check areas as stored bytes.
std::string CheckAreaBytes(const Tkage& doc) {
    // Comparing the stored form covers whatever WriteCheckAreas puts out, without naming each
    // field. Buildings come before towers, so the order of the hosts counts as well.
    HBINFILE mem = BinOpenMemory();
    for (const auto* b : doc.GetCadManager().Buildings) {
        WriteCheckAreas(mem, b->Monitors);
    }
    for (const auto* t : doc.GetCadManager().Towers) {
        WriteCheckAreas(mem, t->Monitors);
    }
    // The bytes are copied into a string before BinClose, because the memory file is finished
    // after that.
    std::string bytes(BinMemoryBytes(mem));
    BinClose(mem);
    return bytes;
}

TEST_F(FreeShapeDocument, CheckAreaDialogResultsDecideWhatTheHostsKeep) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    building->Monitors = {WallArea("B_01"), WallArea("B_02")};
    model.Add(building.release());
    const std::string before = CheckAreaBytes(doc);
    int result = 2;
    int shownFirst = -1;
    // The dialog edits a list gathered from the hosts. It renames the first area, then empties the
    // outline of the second and removes it, so an accepted list holds one area instead of two.
    doc.Dialogs.CheckAreaDialog = [&](TCheckAreaDialogArgs& args) {
        // The first argument of EditCheckAreas is the area to show first, and the dialog reads it
        // back from the document.
        shownFirst = args.Document.GetCheckAreaIndex();
        args.Areas[0].Name = "renamed";
        args.Areas[1].CheckOutline.clear();
        args.Areas.pop_back();
        return result;
    };
    const std::size_t steps = doc.GetUndoCount();
    // Cancel: the edited list is dropped.
    EXPECT_EQ(doc.EditCheckAreas(1, nullptr), 2);
    EXPECT_EQ(shownFirst, 1);
    // A byte comparison shows that neither the rename nor the removal reached the building.
    EXPECT_EQ(CheckAreaBytes(doc), before);
    EXPECT_EQ(doc.GetUndoCount(), steps);
    // OK: one undo step gives the hosts the list.
    result = 1;
    EXPECT_EQ(doc.EditCheckAreas(0, nullptr), 1);
    ASSERT_EQ(doc.GetBuilding(0)->Monitors.size(), 1u);
    EXPECT_EQ(doc.GetBuilding(0)->Monitors[0].Name, "renamed");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    // A plain OK must not start picking; only the result 82 below does.
    EXPECT_FALSE(doc.IsCheckAreaPicking());
    doc.Undo(1);
    EXPECT_EQ(CheckAreaBytes(doc), before);
    // Add: stored as for OK, then the next face picked makes an area.
    result = 82;
    EXPECT_EQ(doc.EditCheckAreas(0, nullptr), 82);
    // The list is stored on this path too, so the removed area is gone before picking starts.
    EXPECT_EQ(doc.GetBuilding(0)->Monitors.size(), 1u);
    EXPECT_TRUE(doc.IsCheckAreaPicking());
}

} // namespace

TEST_F(FreeShapeDocument, ADiscAScreenAndACheckAreaSaveBackByteIdentically) {
    Tkage doc;
    Populate(doc);
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    // An empty list means that no record of the file was left unread by the conversion.
    EXPECT_TRUE(back.UnconvertedRecords.empty());
    const TCadManager& model = back.GetCadManager();
    ASSERT_EQ(model.FreeShapes.size(), 2u);
    EXPECT_EQ(back.CountOfKind(CAD_FREE), 2u);
    EXPECT_EQ(model.FreeShapes[0]->Name, "dish");
    EXPECT_EQ(model.FreeShapes[0]->GetAzimuth(), 135.0);
    // 1.5 has an exact float value, so the test for equality is sound here.
    EXPECT_EQ(model.FreeShapes[0]->Radius, 1.5f);
    EXPECT_TRUE(model.FreeShapes[1]->RefScreen);
    ASSERT_EQ(model.Buildings.size(), 1u);
    ASSERT_EQ(model.Buildings[0]->Monitors.size(), 1u);
    EXPECT_EQ(model.Buildings[0]->Monitors[0].Name, "Building-001_01");
    EXPECT_EQ(model.Buildings[0]->Monitors[0].CheckOutline.size(), 4u);
    // Both shapes are in the scene; only the disc casts shadows.
    const TColorSetting colours;
    const std::vector<Tplate*> plates = back.GetCadManager().MakeScenePlates(colours, false);
    int discPlates = 0;
    int screenPlates = 0;
    for (const Tplate* plate : plates) {
        // Plates are matched to a shape by their owner pointer, since both shapes share the same
        // kind.
        if (plate->kind == CAD_FREE && plate->owner == model.FreeShapes[0]) {
            ++discPlates;
            EXPECT_EQ(plate->color, colours.Free);
        } else if (plate->kind == CAD_FREE && plate->owner == model.FreeShapes[1]) {
            ++screenPlates;
            // The shaded colour equals the plain one, so the screen looks the same whether or not
            // it lies in shadow.
            EXPECT_EQ(plate->shadeColor, plate->color);
            EXPECT_TRUE(plate->owner->IsReflectionScreen());
        }
    }
    EXPECT_EQ(discPlates, 1);
    EXPECT_EQ(screenPlates, 1);
    EXPECT_TRUE(back.HasShadowObjects());

    const std::string second = Path("second.vsm");
    // The sections carried from the first file are passed along, as leaving them out could make
    // the second file differ.
    ASSERT_TRUE(DocumentFile::Write(second, back, others_));
    // Equal bytes show that nothing stored is lost, added or reordered by a read and a write.
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(FreeShapeDocument, OnlyReflectionScreensCountNoShadowObject) {
    Tkage doc;
    Tfree screen;
    screen.SetRefScreenChecked(true);
    doc.AddObject(&screen);
    // One object is present, but as a reflection screen it does not count; the plain shape added
    // next does.
    EXPECT_FALSE(doc.HasShadowObjects());
    Tfree disc;
    doc.AddObject(&disc);
    EXPECT_TRUE(doc.HasShadowObjects());
}

TEST_F(FreeShapeDocument, OlderDocumentsReadTheCodeLayoutByTheirVersion) {
    using namespace KageRecord;
    // Version 8: the tagged document, an int32 count, code-layout records.
    const std::string v8 = ModelFixture("free_old_v8.bin");
    ASSERT_FALSE(v8.empty());
    const std::string path8 = Path("eight.vsm");
    // The file is put together by hand: three 16-bit values, the last being version 8, then nested
    // sections that each need their end mark. The same record is stored twice, with a count of 2.
    Put(path8, Le16(0) + Le16(2) + Le16(8) +
                   Section(2, Section(kFreeShapes, Le32(2) + v8 + v8) + EndSection()) +
                   EndSection());
    Tkage eight;
    ASSERT_TRUE(ReadInto(path8, eight));
    ASSERT_EQ(eight.GetCadManager().FreeShapes.size(), 2u);
    // Looks at the second of two equal records. It can only come out right if reading the first
    // one stopped at exactly its last byte.
    const Tfree& screen = *eight.GetCadManager().FreeShapes[1];
    EXPECT_EQ(screen.Name, "screen");
    EXPECT_TRUE(screen.IsOwnColor);
    EXPECT_EQ(screen.ColorMain, 0x123456u);
    EXPECT_EQ(screen.PointCount, 30);
    EXPECT_TRUE(eight.UnconvertedRecords.empty());

    // Version 4: 16-bit records, a 16-bit count; code 11 holds the sizes.
    const std::string v4 = ModelFixture("free_old_v4.bin");
    std::string records = Le16(0) + Le16(2) + Le16(4);
    const std::string list = Le16(1) + v4;
    // The length is stored in 16 bits and counts the 2 bytes of the item count as well as the
    // record. The cast would cut off a list longer than 32767 bytes.
    records += Le16(271) + Le16(static_cast<int16_t>(list.size())) + list;
    records += Le16(1) + Le16(0);
    const std::string path4 = Path("four.vsm");
    Put(path4, records);
    Tkage four;
    ASSERT_TRUE(ReadInto(path4, four));
    ASSERT_EQ(four.GetCadManager().FreeShapes.size(), 1u);
    const Tfree& tree = *four.GetCadManager().FreeShapes[0];
    EXPECT_EQ(tree.Name, "tree");
    EXPECT_EQ(tree.ShapeType, FREE_PRESET7);
    EXPECT_EQ(tree.PresetHeight, 8.0);
    // In contrast to the version 8 record, this one has no colour of its own.
    EXPECT_FALSE(tree.IsOwnColor);
    EXPECT_TRUE(four.UnconvertedRecords.empty());

    // Saved in the current layout and read back unchanged (the ten points of
    // code 2 lie beyond the point count, which the current record holds alone).
    const std::string saved = Path("saved.vsm");
    ASSERT_TRUE(DocumentFile::Write(saved, four, {}));
    Tkage current;
    ASSERT_TRUE(ReadInto(saved, current));
    ASSERT_EQ(current.GetCadManager().FreeShapes.size(), 1u);
    EXPECT_EQ(current.GetCadManager().FreeShapes[0]->PresetHeight, 8.0);
    EXPECT_EQ(current.GetCadManager().FreeShapes[0]->Name, "tree");
    // A copy is used because the container gives its shape here only for reading, while the plates
    // are made on a shape that may change.
    Tfree shape(*current.GetCadManager().FreeShapes[0]);
    EXPECT_EQ(shape.MakePlates(0, nullptr), 3);
}

TEST_F(FreeShapeDocument, TheAntennaOfAnOldBuildingBecomesAFreeShapeOnItsRoof) {
    Tkage doc;
    auto host = std::make_unique<Tbuild>();
    host->SetDefaultShape();
    host->Height = 10.0;
    host->SetBaseHeight(1.0);
    host->Vertices[0] = TPoint2(2.0, -3.0);
    // The old antenna is a set of plain fields on the building, its x and y counted from the first
    // corner. Binary fractions such as 0.5 and 1.5 allow exact comparison further down.
    host->LegacyAntenna.present = true;
    host->LegacyAntenna.x = 1.0f;
    host->LegacyAntenna.y = -0.5f;
    host->LegacyAntenna.size = 0.5f;
    host->LegacyAntenna.height = 1.5f;
    host->LegacyAntenna.direction = 30.0f;
    doc.GetCadManager().Add(host.release());
    // A building without an antenna, which must not produce a free shape.
    auto plain = std::make_unique<Tbuild>();
    plain->SetDefaultShape();
    doc.GetCadManager().Add(plain.release());
    doc.SplitOldAttachments();
    ASSERT_EQ(doc.GetCadManager().FreeShapes.size(), 1u);
    const Tfree& antenna = *doc.GetCadManager().FreeShapes[0];
    EXPECT_EQ(antenna.ShapeType, FREE_PARABOLA);
    // Corner plus offset: 2 + 1 = 3 for x and -3 - 0.5 = -3.5 for y.
    EXPECT_EQ(antenna.OriginX, 3.0);
    EXPECT_EQ(antenna.OriginY, -3.5);
    EXPECT_EQ(antenna.Radius, 0.5f);
    // Building height 10 less the size 0.5, plus the antenna height 1.5 and the base height 1,
    // gives 12.
    EXPECT_EQ(antenna.Z, 10.0 - 0.5 + 1.5 + 1.0);
    EXPECT_EQ(antenna.GetAzimuth(), 30.0);
    EXPECT_EQ(antenna.Name, "parabola antenna 1");
    // The flag is cleared once the shape is made. That is what lets the second call below run
    // without adding another antenna.
    EXPECT_FALSE(doc.GetBuilding(0)->LegacyAntenna.present);
    // Not made again.
    doc.SplitOldAttachments();
    EXPECT_EQ(doc.GetCadManager().FreeShapes.size(), 1u);
}

TEST_F(FreeShapeDocument, CheckAreasAreGatheredEditedAndGivenBack) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    for (int i = 0; i < 2; ++i) {
        auto building = std::make_unique<Tbuild>();
        building->SetDefaultShape();
        model.Add(building.release());
    }
    auto tower = std::make_unique<Ttetto>();
    tower->SetDefaultShape();
    tower->Monitors = {WallArea("T_01")};
    // WallArea marks its areas as lying on a building, so the kind is corrected for the tower.
    tower->Monitors[0].HostKind = CAD_TETTO;
    model.Add(tower.release());
    {
        // Fills the second building by replacing it with a changed copy. The first one stays
        // without areas, so the gathered host indexes have to skip 0.
        Tbuild second(*model.Buildings[1]);
        second.Monitors = {WallArea("B2_01"), WallArea("B2_02")};
        model.ReplaceAt(1, &second);
    }

    TCheckAreas areas = doc.GatherCheckAreas();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].Name, "B2_01");
    // Gathering fills in the host index, which counts within its kind: the areas of the second
    // building get 1, while the tower's area gets 0. Buildings come before towers in the list.
    EXPECT_EQ(areas[0].HostIndex, 1);
    EXPECT_EQ(areas[1].Name, "B2_02");
    EXPECT_EQ(areas[2].Name, "T_01");
    EXPECT_EQ(areas[2].HostIndex, 0);

    // Edited: one renamed, one moved to the first building, one naming no host.
    areas[0].Name = "B2_renamed";
    // Changing the index is enough to move an area to another building; no host is touched until
    // the list is handed back.
    areas[1].HostIndex = 0;
    Thansha_moni stray = WallArea("stray");
    // There are only two buildings, so index 5 names no host.
    stray.HostIndex = 5;
    areas.push_back(stray);
    const std::size_t steps = doc.GetUndoCount();
    // Handing the list back changes several hosts, and the group turns those changes into a single
    // step.
    doc.BeginGroup();
    // Three of the four areas find a host. The stray one is left out without stopping the others.
    EXPECT_EQ(doc.DistributeCheckAreas(areas), 3);
    doc.EndGroup("areas");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    ASSERT_EQ(doc.GetBuilding(0)->Monitors.size(), 1u);
    EXPECT_EQ(doc.GetBuilding(0)->Monitors[0].Name, "B2_02");
    ASSERT_EQ(doc.GetBuilding(1)->Monitors.size(), 1u);
    EXPECT_EQ(doc.GetBuilding(1)->Monitors[0].Name, "B2_renamed");
    ASSERT_EQ(doc.GetTower(0)->Monitors.size(), 1u);

    // One undo puts both areas back on the second building under their old names and empties the
    // first again.
    doc.Undo(1);
    EXPECT_TRUE(doc.GetBuilding(0)->Monitors.empty());
    ASSERT_EQ(doc.GetBuilding(1)->Monitors.size(), 2u);
    EXPECT_EQ(doc.GetBuilding(1)->Monitors[0].Name, "B2_01");
}

} // namespace document_kagefreeshapes_test_file
