// The module-wiring dialog, offscreen: drags on the map, clicks, buttons,
// the string grid and writing back.
#include "electrical/ui/mousekessenfrm.h"

#include "core/palette.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/tests/modalanswers.h"
#include "electrical/mousewiring.h"
#include "localisation/ui/stdcontrols.h"
#include "model/panel.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace electrical_ui_mousekessen_ui_test_file {

using namespace MouseWiring;

namespace {

// Focus and keyboard tests need an active window. Processing the events delivers the show, layout
// and first paint before a test measures anything.
void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QApplication::processEvents();
}

QImage GrabTo(QWidget& w, const char* name) {
    // A fixed pixel format makes the colour counts independent of what the platform grabs. The
    // file is written only when the variable is set, but the image is returned in either case.
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* dir = std::getenv("VSM_GRAB_DIR")) {
        image.save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
    return image;
}

int CountColour(const QImage& image, TColor colour) {
    // The alpha byte is masked off on both sides. The match is exact, so blended edge pixels are
    // not counted and the tests compare with low limits.
    const QRgb wanted = ToQColor(colour).rgb() & 0xFFFFFF;
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == wanted ? 1 : 0;
        }
    }
    return n;
}

// A rectangular array whose cells belong to no string (-1) and are not excluded, so each of them
// can be wired.
Tpanel Array(int columns, int rows, const std::string& name) {
    Tpanel p;
    p.ArrayShape = PANEL_KUKEI;
    p.ModuleNumberHorizontal = columns;
    p.ModuleNumberVertical = rows;
    p.Name = name;
    p.Module.Valid = true;
    p.Module.Model = name + "-model";
    for (Tmodule& cell : p.Cells()) {
        cell.CircuitIndex = cell.StringIndex = cell.StringPosition = -1;
        cell.Excluded = false;
    }
    return p;
}

// One inverter, its strings of the given lengths, over the arrays.
TwiringControl Model(std::vector<Tpanel>& arrays, const std::vector<int>& lengths,
                     int inverters = 1) {
    // The model is sized for the longest string first, then each string is cut to its own length.
    // With {2, 3} both strings start with 3 positions and the first is shortened to 2.
    int longest = 0;
    for (int n : lengths) {
        longest = std::max(longest, n);
    }
    TwiringControl w;
    w.SetSize(inverters, longest, static_cast<int>(lengths.size()));
    w.SetWiringDirection(1);
    w.LoadFromPanels(arrays.data(), static_cast<int>(arrays.size()));
    // Each inverter gets the same set of lengths: {8, 8} with two inverters makes four strings and
    // 32 positions.
    for (int i = 0; i < inverters; ++i) {
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            w.SetStringLength(i, static_cast<int>(s), lengths[s]);
        }
    }
    return w;
}

QPoint CellCentre(int rows, int column, int row) {
    return {CellCenterX(column), CellCenterY(rows - 1 - row)};
}

// sendEvent delivers at once, so the result can be checked on the next line. A move names no
// button of its own but passes the buttons held down, and a release passes the buttons that
// remain.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, QPoint from, QPoint to) {
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Takes the string first so that the inverter can default to 0; the model's own call has them the
// other way round.
int WiredCount(const TwiringControl& w, int string, int inverter = 0) {
    return w.GetWiredModuleCount(inverter, string);
}

} // namespace

TEST(MouseKessenForm, MapDuringADragAndAfterIt) {
    std::vector<Tpanel> arrays{Array(6, 4, "A")};
    TwiringControl caller = Model(arrays, {8, 8}, 2);
    // A dummy, and the first line wired to inverter 2 before the dialog.
    caller.SetModuleDummy(0, caller.FindModuleAt(0, 5, 3), true);
    // The loop never changes these itself: PlaceModule moves the position on after each module,
    // which is why six modules end up in one string.
    int i = 1, s = 0, k = 0;
    for (int c = 0; c < 6; ++c) {
        caller.PlaceModule(0, caller.FindModuleAt(0, c, 0), i, s, k);
    }
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    EXPECT_EQ(d.PaintBox->size(), QSize(MapWidth(6), MapHeight(4)));
    EXPECT_EQ(d.windowTitle().toStdString(), "モジュール結線");
    // The second and third lines from a press at the left to a point up right.
    const QPoint press(CellLeft(0) - 3, CellTop(2) + kCellSize + 3);
    const QPoint to(CellLeft(5) + kCellSize + 3, CellTop(1) - 3);
    Mouse(d.PaintBox, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    Mouse(d.PaintBox, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // Without a drag in progress the picture below would show no arrow or rectangle, so the test
    // stops here.
    ASSERT_TRUE(d.IsDragging());
    QApplication::processEvents();
    const QImage during = GrabTo(d, "mousekessen_drag");
    EXPECT_GT(CountColour(during, ColorRGB(0, 255, 255)), 100);  // the order arrow
    EXPECT_GT(CountColour(during, ColorRGB(0, 0, 255)), 100);    // rectangle and dummy
    // A lower limit per cell: at least 50 light pixels for each of the six wired modules, whatever
    // is drawn over them.
    EXPECT_GT(CountColour(during, SeriesColorLight(0)), 6 * 50); // the wired line
    EXPECT_GT(CountColour(during, SeriesColorDark(1)), 6 * 20);
    Mouse(d.PaintBox, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(d.IsDragging());
    // Inverter 1's first string has 2 free positions, then inverter 2's.
    EXPECT_EQ(d.Working().GetWiredModuleCount(0, 0), 8);
    // The 12 modules fill the first string with 8 and put the other 4 in the second. Inverter 2
    // keeps the 6 it had.
    EXPECT_EQ(d.Working().GetWiredModuleCount(0, 1), 4);
    EXPECT_EQ(d.Working().GetWiredModuleCount(1, 0), 6);
    const QImage after = GrabTo(d, "mousekessen_after");
    // The arrow belongs to the drag and must be gone once the button is released.
    EXPECT_EQ(CountColour(after, ColorRGB(0, 255, 255)), 0);
    EXPECT_GT(CountColour(after, SeriesColorDark(0)), 100);
    // Legend: both inverters.
    EXPECT_EQ(d.PaintBox1->height(), 20 + 12);
    // The caller's model has not changed yet.
    EXPECT_EQ(caller.GetWiredModuleCount(0, 0), 0);
    // Grid row 1 is string 1, since row 0 holds the headings. A full string shows Done.
    EXPECT_EQ(d.StringGrid1->Cells(4, 1), "8");
    EXPECT_EQ(d.StringGrid1->Cells(2, 1), "Done");
    EXPECT_EQ(d.StringGrid1->Cells(5, 2), "4");
}

TEST(MouseKessenForm, AReleaseWithoutAPressIsIgnored) {
    std::vector<Tpanel> arrays{Array(3, 2, "A")};
    TwiringControl caller = Model(arrays, {6});
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    // The release of the click that opened the dialog.
    Mouse(d.PaintBox, QEvent::MouseMove, {80, 10}, Qt::NoButton, Qt::LeftButton);
    // The button was pressed before the dialog existed, so the map gets a move and a release with
    // no press. Taken as a drag, these would wire modules nobody chose.
    Mouse(d.PaintBox, QEvent::MouseButtonRelease, {80, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(WiredCount(d.Working(), 0), 0);
    // The same end point with a proper press wires all six modules, so it was the missing press
    // that made the difference.
    Drag(d.PaintBox, {10, 60}, {80, 10});
    EXPECT_EQ(WiredCount(d.Working(), 0), 6);
}

TEST(MouseKessenForm, AutoScrollWhileDragging) {
    // 60 columns: the form stops at 1024 pixels and the map scrolls.
    std::vector<Tpanel> arrays{Array(60, 2, "A")};
    TwiringControl caller = Model(arrays, {120});
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    EXPECT_LE(d.width(), 1024);
    EXPECT_LE(d.height(), 768);
    QScrollBar* bar = d.ScrollBox->horizontalScrollBar();
    // The steps below need some room to scroll, so a shorter range makes the test pointless.
    ASSERT_GT(bar->maximum(), 10);
    const int w = d.ScrollBox->viewport()->width();
    // The handlers are called directly because the positions lie outside the visible part, in the
    // map's own coordinates.
    d.PaintBoxMouseDown(Qt::LeftButton, 10, 10);
    d.PaintBoxMouseMove(Qt::LeftButton, w + 10, 20); // 10 beyond: no scroll
    EXPECT_EQ(bar->value(), 0);
    // The drag point is held at the last visible pixel even when the pointer is further out.
    EXPECT_EQ(d.CurrentPoint().x, w - 1);
    d.PaintBoxMouseMove(Qt::LeftButton, w + 40, 20); // 40 beyond: 2
    EXPECT_EQ(bar->value(), 2);
    // The point is in map coordinates, so the 2 scrolled pixels are added to the last visible
    // column.
    EXPECT_EQ(d.CurrentPoint().x, 2 + w - 1);
    // The visible part now begins at 2, so x = 1 is one pixel before it, and the map scrolls back
    // by one.
    d.PaintBoxMouseMove(Qt::LeftButton, 1, 20); // 1 before the visible part: back 1
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(d.CurrentPoint().x, 1);
    d.PaintBoxMouseUp(Qt::LeftButton, 1, 20);
}

TEST(MouseKessenForm, ClicksAndButtons) {
    std::vector<Tpanel> arrays{Array(3, 2, "A"), Array(2, 1, "B")};
    TwiringControl caller = Model(arrays, {6, 4});
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    Drag(d.PaintBox, {10, 60}, {80, 10});
    ASSERT_EQ(WiredCount(d.Working(), 0), 6);

    // Dummy selection: a left click marks the module, which leaves its string.
    d.RBtnDummy->click();
    // The middle module of the lower line, which the drag above has put into string 1.
    const QPoint middle = CellCentre(2, 1, 0);
    Mouse(d.PaintBox, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    Mouse(d.PaintBox, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.Working().GetDummyModuleCount(), 1);
    // Marking a wired module as a dummy takes it out of its string, so the count falls from 6 to 5
    // and the grid follows.
    EXPECT_EQ(WiredCount(d.Working(), 0), 5);
    EXPECT_EQ(d.StringGrid1->Cells(4, 1), "5");
    // A drag in dummy selection wires nothing.
    d.ClearBtnClick();
    // The rectangle that wired six modules before wires none in this mode, so the mode decides and
    // not the mouse movement.
    Drag(d.PaintBox, {10, 60}, {80, 10});
    EXPECT_EQ(WiredCount(d.Working(), 0), 0);
    EXPECT_EQ(d.Working().GetDummyModuleCount(), 1); // the clear button keeps dummies
    d.Clear_dummyBtn->click();
    EXPECT_EQ(d.Working().GetDummyModuleCount(), 0);

    // Wiring input: a right click takes this array's share out of the string.
    d.RBtnKessen->click();
    Drag(d.PaintBox, {10, 60}, {80, 10});
    EXPECT_EQ(WiredCount(d.Working(), 0), 6);
    // The press alone does it, with no release needed. The whole string lies in this array, so
    // nothing of it is left and its row goes back to Target.
    Mouse(d.PaintBox, QEvent::MouseButtonPress, middle, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(WiredCount(d.Working(), 0), 0);
    EXPECT_EQ(d.StringGrid1->Cells(2, 1), "Target");

    // Direction and targets reach the caller only with OK.
    d.Hoko_RG->Button(1)->click();
    // The radio items and the direction values run in opposite order: item 1 sets direction 0, and
    // direction 1 is shown as item 0.
    EXPECT_EQ(d.Working().GetWiringDirection(), 0);
    d.Unset_all_btn->click();
    // Grid row 2 is the string at index 1.
    EXPECT_EQ(d.StringGrid1->Cells(2, 2), "Hold");
    EXPECT_FALSE(d.Working().IsStringTarget(0, 1));
    d.Set_all_btn->click();
    EXPECT_TRUE(d.Working().IsStringTarget(0, 1));
    d.Unset_all_btn->click();
    Drag(d.PaintBox, {10, 60}, {80, 10});
    // Modules go only into strings marked as targets, so with all of them on hold the drag finds
    // no place.
    EXPECT_EQ(WiredCount(d.Working(), 0), 0); // no target
    d.Set_all_btn->click();
    Drag(d.PaintBox, {10, 60}, {80, 10});
    EXPECT_EQ(WiredCount(d.Working(), 0), 6);
    // Held again after wiring, so that OK has a target state to write back that differs from the
    // caller's.
    d.Unset_all_btn->click();
    // The dialog works on its own copy; up to OK the caller still has the old direction and no
    // wired modules.
    EXPECT_EQ(caller.GetWiringDirection(), 1);
    EXPECT_EQ(caller.GetWiredModuleCount(0, 0), 0);
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(caller.GetWiringDirection(), 0);
    EXPECT_EQ(caller.GetWiredModuleCount(0, 0), 6);
    EXPECT_FALSE(caller.IsStringTarget(0, 1));
}

TEST(MouseKessenForm, CancelLeavesTheCallersModel) {
    std::vector<Tpanel> arrays{Array(3, 2, "A")};
    TwiringControl caller = Model(arrays, {6});
    const TwiringControl before = caller;
    // ShowMouseWiring returns only when the dialog is closed, so the answer has to be prepared
    // beforehand. The lambda returns nothing, which is what allows ASSERT_NE in it.
    TestDriver::TModalAnswers cancelled({[](QWidget* modal) {
        auto* d = qobject_cast<TIV_mdl_Mouse_Kessen_frm*>(modal);
        ASSERT_NE(d, nullptr);
        Drag(d->PaintBox, {10, 60}, {80, 10});
        d->Hoko_RG->Button(1)->click();
        d->Unset_all_btn->click();
        d->CancelBtn->click();
    }});
    EXPECT_FALSE(ShowMouseWiring(nullptr, caller, 0));
    EXPECT_TRUE(cancelled.Done());
    // Wiring, direction and target were all changed in the dialog, and none of them may reach the
    // caller after Cancel.
    EXPECT_EQ(caller.GetWiredModuleCount(0, 0), 0);
    EXPECT_EQ(caller.GetWiringDirection(), before.GetWiringDirection());
    EXPECT_TRUE(caller.IsStringTarget(0, 0));

    TestDriver::TModalAnswers confirmed({[](QWidget* modal) {
        auto* d = qobject_cast<TIV_mdl_Mouse_Kessen_frm*>(modal);
        ASSERT_NE(d, nullptr);
        Drag(d->PaintBox, {10, 60}, {80, 10});
        d->OKBtn->click();
    }});
    // The same drag, now confirmed: the function returns true and the six modules arrive in the
    // caller's model.
    EXPECT_TRUE(ShowMouseWiring(nullptr, caller, 0));
    EXPECT_TRUE(confirmed.Done());
    EXPECT_EQ(caller.GetWiredModuleCount(0, 0), 6);
}

TEST(MouseKessenForm, StateCellsToggleOnTheSecondClickAndSpace) {
    std::vector<Tpanel> arrays{Array(3, 1, "A")};
    TwiringControl caller = Model(arrays, {2, 3});
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    // String 1 is filled: its row shows Done.
    Drag(d.PaintBox, {10, 40}, {50, 10});
    // The drag covers two of the three modules, exactly the length of string 1. String 2 has to
    // stay open, as its cell is the one toggled below.
    ASSERT_EQ(d.StringGrid1->Cells(2, 1), "Done");
    ASSERT_EQ(d.StringGrid1->Cells(2, 2), "Target");
    // Takes the column first, like Cells, while the model's index wants the row first. The click
    // goes to the viewport because visualRect is in its coordinates.
    auto click = [&](int col, int row) {
        const QRect r = d.StringGrid1->visualRect(d.StringGrid1->model()->index(row, col));
        QTest::mouseClick(d.StringGrid1->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(2, 2);
    EXPECT_TRUE(d.Working().IsStringTarget(0, 1)); // the first click only selects
    click(2, 2);
    EXPECT_FALSE(d.Working().IsStringTarget(0, 1));
    EXPECT_EQ(d.StringGrid1->Cells(2, 2), "保留中");
    click(2, 2);
    EXPECT_TRUE(d.Working().IsStringTarget(0, 1));
    EXPECT_EQ(d.StringGrid1->Cells(2, 2), "結線対象");
    d.StringGrid1->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(d.StringGrid1->hasFocus());
    // Space acts on the cell that is already selected, so it toggles at once without a first
    // click.
    QTest::keyClick(d.StringGrid1, Qt::Key_Space);
    EXPECT_FALSE(d.Working().IsStringTarget(0, 1));
    // Another cell, then back: selecting again first.
    click(4, 2);
    // Going to another cell ends the selection. The click back only selects again, so the string
    // stays on hold.
    click(2, 2);
    EXPECT_FALSE(d.Working().IsStringTarget(0, 1));
    // A full string's row never toggles.
    click(2, 1);
    // Two clicks and a Space would have toggled an open string; a full one stays a target and
    // keeps showing Done.
    click(2, 1);
    QTest::keyClick(d.StringGrid1, Qt::Key_Space);
    EXPECT_TRUE(d.Working().IsStringTarget(0, 0));
    EXPECT_EQ(d.StringGrid1->Cells(2, 1), "Done");
    // Leaving the grid forgets the selected cell.
    click(2, 2);
    // Moving the focus to OK leaves the grid. The direct call after it then counts as a first
    // selection, so the string on hold must not change.
    d.OKBtn->setFocus();
    QApplication::processEvents();
    d.StringGrid1SelectCell(2, 2);
    EXPECT_FALSE(d.Working().IsStringTarget(0, 1));
}

TEST(MouseKessenForm, GridAndMapGrowWithTheModel) {
    std::vector<Tpanel> arrays{Array(8, 5, "A")};
    TwiringControl caller = Model(arrays, {10, 10, 10, 10}, 3);
    caller.SetStringLength(1, 2, 0);
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 0);
    ShowActive(d);
    // 3 inverters x 4 strings, less the one cut to length 0, leaves 11 rows, and the heading makes
    // 12.
    EXPECT_EQ(d.StringGrid1->RowCount(), 12);
    EXPECT_EQ(d.Rows().Size(), 11);
    EXPECT_EQ(d.StringGrid1->Cells(0, 0), "PCS-No.");
    // PCS1 takes rows 1 to 4. PCS2 has no row for its third string, so row 7 is its fourth: the
    // row number cannot be turned into a string index by arithmetic alone.
    EXPECT_EQ(d.StringGrid1->Cells(0, 7), "PCS2-4");
    EXPECT_EQ(d.StringGrid1->Cells(3, 7), "10");
    EXPECT_EQ(d.StringGrid1->Cells(2, 7), "Target");
    EXPECT_EQ(d.StringGrid1->height(), d.Layout().FullGridHeight);
    EXPECT_EQ(d.Hoko_RG->ItemIndex(), 0);
    EXPECT_EQ(d.PaintBox->size(), QSize(190, 130));
    EXPECT_EQ(d.width(), 610 + 140);
    // The natural width is also the maximum.
    EXPECT_EQ(d.maximumWidth(), 610 + 140);
    GrabTo(d, "mousekessen_grid");
    // Made lower than the grid needs, the grid gets its scroll bar.
    d.resize(d.width(), d.minimumHeight());
    // The resize reaches the child widgets through events, so these have to be processed before
    // the grid is measured.
    QApplication::processEvents();
    EXPECT_LT(d.StringGrid1->height(), d.Layout().FullGridHeight);
    EXPECT_EQ(d.StringGrid1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(MouseKessenForm, APanelIndexOutsideTheModelShowsAnEmptyMap) {
    std::vector<Tpanel> arrays{Array(3, 2, "A")};
    TwiringControl caller = Model(arrays, {6});
    TIV_mdl_Mouse_Kessen_frm d(nullptr, &caller, 4);
    ShowActive(d);
    // There is one array and the index is 4: the map falls back to the size of a single cell.
    EXPECT_EQ(d.PaintBox->size(), QSize(MapWidth(1), MapHeight(1)));
    EXPECT_GE(d.width(), d.minimumWidth());
    // The mouse and both clear buttons must cope with a panel that does not exist and leave the
    // model as it was.
    Drag(d.PaintBox, {0, 0}, {50, 50});
    d.ClearBtn->click();
    d.Clear_dummyBtn->click();
    EXPECT_EQ(d.Working().GetWiredModuleCount(0, 0), 0);
    // With nothing wired on the map the legend shrinks to 12, compared with 32 for two inverters
    // in the drag test.
    EXPECT_EQ(d.PaintBox1->height(), 12);
}

}  // namespace electrical_ui_mousekessen_ui_test_file
