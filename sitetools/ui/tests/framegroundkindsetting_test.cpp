/*
 * Tests the frame that edits a list of ground areas through a point table, a mouse input area and
 * a preview. Points pass both ways between table and mouse area, and the frame stores the current
 * area in the list when another is chosen or Ok is pressed. The fixture plays the dialog: it
 * supplies the list, receives the finish result and draws the preview. The last suite checks the
 * layout in two editions.
 */
#include "sitetools/ui/framegroundkindsetting.h"

#include "cadview/caddrawer.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/tests/recordingsink.h"
#include "core/ui/colorpanel.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/previewbox.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/uigrab.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/stdcontrols.h"
#include "model/site.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "roofplan/yane.h"
#include "sitetools/groundkindsetting.h"
#include "sitetools/ui/framemouseinputshape.h"
#include "sitetools/ui/gridshape.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

namespace sitetools_ui_framegroundkindsetting_test_file {

namespace {

using namespace Cad::SettingView;

// Handling one event can post others, such as layout and paint, so several rounds are run before
// sizes or visibility are read.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The dialog side: draws the current area as a site seen from above.
struct TPreviewOwner {
    // Not owned. It must be set before the first paint, because Draw reads the current area
    // through it.
    TFrameGroundKindSetting* frame = nullptr;
    // 0 until the frame finishes, then 1 for Ok or 2 for Cancel.
    int finished = 0;
    // Counts the preview's draw calls, so a test can tell an empty preview from a drawn one.
    int drawn = 0;
    void Finish(int result) { finished = result; }
    void Draw(TCadDrawer& drawer) {
        ++drawn;
        // Asks the frame and not the list, so edits that are not stored yet appear in the preview.
        const TGroundKind area = frame->GetCurrent();
        Tsikiti site;
        site.Outline = area.Points;
        site.SetX(area.X);
        site.SetY(area.Y);
        site.SetAngle(area.Direction);
        site.SetColor(area.Color);
        site.SetIsOwnColor(area.IndividualColor);
        TViewInfo view;
        view.SetDirection(0.0);
        view.SetElevation(90.0);
        view.SetWindow(0.0, 0.0, 60.0);
        drawer.SetView(view);
        drawer.FitViewToRect();
        drawer.DrawSite(site, TDrawFlags{});
    }
};

class GroundKindFrame : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalUnitConverter().SetMetric();
        events_.SetOnFinish(&TPreviewOwner::Finish);
        events_.SetOnDrawImage(&TPreviewOwner::Draw);
        owner_.frame = &frame_;
        frame_.SetAccess(&list_);
        frame_.SetEvents(&events_);
        frame_.SetNameBase("Site");
        frame_.SetPlanErrorMessage("no roof");
        // Reads answer_ when the dialog is asked for, so a test can set the name after SetUp.
        frame_.AskNameDialog = [this](const std::string&, const std::string&,
                                      const std::vector<std::string>&) { return answer_; };
    }
    // The converter is global, and one test switches it to feet.
    void TearDown() override { ResetGlobalUnitConverter(); }
    // The list must be filled before Load reads it. Settling afterwards gives the widgets their
    // final size, which the pixel positions of the clicks depend on.
    void Show(std::vector<TGroundKind> areas) {
        list_.Items = std::move(areas);
        frame_.Load();
        frame_.show();
        Settle();
    }
    TFrameInputCommon& Input() { return *frame_.FrameMouseInput->FrameInputCommon; }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&Input(), button, Qt::NoModifier, QPoint(x, y));
    }
    // Column first, then row, the opposite of Qt's own order in setCurrentCell and item.
    std::string Cell(int col, int row) const { return frame_.StringGridInput->Cells(col, row); }
    // Types into a data cell through its editor and commits with Enter.
    void Type(int col, int row, const char* text) {
        TStringGrid* grid = frame_.StringGridInput;
        grid->setCurrentCell(row, col);
        grid->editItem(grid->item(row, col));
        // The grid's cell editor is a line edit inside the viewport. One closed earlier can still
        // be a hidden child, hence the search for a visible one.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible()) {
                editor = e;
            }
        }
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }
    static TGroundKind Area(const std::string& name, std::vector<TPoint2> points) {
        TGroundKind area;
        area.Name = name;
        area.Points = std::move(points);
        return area;
    }

    TRecordingSink messages_;
    TGroundKindList list_;
    TPreviewOwner owner_;
    // Takes the address of owner_ and so comes after it.
    TEditableEvents<TPreviewOwner> events_{&owner_};
    // Declared after the list, the owner and the events, so it is destroyed before them and its
    // pointers to them stay valid to the end.
    TFrameGroundKindSetting frame_{nullptr};
    std::string answer_;
};

TEST_F(GroundKindFrame, FourClicksAndAClosingClickGiveAnOutlineTheCheckTakes) {
    Show({Area("Site-001", {})});
    frame_.ButtonMouseInput->click();
    Settle();
    ASSERT_TRUE(frame_.FrameMouseInput->isVisible());
    EXPECT_EQ(frame_.ButtonMouseInput->text().toStdString(), "Close");
    // 280 pixels across 60 m: the area's centre is at (140, 140).
    Click(70, 70);
    Click(210, 70);
    EXPECT_TRUE(frame_.FrameMouseInput->RubberLineShown());
    Click(210, 210);
    Click(70, 210);
    EXPECT_FALSE(Input().Closed);
    // One pixel away from the first point, this click closes the outline instead of adding a fifth
    // point.
    Click(71, 71);
    EXPECT_TRUE(Input().Closed);
    EXPECT_EQ(Input().Points.size(), 4u);
    // Pixel 70 is 70 left of the centre: -70 * 60 / 280 = -15. Pixel y grows downwards, so the
    // same 70 gives +15 for Y.
    EXPECT_EQ(Cell(1, 1), "-15.000");
    EXPECT_EQ(Cell(2, 1), "15.000");
    EXPECT_EQ(Cell(1, 3), "15.000");
    EXPECT_EQ(Cell(2, 3), "-15.000");
    EXPECT_EQ(Cell(1, 5), "");
    EXPECT_TRUE(frame_.GridShape().Check().IsOk());
    // The next left click starts a new outline.
    Click(140, 140);
    // The old outline is dropped from the table too, so row 2 is empty again.
    EXPECT_EQ(Input().Points.size(), 1u);
    EXPECT_FALSE(Input().Closed);
    EXPECT_EQ(Cell(1, 2), "");
}

TEST_F(GroundKindFrame, ThirtyPointsRestartAndRightClicksReopenThenDrop) {
    Show({Area("Site-001", {})});
    frame_.ButtonMouseInput->click();
    Settle();
    for (int i = 0; i < 30; ++i) {
        // Steps of 8 pixels with y alternating between 40 and 60 keep each click away from the
        // first point, which would close the outline. The last x is 10 + 8 * 29 = 242, still
        // inside the 280 pixels.
        Click(10 + 8 * i, i % 2 == 0 ? 40 : 60);
    }
    EXPECT_EQ(Input().Points.size(), 30u);
    // With all 30 rows of the table used there is no next point, so no line follows the mouse.
    EXPECT_FALSE(frame_.FrameMouseInput->RubberLineShown());
    EXPECT_FALSE(Cell(1, 30).empty());
    // Click 31 does not extend the outline but starts a new one.
    Click(200, 200);
    EXPECT_EQ(Input().Points.size(), 1u);
    EXPECT_EQ(Cell(1, 2), "");

    Click(200, 100);
    Click(100, 100);
    Click(201, 201);
    ASSERT_TRUE(Input().Closed);
    // The first right click only reopens the closed outline and keeps its three points; the second
    // removes the last point, and its table row with it.
    Click(50, 50, Qt::RightButton);
    EXPECT_FALSE(Input().Closed);
    EXPECT_EQ(Input().Points.size(), 3u);
    Click(50, 50, Qt::RightButton);
    EXPECT_EQ(Input().Points.size(), 2u);
    EXPECT_EQ(Cell(1, 3), "");
}

TEST_F(GroundKindFrame, TheSizeEditTakesZeroPointOneRefusesTwentyThousand) {
    Show({Area("Site-001", {{-10, -10}, {10, -10}, {0, 10}})});
    TFrameMouseInputShape& mouse = *frame_.FrameMouseInput;
    EXPECT_DOUBLE_EQ(mouse.Scale(), 30.0); // 1.5 x twice the widest reach
    // Calls the change handler itself after setting the text, as a user's typing would lead to it.
    const auto type = [&](const char* text) {
        mouse.EditScale->setText(QString::fromUtf8(text));
        mouse.EditScaleChange();
    };
    // Refused text is shown by the edit's background colour alone, so the palette is what tells.
    const auto yellow = [&] {
        return FromQColor(mouse.EditScale->palette().color(QPalette::Base)) == InputErrorColor;
    };
    type("20000");
    EXPECT_TRUE(yellow());
    EXPECT_DOUBLE_EQ(mouse.Scale(), 30.0);
    // While typing, a refused text stays in the edit and the size stays 30. Leaving the edit puts
    // the last accepted size back.
    mouse.EditScaleExit();
    EXPECT_EQ(mouse.EditScale->text().toStdString(), "30.000");
    type("0.1");
    EXPECT_FALSE(yellow());
    EXPECT_DOUBLE_EQ(mouse.Scale(), 0.1);
    // The size changes the pixels, not the table.
    type("60");
    EXPECT_EQ(Cell(1, 1), "-10.000");
    EXPECT_EQ(Cell(2, 3), "10.000");
    // The expected pixel of the third point (0, 10), worked out with the new size. A point left at
    // its old pixel would now stand for a different place.
    TPoint top;
    Input().ModelToScreen(0.0f, 10.0f, top, false);
    ASSERT_EQ(Input().Points.size(), 3u);
    EXPECT_EQ(Input().Points[2].x, top.x);
    EXPECT_EQ(Input().Points[2].y, top.y);
    // A size of 60 reaches 30 to each side of the centre.
    EXPECT_EQ(mouse.LabelXMax->text().toStdString(), "30.000");
    EXPECT_EQ(mouse.LabelYMin->text().toStdString(), "-30.000");
}

TEST_F(GroundKindFrame, FeetShowInTheTableAndTheMousePointsStayInPlace) {
    GlobalUnitConverter().SetImperial();
    // Areas are held in metres even with feet on display: 3.048 m is 10 ft and 6.096 m is 20 ft.
    Show({Area("Site-001", {{-3.048, 0}, {3.048, 0}, {0, 6.096}})});
    EXPECT_EQ(Cell(1, 0), "X[ft]");
    EXPECT_EQ(Cell(2, 0), "Y[ft]");
    EXPECT_TRUE(frame_.LabeledEditX->EditLabel()->text().isEmpty());
    EXPECT_EQ(Cell(1, 2), GlobalUnitConverter().LengthToString(3.048));
    TPoint expected;
    // Takes the metre value. If the mouse area read the table's feet as metres, the point would
    // land elsewhere.
    Input().ModelToScreen(0.0f, 6.096f, expected, false);
    ASSERT_EQ(Input().Points.size(), 3u);
    EXPECT_EQ(Input().Points[2].x, expected.x);
    EXPECT_EQ(Input().Points[2].y, expected.y);
}

TEST_F(GroundKindFrame, TypedCellsAreKeptValid) {
    Show({Area("Site-001", {{0, 0}, {5, 0}, {5, 5}})});
    // Text that is no number and a number out of range both put the cell's former value back.
    Type(1, 1, "abc");
    EXPECT_EQ(Cell(1, 1), "0.000");
    Type(1, 1, "20000");
    EXPECT_EQ(Cell(1, 1), "0.000");
    Type(2, 4, "1.5");
    EXPECT_EQ(Cell(2, 4), "1.500");
    // A row with only Y is no point: the mouse frame still has three.
    EXPECT_EQ(Input().Points.size(), 3u);
    // X completes row 4, which makes it the fourth point.
    Type(1, 4, "-2");
    EXPECT_EQ(Input().Points.size(), 4u);
    // Emptying a cell is allowed, unlike typing a wrong value, and takes the point away again.
    Type(1, 4, "");
    EXPECT_EQ(Cell(1, 4), "");
    EXPECT_EQ(Input().Points.size(), 3u);

    // Paste: clipped to the table, non-numbers fall back.
    frame_.StringGridInput->setCurrentCell(29, 1);
    // Pasted at row 29, column 1, so only rows 29 and 30 and columns 1 and 2 have room: the 3 and
    // the line "5,6" are dropped. The x falls back to the empty text its cell had.
    QApplication::clipboard()->setText(QStringLiteral("1,2,3\nx,4\n5,6\n"));
    frame_.GridShape().Paste();
    EXPECT_EQ(Cell(1, 29), "1.000");
    EXPECT_EQ(Cell(2, 29), "2.000");
    EXPECT_EQ(Cell(1, 30), "");
    EXPECT_EQ(Cell(2, 30), "4.000");
    // Ctrl+V in the grid pastes the same way.
    frame_.StringGridInput->setCurrentCell(6, 1);
    QApplication::clipboard()->setText(QStringLiteral("8,9"));
    QTest::keyClick(frame_.StringGridInput, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 6), "8.000");
    EXPECT_EQ(Cell(2, 6), "9.000");
    // A menu action with the cell editor open commits the edited cell first.
    Type(2, 30, "");
    // Row 30 has just been emptied, because text in the last row would make InsertRow ask a
    // question.
    frame_.StringGridInput->setCurrentCell(7, 1);
    frame_.StringGridInput->editItem(frame_.StringGridInput->item(7, 1));
    for (QLineEdit* e : frame_.StringGridInput->viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible()) {
            // Typed but not committed. If InsertRow did not commit it first, the 3 could not move
            // down to row 8 with its row.
            e->setText(QStringLiteral("3"));
        }
    }
    frame_.GridShape().InsertRow();
    EXPECT_TRUE(messages_.Shown().empty());
    EXPECT_EQ(Cell(1, 7), "");
    EXPECT_EQ(Cell(1, 8), "3.000");
    EXPECT_EQ(Cell(1, 6), "8.000");
}

TEST_F(GroundKindFrame, InsertAsksOnlyWhenTheLastRowHoldsText) {
    Show({Area("Site-001", {{0, 0}, {5, 0}, {5, 5}})});
    // InsertRow works at the current cell, so the new empty row becomes row 1 and the first point
    // moves to row 2.
    frame_.StringGridInput->setCurrentCell(1, 1);
    frame_.GridShape().InsertRow();
    EXPECT_TRUE(messages_.Shown().empty());
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "0.000");
    // A further insert would push this row off the end of the table.
    Type(2, 30, "7");
    // The answer has to be waiting before InsertRow asks. With No the table stays as it was.
    messages_.Answer(Message::mrNo);
    frame_.StringGridInput->setCurrentCell(1, 1);
    frame_.GridShape().InsertRow();
    ASSERT_EQ(messages_.Shown().size(), 1u);
    EXPECT_EQ(Cell(1, 2), "0.000");
    EXPECT_EQ(Cell(2, 30), "7.000");
    // Removes the empty row 1, so the first point moves back up from row 2.
    frame_.GridShape().DeleteRow();
    EXPECT_EQ(Cell(1, 1), "0.000");
}

TEST_F(GroundKindFrame, PlanInputWithoutRoofLeavesThePreviewEmpty) {
    Show({Area("Site-001", {{0, 0}, {5, 0}, {5, 5}})});
    int drawn = owner_.drawn;
    // Grabbing a widget paints it at once, so the draw count can be compared without waiting for
    // events.
    frame_.PaintBoxImage->grab();
    EXPECT_EQ(owner_.drawn, drawn + 1);
    frame_.RadioButtonPlanInput->click();
    EXPECT_FALSE(frame_.StringGridInput->isVisible());
    EXPECT_TRUE(frame_.ButtonPlanSetting->isEnabled());
    drawn = owner_.drawn;
    frame_.PaintBoxImage->grab();
    // With plan input chosen and no roof in the plan, the owner is not even asked to draw.
    EXPECT_EQ(owner_.drawn, drawn);
    frame_.ButtonOk->click();
    // Ok is refused: no finish result arrives, and the text given to SetPlanErrorMessage is shown.
    EXPECT_EQ(owner_.finished, 0);
    EXPECT_EQ(messages_.Shown().back().text, "no roof");
    // Adds the roof to the frame's own plan, after which the same press of Ok goes through and
    // stores the area.
    frame_.GetPlan()->AddItem(std::make_unique<TYane>());
    frame_.ButtonOk->click();
    EXPECT_EQ(owner_.finished, 1);
    EXPECT_TRUE(list_.Items[0].PlanInput);
}

TEST_F(GroundKindFrame, EditsReachTheStoredArea) {
    Show({Area("Site-001", {{0, 0}, {5, 0}, {5, 5}}), Area("Site-002", {{0, 0}, {1, 0}, {1, 1}})});
    // 10000 itself is still accepted; 10000.01 on the next edit is already too large.
    frame_.LabeledEditX->setText(QStringLiteral("10000"));
    EXPECT_NE(FromQColor(frame_.LabeledEditX->palette().color(QPalette::Base)), InputErrorColor);
    frame_.LabeledEditY->setText(QStringLiteral("10000.01"));
    EXPECT_EQ(FromQColor(frame_.LabeledEditY->palette().color(QPalette::Base)), InputErrorColor);
    frame_.JvSpinEditDirection->setText(QStringLiteral("400"));
    // Leaving the edit brings the angle into one turn: 400 - 360 = 40.
    frame_.JvSpinEditDirectionExit();
    EXPECT_EQ(frame_.JvSpinEditDirection->text().toStdString(), "40");
    frame_.CheckBoxColor->setChecked(true);
    // Replaces the colour dialog and must be set before the click handler runs.
    frame_.ChooseColor = [](TColor) { return TColor(0x0000FF); };
    frame_.PanelSelectColorClick();
    frame_.CheckBoxDisplayName->setChecked(true);
    frame_.ComboBoxSelect->setCurrentIndex(1);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the test sends it.
    // Changing the area is what stores the first one.
    emit frame_.ComboBoxSelect->activated(1);
    EXPECT_EQ(frame_.GetCurrentIndex(), 1);
    const TGroundKind& stored = list_.Items[0];
    EXPECT_EQ(stored.X, 10000.0);
    EXPECT_EQ(stored.Y, 0.0); // the edit's refused text was not taken
    EXPECT_EQ(stored.Direction, 40.0);
    EXPECT_TRUE(stored.IndividualColor);
    EXPECT_EQ(stored.Color, 0x0000FFu);
    EXPECT_TRUE(stored.DisplayName);
    // The table now shows the second area, whose second point has x = 1.
    EXPECT_EQ(frame_.StringGridInput->Cells(1, 2), "1.000");

    // Rename, then Cancel: the stored name stays.
    answer_ = "Yard";
    // The new name appears in the combo box at once, but reaches the list only if the area is
    // stored, which Cancel does not do.
    frame_.ButtonEditName->click();
    EXPECT_EQ(frame_.ComboBoxSelect->currentText().toStdString(), "Yard");
    frame_.ButtonCancel->click();
    EXPECT_EQ(owner_.finished, 2);
    EXPECT_EQ(list_.Items[1].Name, "Site-002");
}

// Both editions: every text fits its control, and the frame with a drawn
// outline is grabbed (to look at).
class GroundKindFrameEdition : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        GlobalUnitConverter().SetMetric();
        // Kept so that TearDown can give the following tests the locale they started with.
        locale_ = Platform::ActiveLocale();
        Platform::SetActiveLocale(GetParam());
        if (std::string(GetParam()) != "JPN") {
            namespace fs = std::filesystem;
            // The process id in the folder name keeps test processes that run at the same time
            // apart.
            root_ = (fs::temp_directory_path() / ("vsm_groundkind_" + std::to_string(::getpid())))
                        .string();
            fs::create_directories(root_ + "/Lang");
            fs::copy_file(std::string(VSM_SHARED_DATA_DIR) + "/Lang/default.ini",
                          root_ + "/Lang/default.ini", fs::copy_options::overwrite_existing);
            // Cached contents of ini files are dropped before the new translation table reads from
            // the temporary folder.
            Platform::Ini::FlushProfileCache();
            Translation::ResetTransString(std::make_unique<Translation::TTransString>(root_, true));
            Platform::SetActiveLocale(GetParam());
        }
    }
    void TearDown() override {
        ResetGlobalUnitConverter();
        Translation::ResetTransString();
        Platform::Ini::FlushProfileCache();
        Platform::SetActiveLocale(locale_);
        // root_ stays empty for JPN, which creates no folder, so nothing is removed then.
        if (!root_.empty()) {
            std::filesystem::remove_all(root_);
        }
    }
    std::string locale_;
    std::string root_;
};

TEST_P(GroundKindFrameEdition, TextsFitAndTheOutlineIsDrawn) {
    TGroundKindList list;
    TPreviewOwner owner;
    TEditableEvents<TPreviewOwner> events(&owner);
    events.SetOnDrawImage(&TPreviewOwner::Draw);
    TFrameGroundKindSetting frame(nullptr);
    // Set before show, since the first paint already calls Draw, which uses this pointer.
    owner.frame = &frame;
    TGroundKind area;
    area.Name = "Site-001";
    list.Items = {area};
    frame.SetAccess(&list);
    frame.SetEvents(&events);
    frame.Load();
    frame.show();
    frame.ButtonMouseInputClick();
    Settle();
    TFrameInputCommon& input = *frame.FrameMouseInput->FrameInputCommon;
    // The sixth click is one pixel from the first and closes the outline, which leaves five
    // points.
    for (const QPoint& p : {QPoint(60, 80), QPoint(220, 60), QPoint(240, 200), QPoint(130, 240),
                            QPoint(50, 190), QPoint(61, 81)}) {
        QTest::mouseClick(&input, Qt::LeftButton, Qt::NoModifier, p);
    }
    EXPECT_TRUE(input.Closed);
    EXPECT_TRUE(frame.GridShape().Check().IsOk());
    // The fifth click has x = 50: (50 - 140) * 60 / 280 = -19.286.
    EXPECT_EQ(frame.StringGridInput->Cells(1, 5), "-19.286");
    QTest::mouseMove(&input, QPoint(150, 150));
    Settle();
    std::vector<std::string> clipped;
    for (QWidget* w : frame.findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) {
            continue;
        }
        // A label or button narrower than its size hint cannot show its whole text. Names are
        // collected, so the check comes once, after the loop.
        if (w->sizeHint().width() > w->width()) {
            clipped.push_back(w->objectName().toStdString());
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(clipped.empty()) << clipped.front();
    // No two visible texts of one parent overlap.
    std::vector<std::string> overlapping;
    for (QWidget* parent : frame.findChildren<QWidget*>()) {
        std::vector<QWidget*> texts;
        // Direct children only: geometry() is relative to the parent, so rectangles can be
        // compared only between widgets of the same parent.
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() &&
                (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                 qobject_cast<QLineEdit*>(w))) {
                texts.push_back(w);
            }
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 looks at each pair once and does not compare a widget with itself.
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (texts[i]->geometry().intersects(texts[j]->geometry())) {
                    overlapping.push_back(texts[i]->objectName().toStdString() + "/" +
                                          texts[j]->objectName().toStdString());
                }
            }
        }
    }
    EXPECT_TRUE(overlapping.empty()) << overlapping.front();
    // This width is required outside the Japanese edition only; there the first half already makes
    // the check pass.
    EXPECT_TRUE(Platform::IsJapaneseEdition() ||
                frame.ButtonPlanSetting->width() >= frame.ButtonPlanSetting->sizeHint().width());
    UiGrab::Save(
        frame.grab(),
        QStringLiteral("framegroundkindsetting_%1.png").arg(QString::fromUtf8(GetParam())));
}

// Each value runs the test once with its own SetUp and TearDown, so the two editions do not share
// translations.
INSTANTIATE_TEST_SUITE_P(Editions, GroundKindFrameEdition, ::testing::Values("JPN", "USA"));

} // namespace

} // namespace sitetools_ui_framegroundkindsetting_test_file
