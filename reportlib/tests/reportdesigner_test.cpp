/*
 * Drives the report editor with mouse and key events, commands and inspector cells, and checks the
 * report behind it. The fixture builds a page of three objects, and the window edits that same
 * report, so the tests read results straight from it. A fake host answers the requests for
 * pictures and facility data from strings that outlive the calls. Changes to the template come
 * before Open; Centre, Click and Drag come after it, because they go through the open window.
 */
#include "reportlib/engine/reportmodel.h"
#include "reportlib/reporteditorform.h"
#include "reportlib/tests/fakehost.h"
#include "reportlib/ui/designsurface.h"
#include "reportlib/ui/pagesettingsdialog.h"
#include "reportlib/ui/reportdesigner.h"
#include "reportlib/ui/reporteditorwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace reportlib_reportdesigner_test_file {

using namespace Report::Custom;
using namespace Report::Engine;
using namespace Report::Ui;
using namespace ReportlibTests;

// Holds the bytes behind the latest image reply, which carries just a pointer and a length. The
// next image request overwrites them, so a reply has to be used before another is asked for.
std::string gGraph;
// Its address is the owner given to RegisterAll and repeated in the replies that carry data.
int gOwner = 0;

// The painter is ended before the bytes are read, because the recording is complete only then. The
// bounding rectangle is set by hand so that the frame is w x h whatever the strokes cover.
std::string DesignerGraph(int w, int h) {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, w, h), QColor(20, 60, 200));
    painter.drawLine(0, h, w, 0);
    painter.end();
    picture.setBoundingRect(QRect(0, 0, w, h));
    return std::string(picture.data(), picture.size());
}

// The facility reply points into this string, so it has to outlive the call. Its name is the text
// the opening test expects in the empty memo.
const std::string gFacility = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Facility>"
                              "<FacilityName>A邸</FacilityName></Facility>";

// Sends the event directly, so the widget has handled it when this returns. On a release the left
// button is the one that changed but is no longer held, hence the empty set of buttons.
void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = {}) {
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

class ReportDesignerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHost();
        RegisterAll(&gOwner);
        // The first two numbers of an image request are taken as the size of the graph. Requests
        // other than "facility" and "image" get a status reply without data or owner.
        Host().Respond = [](const std::string& which, const std::vector<int32_t>& a) {
            if (which == "facility") {
                return ReportObject{const_cast<char*>(gFacility.data()),
                                    static_cast<int32_t>(gFacility.size()), 0, &gOwner};
            }
            if (which != "image") {
                return ReportObject{nullptr, 0, StatusKind, nullptr};
            }
            gGraph = DesignerGraph(a[0], a[1]);
            return ReportObject{const_cast<char*>(gGraph.data()),
                                static_cast<int32_t>(gGraph.size()), 0, &gOwner};
        };
        // A template as stored: a bound picture without its graphic and a
        // text pair whose value is empty.
        TReportPage& page = report_.Pages[0];
        // The order of adding fixes the indexes the tests use: 0 is this picture, 1 the memo to be
        // filled, 2 the caption.
        TReportObject& picture = AddPicture(report_, page);
        picture.TagStr = "0,1,0,0,0,0,-1,-1";
        picture.Left = 40;
        picture.Top = 120;
        picture.Width = 600;
        picture.Height = 400;
        TReportObject& value = AddMemo(report_, page);
        value.TagStr = "11,0,0,-1,-1,-1,-1,-1";
        value.Left = 190;
        value.Top = 40;
        value.Width = 200;
        value.Height = 30;
        value.Font.Size = 14;
        TReportObject& caption = AddMemo(report_, page);
        caption.TagStr = "User";
        caption.Text = "物件名";
        caption.Left = 40;
        caption.Top = 40;
        caption.Width = 150;
        caption.Height = 30;
        caption.Font.Size = 14;
        caption.Frame = AllFrameSides;
    }
    // Runs before the fixture's members are destroyed, so the window still exists while the host
    // is reset.
    void TearDown() override { ResetHost(); }

    // Opens the editor the way the editor mode shows it.
    TReportEditorWindow& Open() {
        window_ = std::make_unique<TReportEditorWindow>(report_, nullptr);
        window_->Designer().resize(1000, 760);
        window_->Designer().show();
        // Lets the queued show and layout events run, so that the geometry is settled before a
        // test turns page positions into surface positions.
        QApplication::processEvents();
        return *window_;
    }
    // Reads the object's present box and goes through ToSurface, so the result follows the zoom
    // but is out of date once the object has moved.
    QPointF Centre(const TReportObject& o) {
        return window_->Designer().Surface()->ToSurface(
            QPointF(o.Left + o.Width / 2, o.Top + o.Height / 2));
    }
    void Click(QPointF at, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* s = window_->Designer().Surface();
        Mouse(s, QEvent::MouseButtonPress, at, modifiers);
        Mouse(s, QEvent::MouseButtonRelease, at, modifiers);
    }
    // Two moves lie between press and release, so a drag that recorded an undo step for each move
    // would need more than one undo to put the object back.
    void Drag(QPointF from, QPointF to) {
        QWidget* s = window_->Designer().Surface();
        Mouse(s, QEvent::MouseButtonPress, from);
        Mouse(s, QEvent::MouseMove, (from + to) / 2);
        Mouse(s, QEvent::MouseMove, to);
        Mouse(s, QEvent::MouseButtonRelease, to);
    }

    // Declared before the window so that it is destroyed after it: the window works on this
    // report, not on a copy.
    TReport report_ = TReport::New();
    std::unique_ptr<TReportEditorWindow> window_;
};

TEST_F(ReportDesignerTest, TheEditorOpensFilledAndTheInspectorSetsASizeThatUndoRestores) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    EXPECT_EQ(d.windowTitle().toStdString(), "統合レポート編集[*]");
    const TReportPage& page = report_.Pages[0];
    EXPECT_EQ(page.Objects[0].Graphic.Kind, TGraphicKind::Recorded);
    EXPECT_EQ(page.Objects[1].Text, "A邸");
    EXPECT_FALSE(d.Modified());

    Click(Centre(page.Objects[0]));
    auto* grid = d.findChild<QTableWidget*>("InspectorGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isEnabled());
    // Rows 2 and 3 are width and height, with the values in column 1. At about 37.8 units a
    // centimetre, the height of 400 units reads 10.58.
    EXPECT_EQ(grid->item(2, 1)->text().toStdString(), FormatCm(600));
    EXPECT_EQ(grid->item(3, 1)->text(), "10.58");
    grid->setCurrentCell(3, 1);
    grid->item(3, 1)->setText("5");
    grid->setCurrentCell(0, 1);
    // A bound picture keeps whole units.
    EXPECT_EQ(page.Objects[0].Height, std::trunc(CmToPixels(5)));
    EXPECT_EQ(grid->item(3, 1)->text(), "5.00");
    EXPECT_TRUE(d.Modified());
    // Saves a picture of the editor only when the variable names a file; the checks do not depend
    // on it.
    if (const char* save = std::getenv("VSM_REPORT_EDITOR_PNG")) {
        QApplication::processEvents();
        d.grab().save(QString::fromLocal8Bit(save));
    }
    d.RunCommand("UndoCmd");
    // Reached through report_ afresh, since a reference taken before an undo need not outlive it.
    EXPECT_EQ(report_.Pages[0].Objects[0].Height, 400);
    EXPECT_EQ(grid->item(3, 1)->text(), "10.58");
    d.SetModified(false);
}

TEST_F(ReportDesignerTest, ADragMovesOneStepThatUndoPutsBackAndRefills) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    const TReportObject& picture = report_.Pages[0].Objects[0];
    const QPointF from = Centre(picture);
    Drag(from, from + QPointF(50, 30));
    // The drag is given in surface pixels and the object's place in layout units, hence the
    // division: at a zoom of 0.5, 50 pixels would be 100 units.
    EXPECT_NEAR(picture.Left, 40 + 50 / d.Zoom(), 1);
    EXPECT_NEAR(picture.Top, 120 + 30 / d.Zoom(), 1);
    EXPECT_TRUE(d.Modified());
    // Counted after the drag and before the undo, so that a higher number below can only come from
    // the undo asking the host for the picture again.
    const std::size_t requests = Host().ImageRequests.size();
    d.RunCommand("UndoCmd");
    EXPECT_EQ(report_.Pages[0].Objects[0].Left, 40);
    EXPECT_EQ(report_.Pages[0].Objects[0].Top, 120);
    EXPECT_GT(Host().ImageRequests.size(), requests);
    EXPECT_EQ(report_.Pages[0].Objects[0].Graphic.Kind, TGraphicKind::Recorded);
    d.RunCommand("UndoCmd"); // nothing left: no change
    EXPECT_EQ(report_.Pages[0].Objects[0].Left, 40);
    d.SetModified(false);
}

TEST_F(ReportDesignerTest, AResizeHandleHonoursTheSizeRestriction) {
    // Set before the editor opens; index 2 is the caption.
    report_.Pages[0].Objects[2].Restrictions = rfDontSize;
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    TDesignSurface* s = d.Surface();
    const TReportObject& caption = report_.Pages[0].Objects[2];
    Click(Centre(caption));
    // The selection holds indexes into the page's objects. The caption has to be selected before
    // its handles are tried.
    ASSERT_EQ(d.Selection(), (std::vector<std::size_t>{2}));
    const QPointF corner =
        s->ToSurface(QPointF(caption.Left + caption.Width, caption.Top + caption.Height));
    // Handle 4 is the bottom right corner, so the drags below pull at the size and not at the
    // body.
    EXPECT_EQ(s->HandleAt(corner), 4);
    Drag(corner, corner + QPointF(40, 40));
    EXPECT_EQ(caption.Width, 150);
    EXPECT_EQ(caption.Height, 30);
    EXPECT_FALSE(d.Modified());

    // Lifted while the editor is open, so the surface has to look at the restriction when the drag
    // happens and not keep what it saw on opening.
    report_.Pages[0].Objects[2].Restrictions = 0;
    // The old corner is still right because the refused drag left the box as it was.
    Drag(corner, corner + QPointF(40, 20));
    EXPECT_NEAR(caption.Width, 150 + 40 / d.Zoom(), 1);
    EXPECT_NEAR(caption.Height, 30 + 20 / d.Zoom(), 1);
    EXPECT_EQ(caption.Left, 40);
    d.SetModified(false);
}

TEST_F(ReportDesignerTest, ClicksSelectShiftTogglesABandSelectsAndKeysNudgeAndDelete) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    TDesignSurface* s = d.Surface();
    const auto& objects = report_.Pages[0].Objects;
    Click(Centre(objects[1]));
    Click(Centre(objects[2]), Qt::ShiftModifier);
    EXPECT_EQ(d.Selection(), (std::vector<std::size_t>{1, 2}));
    auto* grid = d.findChild<QTableWidget*>("InspectorGrid");
    // With two objects selected, this row has no single value to show.
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    Click(Centre(objects[2]), Qt::ShiftModifier);
    EXPECT_EQ(d.Selection(), (std::vector<std::size_t>{1}));
    // A band over the two memos of the top row.
    Drag(s->ToSurface(QPointF(20, 20)), s->ToSurface(QPointF(420, 60)));
    // The band ends at 60 while the memos reach down to 70, so touching an object is enough to
    // select it. The picture starts at 120 and stays out.
    EXPECT_EQ(d.Selection(), (std::vector<std::size_t>{1, 2}));
    s->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(s, &right);
    // An arrow key moves the whole selection by one layout unit: 190 becomes 191 and 40 becomes
    // 41.
    EXPECT_EQ(objects[1].Left, 191);
    EXPECT_EQ(objects[2].Left, 41);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(s, &del);
    EXPECT_EQ(report_.Pages[0].Objects.size(), 1u);
    d.RunCommand("UndoCmd");
    // Both memos went with one key press, and one undo brings both back.
    EXPECT_EQ(report_.Pages[0].Objects.size(), 3u);
    // The zoom is held between 0.25 and 4: 8 is cut to 4 and 0.1 raised to 0.25.
    d.SetZoom(8);
    EXPECT_EQ(d.Zoom(), 4.0);
    d.SetZoom(0.1);
    EXPECT_EQ(d.Zoom(), 0.25);
    d.SetModified(false);
}

// The inspector's labels are read-only: Tab, Shift+Tab, Left and Home never
// stop on one, and a key typed on one (clicked) goes into its row's value.
TEST_F(ReportDesignerTest, TheInspectorsKeysPassItsLabels) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    Click(Centre(report_.Pages[0].Objects[1]));
    auto* grid = d.findChild<QTableWidget*>("InspectorGrid");
    ASSERT_NE(grid, nullptr);
    // Keys go to whichever widget has the focus, not always to the grid: typing opens an editor in
    // the cell, and the Return that follows has to reach that editor.
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                          const QString& text = QString()) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QApplication::processEvents();
    };
    struct TCase {
        int row;
        int key;
        int toRow;
    };
    const int last = grid->rowCount() - 1;
    // Tab and Shift+Tab step through the rows and wrap at both ends. Left, Home and End stay in
    // their row, where the value column is the only stop.
    const TCase cases[] = {
        {0, Qt::Key_Tab, 1},        {last, Qt::Key_Tab, 0}, {1, Qt::Key_Backtab, 0},
        {0, Qt::Key_Backtab, last}, {1, Qt::Key_Left, 1},   {1, Qt::Key_Home, 1},
        {1, Qt::Key_Down, 2},       {1, Qt::Key_End, 1},
    };
    for (const TCase& t : cases) {
        grid->setFocus();
        // Each case starts from its own cell, so no case relies on where the last one ended.
        grid->setCurrentCell(t.row, 1);
        press(t.key, t.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(grid->currentRow(), t.toRow) << t.row << " " << t.key;
        EXPECT_EQ(grid->currentColumn(), 1) << t.row << " " << t.key;
    }
    // Kept so that the key typed on the label can be shown to change the value beside it and not
    // the label.
    const QString label = grid->item(1, 0)->text();
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    press(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(grid->item(1, 1)->text(), "7");
    EXPECT_EQ(grid->item(1, 0)->text(), label);
    d.SetModified(false);
}

TEST_F(ReportDesignerTest, ThePopupKeepsItsSixItemsAndPagesHaveTabs) {
    // Added before the editor opens, which then has to make a tab for each of the two pages.
    AppendPage(report_);
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    EXPECT_EQ(d.PageTabs()->count(), 2);
    d.Events().Popup();
    // Compares whole lists, so an extra item or another order fails as well as a missing one.
    EXPECT_EQ(d.PopupItems(),
              (std::vector<std::string>{"CutMI1", "CopyMI1", "PasteMI1", "DeleteMI1",
                                        "BringtoFrontMI1", "SendtoBackMI1"}));
    EXPECT_FALSE(d.Menu("ReportMenu")->menuAction()->isVisible());
    EXPECT_TRUE(d.Bar("ButtonTB")->isVisible());
    d.PageTabs()->setCurrentIndex(1);
    EXPECT_EQ(d.CurrentPage(), 1u);
    if (const char* save = std::getenv("VSM_REPORT_EDITOR2_PNG")) {
        // Goes back to the first page, where the memo to be clicked lies.
        d.PageTabs()->setCurrentIndex(0);
        Click(Centre(report_.Pages[0].Objects[1]));
        QApplication::processEvents();
        d.grab().save(QString::fromLocal8Bit(save));
    }
}

// Separators of the menus and pop-ups are plain lines, never items that read "-".
TEST_F(ReportDesignerTest, MenuSeparatorsArePlainLines) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    int separators = 0;
    for (QMenu* menu : {d.Menu("FileMenu"), d.Menu("EditMenu"), d.Menu("ViewMenu"),
                        d.PopupMenu(), d.TabPopupMenu()}) {
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            EXPECT_FALSE(action->text() == QStringLiteral("-")) << action->objectName().toStdString();
            if (action->isSeparator()) {
                ++separators;
                EXPECT_TRUE(action->text().isEmpty()) << action->objectName().toStdString();
            }
        }
    }
    // Without this count the loop would also pass on menus that hold no separators.
    EXPECT_GE(separators, 5);
}

TEST_F(ReportDesignerTest, PageSettingsGiveThePaperItsCodeSizeAndMargins) {
    TReportEditorWindow& w = Open();
    ReportDesigner& d = w.Designer();
    // Armed before the command, because the dialog is modal and the command does not return until
    // it closes. The timer fires inside the dialog's own event loop, fills in the fields and
    // accepts.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TPageSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Paper()->setCurrentIndex(0); // A3
        dialog->Landscape()->setChecked(true);
        dialog->Margin(0)->setValue(25);
        dialog->accept();
    });
    d.RunCommand("PageSettingsCmd");
    const TReportPage& page = report_.Pages[0];
    EXPECT_EQ(page.PaperSize, 8);
    // Landscape puts the long side across: A3 is 297 x 420 mm upright and 420 x 297 here.
    EXPECT_EQ(page.PaperWidth, 420);
    EXPECT_EQ(page.PaperHeight, 297);
    EXPECT_EQ(page.Orientation, TPageOrientation::Landscape);
    EXPECT_EQ(page.LeftMargin, 25);
    EXPECT_TRUE(d.Modified());
    d.RunCommand("UndoCmd");
    EXPECT_EQ(report_.Pages[0].PaperSize, 9);
    for (const TPaperSize& p : PaperSizes) {
        // Compares addresses, so the search has to return the very entry. If two entries shared a
        // code, one of them would not find itself.
        EXPECT_EQ(FindPaperSize(p.Code), &p);
    }
    d.SetModified(false);
}

} // namespace reportlib_reportdesigner_test_file
