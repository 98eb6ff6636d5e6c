// The array picker, offscreen: turning by a left drag, the hint, picking an
// array for the wiring dialog, and the project's view put back on close.
#include "electrical/ui/selectwirearrayform.h"
#include "electrical/ui/selectwirearrayframe.h"

#include "cadview/caddrawer.h"
#include "core/colorsetting.h"
#include "core/ui/tests/modalanswers.h"
#include "core/unitconverter.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "electrical/ui/mousekessenfrm.h"
#include "geometry/plate.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/wiringcontrol.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace electrical_ui_selectwirearray_ui_test_file {

namespace {

// The event is delivered synchronously, so the widget's handler has finished when this returns.
// The point is in the widget's own coordinates and the global position is derived from it. As in
// Qt, button is the one that changed and buttons the state after the event: a drag move passes
// NoButton with LeftButton held, a release passes LeftButton with NoButton.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The hover move comes first, as with a real mouse. Press and release share one point, so the
// pointer covers no distance between them and the gesture is a click, not a drag.
void Click(QWidget* w, QPoint at) {
    Mouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// The widget is rendered and the image checked on every run; only the saving depends on
// VSM_GRAB_DIR. The folder must exist already, because QImage::save does not create it and its
// result is not checked here.
void GrabTo(QWidget& w, const char* name) {
    const QImage image = w.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const char* dir = std::getenv("VSM_GRAB_DIR")) {
        image.save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
}

// Counts and module sizes are set before UpdateArraySize is called. The model name comes from the
// array's name, so "B" gets "B-250", the text the hint test looks for. With validModule false the
// wiring model leaves the array out while the document keeps it.
Tpanel Array(const char* name, double x, bool validModule = true) {
    Tpanel p;
    p.SetDefaultShape();
    p.Name = name;
    p.ModuleNumberHorizontal = 4;
    p.ModuleNumberVertical = 2;
    p.Module.Valid = validModule;
    p.Module.Model = std::string(name) + "-250";
    p.ModuleWidth = 2.0;
    p.ModuleHeight = 1.0;
    p.UpdateArraySize();
    p.SetPosition({x, 0.0, 0.0});
    return p;
}

// A building and three arrays A, B, C in a row, seen from above.
class Picker : public ::testing::Test {
protected:
    // The order of adding fixes the object indices used by the tests: the building is object 0 and
    // A, B, C are 1, 2, 3. B is therefore At(2) in the document but the second of its arrays.
    void Build(bool firstValid) {
        GlobalUnitConverter().SetMetric();
        Tbuild building;
        building.SetDefaultShape();
        building.Name = "House A";
        building.SetPosition({0.0, 15.0, 0.0});
        doc.AddObject(&building);
        const char* names[] = {"A", "B", "C"};
        for (int k = 0; k < 3; ++k) {
            // Only A can lose its valid module: for k above 0 the condition is true whatever
            // firstValid says.
            const Tpanel a = Array(names[k], 12.0 * k, k > 0 || firstValid);
            doc.AddObject(&a);
        }
        doc.SetViewAzimuth(0);
        doc.SetViewElevation(90);
        doc.GetCadManager().GetView().SetBounds(-10, -25, 40, 25);
        // The document holds its arrays by pointer while LoadFromPanels takes one contiguous
        // block, so they are copied in the document's order first.
        std::vector<Tpanel> copies;
        for (const Tpanel* p : doc.GetCadManager().Panels) {
            copies.push_back(*p);
        }
        wiring.SetSize(1, 10, 4);
        wiring.LoadFromPanels(copies.data(), static_cast<int>(copies.size()));
    }
    // The closing repaint matters: Over reads the drawer's mapping from world to screen, which
    // must belong to a painted frame before a test asks for a pixel.
    void Show() {
        frame.resize(360, 300);
        TCadViewControl& control = frame.Control();
        control.SetColorSetting(&colours);
        control.SetViewSetting(&doc.ViewSetting);
        control.SetCadManagerSource([this] { return &doc.GetCadManager(); });
        frame.SetWiringModel(&wiring);
        frame.show();
        QApplication::processEvents();
        frame.repaint();
    }
    // The pixel over the middle of the object's first plate, as painted.
    QPoint Over(int object) {
        // The object needs at least one plate, since front() is used unchecked. The middle is the
        // mean of the plate's points, with y summed negatively because the drawer's y runs
        // opposite to the plate's. The result holds for the current view only, so tests ask again
        // after turning it.
        const Tplate& plate = doc.GetCadManager().At(object)->Plates.front();
        double x = 0, y = 0, z = 0;
        const int n = plate.GetPointCount();
        for (int i = 0; i < n; ++i) {
            x += plate.points[static_cast<std::size_t>(i)].x / n;
            y -= plate.points[static_cast<std::size_t>(i)].y / n;
            z += plate.points[static_cast<std::size_t>(i)].z / n;
        }
        const TPoint2 s = frame.GetDrawer().WorldToScreen(TPoint3(x, y, z));
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    const TViewInfo& View() { return doc.GetCadManager().GetView(); }
    // A click on B through the real wiring dialog, closed with OK.
    void PickSecond(bool firstValid) {
        Build(firstValid);
        Show();
        // Neither expected index is -2, so a dialog that never ran cannot pass the check by
        // chance.
        int panel = -2;
        std::string name;
        // The answer must be in place before the click, because the click opens a modal dialog and
        // does not return until the lambda has closed it with OK.
        TestDriver::TModalAnswers answers({[&](QWidget* modal) {
            auto* d = qobject_cast<TIV_mdl_Mouse_Kessen_frm*>(modal);
            ASSERT_NE(d, nullptr);
            panel = d->PanelIndex();
            name = d->Working().GetPanelName(panel);
            d->OKBtn->click();
        }});
        Click(&frame, Over(2));
        EXPECT_TRUE(answers.Done());
        EXPECT_EQ(panel, firstValid ? 1 : 0);
        // The name backs up the index: with A left out, panel 0 must be B and not A.
        EXPECT_EQ(name, "B");
        EXPECT_TRUE(frame.AnyAccepted());
    }

    TColorSetting colours;
    Tkage doc;
    TwiringControl wiring;
    // Declared after colours, doc and wiring, which Show hands to it by pointer or through a
    // lambda, so it is destroyed before them.
    TFrameSelectWireArray frame;
    std::vector<int> opened;
};

} // namespace

TEST_F(Picker, ALeftDragTurnsTheViewAndItsClickPicksNothing) {
    Build(true);
    Show();
    // Replacing the dialog with a recorder lets the test see which panel would open without
    // entering a modal loop. Returning false reports that nothing was accepted.
    frame.OpenWiringDialog = [this](TwiringControl&, int panel) {
        opened.push_back(panel);
        return false;
    };
    const QPoint b = Over(2);
    Mouse(&frame, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    Mouse(&frame, QEvent::MouseButtonPress, b, Qt::LeftButton, Qt::LeftButton);
    Mouse(&frame, QEvent::MouseMove, b + QPoint(12, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(frame.Dragged());
    // Read only after the move that starts the drag, so the following checks measure from here
    // whether or not those first 12 pixels already turned the view.
    const double start = View().GetDirection();
    // Every pixel to the right on 360 pixels lowers the direction by 0.5 degree.
    Mouse(&frame, QEvent::MouseMove, b + QPoint(32, 0), Qt::NoButton, Qt::LeftButton);
    // From 12 to 32 are 20 pixels, so 10 degrees; the one extra pixel below makes it 10.5.
    EXPECT_NEAR(View().GetDirection(), start - 10.0, 1e-9);
    Mouse(&frame, QEvent::MouseMove, b + QPoint(33, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(View().GetDirection(), start - 10.5, 1e-9);
    // Down from the top view: the elevation stops at 90.
    Mouse(&frame, QEvent::MouseMove, b + QPoint(33, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(View().GetElevation(), 90.0);
    Mouse(&frame, QEvent::MouseButtonRelease, b + QPoint(33, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(frame.Dragged());
    // Back to the top view; the next plain click on B picks it.
    doc.SetViewAzimuth(0);
    // The elevation is still 90 from the stop above, so resetting the azimuth is enough. The
    // repaint has to precede Over, since the drag moved B on the screen.
    frame.repaint();
    Click(&frame, Over(2));
    EXPECT_EQ(opened, std::vector<int>{1});
}

TEST_F(Picker, HintTellsThePointTheObjectAndTheModule) {
    Build(true);
    Show();
    frame.OpenWiringDialog = [this](TwiringControl&, int panel) {
        opened.push_back(panel);
        return false;
    };
    const QPoint b = Over(2);
    Mouse(&frame, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    const std::string onArray = frame.HintText();
    ASSERT_EQ(onArray.substr(0, 2), "X:");
    // The expected ending has 8 characters: two line breaks, "B" and "B-250".
    EXPECT_EQ(onArray.substr(onArray.size() - 8), "\nB\nB-250");
    EXPECT_EQ(frame.Hint()->pos(), frame.mapToGlobal(b + QPoint(0, 20)));
    GrabTo(frame, "picker_frame");
    // Hint() returns a pointer to const, but QWidget::grab is not a const method.
    GrabTo(*const_cast<QLabel*>(frame.Hint()), "picker_hint");

    Mouse(&frame, QEvent::MouseMove, Over(0), Qt::NoButton, Qt::NoButton);
    const std::string onBuilding = frame.HintText();
    EXPECT_EQ(onBuilding.substr(onBuilding.rfind('\n')), "\nHouse A");
    // Three breaks mean four lines: the coordinates and the name. A building has no module line,
    // unlike the array above.
    EXPECT_EQ(std::count(onBuilding.begin(), onBuilding.end(), '\n'), 3);

    // Empty ground: three coordinate lines at height 0.
    const QPoint ground(10, 290);
    Mouse(&frame, QEvent::MouseMove, ground, Qt::NoButton, Qt::NoButton);
    const std::string onGround = frame.HintText();
    EXPECT_EQ(std::count(onGround.begin(), onGround.end(), '\n'), 2);
    EXPECT_EQ(onGround.substr(onGround.rfind('\n')), "\nZ:0.000");
    EXPECT_EQ(frame.Pointed().Object, nullptr);

    // Clicks on the building and on the ground open nothing.
    Click(&frame, Over(0));
    Click(&frame, ground);
    EXPECT_TRUE(opened.empty());

    // A disabled frame keeps what it pointed at.
    Mouse(&frame, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    frame.setEnabled(false);
    // Qt withholds mouse events from a disabled widget, so the handler is called directly to reach
    // the frame's own check.
    frame.FrameMouseMove(&frame, 0, ground.x(), ground.y());
    EXPECT_EQ(frame.Pointed().Object, doc.GetCadManager().At(2));
    frame.setEnabled(true);
    // Leaving the frame takes the hint away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&frame, &leave);
    EXPECT_EQ(frame.HintText(), "");
}

TEST_F(Picker, TheSecondArrayOpensItsOwnPanel) {
    PickSecond(true);
}

// The model leaves out the first array (no valid module): the position of B
// among the document's arrays is 1, its panel 0.
TEST_F(Picker, TheSecondArrayOpensItsOwnPanelWhenTheFirstIsLeftOut) {
    PickSecond(false);
    bool called = false;
    frame.OpenWiringDialog = [&](TwiringControl&, int) { return called = true; };
    // Object 1 is A. It can still be pointed at in the document, but the wiring model has no panel
    // for it, so the click must not reach the dialog.
    Click(&frame, Over(1));
    EXPECT_FALSE(called);
}

TEST_F(Picker, TheProjectsViewComesBackAfterTurningPanningAndZooming) {
    Build(true);
    TViewInfo& view = doc.GetCadManager().GetView();
    view.SetDirection(20);
    view.SetElevation(60);
    // A copy taken before the dialog opens, while view stays a reference to the live object; the
    // checks at the end compare the two.
    const TViewInfo before = view;
    int changes = 0;
    view.OnChange = [&](void*) { ++changes; };
    bool changed = false;
    QSize size;
    TestDriver::TModalAnswers answers({[&](QWidget* modal) {
        auto* form = qobject_cast<TFormSelectWireArray*>(modal);
        ASSERT_NE(form, nullptr);
        size = form->size();
        form->Frame->repaint();
        form->Frame->RotateView(40, -30);
        // An angle delta of 240 is two wheel notches of 120. The event goes straight to the form's
        // handler, and scrolling this way must narrow the visible width.
        QWheelEvent wheel(QPointF(100, 100), QPointF(form->mapToGlobal(QPoint(100, 100))), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        form->FormMouseWheel(&wheel);
        form->Frame->Control().PanByDrag(30, 12);
        const TViewInfo& now = doc.GetCadManager().GetView();
        // Proves that each gesture really changed the view. Without it, a form that ignored them
        // all would pass the restore checks below.
        changed = now.GetDirection() != before.GetDirection() &&
                  now.GetElevation() != before.GetElevation() &&
                  now.GetWidth() < before.GetWidth() && now.GetCenterX() != before.GetCenterX();
        form->Frame->repaint();
        GrabTo(*form, "picker_form");
        // Closing by reject shows that the view is put back on cancel too, not only after a pick.
        form->reject();
    }});
    const bool accepted = ShowSelectWireArray(wiring, doc, &colours, QRect(50, 60, 480, 360));
    EXPECT_TRUE(answers.Done());
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(changed);
    EXPECT_EQ(size, QSize(480, 360));
    EXPECT_DOUBLE_EQ(view.GetDirection(), before.GetDirection());
    EXPECT_DOUBLE_EQ(view.GetElevation(), before.GetElevation());
    EXPECT_NEAR(view.GetCenterX(), before.GetCenterX(), 1e-9);
    EXPECT_NEAR(view.GetCenterY(), before.GetCenterY(), 1e-9);
    EXPECT_NEAR(view.GetWidth(), before.GetWidth(), 1e-9);
    // The document's own handler is back and heard the restoring setters.
    const int seen = changes;
    view.SetDirection(5);
    // The direction is back at 20, so 5 is a real change and must raise the count by exactly one.
    EXPECT_EQ(changes, seen + 1);
    EXPECT_GE(seen, 2);
}

}  // namespace electrical_ui_selectwirearray_ui_test_file
