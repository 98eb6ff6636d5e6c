/*
 * Checks an overlay that covers a target widget: how it follows the target's size, passes input
 * on, paints and is destroyed. Drawing is checked through pixels: grabbing the target runs the
 * overlay's OnPaint handler, which draws between BeginOverlayPaint and EndOverlayPaint, and the
 * picture shows the result blended over the blue target. Geometry changes are applied later, so
 * those tests must run the event loop before looking.
 */
#include "core/ui/qtcanvas.h"
#include "core/ui/transparentform.h"
#include "widgetdriver.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace core_ui_transparentform_test_file {

using namespace TestDriver;

namespace {

// A target that paints itself one colour.
class TPlainTarget : public QWidget {
public:
    explicit TPlainTarget(QWidget* parent = nullptr) : QWidget(parent) {}
    int presses = 0;

protected:
    // A solid, known background: a pixel the overlay leaves alone reads pure blue.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 255)); }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void Idle() {
    // Work queued during one pass may be served only by a later one, hence several passes.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

TEST(TransparentForm, FollowsTheTargetAtTheNextIdle) {
    QWidget window;
    window.resize(300, 200);
    auto* target = new TPlainTarget(&window);
    target->setGeometry(10, 10, 100, 80);
    TdkCustomTransparentForm overlay(&window, target);
    Activate(&window);
    EXPECT_EQ(overlay.ParentForm(), &window);
    // The overlay's position is relative to the target, so it is 0, 0 although the target sits at
    // 10, 10 in the window.
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 100, 80));
    target->resize(150, 90);
    EXPECT_EQ(overlay.size(), QSize(100, 80)); // not before the idle
    Idle();
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 150, 90));

    overlay.hide();
    target->resize(60, 40);
    Idle();
    EXPECT_EQ(overlay.size(), QSize(150, 90)); // hidden: nothing happens
}

TEST(TransparentForm, InputGoesToTheTarget) {
    QWidget window;
    auto* target = new TPlainTarget(&window);
    target->setGeometry(0, 0, 100, 100);
    target->setFocusPolicy(Qt::StrongFocus);
    auto* overlay = new TdkCustomTransparentForm(&window, target);
    Activate(&window);
    // childAt would return the overlay covering this point if it accepted the mouse.
    EXPECT_EQ(target->childAt(50, 50), nullptr); // the overlay takes no mouse
    overlay->setFocus();
    EXPECT_FALSE(overlay->hasFocus());
    EXPECT_TRUE(target->hasFocus());
}

TEST(TransparentForm, TargetInNoForm) {
    TPlainTarget target;
    // The target is itself top-level with no window around it, so there is no parent form to
    // report.
    TdkCustomTransparentForm overlay(&target, &target);
    EXPECT_EQ(overlay.ParentForm(), nullptr);
}

TEST(TransparentForm, DrawingShowsInOneStepAndClearShowsNothing) {
    QWidget window;
    auto* target = new TPlainTarget(&window);
    target->setGeometry(0, 0, 100, 100);
    TdkCustomTransparentForm overlay(&window, target);
    overlay.TransparentColorValue = ColorRGB(255, 0, 255);
    bool draw = true;
    TCanvas* drawnOn = nullptr;
    // Captures by reference, so changing draw later alters the next paint without a new handler.
    overlay.OnPaint = [&](QObject*) {
        overlay.BeginOverlayPaint();
        drawnOn = overlay.GetOverlayCanvas();
        if (draw) {
            TCanvas& c = *drawnOn;
            c.Pen.Color = clRed;
            c.Brush.Color = clRed;
            c.Rectangle(10, 10, 40, 40);
            // The pen draws the outline, so it needs the key colour too, or a red frame would
            // remain.
            c.Pen.Color = ColorRGB(255, 0, 255); // the key colour shows the target
            c.Brush.Color = ColorRGB(255, 0, 255);
            c.Rectangle(60, 60, 90, 90);
        }
        overlay.EndOverlayPaint();
    };
    Activate(&window);
    QImage picture = target->grab().toImage();
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(70, 70), QColor(0, 0, 255));
    // Outside both rectangles: untouched parts of the buffer show the target as well.
    EXPECT_EQ(picture.pixelColor(50, 5), QColor(0, 0, 255));
    EXPECT_NE(drawnOn, overlay.GetOverlayCanvas()); // the buffer only inside the bracket

    overlay.AlphaBlendValue = 127;
    picture = target->grab().toImage();
    const QColor half = picture.pixelColor(20, 20);
    // 127 of 255 is about 0.498, so red gives 255 * 0.498 = 127 and the blue beneath keeps 255 -
    // 127 = 128; the tolerance absorbs rounding.
    EXPECT_NEAR(half.red(), 127, 3);
    EXPECT_NEAR(half.blue(), 128, 3);

    draw = false; // cleared: nothing of the overlay
    picture = target->grab().toImage();
    // The bracket still runs but draws nothing, so blue here proves that the red square of the
    // previous paint isn't kept in the buffer.
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(0, 0, 255));
}

TEST(TransparentForm, GoesWithItsOwner) {
    QWidget window;
    auto* target = new TPlainTarget(&window);
    auto* owner = new QObject;
    // Owner and target are different objects, and the death of either one must delete the overlay;
    // QPointer turns null when that happens.
    QPointer<TdkCustomTransparentForm> overlay = new TdkCustomTransparentForm(owner, target);
    delete owner;
    EXPECT_TRUE(overlay.isNull());
    QPointer<TdkCustomTransparentForm> second = new TdkCustomTransparentForm(&window, target);
    delete target;
    EXPECT_TRUE(second.isNull());
}

} // namespace

}  // namespace core_ui_transparentform_test_file
