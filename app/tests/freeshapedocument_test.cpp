#include "app/tests/appfixture.h"

#include "app/saveset.h"

#include <cstring>

#include "cadview/cadobjects.h"
#include "model/build.h"
#include "model/free.h"

namespace app_freeshapedocument_test_file {

namespace {

using namespace AppTest;

// A saved document's bytes without the record of the result files saved with
// it, the last section before the end section: the record follows the result
// files, which the economy run writes anew.
std::string WithoutResultRecord(const std::string& bytes) {
    const std::size_t record = 8 + 8 + 3 * 24;
    const std::size_t at = bytes.size() - 8 - record;
    int32_t tag = 0;
    EXPECT_GE(bytes.size(), 6 + record + 8);
    if (bytes.size() >= 6 + record + 8) {
        std::memcpy(&tag, bytes.data() + at, 4);
    }
    EXPECT_EQ(tag, App::SaveSet::kTagSaveSet);
    return tag == App::SaveSet::kTagSaveSet ? bytes.substr(0, at) + bytes.substr(at + record) : bytes;
}

// A project with a disc, a reflection screen and a building carrying one
// check area, written through the core.
void WriteFreeShapeProject(const std::string& path) {
    App::TApplicationCore core;
    core.FinishInitialising();
    Tkage& doc = *core.GetDocument();
    Tbuild building;
    building.SetDefaultShape();
    Tplate wall;
    wall.SetPoints({{0, 0, 0}, {0, 0, 3}, {8, 0, 3}, {8, 0, 0}});
    Thansha_moni area;
    ASSERT_TRUE(area.SetFromFace(wall, 0.0));
    area.Name = "Building-001_01";
    area.HostKind = 0;
    building.Monitors = {area};
    doc.AddObject(&building);
    Tfree disc;
    disc.ShapeType = FREE_PARABOLA;
    disc.SetRadius(1.0f);
    disc.SetPosition(TPoint3(14.0, 2.0, 3.0));
    disc.Name = "dish";
    doc.AddObject(&disc);
    Tfree screen;
    screen.ShapeType = FREE_RECTANGLE;
    screen.Width = 8.0;
    screen.Length = 3.0;
    screen.SetAzimuth(90.0);
    screen.SetPosition(TPoint3(-6.0, 0.0, 0.0));
    screen.SetRefScreenChecked(true);
    screen.Name = "screen";
    doc.AddObject(&screen);
    ASSERT_TRUE(core.WriteDocument(path));
}

} // namespace

TEST_F(TAppFixture, AFreeShapeProjectOpensInTheInspectorAndSavesBackUnchanged) {
    const std::string path = Work("free.vsm");
    WriteFreeShapeProject(path);
    const std::string written = Bytes(path);

    App::TApplicationCore core;
    core.FinishInitialising();
    ASSERT_TRUE(core.OpenDocumentFile(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const Tkage& doc = *core.GetDocument();
    ASSERT_EQ(doc.CountOfKind(CAD_FREE), 2u);
    ASSERT_EQ(doc.GetBuilding(0)->Monitors.size(), 1u);
    // The inspector edits both shapes through their adapter.
    for (int i = 0; i < 2; ++i) {
        const Tbuttai* shape = doc.GetObjectOfKindInList(CAD_FREE, i);
        const auto adapter = CadInspector::CreateCadObject(shape, doc.GetCadManager().IndexOf(shape));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->ClassName(), "TCadObjectFree");
        EXPECT_EQ(adapter->GetName(), i == 0 ? "dish" : "screen");
    }
    core.FileSave();
    const std::string saved = WithoutResultRecord(Bytes(path));
    EXPECT_EQ(saved.size(), written.size());

    // A second opening and saving keeps every byte of the first save, but
    // for the economy report's month column: the economy runs on the saved
    // economy results and names it by months.
    App::TApplicationCore again;
    again.FinishInitialising();
    ASSERT_TRUE(again.OpenDocumentFile(path));
    EXPECT_EQ(again.GetDocument()->CountOfKind(CAD_FREE), 2u);
    again.FileSave();
    const std::string resavedWhole = Bytes(path);
    const std::string resaved = WithoutResultRecord(resavedWhole);
    EXPECT_EQ(resaved.size(), saved.size());
    const std::size_t month = saved.rfind("Time");
    ASSERT_NE(month, std::string::npos);
    EXPECT_EQ(resaved.substr(0, month), saved.substr(0, month));
    EXPECT_EQ(resaved.substr(month, 4), "Term");
    EXPECT_EQ(resaved.substr(month + 4), saved.substr(month + 4));
    // From then on every byte stays.
    App::TApplicationCore third;
    third.FinishInitialising();
    ASSERT_TRUE(third.OpenDocumentFile(path));
    third.FileSave();
    EXPECT_EQ(Bytes(path), resavedWhole);
}

} // namespace app_freeshapedocument_test_file
