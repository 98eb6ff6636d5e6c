// Background CAD data sets in the project document: their sections, the
// backup list, copies of the model and the scene plates.

#include "document/documentfile.h"
#include "document/kage.h"
#include "document/kagerecordtags.h"

#include "cadimport/cad3dface.h"
#include "core/colorsetting.h"
#include "core/tests/recordbytes.h"
#include "model/haikei.h"
#include "model/tower.h"
#include "platform/codec.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace document_kagehaikei_test_file {

namespace {

using namespace RecordBytes;

// Checks that the background sets survive a save and a read, a damaged neighbour, a backup and a
// copy of the model, and that they reach the scene as plates. The fixture runs each test under the
// Japanese locale and deletes its files at the end. The file tests fill or hand-build a document
// and read it through ReadInto into a Tkage. That call leaves the sections of other owners in
// contents_, which a second Write needs to give the same bytes again.
class DocumentHaikei : public ::testing::Test {
protected:
    // Both old values are taken in the initialisers, before the body changes the locale, so the
    // destructor can put back what the test found.
    DocumentHaikei() : locale_(Platform::ActiveLocale()), page_(Platform::Codec::AnsiCodePage()) {
        Platform::SetActiveLocale("JPN");
    }
    ~DocumentHaikei() override {
        Platform::SetActiveLocale(locale_);
        // Set after the locale, so that the saved code page has the last word whatever the locale
        // switch does to it.
        Platform::Codec::SetAnsiCodePage(page_);
        for (const std::string& path : paths_) {
            std::filesystem::remove(path);
        }
    }
    // Process id and test name keep parallel runs apart. Each path is noted for deletion even if
    // no file is ever made there, since removing a missing file is no error.
    std::string Path(const std::string& name) {
        paths_.push_back((std::filesystem::temp_directory_path() /
                          ("vsm_haikei_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           name))
                             .string());
        return paths_.back();
    }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // False does not mean that nothing was read: a file that opens but is not sound still leaves
    // its good parts in doc.
    bool ReadInto(const std::string& path, Tkage& doc) {
        const bool opened = DocumentFile::Read(path, doc, modules_, extra_, contents_);
        return opened && contents_.Sound;
    }

    Tpv modules_;
    std::vector<Tpvmodule> extra_;
    DocumentFile::TContents contents_;

private:
    std::string locale_;
    Platform::Codec::TCodePage page_;
    std::vector<std::string> paths_;
};

// A vertical face from (x1, y) to (x2, y), up to the height, as the DXF gives it.
T3Dface HaikeiWallFace(float x1, float x2, float y, float height, TColor color) {
    T3Dface face;
    // The corners run round the outline, bottom edge first and then back along the top, so
    // neighbours share an edge. For (-10, 10, 5, 20) they are (-10, 5, 0), (10, 5, 0), (10, 5, 20)
    // and (-10, 5, 20).
    face.SetCorner(0, TPoint3(x1, y, 0));
    face.SetCorner(1, TPoint3(x2, y, 0));
    face.SetCorner(2, TPoint3(x2, y, height));
    face.SetCorner(3, TPoint3(x1, y, height));
    face.Color = color;
    return face;
}

THaikei HaikeiSet(const std::string& name, std::vector<T3Dface> faces) {
    THaikei set;
    set.Name = name;
    set.SetFaces(faces);
    return set;
}

TEST_F(DocumentHaikei, TwoSetsTravelInListOrderAndSaveBackByteForByte) {
    Tkage doc;
    doc.GetHaikeiList().push_back(HaikeiSet("周辺建物", {HaikeiWallFace(-10, 10, 5, 20, 0x00FF00)}));
    THaikei terrain = HaikeiSet("terrain", {HaikeiWallFace(30, 40, -5, 2, 0x0000FF), HaikeiWallFace(40, 50, -5, 3, 0x0000FF)});
    // Angle, colour mode and reserved number are set on the second set only, so values read into
    // the wrong set would show.
    terrain.SetTurnAngle(15.0);
    terrain.SetColorMode(THaikei::kColorModeOwn);
    terrain.Reserved = 7;
    doc.GetHaikeiList().push_back(terrain);
    const std::string first = Path("first.vsm");
    ASSERT_TRUE(DocumentFile::Write(first, doc, {}));
    const std::string bytes = Bytes(first);
    // The file holds the name in the code page of the locale, so the UTF-8 literal must be
    // converted before the search.
    const std::size_t a = bytes.find(Platform::Codec::FromUtf8("周辺建物"));
    const std::size_t b = bytes.find("terrain");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(a, b);

    Tkage back;
    ASSERT_TRUE(ReadInto(first, back));
    ASSERT_EQ(back.GetHaikeiList().size(), 2u);
    EXPECT_EQ(back.GetHaikeiList()[0].Name, "周辺建物");
    EXPECT_EQ(back.GetHaikeiList()[1].GetFaces().size(), 2u);
    EXPECT_EQ(back.GetHaikeiList()[1].GetTurnAngle(), 15.0);
    EXPECT_EQ(back.GetHaikeiList()[1].Reserved, 7);
    // The sets are not objects of the container.
    EXPECT_EQ(back.GetCadManager().Count(), 0);

    const std::string second = Path("second.vsm");
    // The carried sections go back in here; the comparison covers the whole file, so it also
    // catches fields that are not checked one by one above.
    ASSERT_TRUE(DocumentFile::Write(second, back, contents_.Others));
    EXPECT_EQ(Bytes(second), bytes);

    // Reading again replaces the list instead of adding to it.
    ASSERT_TRUE(ReadInto(second, back));
    // The document already held two sets before this read, so adding would give four.
    EXPECT_EQ(back.GetHaikeiList().size(), 2u);
}

TEST_F(DocumentHaikei, ADocumentWithoutSetsReadsWithoutSets) {
    Tkage doc;
    const std::string path = Path("none.vsm");
    ASSERT_TRUE(DocumentFile::Write(path, doc, {}));
    Tkage back;
    ASSERT_TRUE(ReadInto(path, back));
    EXPECT_TRUE(back.GetHaikeiList().empty());
}

TEST_F(DocumentHaikei, ADamagedSetIsLeftOutAndTheOthersKept) {
    using namespace KageRecord;
    // The bytes of a sound set come from its own Write, which needs a file. This scratch file is
    // not made through Path, so it is removed here and not by the fixture.
    const std::string good = [] {
        const THaikei set = HaikeiSet("kept", {HaikeiWallFace(0, 1, 0, 1, 0x00FF00)});
        std::string path = (std::filesystem::temp_directory_path() /
                            ("vsm_haikei_rec_" + std::to_string(::getpid())))
                               .string();
        HBINFILE f = BinOpen(path, "wb");
        set.Write(f);
        BinClose(f);
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::filesystem::remove(path);
        return s.str();
    }();
    // The section frames are well formed and only the content, a lone -4, is bad. The reader can
    // therefore still find where this set ends.
    const std::string damaged = Section(17, Section(3, Le32(-4)) + EndSection()) + EndSection();
    const std::string path = Path("damaged.vsm");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the read. The third header number, 10, is the format version.
    std::ofstream(path, std::ios::binary)
        << Le16(0) + Le16(2) + Le16(10) +
               Section(2, Section(kBackground, good) + Section(kBackground, damaged) +
                              EndSection()) +
               EndSection();
    Tkage doc;
    EXPECT_FALSE(ReadInto(path, doc));
    ASSERT_EQ(doc.GetHaikeiList().size(), 1u);
    EXPECT_EQ(doc.GetHaikeiList()[0].Name, "kept");
}

TEST_F(DocumentHaikei, BackupListIsPutBackAndModelCopiesCarryTheSets) {
    Tkage doc;
    doc.GetHaikeiList().push_back(HaikeiSet("one", {HaikeiWallFace(0, 1, 0, 1, 0x00FF00)}));
    doc.BackupHaikeiList();
    doc.GetHaikeiList().push_back(HaikeiSet("two", {HaikeiWallFace(0, 2, 0, 1, 0x00FF00)}));
    // Changes the live set after the backup; the backup must still hold 0, which shows that it
    // owns copies.
    doc.GetHaikeiList()[0].SetBiasZ(4.0);
    ASSERT_EQ(doc.HaikeiBackup.size(), 1u);
    EXPECT_EQ(doc.HaikeiBackup[0].GetBiasZ(), 0.0);
    // Must undo both changes: the added set goes and the height offset returns from 4 to 0.
    doc.RestoreHaikeiList();
    ASSERT_EQ(doc.GetHaikeiList().size(), 1u);
    EXPECT_EQ(doc.GetHaikeiList()[0].GetBiasZ(), 0.0);

    // The lookup gives the list's own element, not a copy, and an index past the end gives null.
    EXPECT_EQ(doc.GetObjectOfKind(CAD_HAIKEI, 0), &doc.GetHaikeiList()[0]);
    EXPECT_EQ(doc.GetObjectOfKind(CAD_HAIKEI, 1), nullptr);
    EXPECT_EQ(doc.GetIndexInKind(&doc.GetHaikeiList()[0]), 0);
    // A set that is not in the list has no index, which is reported as -1.
    const THaikei stray;
    EXPECT_EQ(doc.GetIndexInKind(&stray), -1);

    // The sets are not counted among the container's objects, so the copy has to take them over
    // separately.
    const TCadManager copy(doc.GetCadManager());
    ASSERT_EQ(copy.GetHaikeiList().size(), 1u);
    EXPECT_EQ(copy.GetHaikeiList()[0].Name, "one");
}

TEST_F(DocumentHaikei, ScenePlatesTakeTheSetsAsKindElevenAfterTheObjects) {
    Tkage doc;
    TCadManager& model = doc.GetCadManager();
    auto* tower = new Ttetto;
    tower->SetDefaultShape();
    // The model takes ownership of the tower, so the test must not delete it.
    model.Add(tower);
    doc.GetHaikeiList().push_back(HaikeiSet("wall", {HaikeiWallFace(-10, 10, 5, 20, 0x00FF00)}));
    // In scheme mode the plate takes the CAD colour of the settings instead of the face's own
    // 0x00FF00.
    doc.GetHaikeiList()[0].SetColorMode(THaikei::kColorModeScheme);
    const TColorSetting colours;
    const std::vector<Tplate*> plates = model.MakeScenePlates(colours, false);
    // One plate from the tower and one from the wall are the least that makes the first and last
    // plates below different ones.
    ASSERT_GE(plates.size(), 2u);
    const Tplate& last = *plates.back();
    EXPECT_EQ(last.kind, CAD_HAIKEI);
    EXPECT_EQ(last.objectKind, CAD_HAIKEI);
    EXPECT_EQ(last.color, colours.CadData);
    // Serial numbers run from 0 through the whole scene, sets included: the last of nine plates
    // would have 8.
    EXPECT_EQ(last.serial, static_cast<int32_t>(plates.size() - 1));
    EXPECT_NE(plates.front()->kind, CAD_HAIKEI);
    EXPECT_TRUE(model.MakeSectionPlates(colours).empty());
}

} // namespace

}  // namespace document_kagehaikei_test_file
