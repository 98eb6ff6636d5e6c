/*
 * Qt mouse events enter through the overridden handlers, pass through the replaceable slots
 * OnMouseDown, OnMouseUp and OnMouseMove into the gesture tracker, and come back through Dispatch
 * as clicks, drags and moves. gestureSender_ carries the sender across that round trip, so it is
 * set before each call that feeds the tracker. Painting takes another path: the hook sees the
 * paint event after the frame has processed it and calls PaintFrame, which attaches the canvases
 * only for as long as the handler draws. The hook also ends running drags when the frame loses the
 * mouse.
 */
#include "core/ui/framemousing.h"

#include "core/ui/qtcanvas.h"
#include "core/ui/subclass.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

// The flags are combined with OR: Ctrl with the left button held gives ssCtrl | ssLeft. Qt reports
// the buttons still down after an event, so a press includes its own button and a release does
// not.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    if (buttons & Qt::LeftButton) {
        shift |= ssLeft;
    }
    if (buttons & Qt::RightButton) {
        shift |= ssRight;
    }
    if (buttons & Qt::MiddleButton) {
        shift |= ssMiddle;
    }
    return shift;
}

namespace {

// Writes `button` only when it returns true. The callers pass an uninitialised variable and must
// test the result before reading it.
bool MousingButtonOf(Qt::MouseButton qtButton, TMouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

} // namespace

TdkFrameMousing::TdkFrameMousing(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("dkFrameMousing"));
    resize(320, 240);
    // Without tracking, Qt delivers move events only while a button is held, and OnMove could not
    // report plain hovering.
    setMouseTracking(true);
    // The frame paints its whole client area itself: no erase before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    BufferColor = FromQColor(palette().color(QPalette::Window));

    // The threshold follows the platform's own drag distance in pixels: a distance of 10 gives (10
    // + 10) / 2 = 10.0.
    const int drag = QGuiApplication::styleHints()->startDragDistance();
    SetDragThreshold(static_cast<double>((drag + drag) / 2));

    // gestureSender_ is read when the gesture fires, not when this is bound, so the sender is that
    // of the latest mouse call.
    gesture_.OnGesture = [this](const TGestureEvent& e) { Dispatch(gestureSender_, e); };
    OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        FrameMouseDown(sender, button, shift, x, y);
    };
    OnMouseUp = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        FrameMouseUp(sender, button, shift, x, y);
    };
    OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameMouseMove(sender, shift, x, y);
    };

    // The hook is owned here and deleted in the destructor. Both handlers are bound before
    // SetTarget, so no event of the frame can reach the hook while they are still empty.
    hook_ = new TSubClass(nullptr);
    hook_->OnMessageBefore = [this](TSubClass* sender, QEvent* message, bool& handled) {
        DoMessageBefore(sender, message, handled);
    };
    hook_->OnMessageAfter = [this](TSubClass* sender, QEvent* message) {
        DoMessageAfter(sender, message);
    };
    hook_->SetTarget(this);

    ApplyUiFont(this);
    Translation::Translate("TdkFrameMousing", this);
}

TdkFrameMousing::~TdkFrameMousing() {
    // The destructor body runs before the members are destroyed, so the hook is gone before the
    // tracker and canvases its handlers use.
    delete hook_;
}

void TdkFrameMousing::SetDragThreshold(double threshold) {
    gesture_.SetDragThreshold(threshold);
}

void TdkFrameMousing::FrameMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x,
                                     int y) {
    // Stored before the tracker runs, because the tracker may call back into Dispatch during the
    // call. The sender may be another object than the frame when an owner forwards its own events.
    gestureSender_ = sender;
    gesture_.Press(button, shift, x, y);
}

void TdkFrameMousing::FrameMouseUp(QObject* sender, TMouseButton button, TShiftState shift, int x,
                                   int y) {
    gestureSender_ = sender;
    gesture_.Release(button, shift, x, y);
}

void TdkFrameMousing::FrameMouseMove(QObject* sender, TShiftState shift, int x, int y) {
    gestureSender_ = sender;
    gesture_.Move(shift, x, y);
}

// With no drag running this does nothing, so several loss events in a row do not report an end
// more than once.
void TdkFrameMousing::CancelDrags() {
    if (!gesture_.AnyDragging()) {
        return;
    }
    // There is no mouse event to take a position from, so the cursor is read and mapped to frame
    // coordinates. The point may lie outside the frame and be negative.
    const QPoint at = mapFromGlobal(QCursor::pos());
    gestureSender_ = this;
    gesture_.CaptureLost(
        ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons()),
        at.x(), at.y());
}

// Three small adapters match the three handler signatures. Each skips an unbound handler, since
// calling an empty std::function throws.
void TdkFrameMousing::Dispatch(QObject* sender, const TGestureEvent& e) {
    auto click = [&](const TMouseEvent& event) {
        if (event) {
            event(sender, e.Button, e.Shift, e.X, e.Y);
        }
    };
    auto begin = [&](const TMouseMoveEvent& event) {
        if (event) {
            event(sender, e.Shift, e.X, e.Y);
        }
    };
    auto drag = [&](const TMouseDragEvent& event) {
        if (event) {
            event(sender, e.Shift, e.X, e.Y, e.DX, e.DY);
        }
    };
    switch (e.Kind) {
    case TGestureKind::LeftClick:
        click(OnLeftClick);
        break;
    case TGestureKind::RightClick:
        click(OnRightClick);
        break;
    case TGestureKind::MiddleClick:
        click(OnMiddleClick);
        break;
    case TGestureKind::LeftDragBegin:
        begin(OnLeftDragBegin);
        break;
    case TGestureKind::RightDragBegin:
        begin(OnRightDragBegin);
        break;
    case TGestureKind::MiddleDragBegin:
        begin(OnMiddleDragBegin);
        break;
    case TGestureKind::BothDragBegin:
        begin(OnBothDragBegin);
        break;
    // The ends of drags use the click signature, so their handlers receive the button, which the
    // begin handlers do not.
    case TGestureKind::LeftDragEnd:
        click(OnLeftDragEnd);
        break;
    case TGestureKind::RightDragEnd:
        click(OnRightDragEnd);
        break;
    case TGestureKind::MiddleDragEnd:
        click(OnMiddleDragEnd);
        break;
    case TGestureKind::BothDragEnd:
        click(OnBothDragEnd);
        break;
    case TGestureKind::LeftDragging:
        drag(OnLeftDragging);
        break;
    case TGestureKind::RightDragging:
        drag(OnRightDragging);
        break;
    case TGestureKind::MiddleDragging:
        drag(OnMiddleDragging);
        break;
    case TGestureKind::BothDragging:
        drag(OnBothDragging);
        break;
    case TGestureKind::Move:
        drag(OnMove);
        break;
    }
}

// The base handler is not called, so the event stays accepted and does not travel on to the parent
// widget, even for a button that is not mapped.
void TdkFrameMousing::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    if (MousingButtonOf(event->button(), button) && OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

// Qt sends this in place of the second press of a double click. Passing it on as a press with
// ssDouble gives the release that follows its matching press.
void TdkFrameMousing::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouseButton button;
    if (MousingButtonOf(event->button(), button) && OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(this, button, ShiftStateOf(event->modifiers(), event->buttons()) | ssDouble,
                    p.x(), p.y());
    }
}

void TdkFrameMousing::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (MousingButtonOf(event->button(), button) && OnMouseUp) {
        const QPoint p = event->position().toPoint();
        // Releasing the left button while the right is held passes mbLeft with ssRight set and
        // ssLeft clear.
        OnMouseUp(this, button, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TdkFrameMousing::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) {
        const QPoint p = event->position().toPoint();
        OnMouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
    }
}

void TdkFrameMousing::paintEvent(QPaintEvent*) {
    // Painting runs in the hook's after-handler, once the frame's own event
    // processing is done.
}

void TdkFrameMousing::DoMessageBefore(TSubClass*, QEvent*, bool&) {}

void TdkFrameMousing::DoMessageAfter(TSubClass*, QEvent* message) {
    switch (message->type()) {
    case QEvent::Paint:
        PaintFrame();
        break;
    case QEvent::UngrabMouse:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // The mouse went to another window.
        CancelDrags();
        break;
    case QEvent::FocusOut:
        // Only a popup taking the focus cancels; other focus changes leave a drag running. The
        // cast is valid because the event type has already been matched.
        if (static_cast<QFocusEvent*>(message)->reason() == Qt::PopupFocusReason) {
            CancelDrags();
        }
        break;
    default:
        break;
    }
}

void TdkFrameMousing::PaintFrame() {
    QPainter painter(this);
    TQtCanvasBackend backend(&painter);
    // The painter and the backend live on the stack, so both pointers to them are cleared before
    // this method returns.
    windowPainter_ = &painter;
    windowCanvas_.SetHandle(&backend);
    if (OnPaint) {
        BeginPaintBuffer();
        OnPaint(this);
        EndPaintBuffer();
    } else {
        // Qt does not erase an opaque widget, so without a handler the frame must fill itself. An
        // unbuffered OnPaint has to cover the whole area for the same reason.
        painter.fillRect(rect(), ToQColor(BufferColor));
    }
    windowCanvas_.SetHandle(nullptr);
    windowPainter_ = nullptr;
}

void TdkFrameMousing::BeginPaintBuffer() {
    if (!BufferedPaint) {
        return;
    }
    drawingToBuffer_ = true;
    // A zero-sized QImage is null and cannot be painted on, hence at least 1 x 1. The image is
    // kept between paints and reallocated only when the size changes.
    const QSize size(std::max(width(), 1), std::max(height(), 1));
    if (backBitmap_.size() != size) {
        backBitmap_ = QImage(size, QImage::Format_RGB32);
    }
    backBitmap_.fill(ToQColor(BufferColor));
    bufferPainter_ = std::make_unique<QPainter>(&backBitmap_);
    bufferBackend_ = std::make_unique<TQtCanvasBackend>(bufferPainter_.get());
    // The brush is put back after the surface is attached, so one set earlier survives whatever
    // attaching does to it.
    const TCanvasBrush saved = bufferCanvas_.Brush;
    bufferCanvas_.SetHandle(bufferBackend_.get());
    bufferCanvas_.Brush = saved;
}

void TdkFrameMousing::EndPaintBuffer() {
    // Tests the flag set by BeginPaintBuffer and not BufferedPaint, so a handler that switches
    // BufferedPaint while drawing still gets its buffer closed.
    if (!drawingToBuffer_) {
        return;
    }
    drawingToBuffer_ = false;
    // Taken down in reverse order of use: the canvas lets go of the backend, then the backend and
    // its painter go. Painting on the image has thus ended before the image is copied to the
    // window.
    bufferCanvas_.SetHandle(nullptr);
    bufferBackend_.reset();
    bufferPainter_.reset();
    if (windowPainter_) {
        windowPainter_->drawImage(0, 0, backBitmap_);
    }
}

TDvkCanvas* TdkFrameMousing::GetDrawCanvas() {
    return drawingToBuffer_ ? &bufferCanvas_ : &windowCanvas_;
}

QPainter* TdkFrameMousing::GetDrawPainter() {
    return drawingToBuffer_ ? bufferPainter_.get() : windowPainter_;
}
