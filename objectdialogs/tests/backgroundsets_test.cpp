/*
 * Drives the background set editor against a document without its form: the set it starts on, the
 * way field text reaches a set, the bottoms and names it accepts, and the moment its working list
 * reaches the document. Each test fills the document with Put, builds an editor and calls Start
 * before it edits. Comparing the editor's sets with the document's list then separates pending
 * edits from applied ones. The last test writes DXF files into a temporary folder and examines
 * them.
 */
#include "objectdialogs/backgroundsets.h"

#include "cadimport/cad3dface.h"
#include "cadimport/dxfreader.h"
#include "core/binfile.h"
#include "core/colorsetting.h"
#include "core/numformat.h"
#include "document/kage.h"
#include "platform/tests/codepagescope.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace objectdialogs_backgroundsets_test_file {

namespace {

namespace fs = std::filesystem;
using ObjectDialogs::TBackgroundField;
using ObjectDialogs::TBackgroundSetEditor;
using F = TBackgroundField;

// A unit box standing on z = bottom.
THaikei BackgroundBox(const std::string& name, double bottom = 0.0) {
    std::vector<T3Dface> faces;
    const auto face = [&](TPoint3 a, TPoint3 b, TPoint3 c, TPoint3 d) {
        T3Dface f;
        f.SetCorner(0, a);
        f.SetCorner(1, b);
        f.SetCorner(2, c);
        f.SetCorner(3, d);
        f.Color = ColorRGB(200, 10, 10);
        faces.push_back(f);
    };
    // Floor, lid and the side at y = 0 are enough: these three faces already span 0 to 1 on each
    // axis.
    face({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    face({0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});
    face({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});
    THaikei set;
    set.Name = name;
    set.SetFaces(faces);
    set.SetBottom(bottom);
    return set;
}

// The editor works on the fixture's document and colour scheme, which as members outlive each
// editor built in a test.
class BackgroundSets : public ::testing::Test {
protected:
    // Replaces the whole list but leaves the remembered index alone; a test that depends on the
    // index sets it itself.
    void Put(std::vector<THaikei> sets) { document.GetHaikeiList() = std::move(sets); }
    Tkage document;
    TColorSetting scheme;
};

TEST_F(BackgroundSets, StartsOnTheRememberedSetAndShowsYNorthwards) {
    THaikei second = BackgroundBox("B");
    second.SetBiasY(second.GetBiasY() + 2.5);
    Put({BackgroundBox("A"), second});
    // With two sets, index 2 lies just past the end and -1 before the start; both fall back to the
    // first set.
    for (const auto& [remembered, expected] : {std::pair{1, 1}, {2, 0}, {-1, 0}}) {
        document.SetHaikeiIndex(remembered);
        TBackgroundSetEditor editor(document, &scheme);
        editor.Start();
        EXPECT_EQ(editor.Current(), expected) << remembered;
    }
    document.SetHaikeiIndex(1);
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    // The stored bias is +2.5; the field shows y with the opposite sign.
    EXPECT_EQ(editor.Text(F::BiasY), "-2.50");
    EXPECT_EQ(editor.Text(F::Bottom), "0.00");
    // Typing 1 into the y bias stores -1 and moves the centre with it.
    const double centreY = editor.Chosen()->GetCenterY();
    editor.SetText(F::BiasY, "1");
    editor.KeyUp(F::BiasY);
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetBiasY(), -1.0);
    // The stored bias goes from 2.5 to -1.0, so the centre moves by -3.5. Its own field shows that
    // result with the sign turned as well.
    EXPECT_NEAR(editor.Chosen()->GetCenterY(), centreY - 3.5, 1e-9);
    EXPECT_EQ(editor.Text(F::BiasY), "1");  // the field typed into is left alone
    EXPECT_EQ(editor.Text(F::CenterY), FormatFixed(-(centreY - 3.5), 2));
    // The document sees nothing before OK.
    EXPECT_DOUBLE_EQ(document.GetHaikeiList()[1].GetBiasY(), 2.5 + BackgroundBox("B").GetBiasY());
}

TEST_F(BackgroundSets, FieldsThatDoNotConvertStopTheTakeWhereTheyStand) {
    Put({BackgroundBox("A")});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    // Fields are taken in a fixed order. The x bias comes before the bad field and is stored, with
    // its blanks ignored; the turn comes after it and stays 0 although "45" is a number.
    editor.SetText(F::BiasX, " 3.25 ");
    editor.SetText(F::BiasZ, "1,5");  // no number: the take stops here
    editor.SetText(F::Turn, "45");
    EXPECT_FALSE(editor.IsNumber(F::BiasZ));
    EXPECT_TRUE(editor.IsNumber(F::BiasX));
    EXPECT_FALSE(editor.TakeFields());
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetBiasX(), 3.25);
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetTurnAngle(), 0.0);
    // Not everything a C number parser reads will do: 1e999 overflows, nan and inf are not finite,
    // and "2 m" has text left after the number.
    for (const char* bad : {"", "abc", "1e999", "nan", "inf", "2 m"}) {
        editor.SetText(F::BiasZ, bad);
        EXPECT_FALSE(editor.IsNumber(F::BiasZ)) << bad;
    }
    // A bad field stops Apply before the document is written: its bias is still 0 while the
    // working set already holds 3.25.
    EXPECT_EQ(editor.Apply(), TBackgroundSetEditor::TApply::BadField);
    EXPECT_DOUBLE_EQ(document.GetHaikeiList()[0].GetBiasX(), 0.0);

    editor.SetText(F::BiasZ, "0");
    EXPECT_TRUE(editor.TakeFields());
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetTurnAngle(), 45.0);
    // A rotation field left half typed keeps the angles stored before it.
    editor.SetText(F::RotationX, "10");
    editor.SetText(F::RotationY, "-");
    editor.KeyUp(F::RotationX);
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetRotationX(), 10.0);
    EXPECT_DOUBLE_EQ(editor.Chosen()->GetRotationY(), 0.0);
}

TEST_F(BackgroundSets, TheBottomMayNotLieBelowFiveMillimetres) {
    // The limit lies between the two low sets: -0.006 is refused, while -0.004 passes and is shown
    // as zero.
    Put({BackgroundBox("A"), BackgroundBox("Low", -0.006), BackgroundBox("C", -0.004)});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    EXPECT_TRUE(editor.CheckBottom());
    EXPECT_FALSE(editor.Choose(1));  // the low set is refused, the first stays
    EXPECT_EQ(editor.Current(), 0);
    EXPECT_TRUE(editor.Choose(2));
    EXPECT_EQ(editor.Current(), 2);
    // The chosen index goes to the document at once, while edits to the sets wait for Apply.
    EXPECT_EQ(document.GetHaikeiIndex(), 2);
    EXPECT_EQ(editor.Text(F::Bottom), "0.00");  // never "-0.00"
    editor.SetText(F::Bottom, "-0.006");
    editor.KeyUp(F::Bottom);
    // Typing a bottom that is too low still stores it in the working set; CheckBottom and Apply
    // are what refuse it.
    EXPECT_NEAR(editor.Chosen()->GetBottom(), -0.006, 1e-12);
    EXPECT_FALSE(editor.CheckBottom());
    EXPECT_EQ(editor.Apply(), TBackgroundSetEditor::TApply::TooLow);
    editor.SetText(F::Bottom, "2");
    editor.KeyUp(F::Bottom);
    EXPECT_EQ(editor.Apply(), TBackgroundSetEditor::TApply::Ok);
    EXPECT_NEAR(document.GetHaikeiList()[2].GetBottom(), 2.0, 1e-12);
}

TEST_F(BackgroundSets, CopyAndRenameNames) {
    // Names are counted in the Japanese code page's bytes.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    Put({BackgroundBox("CADデータ-001"), BackgroundBox("CADデータ-003")});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    // The proposal fills the gap between 001 and 003 instead of counting on to 004.
    EXPECT_EQ(editor.ProposeCopyName(), "CADデータ-002");
    using N = TNameCheck;
    struct Case {
        std::string name;
        // Tells whether the chosen set's own name counts as taken: true for a copy, which needs a
        // new name, false for a rename, which may keep it.
        bool chosenCounts;
        N expected;
    };
    // Each kana takes two bytes in this code page, so ten of them make 20 bytes and pass, while
    // eleven make 22 and are too long.
    for (const Case& c : {Case{"あいうえおかきくけこ", true, N::Ok},
                          Case{"あいうえおかきくけこさ", true, N::TooLong},
                          Case{"   ", true, N::Empty},
                          Case{"CADデータ-001", false, N::Ok},     // renaming to its own name
                          Case{"CADデータ-001", true, N::NotUnique}, // a copy under it
                          Case{"CADデータ-003", false, N::NotUnique}}) {
        EXPECT_EQ(editor.CheckName(c.name, c.chosenCounts), c.expected) << c.name;
    }
    // No KeyUp follows, so the text is still only in the field when AppendCopy runs. It has to be
    // taken first, or source and copy would both miss the 30 degrees.
    editor.SetText(F::Turn, "30");
    editor.AppendCopy("copy");
    ASSERT_EQ(editor.Sets().size(), 3u);
    EXPECT_EQ(editor.Current(), 2);
    EXPECT_EQ(document.GetHaikeiIndex(), 2);
    EXPECT_EQ(editor.Sets()[2].Name, "copy");
    EXPECT_DOUBLE_EQ(editor.Sets()[0].GetTurnAngle(), 30.0);  // taken before copying
    EXPECT_DOUBLE_EQ(editor.Sets()[2].GetTurnAngle(), 30.0);
    editor.Rename("renamed");
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"CADデータ-001", "CADデータ-003", "renamed"}));
    // The copy exists in the working list alone; the document still has its two sets.
    EXPECT_EQ(document.GetHaikeiList().size(), 2u);
}

TEST_F(BackgroundSets, DeletingTheLastSetEmptiesTheDocument) {
    Put({BackgroundBox("A"), BackgroundBox("B")});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    ASSERT_TRUE(editor.Choose(1));
    // The result tells whether this deletion emptied the list: false while A is left, true when A
    // goes, and false again on a list that is already empty.
    EXPECT_FALSE(editor.DeleteChosen());
    EXPECT_EQ(editor.Current(), 0);
    EXPECT_EQ(document.GetHaikeiList().size(), 2u);  // until OK
    EXPECT_TRUE(editor.DeleteChosen());
    EXPECT_TRUE(editor.Sets().empty());
    // Emptying the list reaches the document without Apply, unlike the first deletion.
    EXPECT_TRUE(document.GetHaikeiList().empty());
    EXPECT_EQ(document.GetHaikeiIndex(), 0);
    EXPECT_FALSE(editor.DeleteChosen());  // nothing left to delete
}

TEST_F(BackgroundSets, ColoursAndTheImportRoundTrip) {
    Put({BackgroundBox("A")});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    // Choosing a colour also switches the set to its own colours, as the next check shows.
    editor.SetSunlitColor(ColorRGB(100, 120, 140));
    EXPECT_EQ(editor.Chosen()->GetColorMode(), THaikei::kColorModeOwn);
    editor.AutoShade();
    EXPECT_EQ(editor.ShadedColor(), DarkenColor64(ColorRGB(100, 120, 140)));
    editor.SetColorMode(THaikei::kColorModeFaces);
    editor.DefaultColors();
    EXPECT_EQ(editor.SunlitColor(), scheme.CadData);
    EXPECT_EQ(editor.ShadedColor(), scheme.CadDataShade);
    EXPECT_EQ(editor.Chosen()->GetColorMode(), THaikei::kColorModeFaces);  // the mode stays

    // Add: the document holds the working list while the import runs; an
    // import that adds nothing changes nothing.
    editor.LendToDocument();
    EXPECT_EQ(document.GetHaikeiList()[0].GetColor(), scheme.CadData);
    // The document's list has not grown since it was lent, which counts as no import.
    EXPECT_FALSE(editor.TakeImported());
    // Adding a set directly plays the part of the import; taking it in makes the new set current.
    document.GetHaikeiList().push_back(BackgroundBox("imported"));
    EXPECT_TRUE(editor.TakeImported());
    EXPECT_EQ(editor.Current(), 1);
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"A", "imported"}));
}

// The DXF file as its group lines.
std::vector<std::string> DxfLines(const std::string& path) {
    // Binary mode keeps line ends as they stand in the file, so a carriage return would show up in
    // the comparisons of whole lines.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(BackgroundSets, DxfOfOneSetOrAllReadsBack) {
    Put({BackgroundBox("A"), BackgroundBox("B")});
    TBackgroundSetEditor editor(document, &scheme);
    editor.Start();
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vsm_backgroundsets_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "sets.DXF").string();
    // The file exists beforehand, so the checks of its first and last lines also prove that
    // writing replaces the old content.
    std::ofstream(path) << "older drawing";
    ASSERT_TRUE(editor.WriteDxf(path, true));
    const std::vector<std::string> lines = DxfLines(path);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"999", "Vesmira Ver.4.1", "  0", "SECTION", "  2", "ENTITIES"}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"  0", "ENDSEC", "  0", "EOF"}));
    std::string layers;
    // DXF lines come in pairs, a group code and its value, hence the step of two. Code 8 carries
    // the layer name; repeats in a row are collapsed, by first letter only, which suffices for the
    // one-letter names used here.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] == "  8" && (layers.empty() || layers.back() != lines[i + 1][0])) {
            layers += lines[i + 1];
        }
    }
    EXPECT_EQ(layers, "AB");  // A's faces, then B's
    const auto faceCount = [](const std::vector<std::string>& groups) {
        return std::count(groups.begin(), groups.end(), std::string("3DFACE"));
    };
    const auto allFaces = faceCount(lines);
    EXPECT_EQ(TDxfReader(DxfSettings()).Convert((folder / "sets.fsz").string(), path), 0);

    ASSERT_TRUE(editor.WriteDxf(path, false));
    EXPECT_GT(allFaces, 0);
    // Both sets have the same faces, so one set gives exactly half the count. The check above for
    // more than zero keeps 0 = 0 from passing.
    EXPECT_EQ(2 * faceCount(DxfLines(path)), allFaces);  // the chosen set alone
    // A folder that does not exist: nothing written, and said so.
    EXPECT_FALSE(editor.WriteDxf((folder / "no" / "such.DXF").string(), true));
    fs::remove_all(folder);
}

} // namespace

} // namespace objectdialogs_backgroundsets_test_file
