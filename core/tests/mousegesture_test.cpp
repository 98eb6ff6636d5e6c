#include "core/mousegesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace core_mousegesture_test_file {

namespace {

using K = TGestureKind;

// One mouse message of a script.
struct TStep {
    enum Op { Down, Up, Move, Lost } op;
    TMouseButton button;
    TShiftState shift;
    int x;
    int y;
};

TStep Down(TMouseButton b, TShiftState s, int x, int y) {
    return {TStep::Down, b, s, x, y};
}
TStep Up(TMouseButton b, TShiftState s, int x, int y) {
    return {TStep::Up, b, s, x, y};
}
TStep MoveTo(TShiftState s, int x, int y) {
    return {TStep::Move, mbLeft, s, x, y};
}
TStep Lost(TShiftState s, int x, int y) {
    return {TStep::Lost, mbLeft, s, x, y};
}

class TRecorder {
public:
    explicit TRecorder(double threshold = 4.0) {
        gesture.SetDragThreshold(threshold);
        gesture.OnGesture = [this](const TGestureEvent& e) { events.push_back(e); };
    }
    void Run(const std::vector<TStep>& steps) {
        for (const TStep& s : steps) {
            switch (s.op) {
            case TStep::Down:
                gesture.Press(s.button, s.shift, s.x, s.y);
                break;
            case TStep::Up:
                gesture.Release(s.button, s.shift, s.x, s.y);
                break;
            case TStep::Move:
                gesture.Move(s.shift, s.x, s.y);
                break;
            case TStep::Lost:
                gesture.CaptureLost(s.shift, s.x, s.y);
                break;
            }
        }
    }
    std::vector<K> Kinds() const {
        std::vector<K> kinds;
        for (const TGestureEvent& e : events) {
            kinds.push_back(e.Kind);
        }
        return kinds;
    }

    TMouseGesture gesture;
    std::vector<TGestureEvent> events;
};

struct TScript {
    std::string name;
    std::vector<TStep> steps;
    std::vector<K> expected;
};

TEST(MouseGesture, ScriptsGiveTheirEvents) {
    const TScript scripts[] = {
        {"click without movement",
         {Down(mbLeft, ssLeft, 10, 10), Up(mbLeft, 0, 10, 10)},
         {K::LeftClick}},
        {"click with movement below the threshold",
         {Down(mbRight, ssRight, 10, 10), MoveTo(ssRight, 12, 11), MoveTo(ssRight, 11, 12),
          Up(mbRight, 0, 11, 12)},
         {K::RightClick}},
        {"middle click", {Down(mbMiddle, ssMiddle, 5, 5), Up(mbMiddle, 0, 5, 5)}, {K::MiddleClick}},
        {"moves without a press", {MoveTo(0, 1, 1), MoveTo(0, 2, 3)}, {K::Move, K::Move}},
        {"left drag",
         {Down(mbLeft, ssLeft, 10, 10), MoveTo(ssLeft, 12, 11), MoveTo(ssLeft, 20, 10),
          MoveTo(ssLeft, 25, 10), Up(mbLeft, 0, 25, 10)},
         {K::LeftDragBegin, K::LeftDragging, K::LeftDragging, K::LeftDragEnd}},
        {"double click fires one click",
         {Down(mbLeft, ssLeft, 10, 10), Up(mbLeft, 0, 10, 10),
          Down(mbLeft, ssLeft | ssDouble, 10, 10), Up(mbLeft, 0, 10, 10)},
         {K::LeftClick}},
        {"right pressed during a left drag starts nothing",
         {Down(mbLeft, ssLeft, 0, 0), MoveTo(ssLeft, 10, 0), Down(mbRight, ssLeft | ssRight, 10, 0),
          MoveTo(ssLeft | ssRight, 11, 0), Up(mbRight, ssLeft, 11, 0), Up(mbLeft, 0, 11, 0)},
         {K::LeftDragBegin, K::LeftDragging, K::LeftDragging, K::LeftDragEnd}},
        {"two buttons drag together; the one still held starts nothing",
         {Down(mbLeft, ssLeft, 0, 0), Down(mbRight, ssLeft | ssRight, 0, 0),
          MoveTo(ssLeft | ssRight, 10, 0), Up(mbLeft, ssRight, 10, 0), MoveTo(ssRight, 30, 0),
          Up(mbRight, 0, 30, 0)},
         {K::BothDragBegin, K::BothDragging, K::BothDragEnd, K::Move}},
        {"middle drag beside a left drag, started without the threshold",
         {Down(mbLeft, ssLeft, 0, 0), MoveTo(ssLeft, 10, 0),
          Down(mbMiddle, ssLeft | ssMiddle, 10, 0), MoveTo(ssLeft | ssMiddle, 11, 0),
          Up(mbMiddle, ssLeft, 11, 0), Up(mbLeft, 0, 11, 0)},
         {K::LeftDragBegin, K::LeftDragging, K::LeftDragging, K::MiddleDragBegin, K::MiddleDragging,
          K::MiddleDragEnd, K::LeftDragEnd}},
        {"middle drag beside a two-button drag",
         {Down(mbLeft, ssLeft, 0, 0), Down(mbRight, ssLeft | ssRight, 0, 0),
          Down(mbMiddle, ssLeft | ssRight | ssMiddle, 0, 0),
          MoveTo(ssLeft | ssRight | ssMiddle, 9, 0)},
         {K::BothDragBegin, K::BothDragging, K::MiddleDragBegin, K::MiddleDragging}},
        {"capture lost ends the drag once",
         {Down(mbRight, ssRight, 0, 0), MoveTo(ssRight, 0, 10), Lost(ssRight, 0, 12),
          MoveTo(ssRight, 0, 20), Up(mbRight, 0, 0, 20)},
         {K::RightDragBegin, K::RightDragging, K::RightDragEnd, K::Move}},
        {"capture lost ends every drag in order and keeps pending presses",
         {Down(mbLeft, ssLeft, 0, 0), MoveTo(ssLeft, 10, 0),
          Down(mbMiddle, ssLeft | ssMiddle, 10, 0), MoveTo(ssLeft | ssMiddle, 11, 0),
          Down(mbRight, ssLeft | ssMiddle | ssRight, 11, 0), Lost(0, 11, 0), Up(mbRight, 0, 11, 0)},
         {K::LeftDragBegin, K::LeftDragging, K::LeftDragging, K::MiddleDragBegin, K::MiddleDragging,
          K::LeftDragEnd, K::MiddleDragEnd, K::RightClick}},
    };
    for (const TScript& script : scripts) {
        SCOPED_TRACE(script.name);
        TRecorder recorder;
        recorder.Run(script.steps);
        EXPECT_EQ(recorder.Kinds(), script.expected);
    }
}

TEST(MouseGesture, ThresholdIsTheManhattanDistance) {
    // Threshold 4: 2 + 1 stays pending, 2 + 2 starts the drag.
    TRecorder below;
    below.Run({Down(mbLeft, ssLeft, 10, 10), MoveTo(ssLeft, 12, 11)});
    EXPECT_TRUE(below.events.empty());
    EXPECT_TRUE(below.gesture.LeftPending());

    TRecorder reached;
    reached.Run({Down(mbLeft, ssLeft, 10, 10), MoveTo(ssLeft, 12, 12)});
    EXPECT_EQ(reached.Kinds(), (std::vector<K>{K::LeftDragBegin, K::LeftDragging}));
    EXPECT_FALSE(reached.gesture.LeftPending());
    EXPECT_TRUE(reached.gesture.LeftDragging());
}

TEST(MouseGesture, EveryPendingButtonMustPassTheThreshold) {
    // The left press has moved far enough, the right press (made later, at the
    // new place) has not: nothing happens yet.
    TRecorder recorder;
    recorder.Run({Down(mbLeft, ssLeft, 0, 0), MoveTo(ssLeft, 3, 0),
                  Down(mbRight, ssLeft | ssRight, 3, 0), MoveTo(ssLeft | ssRight, 5, 0)});
    EXPECT_TRUE(recorder.events.empty());
    recorder.Run({MoveTo(ssLeft | ssRight, 8, 0)});
    EXPECT_EQ(recorder.Kinds(), (std::vector<K>{K::BothDragBegin, K::BothDragging}));
}

TEST(MouseGesture, DragStartsAtTheDownPointAndReportsTheWholeWay) {
    TRecorder recorder;
    recorder.Run({MoveTo(0, 100, 100), Down(mbRight, ssRight, 10, 20), MoveTo(ssRight, 12, 21),
                  MoveTo(ssRight, 15, 22), MoveTo(ssRight, 18, 30)});
    ASSERT_EQ(recorder.events.size(), 4u);
    const TGestureEvent& begin = recorder.events[1];
    EXPECT_EQ(begin.Kind, K::RightDragBegin);
    EXPECT_EQ(begin.X, 10);
    EXPECT_EQ(begin.Y, 20);
    const TGestureEvent& first = recorder.events[2];
    EXPECT_EQ(first, (TGestureEvent{K::RightDragging, mbRight, ssRight, 15, 22, 5, 2}));
    const TGestureEvent& second = recorder.events[3];
    EXPECT_EQ(second, (TGestureEvent{K::RightDragging, mbRight, ssRight, 18, 30, 3, 8}));
    // The dragging steps add up to the way from the down point.
    EXPECT_EQ(first.DX + second.DX, 18 - 10);
    EXPECT_EQ(first.DY + second.DY, 30 - 20);
}

TEST(MouseGesture, MoveReportsTheStepSinceThePreviousMove) {
    TRecorder recorder;
    recorder.Run({MoveTo(0, 50, 60), MoveTo(ssShift, 53, 58)});
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0], (TGestureEvent{K::Move, mbLeft, 0, 50, 60, 0, 0}));
    EXPECT_EQ(recorder.events[1], (TGestureEvent{K::Move, mbLeft, ssShift, 53, 58, 3, -2}));
}

TEST(MouseGesture, ClicksAndEndsCarryButtonAndReleasePoint) {
    TRecorder recorder;
    recorder.Run({Down(mbMiddle, ssMiddle | ssCtrl, 4, 5), Up(mbMiddle, ssCtrl, 4, 6)});
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0], (TGestureEvent{K::MiddleClick, mbMiddle, ssCtrl, 4, 6, 0, 0}));
}

TEST(MouseGesture, ReleaseAfterTwoButtonDragMovesTheHeldButtonsDownPoint) {
    TRecorder recorder;
    recorder.Run({Down(mbLeft, ssLeft, 0, 0), Down(mbRight, ssLeft | ssRight, 0, 0),
                  MoveTo(ssLeft | ssRight, 10, 10), Up(mbRight, ssLeft, 20, 25)});
    EXPECT_EQ(recorder.gesture.LeftDownPoint().x, 20);
    EXPECT_EQ(recorder.gesture.LeftDownPoint().y, 25);
    EXPECT_FALSE(recorder.gesture.AnyDragging());
    EXPECT_EQ(recorder.events.back().Kind, K::BothDragEnd);
    EXPECT_EQ(recorder.events.back().Button, mbRight);
}

TEST(MouseGesture, PressAndReleaseSayWhenTheMouseIsHeld) {
    TMouseGesture gesture;
    EXPECT_TRUE(gesture.Press(mbLeft, ssLeft, 0, 0));
    EXPECT_FALSE(gesture.Press(mbLeft, ssLeft | ssDouble, 0, 0));
    EXPECT_TRUE(gesture.Press(mbRight, ssLeft | ssRight, 0, 0));
    EXPECT_FALSE(gesture.Release(mbLeft, ssRight, 0, 0));
    EXPECT_TRUE(gesture.Release(mbRight, 0, 0, 0));
}

TEST(MouseGesture, DragThresholdRejectsNegativeAndNaN) {
    TMouseGesture gesture;
    EXPECT_TRUE(gesture.SetDragThreshold(3.0));
    EXPECT_FALSE(gesture.SetDragThreshold(-1.0));
    EXPECT_FALSE(gesture.SetDragThreshold(std::nan("")));
    EXPECT_DOUBLE_EQ(gesture.DragThreshold(), 3.0);

    TRecorder zero(0.0);
    zero.Run({Down(mbLeft, ssLeft, 5, 5), MoveTo(ssLeft, 5, 5)});
    EXPECT_EQ(zero.Kinds(), (std::vector<K>{K::LeftDragBegin, K::LeftDragging}));
}

} // namespace

}  // namespace core_mousegesture_test_file
