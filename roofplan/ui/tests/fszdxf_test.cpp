// The roof-plan editor's DXF exchange (the read settings, the underlay
// import, the plan export) and its printout.

#include "cadimport/dxfcolor.h"
#include "cadimport/dxfreader.h"
#include "cadimport/dxfwriter.h"
#include "cadimport/tests/dxfnamerules.h"
#include "core/errorcode.h"
#include "core/ui/tests/modalanswers.h"
#include "platform/tests/codepagescope.h"
#include "core/command.h"
#include "core/tests/recordingsink.h"
#include "core/ui/printpreview.h"
#include "core/recordingcanvas.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "core/version.h"
#include "localisation/transstring.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszdxfsettingfrm.h"
#include "model/build.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/ui/fszbuildingeditor.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputfrm.h"
#include "roofplan/ui/fszinputmenus.h"
#include "roofplan/ui/fszprintadapter.h"
#include "roofplan/ui/tests/dialogtyping.h"
#include "roofplan/ui/tests/fszfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <unistd.h>

namespace roofplan_fszdxf_test_file {

namespace {

using FszTest::Database;
using FszTest::Defaults;

// Only builds the name; no file is made. The process id in it keeps two test programs running at
// once from writing over each other's files: process 1234 asking for "roof.dxf" gets
// "vsm_fszdxf_1234_roof.dxf" in the system's temporary folder.
std::string Path(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vsm_fszdxf_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// Reads in binary mode, so that line ends reach the comparisons as they stand in the file. A file
// that can't be opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An empty name gives the folder itself, with its trailing slash; the test over the stored
// drawings walks the folder that way.
std::string DataDxf(const std::string& name) {
    return std::string(VSM_SHARED_DATA_DIR) + "/../cadimport/tests/data/dxf/" + name;
}

// A gable house on a width x 8 m roof from the origin.
std::unique_ptr<THouse> House(double width) {
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->IsPlanMode = true;
    house->Plan.roof_shape = HUS_KIRITUMA;
    // The ring repeats its first corner at the end, so four corners take five points.
    std::vector<TPoint2> outline = {{0, 0}, {0, 8}, {width, 8}, {width, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    // The plan takes ownership here and roof is null afterwards. The item goes in before
    // MakeFromRoofPlan, which builds the house from what the plan holds by then.
    house->Plan.AddItem(std::move(roof));
    house->MakeFromRoofPlan();
    return house;
}

// Unlike House, adds no roof and doesn't call MakeFromRoofPlan. The import tests start from this,
// so that what turns up in the underlay can come from the drawing alone.
std::unique_ptr<THouse> EmptyHouse() {
    auto house = std::make_unique<THouse>();
    house->SetDefaultShape();
    house->IsPlanMode = true;
    return house;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Sets the four switches together, so none keeps a value from the defaults or from an earlier
// call. The dimension style sunpo_type isn't touched; tests that depend on it set it themselves.
void ShowOnly(TFusezu_info& info, bool roofs, bool modules, bool obstacles, bool dimensions) {
    info.disp_yane = roofs;
    info.disp_module = modules;
    info.disp_shogai = obstacles;
    info.disp_sunpo = dimensions;
}

// The DXF settings and the unit converter are shared by the whole program, and an import or a test
// leaves its unit in them. Both are therefore put back before and after each test, which keeps the
// results independent of the order in which the tests run.
class FszDxf : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramDxfSettings();
        GlobalUnitConverter().SetMetric();
    }
    void TearDown() override {
        ResetProgramDxfSettings();
        ResetGlobalUnitConverter();
        for (const std::string& p : temporary_) {
            // With an error code passed in, remove reports a failure there instead of throwing. A
            // name whose file was never written, or that is listed twice, does no harm.
            std::error_code ignored;
            std::filesystem::remove(p, ignored);
        }
    }
    // Notes the name before the file exists, so TearDown removes the file even when an ASSERT ends
    // the test early. Use Path directly for a file that isn't meant to come into being.
    std::string Temporary(const std::string& name) {
        temporary_.push_back(Path(name));
        return temporary_.back();
    }
    std::vector<std::string> temporary_;
};

// ---- the read settings ----

TEST_F(FszDxf, ReadSettingsTakeAUnitOnOkKeepTheRecordOnCancelAndRefuseBadFactors) {
    TRecordingSink sink;
    DxfReadSettings settings;
    EXPECT_DOUBLE_EQ(settings.metres_per_unit, 0.001) << "a new editor starts in millimetres";
    EXPECT_TRUE(settings.white_to_black);
    {
        // The dialog works on the record behind this pointer. The inner block destroys the dialog
        // before the record is checked, so what is read afterwards is what OK left behind.
        TFormFszDXFSetting dialog(nullptr, &settings);
        FszTest::ExecWith<TFormFszDXFSetting>(dialog, "fsz_dxf_setting.png",
                                              [](TFormFszDXFSetting& d) {
                                                  EXPECT_EQ(d.ComboBoxUnit->currentIndex(), 0);
                                                  // Calls the handler with the index, as a choice in
                                                  // the list would. Index 2 stands for a unit of
                                                  // 0.0254 m, the inch, and the record holds that
                                                  // factor after OK.
                                                  d.ComboBoxUnitChange(2);
                                                  d.CheckBoxColorWtoB->setChecked(false);
                                                  d.ButtonOk->click();
                                              });
    }
    EXPECT_DOUBLE_EQ(settings.metres_per_unit, 0.0254);
    EXPECT_FALSE(settings.white_to_black);
    {
        TFormFszDXFSetting dialog(nullptr, &settings);
        FszTest::ExecWith<TFormFszDXFSetting>(dialog, "", [](TFormFszDXFSetting& d) {
            // The list doesn't follow the record: it shows mm while the record holds 0.0254. The
            // factor in force is the one in EditEquivalent, which the next line checks.
            EXPECT_EQ(d.ComboBoxUnit->currentText().toStdString(), "mm") << "always on mm";
            EXPECT_EQ(FszTest::Shown(d.EditEquivalent), "0.0254");
            d.ComboBoxUnitChange(1);
            d.ButtonCancel->click();
        });
    }
    EXPECT_DOUBLE_EQ(settings.metres_per_unit, 0.0254) << "Cancel keeps the record";
    // Zero, a negative number, a word and an empty field: each must be refused with one message,
    // leave the dialog open and leave the record at 0.0254.
    for (const char* bad : {"0", "-1", "abc", ""}) {
        TFormFszDXFSetting dialog(nullptr, &settings);
        bool stayed = false;
        FszTest::ExecWith<TFormFszDXFSetting>(dialog, "", [&](TFormFszDXFSetting& d) {
            d.EditEquivalent->setText(QString::fromUtf8(bad));
            d.ButtonOk->click();
            // Has to be read before the Cancel below, since that closes the dialog. Cancel is
            // needed because a refused OK doesn't end the modal run.
            stayed = d.isVisible();
            d.ButtonCancel->click();
        });
        EXPECT_TRUE(stayed) << bad;
        EXPECT_DOUBLE_EQ(settings.metres_per_unit, 0.0254) << bad;
    }
    // One message for each of the four refused factors, and none from the OK and the Cancel before
    // them.
    ASSERT_EQ(sink.Shown().size(), 4u);
    EXPECT_EQ(sink.Shown()[0].text, Translation::Texts().Fusezu.Msg0);
}

// ---- the import ----

TEST_F(FszDxf, ImportsAddDrawingsInOneStepEachInTheReadUnit) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = EmptyHouse();
    TFszEditor editor(*house, &database, Defaults());
    // Switched off first, so that finding it on afterwards can only be the work of the import.
    editor.Plan().info.pull_line = false;
    std::string error;
    std::string skipped;
    ASSERT_TRUE(editor.ImportDxf(DataDxf("ASCII_R12.dxf"), error, skipped)) << error;
    EXPECT_TRUE(editor.Plan().info.pull_line) << "underlay snapping on";
    EXPECT_TRUE(editor.HasDxfUnderlay());
    const std::size_t first = editor.Plan().dxf.ExplodedLines.size();
    const std::size_t layers = editor.Plan().dxf.Layers.size();
    ASSERT_GT(first, 0u);
    ASSERT_TRUE(editor.ImportDxf(DataDxf("text_alignments.dxf"), error, skipped)) << error;
    // The second import adds to the underlay instead of replacing it, which is why the count must
    // grow beyond that of the first drawing.
    EXPECT_GT(editor.Plan().dxf.ExplodedLines.size(), first);
    EXPECT_GT(editor.Plan().dxf.Layers.size(), layers) << "the second drawing's layers listed too";
    EXPECT_EQ(editor.com_manager->GetUndoNames().front(),
              Translation::Texts().Undo.Add + Translation::Texts().Fusezu.DXF);
    // Undo takes the drawings off in reverse order. The first one brings back the line count of
    // the first drawing, the second leaves no underlay at all.
    editor.com_manager->Undo();
    EXPECT_EQ(editor.Plan().dxf.ExplodedLines.size(), first);
    editor.com_manager->Undo();
    EXPECT_FALSE(editor.HasDxfUnderlay());

    // The same drawing read in metres: a thousand times larger.
    const auto extent = [](const TFusezu& plan) {
        // Takes the largest distance of a line end from x = 0. A change of unit scales the
        // coordinates from the origin, so this one number grows by the same factor as the drawing.
        double most = 0.0;
        for (const auto& line : plan.dxf.ExplodedLines) {
            most = std::max({most, std::fabs(line->Start.x), std::fabs(line->End.x)});
        }
        return most;
    };
    ASSERT_TRUE(editor.ImportDxf(DataDxf("ASCII_R12.dxf"), error, skipped));
    const double millimetres = extent(editor.Plan());
    editor.com_manager->Undo();
    // From 0.001 to 1.0 metres per unit is a factor of 1000. The tolerance below, a thousandth of
    // the first extent, is thus a millionth of the expected value.
    editor.dxf_read_settings.metres_per_unit = 1.0;
    ASSERT_TRUE(editor.ImportDxf(DataDxf("ASCII_R12.dxf"), error, skipped));
    EXPECT_NEAR(extent(editor.Plan()), millimetres * 1000.0, millimetres * 1e-3);
    EXPECT_DOUBLE_EQ(ProgramDxfSettings().Unit, 1.0) << "the import's unit stays in force";

    // A file that is no drawing changes nothing and makes no step.
    const std::string junk = Temporary("junk.dxf");
    // Begins like a proper drawing but breaks off inside a LINE, without ENDSEC or EOF. The stream
    // is a temporary, so the file is written out and closed at the end of this statement, before
    // the import opens it.
    std::ofstream(junk) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
    const std::size_t steps = editor.com_manager->GetUndoCount();
    const std::size_t lines = editor.Plan().dxf.ExplodedLines.size();
    EXPECT_FALSE(editor.ImportDxf(junk, error, skipped));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(editor.com_manager->GetUndoCount(), steps);
    EXPECT_EQ(editor.Plan().dxf.ExplodedLines.size(), lines);
    // A path at which nothing was written, hence Path and not Temporary. It too must fail without
    // an undo step.
    EXPECT_FALSE(editor.ImportDxf(Path("missing.dxf"), error, skipped));
    EXPECT_EQ(editor.com_manager->GetUndoCount(), steps);
}

// Files named .dxf that are no drawing: refused by name, no undo step, the
// underlay as it was.
TEST_F(FszDxf, FilesThatAreNoDrawingAreRefusedByNameWithoutAStep) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = EmptyHouse();
    TFszEditor editor(*house, &database, Defaults());
    std::string error;
    std::string skipped;
    // Gives the underlay some content first, so that the equal counts further down show that a
    // refused file leaves existing lines and layers alone, and not merely that an empty underlay
    // stays empty.
    ASSERT_TRUE(editor.ImportDxf(DataDxf("ASCII_R12.dxf"), error, skipped)) << error;
    std::string noise;
    for (int i = 0; i < 3000; ++i) {
        // The same bytes in each run: i = 0 gives 13, i = 1 gives 7932 % 256 = 252. As 7919 is
        // odd, 256 steps in a row reach every byte value once, zero bytes and control characters
        // included.
        noise += static_cast<char>((i * 7919 + 13) % 256);
    }
    const std::pair<const char*, std::string> files[] = {
        {"empty.dxf", ""}, {"letter.dxf", "Dear designer,\nthe roof is 10 m wide.\n"}, {"noise.dxf", noise}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = Temporary(name);
        // Binary mode writes the noise byte for byte; text mode could change line ends on some
        // platforms.
        std::ofstream(path, std::ios::binary) << bytes;
        const std::size_t steps = editor.com_manager->GetUndoCount();
        const std::size_t lines = editor.Plan().dxf.ExplodedLines.size();
        const std::size_t layers = editor.Plan().dxf.Layers.size();
        EXPECT_FALSE(editor.ImportDxf(path, error, skipped));
        // The error must name the file as well as the reason, so that a user who opened several
        // drawings knows which one was refused.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(GetErrorText(INVALID_Dxf)), std::string::npos) << error;
        EXPECT_EQ(editor.com_manager->GetUndoCount(), steps);
        EXPECT_EQ(editor.Plan().dxf.ExplodedLines.size(), lines);
        EXPECT_EQ(editor.Plan().dxf.Layers.size(), layers);
    }
}

TEST_F(FszDxf, EveryStoredDrawingComesInAsOneStepOrChangesNothing) {
    TRecordingSink sink;
    const Tpv database = Database();
    auto house = House(10.5);
    TFszEditor editor(*house, &database, Defaults());
    const std::filesystem::path folder = DataDxf("");
    int imported = 0;
    // The order of a directory walk isn't specified and the underlay grows with each drawing taken
    // in. The counts are therefore taken anew before every file, and nothing is expected of a
    // particular one.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".dxf") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::size_t steps = editor.com_manager->GetUndoCount();
        const std::size_t lines = editor.Plan().dxf.ExplodedLines.size();
        // Declared inside the loop, so a success is checked against an error text that no earlier
        // file could have filled.
        std::string error;
        std::string skipped;
        if (editor.ImportDxf(entry.path().string(), error, skipped)) {
            ++imported;
            EXPECT_EQ(editor.com_manager->GetUndoCount(), steps + 1);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_EQ(editor.com_manager->GetUndoCount(), steps);
            EXPECT_EQ(editor.Plan().dxf.ExplodedLines.size(), lines);
            EXPECT_FALSE(error.empty());
        }
    }
    // Without this the test would pass even if every drawing were refused, since a clean refusal
    // is accepted too.
    EXPECT_GE(imported, 3);
}

TEST_F(FszDxf, AClosedLwpolylineOutlineComesInAsItsLinesAndWhatIsNotReadIsNamed) {
    const std::string dxf = Temporary("outline.dxf");
    // The 70 group with value 1 marks the polyline as closed. Its four corners make a rectangle of
    // 10000 x 8000 units, which is 10 x 8 m at the default of 0.001 m per unit. The SPLINE after
    // it is there to be left out.
    std::ofstream(dxf) << "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nLWPOLYLINE\n  8\n0\n 90\n4\n 70\n1\n"
                          " 10\n0\n 20\n0\n 10\n10000\n 20\n0\n 10\n10000\n 20\n8000\n 10\n0\n 20\n8000\n"
                          "  0\nSPLINE\n  8\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n";
    const Tpv database = Database();
    auto house = EmptyHouse();
    TFszEditor editor(*house, &database, Defaults());
    std::string error;
    std::string skipped;
    ASSERT_TRUE(editor.ImportDxf(dxf, error, skipped)) << error;
    // The closing side counts: four corners give four lines, where an open polyline would give
    // three.
    ASSERT_EQ(editor.Plan().dxf.ExplodedLines.size(), 4u);
    // Relies on the lines keeping the order of the corners. The second one runs from (10, 0) to
    // (10, 8), so its end lies at y = 8.
    EXPECT_NEAR(editor.Plan().dxf.ExplodedLines[1]->End.y, 8.0, 1e-6);
    EXPECT_NE(skipped.find("SPLINE"), std::string::npos) << skipped;
}

// Texts of the drawing that the edition's code page cannot hold are said
// once, with their number; in an edition that holds them nothing is said.
TEST_F(FszDxf, TextsTheCodePageCannotHoldAreCountedOnce) {
    const std::string dxf = Temporary("texts.dxf");
    // The characters are written as \U+ escapes, so the file itself is plain ASCII and the code
    // page set below alone decides whether they can be kept. Two of the three texts, one TEXT and
    // the MTEXT, hold such escapes; "plain" fits everywhere.
    std::ofstream(dxf) << "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n100\n  1\n\\U+5C71\\U+7530 house\n"
                          "  0\nTEXT\n  8\n0\n 10\n0\n 20\n500\n 40\n100\n  1\nplain\n"
                          "  0\nMTEXT\n  8\n0\n 10\n0\n 20\n900\n 40\n100\n  1\n\\U+592A\\U+967D\n"
                          "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1000\n 21\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n";
    const Tpv database = Database();
    using Platform::Codec::TCodePage;
    for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
        // Puts the code page in force for this round and restores the former one when the round
        // ends. It stands before the editor and the import, which must run under it.
        const PlatformTest::TCodePageScope scope(page);
        SCOPED_TRACE(Platform::Codec::CodePageName(page));
        auto house = EmptyHouse();
        TFszEditor editor(*house, &database, Defaults());
        std::string error;
        std::string skipped;
        ASSERT_TRUE(editor.ImportDxf(dxf, error, skipped)) << error;
        // Asks for the code page really in force, which also shows that the scope took effect.
        // Under Cp932 nothing is lost and nothing may be said; under Cp1252 the message counts two
        // texts.
        const std::string said = Platform::Codec::AnsiCodePage() == TCodePage::Cp932
                                     ? std::string()
                                     : DxfTextsNotKeptMessage(2);
        EXPECT_EQ(skipped, said);
        if (page == TCodePage::Cp1252) {
            // Looks for the figure itself. The comparison above would still hold if the message
            // function dropped its number, as both sides would then lack it.
            EXPECT_NE(said.find('2'), std::string::npos) << said;
        }
    }
}

// Layer and block names of the drawing that the edition's code page cannot
// hold are said once, with their number, beside the texts; in an edition that
// holds them nothing is said.
TEST_F(FszDxf, LayerAndBlockNamesTheCodePageCannotHoldAreCountedOnce) {
    const std::string dxf = Temporary("names.dxf");
    // Three names carry escapes: two of the three layers and one of the two blocks, 2 + 1 = 3. No
    // entity uses them, as the lines lie on "plain" and no block is inserted, so the names must be
    // counted where they are defined.
    std::ofstream(dxf) << "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n"
                          "  0\nLAYER\n  2\n\\U+5C4B\\U+6839\n 62\n7\n"
                          "  0\nLAYER\n  2\nplain\n 62\n1\n"
                          "  0\nLAYER\n  2\n\\U+58C1\n 62\n3\n"
                          "  0\nENDTAB\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nBLOCKS\n"
                          "  0\nBLOCK\n  8\nplain\n  2\n\\U+5357\\U+9762\n 10\n0\n 20\n0\n"
                          "  0\nLINE\n  8\nplain\n 10\n0\n 20\n0\n 11\n100\n 21\n0\n"
                          "  0\nENDBLK\n"
                          "  0\nBLOCK\n  8\nplain\n  2\nbox\n 10\n0\n 20\n0\n"
                          "  0\nLINE\n  8\nplain\n 10\n0\n 20\n0\n 11\n0\n 21\n100\n"
                          "  0\nENDBLK\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nLINE\n  8\nplain\n 10\n0\n 20\n0\n 11\n1000\n 21\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n";
    const Tpv database = Database();
    using Platform::Codec::TCodePage;
    for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
        const PlatformTest::TCodePageScope scope(page);
        SCOPED_TRACE(Platform::Codec::CodePageName(page));
        auto house = EmptyHouse();
        TFszEditor editor(*house, &database, Defaults());
        std::string error;
        std::string skipped;
        ASSERT_TRUE(editor.ImportDxf(dxf, error, skipped)) << error;
        // Layers and blocks share one count, so the expected text is a single message for 3 names,
        // not one for each kind.
        const std::string said =
            page == TCodePage::Cp932 ? std::string() : DxfNamesNotKeptMessage(3);
        EXPECT_EQ(skipped, said);
        if (page == TCodePage::Cp1252) {
            EXPECT_NE(said.find('3'), std::string::npos) << said;
        }
    }
}

// ---- the export ----

TEST_F(FszDxf, APlanWithNothingShownIsTheBareFraming) {
    const Tpv database = Database();
    auto house = House(10.5);
    TFszEditor editor(*house, &database, Defaults());
    editor.SetViewSize(600, 400);
    ShowOnly(editor.Plan().info, false, false, false, false);
    const std::string path = Temporary("bare.dxf");
    std::string error;
    ASSERT_TRUE(editor.WriteDxfFile(path, error)) << error;
    // Taken from the settings in the same way as the export, so the expected text doesn't hang on
    // the edition the test runs in.
    const std::string page = DxfCodePageName(DxfOutputCodePage(ProgramDxfSettings()));
    const std::string expected =
        "999\nVesmira " + GetFileVersion() +
        "\n  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\n" + page +
        "\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n6\n  0\nENDTAB\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
        "  0\nENDSEC\n  0\nEOF\n";
    // Compares the whole file byte for byte. Any change in the framing shows up here: a group, the
    // padding of a code, a line end. Change the expected text together with the writer.
    EXPECT_EQ(Bytes(path), expected);
}

TEST_F(FszDxf, TheRoofFacesAreBlocksInTheUnitInForceInsertedInTheSameOrder) {
    const Tpv database = Database();
    auto house = House(10.5);
    TFszEditor editor(*house, &database, Defaults());
    editor.SetViewSize(600, 400);
    // Modules and obstacles are switched on although the plan has none. A kind that is shown but
    // absent must add no layer, which leaves Roof as the one entry.
    ShowOnly(editor.Plan().info, true, true, true, false);
    const std::string path = Temporary("roof.dxf");
    std::string error;
    ASSERT_TRUE(editor.WriteDxfFile(path, error)) << error;
    const std::string text = Bytes(path);
    EXPECT_EQ(Count(text, "\nLAYER\n"), 2) << "the table and its one entry";
    EXPECT_NE(text.find("  0\nLAYER\n  2\nRoof\n"), std::string::npos);
    EXPECT_EQ(text.find("  2\n0\n 70\n0\n 62\n7\n"), std::string::npos) << "no layer 0 listed";
    // The gable roof has two faces, each a block of its own. The name ends in the face's index, so
    // Yanemen0_0 must come before Yanemen0_1 both where the blocks are defined and where they are
    // inserted.
    const std::size_t block0 = text.find("BLOCK\n  8\n0\n  2\nYanemen0_0\n");
    const std::size_t block1 = text.find("BLOCK\n  8\n0\n  2\nYanemen0_1\n");
    ASSERT_NE(block0, std::string::npos);
    ASSERT_NE(block1, std::string::npos);
    EXPECT_LT(block0, block1);
    EXPECT_EQ(Count(text, "\nINSERT\n"), 2);
    EXPECT_LT(text.find("INSERT\n  8\n0\n  2\nYanemen0_0\n"),
              text.find("INSERT\n  8\n0\n  2\nYanemen0_1\n"));
    // The roof is 10.5 m wide; at 0.001 m per unit that is 10.5 / 0.001 = 10500 units in the file.
    EXPECT_NE(text.find("10500.000000"), std::string::npos) << "millimetres by default";

    // After an import read in metres the export writes metres too.
    std::string skipped;
    // Import and export are tied together by the program's DXF settings: the import puts its unit
    // in force there, and the next export reads it. At 1.0 m per unit the width is then written as
    // 10.500000.
    editor.dxf_read_settings.metres_per_unit = 1.0;
    ASSERT_TRUE(editor.ImportDxf(DataDxf("Minimal_DXF_AC1006.dxf"), error, skipped)) << error;
    ShowOnly(editor.Plan().info, true, false, false, false);
    ASSERT_TRUE(editor.WriteDxfFile(path, error));
    const std::string metres = Bytes(path);
    // The line breaks on both sides make sure that the number is a whole value and not the tail of
    // a longer one.
    EXPECT_NE(metres.find("\n10.500000\n"), std::string::npos);
    EXPECT_EQ(metres.find("10500.000000"), std::string::npos);

    // A unit in force that is not above 0 writes nothing.
    ProgramDxfSettings().Unit = 0.0;
    const std::string refused = Temporary("refused.dxf");
    EXPECT_FALSE(editor.WriteDxfFile(refused, error));
    EXPECT_EQ(error, Translation::Texts().Fusezu.Msg0);
    // The unit is checked before the file is opened, so a refused export leaves no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(refused));
    // Makes the unit valid again. Otherwise the next export would be refused for its unit and
    // never reach the folder that doesn't exist.
    ProgramDxfSettings().Unit = 0.001;
    EXPECT_FALSE(editor.WriteDxfFile(Path("no/such/folder/plan.dxf"), error));
    EXPECT_NE(error.find(Translation::Texts().Message.CantSave), std::string::npos);
}

TEST_F(FszDxf, ObstaclesAreBlocksWhileShownAndHiddenOnesLeaveOutLayersAndBlocks) {
    const Tpv database = Database();
    auto house = House(12.0);
    // Stays without a DormerKind and so gets no block, yet it takes up index 0. The dormer added
    // after it is therefore written as DemadoBody1.
    TDemado unplaced;
    house->Plan.AddItemCopy(unplaced);
    TDemado dormer;
    dormer.DormerKind = 0;
    house->Plan.AddItemCopy(dormer);
    TEntotu chimney;
    chimney.ObstacleKind = 0;
    house->Plan.AddItemCopy(chimney);
    TFszEditor editor(*house, &database, Defaults());
    editor.SetViewSize(600, 400);
    const auto code = DxfOutputCodePage(ProgramDxfSettings());
    // Builds the text of a layer's table entry. The label comes from the translation and may hold
    // characters that a DXF name can't, so it goes through the same encoding as in the export
    // before it is searched for.
    const auto layer = [&](const std::string& name) {
        return "  0\nLAYER\n  2\n" + DxfEncodeName(name, code) + "\n";
    };
    const auto& items = Translation::Texts().Items;
    const std::string dimensions = layer(Translation::Texts().Fusezu.Sunpo);
    // The plan stays the same in both rounds and the obstacle switch alone changes. Whatever
    // differs between the two files is thus due to that switch.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "obstacles shown" : "obstacles hidden");
        ShowOnly(editor.Plan().info, true, true, shown, true);
        editor.Plan().info.sunpo_type = 1;
        const std::string path = Temporary("obstacles.dxf");
        std::string error;
        ASSERT_TRUE(editor.WriteDxfFile(path, error)) << error;
        const std::string text = Bytes(path);
        EXPECT_EQ(text.find(layer(items.Domer)) != std::string::npos, shown);
        EXPECT_EQ(text.find(layer(items.Chimney)) != std::string::npos, shown);
        // Must be missing in both rounds: showing obstacles isn't enough, the plan also has to
        // hold one of the kind.
        EXPECT_EQ(text.find(layer(items.Banned)), std::string::npos) << "no area in the plan";
        // Indices count the unplaced dormer too; the dimension blocks are
        // written even when they draw nothing.
        EXPECT_EQ(text.find("  2\nDemadoBody0\n"), std::string::npos);
        for (const char* block : {"DemadoBody1", "DemadoSunpo1", "EntotuBody0", "EntotuSunpo0"}) {
            // A block's name stands twice in the file, once where the block is defined and once
            // where it is inserted. Hidden obstacles leave out both, so the count is 2 or 0 and
            // never 1.
            EXPECT_EQ(Count(text, std::string("  2\n") + block + "\n"), shown ? 2 : 0) << block;
        }
        EXPECT_NE(text.find("  2\nD0\n"), std::string::npos) << "the roof's own dimensions";
        EXPECT_NE(text.find(dimensions), std::string::npos);
        // As many insertions as definitions: a block without its insertion would be in the file
        // but not visible in the drawing.
        EXPECT_EQ(Count(text, "\nBLOCK\n"), Count(text, "\nINSERT\n"));
    }
    // The overall style: the plan's dimensions in D0, none of the roof's.
    ShowOnly(editor.Plan().info, true, false, false, true);
    editor.Plan().info.sunpo_type = 0;
    const std::string path = Temporary("overall.dxf");
    std::string error;
    ASSERT_TRUE(editor.WriteDxfFile(path, error));
    const std::string text = Bytes(path);
    EXPECT_EQ(Count(text, "  2\nD0\n"), 2) << "one block and its insertion";
    // The dimensions are inserted after the last roof face. rfind takes the last insertion of that
    // face and find the first one of D0, so the comparison holds for every pair of them.
    EXPECT_LT(text.rfind("INSERT\n  8\n0\n  2\nYanemen0_1\n"),
              text.find("INSERT\n  8\n0\n  2\nD0\n"));
}

TEST_F(FszDxf, TheBuildingEditorWritesRacksAndStructuresOnItsOwnLayers) {
    auto building = std::make_unique<Tbuild>();
    building->SetDefaultShape();
    std::vector<TPoint2> outline = {{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}};
    auto roof = std::make_unique<TYane>();
    roof->SetOutline(outline);
    building->Plan.AddItem(std::move(roof));
    building->MakeFromRoofPlan();
    const Tpv database = Database();
    // The editor gets the address of this variable, so it has to live as long as the editor does;
    // keep it declared before it.
    int hours = 2;
    TFszBuildingEditor editor(*building, &database,
                              Cad::Fusezu::TInputInfoForBuilding(Defaults(), nullptr), &hours);
    editor.SetViewSize(600, 400);
    editor.Plan().info.muki = 30.0;
    ASSERT_TRUE(editor.AddChimney({1, 5}, {11, 5}));
    ASSERT_TRUE(editor.AutoPlaceModules());
    // Without a placed module there would be no racks to write, and the searches for PV_array
    // below would have nothing to go by.
    ASSERT_GT(editor.GetModuleCount(), 0);
    ShowOnly(editor.Plan().info, true, true, true, false);
    const std::string path = Temporary("building.dxf");
    std::string error;
    ASSERT_TRUE(editor.WriteDxfFile(path, error)) << error;
    const std::string text = Bytes(path);
    const auto code = DxfOutputCodePage(ProgramDxfSettings());
    const auto& items = Translation::Texts().Items;
    EXPECT_NE(text.find("  0\nLAYER\n  2\nPV_array\n"), std::string::npos);
    EXPECT_NE(text.find("  0\nLAYER\n  2\n" + DxfEncodeName(items.Structure, code) + "\n"),
              std::string::npos);
    // The building editor writes its modules as racks on PV_array, so the name PV_module mustn't
    // turn up as a layer or on an entity.
    EXPECT_EQ(text.find("\nPV_module\n"), std::string::npos);
    EXPECT_NE(text.find("  8\nPV_array\n"), std::string::npos) << "the racks' lines";
    // The obstacle added with AddChimney is the first of its kind, hence index 0, with one
    // definition and one insertion.
    EXPECT_EQ(Count(text, "  2\nEntotuBody0\n"), 2);
    EXPECT_EQ(text.find("Demado"), std::string::npos);
}

// The entities of a written DXF file by block: each with its type and its
// groups (the last value of each code).
struct TDxfEntity {
    std::string type;
    std::map<int, std::string> groups;
    // Throws when the group is missing or isn't a number, so an entity that was written
    // incompletely fails the test instead of counting as 0.
    double Real(int code) const { return std::stod(groups.at(code)); }
};
// Reads the text as pairs of lines, a group code and its value, and keeps LINE and TEXT entities
// found between BLOCK and ENDBLK. What stands outside a block, such as the insertions, is passed
// over because no block name is set there.
std::map<std::string, std::vector<TDxfEntity>> BlockEntities(const std::string& text) {
    std::istringstream in(text);
    std::map<std::string, std::vector<TDxfEntity>> blocks;
    std::string code;
    std::string value;
    std::string block;
    TDxfEntity* entity = nullptr;
    bool header = false;
    // Both lines of a pair must be there; a single line left at the end stops the loop. The
    // padding of codes such as "  0" needs no care, as stoi skips leading blanks.
    while (std::getline(in, code) && std::getline(in, value)) {
        const int c = std::stoi(code);
        if (c == 0) {
            // Code 0 starts something new, so the last entity is closed first. Otherwise the
            // groups of a type that isn't collected would overwrite those of the line or text
            // before it.
            entity = nullptr;
            header = value == "BLOCK";
            if (value == "ENDBLK") {
                block.clear();
            } else if (!block.empty() && (value == "LINE" || value == "TEXT")) {
                blocks[block].push_back({value, {}});
                // Points into the vector, which may move its elements when it grows. That is
                // harmless here: the next push_back can come only after another code 0, which has
                // cleared the pointer.
                entity = &blocks[block].back();
            }
        } else if (header && c == 2) {
            // Within a BLOCK header the 2 group holds the name. The header flag keeps a 2 group
            // met elsewhere, in the tables for instance, from being taken for a block.
            block = value;
            // Makes an entry even for a block that draws nothing, so that looking it up with at()
            // finds an empty list instead of throwing.
            blocks[block];
        } else if (entity) {
            entity->groups[c] = value;
        }
    }
    return blocks;
}

// A plan with a dormer, a chimney and a no-install area drawn from their
// upper right corner, so that their dimensions run down and to the left, the
// roof's dimensions on each of its sides, and two module arrays, one without
// gaps and one with. Every dimension text of the file is turned as the
// screen turns it (read upright: from -90 up to 90 degrees), text for text,
// and every module cell is written once: its outline, and its module inside
// it where there are gaps.
TEST_F(FszDxf, DimensionTextsAsOnScreenAndEachModuleCellOnce) {
    const Tpv database = Database();
    auto house = FszTest::GableHouse();
    house->Plan.AddItemCopy(FszTest::ModuleRow(*house, 0, 3));
    TF_Panel spaced = FszTest::ModuleRow(*house, 1, 2);
    house->Plan.AddItemCopy(spaced);
    TFszEditor editor(*house, &database, Defaults());
    editor.SetViewSize(600, 400);
    ShowOnly(editor.Plan().info, true, true, true, true);
    editor.Plan().info.sunpo_type = 1;
    ASSERT_TRUE(editor.AddDormer({9.0, 3.5}, {7.5, 2.0}));
    ASSERT_TRUE(editor.AddChimney({11.5, 8.5}, {10.5, 7.5}));
    // AddNoInstallArea takes its outline from the editor's points, so they are set first. The ring
    // is closed: five points for the four corners of a 2 x 2 m area.
    editor.points = {{6.0, 8.0}, {6.0, 6.0}, {4.0, 6.0}, {4.0, 8.0}, {6.0, 8.0}};
    ASSERT_TRUE(editor.AddNoInstallArea());
    // The gaps are set on the array the plan itself holds, fetched by index, since the export
    // draws that one. Arrays count from 0, so this is the one on the second roof face.
    TF_Panel* gaps = editor.Plan().GetPanel(1);
    ASSERT_NE(gaps, nullptr);
    gaps->pitch_LR = 0.2;
    gaps->pitch_UD = 0.1;

    const std::string path = Temporary("dimensions.dxf");
    std::string error;
    ASSERT_TRUE(editor.WriteDxfFile(path, error)) << error;
    const auto written = BlockEntities(Bytes(path));

    // The same blocks drawn on the screen's canvas in the export's view.
    TRecordingCanvasBackend surface;
    TDvkCanvas screen;
    screen.SetHandle(&surface);
    // Uses the editor's own view after the export and the 600 x 400 size set above. Both canvases
    // then see the plan at the same scale and from the same corner.
    screen.SetTransform(editor.view.scale, editor.view.view_xmin, editor.view.scale,
                        editor.view.view_ymin, 0, 0, 600, 400);
    const std::string dimensionLayer = ToDxfName(Translation::Texts().Fusezu.Sunpo);
    int itemTexts = 0;
    int dimensionTexts = 0;
    // The export's blocks can draw themselves on any canvas. Each is drawn here on the recording
    // one and compared with the block of the same name in the file.
    for (const TFszEditor::TDxfBlock& block : editor.CollectDxfBlocks()) {
        SCOPED_TRACE(block.Name);
        // Without clearing, the texts of earlier blocks would still be in the record and the
        // counts below would not match.
        surface.Clear();
        block.Draw(screen);
        const std::vector<TCanvasCall> shown = surface.Of(TCanvasCall::Text);
        std::vector<const TDxfEntity*> texts;
        for (const TDxfEntity& e : written.at(block.Name)) {
            if (e.type == "TEXT") {
                texts.push_back(&e);
            }
        }
        // An ASSERT, because the loop pairs file and screen texts by index and would run past the
        // shorter list.
        ASSERT_EQ(texts.size(), shown.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The file gives the angle in degrees in the 50 group, the font in tenths of a degree:
            // an escapement of 900 is 90. Both sides are cut to whole degrees before they are
            // compared.
            const int rotation = static_cast<int>(texts[i]->Real(50));
            EXPECT_EQ(rotation, shown[i].font.Log.lfEscapement / 10) << texts[i]->groups.at(1);
            // The range is open at -90 and closed at 90, so a vertical text has exactly one
            // allowed direction and is read from the right-hand side.
            EXPECT_GT(rotation, -90) << texts[i]->groups.at(1);
            EXPECT_LE(rotation, 90) << texts[i]->groups.at(1);
        }
        if (block.Layer == dimensionLayer) {
            dimensionTexts += static_cast<int>(texts.size());
        }
        if (block.Name.rfind("DemadoSunpo", 0) == 0 || block.Name.rfind("EntotuSunpo", 0) == 0 ||
            block.Name.rfind("ShogaiSunpo", 0) == 0) {
            itemTexts += static_cast<int>(texts.size());
        }
    }
    // The sides add up as 2 for the dormer, 2 for the chimney and 4 for the area.
    EXPECT_EQ(itemTexts, 8) << "two sides of the dormer and the chimney, four of the area";
    EXPECT_GT(dimensionTexts, itemTexts) << "and the roof's";

    // Each cell once: four lines of its outline; with gaps four more of its
    // module inside it.
    const auto lines = [&](const std::string& block) {
        std::vector<TLine2> found;
        for (const TDxfEntity& e : written.at(block)) {
            if (e.type == "LINE") {
                // The file is in millimetres, the plan in metres: 10500 becomes 10.5.
                found.emplace_back(e.Real(10) * 0.001, e.Real(20) * 0.001, e.Real(11) * 0.001,
                                   e.Real(21) * 0.001, false);
            }
        }
        return found;
    };
    for (int k = 0; k < 2; ++k) {
        const TF_Panel* array = editor.Plan().GetPanel(k);
        SCOPED_TRACE(k);
        const std::vector<TLine2> found = lines("Module" + std::to_string(k));
        // Holds the edges of every used cell, so an edge shared by two neighbours is in it twice.
        // That gives the number of times the file should have it.
        std::vector<TLine2> cellEdges;
        for (const TPlanModule& cell : array->cells) {
            if (cell.IsUsed() && cell.plan_plate) {
                for (int i = 0; i < cell.plan_plate->GetPointCount(); ++i) {
                    const TPoint3 a = cell.plan_plate->GetViewPoint(i);
                    const TPoint3 b = cell.plan_plate->GetViewPoint(
                        (i + 1) % cell.plan_plate->GetPointCount());
                    cellEdges.emplace_back(a.x, a.y, b.x, b.y, false);
                }
            }
        }
        int used = 0;
        for (const TPlanModule& cell : array->cells) {
            // Must skip the same cells as the loop above. If the two conditions drift apart, the
            // expected edges no longer match the cells being checked.
            if (!cell.IsUsed() || !cell.plan_plate) {
                continue;
            }
            ++used;
            const Tplate& outline = *cell.plan_plate;
            ASSERT_EQ(outline.GetPointCount(), 4);
            // An edge is written as often as cells have it: once, or twice
            // where two cells meet.
            const auto count = [](const auto& edges, TPoint2 a, TPoint2 b) {
                // Points closer than 1 mm in both directions count as the same.
                const auto near = [](TPoint2 p, TPoint2 q) {
                    return std::fabs(p.x - q.x) < 1e-3 && std::fabs(p.y - q.y) < 1e-3;
                };
                int times = 0;
                for (const TLine2& l : edges) {
                    // A line matches whichever end it starts from, as two neighbouring cells may
                    // run along their shared edge in opposite directions.
                    times += (near(l.start, a) && near(l.end, b)) ||
                                     (near(l.start, b) && near(l.end, a))
                                 ? 1
                                 : 0;
                }
                return times;
            };
            for (int i = 0; i < 4; ++i) {
                const TPoint3 a = outline.GetViewPoint(i);
                const TPoint3 b = outline.GetViewPoint((i + 1) % 4);
                const TPoint2 a2(a.x, a.y);
                const TPoint2 b2(b.x, b.y);
                // Compares numbers and not mere presence, so a cell that was written twice fails
                // as well as one that is missing.
                EXPECT_EQ(count(found, a2, b2), count(cellEdges, a2, b2)) << "edge " << i;
            }
        }
        EXPECT_EQ(used, k == 0 ? 3 : 2);
        // The total catches lines that belong to no outline. The first array has 3 cells of 4
        // lines, 12 in all; the second has 2 cells of 4 + 4 lines, 16 in all.
        EXPECT_EQ(found.size(), static_cast<std::size_t>(used * (k == 0 ? 4 : 8)));
    }
}

TEST_F(FszDxf, AnExportedPlanImportedUnderAnotherPlanLiesOnItsOutline) {
    const Tpv database = Database();
    auto house = House(10.5);
    TFszEditor source(*house, &database, Defaults());
    source.SetViewSize(600, 400);
    ShowOnly(source.Plan().info, true, false, false, false);
    const std::string path = Temporary("exchange.dxf");
    std::string error;
    ASSERT_TRUE(source.WriteDxfFile(path, error)) << error;

    // The target has no roof of its own. Export and import both run at the default of 0.001 m per
    // unit, so the width goes out as 10500 and must come back as 10.5.
    auto empty = EmptyHouse();
    TFszEditor target(*empty, &database, Defaults());
    std::string skipped;
    ASSERT_TRUE(target.ImportDxf(path, error, skipped)) << error;
    // Looks for a line between two points in either direction, to within a tenth of a millimetre.
    const auto has = [&target](TPoint2 a, TPoint2 b) {
        for (const auto& line : target.Plan().dxf.ExplodedLines) {
            const auto near = [](TPoint2 p, TPoint2 q) {
                return std::fabs(p.x - q.x) < 1e-4 && std::fabs(p.y - q.y) < 1e-4;
            };
            if ((near(line->Start, a) && near(line->End, b)) ||
                (near(line->Start, b) && near(line->End, a))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has({0, 0}, {10.5, 0}));
    EXPECT_TRUE(has({0, 8}, {10.5, 8}));
    // Lines holds what stands loose in the drawing, ExplodedLines also what comes in through
    // inserted blocks. The export puts the roof into blocks, so the first must stay empty while
    // the second has the outline.
    EXPECT_TRUE(target.Plan().dxf.Lines.empty()) << "the lines come inside their blocks";
}

// Labels in a language the output's code page cannot hold (the Japanese
// texts in an edition writing CP1252) make valid layer names, the same in the
// table and in every entity, which the plan's import takes back.
TEST_F(FszDxf, LayerNamesOfAnyLanguageKeepTheNameRules) {
    auto& strings = *Translation::TransString().GetVesmiraIni();
    // The labels belong to the whole program, so both are kept here and put back at the end of the
    // test. The order in this tuple must be that of the tie there.
    const auto saved = std::make_tuple(strings.Items.Yanemen, strings.Fusezu.Sunpo);
    strings.Items.Yanemen = "屋根面";
    strings.Fusezu.Sunpo = "寸法 (mm)";
    // The underlay keeps its names in the ANSI code page: one that holds them.
    const PlatformTest::TCodePageScope cp(Platform::Codec::TCodePage::Cp932);
    const Tpv database = Database();
    auto house = House(10.5);
    TFszEditor source(*house, &database, Defaults());
    source.SetViewSize(600, 400);
    ShowOnly(source.Plan().info, true, false, false, true);
    std::string error;
    for (const char* locale : {"ENG", "JPN"}) {
        SCOPED_TRACE(locale);
        // The locale in the settings selects the code page of the output; the ANSI code page set
        // above stays the same for both rounds.
        ProgramDxfSettings().Locale = locale;
        const std::string path = Temporary(std::string(locale) + "_names.dxf");
        ASSERT_TRUE(source.WriteDxfFile(path, error)) << error;
        const std::string text = Bytes(path);
        EXPECT_EQ(DxfTest::BadSymbolNames(text), std::vector<std::string>{});
        // A new target for each locale, so that the layers of the first file can't pass for those
        // of the second.
        auto empty = EmptyHouse();
        TFszEditor target(*empty, &database, Defaults());
        std::string skipped;
        ASSERT_TRUE(target.ImportDxf(path, error, skipped)) << error;
        std::vector<std::string> names;
        for (const auto& layer : target.Plan().dxf.Layers) {
            names.push_back(layer->Name);
        }
        std::sort(names.begin(), names.end());
        // Under ENG each character that can't be held becomes a hyphen, so the three of the roof
        // label give "---". In the dimension label the blank turns into an underscore and each
        // bracket into a hyphen: two characters, blank, bracket, mm, bracket give "--_-mm-". Under
        // JPN the characters stay, but blank and brackets are still replaced.
        const std::vector<std::string> expected =
            std::string(locale) == "ENG" ? std::vector<std::string>{"---", "--_-mm-"}
                                         : std::vector<std::string>{"屋根面", "寸法_-mm-"};
        for (const std::string& name : expected) {
            // Checks that the names are there, not that the lists are equal, since the underlay
            // may list further layers.
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
    }
    std::tie(strings.Items.Yanemen, strings.Fusezu.Sunpo) = saved;
}

// ---- printing ----

TEST_F(FszDxf, ThePrintoutWidensTheViewToThePageAndRestoresIt) {
    const Tpv database = Database();
    auto house = House(12.0);
    TFszEditor editor(*house, &database, Defaults());
    // A window of 22 x 17 m is narrower in shape than the page (1.29 against 1.48), so the height
    // decides the scale and the width has room to spare.
    editor.view.SetWindow(0.0, 22.0, 0.0, 17.0);
    const TPlanViewport before = editor.view;
    QImage page(2670, 1800, QImage::Format_RGB32);
    page.fill(Qt::white);
    TPlanViewport printed;
    {
        // The inner block ends the painter before the image is scaled and saved below.
        QPainter painter(&page);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        printed = editor.RenderPlan(canvas, nullptr, TRect(0, 0, 2670, 1800));
    }
    // 1800 pixels for 17 m give about 105.9 pixels a metre, so the 2670 pixels across show 25.2 m.
    // The extra 3.2 m are split evenly, which keeps the middle at x = 11 as in the 22 m window.
    EXPECT_NEAR(printed.scale, 1800.0 / 17.0, 1e-9);
    EXPECT_NEAR(printed.view_width, 2670.0 / (1800.0 / 17.0), 1e-9);
    EXPECT_NEAR(printed.view_width, 25.2, 0.05);
    EXPECT_NEAR((printed.view_xmin + printed.view_xmax) / 2.0, 11.0, 1e-9) << "centred";
    EXPECT_DOUBLE_EQ(printed.view_ymin, 0.0);
    // The wider view comes back as the return value; the editor's own view has to be as it was, or
    // the screen would jump after printing.
    EXPECT_EQ(editor.view.view_xmin, before.view_xmin);
    EXPECT_EQ(editor.view.view_width, before.view_width);
    EXPECT_EQ(editor.view.scale, before.scale);
    UiGrab::Save(page.scaled(890, 600), "fsz_print_page.png");

    // No dimensions and no highlight on paper; the settings and the pick
    // come back after the page.
    const auto render = [&editor] {
        // Renders the plan on a small white page of fixed size, so that two calls can be compared
        // pixel by pixel.
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        editor.RenderPlan(canvas, nullptr, TRect(0, 0, 400, 300));
        return image;
    };
    TFusezu_info& info = editor.Plan().info;
    info.disp_sunpo = false;
    const QImage plain = render();
    info.disp_sunpo = true;
    info.sunpo_type = 1;
    editor.pick.Active = true;
    editor.pick.Mode = TPlanCommandState::kRoof;
    editor.pick.ItemIndex = 0;
    // Makes sure the roof really is picked before the page is drawn; otherwise the equal pages
    // would say nothing about the highlight.
    ASSERT_TRUE(editor.pick.IsPicked(TPlanCommandState::kRoof, 0));
    EXPECT_EQ(render(), plain);
    EXPECT_TRUE(info.disp_sunpo);
    EXPECT_TRUE(editor.pick.IsPicked(TPlanCommandState::kRoof, 0));
    info.disp_yane = false;
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Shows that the plain page has something on it. Were it blank, the comparison above would
    // also hold for a printout that draws nothing.
    EXPECT_NE(plain, blank);
    EXPECT_EQ(render(), blank) << "roofs hidden: an empty page";

    int w = 0;
    int h = 0;
    // The longer side is limited to 3000 pixels and the other follows in proportion, cut to a
    // whole number: 2670 * 3000 / 3900 = 2053.8 gives 2053. A page within the limit keeps its
    // size, as the next call shows.
    Cad::Fusezu::TPrintAdapter::PageBitmapSize(3900, 2670, w, h);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2053);
    Cad::Fusezu::TPrintAdapter::PageBitmapSize(2670, 1800, w, h);
    EXPECT_EQ(w, 2670);
    EXPECT_EQ(h, 1800);
    Cad::Fusezu::TPrintAdapter::PageBitmapSize(3100, 3100, w, h);
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 3000);
    // The position of the rectangle plays no part, only its size: 4050 - 150 = 3900 by 2820 - 150
    // = 2670, the same as in the first call above.
    const QImage bitmap = Cad::Fusezu::TPrintAdapter::MakePageBitmap(TRect(150, 150, 4050, 2820));
    EXPECT_EQ(bitmap.size(), QSize(3000, 2053)) << "stretched back onto the rectangle";
    // A rectangle without width gives a null image, which a caller has to expect.
    EXPECT_TRUE(Cad::Fusezu::TPrintAdapter::MakePageBitmap(TRect(150, 150, 150, 900)).isNull());
}

// Counts the pictures it is asked to paint.
class TCountingPictures : public TDraftPicturePainter {
public:
    // Draws nothing; being called is all that matters, so the parameters have no names.
    void Paint(TCanvas&, const TDraftPicture&, const TPoint&, const TPoint&, const TPoint&,
               double) override {
        ++count;
    }
    int count = 0;
};

TEST_F(FszDxf, TheSingleFaceEditorPrintsNoUnderlays) {
    const Tpv database = Database();
    auto house = House(12.0);
    TDraftPicture picture;
    picture.SetImage(4, 4, std::vector<char>(8, 'x'));
    picture.SetScale(1.0);
    // The picture has to be visible and have a scale, so that the whole-plan editor does paint it.
    // Only then does a count of 0 in the face editor mean something.
    picture.SetVisible(true);
    house->Plan.AddPicture(picture);
    TFszEditor editor(*house, &database, Defaults());
    TFszEditor face(editor, 0);
    for (TFszEditor* e : {&editor, &face}) {
        QImage page(300, 200, QImage::Format_RGB32);
        QPainter painter(&page);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        TCountingPictures counting;
        e->RenderPlan(canvas, &counting, TRect(0, 0, 300, 200));
        // The first round is the control: the whole plan paints its one picture. The editor for
        // face 0, made from the same editor, must paint none.
        EXPECT_EQ(counting.count, e == &editor ? 1 : 0);
    }
}

// ---- the window, as a designer uses it ----

int RunWindow(TFsz_Input_frm& form, const std::function<void(TFsz_Input_frm&)>& action) {
    // Exec blocks while the window is open, so the action is handed over beforehand and runs once
    // the window is up. A failed ASSERT inside the action leaves only that function; the reject
    // after it still closes the window, and the test doesn't hang.
    TestDriver::TModalAnswers answers({[&](QWidget*) {
        QApplication::processEvents();
        action(form);
        form.reject();
    }});
    return answers.Exec(form);
}

TEST_F(FszDxf, TheWindowExportsAPlanImportsItUnderAnotherAndPreviewsOneLandscapePage) {
    TRecordingSink sink;
    const Tpv database = Database();
    const std::string path = Temporary("window.dxf");
    auto house = House(10.5);
    TFsz_Input_frm source(nullptr, *house, &database, Defaults());
    RunWindow(source, [&](TFsz_Input_frm& f) {
        // Saved before the unit is changed below, so the file is in millimetres. The second window
        // relies on that when it reads the file with its default.
        ASSERT_TRUE(f.findChild<TFszInputMenus*>()->SaveDxfFile(path));
        // The read settings from their menu: metres, then OK.
        TestDriver::TModalAnswers answers({[](QWidget* modal) {
            // This answer is set up before the menu action is triggered, because trigger doesn't
            // return until the dialog is closed.
            auto* dialog = qobject_cast<TFormFszDXFSetting*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->ComboBoxUnit->setCurrentIndex(1);
            dialog->ComboBoxUnitChange(1);
            dialog->ButtonOk->click();
        }});
        f.findChild<QAction*>(QStringLiteral("MenuDXFFileSetting"))->trigger();
        // Tells that the dialog did open; without it a menu action that does nothing would go
        // unnoticed here.
        EXPECT_TRUE(answers.Done());
        EXPECT_DOUBLE_EQ(f.Editor().dxf_read_settings.metres_per_unit, 1.0);
    });

    auto other = EmptyHouse();
    TFsz_Input_frm target(nullptr, *other, &database, Defaults());
    RunWindow(target, [&](TFsz_Input_frm& f) {
        TFszEditor& editor = f.Editor();
        EXPECT_DOUBLE_EQ(editor.dxf_read_settings.metres_per_unit, 0.001)
            << "a new window reads millimetres again";
        f.findChild<TFszInputMenus*>()->LoadDxfFile(path);
        ASSERT_TRUE(editor.HasDxfUnderlay());
        // The import switches snapping on in the plan, and the window's check box has to follow.
        EXPECT_TRUE(f.findChild<QCheckBox*>(QStringLiteral("CheckBox_Pull_line"))->isChecked());
        bool onOutline = false;
        for (const auto& line : editor.Plan().dxf.ExplodedLines) {
            // Looks for a line along y = 0 that is 10.5 m long; taking the absolute difference
            // lets it run either way.
            onOutline |= std::fabs(line->Start.y) < 1e-4 && std::fabs(line->End.y) < 1e-4 &&
                         std::fabs(std::fabs(line->End.x - line->Start.x) - 10.5) < 1e-4;
        }
        EXPECT_TRUE(onOutline);
        QApplication::processEvents();
        UiGrab::Save(f.grab(), "fsz_dxf_underlay.png");

        const TPlanViewport before = editor.view;
        bool landscape = false;
        TestDriver::TModalAnswers answers({[&landscape](QWidget* modal) {
            auto* preview = qobject_cast<TdkPlPrevForm*>(modal);
            ASSERT_NE(preview, nullptr);
            preview->FitWholePage();
            // The fitted size is applied through pending events, so these are worked off before
            // the image is measured.
            QApplication::processEvents();
            const QWidget* image = preview->PageImage();
            landscape = image->width() > image->height();
            UiGrab::Save(preview->grab(), "fsz_print_preview.png");
            preview->reject();
        }});
        f.findChild<QAction*>(QStringLiteral("Menu_preview"))->trigger();
        EXPECT_TRUE(answers.Done());
        EXPECT_TRUE(landscape);
        // The preview draws the page through a view of its own; the editor's view must not have
        // moved.
        EXPECT_EQ(editor.view.view_xmin, before.view_xmin);
        EXPECT_EQ(editor.view.view_ymin, before.view_ymin);
        EXPECT_EQ(editor.view.scale, before.scale);
    });
    // The text after the check is evaluated only if it fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(sink.Shown().empty()) << sink.Shown().front().text;

    // What the reader left out is said once; a file that is no drawing says
    // why and changes nothing.
    const std::string lossy = Temporary("lossy.dxf");
    // One line that can be taken in and two kinds that can't, so the import succeeds and still has
    // something to report.
    std::ofstream(lossy) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n"
                            " 11\n1000\n 21\n0\n  0\nSPLINE\n  8\n0\n  0\nHATCH\n  8\n0\n"
                            "  0\nENDSEC\n  0\nEOF\n";
    const std::string junk = Temporary("junk.dxf");
    std::ofstream(junk) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n";
    auto third = EmptyHouse();
    TFsz_Input_frm window(nullptr, *third, &database, Defaults());
    RunWindow(window, [&](TFsz_Input_frm& f) {
        TFszInputMenus& menus = *f.findChild<TFszInputMenus*>();
        menus.LoadDxfFile(lossy);
        // Both kinds are named in a single message, not one message each.
        ASSERT_EQ(sink.Shown().size(), 1u);
        EXPECT_NE(sink.Shown()[0].text.find("SPLINE"), std::string::npos);
        EXPECT_NE(sink.Shown()[0].text.find("HATCH"), std::string::npos);
        const std::size_t steps = f.Editor().com_manager->GetUndoCount();
        menus.LoadDxfFile(junk);
        // The sink keeps earlier messages, so the error is the second in the list.
        ASSERT_EQ(sink.Shown().size(), 2u);
        EXPECT_EQ(sink.Shown()[1].type, Message::mtError);
        EXPECT_EQ(f.Editor().com_manager->GetUndoCount(), steps);
    });
}

// The roof-plan window's import of drawings that add nothing: a drawing
// without entities, and one whose entities the underlay does not take, say
// that nothing was added (and what the drawing holds) and make no undo step;
// a drawing in UTF-32 is refused as UTF-32. A drawing with a line adds one
// step.
TEST_F(FszDxf, AnImportThatAddsNothingSaysSoWithoutAStep) {
    TRecordingSink sink;
    const Tpv database = Database();
    const std::string empty = Temporary("nothing.dxf");
    std::ofstream(empty) << "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
    const std::string splines = Temporary("splines.dxf");
    std::ofstream(splines) << "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n  8\n0\n"
                              "  0\nENDSEC\n  0\nEOF\n";
    const std::string wide = Temporary("wide.dxf");
    {
        // The byte-order mark of UTF-32 in little-endian order. The length 4 has to be given,
        // because without it the string would end at the first zero byte and keep just FF FE, the
        // mark of UTF-16.
        std::string bytes("\xFF\xFE\0\0", 4);
        for (const char c : std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n")) {
            // Each character takes four bytes, its own value first and then three zeros, to agree
            // with the mark above.
            bytes += std::string{c, '\0', '\0', '\0'};
        }
        std::ofstream(wide, std::ios::binary) << bytes;
    }
    const std::string line = Temporary("line.dxf");
    std::ofstream(line) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n"
                           " 11\n1000\n 21\n0\n  0\nENDSEC\n  0\nEOF\n";
    const auto& texts = Translation::Texts().ErrorCode;
    auto house = EmptyHouse();
    TFsz_Input_frm window(nullptr, *house, &database, Defaults());
    RunWindow(window, [&](TFsz_Input_frm& f) {
        TFszInputMenus& menus = *f.findChild<TFszInputMenus*>();
        const auto& history = *f.Editor().com_manager;
        const struct {
            std::string path;
            std::string message;
            Message::TMsgDlgType type;
            // Serves for two checks: the undo steps and the loose lines that the file adds. A new
            // case must therefore add as many lines as steps, or get a field of its own.
            std::size_t steps;
        } cases[] = {
            {empty, Localisation::FormatText(texts.DxfNoUnderlayEntities, empty),
             Message::mtInformation, 0},
            {splines, Localisation::FormatText(texts.DxfNoUnderlayItems, splines, "1 SPLINE"),
             Message::mtInformation, 0},
            {wide, Localisation::FormatText(texts.DxfUtf32, wide), Message::mtError, 0},
            {line, "", Message::mtInformation, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            // Messages, steps and lines pile up from case to case in the same window, so each case
            // is measured against the state just before it.
            const std::size_t shown = sink.Shown().size();
            const std::size_t steps = history.GetUndoCount();
            const std::size_t lines = f.Editor().Plan().dxf.Lines.size();
            menus.LoadDxfFile(c.path);
            EXPECT_EQ(history.GetUndoCount(), steps + c.steps);
            EXPECT_EQ(f.Editor().Plan().dxf.Lines.size(), lines + c.steps);
            // An empty message stands for an import about which nothing may be said; the type in
            // that row is then not looked at.
            if (c.message.empty()) {
                EXPECT_EQ(sink.Shown().size(), shown);
                continue;
            }
            // An ASSERT, as back() below needs at least one message and must not read that of an
            // earlier case.
            ASSERT_EQ(sink.Shown().size(), shown + 1);
            EXPECT_EQ(sink.Shown().back().text, c.message);
            EXPECT_EQ(sink.Shown().back().type, c.type);
        }
    });
}

} // namespace

} // namespace roofplan_fszdxf_test_file
