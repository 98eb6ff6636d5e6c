// Direct vertex input: the vertex table on the input under way, and its
// points replayed through the editor's left click, so that a typed roof,
// area, dormer, chimney or rack rectangle is built exactly as a clicked one.

#include "roofplan/ui/fszeditor.h"

#include "geometry/plate.h"
#include "roofplan/fusezu.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
namespace fszeditordirect_detail {

// Takes typed points from a callback and feeds them one by one through LeftClick, which reads the
// pointer and cursor fields rather than arguments. DirectInput restarts the input, filters the
// points and closes a polygon; EnterPointDirect sets those fields and moves the view if a point
// lies outside it. Snapping is off during the replay, so the typed coordinates are not pulled
// elsewhere.
constexpr double kDirectEmpty = 30000.0;
constexpr double kDirectSame = 0.0004;
// The view must be at least 1.2 times the extent of the points: a span of 10 needs 12.
constexpr double kDirectRoom = 1.2;

// The settings the replay switches off, put back when it ends, however it ends.
class TSnapsOff {
public:
    // The members copy the settings before the body clears them. For snap_mode the top bit is
    // added and the others stay; the unsigned cast keeps that bit operation well defined.
    explicit TSnapsOff(TFusezu_info& info)
        : info_(info), grid_(info.pull_grid), line_(info.pull_line), choko_(info.choko),
          snap_(info.snap_mode) {
        info.pull_grid = false;
        info.pull_line = false;
        info.choko = false;
        info.snap_mode = static_cast<int32_t>(static_cast<uint32_t>(info.snap_mode) | 0x80000000u);
    }
    ~TSnapsOff() {
        info_.pull_grid = grid_;
        info_.pull_line = line_;
        info_.choko = choko_;
        info_.snap_mode = snap_;
    }
    TSnapsOff(const TSnapsOff&) = delete;
    TSnapsOff& operator=(const TSnapsOff&) = delete;

private:
    TFusezu_info& info_;
    bool grid_;
    bool line_;
    bool choko_;
    int32_t snap_;
};

} // namespace fszeditordirect_detail
} // namespace

// The plate still belongs to the face or roof, so the caller must not keep or delete it. Null
// means there is no outline to offer.
const Tplate* TFszEditor::DirectInputOutline() const {
    const TYane* roof = fusezu ? fusezu->GetYane(0) : nullptr;
    if (!roof) {
        return nullptr;
    }
    if (face_mode) {
        return yanemen ? yanemen->turned_plate.get() : nullptr;
    }
    return roof->roof_no >= 0 ? &roof->GetOutline() : nullptr;
}

bool TFszEditor::DirectInput() {
    if (!input.Active || input.InputShape < 0 || !OnDirectInput) {
        return false;
    }
    const bool polygon = input.InputShape == TPlanCommandState::kOutline;
    TDirectInput typed;
    if (!OnDirectInput(input.Mode, polygon, DirectInputOutline(), points, typed)) {
        return false;
    }
    if (polygon) {
        // Set before the guard below is made, so the typed choice is the one the guard saves and
        // puts back.
        fsz_info->choko = typed.choko;
    } else {
        TakeDirectAngle(typed.muki);
    }
    // A rectangle whose first two corners are both at the origin counts as not entered; the points
    // clicked so far are still kept at this stage.
    if (input.InputShape == TPlanCommandState::kRectangle && typed.points.size() >= 2 &&
        typed.points[0] == TPoint2(0.0, 0.0) && typed.points[1] == TPoint2(0.0, 0.0)) {
        return false;
    }
    // The table holds every point, those clicked before included: the input
    // starts again from its first point.
    points.clear();
    if (input.Step > 1) {
        drag.End();
        drag_active = false;
        input.Step = 1;
    }
    {
        // The inner block ends the guard before the check boxes are updated, so they show the
        // restored settings.
        const fszeditordirect_detail::TSnapsOff off(*fsz_info);
        for (const TPoint2& p : typed.points) {
            // An empty table cell is recognised by exact comparison, so one empty coordinate is
            // enough to skip the row.
            if (p.x == fszeditordirect_detail::kDirectEmpty ||
                p.y == fszeditordirect_detail::kDirectEmpty) {
                continue;
            }
            // Compares with the last point the input accepted. Points 0.0003 apart on both axes
            // are one; 0.0005 on either axis makes them two.
            if (!points.empty() &&
                std::fabs(p.x - points.back().x) < fszeditordirect_detail::kDirectSame &&
                std::fabs(p.y - points.back().y) < fszeditordirect_detail::kDirectSame) {
                continue;
            }
            EnterPointDirect(p);
        }
        // Entering the first point again closes the outline, as a click on it would; this needs at
        // least three corners.
        if (polygon && points.size() > 2) {
            EnterPointDirect(points.front());
        }
    }
    UpdateSnapCheckBoxes();
    if (OnControlsChanged) {
        OnControlsChanged();
    }
    Invalidate();
    return true;
}

void TFszEditor::EnterPointDirect(TPoint2 p) {
    // A typed point is no press after a double click: it is always entered.
    mouse_down_enabled = true;
    pointer_point = p;
    pointer_pixel = PlanToScreen(p);
    if (pointer_pixel.x < 0 || pointer_pixel.x > view_width_px_ || pointer_pixel.y < 0 ||
        pointer_pixel.y > view_height_px_) {
        // The box covers the new point and those already entered, so the moved view shows the
        // whole input.
        double minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
        for (const TPoint2& q : points) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        const double w = maxX - minX;
        const double h = maxY - minY;
        double f = 1.0;
        if (view.view_width > 0.0004 &&
            view.view_width * f < fszeditordirect_detail::kDirectRoom * w) {
            f = fszeditordirect_detail::kDirectRoom * w / view.view_width;
        }
        // Tests the height already widened by f, so the larger need wins: a 10 by 8 view with a 10
        // by 9 box gets 1.2 from the width, then 1.35 from the height.
        if (view.view_height > 0.0004 &&
            view.view_height * f < fszeditordirect_detail::kDirectRoom * h) {
            f = fszeditordirect_detail::kDirectRoom * h / view.view_height;
        }
        const TPoint2 centre((minX + maxX) / 2, (minY + maxY) / 2);
        const double halfW = view.view_width / 2;
        const double halfH = view.view_height / 2;
        view.SetWindow(centre.x - halfW, centre.x + halfW, centre.y - halfH, centre.y + halfH);
        view.Fit(view_width_px_, view_height_px_);
        ZoomAt(f, centre);
        Invalidate();
        // The view has moved, so the earlier pixel position no longer matches the point.
        pointer_pixel = PlanToScreen(p);
    }
    cursor_point = p;
    cursor_pixel = pointer_pixel;
    drag.MoveTo(view.DrawInfo(TRect(0, 0, view_width_px_, view_height_px_)), cursor_pixel,
                cursor_point);
    const bool grid = fsz_info->pull_grid;
    const bool line = fsz_info->pull_line;
    fsz_info->pull_grid = false;
    fsz_info->pull_line = false;
    // The destructor restores both flags even if LeftClick throws. Under DirectInput they are
    // already off, so this puts back off and the outer guard restores the user's values.
    struct TBack {
        TFusezu_info& info;
        bool grid, line;
        ~TBack() {
            info.pull_grid = grid;
            info.pull_line = line;
        }
    } back{*fsz_info, grid, line};
    LeftClick();
}
