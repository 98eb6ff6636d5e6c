/*
 * Keeps the model's objects, sites, pictures and settings, and turns them into plates for the
 * views. Edits of the lists, groups and azimuth go through one shared history as commands; the
 * hooks set in ConnectMembers turn object changes into a new plate generation followed by notices.
 * GetViewScene compares that generation with the one of its last build to decide whether the
 * plates can be used again. A caller that changes something plates depend on without passing
 * through these methods must renew the generation itself.
 */
#include "document/cadmanager.h"

#include "core/closure.h"
#include "document/documentdrawer.h"
#include "document/panellinks.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/fusezu.h"
#include "model/makeplates.h"
#include "model/panel.h"
#include "model/placement.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int32_t kInitialModelSeconds = 32400; // 1970-01-01 09:00:00
}

TCadManager::TCadManager() : history_(new Dvk::Command::TComManager(0)) {
    ConnectMembers();
    view_.SetBounds(-30, -18.6, 30, 18.6);
    view_.SetDirection(30);
    view_.SetElevation(20);
    SetAzimuth(0.0);
    view_.GetTime().SetTotalSeconds(kInitialModelSeconds);
}

TCadManager::TCadManager(const TCadManager& source)
    : TButtaiManagerFlex(), history_(new Dvk::Command::TComManager(0)) {
    ConnectMembers();
    CopyFrom(source);
}

TCadManager::~TCadManager() {
    for (TDraftPicture* picture : pictures_.Elements()) {
        delete picture;
    }
    for (Tsikiti* site : sites_.Elements()) {
        delete site;
    }
}

// The hooks capture this, so each model sets its own instead of taking over those of a source.
// Both constructors call it first, because the lists need their executor before anything is added
// to them.
void TCadManager::ConnectMembers() {
    OnListChange = [this](Tbuttai* object, bool) { ObjectChanged(object); };
    OnChange = [this](Tbuttai* object) { ObjectChanged(object); };
    AzimuthOffsetCallback = [this] { return azimuth_; };
    MonthCallback = [this] { return view_.GetTime().GetMonth(); };
    sun_.OnChange = [this](void*) { Fire(OnSunChange); };
    view_.GetTime().OnChange = nullptr; // the model time is announced by no callback
    SetExecutor(history_);
    pictures_.SetExecutor(history_);
    sites_.SetExecutor(history_);
    groups_.clear();
}

void TCadManager::SetHaikeiList(std::vector<THaikei> sets) {
    haikei_ = std::move(sets);
    HaikeiListChanged();
}

void TCadManager::HaikeiListChanged() {
    ObjectsChanged();
}

// The object may be null. For a selected one OnObjectsChange fires twice, since
// NotifySelectionChange already ends in ObjectsChanged; listeners must bear repeated calls.
void TCadManager::ObjectChanged(const Tbuttai* object) {
    if (object && object->Selected) {
        NotifySelectionChange();
    }
    ObjectsChanged();
}

void TCadManager::ObjectsChanged() {
    // Before any listener runs, so that a view repainting at once takes new
    // plates (the selection's height lines are plates too).
    RenewPlateGeneration();
    Fire(OnObjectsChange);
}

// A null history is ignored, so history_ stays usable without checks. The object container and
// both lists must change over together, or one undo group could no longer span them.
void TCadManager::SetComManager(const THistoryPtr& history) {
    if (!history) {
        return;
    }
    history_ = history;
    SetExecutor(history_);
    pictures_.SetExecutor(history_);
    sites_.SetExecutor(history_);
}

template <class List> void TCadManager::EraseAll(List& list) {
    // A copy of the element list, because Delete changes the list itself. Each element's index is
    // looked up again just before its deletion, and one that has already left the list is passed
    // over.
    const auto elements = list.Elements();
    history_->BeginGroup();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const auto& now = list.Elements();
        const auto found = std::find(now.begin(), now.end(), *it);
        if (found != now.end()) {
            list.Delete(static_cast<int>(found - now.begin()));
        }
    }
    history_->EndGroup("");
}

void TCadManager::CopyFrom(const TCadManager& source) {
    // Listeners are not copied: a preview copy must not notify the views that
    // listen to the document.
    EraseAll(static_cast<TButtaiManager&>(*this));
    for (const Tbuttai* object : source.Elements()) {
        // An object for which no clone is made is left out of the copy.
        if (Tbuttai* clone = CloneButtai(object)) {
            Add(clone);
        }
    }
    EraseAll(pictures_);
    for (const TDraftPicture* picture : source.pictures_.Elements()) {
        AddDraftPicture(*picture);
    }
    EraseAll(sites_);
    for (const Tsikiti* site : source.sites_.Elements()) {
        AddSite(new Tsikiti(*site));
    }
    haikei_ = source.haikei_;
    AssignSun(source.sun_);
    SetSetubi(source.setubi_);
    SetAzimuth(source.azimuth_);
    // Assigning view_ as a whole may bring the source's callbacks along, so this model's time hook
    // is saved and put back and the view's change handler is cleared.
    const auto timeHook = view_.GetTime().OnChange;
    view_ = source.view_;
    view_.OnChange = nullptr;
    view_.GetTime().OnChange = timeHook;
}

void TCadManager::SetAzimuth(double degrees) {
    // The command writes through the address of azimuth_, so it may run only while this model
    // lives. It is given no callback: the notice comes from this call.
    history_->Execute(new Dvk::Command::TComSetVar<double>(&azimuth_, degrees));
    Fire(OnSunChange);
}

void TCadManager::SetSetubi(const Tsetubi& setubi) {
    setubi_ = setubi;
    Fire(OnSunChange);
}

void TCadManager::AssignSun(const Tsun& sun) {
    sun_.Assign(sun);
    // Hooked again after Assign, so that a change of the sun reaches this model's OnSunChange
    // whatever Assign did to the callback.
    sun_.OnChange = [this](void*) { Fire(OnSunChange); };
}

// The closures hold the list by reference, so the recorded command may run only while the model
// lives. The element is found by its pointer: added at index 2 and moved to 0 by the removal of
// two others, it is taken out at 0.
template <class T>
void TCadManager::AddElement(Dvk::Container::managed_vector_flex<T>& list, T* element) {
    // Undo takes out the element itself, wherever the later edits left it.
    history_->Execute(new Dvk::Command::TComAddClosure<T>(
        [&list](T* e) { list.PushBack(e); },
        [&list](T* e) {
            const auto& now = list.Elements();
            const auto it = std::find(now.begin(), now.end(), e);
            if (it != now.end()) {
                list.Erase(static_cast<int>(it - now.begin()));
            }
        },
        element));
}

void TCadManager::AddSite(Tsikiti* site) {
    AddElement(sites_, site);
}

void TCadManager::DeleteSite(int index) {
    if (index < 0 || index >= sites_.Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    sites_.Delete(index);
}

void TCadManager::AddDraftPicture(const TDraftPicture& picture) {
    AddElement(pictures_, new TDraftPicture(picture));
}

void TCadManager::DeleteDraftPicture(int index) {
    if (index < 0 || index >= pictures_.Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    pictures_.Delete(index);
}

void TCadManager::SetDraftPicture(int index, const TDraftPicture& picture) {
    if (index < 0 || index >= pictures_.Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    // Both states are whole copies (outline included) held by the command; it
    // keeps only the index, not the element.
    const auto assign = [this](int i, TDraftPicture* state) { pictures_.AssignAt(i, state); };
    history_->Execute(new Dvk::Command::TComSetClosure<TDraftPicture>(
        assign, assign, index, &picture, pictures_.At(index),
        [](const TDraftPicture*) { return new TDraftPicture(); }));
}

void TCadManager::SelectObject(int index, bool selected) {
    Tbuttai* object = At(index);
    if (IsRoofPanelObject(object)) {
        return;
    }
    object->Selected = selected;
    NotifySelectionChange();
}

void TCadManager::SelectAll(bool selected) {
    // The handler is set aside so that SelectObject's notices do not reach it for each object.
    // OnObjectsChange is not held back: it fires for each object that is not skipped, and once
    // more at the end.
    TNotify saved = std::move(OnSelectionChange);
    OnSelectionChange = nullptr;
    for (int i = 0; i < Count(); ++i) {
        SelectObject(i, selected);
    }
    OnSelectionChange = std::move(saved);
    NotifySelectionChange();
}

void TCadManager::NotifySelectionChange() {
    Fire(OnSelectionChange);
    ObjectsChanged();
}

// A group change replaces the whole group list by one command; the other group methods compute the
// new list and pass it here.
void TCadManager::SetGroups(const TGroups& groups) {
    history_->Execute(new Dvk::Command::TComSetVar<TGroups>(&groups_, groups));
}

void TCadManager::GroupSelected() {
    SetGroups(Groups::GroupSelected(groups_, Elements()));
}

void TCadManager::AddSelectedToGroup(int index) {
    SetGroups(Groups::AddSelectedToGroup(groups_, index, Elements()));
}

void TCadManager::RemoveFromGroup(const Tbuttai* object) {
    // Without this check an object in no group would still leave a step on the history that
    // changes nothing.
    if (FindGroupOf(object) >= 0) {
        SetGroups(Groups::RemoveFromGroup(groups_, object));
    }
}

void TCadManager::ReleaseGroupOf(const Tbuttai* object) {
    if (FindGroupOf(object) >= 0) {
        SetGroups(Groups::ReleaseGroupOf(groups_, object));
    }
}

// The group is looked up afresh for each selected object, so one whose group an earlier turn has
// already released adds no further step.
void TCadManager::ReleaseSelectedGroups() {
    const std::vector<Tbuttai*> objects = Elements();
    for (const Tbuttai* object : objects) {
        if (object->Selected) {
            ReleaseGroupOf(object);
        }
    }
}

void TCadManager::DeleteGroup(int index) {
    SetGroups(Groups::DeleteGroup(groups_, index));
}

void TCadManager::DeleteObject(int index) {
    if (index < 0 || index >= Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    const Tbuttai* object = At(index);
    // The groups and the roof plan are dealt with while the object is still listed, because both
    // steps need it; Delete comes last. The group makes one undo take back all of it.
    history_->BeginGroup();
    if (Groups::IsInAnyGroup(object, groups_)) {
        SetGroups(Groups::RemoveFromAllGroups(groups_, object));
    }
    if (object->GetCadType() == CAD_PANEL) {
        DeleteArrayFromPlan(*this, *static_cast<const Tpanel*>(object));
    }
    Delete(index);
    history_->EndGroup("");
}

void TCadManager::CollectIntersections() {
    intersections_ = Collisions::CollectIntersections(Elements());
}

const Tpanel* TCadManager::FindPanelById(int32_t id) const {
    return PanelLinks::FindPanelById(Panels, id);
}

// The condition does not apply to the extra objects. The list holds pointers to sun_ and to the
// elements of haikei_, so neither may be replaced during the build. Collisions are collected over
// all objects, also those the condition kept out.
std::vector<Tplate*> TCadManager::MakePlates(const TColorSetting& colours,
                                             const TCondition& condition,
                                             const std::vector<Tbuttai*>* extra) {
    std::vector<Tbuttai*> objects;
    objects.reserve(Elements().size() + 1);
    for (Tbuttai* o : Elements()) {
        if (condition.Passes(o->GetCadType())) {
            objects.push_back(o);
        }
    }
    if (condition.Passes(CAD_SUN)) {
        objects.push_back(&sun_);
    }
    if (condition.Passes(CAD_HAIKEI)) {
        for (THaikei& set : haikei_) {
            objects.push_back(&set);
        }
    }
    if (extra) {
        objects.insert(objects.end(), extra->begin(), extra->end());
    }
    std::vector<Tplate*> plates = MakePlatesOf(objects, colours);
    CollectIntersections();
    return plates;
}

void TCadManager::RenewPlateGeneration() {
    plateGeneration_ = PlateGeneration::Next();
}

std::vector<Tplate*> TCadManager::MakePlatesOf(const std::vector<Tbuttai*>& objects,
                                               const TColorSetting& colours) {
    RenewPlateGeneration();
    return MakeObjectPlates(objects, colours);
}

// Without colours the kept scene is emptied. The returned reference is to the member, so a later
// call can change what it shows.
const TViewScene& TCadManager::GetViewScene(const TViewSceneKey& key) {
    if (!key.colours) {
        viewScene_ = TViewScene();
        return viewScene_;
    }
    if (viewScene_.generation != plateGeneration_ || !(viewSceneKey_ == key)) {
        viewScene_.objectPlates = MakeScenePlates(*key.colours, key.withSun);
        viewScene_.sectionPlates = MakeSectionPlates(*key.colours);
        // Taken after both builds, since each of them renews the generation. If the builds move it
        // from 7 to 9, 9 is kept and the next call finds a match; a value taken before them would
        // force a rebuild on every call.
        viewScene_.generation = plateGeneration_;
        viewSceneKey_ = key;
    }
    return viewScene_;
}

// The views' kept plates show the old positions once an array has turned; the new generation makes
// GetViewScene build them again.
bool TCadManager::UpdateTrackingPanels() {
    const bool turned = Collisions::UpdateTrackingPanels(Elements(), sun_);
    if (turned) {
        RenewPlateGeneration();
    }
    return turned;
}

// Leaves sections out, while MakeSectionPlates takes nothing else, so no object of the model is in
// both lists of a view scene.
std::vector<Tplate*> TCadManager::MakeScenePlates(const TColorSetting& colours, bool withSun,
                                                  const std::vector<Tbuttai*>* extra) {
    Cad::Object::TTypeList ignored;
    ignored.Add(CAD_SECTION);
    if (!withSun) {
        ignored.Add(CAD_SUN);
    }
    return MakePlates(colours, TIgnore(ignored), extra);
}

std::vector<Tplate*> TCadManager::MakeSectionPlates(const TColorSetting& colours) {
    Cad::Object::TTypeList sections;
    sections.Add(CAD_SECTION);
    return MakePlates(colours, TTarget(sections));
}

// The index is checked before the generation is renewed, so a failed call leaves the views' kept
// plates valid.
int TCadManager::MakeObjectPlatesAt(int index, const TColorSetting* colours) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("TCadManager::MakeObjectPlatesAt");
    }
    RenewPlateGeneration();
    return Elements()[static_cast<std::size_t>(index)]->MakePlates(index, colours);
}

int TCadManager::MakeObjectPlatesOf(const Tbuttai* object, const TColorSetting* colours) {
    const int index = IndexOf(object);
    return index < 0 ? index : MakeObjectPlatesAt(index, colours);
}

int TCadManager::FindSiteAt(const TPoint2& screen, const TDocumentDrawer& drawer) const {
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const TPoint2 origin = drawer.GetOrigin();
    // Undoes the drawer's scale and origin: with origin 400 and scale 10, a click at 450 gives 5.
    // The outline is then turned by the view's angles, so that both are compared in the same
    // plane.
    const double x = (screen.x - origin.x) / drawer.GetScaleX();
    const double y = (screen.y - origin.y) / drawer.GetScaleY();
    const std::vector<Tsikiti*>& sites = sites_.Elements();
    for (std::size_t i = 0; i < sites.size(); ++i) {
        Tplate plate = sites[i]->GetPlate();
        if (plate.GetPointCount() < 3) {
            continue;
        }
        plate.RotateView(view_.GetDirection() * kDegToRad, view_.GetElevation() * kDegToRad,
                         view_.GetCenterX(), view_.GetCenterY());
        // The edge equations belong to the turned outline, so they are worked out after RotateView
        // and before Contains.
        plate.CalcEdgeEquations(false);
        if (plate.Contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
