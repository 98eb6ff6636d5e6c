#pragma once
// The plan view of the locate dialog without its window: the user picks an
// object (or is handed one), the object and the PV arrays on it follow the
// mouse as previews (the view's drag copies), a left click drops them as one
// undoable step, a right click cancels a move or, while idle, finishes.
//
// The cursor is never warped: a move starts with the previews at the object's
// locate point (the view recentred on it when it lies off screen), and the
// first mouse movement brings them under the cursor.

#include "cadview/cadviewcontrol.h"
#include "core/point.h"

#include <functional>
#include <string>

class TLocateControl : public TCadViewControl {
public:
    // Choose mode: any object can be picked; relocate mode: only the target copy.
    static constexpr int kChooseMode = -1;
    static constexpr int kRelocateMode = 1;

    TLocateControl(TCanvas* canvas, const TRect& rect);
    ~TLocateControl() override;

    // A copy of the target added to the shown document (one undoable add);
    // relocate mode from then on. The document owns the copy.
    void SetTarget(const Tbuttai* target);
    Tbuttai* GetTargetCopy() const { return targetCopy_; }
    int GetMode() const { return mode_; }
    bool IsMoving() const { return !GetDragCopies().empty(); }
    const TPoint3& GetTrackingPoint() const { return tracking_; }

    // The drawer on the client rectangle with the document's view, fitted.
    void PrepareView();
    // The object under the pixel with the highest surface, the earlier one in
    // the document on a tie; PV arrays on houses are never picked. -1: none.
    int PickObjectIndex(const TPoint2& pixel);
    void BeginMove(const Tbuttai* object);
    void BeginMoveTarget();

    // ---- mouse ----
    void Hover(const TPoint2& pixel);
    void LeftClick(const TPoint2& pixel);
    void RightClick();
    // Called on a right click while nothing moves.
    std::function<void()> OnFinish;

    // The scene, the previews, the coordinate readout at the cursor and the
    // hint lines of the state.
    void PaintLocate();

private:
    void Drop();
    // The view window recentred on the point when its pixel lies outside the
    // client rectangle.
    void KeepInView(const TPoint3& point);

    Tbuttai* targetCopy_ = nullptr;
    int mode_ = kChooseMode;
    TPoint3 tracking_;
    TPoint2 cursor_{-1.0, -1.0};
};
