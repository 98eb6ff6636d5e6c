// The editing view's scene, picking, click and band selection, object drags
// and view turning.

#include "cadview/cadmaincontrol.h"

#include "cadview/caddrawer.h"
#include "cadview/snapping.h"
#include "core/angle.h"
#include "core/colorsetting.h"
#include "document/cadmanager.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/haikei.h"
#include "model/makeplates.h"
#include "model/objectcommands.h"
#include "model/panel.h"

#include <algorithm>
#include <cmath>

namespace {

// The static is built on first use and lives until the program ends, so GetOption can return a
// reference to it while option_ is null.
const Cad::TCadOption& DefaultCadOption() {
    static const Cad::TCadOption option;
    return option;
}

// A negative HostId means the array has no host. A negative hostKind accepts a host of any kind,
// as EndObjectDrag asks for; the other callers name the one kind they treat differently.
bool IsMountedArray(const Tbuttai& object, int hostKind) {
    const auto* panel = dynamic_cast<const Tpanel*>(&object);
    return panel && panel->HostId >= 0 && (hostKind < 0 || panel->HostKind == hostKind);
}

} // namespace

TCadMainControl::TCadMainControl(TCanvas* canvas, const TRect& rect)
    : TCadViewControl(canvas, rect) {}

TCadMainControl::~TCadMainControl() = default;

const Cad::TCadOption& TCadMainControl::GetOption() const {
    return option_ ? *option_ : DefaultCadOption();
}

void TCadMainControl::Changed() {
    if (OnChanged) {
        OnChanged();
    }
}

// ---- scene ----

Cad::Draw::TPlates TCadMainControl::BuildScenePlates() {
    // Without copies the base class scene will do. A drag or a rotation preview needs its own,
    // because the copies are not listed in the model.
    if (GetDragCopies().empty()) {
        return TCadViewControl::BuildScenePlates();
    }
    // With the copies being dragged: this view's own scene.
    Cad::Draw::TPlates plates;
    TCadManager* model = GetCadManager();
    const TColorSetting* colours = GetDrawer().GetColorSetting();
    if (!model || !colours) {
        return plates;
    }
    // Section copies are kept apart because their plates go into a list of their own; the other
    // copies are handed to MakeScenePlates with the model's objects.
    std::vector<Tbuttai*> objects;
    std::vector<Tbuttai*> sections;
    for (const TDragCopy& copy : GetDragCopies()) {
        (copy.second->GetCadType() == CAD_SECTION ? sections : objects).push_back(copy.second);
    }
    plates.objectPlates = model->MakeScenePlates(*colours, IsSunVisible(), &objects);
    plates.sectionPlates = model->MakeSectionPlates(*colours);
    // Section copies are numbered after the listed objects: with 5 objects holding 0 to 4, the
    // first copy gets 5 and the next 6.
    int index = model->Count();
    for (Tbuttai* section : sections) {
        section->MakePlates(index++, colours);
        for (int i = 0; i < section->PlateCount; ++i) {
            // These point at plates held by the copy, so the scene must not be used after the drag
            // copies are cleared.
            plates.sectionPlates.push_back(&section->Plates[static_cast<std::size_t>(i)]);
        }
    }
    plates.generation = model->GetPlateGeneration();
    return plates;
}

// Brings the drawer and the plates into line with the model's current view. Code that hit-tests or
// converts between screen and world calls it first, as an outdated view would give positions that
// don't match the screen.
void TCadMainControl::PrepareView() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    TCadDrawer& drawer = GetDrawer();
    // The rectangle comes first, because FitViewToRect fits the loaded view to it.
    drawer.SetRect(GetClientRect());
    drawer.LoadView(model->GetAzimuth(), model->GetView());
    drawer.FitViewToRect();
    Cad::Draw::TPlates plates = GetScenePlates();
    GetDrawingOrder(plates.objectPlates);
    // Sections are turned into the view only when drawn.
    MakeDrawingOrder(plates.sectionPlates, model->GetView());
}

// ---- picking ----

int TCadMainControl::PickObjectIndex(const TCadManager& model, const TPoint2& point,
                                     const TCadDrawer& drawer, double* height) {
    // Starts from the value that stands for no hit, which is also what the caller receives through
    // height when nothing lies under the point.
    double best = Cad::Snap::kNoHeight;
    int index = -1;
    for (int i = 0; i < model.Count(); ++i) {
        const TObjectHit hit = drawer.HitTestObject(point, *model.At(i));
        // The highest hit wins: heights of 3 and 5 pick the 5. The strict comparison leaves a tie
        // with the lower index.
        if (hit.hit && hit.height > best) {
            best = hit.height;
            index = i;
        }
    }
    if (height) {
        *height = best;
    }
    return index;
}

// Looks for a background set or check area that is not hidden by an object at the point. The
// result's index refers to the list of the kind found, not to the model's objects.
TPointedOther TCadMainControl::PickOther(const TPoint2& point) {
    TPointedOther other;
    TCadManager* model = GetCadManager();
    if (!model) {
        return other;
    }
    PrepareView();
    TCadDrawer& drawer = GetDrawer();
    double top = Cad::Snap::kNoHeight;
    // Only the height is wanted here: with an object at 5, a background set at 4 or at exactly 5
    // is not picked.
    PickObjectIndex(*model, point, drawer, &top);
    // The scene's plates, turned into the view, include the background sets'.
    std::vector<THaikei>& sets = model->GetHaikeiList();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const TObjectHit hit = drawer.HitTestObject(point, sets[i]);
        if (hit.hit && hit.height > top) {
            top = hit.height;
            other = {CAD_HAIKEI, static_cast<int>(i), sets[i].Name};
        }
    }
    if (!GatherCheckAreas) {
        return other;
    }
    // A check area floats Thansha_moni::kLift in front of its face: on the top
    // surface it is within that of it, whichever way the face looks.
    constexpr double kCheckAreaReach = 0.001;
    const TColorSetting* colours = drawer.GetColorSetting();
    const TViewInfo& view = model->GetView();
    // As the scene is turned (MakeDrawingOrder).
    const double a = view.GetDirection() * (1.0 / 180.0) * Angle::kPi;
    const double b = view.GetElevation() * (1.0 / 180.0) * Angle::kPi;
    TCheckAreas areas = GatherCheckAreas();
    // With the top at 5 the limit is 4.999, so an area at 4.9995 still counts and one at 4.99 does
    // not. The allowance is given once; after a hit, another area has to be strictly higher than
    // the last.
    double best = top - kCheckAreaReach;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        Thansha_moni& area = areas[i];
        // The gathered areas are turned here on their own, so their plates are made afresh and
        // brought into the same view as the scene.
        area.MakeCheckPlates(0, colours);
        for (int k = 0; k < area.PlateCount; ++k) {
            Tplate& plate = area.Plates[static_cast<std::size_t>(k)];
            plate.RotateView(a, b, view.GetCenterX(), view.GetCenterY());
            // Has to follow RotateView, since the edges must describe the plate as it lies in the
            // view, where the hit test looks at it.
            plate.CalcEdgeEquations(false);
        }
        const TObjectHit hit = drawer.HitTestObject(point, area);
        if (hit.hit && hit.height > best) {
            best = hit.height;
            other = {CAD_HANSHA_MONI, static_cast<int>(i), area.Name};
        }
    }
    return other;
}

int TCadMainControl::PickObjectIndex(const TPoint2& point) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return -1;
    }
    // The static overload tests against the drawer as it stands, so the view is prepared here.
    PrepareView();
    return PickObjectIndex(*model, point, GetDrawer());
}

Tbuttai* TCadMainControl::ObjectAt(const TPoint2& point) {
    const int index = PickObjectIndex(point);
    // An index of 0 or more already proves there is a model, because PickObjectIndex gives -1
    // without one.
    return index >= 0 ? GetCadManager()->At(index) : nullptr;
}

// ---- clicks ----

void TCadMainControl::LeftClick(TShiftState shift, int x, int y) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // During a rotation a click sets the next point and leaves the selection alone. pointed_ is
    // refreshed first because ClickRotation reads it.
    if (rotationMode_ != 0) {
        UpdatePointed(shift, x, y);
        ClickRotation();
        return;
    }
    // Clearing before the pick makes the inversion below select: a plain click on a selected
    // object leaves it selected, while with Shift the same click deselects it. A plain click on
    // empty space just clears.
    if (!(shift & ssShift)) {
        model->SelectAll(false);
    }
    const int index = PickObjectIndex(TPoint2(x, y));
    if (index >= 0) {
        const Tbuttai* picked = model->At(index);
        const int group = model->FindGroupOf(picked);
        if (group < 0) {
            model->SelectObject(index, !picked->Selected);
        } else {
            // Each member's own state is inverted.
            for (const Tbuttai* member :
                 model->GetGroups()[static_cast<std::size_t>(group)].Objects) {
                // Groups hold pointers while SelectObject wants an index; a member the model does
                // not list is passed over.
                const int i = model->IndexOf(member);
                if (i >= 0) {
                    model->SelectObject(i, !member->Selected);
                }
            }
        }
    }
    Changed();
}

// ---- drags ----

void TCadMainControl::LeftDragBegin(TShiftState shift, int x, int y) {
    if (!GetCadManager() || rotationMode_ != 0) {
        return;
    }
    // A grabbed object has priority over the band, even with Alt held. If neither starts,
    // LeftDragging turns the view.
    if (BeginObjectDrag(shift, x, y)) {
        return;
    }
    if (shift & ssAlt) {
        selectionRect_ = TRect(x, y, x, y);
    }
}

void TCadMainControl::LeftDragging(TShiftState shift, int x, int y, int dx, int dy) {
    if (!GetCadManager() || rotationMode_ != 0) {
        return;
    }
    if (IsRectInProgress()) {
        if (shift & ssAlt) {
            selectionRect_.right = x;
            selectionRect_.bottom = y;
            Changed();
            return;
        }
        // Releasing Alt drops the band; the rest of the drag turns the view.
        selectionRect_ = TRect(-1, -1, -1, -1);
    }
    if (IsObjectDragging()) {
        // UpdateObjectDrag works from pointed_, so the pointer has to be evaluated first.
        UpdatePointed(shift, x, y);
        UpdateObjectDrag(shift);
        Changed();
        return;
    }
    TurnView(dx, dy);
}

void TCadMainControl::LeftDragEnd(TShiftState shift, int, int) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    if (IsObjectDragging()) {
        // The state of Ctrl at release decides between copying and moving, whatever the preview
        // last showed.
        copyMode_ = (shift & ssCtrl) != 0;
        EndObjectDrag();
        Changed();
        return;
    }
    // The band selects only if Alt is still held at release; otherwise it is dropped and the
    // selection stays as it was. Shift adds to the selection instead of replacing it.
    if (IsRectInProgress() && (shift & ssAlt)) {
        if (!(shift & ssShift)) {
            model->SelectAll(false);
        }
        PrepareView();
        const TRect& r = selectionRect_;
        for (int i = 0; i < model->Count(); ++i) {
            // The centre of the plates, whose y is negated.
            const TPoint3 c = model->At(i)->GetCenter();
            const TPoint2 s = GetDrawer().WorldToScreen(TPoint3(c.x, -c.y, c.z));
            // Left and top belong to the band, right and bottom do not: from 10 to 20, a centre at
            // 10 is taken and one at 20 is not. Only the centre counts, not the whole outline.
            if (r.left <= s.x && s.x < r.right && r.top <= s.y && s.y < r.bottom) {
                model->SelectObject(i, true);
            }
        }
    }
    selectionRect_ = TRect(-1, -1, -1, -1);
    Changed();
}

// Expects a model; LeftDragging has tested for one before calling.
void TCadMainControl::TurnView(int dx, int dy) {
    TCadManager* model = GetCadManager();
    TViewInfo& view = model->GetView();
    const TPoint2 angles = RotateViewAnglesByDrag(
        GetClientRect(), TPoint2(view.GetDirection(), view.GetElevation()), dx, dy);
    view.SetDirection(angles.x);
    view.SetElevation(angles.y);
    Changed();
}

// Returns false when dragging is switched off or the pointer is not on a selected object, which
// lets the caller go on to the band. On success there is a preview copy of the selection, and the
// model's objects stay where they are until EndObjectDrag.
bool TCadMainControl::BeginObjectDrag(TShiftState shift, int x, int y) {
    TCadManager* model = GetCadManager();
    if (!GetOption().ObjectDrag) {
        return false;
    }
    UpdatePointed(shift, x, y);
    Tbuttai* pointed = pointed_.Object;
    if (!pointed || !pointed->Selected || model->IndexOf(pointed) < 0) {
        return false;
    }
    copyMode_ = (shift & ssCtrl) != 0;
    std::vector<std::string> names;
    for (const Tbuttai* object : model->Elements()) {
        names.push_back(object->Name);
    }
    int idCounter = std::max(model->NextId, 0);
    for (const Tbuttai* object : model->Elements()) {
        if (object->Selected) {
            AddDragCopy(object, names, idCounter);
        }
    }
    // Goes through the drag copies, so it has to follow the loop that makes them.
    MarkPreviewArrays();
    anchor_ = nullptr;
    for (const TDragCopy& copy : GetDragCopies()) {
        // In each pair, first is the model's object and second its preview. The anchor is the
        // preview of the object under the pointer.
        if (copy.first == pointed) {
            anchor_ = copy.second;
        }
    }
    // Without a preview of the grabbed object the others are discarded too, so that no
    // half-started drag remains.
    if (!anchor_) {
        ClearDragCopies();
        return false;
    }
    grabPoint_ = pointed_.Point;
    grabOffset_ = grabPoint_ - anchor_->GetPosition();
    startPositions_.clear();
    // Seeds the lowest height of the selection, which UpdateObjectDrag uses to keep the move from
    // going below 0.
    lowestBase_ = anchor_->GetBaseHeight();
    for (const TDragCopy& copy : GetDragCopies()) {
        const TPoint3 position = copy.second->GetPosition();
        startPositions_.push_back(position);
        // Arrays on a house follow its roof.
        if (!IsMountedArray(*copy.second, CAD_HOUSE)) {
            lowestBase_ = std::min(lowestBase_, position.z);
        }
    }
    return true;
}

// Module cells are shown while moving and hidden while copying. It is called again whenever
// copyMode_ changes during a drag.
void TCadMainControl::MarkPreviewArrays() {
    for (const TDragCopy& copy : GetDragCopies()) {
        if (auto* panel = dynamic_cast<Tpanel*>(copy.second)) {
            panel->ModuleCellsVisible = !copyMode_;
        }
    }
    InvalidatePlates();
}

void TCadMainControl::UpdateObjectDrag(TShiftState shift) {
    const bool copy = (shift & ssCtrl) != 0;
    // Ctrl can be pressed or released in mid-drag; the previews are marked again only on a real
    // change.
    if (copy != copyMode_) {
        copyMode_ = copy;
        MarkPreviewArrays();
    }
    TPoint3 target = pointed_.Point;
    if ((shift & ssShift) && anchor_) {
        const TPoint3 constrained = Cad::Snap::ConstrainToAxes(const_cast<Tbuttai*>(anchor_),
                                                               grabPoint_, target, GetDrawer());
        // Only a point that the axis constraint has moved is rounded to the 0.01 step; a free
        // pointer position is used as it is.
        if (!(constrained == target)) {
            target = Cad::Snap::RoundPointToStep(constrained, 0.01);
            constrained_ = true;
        }
    }
    TPoint3 delta = target - grabPoint_;
    // With the lowest base at 0.5 and a move of -2, the move is cut to -0.5 and that base comes to
    // rest at 0.
    if (lowestBase_ + delta.z < 0.0) {
        delta.z = -lowestBase_;
    }
    const std::vector<TDragCopy>& copies = GetDragCopies();
    for (std::size_t i = 0; i < copies.size() && i < startPositions_.size(); ++i) {
        TPoint3 d = delta;
        // An array on a section keeps its own height and takes only the horizontal part of the
        // move.
        if (IsMountedArray(*copies[i].second, CAD_SECTION)) {
            d.z = 0.0;
        }
        // Always start plus total move, so repeated updates do not build up an error.
        copies[i].second->SetPosition(startPositions_[i] + d);
    }
    InvalidatePlates();
}

// Turns the previews into changes of the model, as copies or as moves, in one command group. The
// drag copies are cleared last in both branches, because the work before that reads them.
void TCadMainControl::EndObjectDrag() {
    TCadManager* model = GetCadManager();
    startPositions_.clear();
    anchor_ = nullptr;
    constrained_ = false;
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    TButtaiCommandGroup group(*model->GetExecutor());
    if (copyMode_) {
        // The originals are deselected, so the added copies become the selection.
        model->SelectAll(false);
        // The container lists clones of the previews (same ids and selected
        // states); the previews go with the list.
        std::vector<Tbuttai*> added;
        for (const TDragCopy& copy : GetDragCopies()) {
            if (auto* panel = dynamic_cast<Tpanel*>(copy.second)) {
                // A copied array does not keep the wiring of its original, and its cells, hidden
                // in copy mode, are shown again.
                panel->ClearWiring();
                panel->ModuleCellsVisible = true;
            }
            // The copy leaves its original's group here; CopyGroupsWithCopies puts it into a new
            // one.
            copy.second->GroupNo = -1;
            Tbuttai* object = CloneButtai(copy.second);
            // A failed clone is stored as null too, so that entry i of added still belongs to drag
            // copy i.
            added.push_back(object);
            if (object) {
                model->Add(object);
            }
        }
        // Must run before ClearDragCopies, as it finds the groups through the originals, and
        // before the command group ends, so that it is part of the same command.
        CopyGroupsWithCopies(added);
        group.End(undo.Copy);
        ClearDragCopies();
        copyMode_ = false;
        return;
    }
    for (const TDragCopy& copy : GetDragCopies()) {
        if (IsMountedArray(*copy.first, -1)) {
            continue; // follows its host
        }
        // An object that ends where it began gets no position change.
        if (!(copy.second->GetPosition() == copy.first->GetPosition())) {
            model->SetObjectPosition(copy.first, copy.second->GetPosition());
        }
    }
    group.End(undo.Move);
    ClearDragCopies();
}

// Makes one new group for each group that has copied members, holding just those copies: two
// selected members of a group of three give a new group of two. Relies on added having the order
// of the drag copies.
void TCadMainControl::CopyGroupsWithCopies(const std::vector<Tbuttai*>& added) {
    TCadManager* model = GetCadManager();
    const TGroups& groups = model->GetGroups();
    std::vector<int> order;
    std::vector<std::pair<int, Tbuttai*>> members;
    const std::vector<TDragCopy>& copies = GetDragCopies();
    for (std::size_t i = 0; i < copies.size() && i < added.size(); ++i) {
        const int group = model->FindGroupOf(copies[i].first);
        if (group < 0 || !added[i]) {
            continue;
        }
        members.emplace_back(group, added[i]);
        // Keeps each group once, in the order first met: members of groups 2, 0, 2 give the order
        // 2, 0.
        if (std::find(order.begin(), order.end(), group) == order.end()) {
            order.push_back(group);
        }
    }
    // When no grouped object was copied, the model's groups are not set at all.
    if (order.empty()) {
        return;
    }
    TGroups result = groups;
    for (const int index : order) {
        TGroup group;
        // The name is made from the list as it grows, so a second new group is named with the
        // first already in it.
        group.Name = Groups::MakeGroupName(result);
        for (const auto& [g, copy] : members) {
            if (g == index) {
                group.Objects.push_back(copy);
            }
        }
        result.push_back(std::move(group));
    }
    model->SetGroups(result);
}

void TCadMainControl::KeyDown(int, TShiftState shift) {
    if (!IsObjectDragging()) {
        return;
    }
    // Lets the preview change without a mouse move. Testing copyMode_ keeps a held key's repeats
    // from marking the arrays again.
    if ((shift & ssCtrl) && !copyMode_) {
        copyMode_ = true;
        MarkPreviewArrays();
        Changed();
    }
    if ((shift & ssAlt) && GetOption().IntervalSnap.IsEnabled()) {
        Changed();
    }
}

void TCadMainControl::KeyUp(int key, TShiftState) {
    if (!IsObjectDragging()) {
        return;
    }
    // The released key itself is tested here, not the shift state.
    if (key == kKeyControl) {
        copyMode_ = false;
        MarkPreviewArrays();
        Changed();
    } else if (key == kKeyAlt && GetOption().IntervalSnap.IsEnabled()) {
        Changed();
    }
}
