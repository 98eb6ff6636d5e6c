/*
 * Exercises a frame that turns Qt mouse events into clicks, drags and moves, its painting with and
 * without a back buffer, and an input frame that converts between model and screen coordinates and
 * paints a polygon. The event tests bind a log to the frame's callbacks, send made-up presses,
 * moves and releases, and compare the recorded texts in order. The paint tests render the widget
 * with grab() and look at single pixels.
 */
#include "core/ui/frameinputmouse.h"
#include "core/ui/framemousing.h"
#include "core/ui/qtcanvas.h"
#include "widgetdriver.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_ui_framemousing_test_file {

using namespace TestDriver;

namespace {

// Records the frame's events as short texts.
struct TFrameLog {
    // Add fills both lists together, so events[i] was sent by senders[i].
    std::vector<std::string> events;
    std::vector<QObject*> senders;

    // Three factories build the handlers, one for each callback signature. The handlers keep the
    // address of this log and the pointer to the name, so the log must stay in place while the
    // frame can fire events, and the names have to be literals.
    void Bind(TdkFrameMousing& f) {
        auto click = [this](const char* name) {
            return [this, name](QObject* s, TMouseButton, TShiftState, int x, int y) {
                Add(s, std::string(name) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            };
        };
        auto begin = [this](const char* name) {
            return [this, name](QObject* s, TShiftState, int x, int y) {
                Add(s, std::string(name) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
            };
        };
        auto drag = [this](const char* name) {
            return [this, name](QObject* s, TShiftState, int x, int y, int dx, int dy) {
                Add(s, std::string(name) + "(" + std::to_string(x) + "," + std::to_string(y) + "," +
                           std::to_string(dx) + "," + std::to_string(dy) + ")");
            };
        };
        f.OnLeftClick = click("LeftClick");
        f.OnRightClick = click("RightClick");
        f.OnMiddleClick = click("MiddleClick");
        f.OnLeftDragBegin = begin("LeftDragBegin");
        f.OnRightDragBegin = begin("RightDragBegin");
        f.OnMiddleDragBegin = begin("MiddleDragBegin");
        f.OnBothDragBegin = begin("BothDragBegin");
        // The end of a drag has the same signature as a click, including the button, and so shares
        // its factory.
        f.OnLeftDragEnd = click("LeftDragEnd");
        f.OnRightDragEnd = click("RightDragEnd");
        f.OnMiddleDragEnd = click("MiddleDragEnd");
        f.OnBothDragEnd = click("BothDragEnd");
        f.OnLeftDragging = drag("LeftDragging");
        f.OnRightDragging = drag("RightDragging");
        f.OnMiddleDragging = drag("MiddleDragging");
        f.OnBothDragging = drag("BothDragging");
        f.OnMove = drag("Move");
    }
    void Add(QObject* sender, std::string text) {
        senders.push_back(sender);
        events.push_back(std::move(text));
    }
};

TEST(FrameMousing, QtMouseEventsBecomeClicksAndDrags) {
    TdkFrameMousing frame;
    frame.SetDragThreshold(4);
    TFrameLog log;
    log.Bind(frame);
    Press(&frame, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Release(&frame, {10, 10}, Qt::LeftButton, Qt::NoButton);
    Press(&frame, {20, 20}, Qt::RightButton, Qt::RightButton);
    // One pixel to the right is within the threshold of 4, so nothing is recorded. The next move
    // is beyond it and starts the drag: the begin is reported at the press point (20,20), then the
    // dragging with the distance from there, 30-20 and 24-20.
    Move(&frame, {21, 20}, Qt::RightButton);
    Move(&frame, {30, 24}, Qt::RightButton);
    Release(&frame, {30, 24}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"LeftClick(10,10)", "RightDragBegin(20,20)",
                                        "RightDragging(30,24,10,4)", "RightDragEnd(30,24)"}));
    for (QObject* s : log.senders) {
        EXPECT_EQ(s, &frame);
    }
    // The press point is still available after the button was released.
    EXPECT_EQ(frame.RightDownPoint().x, 20);
}

TEST(FrameMousing, DoubleClickGivesOneClick) {
    TdkFrameMousing frame;
    TFrameLog log;
    log.Bind(frame);
    Press(&frame, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Release(&frame, {5, 5}, Qt::LeftButton, Qt::NoButton);
    // Qt sends the double click in place of the second press. The release that follows it must not
    // count as another click.
    DoubleClick(&frame, {5, 5}, Qt::LeftButton);
    Release(&frame, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(log.events, (std::vector<std::string>{"LeftClick(5,5)"}));
}

TEST(FrameMousing, OwnMouseHandlersChainToTheFrame) {
    TdkFrameMousing frame;
    TFrameLog log;
    log.Bind(frame);
    QObject other;
    int downs = 0;
    // The handler takes the press and passes it on to FrameMouseDown, so that the later release
    // can become a click. It gives another object as sender, to show that the click does not carry
    // that one along.
    frame.OnMouseDown = [&](QObject*, TMouseButton b, TShiftState s, int x, int y) {
        ++downs;
        frame.FrameMouseDown(&other, b, s, x, y);
    };
    Press(&frame, {1, 2}, Qt::MiddleButton, Qt::MiddleButton);
    Release(&frame, {1, 2}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(downs, 1);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], "MiddleClick(1,2)");
    EXPECT_EQ(log.senders[0], &frame); // the release came through the frame's own handler
}

TEST(FrameMousing, LosingTheMouseEndsTheDragOnce) {
    QWidget window;
    auto* frame = new TdkFrameMousing(&window);
    TFrameLog log;
    log.Bind(*frame);
    window.show();
    Press(frame, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Move(frame, {40, 10}, Qt::LeftButton);
    // The window loses its activation while the button is still down, so the drag has to end
    // without a release.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(frame, &deactivate);
    // This late release must add nothing: the log keeps its begin, one dragging and one end.
    Release(frame, {40, 10}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0], "LeftDragBegin(10,10)");
    // rfind from position 0 only tests how the text begins, so the coordinates of the end are left
    // open.
    EXPECT_EQ(log.events[2].rfind("LeftDragEnd", 0), 0u);
    frame->hide(); // nothing more to end
    EXPECT_EQ(log.events.size(), 3u);
}

TEST(FrameMousing, NegativeThresholdKeepsThePrevious) {
    TdkFrameMousing frame;
    frame.SetDragThreshold(3.0);
    // The negative value is ignored and not clamped to 0.
    frame.SetDragThreshold(-2.0);
    EXPECT_DOUBLE_EQ(frame.DragThreshold(), 3.0);
}

TEST(FrameMousing, BufferedPaintDrawsOnTheClearedBackBuffer) {
    TdkFrameMousing frame;
    frame.resize(40, 30);
    frame.BufferedPaint = true;
    frame.BufferColor = ColorRGB(10, 20, 30);
    // Keeps the canvas seen during painting so that it can be compared with the one returned
    // afterwards.
    TCanvas* inside = nullptr;
    bool hadPainter = false;
    frame.OnPaint = [&](QObject*) {
        inside = frame.GetDrawCanvas();
        hadPainter = frame.GetDrawPainter() != nullptr;
        TCanvas& c = *inside;
        c.Brush.Color = clRed;
        c.Pen.Color = clRed;
        c.Rectangle(0, 0, 10, 10);
    };
    const QImage picture = frame.grab().toImage();
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(hadPainter);
    EXPECT_NE(inside, frame.GetDrawCanvas()); // outside the paint: the window canvas
    // Outside of painting a canvas is still returned, but it has no handle, and there is no
    // painter.
    EXPECT_EQ(frame.GetDrawCanvas()->Handle(), nullptr);
    EXPECT_EQ(frame.GetDrawPainter(), nullptr);
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(255, 0, 0));
    // This point is outside the 10 by 10 rectangle, so it shows BufferColor and proves that the
    // buffer was cleared before OnPaint drew on it.
    EXPECT_EQ(picture.pixelColor(30, 20), QColor(10, 20, 30));
}

TEST(FrameMousing, UnbufferedPaintDrawsOnTheFrame) {
    TdkFrameMousing frame;
    frame.resize(20, 20);
    TCanvas* inside = nullptr;
    frame.OnPaint = [&](QObject*) {
        inside = frame.GetDrawCanvas();
        inside->Brush.Color = clBlue;
        inside->Pen.Color = clBlue;
        inside->Rectangle(0, 0, 20, 20);
    };
    const QImage picture = frame.grab().toImage();
    // Without the buffer the canvas is the same one during and after painting.
    EXPECT_EQ(inside, frame.GetDrawCanvas());
    EXPECT_EQ(picture.pixelColor(10, 10), QColor(0, 0, 255));
}

// ---- Input frames ---------------------------------------------------------------

TEST(FrameInputCommon, ScalesStartAtZeroAndConvert) {
    TFrameInputCommon frame;
    // With 257 pixels there is a middle pixel, 128, with 128 pixels on either side. The
    // conversions below count from it.
    EXPECT_EQ(frame.width(), 257);
    EXPECT_EQ(frame.ScaleX, 0.0);
    EXPECT_EQ(frame.ScaleY, 0.0);
    // The scale is the model width of the whole frame: 256 / 50 gives 5.12 pixels per unit. Pixel
    // 0 is therefore (0 - 128) / 5.12 = -25 in x, and +25 in y because the model's y axis points
    // up.
    frame.SetScale(50);
    TPoint p;
    frame.ModelToScreen(0, 0, p, false);
    EXPECT_EQ(p.x, 128);
    EXPECT_EQ(p.y, 128);
    float x = 0;
    float y = 0;
    frame.ScreenToModel({0, 0}, x, y, false);
    EXPECT_FLOAT_EQ(x, -25.0f);
    EXPECT_FLOAT_EQ(y, 25.0f);
    // With true as the last argument the model's y starts at the bottom edge, while x still starts
    // in the middle. Height 25 is then 256 - 25 * 5.12 = 128.
    frame.ScreenToModel({128, 256}, x, y, true);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    frame.ModelToScreen(10, 25, p, true);
    EXPECT_EQ(p.x, 179); // 128 + 5.12 * 10
    EXPECT_EQ(p.y, 128);
}

TEST(FrameInputCommon, ZeroScaleBecomesOne) {
    TFrameInputCommon frame;
    // The scale for y comes first: 20 goes to ScaleY and 0 to ScaleX, which is replaced by 1 to
    // avoid a division by zero. At a width of 1, x = 0.5 is the right edge, 128 + 0.5 * 256 = 256.
    frame.SetScales(20, 0);
    TPoint p;
    frame.ModelToScreen(0.5f, 0, p, false);
    EXPECT_EQ(frame.ScaleX, 1.0);
    EXPECT_EQ(frame.ScaleY, 20.0);
    EXPECT_EQ(p.x, 256);
    float x = 0;
    float y = 0;
    frame.ScreenToModel({256, 128}, x, y, false);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST(FrameInputCommon, NearStartPoint) {
    TFrameInputCommon frame;
    frame.AddPoint({100, 100});
    frame.AddPoint({150, 120});
    EXPECT_EQ(frame.LastPoint.x, 150);
    // The distance is taken to the first point, not the last, and on each axis separately. Six
    // pixels are near and seven are not, so (106,106) counts although it is about 8.5 pixels away
    // in a straight line.
    EXPECT_TRUE(frame.IsNearStartPoint({106, 106}));
    EXPECT_TRUE(frame.IsNearStartPoint({94, 94}));
    EXPECT_FALSE(frame.IsNearStartPoint({107, 100}));
    EXPECT_FALSE(frame.IsNearStartPoint({100, 93}));
}

// Between the horizontal grid lines at 64 and 128.
int DarkPixelsInColumn(const QImage& image, int x) {
    int n = 0;
    for (int y = 66; y < 127; ++y) {
        n += image.pixelColor(x, y).lightness() < 60 ? 1 : 0;
    }
    return n;
}

TEST(FrameInputCommon, PaintsBackgroundGridAndPolygon) {
    TFrameInputCommon frame;
    frame.SetScale(50);
    // A right triangle whose long side runs along x + y = 130. The point (40,40) lies inside and
    // (60,20) on the upper edge.
    frame.AddPoint({20, 20});
    frame.AddPoint({110, 20});
    frame.AddPoint({20, 110});
    QImage open = frame.grab().toImage();
    EXPECT_EQ(open.pixelColor(200, 40), QColor(172, 255, 255));
    for (int x : {64, 128, 192}) {
        EXPECT_GT(DarkPixelsInColumn(open, x), 20) << x;
    }
    // The columns beside the grid lines hold no dark pixels, so the lines are one pixel wide.
    for (int x : {63, 65, 127, 129, 200}) {
        EXPECT_EQ(DarkPixelsInColumn(open, x), 0) << x;
    }
    EXPECT_EQ(open.pixelColor(60, 20), QColor(0, 128, 0)); // the open outline
    EXPECT_EQ(open.pixelColor(40, 40), QColor(172, 255, 255));

    frame.Closed = true;
    QImage closed = frame.grab().toImage();
    EXPECT_EQ(closed.pixelColor(40, 40), QColor(0, 186, 186)); // filled
    // Drops the third corner while Closed stays set, so it is the number of points that prevents
    // the filling.
    frame.Points.resize(2);
    QImage two = frame.grab().toImage();
    EXPECT_EQ(two.pixelColor(40, 40), QColor(172, 255, 255)); // fewer than 3: nothing
    EXPECT_GT(DarkPixelsInColumn(two, 64), 20);
}

} // namespace

}  // namespace core_ui_framemousing_test_file
