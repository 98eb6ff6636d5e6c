/*
 * Moves, turns, deletes and settles model objects through commands, and takes PV arrays along with
 * the host that carries them. SetObjectPosition, MoveObject and RotateObject each run a setter
 * command holding the new value and the one that undoes it, and most other edits build on them.
 * SetObjectPosition and the selection edits bring a host's arrays along; a bare MoveObject or
 * RotateObject does not. Settling looks for a host first, and without one falls back to a ground
 * height.
 */
#include "model/placementedits.h"

#include "model/buttai.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/housesupport.h"
#include "model/panel.h"
#include "model/placement.h"

#include "localisation/transstring.h"

#include <string>

namespace {

TPoint3 Negated(const TPoint3& p) {
    return TPoint3(-p.x, -p.y, -p.z);
}

bool CarriesPanels(const Tbuttai& object) {
    return TCadType(object.GetCadType()).CarriesPanels();
}

double HouseEavesHeight(const Tbuttai& house) {
    const THouseSupport* support = AsHouseSupport(&house);
    return support ? EavesBaseHeight(support->GetMainRoofSlope(), support->GetEavesOverhang(),
                                     support->GetWallHeight())
                   : 0.0;
}

} // namespace

std::unique_ptr<Tpanel> FitPanelToHouseRoof(const Tpanel& array, const THouseSupport* house) {
    auto copy = std::make_unique<Tpanel>(array);
    // The face is looked up with the GetPosition value but the plane height with the stored
    // Position field. The two need not agree in sign, as Tpolyhedron's y shows, so don't swap one
    // for the other.
    const TPoint3 at = array.GetPosition();
    const Tplate* face = house ? house->FindRoofPlateAt(at.x, at.y) : nullptr;
    if (face) {
        copy->SetOrientationFromPlate(*face);
        copy->SetBaseHeight(Tpanel::GetPlaneZ(copy->Position.x, copy->Position.y, *face) +
                            TButtaiManager::kRoofClearance);
    }
    return copy;
}

void RaiseHouseForEaves(Tbuttai& house) {
    // HouseEavesHeight gives 0 for anything without THouseSupport, so without this check another
    // object would drop to the ground.
    if (AsHouseSupport(&house)) {
        house.SetBaseHeight(HouseEavesHeight(house));
    }
}

// ---- setter commands ----

void TButtaiManager::SetObjectPosition(int index, const TPoint3& position) {
    Tbuttai* object = CheckedAt(index);
    const TPoint3 old = object->GetPosition();
    // The group joins the object's own move and those of its arrays.
    TButtaiCommandGroup group(*executor_);
    executor_->Execute(NewSetterCommand(*this, object, &Tbuttai::SetPosition, position, old));
    // From the requested position: the object may have refused part of it.
    MovePanelsOnHost(index, position - old);
    group.End(std::string());
}

// The pointer forms ignore an object that is not in the list, while the index forms go through
// CheckedAt.
void TButtaiManager::SetObjectPosition(const Tbuttai* object, const TPoint3& position) {
    const int index = IndexOf(object);
    if (index >= 0) {
        SetObjectPosition(index, position);
    }
}

void TButtaiManager::MoveObject(int index, const TPoint3& movement) {
    Tbuttai* object = CheckedAt(index);
    executor_->Execute(
        NewSetterCommand(*this, object, &Tbuttai::Move, movement, Negated(movement)));
}

void TButtaiManager::MoveObject(const Tbuttai* object, const TPoint3& movement) {
    const int index = IndexOf(object);
    if (index >= 0) {
        MoveObject(index, movement);
    }
}

void TButtaiManager::RotateObject(int index, const TPoint3& rotation) {
    Tbuttai* object = CheckedAt(index);
    // Only z is reversed for the undo: a rotation (10, 5, 30) is undone by (10, 5, -30).
    const TPoint3 back(rotation.x, rotation.y, -rotation.z);
    executor_->Execute(NewSetterCommand(*this, object, &Tbuttai::Rotate, rotation, back));
}

void TButtaiManager::RotateObject(const Tbuttai* object, const TPoint3& rotation) {
    const int index = IndexOf(object);
    if (index >= 0) {
        RotateObject(index, rotation);
    }
}

// ---- arrays with their hosts ----

void TButtaiManager::MovePanelsOnHost(int index, const TPoint3& movement) {
    const Tbuttai* host = CheckedAt(index);
    if (!CarriesPanels(*host)) {
        return;
    }
    TPoint3 step = movement;
    // A section's arrays follow it in plan only: for a movement of (2, 1, 3) they get (2, 1, 0).
    if (host->GetCadType() == CAD_SECTION) {
        step.z = 0.0;
    }
    for (const Tpanel* panel : GetPanelsOnHost(host)) {
        MoveObject(panel, step);
    }
}

void TButtaiManager::RotatePanelsOnHost(int index, const TPoint3& rotation) {
    const Tbuttai* host = CheckedAt(index);
    if (!CarriesPanels(*host)) {
        return;
    }
    for (const Tpanel* panel : GetPanelsOnHost(host)) {
        RotateObject(panel, rotation);
    }
}

// Unlike RotatePanelsOnHost, which hands each array the same rotation value, this turns a copy of
// each array about the host's position and replaces the array with it. The host itself is not
// turned here.
void TButtaiManager::TurnPanelsWithHost(int index, double angle) {
    const Tbuttai* host = CheckedAt(index);
    if (!CarriesPanels(*host)) {
        return;
    }
    const TPoint3 centre = host->GetPosition();
    for (const Tpanel* panel : GetPanelsOnHost(host)) {
        Tpanel copy(*panel);
        copy.RotateAbout(TPoint2(centre.x, centre.y), angle);
        Replace(panel, &copy);
    }
}

// Finds the host by id, in list order. A negative HostId means the array has none; an object that
// shares the id but cannot carry panels is passed over.
const Tbuttai* TButtaiManager::FindCarryingHost(const Tpanel& panel) const {
    if (panel.HostId < 0) {
        return nullptr;
    }
    for (const Tbuttai* object : elements_) {
        if (object != &panel && object->Id == panel.HostId && CarriesPanels(*object)) {
            return object;
        }
    }
    return nullptr;
}

// ---- the selection ----

void TButtaiManager::ForSelected(bool turn, const TPoint3& value) {
    for (int i = Count() - 1; i >= 0; --i) {
        const Tbuttai* object = elements_[static_cast<std::size_t>(i)];
        if (!object->Selected) {
            continue;
        }
        // An array whose host is selected too moves as the host's array only.
        if (const auto* panel = dynamic_cast<const Tpanel*>(object)) {
            const Tbuttai* host = FindCarryingHost(*panel);
            if (host && host->Selected) {
                continue;
            }
        }
        if (turn) {
            RotateObject(i, value);
            RotatePanelsOnHost(i, value);
        } else {
            MoveObject(i, value);
            MovePanelsOnHost(i, value);
        }
    }
}

void TButtaiManager::MoveSelected(const TPoint3& movement) {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    TButtaiCommandGroup group(*executor_);
    ForSelected(false, movement);
    group.End(undo.Move + undo.Select);
}

void TButtaiManager::RotateSelected(const TPoint3& rotation) {
    // Named as the program names a dialog's step: its caption in brackets.
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    TButtaiCommandGroup group(*executor_);
    ForSelected(true, rotation);
    group.End("[" + ini.InputXYAngleDialog.FormCaptionRotation + "]" + ini.Undo.Select);
}

void TButtaiManager::DeleteSelected(const std::function<void(Tbuttai*)>& dissolveGroupOf) {
    const auto& undo = Translation::TransString().GetVesmiraIni()->Undo;
    TButtaiCommandGroup group(*executor_);
    // Collected before anything is deleted, because deleting changes the list being walked.
    std::vector<Tbuttai*> selected;
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if ((*it)->Selected) {
            selected.push_back(*it);
        }
    }
    // Runs for the whole selection before the first Delete, so the callback sees each object
    // before this method deletes it.
    if (dissolveGroupOf) {
        for (Tbuttai* object : selected) {
            dissolveGroupOf(object);
        }
    }
    // An array of a host deleted before it has left the list with its host.
    for (const Tbuttai* object : selected) {
        const int index = IndexOf(object);
        if (index >= 0) {
            Delete(index);
        }
    }
    group.End(undo.Del + undo.Select);
}

// ---- settling ----

void TButtaiManager::PlaceOnHost(int index, const Tbuttai* host) {
    Tbuttai* object = CheckedAt(index);
    if (!host) {
        return;
    }
    if (object->GetCadType() == CAD_PANEL && host->GetCadType() == CAD_HOUSE) {
        if (const auto* panel = dynamic_cast<const Tpanel*>(object)) {
            const std::unique_ptr<Tpanel> fitted =
                FitPanelToHouseRoof(*panel, AsHouseSupport(host));
            ReplaceAt(index, fitted.get());
            return;
        }
    }
    TPoint3 position = object->GetPosition();
    position.z = host->GetTopHeight() + kHostClearance;
    SetObjectPosition(index, position);
}

// A tracking array is lifted by its clearance only on request: SettleAt asks for it, Settle does
// not.
double TButtaiManager::GroundHeight(const Tbuttai& object, bool liftTracking) const {
    if (object.GetCadType() == CAD_HOUSE) {
        // Recorded by the position change, so that undo restores the old base.
        return HouseEavesHeight(object);
    }
    if (liftTracking) {
        if (const auto* panel = dynamic_cast<const Tpanel*>(&object)) {
            if (panel->TrackingType != PANEL_TUIBI_NASI) {
                return panel->GetTrackingClearance();
            }
        }
    }
    return 0.0;
}

// Takes the highest object under the probe however high it is, while Settle accepts only a top not
// above the object's base. With tops at 3 m and 8 m below the point and a base at 5 m, this picks
// the 8 m one and Settle the 3 m one.
void TButtaiManager::SettleAt(int index, const TPoint2& probe) {
    Tbuttai* object = CheckedAt(index);
    if (const Tbuttai* host = FindHostAt(probe, object)) {
        PlaceOnHost(index, host);
        return;
    }
    TPoint3 position = object->GetPosition();
    position.z = GroundHeight(*object, true);
    SetObjectPosition(index, position);
}

void TButtaiManager::SettleAt(const Tbuttai* object, const TPoint2& probe) {
    const int index = IndexOf(object);
    if (index >= 0) {
        SettleAt(index, probe);
    }
}

void TButtaiManager::Settle(int index) {
    Tbuttai* object = CheckedAt(index);
    if (const Tbuttai* host = FindHostBelow(object)) {
        PlaceOnHost(index, host);
        return;
    }
    TPoint3 position = object->GetPosition();
    position.z = GroundHeight(*object, false);
    SetObjectPosition(index, position);
}

// The probe is in the internal frame, as ObjectEnclosesPoint expects. An object with a top of 0 or
// less cannot be the host, and the strict comparison keeps the earlier one when two tops are
// equal.
Tbuttai* TButtaiManager::FindHostAt(const TPoint2& probe, const Tbuttai* object) const {
    Tbuttai* host = nullptr;
    double best = 0.0;
    for (Tbuttai* candidate : elements_) {
        if (candidate == object || !ObjectEnclosesPoint(probe.x, probe.y, *candidate)) {
            continue;
        }
        const double top = candidate->GetTopHeight();
        if (top > 0.0 && (!host || top > best)) {
            host = candidate;
            best = top;
        }
    }
    return host;
}

Tbuttai* TButtaiManager::FindHostBelow(const Tbuttai* object) const {
    return object ? FindSupportingObject(elements_, *object) : nullptr;
}
