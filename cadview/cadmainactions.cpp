// The editing view's pop-up menu, the mouse rotation and the menu's edits.

#include "cadview/cadmaincontrol.h"
#include "core/angle.h"

#include "cadview/caddrawer.h"
#include "core/line.h"
#include "document/cadmanager.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/factory.h"
#include "model/fusezu.h"
#include "model/heightadjust.h"
#include "model/namemaker.h"
#include "model/objectcommands.h"
#include "model/panel.h"
#include "model/skyline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Angle::kDegree;

} // namespace

// Gives -1 for an action that creates nothing; IsActionEnabled relies on that negative value to
// let such actions through.
int NewObjectKind(TCadAction action) {
    switch (action) {
    case TCadAction::NewArray:
        return CAD_PANEL;
    case TCadAction::NewHouse:
        return CAD_HOUSE;
    case TCadAction::NewBuilding:
        return CAD_BUILDING;
    case TCadAction::NewPole:
        return CAD_TETTO;
    case TCadAction::NewFree:
        return CAD_FREE;
    case TCadAction::NewPoly:
        return CAD_POLYHEDRON;
    case TCadAction::NewTree:
        return CAD_TREE;
    case TCadAction::NewSkyline:
        return CAD_SKYLINE;
    case TCadAction::NewSection:
        return CAD_SECTION;
    default:
        return -1;
    }
}

// Group and AddGroup follow the flags that OpenMenu worked out. A creating action is enabled only
// if its kind can be built, and every other action is enabled.
bool IsActionEnabled(const TCadMenu& menu, TCadAction action) {
    if (action == TCadAction::Group) {
        return menu.GroupEnabled;
    }
    if (action == TCadAction::AddGroup) {
        return menu.AddGroupEnabled;
    }
    const int kind = NewObjectKind(action);
    return kind < 0 || Cad::Object::IsBuiltKind(kind);
}

// ---- menu ----

bool TCadMainControl::IsSelectionGrouped() const {
    const TCadManager* model = GetCadManager();
    if (!model) {
        return false;
    }
    // One selected object that belongs to a group is enough, even when the rest of the selection
    // is ungrouped.
    for (const Tbuttai* object : model->Elements()) {
        if (object->Selected && model->FindGroupOf(object) >= 0) {
            return true;
        }
    }
    return false;
}

// Fills the menu and also remembers what lies under the point, since DeletePointed and
// LocatePointed later work from pointedIndex_. During a rotation or an object drag it returns
// false with an empty menu and leaves the remembered target as it was.
bool TCadMainControl::OpenMenu(const TPoint2& point, TCadMenu& menu) {
    menu = TCadMenu();
    TCadManager* model = GetCadManager();
    if (rotationMode_ != 0 || IsObjectDragging()) {
        return false;
    }
    const bool grouped = IsSelectionGrouped();
    menu.GroupEnabled = !grouped;
    // Joining needs a group that already exists as well as a selection with no grouped object in
    // it.
    menu.AddGroupEnabled = !grouped && model && !model->GetGroups().empty();
    pointedIndex_ = model ? PickObjectIndex(point) : -1;
    pointedOther_ = model ? PickOther(point) : TPointedOther();
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    if (pointedOther_.Kind >= 0) {
        // A background set or a check area has its own dialog and nothing else.
        pointedIndex_ = -1;
        menu.Entries.push_back({pointedOther_.Name + "(&P)", {TCadAction::Edit}});
    }
    if (model && pointedIndex_ >= 0) {
        const Tbuttai* object = model->At(pointedIndex_);
        const int group = model->FindGroupOf(object);
        TCadMenuEntry pointed{object->Name + "(&P)", {TCadAction::Edit, TCadAction::Delete}};
        // A section is offered no Locate action.
        if (object->GetCadType() != CAD_SECTION) {
            pointed.Actions.push_back(TCadAction::Locate);
        }
        if (group >= 0) {
            pointed.Actions.push_back(TCadAction::ObjectRelease);
        }
        menu.Entries.push_back(pointed);
        if (group >= 0) {
            menu.Entries.push_back(
                {model->GetGroups()[static_cast<std::size_t>(group)].Name + "(&G)",
                 {TCadAction::GroupEdit, TCadAction::GroupRelease}});
        }
    }
    // Without a model the list is empty, so the selection entry below is left out.
    const std::vector<const Tbuttai*> selected =
        model ? model->GetSelectedObjects() : std::vector<const Tbuttai*>{};
    if (!selected.empty()) {
        TCadMenuEntry entry{Localisation::FormatText(ini.FrameCadMain.MenuItemSelected,
                                                     static_cast<int>(selected.size())),
                            {TCadAction::DeleteSelected, TCadAction::LocateSelected,
                             TCadAction::RotationMouse, TCadAction::RotationDialog,
                             TCadAction::OffsetMoveSelected}};
        const bool canAdjust =
            std::any_of(selected.begin(), selected.end(),
                        [](const Tbuttai* object) { return object->CanAdjustHeight(); });
        // Offered once the skyline chooser is there.
        if (ChooseSkyline && !model->Skylines.empty() && canAdjust) {
            entry.Actions.push_back(TCadAction::AdjustHeightSelected);
        }
        // Both are listed whatever the selection; GroupEnabled and AddGroupEnabled decide whether
        // they can be used.
        entry.Actions.push_back(TCadAction::Group);
        entry.Actions.push_back(TCadAction::AddGroup);
        if (grouped) {
            entry.Actions.push_back(TCadAction::SelectGroupRelease);
        }
        menu.Entries.push_back(entry);
    }
    menu.Entries.push_back(
        {ini.FrameCadMain.MenuItemNew,
         {TCadAction::NewArray, TCadAction::NewHouse, TCadAction::NewBuilding, TCadAction::NewPole,
          TCadAction::NewFree, TCadAction::NewTree, TCadAction::NewPoly, TCadAction::NewSkyline}});
    menu.Entries.push_back({std::string(), {TCadAction::CopyImage}});
    return true;
}

// ---- deleting and settling ----

void TCadMainControl::DeletePointed() {
    // The index was stored when the menu opened, so its range is tested again before At is called.
    TCadManager* model = GetCadManager();
    if (!model || pointedIndex_ < 0 || pointedIndex_ >= model->Count()) {
        return;
    }
    Dvk::Command::TComExecutor& history = *model->GetExecutor();
    const Tbuttai* object = model->At(pointedIndex_);
    // The group and the position within it are looked up while the object is still listed, because
    // both searches go by its pointer and the model is about to delete it.
    const int group = model->FindGroupOf(object);
    const int position =
        group >= 0 ? model->GetGroups()[static_cast<std::size_t>(group)].IndexOf(object) : -1;
    {
        // Roof-plan items of a deleted roof array belong to the roof plan.
        TButtaiCommandGroup deletion(history);
        // Runs before the deletion because it still reads the panel.
        if (object->GetCadType() == CAD_PANEL) {
            DeleteArrayFromPlan(*model, *static_cast<const Tpanel*>(object));
        }
        model->Delete(pointedIndex_);
        deletion.End(std::string());
    }
    if (group >= 0) {
        // The membership change is recorded as a second command group, opened only after the first
        // has closed, and MergeLastTwo then joins the two. The merge stays inside this branch: for
        // an ungrouped object there is no second command, and an earlier, unrelated one would be
        // drawn in.
        TButtaiCommandGroup membership(history);
        // Works on a copy of the list, so that the change goes through SetGroups and not straight
        // into the model's own groups.
        TGroups groups = model->GetGroups();
        groups[static_cast<std::size_t>(group)].RemoveAt(position);
        model->SetGroups(groups);
        membership.End(std::string());
        history.MergeLastTwo();
    }
    // Indices after the deleted object may now stand for other objects, so the remembered target
    // is dropped before the callbacks run.
    pointedIndex_ = -1;
    if (OnModulesChanged) {
        OnModulesChanged();
    }
    Changed();
}

void TCadMainControl::DeleteSelected() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // Unlike DeletePointed, which takes one member out of its group, this removes the whole group
    // of an object handed to the callback. The group is searched for anew on each call, since
    // deleting one can shift the indices of the others.
    model->DeleteSelected([model](Tbuttai* object) {
        const int group = model->FindGroupOf(object);
        if (group >= 0) {
            model->DeleteGroup(group);
        }
    });
    pointedIndex_ = -1;
    if (OnModulesChanged) {
        OnModulesChanged();
    }
    Changed();
}

void TCadMainControl::LocatePointed() {
    TCadManager* model = GetCadManager();
    if (!model || pointedIndex_ < 0 || pointedIndex_ >= model->Count()) {
        return;
    }
    // Settles the one object the menu was opened on, whether or not it is selected.
    model->Settle(pointedIndex_);
    Changed();
}

void TCadMainControl::LocateSelected() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    std::vector<const Tbuttai*> selected = model->GetSelectedObjects();
    // Lower objects first, so that those standing on them land on their new tops.
    std::sort(selected.begin(), selected.end(), [](const Tbuttai* a, const Tbuttai* b) {
        // The order is fixed once, from the base heights before anything settles: bases of 5, 0
        // and 3 are handled as 0, 3, 5.
        return a->GetBaseHeight() < b->GetBaseHeight();
    });
    TButtaiCommandGroup group(*model->GetExecutor());
    for (const Tbuttai* object : selected) {
        // The sorted list no longer matches the model's order, so the index is found again from
        // the pointer.
        const int index = model->IndexOf(object);
        if (index < 0) {
            continue;
        }
        model->Settle(index);
        // Plates are remade inside the loop, after this object has settled and before the next one
        // does. Without a colour setting this step is left out.
        if (const TColorSetting* colours = GetDrawer().GetColorSetting()) {
            model->MakeObjectPlatesAt(index, colours);
        }
    }
    group.End(std::string());
    InvalidatePlates();
    Changed();
}

// ---- rotation ----

void TCadMainControl::StartMouseRotation() {
    if (!GetCadManager()) {
        return;
    }
    ClearRotationPreview();
    // The modes run in order: 1 waits for the axis click, 2 for the reference click, 3 turns the
    // preview with the pointer, and 0 means no rotation.
    rotationMode_ = 1;
    Changed();
}

// Nothing in the model has to be restored, because until the third click only the preview copies
// are turned.
void TCadMainControl::CancelRotation() {
    if (rotationMode_ == 0) {
        return;
    }
    ClearRotationPreview();
    rotationMode_ = 0;
    Changed();
}

// The start positions and directions are matched to the drag copies by index, so all three lists
// are emptied together.
void TCadMainControl::ClearRotationPreview() {
    ClearDragCopies();
    startDirections_.clear();
    rotationStartPositions_.clear();
    rotationAngle_ = 0.0;
}

// Copies the selected objects and notes where each copy starts. The caller must have a model, as
// it is not tested here.
void TCadMainControl::BuildRotationPreview() {
    TCadManager* model = GetCadManager();
    std::vector<std::string> names;
    for (const Tbuttai* object : model->Elements()) {
        names.push_back(object->Name);
    }
    // A local counter, so numbering the copies does not itself advance the model's NextId; a
    // negative NextId starts it at 0.
    int idCounter = std::max(model->NextId, 0);
    for (const Tbuttai* object : model->Elements()) {
        if (object->Selected) {
            AddDragCopy(object, names, idCounter);
        }
    }
    for (const TDragCopy& copy : GetDragCopies()) {
        if (auto* panel = dynamic_cast<Tpanel*>(copy.second)) {
            panel->ModuleCellsVisible = true;
        }
        // Stored in the order of the copies, which is how UpdateRotationPreview pairs them up.
        rotationStartPositions_.push_back(copy.second->GetPosition());
        startDirections_.push_back(copy.second->GetDirection());
    }
    InvalidatePlates();
}

// Takes one step per click and reads pointed_, which LeftClick refreshes just before calling it.
void TCadMainControl::ClickRotation() {
    switch (rotationMode_) {
    case 1:
        rotationAxis_ = pointed_.Point;
        rotationMode_ = 2;
        break;
    case 2:
        rotationReference_ = pointed_.Point;
        rotatedReference_ = rotationReference_;
        // The copies are built before the mode becomes 3, the only mode in which
        // UpdateRotationPreview works on them.
        BuildRotationPreview();
        rotationMode_ = 3;
        break;
    case 3: {
        // Brings the angle up to the place of this click. It is saved next, because
        // ClearRotationPreview sets rotationAngle_ back to 0.
        UpdateRotationPreview();
        const double angle = rotationAngle_;
        ClearRotationPreview();
        rotationMode_ = 0;
        // The point carries the axis in x and y and the angle in z.
        RotateSelected(TPoint3(rotationAxis_.x, rotationAxis_.y, angle));
        break;
    }
    default:
        break;
    }
    Changed();
}

void TCadMainControl::UpdateRotationPreview() {
    if (rotationMode_ != 3) {
        return;
    }
    const TLine2 reference(rotationAxis_.x, rotationAxis_.y, rotationReference_.x,
                           rotationReference_.y, false);
    const TLine2 current(rotationAxis_.x, rotationAxis_.y, pointed_.Point.x, pointed_.Point.y,
                         false);
    // Both directions in (-pi, pi]; their difference passes unfolded.
    const double radians = reference.GetAngle(false) - current.GetAngle(false);
    // Reference minus current: a reference at 90 degrees and a pointer at 30 give 60. A reference
    // at 170 and a pointer at -170 give 340, not -20.
    rotationAngle_ = radians / kDegree;
    const std::vector<TDragCopy>& copies = GetDragCopies();
    for (std::size_t i = 0; i < copies.size() && i < rotationStartPositions_.size(); ++i) {
        Tbuttai* copy = copies[i].second;
        // Each update starts again from the stored position and direction, so angles do not add
        // up: pointer moves to 30 and then 40 leave the copy turned by 40, not 70.
        copy->SetPosition(rotationStartPositions_[i]);
        copy->SetDirection(startDirections_[i]);
        copy->Rotate(TPoint3(rotationAxis_.x, rotationAxis_.y, rotationAngle_));
    }
    TPoint2 turned(rotationReference_.x, rotationReference_.y);
    // Current minus reference, the opposite sign to the angle above, so the marker follows the
    // pointer's direction while keeping its own distance from the axis.
    turned.RotateAbout(-radians, rotationAxis_.x, rotationAxis_.y);
    rotatedReference_ = TPoint3(turned.x, turned.y, rotationReference_.z);
    InvalidatePlates();
}

// Turns the selected objects of the model itself, not the previews, within a command group named
// after moving the selection.
void TCadMainControl::RotateSelected(const TPoint3& rotation) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    TButtaiCommandGroup group(*model->GetExecutor());
    model->RotateSelected(rotation);
    group.End(undo.Move + undo.Select);
    Changed();
}

void TCadMainControl::OffsetMoveSelected(const TPoint3& offset) {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    // No command group is opened here, in contrast to RotateSelected.
    model->MoveSelected(offset);
    Changed();
}

void TCadMainControl::GroupSelected() {
    TCadManager* model = GetCadManager();
    if (!model) {
        return;
    }
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TButtaiCommandGroup group(*model->GetExecutor());
    model->GroupSelected();
    group.End(ini.Undo.Add + ini.Items.Group);
    Changed();
}

void TCadMainControl::NewObject(int kind, const TPoint2& point) {
    TCadManager* model = GetCadManager();
    // Also stops the -1 that NewObjectKind gives for actions that create nothing.
    if (!model || !Cad::Object::IsBuiltKind(kind)) {
        return;
    }
    Tbuttai* object = Cad::Object::CreateButtai(kind);
    if (!object) {
        return;
    }
    object->SetDefaultShape();
    object->SetDefaultColor(GetDrawer().GetColorSetting());
    // ScreenToWorld depends on the drawer's rectangle and view, so both are brought up to date
    // first. The point is then taken at height 0.
    PrepareView();
    object->SetPosition(GetDrawer().ScreenToWorld(point, 0.0));
    // Names are collected before the object is added, so its own name does not count as taken.
    std::vector<std::string> names;
    for (const Tbuttai* listed : model->Elements()) {
        names.push_back(listed->Name);
    }
    object->Name = MakeUniqueObjectName(names, GetCadTypeName(kind), 1);
    model->Add(object);
    Changed();
}

void TCadMainControl::AdjustHeightSelected() {
    TCadManager* model = GetCadManager();
    if (!model || !ChooseSkyline) {
        return;
    }
    const std::vector<const TSkyline*> skylines(model->Skylines.begin(), model->Skylines.end());
    const TSkyline* skyline = ChooseSkyline(skylines);
    // A null choice ends the command with the model unchanged.
    if (!skyline) {
        return;
    }
    // The heights are adjusted for the model's azimuth, handed over as a TDegree.
    FrameCadMain::TAdjustHeight adjust(model, Angle::TDegree(model->GetAzimuth()));
    adjust.Execute(skyline);
    Changed();
}
