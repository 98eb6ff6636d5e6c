/*
 * Drives the picture viewer frame with a 100 x 50 two-colour picture in a 200 x 200 frame, and
 * reads the resulting scale, position and angle back from its bitmap. The fixture gives each test
 * a fresh viewer. Bitmap() returns the viewer's own bitmap, so a placement set through it is what
 * the next paint, zoom or drag starts from. Wheel steps are called directly, while drags go
 * through synthetic press, move and release events in that order.
 */
#include "core/ui/bitmapviewer.h"
#include "widgetdriver.h"

#include <QImage>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace core_ui_bitmapviewer_test_file {

using namespace TestDriver;

namespace {

// A 100 x 50 picture: red left half, green right half.
QImage TwoColourPicture() {
    QImage image(100, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            image.setPixelColor(x, y, x < 50 ? QColor(255, 0, 0) : QColor(0, 255, 0));
        }
    }
    return image;
}

class BitmapViewer : public ::testing::Test {
protected:
    void SetUp() override {
        viewer.resize(200, 200);
        Dvk::Gdip::TdkGdipBitmap picture;
        picture.SetImage(TwoColourPicture());
        viewer.SetBitmap(picture);
        // With a zero threshold, moves as short as the 10 and 5 pixels of the pan test already
        // count as dragging.
        viewer.SetDragThreshold(0);
    }
    Dvk::Gdip::TdkGdipBitmapEx& Bitmap() { return *viewer.GetBitmap(); }

    TdkFrameGdipBitmapViewer viewer;
};

TEST_F(BitmapViewer, PaintsThePlacedPicture) {
    Bitmap().SetPosition(20, 30);
    int before = 0;
    int after = 0;
    viewer.OnBeforePaint = [&](QObject*) { ++before; };
    viewer.OnAfterPaint = [&](QObject*) { ++after; };
    const QImage shown = viewer.grab().toImage();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // At (20, 30) and scale 1 the picture covers x 20 to 119 and y 30 to 79, so (25, 35) is its
    // pixel (5, 5) in the red half, (110, 70) is its pixel (90, 40) in the green half, and (10,
    // 10) lies outside it.
    EXPECT_EQ(shown.pixelColor(25, 35), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(110, 70), QColor(0, 255, 0));
    EXPECT_NE(shown.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(Bitmap().GetWidth(), 100);
}

TEST_F(BitmapViewer, WheelZoomsAboutTheMouse) {
    Bitmap().SetScale(4);
    Bitmap().SetPosition(-50, -20);
    const QPoint mouse(60, 70);
    const TPoint2 under = Bitmap().WorldToPixel(mouse.x(), mouse.y());
    viewer.FrameMouseWheel(120, mouse);
    EXPECT_NEAR(Bitmap().Scale, 4 * 1.12, 1e-9);
    const TPoint2 still = Bitmap().WorldToPixel(mouse.x(), mouse.y());
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);
    viewer.FrameMouseWheel(-120, mouse);
    EXPECT_NEAR(Bitmap().Scale, 4.0, 1e-9);
}

TEST_F(BitmapViewer, ZoomingOutBelowTheFrameFitsAndCentres) {
    Bitmap().SetScale(2.1); // 210 x 105: wider than the frame
    // One step out would give 2.1 / 1.12 = 1.875, a picture 187.5 wide that no longer fills the
    // frame, so the scale stops at the fitting one and the picture is centred.
    viewer.FrameMouseWheel(-120, QPoint(100, 100));
    EXPECT_NEAR(Bitmap().Scale, 2.0, 1e-9); // 200 / 100
    const TPoint2 centre = Bitmap().PixelToWorld(50, 25);
    EXPECT_NEAR(centre.x, 100, 1e-9);
    EXPECT_NEAR(centre.y, 100, 1e-9);
}

TEST_F(BitmapViewer, FitToWindowTakesTheTurnIntoAccount) {
    Bitmap().SetAngle(std::numbers::pi / 2);
    viewer.FitToWindow();
    // Turned a quarter, the picture is 50 wide and 100 high: 200 / 100.
    EXPECT_NEAR(Bitmap().Scale, 2.0, 1e-9);
    const TPoint2 centre = Bitmap().PixelToWorld(50, 25);
    EXPECT_NEAR(centre.x, 100, 1e-9);
    EXPECT_NEAR(centre.y, 100, 1e-9);
}

TEST_F(BitmapViewer, RightDragPansByTheWholeWay) {
    Bitmap().SetPosition(10, 10);
    Press(&viewer, {50, 50}, Qt::RightButton, Qt::RightButton);
    Move(&viewer, {60, 55}, Qt::RightButton);
    Move(&viewer, {70, 45}, Qt::RightButton);
    Release(&viewer, {70, 45}, Qt::RightButton, Qt::NoButton);
    // The two moves add up to (20, -5) from the press point: 10 + 20 = 30 and 10 - 5 = 5.
    EXPECT_DOUBLE_EQ(Bitmap().X, 30);
    EXPECT_DOUBLE_EQ(Bitmap().Y, 5);
}

TEST_F(BitmapViewer, MiddleDragTurnsAboutTheCentre) {
    Press(&viewer, {150, 100}, Qt::MiddleButton, Qt::MiddleButton);
    Move(&viewer, {100, 50}, Qt::MiddleButton); // a quarter turn about (100, 100)
    Release(&viewer, {100, 50}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_NEAR(std::fabs(Bitmap().Angle), std::numbers::pi / 2, 1e-9);
}

} // namespace

}  // namespace core_ui_bitmapviewer_test_file
