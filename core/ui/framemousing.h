#pragma once
// The frame that turns the mouse into clicks and drags per button (through
// the gesture tracker of core/mousegesture.h) and paints itself through an
// optional back buffer. It decides nothing about what a drag means: derived
// frames and their owners bind its events. The CAD views, the mouse input
// frames and the picture viewer build on it.
//
// The frame's own mouse events (OnMouseDown, OnMouseUp, OnMouseMove) are bound
// to FrameMouseDown, FrameMouseUp and FrameMouseMove at construction; a frame
// or form that binds its own handlers calls these from them.
//
// Painting happens in the paint event only: OnPaint draws on GetDrawCanvas,
// which is the back buffer (cleared with BufferColor) while BufferedPaint is
// set, else the frame itself. Outside the paint event the window canvas has no
// surface and draws nothing; feedback between repaints (rubber bands, marks)
// goes on a transparent overlay. The cursor is never moved by the frame.

#include "core/color.h"
#include "core/dvkcanvas.h"
#include "core/mousegesture.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class TQtCanvasBackend;
class TSubClass;

class TdkFrameMousing : public QWidget {
    Q_OBJECT
public:
    using TMouseEvent =
        std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
    using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;
    using TMouseDragEvent =
        std::function<void(QObject* sender, TShiftState shift, int x, int y, int dx, int dy)>;
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TdkFrameMousing(QWidget* owner = nullptr);
    ~TdkFrameMousing() override;

    double DragThreshold() const { return gesture_.DragThreshold(); }
    // A negative value (or one that does not compare) keeps the threshold.
    void SetDragThreshold(double threshold);

    // The colour the back buffer is cleared with; the frame's background
    // colour at construction.
    TColor BufferColor = 0;
    bool BufferedPaint = false;

    TPoint LeftDownPoint() const { return gesture_.LeftDownPoint(); }
    TPoint RightDownPoint() const { return gesture_.RightDownPoint(); }
    TPoint MiddleDownPoint() const { return gesture_.MiddleDownPoint(); }
    const TMouseGesture& Gesture() const { return gesture_; }

    TMouseEvent OnLeftClick;
    TMouseEvent OnRightClick;
    TMouseEvent OnMiddleClick;
    TMouseMoveEvent OnLeftDragBegin;
    TMouseMoveEvent OnRightDragBegin;
    TMouseMoveEvent OnMiddleDragBegin;
    TMouseMoveEvent OnBothDragBegin;
    TMouseEvent OnLeftDragEnd;
    TMouseEvent OnRightDragEnd;
    TMouseEvent OnMiddleDragEnd;
    TMouseEvent OnBothDragEnd;
    TMouseDragEvent OnLeftDragging;
    TMouseDragEvent OnRightDragging;
    TMouseDragEvent OnMiddleDragging;
    TMouseDragEvent OnBothDragging;
    TMouseDragEvent OnMove;

    TNotifyEvent OnPaint;

    // The frame's raw mouse events, bound to the handlers below.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    virtual void BeginPaintBuffer();
    virtual void EndPaintBuffer();
    // The hook's handlers on the frame's own events.
    virtual void DoMessageBefore(TSubClass* sender, QEvent* message, bool& handled);
    virtual void DoMessageAfter(TSubClass* sender, QEvent* message);
    virtual TDvkCanvas* GetDrawCanvas();
    // The painter behind GetDrawCanvas; null outside the paint event.
    QPainter* GetDrawPainter();

    void FrameMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FrameMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FrameMouseMove(QObject* sender, TShiftState shift, int x, int y);

    // Ends every running drag as when another window takes the mouse.
    void CancelDrags();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Dispatch(QObject* sender, const TGestureEvent& e);
    void PaintFrame();

    TMouseGesture gesture_;
    QObject* gestureSender_ = nullptr;
    TDvkCanvas windowCanvas_;
    TDvkCanvas bufferCanvas_;
    QImage backBitmap_;
    std::unique_ptr<QPainter> bufferPainter_;
    std::unique_ptr<TQtCanvasBackend> bufferBackend_;
    QPainter* windowPainter_ = nullptr;
    bool drawingToBuffer_ = false;
    TSubClass* hook_ = nullptr;
};

// The shift state of a Qt mouse event: its keyboard modifiers and the buttons
// held.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
