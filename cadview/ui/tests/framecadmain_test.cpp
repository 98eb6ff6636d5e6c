/*
 * Runs the main CAD frame in a host window by sending it mouse and key events, then checks the
 * control's state, the document, the undo count or the pixels of a grabbed picture. Most tests
 * turn a model point into a pixel through the frame's own drawer and act there, so they follow the
 * view set up by the fixture. Further tests cover the popup menu, the clipboard, modal windows,
 * caption hits and the printed page. The tree input frame is painted without the fixture. Pictures
 * are also saved for viewing.
 */
#include "cadview/ui/framecadmain.h"
#include "core/ui/tests/uigrab.h"
#include "cadview/ui/frameinputtree.h"

#include "cadview/printimage.h"

#include "core/colorsetting.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/transparentform.h"
#include "document/kage.h"
#include "model/build.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace cadview_ui_framecadmain_test_file {

namespace {

QString PicturePath(const char* name) {
    return UiGrab::PicturePath(QString::fromUtf8(name));
}

// The distance is the sum of the differences in red, green and blue, and 0 asks for the exact
// colour. For example, (250, 3, 0) is 5 + 3 + 0 = 8 away from (255, 0, 0), so it counts from a
// distance of 8 upwards.
int CountColour(const QImage& image, const QColor& wanted, int distance = 0) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                             std::abs(c.blue() - wanted.blue()) <=
                         distance
                     ? 1
                     : 0;
        }
    }
    return n;
}

// The main frame in a host window over two buildings in a plan view.
class FrameCadMain : public ::testing::Test {
protected:
    void SetUp() override {
        // The undo history that the drag and delete tests count steps in.
        doc.GetCadManager().SetComManager(
            TCadManager::THistoryPtr(new Dvk::Command::TComManager()));
        for (const TPoint3& at : {TPoint3(0, 0, 0), TPoint3(-15, -10, 0)}) {
            Tbuild building;
            building.SetDefaultShape();
            building.SetHeight(3.0);
            building.SetPosition(at);
            doc.AddObject(&building);
        }
        doc.SetViewAzimuth(0);
        doc.SetViewElevation(90);
        // A view of 40 by 30 units on a frame of 400 by 300 pixels gives 10 pixels to a unit. The
        // drag test relies on this ratio, so the bounds and the frame size have to change
        // together.
        doc.GetCadManager().GetView().SetBounds(-20, -15, 20, 15);
        host.resize(400, 300);
        frame = new TFrameCadMain(&host);
        frame->setGeometry(0, 0, 400, 300);
        // The control is handed the address of the colours and a callback to the document's
        // manager, so both must exist for as long as the frame does.
        TCadMainControl& control = frame->MainControl();
        control.SetColorSetting(&colours);
        control.SetCadManagerSource([this] { return &doc.GetCadManager(); });
        frame->SetViewSetting(&doc.ViewSetting);
        host.show();
        QApplication::processEvents();
    }

    TPoint2 Screen(const TPoint3& p) {
        // The drawer converts with the view it was last prepared for, so it is brought up to date
        // before each conversion.
        frame->MainControl().PrepareView();
        return frame->MainControl().GetDrawer().WorldToScreen(p);
    }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The real cursor moves along, so code that asks QCursor for the position gets the same
        // point as the event carries.
        QCursor::setPos(frame->mapToGlobal(at));
        QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)), button, buttons,
                          modifiers);
        QApplication::sendEvent(frame, &event);
    }
    QImage Grab(const char* name) {
        // Format_RGB32 carries no transparency, so pixels can be compared by colour alone.
        const QImage image = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.save(PicturePath(name));
        return image;
    }
    Tbuttai* Building(int i) { return doc.GetCadManager().At(i); }

    // The order of the fields matters: they are destroyed in reverse, so the host goes first and
    // takes the frame with it while the colours and the document it refers to still exist.
    TColorSetting colours;
    Tkage doc;
    QWidget host;
    // Owned by the host as its Qt child; don't delete it here.
    TFrameCadMain* frame = nullptr;
};

TEST_F(FrameCadMain, DragShowsTheCopiesGuideAndSnapMarksThenMovesOnce) {
    ASSERT_NE(frame->Overlay(), nullptr);
    EXPECT_EQ(frame->Overlay()->AlphaBlendValue, 127);
    // The first building stands at the origin and is 3 high, so this point lies on its roof, away
    // from the centre.
    const TPoint2 roof = Screen({4, 4, 3});
    const QPoint from(static_cast<int>(roof.x), static_cast<int>(roof.y));
    // A full click selects the building, and the drag below then starts with a second press on the
    // selected object.
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(Building(0)->Selected);

    const std::size_t steps = doc.GetCadManager().GetComManager()->GetUndoCount();
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Eight moves of 10 pixels across and 5 down end at (80, 40), the offset at which the button
    // is released.
    for (int dx = 10; dx <= 80; dx += 10) {
        Send(QEvent::MouseMove, from + QPoint(dx, dx / 2), Qt::NoButton, Qt::LeftButton);
    }
    ASSERT_TRUE(frame->MainControl().IsObjectDragging());
    // Grabbed before the button is released, because the guide and the copy belong to the drag in
    // progress.
    const QImage during = Grab("cadview_main_drag.png");
    // The guide's red and white marks and the copy beside the source.
    EXPECT_GT(CountColour(during, QColor(255, 0, 0)), 20);
    EXPECT_GT(CountColour(during, QColor(255, 255, 255)), 20);
    EXPECT_EQ(frame->MainControl().GetDragCopies().size(), 1u);
    Send(QEvent::MouseButtonRelease, from + QPoint(80, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(frame->MainControl().IsObjectDragging());
    // The eight moves add a single step to the history, so one undo takes back the whole drag.
    EXPECT_EQ(doc.GetCadManager().GetComManager()->GetUndoCount(), steps + 1);
    // At 10 pixels to a unit, 80 pixels move the building from x = 0 to 8. The tolerance of 0.5
    // equals 5 pixels.
    EXPECT_NEAR(Building(0)->GetPosition().x, 8.0, 0.5);
    Grab("cadview_main_after_drag.png");
}

TEST_F(FrameCadMain, HoverShowsTheReadoutAndTheBandGoesOnTheOverlay) {
    const TPoint2 roof = Screen({4, 4, 3});
    const QPoint at(static_cast<int>(roof.x), static_cast<int>(roof.y));
    // A move with no button held is a hover: it updates the readout without starting a drag.
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(frame->HintShown().startsWith(QStringLiteral("X:")));
    EXPECT_TRUE(frame->HintShown().contains(QString::fromStdString(Building(0)->Name)));

    // With Alt held, a drag from the corner at (20, 20) opens a selection band instead of moving
    // an object.
    Send(QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    for (int d = 10; d <= 100; d += 10) {
        Send(QEvent::MouseMove, QPoint(20 + d, 20 + d), Qt::NoButton, Qt::LeftButton,
             Qt::AltModifier);
    }
    EXPECT_TRUE(frame->MainControl().IsRectInProgress());
    const QImage band = Grab("cadview_main_band.png");
    // The band's black frame at half strength over the background.
    const QColor edge = band.pixelColor(70, 20);
    // (70, 20) is the middle of the top edge of a band from (20, 20) to (120, 120). Black at the
    // overlay's alpha of 127 out of 255 brings a red of 255 down to about 128, well below 200.
    EXPECT_LT(edge.red(), 200);
    Send(QEvent::MouseButtonRelease, QPoint(120, 120), Qt::LeftButton, Qt::NoButton,
         Qt::AltModifier);
    EXPECT_FALSE(frame->MainControl().IsRectInProgress());
}

TEST_F(FrameCadMain, SnapRangeZeroRemovesTheSnapCircle) {
    Cad::TCadOption option;
    frame->MainControl().SetCadOption(&option);
    const QPoint at(300, 250); // empty ground
    const auto grabAt = [&] {
        Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        return frame->grab().toImage();
    };
    const QImage withCircle = grabAt();
    withCircle.save(PicturePath("cadview_main_snapcircle.png"));
    // The control keeps a pointer to this option, so the change takes effect at the next paint
    // without setting it again.
    option.SnapRange = 0;
    // The mouse returns to the same point, so the two pictures can be compared pixel by pixel and
    // what differs comes from the snap range.
    const QImage without = grabAt();
    // The circle of radius 20 about the mouse, drawn only with a snap range.
    int ring = 0;
    int elsewhere = 0;
    for (int y = at.y() - 30; y <= at.y() + 30; ++y) {
        for (int x = at.x() - 30; x <= at.x() + 30; ++x) {
            if (withCircle.pixel(x, y) != without.pixel(x, y)) {
                // Differing pixels 17.5 to 22.5 away from the mouse count as part of the circle,
                // which leaves room for the line's width and smoothing; other differences are
                // counted apart.
                const double r = std::hypot(x - at.x(), y - at.y());
                (std::abs(r - 20) < 2.5 ? ring : elsewhere) += 1;
            }
        }
    }
    // A circle of radius 20 is about 126 pixels round, so 60 asks for roughly half of it.
    EXPECT_GT(ring, 60);
    EXPECT_LT(elsewhere, ring); // the snap mark of the pointed point
    // The option is a local variable while the frame lives until the fixture is destroyed, so the
    // pointer is taken back before the option goes out of scope.
    frame->MainControl().SetCadOption(nullptr);
}

TEST_F(FrameCadMain, CtrlDuringADragTurnsItIntoACopy) {
    // Selected directly, so the first press can already start the drag.
    Building(0)->Selected = true;
    const TPoint2 roof = Screen({4, 4, 3});
    const QPoint from(static_cast<int>(roof.x), static_cast<int>(roof.y));
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(frame->MainControl().IsObjectDragging());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(frame, &press);
    // The mode follows the key while the button stays down, and the hint text shows it without
    // another mouse move.
    EXPECT_TRUE(frame->MainControl().IsCopyMode());
    EXPECT_TRUE(frame->MainControl().HintText().ends_with("コピー"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(frame, &release);
    EXPECT_FALSE(frame->MainControl().IsCopyMode());
    Send(QEvent::MouseButtonRelease, from + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    // Ctrl was up again when the button was released, so the drag ended as a move and there are
    // still two buildings.
    EXPECT_EQ(doc.GetCadManager().Count(), 2);
}

TEST_F(FrameCadMain, PopUpMenuIsBuiltFromTheDocument) {
    Building(0)->Selected = true;
    const TPoint2 roof = Screen({4, 4, 3});
    // The menu depends on the point and the selection: the first entry names the building under
    // the point, and the second stands for the one selected object.
    ASSERT_TRUE(frame->BuildPopupMenu(static_cast<int>(roof.x), static_cast<int>(roof.y)));
    QMenu* menu = frame->PopupMenuRightClick;
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QString::fromStdString(Building(0)->Name + "(&P)"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("選択中の1項目(&S)"));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("新規作成(&N)"));
    EXPECT_EQ(entries[3]->objectName(), QStringLiteral("ActionCopyImage"));
    EXPECT_TRUE(frame->Action(TCadAction::NewHouse)->isEnabled());
    EXPECT_TRUE(frame->Action(TCadAction::Group)->isEnabled());
    // popup returns at once, whereas exec would wait for a choice and stop the test here.
    menu->popup(frame->mapToGlobal(QPoint(50, 50)));
    QApplication::processEvents();
    const QImage picture = menu->grab().toImage();
    picture.save(PicturePath("cadview_main_menu.png"));
    EXPECT_GT(picture.width(), 50);
    entries[1]->menu()->popup(frame->mapToGlobal(QPoint(150, 70)));
    QApplication::processEvents();
    entries[1]->menu()->grab().save(PicturePath("cadview_main_menu_selected.png"));
    entries[1]->menu()->hide();
    menu->hide();

    // Deleting the pointed object through its action is one undo step.
    const std::size_t steps = doc.GetCadManager().GetComManager()->GetUndoCount();
    frame->Action(TCadAction::Delete)->trigger();
    EXPECT_EQ(doc.GetCadManager().Count(), 1);
    EXPECT_EQ(doc.GetCadManager().GetComManager()->GetUndoCount(), steps + 1);
}

TEST_F(FrameCadMain, CopyImagePutsTheViewOnTheClipboard) {
    // Emptied first, so an image left by an earlier test or program can't satisfy the check.
    QApplication::clipboard()->clear();
    frame->Action(TCadAction::CopyImage)->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage() || data->hasFormat(QStringLiteral("image/png")));
}

TEST_F(FrameCadMain, ModalWindowsDisableTheFrame) {
    std::vector<bool> notified;
    frame->OnEnabledChanged = [&](bool enabled) { notified.push_back(enabled); };
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // show with application modality blocks the other windows but returns at once, unlike exec, so
    // the test can look at the frame while the dialog is open.
    dialog.show();
    QApplication::processEvents();
    // Qt keeps input from a blocked window without changing isEnabled, so the false seen here
    // comes from the frame's own handling of the block.
    EXPECT_FALSE(frame->isEnabled());
    dialog.hide();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isEnabled());
    // One notice for each change, false on opening and true on closing, with no repeats.
    EXPECT_EQ(notified, (std::vector<bool>{false, true}));
}

TEST_F(FrameCadMain, CaptionHitUsesTheCaptionFont) {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    // The backend draws through the painter and the canvas through the backend; declared in this
    // order, they are destroyed from the canvas back to the painter.
    TQtCanvasBackend backend(&painter);
    TCanvas canvas(&backend);
    const TRect view(0, 0, 400, 300);
    // The date-time caption starts 2.5 font heights down (15 px font).
    EXPECT_EQ(frame->HitCaption(40, 38, view, canvas, doc.GetCadManager().GetSetubi(),
                                doc.GetCadManager().GetTime()),
              2);
    // The caption starts at 2.5 x 15 = 37.5 pixels, so y = 38 above is just inside it. At y = 200
    // there is no caption, and the result is 0.
    EXPECT_EQ(frame->HitCaption(40, 200, view, canvas, doc.GetCadManager().GetSetubi(),
                                doc.GetCadManager().GetTime()),
              0);
}

TEST(FrameInputTree, PaintsTheProfileWithTrunkAndCrown) {
    TFrameInputTree tree;
    // Pixels run from 0 to 256, so an odd size has an exact centre column, 128, and its last row
    // is 256, the two values expected for the origin.
    tree.resize(257, 257);
    tree.SetScales(10.0, 10.0);
    tree.TrunkRadius = 0.5;
    tree.CrownColor = 0x00A000;
    // Red is in the lowest byte: 0x204080 is painted as red 0x80, green 0x40 and blue 0x20, the
    // colour counted below.
    tree.TrunkColor = 0x204080;
    // The points are held in pixels, so the size and the scales have to be set before they are
    // converted; a later resize would not move them.
    tree.Points = {tree.ModelToPixel(-0.5, 3.0), tree.ModelToPixel(-3.0, 5.0),
                   tree.ModelToPixel(-0.2, 9.0)};
    // The origin lands on the centre line at the bottom of the drawing area.
    const TPoint origin = tree.ModelToPixel(0, 0);
    EXPECT_EQ(origin.x, 128);
    EXPECT_EQ(origin.y, 256);
    const QImage image = tree.grab().toImage();
    image.save(PicturePath("cadview_input_tree.png"));
    EXPECT_GT(CountColour(image, QColor(0, 0xA0, 0)), 500);
    EXPECT_GT(CountColour(image, QColor(0x80, 0x40, 0x20)), 100);
    // A point near the lower left corner, clear of the trunk and the crown, shows the background.
    EXPECT_EQ(image.pixelColor(20, 240), QColor(172, 255, 255));
}

} // namespace

namespace {

TEST_F(FrameCadMain, PrintPictureFramesTheModelUnderItsHeader) {
    QImage page(600, 500, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the check outside the frame needs a page known to
    // be white.
    page.fill(Qt::white);
    {
        // The painter ends with this block, so the page is complete before it is saved and its
        // pixels are read.
        QPainter painter(&page);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas(&backend);
        frame->DrawPrintImage(doc, canvas, TRect(0, 0, 600, 500));
    }
    page.save(PicturePath("cadview_main_print.png"));
    // The blue frame 5 pixels outside the box; nothing drawn outside it.
    const TPrintImageLayout layout = LayoutPrintImage(TRect(0, 0, 600, 500));
    // The left edge of the frame halfway down, away from the corners and the header.
    EXPECT_EQ(page.pixelColor(layout.Frame.left, (layout.Frame.top + layout.Frame.bottom) / 2),
              QColor(0, 0, 255));
    // Two pixels to the left of the frame the page must still be white, so the model's drawing did
    // not run over the edge there.
    EXPECT_EQ(page.pixelColor(layout.Frame.left - 2, layout.Frame.bottom - 20),
              QColor(255, 255, 255));
    EXPECT_GT(CountColour(page, QColor(0, 0, 0)), 50); // header text
}

} // namespace

}  // namespace cadview_ui_framecadmain_test_file
