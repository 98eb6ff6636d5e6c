#include "core/mousegesture.h"

#include <cmath>
#include <cstdlib>

bool TMouseGesture::SetDragThreshold(double threshold) {
    if (!(threshold >= 0.0)) {
        return false;
    }
    threshold_ = threshold;
    return true;
}

void TMouseGesture::Fire(TGestureKind kind, TMouseButton button, TShiftState shift, int x, int y,
                         int dx, int dy) {
    if (OnGesture) {
        OnGesture(TGestureEvent{kind, button, shift, x, y, dx, dy});
    }
}

bool TMouseGesture::BelowThreshold(TPoint down, int x, int y) const {
    const double distance = std::abs(down.x - x) + std::abs(down.y - y);
    return distance < threshold_;
}

bool TMouseGesture::Press(TMouseButton button, TShiftState shift, int x, int y) {
    if (shift & ssDouble) {
        return false;
    }
    const TPoint at{x, y};
    switch (button) {
    case mbLeft:
        leftDown_ = at;
        leftPending_ = true;
        leftDragging_ = false;
        break;
    case mbRight:
        rightDown_ = at;
        rightPending_ = true;
        rightDragging_ = false;
        break;
    case mbMiddle:
        middleDown_ = at;
        middlePending_ = true;
        middleDragging_ = false;
        break;
    }
    return true;
}

void TMouseGesture::Move(TShiftState shift, int x, int y) {
    const TPoint previous = previous_.value_or(TPoint{x, y});
    const int dx = x - previous.x;
    const int dy = y - previous.y;
    previous_ = TPoint{x, y};

    if (!AnyPending() && !AnyDragging()) {
        Fire(TGestureKind::Move, mbLeft, shift, x, y, dx, dy);
        return;
    }
    if (AnyPending() && !AnyDragging()) {
        if ((leftPending_ && BelowThreshold(leftDown_, x, y)) ||
            (rightPending_ && BelowThreshold(rightDown_, x, y)) ||
            (middlePending_ && BelowThreshold(middleDown_, x, y))) {
            return;
        }
    }
    leftPending_ = rightPending_ = middlePending_ = false;

    const bool exclusiveRuns = leftDragging_ || rightDragging_ || bothDragging_;
    // A drag that starts now reports the whole way from its down point.
    auto dragStep = [&](bool started, TPoint down, int& sx, int& sy) {
        sx = started ? x - down.x : dx;
        sy = started ? y - down.y : dy;
    };
    int sx = 0;
    int sy = 0;

    bool started = false;
    if ((shift & ssLeft) && (shift & ssRight) && !exclusiveRuns) {
        bothDragging_ = true;
        started = true;
        Fire(TGestureKind::BothDragBegin, mbLeft, shift, leftDown_.x, leftDown_.y);
    }
    if (bothDragging_) {
        dragStep(started, leftDown_, sx, sy);
        Fire(TGestureKind::BothDragging, mbLeft, shift, x, y, sx, sy);
    }

    started = false;
    if ((shift & ssLeft) && !leftDragging_ && !rightDragging_ && !bothDragging_) {
        leftDragging_ = true;
        started = true;
        Fire(TGestureKind::LeftDragBegin, mbLeft, shift, leftDown_.x, leftDown_.y);
    }
    if (leftDragging_) {
        dragStep(started, leftDown_, sx, sy);
        Fire(TGestureKind::LeftDragging, mbLeft, shift, x, y, sx, sy);
    }

    started = false;
    if ((shift & ssRight) && !leftDragging_ && !rightDragging_ && !bothDragging_) {
        rightDragging_ = true;
        started = true;
        Fire(TGestureKind::RightDragBegin, mbRight, shift, rightDown_.x, rightDown_.y);
    }
    if (rightDragging_) {
        dragStep(started, rightDown_, sx, sy);
        Fire(TGestureKind::RightDragging, mbRight, shift, x, y, sx, sy);
    }

    started = false;
    if ((shift & ssMiddle) && !middleDragging_) {
        middleDragging_ = true;
        started = true;
        Fire(TGestureKind::MiddleDragBegin, mbMiddle, shift, middleDown_.x, middleDown_.y);
    }
    if (middleDragging_ && (shift & ssMiddle)) {
        dragStep(started, middleDown_, sx, sy);
        Fire(TGestureKind::MiddleDragging, mbMiddle, shift, x, y, sx, sy);
    }
}

bool TMouseGesture::Release(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft || button == mbRight) {
        if (bothDragging_) {
            bothDragging_ = false;
            Fire(TGestureKind::BothDragEnd, button, shift, x, y);
        }
        if (shift & ssLeft) {
            leftDown_ = TPoint{x, y};
        }
        if (shift & ssRight) {
            rightDown_ = TPoint{x, y};
        }
    }
    switch (button) {
    case mbLeft:
        if (leftPending_) {
            leftPending_ = false;
            Fire(TGestureKind::LeftClick, mbLeft, shift, x, y);
        }
        if (leftDragging_) {
            leftDragging_ = false;
            Fire(TGestureKind::LeftDragEnd, mbLeft, shift, x, y);
        }
        break;
    case mbRight:
        if (rightPending_) {
            rightPending_ = false;
            Fire(TGestureKind::RightClick, mbRight, shift, x, y);
        }
        if (rightDragging_) {
            rightDragging_ = false;
            Fire(TGestureKind::RightDragEnd, mbRight, shift, x, y);
        }
        break;
    case mbMiddle:
        if (middlePending_) {
            middlePending_ = false;
            Fire(TGestureKind::MiddleClick, mbMiddle, shift, x, y);
        }
        if (middleDragging_) {
            middleDragging_ = false;
            Fire(TGestureKind::MiddleDragEnd, mbMiddle, shift, x, y);
        }
        break;
    }
    return (shift & (ssLeft | ssRight | ssMiddle)) == 0;
}

void TMouseGesture::CaptureLost(TShiftState shift, int x, int y) {
    if (bothDragging_) {
        bothDragging_ = false;
        Fire(TGestureKind::BothDragEnd, mbLeft, shift, x, y);
    }
    if (leftDragging_) {
        leftDragging_ = false;
        Fire(TGestureKind::LeftDragEnd, mbLeft, shift, x, y);
    }
    if (rightDragging_) {
        rightDragging_ = false;
        Fire(TGestureKind::RightDragEnd, mbRight, shift, x, y);
    }
    if (middleDragging_) {
        middleDragging_ = false;
        Fire(TGestureKind::MiddleDragEnd, mbMiddle, shift, x, y);
    }
}
