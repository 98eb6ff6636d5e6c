#pragma once
// The model part of the project document: every model object (through the
// object container it is), the site outlines, the picture underlays, the sun,
// the site and weather settings, the site azimuth, the view record with the
// model date and time, the undo history shared with its lists, the object
// groups and the lists of detected collisions.
//
// Notifications fire synchronously inside the operation that causes them:
// OnSelectionChange when the selection changes, OnObjectsChange when objects
// are added, removed or changed or the selection changes, OnSunChange when the
// sun, the site settings or the site azimuth change. A change of the model
// time is announced by none of them.
//
// A new model records on a history that keeps nothing until the project
// document installs its own (SetComManager). A copy (for a dialog's preview)
// has copies of the objects, sites, pictures and background sets, the same
// sun, settings, azimuth, view and time, no groups, no collision lists and
// none of the source's listeners.

#include "core/command.h"
#include "core/container.h"
#include "core/sharedptr.h"
#include "document/collisions.h"
#include "roofplan/draftpicture.h"
#include "document/group.h"
#include "document/panellinks.h"
#include "document/plategeneration.h"
#include "document/viewscene.h"
#include "document/viewinfo.h"
#include "model/buttaimanager.h"
#include "model/cadtype.h"
#include "model/haikei.h"
#include "model/setubi.h"
#include "model/site.h"
#include "model/sun.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The object container as the document model derives from it.
class TButtaiManagerFlex : public TButtaiManager {
public:
    TButtaiManagerFlex() = default;
    ~TButtaiManagerFlex() override = default;
};

class TColorSetting;
class TDocumentDrawer;
class Tplate;

class TCadManager : public TButtaiManagerFlex {
public:
    // Which object kinds take part in a scene.
    class TCondition {
    public:
        explicit TCondition(Cad::Object::TTypeList kinds) : kinds_(std::move(kinds)) {}
        virtual ~TCondition() = default;
        virtual bool Passes(int kind) const = 0;

    protected:
        Cad::Object::TTypeList kinds_;
    };
    class TTarget : public TCondition {
    public:
        using TCondition::TCondition;
        bool Passes(int kind) const override { return kinds_.Contains(kind); }
    };
    class TIgnore : public TCondition {
    public:
        using TCondition::TCondition;
        bool Passes(int kind) const override { return !kinds_.Contains(kind); }
    };

    using TSites = Dvk::Container::managed_vector_flex<Tsikiti>;
    using TDraftPictures = Dvk::Container::managed_vector_flex<TDraftPicture>;
    using THistoryPtr = Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager>;
    using TNotify = std::function<void(int)>;

    TCadManager();
    TCadManager(const TCadManager& source);
    TCadManager& operator=(const TCadManager&) = delete;
    // Deletes every picture and site (the container deletes the objects);
    // records nothing.
    ~TCadManager() override;

    // Replaces the history of the model and of its lists.
    void SetComManager(const THistoryPtr& history);
    const THistoryPtr& GetComManager() const { return history_; }

    TButtaiManager& GetButtaiManager() { return *this; }
    const TButtaiManager& GetButtaiManager() const { return *this; }
    TDraftPictures& GetDraftPictures() { return pictures_; }
    const TDraftPictures& GetDraftPictures() const { return pictures_; }
    TSites& GetSites() { return sites_; }
    const TSites& GetSites() const { return sites_; }
    Tsun& GetSun() { return sun_; }
    const Tsun& GetSun() const { return sun_; }
    const Tsetubi& GetSetubi() const { return setubi_; }
    // For a yield run, which loads its days' weather into the settings and
    // switches their weather kind for the run: nothing is notified.
    Tsetubi& GetRunSetubi() { return setubi_; }
    TViewInfo& GetView() { return view_; }
    const TViewInfo& GetView() const { return view_; }
    // The background CAD data sets in list order. Edited in place (the
    // background dialogs work on the list and its backup); no undo, no notice.
    std::vector<THaikei>& GetHaikeiList() { return haikei_; }
    const std::vector<THaikei>& GetHaikeiList() const { return haikei_; }
    // Replaces the background sets. The views drop the plates they kept of the
    // old ones (a change made through GetHaikeiList must call
    // HaikeiListChanged itself before the next paint).
    void SetHaikeiList(std::vector<THaikei> sets);
    void HaikeiListChanged();

    Ttime& GetTime() { return view_.GetTime(); }
    const Ttime& GetTime() const { return view_.GetTime(); }
    // The whole value, its change callback included; fires nothing.
    void SetTime(const Ttime& time) { view_.SetTime(time); }
    double GetAzimuth() const { return azimuth_; }
    // Undoable; then OnSunChange.
    void SetAzimuth(double degrees);
    // Then OnSunChange.
    void SetSetubi(const Tsetubi& setubi);
    // The sun's own change callback stays the model's.
    void AssignSun(const Tsun& sun);

    // ---- sites, undoable ----
    // The list takes the site over.
    void AddSite(Tsikiti* site);
    void DeleteSite(int index);

    // ---- picture underlays, undoable ----
    // Appends a copy (the copy's outline starts empty).
    void AddDraftPicture(const TDraftPicture& picture);
    void DeleteDraftPicture(int index);
    // The picture at the index takes the content of the given one; the list's
    // element object stays the same.
    void SetDraftPicture(int index, const TDraftPicture& picture);

    // ---- selection ----
    // Roof-mounted PV arrays are left alone and nothing fires.
    void SelectObject(int index, bool selected);
    // One selection notice at the end.
    void SelectAll(bool selected);
    void NotifySelectionChange();
    // The object's plate maker with the index and the colours; the plate
    // maker's answer. Of: the object's index first, returned as it is
    // (negative) when the object is not listed. Throws std::out_of_range for
    // an index outside the list.
    int MakeObjectPlatesAt(int index, const TColorSetting* colours);
    int MakeObjectPlatesOf(const Tbuttai* object, const TColorSetting* colours);

    // ---- plate generations (document/plategeneration.h) ----
    // Every build of plates of the model's objects (scenes, one object, the
    // lists below), every change of its objects or background sets and every
    // turn of its tracking arrays takes a new generation.
    uint64_t GetPlateGeneration() const { return plateGeneration_; }
    // For plates of the model's objects built outside it, or anything else
    // that makes the plates held so far wrong (the colour scheme changed).
    void RenewPlateGeneration();
    // The plates of the listed objects (the model's, its sun or background
    // sets) as MakeObjectPlates makes them, in a new generation; the
    // collision list is left alone.
    std::vector<Tplate*> MakePlatesOf(const std::vector<Tbuttai*>& objects,
                                      const TColorSetting& colours);

    // ---- groups; every change is one undoable step, no notice ----
    const TGroups& GetGroups() const { return groups_; }
    void SetGroups(const TGroups& groups);
    int FindGroupOf(const Tbuttai* object) const { return Groups::FindGroupOf(groups_, object); }
    static bool IsInAnyGroup(const Tbuttai* object, const TGroups& groups) {
        return Groups::IsInAnyGroup(object, groups);
    }
    void GroupSelected();
    std::string MakeGroupName() const { return Groups::MakeGroupName(groups_); }
    void AddSelectedToGroup(int index);
    void RemoveFromGroup(const Tbuttai* object);
    void ReleaseGroupOf(const Tbuttai* object);
    // Each release its own step (callers enclose the action in one group).
    void ReleaseSelectedGroups();
    void DeleteGroup(int index);
    std::vector<std::string> GetGroupNames() const { return Groups::GetGroupNames(groups_); }
    // One step: the object out of every group, then deleted from the list.
    void DeleteObject(int index);

    // ---- collisions and tracking ----
    // Rebuilt by every scene build.
    void CollectIntersections();
    const TIntersectingPairs& GetIntersections() const { return intersections_; }
    bool HasPanelIntersection() const { return Collisions::HasPanelIntersection(intersections_); }
    bool HasBlockingIntersection() const {
        return Collisions::HasBlockingIntersection(intersections_);
    }
    bool HasTreeIntersection() const { return Collisions::HasTreeIntersection(intersections_); }
    bool HasFixedPanelIntersection() const {
        return Collisions::HasFixedPanelIntersection(intersections_);
    }
    bool HasFixedPanelNonTreeIntersection() const {
        return Collisions::HasFixedPanelNonTreeIntersection(intersections_);
    }
    // True when an array turned: a new plate generation then.
    bool UpdateTrackingPanels();

    // ---- scenes ----
    // The plates of the objects whose kinds pass, in list order, then of the
    // sun when kind 10 passes, then of the background sets when kind 11
    // passes, then of the extra objects; rebuilds the collision list.
    std::vector<Tplate*> MakePlates(const TColorSetting& colours, const TCondition& condition,
                                    const std::vector<Tbuttai*>* extra = nullptr);
    // All but sections (and the sun unless withSun).
    std::vector<Tplate*> MakeScenePlates(const TColorSetting& colours, bool withSun,
                                         const std::vector<Tbuttai*>* extra = nullptr);
    std::vector<Tplate*> MakeSectionPlates(const TColorSetting& colours);
    // The scene the views draw (MakeScenePlates, then MakeSectionPlates),
    // built again only when the plate generation moved on or the key differs
    // from the last build's: one build serves every view of the model. The
    // lists hold while the generation stays; nothing without colours.
    const TViewScene& GetViewScene(const TViewSceneKey& key);

    // ---- PV arrays ----
    const Tpanel* FindPanelById(int32_t id) const;

    // ---- sites and the view record ----
    // The first site whose outline, turned into the drawer's view of this
    // model, contains the client point; -1 when none. Sites of fewer than 3
    // points are passed over.
    int FindSiteAt(const TPoint2& screen, const TDocumentDrawer& drawer) const;
    const std::function<void(void*)>& GetViewChangeHandler() const { return view_.OnChange; }
    void SetViewChangeHandler(std::function<void(void*)> handler) {
        view_.OnChange = std::move(handler);
    }
    void SyncRoofPanels(const TRoofPanelPlans& plans) {
        PanelLinks::SyncRoofPanels(Elements(), plans);
    }

    TNotify OnSelectionChange;
    TNotify OnObjectsChange;
    TNotify OnSunChange;

private:
    // The hooks of the members; empties the groups.
    void ConnectMembers();
    void CopyFrom(const TCadManager& source);
    void ObjectChanged(const Tbuttai* object);
    // Undoably removes all elements of the list as one step.
    template <class List> void EraseAll(List& list);
    // Undoably appends the element, which the list takes over.
    template <class T> void AddElement(Dvk::Container::managed_vector_flex<T>& list, T* element);
    // A new plate generation, then OnObjectsChange.
    void ObjectsChanged();
    void Fire(const TNotify& notify) const {
        if (notify) {
            notify(0);
        }
    }

    TDraftPictures pictures_;
    TSites sites_;
    Tsun sun_;
    Tsetubi setubi_;
    double azimuth_ = 0.0;
    TViewInfo view_;
    THistoryPtr history_;
    TIntersectingPairs intersections_;
    TGroups groups_;
    std::vector<THaikei> haikei_;
    uint64_t plateGeneration_ = PlateGeneration::Next();
    TViewSceneKey viewSceneKey_;
    TViewScene viewScene_;
};
