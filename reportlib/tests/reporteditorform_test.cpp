/*
 * Drives the report editor form on a fake designer and checks the menus it rearranges, the
 * centimetre grid, the frame box, undo and the places of added objects. FormShow takes over the
 * designer and has to run before the form is used. A test then selects objects by index and calls
 * WorkspaceSelectionChanged, which fills the values the designer shows. A typed value is written
 * when the grid moves to another cell or is left, so tests take that step before looking at the
 * objects.
 */
#include "reportlib/reporteditorform.h"
#include "reportlib/tests/fakedesigner.h"
#include "reportlib/tests/fakehost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace reportlib_reporteditorform_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace ReportlibTests;

// Global because the image answers point straight into it and must not outlive it.
const std::string gPicture = "PIC";
// Only the address is used, both as registration context and as owner of the image answers.
int gOwner = 0;

// Answers Ask and Confirm from one shared queue, so a test lists its answers in the order the
// boxes appear, whatever their type. The texts are logged separately by type.
class TScript : public TQuestionBox {
public:
    std::deque<int> Answers;
    std::vector<std::string> Asked;
    std::vector<std::string> Confirmed;
    std::vector<std::string> Errors;
    // An empty queue answers mrCancel, so an unplanned box acts as a refusal and does not stop the
    // test run.
    int Next() {
        if (Answers.empty()) {
            return mrCancel;
        }
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
    int Ask(const std::string& text) override {
        Asked.push_back(text);
        return Next();
    }
    int Confirm(const std::string& text) override {
        Confirmed.push_back(text);
        return Next();
    }
    // An error box has no answer to give, so it takes nothing from the queue.
    void ShowError(const std::string& text) override { Errors.push_back(text); }
};

class ReportEditorFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        // Images succeed with the same bytes each time. Text requests fail with StatusKind and
        // have neither data nor owner, so bound texts here are about places and not contents.
        Host().Respond = [](const std::string& which, const std::vector<int32_t>&) {
            if (which == "image") {
                return ReportObject{const_cast<char*>(gPicture.data()),
                                    static_cast<int32_t>(gPicture.size()), 0, &gOwner};
            }
            return ReportObject{nullptr, 0, StatusKind, nullptr};
        };
        // Set here because script_ is declared after form_ and does not exist yet when the form is
        // constructed.
        form_.Questions = &script_;
    }
    void TearDown() override { ResetHost(); }

    // Adds a free memo with a given rectangle in units, 96 to the inch. The "User" tag keeps it
    // out of bound refreshes, so a change to it asks nothing of the host.
    TReportObject& Memo(double left, double top, double w, double h) {
        TReportObject& m = AddMemo(report_, report_.Pages[0]);
        m.Left = left;
        m.Top = top;
        m.Width = w;
        m.Height = h;
        m.TagStr = "User";
        return m;
    }
    // Types text into a value cell the way the grid does: select it, edit it.
    void Type(int row, const std::string& text) {
        // Column 1 holds the values. Selecting comes first, as the edit belongs to the current
        // cell; writing the value to the objects is left to the next move, which the caller makes.
        form_.InspectorGridSelectCell(1, row);
        form_.InspectorCellEdited(1, row, text);
    }

    TReport report_ = TReport::New();
    // Report, designer and form each build on the one before, so this order of declaration must
    // stay.
    TFakeDesigner designer_{report_};
    TReportEditorForm form_{designer_};
    TScript script_;
};

TEST(ReportEditorFormUnits, CentimetresAreTruncatedToHundredths) {
    struct TCase {
        double Cm;
        const char* Shown;
    };
    // The cases fit adding half a hundredth and then cutting toward zero: 1.235 becomes 1.240 and
    // shows 1.24, -1.236 becomes -1.231 and shows -1.23, -0.009 becomes -0.004 and shows 0.00
    // without a minus sign.
    for (const TCase& c : {TCase{5.2916, "5.29"}, TCase{0.79375, "0.79"}, TCase{-1.236, "-1.23"},
                           TCase{1.234, "1.23"}, TCase{1.235, "1.24"}, TCase{-0.004, "0.00"},
                           TCase{-0.009, "0.00"}, TCase{100, "100.00"}}) {
        // Turns the centimetres into units first, since FormatCm takes units.
        EXPECT_EQ(FormatCm(c.Cm / 2.54 * 96), c.Shown) << c.Cm;
    }
    EXPECT_DOUBLE_EQ(CmToPixels(2.54), 96);
    EXPECT_DOUBLE_EQ(PixelsToCm(96), 2.54);
}

TEST(ReportEditorFormUnits, CellsTakeDigitsAndThePointAndRowsTheirRanges) {
    // Backspace must pass as well, or a typed digit could not be deleted.
    for (const char32_t c : {U'0', U'9', U'.', U'\b'}) {
        EXPECT_TRUE(FilterNumericKey(c));
    }
    // The last one is a full-width digit, which Japanese input can produce. It is refused like a
    // letter, so cell text stays ASCII.
    for (const char32_t c : {U'-', U'\r', U'\x1b', U'a', U',', U'+', U'５'}) {
        EXPECT_FALSE(FilterNumericKey(c));
    }
    // Rows 0 and 1 are positions and may run from -100 to 100. Rows 2 and 3 are sizes, where 0.02
    // is already too small and 0.03 is accepted.
    EXPECT_TRUE(IsValidCmValue(-100, 0));
    EXPECT_TRUE(IsValidCmValue(100, 1));
    EXPECT_FALSE(IsValidCmValue(100.01, 0));
    EXPECT_FALSE(IsValidCmValue(0.02, 2));
    EXPECT_TRUE(IsValidCmValue(0.03, 3));
    EXPECT_FALSE(IsValidCmValue(101, 2));
    // Text that is no number gives an empty result and not 0, so a caller can tell it from a typed
    // zero.
    EXPECT_FALSE(ParseCmText("1.2.3"));
    EXPECT_FALSE(ParseCmText("."));
    EXPECT_FALSE(ParseCmText(""));
    EXPECT_EQ(ParseCmText("3"), 3.0);
}

TEST_F(ReportEditorFormTest, CustomizingTakesOverTheDesignersHandlersAndLaysOutItsMenus) {
    int designerModify = 0;
    // These stand for the designer's own handlers. The counter must stay 0, which proves that
    // FormShow replaces them and does not chain to them.
    designer_.Events().Modify = [&] { ++designerModify; };
    designer_.Events().SelectionChanged = [&] { ++designerModify; };
    // An undo step and a modified report are set up beforehand, so the checks below show that
    // opening the form clears both.
    designer_.PushUndo();
    report_.Modified = true;
    form_.FormShow();
    form_.FormShow(); // once per editor
    EXPECT_EQ(designer_.Caption, "統合レポート編集");
    EXPECT_EQ(designer_.Reloads, 1);
    EXPECT_FALSE(designer_.Modified());
    EXPECT_EQ(designer_.Undo_.UndoCount(), 0u);
    designer_.Events().Modify();
    designer_.Events().SelectionChanged();
    EXPECT_EQ(designerModify, 0);
    // The form's own Modify handler has taken over the job of marking the report as changed.
    EXPECT_TRUE(designer_.Modified());

    std::vector<std::string> shown;
    for (const std::string& n : designer_.Menus["FileMenu"]) {
        // Compares visible entries in menu order. Entries the form hides may remain in the menu
        // and are skipped here.
        if (designer_.ElementVisible(n)) {
            shown.push_back(n);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"CreateNewReport", "SaveToVsmFile", "FileSepApply",
                                               "OpenMI", "SaveAsMI", "FileSep1", "PreviewMI", "N4",
                                               "PageSettingsMI", "FileSepPrint", "Print",
                                               "ExportTiPDF", "FileSepExit", "ExitMI"}));
    EXPECT_EQ(designer_.ElementText("OpenMI"), "インポート");
    EXPECT_EQ(designer_.ElementText("SaveAsMI"), "エクスポート");
    shown.clear();
    for (const std::string& n : designer_.Menus["EditMenu"]) {
        if (designer_.ElementVisible(n)) {
            shown.push_back(n);
        }
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"AddObject", "AddPage", "DeleteMI", "DeletePageMI",
                                        "UndoMI", "RedoMI", "EditSep1", "CutMI", "CopyMI",
                                        "PasteMI", "EditSep2", "BringtoFrontMI", "SendtoBackMI"}));
    EXPECT_EQ(designer_.ElementText("DeletePageMI"), "ページ削除");
    EXPECT_FALSE(designer_.ElementVisible("ReportMenu"));
    EXPECT_FALSE(designer_.ElementVisible("HelpMenu"));
    for (const char* hidden :
         {"SaveB", "NewPageB", "DeletePageB", "CutB", "CopyB", "PasteB", "SepTB2", "SepTB3"}) {
        EXPECT_FALSE(designer_.ElementVisible(hidden)) << hidden;
    }
    EXPECT_EQ(designer_.ElementText("NewB"), "全削除");
    EXPECT_EQ(designer_.ElementText("OpenB"), "インポート");
    EXPECT_EQ(designer_.Buttons["ButtonTB"],
              (std::vector<std::string>{"AddDialogShowButton", "CalcAllTrackButton"}));
    EXPECT_EQ(designer_.ElementText("AddDialogShowButton"), "追加...");
    EXPECT_EQ(designer_.ElementText("CalcAllTrackButton"), "軌跡計算");
    EXPECT_EQ(designer_.InspectorCaption, "インスペクター");
    EXPECT_EQ(
        designer_.InspectorLabels,
        (std::vector<std::string>{"Left(cm)", "Top(cm)", "Width(cm)", "Height(cm)", "Frame"}));
    // Nothing is selected yet, so the frame box shows its neutral text and is disabled.
    EXPECT_EQ(designer_.Shown.FrameText, "---");
    EXPECT_FALSE(designer_.Shown.FrameEnabled);
}

TEST_F(ReportEditorFormTest, OneMemoShowsItsCentimetresAndThePageNothing) {
    Memo(0, 0, 200, 30);
    form_.FormShow();
    designer_.Select({0});
    form_.WorkspaceSelectionChanged();
    // 200 units / 96 * 2.54 = 5.2916 cm, shown as 5.29. The height of 30 units is 0.79375 cm,
    // shown as 0.79.
    EXPECT_EQ(designer_.Shown.Values[2], "5.29");
    EXPECT_EQ(designer_.Shown.Values[3], "0.79");
    EXPECT_EQ(designer_.Shown.Values[0], "0.00");
    EXPECT_TRUE(designer_.Shown.GridEnabled);
    EXPECT_EQ(designer_.Shown.FrameText, "OFF");
    EXPECT_EQ(designer_.TextBarObject, &report_.Pages[0].Objects[0]);
    EXPECT_TRUE(designer_.CommandEnabled("CutCmd"));

    // An empty selection stands for the page itself.
    designer_.Select({});
    form_.WorkspaceSelectionChanged();
    for (const std::string& v : designer_.Shown.Values) {
        EXPECT_EQ(v, "");
    }
    EXPECT_FALSE(designer_.Shown.GridEnabled);
    EXPECT_FALSE(designer_.Shown.FrameEnabled);
    EXPECT_EQ(designer_.Shown.FrameText, "---");
    EXPECT_FALSE(designer_.CommandEnabled("CutCmd"));
    EXPECT_FALSE(designer_.CommandEnabled("PasteCmd"));
    // A value typed with the page selected changes nothing.
    Type(2, "3");
    form_.InspectorGridSelectCell(1, 3);
    EXPECT_EQ(report_.Pages[0].Objects[0].Width, 200);
}

TEST_F(ReportEditorFormTest, AValueGoesToEverySelectedObjectWithOneUndoStep) {
    Memo(0, 0, 200, 30);
    Memo(50, 50, 100, 100);
    form_.FormShow();
    designer_.Select({0, 1});
    form_.WorkspaceSelectionChanged();
    EXPECT_TRUE(designer_.Shown.GridEnabled);
    // The widths differ, 200 and 100, so the cell is blank, yet the grid stays enabled to let one
    // value be set for both.
    EXPECT_EQ(designer_.Shown.Values[2], "");
    EXPECT_EQ(designer_.Shown.FrameText, "---");
    // Taken after the selection, so the difference below comes from the edit alone.
    const int steps = designer_.UndoSteps;
    Type(2, "3");
    form_.InspectorGridSelectCell(1, 3);
    EXPECT_EQ(designer_.Shown.Values[2], "3.00");
    for (const TReportObject& o : report_.Pages[0].Objects) {
        // 3 cm is about 113.39 units, not a whole number, hence the small tolerance.
        EXPECT_NEAR(PixelsToCm(o.Width), 3.0, 1e-9);
    }
    // Two objects changed but one step was added, so the single undo below restores both widths
    // together.
    EXPECT_EQ(designer_.UndoSteps, steps + 1);
    EXPECT_TRUE(designer_.Modified());
    form_.UndoCmdExecute();
    EXPECT_EQ(report_.Pages[0].Objects[0].Width, 200);
    EXPECT_EQ(report_.Pages[0].Objects[1].Width, 100);
}

TEST_F(ReportEditorFormTest, ABadValueRestoresTheCellsOldText) {
    Memo(0, 0, 200, 30);
    form_.FormShow();
    designer_.Select({0});
    form_.WorkspaceSelectionChanged();
    struct TCase {
        int Row;
        const char* Text;
    };
    // A size below the minimum, a position above 100, a lone point and an empty cell: two fail the
    // range check and two fail to parse.
    for (const TCase& c : {TCase{2, "0.02"}, TCase{0, "101"}, TCase{2, "."}, TCase{3, ""}}) {
        const std::string before = designer_.Shown.Values[c.Row];
        Type(c.Row, c.Text);
        form_.InspectorGridSelectCell(1, 4);
        EXPECT_EQ(designer_.Shown.Values[c.Row], before) << c.Text;
    }
    // Moving through the cells wrote the shown values back.
    EXPECT_DOUBLE_EQ(report_.Pages[0].Objects[0].Width, CmToPixels(5.29));
    EXPECT_EQ(report_.Pages[0].Objects[0].Left, 0);
    // The range lets -100 through; only the key filter keeps the minus out.
    // Its truncation toward zero writes -99.99.
    Type(0, "-100");
    // Leaving the grid writes the pending cell just as moving to another cell does.
    form_.InspectorGridExit();
    // Half a hundredth is added before the cut: -100 becomes -99.995 and then -99.99, and the
    // object follows the shown text.
    EXPECT_EQ(designer_.Shown.Values[0], "-99.99");
    EXPECT_NEAR(PixelsToCm(report_.Pages[0].Objects[0].Left), -99.99, 1e-9);
}

TEST_F(ReportEditorFormTest, MovingThroughTheCellsWritesTheShownValuesBack) {
    TReportObject& m = Memo(CmToPixels(1.234), 0, 200, 30);
    (void)m;
    form_.FormShow();
    designer_.Select({0});
    form_.WorkspaceSelectionChanged();
    for (int row = 0; row < 5; ++row) {
        form_.InspectorGridSelectCell(1, row);
    }
    // The loop ends in the frame row. Returning to row 0 leaves that one too, so all five cells
    // have been passed through.
    form_.InspectorGridSelectCell(1, 0);
    // 1.234 cm was shown as 1.23, and that shown value is what the object now has.
    EXPECT_NEAR(PixelsToCm(report_.Pages[0].Objects[0].Left), 1.23, 1e-9);
    EXPECT_NEAR(PixelsToCm(report_.Pages[0].Objects[0].Width), 5.29, 1e-9);
    EXPECT_EQ(designer_.Shown.Values[0], "1.23");
}

TEST_F(ReportEditorFormTest, TheFrameBoxShowsAndSetsAllFourSides) {
    TReportObject& m = Memo(0, 0, 200, 30);
    // Two of four sides: the box knows just ON for all four and OFF for anything less, so a
    // partial frame reads OFF.
    m.Frame = ftLeft | ftTop;
    form_.FormShow();
    designer_.Select({0});
    form_.WorkspaceSelectionChanged();
    EXPECT_EQ(designer_.Shown.FrameText, "OFF");
    EXPECT_EQ(designer_.Shown.FrameIndex, 1);
    form_.AroundFrameSelect(0);
    EXPECT_EQ(report_.Pages[0].Objects[0].Frame, AllFrameSides);
    form_.WorkspaceSelectionChanged();
    EXPECT_EQ(designer_.Shown.FrameText, "ON");
    form_.AroundFrameSelect(1);
    // Index 1 clears the frame entirely; the left and top sides from the start do not come back.
    EXPECT_EQ(report_.Pages[0].Objects[0].Frame, 0u);
    EXPECT_TRUE(designer_.Modified());
}

// Objects of every kind added one after another through the editor's
// commands, as the add dialog adds them: none covers another (a bound picture
// on a full page: InsertedObjectsTakeFreePlaces below).
TEST_F(ReportEditorFormTest, AddedObjectsOfEveryKindCoverNoOther) {
    form_.FormShow();
    // Takes the place of reading a file, so no file named a.png has to exist on the disk.
    form_.ReadPictureFile = [](const std::string&, TGraphic& g, std::string&) {
        g = TGraphic::PictureFile("png", "PNG bytes");
        return true;
    };
    ReferenceStatus text;
    text.SetValues(11, 0, 0, -1, -1, -1, -1, -1);
    for (int i = 0; i < 3; ++i) {
        form_.CreateUserText("free " + std::to_string(i));
    }
    ASSERT_TRUE(form_.CreateUserPicture("a.png"));
    form_.CreateBoundText(text);
    form_.CreateBoundText(text);
    const auto& objects = report_.Pages[0].Objects;
    // Three free texts, one picture, and two bound texts that add a value and a caption each: 3 +
    // 1 + 4 = 8.
    ASSERT_EQ(objects.size(), 8u);
    for (std::size_t a = 0; a < objects.size(); ++a) {
        for (std::size_t b = a + 1; b < objects.size(); ++b) {
            const double w = std::min(objects[a].Left + objects[a].Width,
                                      objects[b].Left + objects[b].Width) -
                             std::max(objects[a].Left, objects[b].Left);
            // Edges that touch give a height of 0 and are allowed, as with a caption beside its
            // value.
            const double h = std::min(objects[a].Top + objects[a].Height,
                                      objects[b].Top + objects[b].Height) -
                             std::max(objects[a].Top, objects[b].Top);
            EXPECT_FALSE(w > 0 && h > 0) << a << " (" << objects[a].Left << ", " << objects[a].Top
                                         << ") and " << b << " (" << objects[b].Left << ", "
                                         << objects[b].Top << ")";
        }
    }
}

TEST_F(ReportEditorFormTest, InsertedObjectsTakeFreePlacesAndAChangeRefreshesBoundPictures) {
    form_.FormShow();
    ReferenceStatus r;
    r.SetValues(0, 1, 0, 0, 0, 0, -1, -1);
    form_.CreateBoundPicture(r);
    form_.CreateBoundPicture(r);
    form_.CreateBoundPicture(r);
    const auto& objects = report_.Pages[0].Objects;
    ASSERT_EQ(objects.size(), 3u);
    // The second below the first; the page has no room for a third, which
    // lands a step from the usual place.
    EXPECT_EQ(objects[0].Left, 150);
    EXPECT_EQ(objects[0].Top, 150);
    EXPECT_EQ(objects[1].Left, 150);
    EXPECT_EQ(objects[1].Top, 150 + 34 * 12);
    // The second picture ends at 958. The next row below it starts at 966 and would end at 1366,
    // past the end of an A4 page, so the third is placed over the first.
    EXPECT_EQ(objects[2].Left, 150 + 12);
    EXPECT_EQ(objects[2].Top, 150 + 12);
    const std::size_t requests = Host().ImageRequests.size();
    designer_.Select({1});
    // Fires the handler the form installed. One more request means that the selected picture alone
    // was asked for again, not all three.
    designer_.Events().Modify();
    EXPECT_EQ(Host().ImageRequests.size(), requests + 1);
}

TEST_F(ReportEditorFormTest, AMemoOnAnotherPageIsInsertedOnTheCurrentPage) {
    AppendPage(report_);
    form_.FormShow();
    // Pages count from 0, so this is the appended page.
    designer_.SetPage(1);
    form_.CreateUserText("A");
    EXPECT_TRUE(report_.Pages[0].Objects.empty());
    ASSERT_EQ(report_.Pages[1].Objects.size(), 1u);
    EXPECT_EQ(report_.Pages[1].Objects[0].Left, 100);
}

} // namespace reportlib_reporteditorform_test_file
