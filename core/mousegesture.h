#pragma once
// Mouse buttons and the shift state of mouse events, and the gesture logic of
// the mousing frames: which presses, moves and releases make a click, a drag of
// one button, or a drag with the left and right buttons held together.
//
// Per button (left, right, middle) a gesture is idle, pending (pressed, not yet
// moved by the drag threshold) or dragging. A release while pending is a click;
// a move beyond the threshold turns the pending presses into a drag. The left,
// right and two-button drags exclude one another; the middle drag runs beside
// them. The tracker knows nothing of windows: the frame feeds it the mouse
// messages and hands its events on.

#include "core/point.h"

#include <cstdint>
#include <functional>
#include <optional>

enum TMouseButton : int { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse or key event, as flags.
using TShiftState = uint32_t;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;
// The press is the second of a double click.
constexpr TShiftState ssDouble = 0x40;

enum class TGestureKind {
    LeftClick,
    RightClick,
    MiddleClick,
    LeftDragBegin,
    RightDragBegin,
    MiddleDragBegin,
    BothDragBegin,
    LeftDragEnd,
    RightDragEnd,
    MiddleDragEnd,
    BothDragEnd,
    LeftDragging,
    RightDragging,
    MiddleDragging,
    BothDragging,
    Move,
};

// One event of the tracker. Button is set for clicks and drag ends; DX and DY
// for the dragging and move events.
struct TGestureEvent {
    TGestureKind Kind = TGestureKind::Move;
    TMouseButton Button = mbLeft;
    TShiftState Shift = 0;
    int X = 0;
    int Y = 0;
    int DX = 0;
    int DY = 0;

    bool operator==(const TGestureEvent&) const = default;
};

class TMouseGesture {
public:
    // Fired for every event, in the order the message produces them.
    std::function<void(const TGestureEvent&)> OnGesture;

    // Returns false when the value is negative or does not compare; the
    // threshold then stays as it was. 0 starts a drag at the first move.
    bool SetDragThreshold(double threshold);
    double DragThreshold() const { return threshold_; }

    // A press with ssDouble in shift is ignored. Returns true when the press
    // was taken (the frame then holds the mouse).
    bool Press(TMouseButton button, TShiftState shift, int x, int y);
    // A move to the client point (x, y). DX and DY are the movement since the
    // previous move; the first move a tracker sees has none. A drag starts at
    // the point where its button went down: its begin event carries that point,
    // and its first dragging event the whole movement from there, so that the
    // dragging events of a drag add up to the way the mouse went.
    void Move(TShiftState shift, int x, int y);
    // shift holds the buttons still down after the release. Returns true when
    // no button is down any more (the frame then lets the mouse go).
    bool Release(TMouseButton button, TShiftState shift, int x, int y);
    // The frame lost the mouse to another window: every running drag ends (at
    // the cursor's client point, with the current shift state). Pending presses
    // stay as they are.
    void CaptureLost(TShiftState shift, int x, int y);

    TPoint LeftDownPoint() const { return leftDown_; }
    TPoint RightDownPoint() const { return rightDown_; }
    TPoint MiddleDownPoint() const { return middleDown_; }

    bool LeftPending() const { return leftPending_; }
    bool RightPending() const { return rightPending_; }
    bool MiddlePending() const { return middlePending_; }
    bool LeftDragging() const { return leftDragging_; }
    bool RightDragging() const { return rightDragging_; }
    bool BothDragging() const { return bothDragging_; }
    bool MiddleDragging() const { return middleDragging_; }
    bool AnyPending() const { return leftPending_ || rightPending_ || middlePending_; }
    bool AnyDragging() const {
        return leftDragging_ || rightDragging_ || bothDragging_ || middleDragging_;
    }

private:
    void Fire(TGestureKind kind, TMouseButton button, TShiftState shift, int x, int y, int dx = 0,
              int dy = 0);
    bool BelowThreshold(TPoint down, int x, int y) const;

    double threshold_ = 4.0;
    TPoint leftDown_;
    TPoint rightDown_;
    TPoint middleDown_;
    bool leftPending_ = false;
    bool rightPending_ = false;
    bool middlePending_ = false;
    bool leftDragging_ = false;
    bool rightDragging_ = false;
    bool bothDragging_ = false;
    bool middleDragging_ = false;
    std::optional<TPoint> previous_;
};
