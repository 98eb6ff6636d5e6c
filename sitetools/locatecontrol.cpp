/*
 * Moves objects on a plan view by way of preview copies. LeftClick picks an object, or takes the
 * target copy, and BeginMove makes the drag copies and sets tracking_; Hover shifts the copies
 * with the cursor; the next LeftClick drops them, and only Drop writes positions to the model. A
 * move is under way exactly as long as drag copies exist, so clearing them ends it. PrepareView
 * runs before picking and moving, since the drawer converts pixels by the view it loads.
 */
#include "sitetools/locatecontrol.h"

#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/makeplates.h"
#include "model/objectcommands.h"
#include "model/panel.h"
#include "model/placement.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Start value of the height search in PickObjectIndex; a hit has to lie above it to count.
constexpr double kNoSurface = -9999.0;

// The element a panel is mounted on, found by id; null for anything but a panel, for a negative
// HostId and for an id no element has.
const Tbuttai* HostOf(const TCadManager& model, const Tbuttai& object) {
    const auto* panel = dynamic_cast<const Tpanel*>(&object);
    if (!panel || panel->HostId < 0) {
        return nullptr;
    }
    for (const Tbuttai* candidate : model.Elements()) {
        if (candidate->Id == panel->HostId) {
            return candidate;
        }
    }
    return nullptr;
}

bool IsArrayOnHouse(const TCadManager& model, const Tbuttai& object) {
    if (!IsRoofPanelObject(&object)) {
        return false;
    }
    const Tbuttai* host = HostOf(model, object);
    // A host absent from the model leaves only the kind stored in the panel to go by. The cast
    // relies on IsRoofPanelObject accepting Tpanel objects only.
    return host ? host->GetCadType() == CAD_HOUSE
                : static_cast<const Tpanel&>(object).HostKind == CAD_HOUSE;
}

} // namespace

TLocateControl::TLocateControl(TCanvas* canvas, const TRect& rect)
    : TCadViewControl(canvas, rect) {
    PaintHandler = [this] { PaintLocate(); };
}

TLocateControl::~TLocateControl() = default;

void TLocateControl::SetTarget(const Tbuttai* target) {
    TCadManager* model = GetCadManager();
    Tbuttai* copy = target && model ? CloneButtaiCopy(target) : nullptr;
    if (!copy) {
        return;
    }
    model->Add(copy);
    targetCopy_ = copy;
    mode_ = kRelocateMode;
}

void TLocateControl::PrepareView() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    TCadDrawer& drawer = GetDrawer();
    drawer.SetRect(GetClientRect());
    drawer.LoadView(model->GetAzimuth(), model->GetView());
    drawer.FitViewToRect();
    // Hit tests read the objects' plates as turned into the view, which the
    // scene's drawing order does.
    Cad::Draw::TPlates plates = GetScenePlates();
    GetDrawingOrder(plates.objectPlates);
}

int TLocateControl::PickObjectIndex(const TPoint2& pixel) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return -1;
    }
    PrepareView();
    double best = kNoSurface;
    int index = -1;
    for (int i = 0; i < model->Count(); ++i) {
        Tbuttai* object = model->At(i);
        // An array on a house is passed over, so the click reaches what lies under it.
        if (IsArrayOnHouse(*model, *object)) {
            continue;
        }
        const TObjectHit hit = GetDrawer().HitTestObject(pixel, *object);
        // Strictly greater keeps the earlier object: heights 3, 5, 5 give index 1.
        if (hit.hit && hit.height > best) {
            best = hit.height;
            index = i;
        }
    }
    return index;
}

void TLocateControl::BeginMove(const Tbuttai* object) {
    if (!object) {
        return;
    }
    ClearDragCopies();
    AddDragCopy(object);
    // Lower objects are dropped first, so that what stands on them finds them
    // at their new place; equal heights keep the document's order.
    SortDragCopies([](const TDragCopy& a, const TDragCopy& b) {
        return a.first->GetTopHeight() < b.first->GetTopHeight();
    });
    tracking_ = GetLocatePoint(*object);
    KeepInView(tracking_);
    if (RequestRepaint) {
        RequestRepaint();
    }
}

void TLocateControl::BeginMoveTarget() {
    if (!targetCopy_) {
        return;
    }
    targetCopy_->MakePlates(-1, nullptr);
    BeginMove(targetCopy_);
}

void TLocateControl::KeepInView(const TPoint3& point) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    PrepareView();
    const TPoint2 screen = GetDrawer().WorldToScreen(point);
    const TRect& r = GetClientRect();
    if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
        return;
    }
    TViewInfo& view = model->GetView();
    const double w = view.GetXMax() - view.GetXMin();
    const double h = view.GetYMax() - view.GetYMin();
    // Same width and height, new middle: a window 40 wide around x = 100 runs from 80 to 120. The
    // second PrepareView loads these bounds into the drawer.
    view.SetBounds(point.x - w / 2.0, point.y - h / 2.0, point.x + w / 2.0, point.y + h / 2.0);
    PrepareView();
}

void TLocateControl::Hover(const TPoint2& pixel) {
    cursor_ = pixel;
    if (IsMoving() && GetCadManager()) {
        PrepareView();
        const TPoint3 w = GetDrawer().ScreenToWorld(pixel, 0.0);
        // The shift is from the last point, not from the start: with tracking_ at (2, 3) and the
        // cursor at (5, 7) every copy moves by (3, 4), and tracking_ then becomes (5, 7) so that
        // the next shift starts there.
        const TPoint3 d = w - tracking_;
        for (const TDragCopy& copy : GetDragCopies()) {
            copy.second->SetPosition(copy.second->GetPosition() + d);
        }
        tracking_ = w;
        InvalidatePlates();
    }
    if (RequestRepaint) {
        RequestRepaint();
    }
}

void TLocateControl::LeftClick(const TPoint2& pixel) {
    if (!GetCadManager()) {
        return;
    }
    if (IsMoving()) {
        Drop();
    } else if (targetCopy_) {
        // The place of the click does not matter here: with a target nothing else can be picked.
        BeginMoveTarget();
    } else {
        const int index = PickObjectIndex(pixel);
        if (index >= 0) {
            BeginMove(GetCadManager()->At(index));
        }
    }
    if (RequestRepaint) {
        RequestRepaint();
    }
}

void TLocateControl::RightClick() {
    if (IsMoving()) {
        // Only the copies were moved, so discarding them leaves the document's objects where they
        // were.
        ClearDragCopies();
        if (RequestRepaint) {
            RequestRepaint();
        }
    } else if (OnFinish) {
        OnFinish();
    }
}

void TLocateControl::Drop() {
    TCadManager* model = GetCadManager();
    std::set<const Tbuttai*> moved;
    for (const TDragCopy& copy : GetDragCopies()) {
        // Filled in full before the loop below, so that a host is found whatever its place in the
        // order.
        moved.insert(copy.first);
    }
    const TColorSetting* colours = GetDrawer().GetColorSetting();
    {
        TButtaiCommandGroup group(*model->GetExecutor());
        for (const TDragCopy& copy : GetDragCopies()) {
            const Tbuttai* object = copy.first;
            // An array mounted on a host that moves too follows its host; one
            // picked alone is moved and re-seated like any object.
            const Tbuttai* host = HostOf(*model, *object);
            if (IsRoofPanelObject(object) && host && moved.count(host)) {
                continue;
            }
            // An object that has left the document since the move began is skipped.
            if (model->IndexOf(object) < 0) {
                continue;
            }
            // Hover has already brought the preview to the new place, so its position is handed
            // over; its plates are then rebuilt and the locate point read, in that order, to seat
            // the object there. SettleAt gets y with its sign turned: (4, 7) becomes (4, -7).
            model->SetObjectPosition(object, copy.second->GetPosition());
            copy.second->MakePlates(-1, colours);
            const TPoint3 q = GetLocatePoint(*copy.second);
            model->SettleAt(object, TPoint2(q.x, -q.y));
        }
        group.End(std::string());
    }
    ClearDragCopies();
    InvalidatePlates();
}

void TLocateControl::PaintLocate() {
    PaintView(GetSurfaceCanvas(), GetClientRect());
    if (!GetCadManager()) {
        return;
    }
    TCadDrawer& drawer = GetDrawer();
    for (const TDragCopy& copy : GetDragCopies()) {
        drawer.DrawGhostOutline(*copy.second);
    }
    // cursor_ starts at (-1, -1), so no readout is drawn before the first Hover.
    if (cursor_.x >= 0.0) {
        const TPoint3 w = drawer.ScreenToWorld(cursor_, 0.0);
        drawer.DrawCoordinateReadout(w.x, w.y);
    }
    drawer.DrawPlacementHelp(IsMoving(), mode_ == kRelocateMode ? 0 : -1);
}
