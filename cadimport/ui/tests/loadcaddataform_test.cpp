/*
 * Drives the CAD load dialog through its own widgets: a test fills the entries, presses OK and
 * then looks at the messages recorded by the sink, at the form and at the document's background
 * list. Fill sets the path, the offsets and the turn, while the factor is left to each test, as an
 * empty factor is itself a case. Drawings that a test needs in a special form are written to a
 * temporary folder and removed at the end. The DXF settings belong to the whole program, so the
 * tests that press OK put them back before they finish.
 */
#include "cadimport/ui/loadcaddataform.h"

#include "cadimport/dxfcolor.h"
#include "core/errorcode.h"
#include "core/tests/recordingsink.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/tests/codepagescope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

namespace cadimport_ui_loadcaddataform_test_file {

namespace {

// Two 3D faces lie in this drawing: the load test below counts on two sets when it asks for one
// set per face.
const std::string kMinimalDxf =
    std::string(VSM_SHARED_DATA_DIR) + "/../cadimport/tests/data/dxf/Minimal_DXF_AC1006.dxf";

// Saves a picture of the widget when VSM_GRAB_DIR is set and does nothing otherwise, so an
// ordinary run writes no images. Qt does not create the folder, which has to exist beforehand.
void Grab(QWidget* widget, const char* name) {
    if (const char* folder = std::getenv("VSM_GRAB_DIR")) {
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
}

// The y offset of 3 is the one entry that is not zero; OkLoadsTheDrawingIntoTheDocument finds it
// again in the loaded sets. EditEquivalent is not touched here, so it keeps what the test or an
// earlier pass put there.
void Fill(TLoadCADDataForm& form, const std::string& path) {
    form.EditFilePath->setText(QString::fromStdString(path));
    form.LabeledEditBiasX->setText(QStringLiteral("0"));
    form.LabeledEditBiasY->setText(QStringLiteral("3"));
    form.LabeledEditBiasZ->setText(QStringLiteral("0"));
    form.LabeledEditMuki->setText(QStringLiteral("0"));
}

} // namespace

// Three presses of OK on one form meet three different refusals: the number, then the extension,
// then the opening of the file. The messages add up in the sink, hence the indexes 0, 1 and 2.
TEST(LoadCADDataForm, AFailedOkSaysWhyAndKeepsTheEntries) {
    TRecordingSink messages;
    Tkage document;
    TLoadCADDataForm form(nullptr, &document);
    form.show();
    Grab(&form, "loadcaddata");
    // An empty factor, although "mm" shows in the unit list.
    Fill(form, kMinimalDxf);
    EXPECT_EQ(form.ComboBoxUnit->currentText().toStdString(), "mm");
    form.ButtonOk->click();
    // ASSERT and not EXPECT: the next lines index into the list, which must not happen when it is
    // empty.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "数値が不正です。");
    EXPECT_EQ(messages.Shown()[0].buttons, Message::TMsgDlgButtons{Message::mbOK});
    EXPECT_TRUE(form.isVisible());
    // A DWG drawing, then a drawing that is not there.
    form.EditEquivalent->setText(QStringLiteral("1"));
    // The refusal is about the extension, so no such file has to exist for this case.
    form.EditFilePath->setText(QStringLiteral("/tmp/site.dwg"));
    form.ButtonOk->click();
    // The extension in capitals passes the extension check: the message expected for this path is
    // the one about opening the file.
    form.EditFilePath->setText(QStringLiteral("/nonexistent/site.DXF"));
    form.ButtonOk->click();
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(messages.Shown()[1].text, "無効な拡張子です。");
    EXPECT_EQ(messages.Shown()[2].text, "DXFファイルが開けません。\n/nonexistent/site.DXF");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.EditFilePath->text().toStdString(), "/nonexistent/site.DXF");
    EXPECT_TRUE(document.GetHaikeiList().empty());
    // The settings outlive the form, so without this a later test in the same process would start
    // from what this one left.
    ResetProgramDxfSettings();
}

// Files named .dxf that are no drawing: OK says which file is no DXF
// drawing, the dialog stays, nothing comes in and no step is made.
TEST(LoadCADDataForm, FilesThatAreNoDrawingAreRefusedByName) {
    TRecordingSink messages;
    Tkage document;
    TLoadCADDataForm form(nullptr, &document);
    form.show();
    std::string noise;
    for (int i = 0; i < 3000; ++i) {
        // A fixed formula instead of random numbers, so a failure can be repeated. The first bytes
        // are 13, 252 and 235; as 7919 is odd, any 256 steps in a row pass through all byte
        // values, zero and the control characters among them.
        noise += static_cast<char>((i * 7919 + 13) % 256);
    }
    // The process number in the name keeps test runs that go on at the same time out of each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vsm_loadcad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::pair<const char*, std::string> files[] = {
        {"empty.dxf", ""}, {"letter.dxf", "Dear designer,\nthe roof is 10 m wide.\n"}, {"noise.dxf", noise}};
    const std::size_t steps = document.GetUndoCount();
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before OK reads it. Binary mode keeps line ends and noise bytes as they
        // are.
        std::ofstream(path, std::ios::binary) << bytes;
        Fill(form, path);
        // A valid factor, so that the refusal comes from the file and not from the number check.
        form.EditEquivalent->setText(QStringLiteral("1"));
        // The sink collects over all passes of the loop, so each pass measures from its own
        // starting count.
        const std::size_t shown = messages.Shown().size();
        form.ButtonOk->click();
        ASSERT_EQ(messages.Shown().size(), shown + 1);
        EXPECT_EQ(messages.Shown().back().text, GetErrorText(INVALID_Dxf) + "\n" + path);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(document.GetHaikeiList().empty());
        EXPECT_EQ(document.GetUndoCount(), steps);
    }
    std::filesystem::remove_all(folder);
    ResetProgramDxfSettings();
}

// A plan of lines, as most drawings of other programs are, holds no 3D face:
// OK says that nothing was added and what the drawing holds, and the dialog
// stays with nothing in the document. A binary DXF and one in UTF-16 are
// refused by their form.
TEST(LoadCADDataForm, ADrawingWithoutFacesSaysNothingWasAddedAndStays) {
    TRecordingSink messages;
    Tkage document;
    TLoadCADDataForm form(nullptr, &document);
    form.show();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vsm_loadcad_nofaces_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string plan = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 4; ++i) {
        plan += "  0\nLINE\n  8\nWALLS\n 10\n0\n 20\n" + std::to_string(i) + "\n 11\n9\n 21\n" +
                std::to_string(i) + "\n";
    }
    // TEXT stands before HATCH here, but the expected message reads "4 LINE, 1 HATCH, 1 TEXT": the
    // summary does not follow the order in the file.
    plan += "  0\nTEXT\n  8\nNOTES\n 10\n1\n 20\n1\n 40\n0.5\n  1\nLiving\n"
            "  0\nHATCH\n  8\nWALLS\n  2\nSOLID\n  0\nENDSEC\n  0\nEOF\n";
    // The two bytes FF FE mark little-endian UTF-16. Each ASCII character then becomes its own
    // byte followed by a zero byte, so "S" is written as 53 00.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n")) {
        utf16 += std::string{c, '\0'};
    }
    struct TCase {
        const char* name;
        std::string bytes;
        // A plain function pointer is enough, since the lambdas below capture nothing. The
        // expected text is built only in the loop, where the path is known.
        std::string (*message)(const std::string& path);
    };
    // The mark of the binary drawing holds a zero byte, so its length is given: 18 characters of
    // text, CR, LF, 1A and the zero make 22. Without the length the string would end before the
    // zero.
    const TCase cases[] = {
        {"plan.dxf", plan,
         [](const std::string& path) {
             const auto& t = Translation::TransString().GetVesmiraIni()->ErrorCode;
             return Localisation::FormatText(t.DxfNoFaces, path, std::string("4 LINE, 1 HATCH, 1 TEXT"));
         }},
        {"nothing.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n",
         [](const std::string& path) {
             return Localisation::FormatText(
                 Translation::TransString().GetVesmiraIni()->ErrorCode.DxfNoEntities, path);
         }},
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(40, '\x01'),
         [](const std::string& path) {
             return Localisation::FormatText(
                 Translation::TransString().GetVesmiraIni()->ErrorCode.DxfBinary, path);
         }},
        {"utf16.dxf", utf16,
         [](const std::string& path) {
             return Localisation::FormatText(
                 Translation::TransString().GetVesmiraIni()->ErrorCode.DxfUtf16, path);
         }},
    };
    const std::size_t steps = document.GetUndoCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        Fill(form, path);
        form.EditEquivalent->setText(QStringLiteral("1"));
        const std::size_t shown = messages.Shown().size();
        form.ButtonOk->click();
        ASSERT_EQ(messages.Shown().size(), shown + 1);
        EXPECT_EQ(messages.Shown().back().text, c.message(path));
        EXPECT_TRUE(form.isVisible());
        // Checked besides the visibility, because the result is what an opener of the dialog goes
        // by.
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_TRUE(document.GetHaikeiList().empty());
        EXPECT_EQ(document.GetUndoCount(), steps);
    }
    std::filesystem::remove_all(folder);
    ResetProgramDxfSettings();
}

TEST(LoadCADDataForm, TheUnitListFillsTheFactorAndTheEditsShowTheirCheck) {
    Tkage document;
    TLoadCADDataForm form(nullptr, &document);
    // Starts at 2 and ends at 0, the entry "mm" that a new form shows, so every pass really
    // changes the list's index.
    for (const auto& [index, text] : {std::pair{2, "0.0254"}, {1, "1"}, {0, "0.001"}}) {
        form.ComboBoxUnit->setCurrentIndex(index);
        // Called directly, so the check does not depend on the signal the form listens to: in Qt
        // an index set by code sends no activated signal.
        form.ComboBoxUnitChange();
        EXPECT_EQ(form.EditEquivalent->text().toStdString(), text);
    }
    // The whole text has to be a number: "1.5x" turns the box yellow although it begins with one.
    // The colour follows setText at once, without OK, and a negative offset is accepted.
    form.LabeledEditBiasX->setText(QStringLiteral("1.5x"));
    EXPECT_EQ(form.LabeledEditBiasX->palette().color(QPalette::Base), QColor(Qt::yellow));
    form.LabeledEditBiasX->setText(QStringLiteral("-1.5"));
    EXPECT_EQ(form.LabeledEditBiasX->palette().color(QPalette::Base), QColor(Qt::white));
    // Answers in place of the file dialog, which would otherwise wait for a user.
    form.ChooseFile = [] { return std::string("/data/neighbours.dxf"); };
    form.ButtonBrowse->click();
    EXPECT_EQ(form.EditFilePath->text().toStdString(), "/data/neighbours.dxf");
    // An empty answer stands for a cancelled dialog and must leave the path chosen before.
    form.ChooseFile = [] { return std::string(); };
    form.ButtonBrowse->click();
    EXPECT_EQ(form.EditFilePath->text().toStdString(), "/data/neighbours.dxf");
}

TEST(LoadCADDataForm, OkLoadsTheDrawingIntoTheDocument) {
    TRecordingSink messages;
    Tkage document;
    TLoadCADDataForm form(nullptr, &document);
    form.show();
    Fill(form, kMinimalDxf);
    form.ComboBoxUnit->setCurrentIndex(1);
    form.ComboBoxUnitChange();
    // Index 3 is one set per face, the last of the four groupings; the layer test below uses index
    // 0.
    form.RadioGroup->SetItemIndex(3);
    form.ButtonOk->click();
    EXPECT_TRUE(messages.Shown().empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(document.GetHaikeiList().size(), 2u); // one set per face
    for (const THaikei& set : document.GetHaikeiList()) {
        // The 3 entered for y arrives in the set as -3, so the sign is turned on the way from the
        // dialog to the model.
        EXPECT_DOUBLE_EQ(set.GetBiasY(), -3.0);
        EXPECT_NEAR(set.GetBottom(), 0.0, 1e-6);
    }
    // A load also leaves its factor in the program's settings: unit index 1 filled in "1".
    EXPECT_DOUBLE_EQ(ProgramDxfSettings().Unit, 1.0);
    ResetProgramDxfSettings();
}

// Grouped by layer, the faces go by their layers' names as the drawing holds
// them, in each edition: two Japanese layers of the same length, which the
// English edition's code page holds as the same "??", are two groups, as are
// "é" and "è" in the Japanese edition ("?" both), and the faces of
// one layer one group, wherever they lie in the file.
TEST(LoadCADDataForm, FacesAreGroupedByTheirLayersAsTheDrawingNamesThem) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vsm_loadcad_layers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "layers.dxf").string();
    // Faces at x 0, 10, ..., 60, 1 m wide, on these layers.
    const char* layers[] = {"\\U+5C4B\\U+6839", "\\U+5916\\U+58C1", "plain", "\\U+5C4B\\U+6839",
                            "\\U+5916\\U+58C1", "\\U+00E9",         "\\U+00E8"};
    // The layer names are \U+XXXX escapes, so the file is plain ASCII and its bytes are the same
    // under both code pages.
    std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 7; ++i) {
        const std::string x0 = std::to_string(i * 10);
        const std::string x1 = std::to_string(i * 10 + 1);
        // Group codes 10 to 13 carry the x of the four corners, 20 to 23 the y and 30 to 33 the z.
        // For i = 3 this is the square from (30, 0) to (31, 1) at height 0, on the same layer as i
        // = 0.
        dxf += std::string("  0\n3DFACE\n  8\n") + layers[i] + "\n 10\n" + x0 + "\n 20\n0\n 30\n0\n" +
               " 11\n" + x1 + "\n 21\n0\n 31\n0\n 12\n" + x1 + "\n 22\n1\n 32\n0\n" +
               " 13\n" + x0 + "\n 23\n1\n 33\n0\n";
    }
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    std::ofstream(path, std::ios::binary) << dxf;
    using Platform::Codec::TCodePage;
    for (const TCodePage page : {TCodePage::Cp1252, TCodePage::Cp932}) {
        // Declared first in the pass and so destroyed last, after the form, the document and the
        // sink that were made under this code page.
        const PlatformTest::TCodePageScope scope(page);
        SCOPED_TRACE(Platform::Codec::CodePageName(page));
        TRecordingSink messages;
        Tkage document;
        TLoadCADDataForm form(nullptr, &document);
        form.show();
        Fill(form, path);
        form.ComboBoxUnit->setCurrentIndex(1);
        form.ComboBoxUnitChange();
        form.RadioGroup->SetItemIndex(0);
        form.ButtonOk->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // Each set: the left edges of its faces.
        std::vector<std::vector<double>> sets;
        for (const THaikei& set : document.GetHaikeiList()) {
            std::vector<double> lefts;
            for (const Tplate& face : set.GetFaces()) {
                // A face without corners has no left edge, and points[0] would be meaningless for
                // it.
                if (face.GetPointCount() > 0) {
                    double left = face.points[0].x;
                    for (int c = 1; c < face.GetPointCount(); ++c) {
                        left = std::min(left, face.points[static_cast<std::size_t>(c)].x);
                    }
                    lefts.push_back(left);
                }
            }
            std::sort(lefts.begin(), lefts.end());
            sets.push_back(lefts);
        }
        // Faces and sets are both sorted, so the test checks the grouping and not the order of
        // loading. Vectors compare element by element, which puts {0, 30} before {10, 40}.
        std::sort(sets.begin(), sets.end());
        const std::vector<std::vector<double>> expected = {
            {0.0, 30.0}, {10.0, 40.0}, {20.0}, {50.0}, {60.0}};
        EXPECT_EQ(sets, expected);
    }
    std::filesystem::remove_all(folder);
    ResetProgramDxfSettings();
}

} // namespace cadimport_ui_loadcaddataform_test_file
