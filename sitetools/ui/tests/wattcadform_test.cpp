/*
 * Checks the calculation view window against a small document holding one building. The fixture
 * supplies the document and colours, and the tests cover which page paints, that mouse input
 * changes nothing, and how bursts of repaint requests are merged. Painting is judged by counting
 * distinct colours in a grab of the frame, while merging is judged by the window's own repaint
 * counter.
 */
#include "sitetools/ui/wattcadform.h"

#include "cadview/ui/framecadmain.h"
#include "core/colorsetting.h"
#include "core/ui/tests/uigrab.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "model/build.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace sitetools_ui_wattcadform_test_file {

namespace {

// The building stands at the origin and the view bounds surround it, so a frame that paints has
// something to show.
class CalculationView : public ::testing::Test {
protected:
    CalculationView() {
        Tbuild b;
        b.SetDefaultShape();
        b.SetPosition({0, 0, 0});
        doc.AddObject(&b);
        doc.GetCadManager().GetView().SetBounds(-30, -20, 30, 20);
    }
    // The colours the frame shows.
    static std::size_t Colours(TWatt_CAD_Form& form) {
        // Samples every second pixel in both directions. A bare background yields exactly one
        // colour, and anything drawn yields more.
        const QImage image = form.Frame3dCad->grab().toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                colours.insert(image.pixel(x, y));
            }
        }
        return colours.size();
    }

    TColorSetting colours;
    Tkage doc;
};

TEST_F(CalculationView, OnlyPageTwoPaintsTheView) {
    TWatt_CAD_Form empty(nullptr, 1, &doc, &colours);
    empty.show();
    QApplication::processEvents();
    EXPECT_FALSE(empty.PaintsView());
    EXPECT_EQ(Colours(empty), 1u);
    TWatt_CAD_Form shown(nullptr, 2, &doc, &colours);
    shown.show();
    QApplication::processEvents();
    EXPECT_GT(Colours(shown), 1u);
    EXPECT_EQ(shown.windowTitle().toStdString(), "計算連動映像");
    EXPECT_LT(shown.windowOpacity(), 1.0);
    UiGrab::Save(shown.grab(), "Watt_CAD_Form.png");
}

TEST_F(CalculationView, ClicksAndTheWheelDoNothing) {
    TWatt_CAD_Form form(nullptr, 2, &doc, &colours);
    form.show();
    QApplication::processEvents();
    // A copy, whereas the later one is a reference to the live view; two references would always
    // compare equal.
    const TViewInfo before = doc.GetCadManager().GetView();
    const QPoint middle(form.Frame3dCad->width() / 2, form.Frame3dCad->height() / 2);
    // One wheel notch (120), sent straight to the frame, so that its being disabled is what has to
    // stop it.
    QWheelEvent wheel(middle, form.Frame3dCad->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.Frame3dCad, &wheel);
    QTest::mouseClick(form.Frame3dCad, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseClick(form.Frame3dCad, Qt::RightButton, Qt::NoModifier, middle);
    const TViewInfo& after = doc.GetCadManager().GetView();
    EXPECT_EQ(after.GetXMin(), before.GetXMin());
    EXPECT_EQ(after.GetXMax(), before.GetXMax());
    EXPECT_FALSE(doc.GetCadManager().At(0)->Selected);
    EXPECT_FALSE(form.Frame3dCad->isEnabled());
}

TEST_F(CalculationView, RequestsInQuickSuccessionAreOneRepaintNowAndOneLater) {
    TWatt_CAD_Form form(nullptr, 2, &doc, &colours);
    // The first request repaints at once, the second arms the timer, and the other 98 find it
    // pending and return.
    for (int i = 0; i < 100; ++i) {
        form.RequestViewRepaint();
    }
    EXPECT_EQ(form.GetRepaintCount(), 1);
    // qWait runs the event loop, which the pending timer needs in order to fire; two intervals
    // leave it ample time.
    QTest::qWait(TWatt_CAD_Form::kRepaintIntervalMs * 2);
    EXPECT_EQ(form.GetRepaintCount(), 2);
    // Nothing more without a request: the window is idle.
    QTest::qWait(TWatt_CAD_Form::kRepaintIntervalMs * 2);
    EXPECT_EQ(form.GetRepaintCount(), 2);
}

} // namespace

} // namespace sitetools_ui_wattcadform_test_file
