#pragma once
// The project document: the document model and what belongs to the project
// around it (simulation period, shade settings and curve, stored view points,
// display settings), and the one entry through which the rest of the program
// reaches the model: typed object access, undoable object edits, the undo
// history, the shadow animation and the module shade rates.
//
// Nothing here opens a window: the animation reports through its hooks, the
// shade rates go to an I-V system given by the caller.

#include "core/command.h"
#include "core/rect.h"
#include "document/cadmanager.h"
#include "document/capacity.h"
#include "document/documentdialogs.h"
#include "document/documentdrawer.h"
#include "document/entitymanager.h"
#include "document/facilityinformation.h"
#include "document/locus.h"
#include "document/locusprogress.h"
#include "document/moduleshade.h"
#include "document/orientation.h"
#include "document/shadecurve.h"
#include "document/shadowanimation.h"
#include "document/viewinfo.h"
#include "model/hanshamoni.h"
#include "model/panelcell.h"
#include "model/pvmodule.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Tbuild;
class TColorSetting;
class Tpanel;
class Tpv;
class Tpvmodule;
class Tpolyhedron;
class TSkyline;
class Ttetto;
class TTree;

// The bounding box of all objects, y in display sign.
struct TModelBounds {
    double XMax = 0.0, XMin = 0.0, YMin = 0.0, YMax = 0.0, ZMax = 0.0;
};

// A block of the settings file that the document only stores and returns.
struct TLegacyBlock {
    int32_t First = 0;
    double Value = 0.0;
    TPoint3 Point;
    int32_t Second = 0;
    bool Flag = false;
};

// A section of the document kept as read: its kind is not built into this
// program yet, so it is written back unchanged.
struct TCarriedSection {
    int32_t Tag = 0;
    std::vector<char> Payload;
};
// The length bytes at the file's position, as the payload of the tag.
TCarriedSection ReadCarriedSection(HBINFILE file, int32_t tag, int32_t length);
// The section as read: its tag, its length and the payload.
void WriteCarriedSection(HBINFILE file, const TCarriedSection& section);

// Display settings of the CAD view.
struct TViewSetting {
    bool UseOverlayForm = true;
    bool ObjectFocus = true;
    bool SunVisible = false;
    bool ModulesVisible = true;
    int32_t ModuleColorMode = 0;
    double SkyRadius = 200.0;
    int32_t PlaceTimeMode = 0;
    bool SiteCoordinatesVisible = true;

    bool IsSiteCoordinatesVisible() const { return SiteCoordinatesVisible; }
    void SetSiteCoordinatesVisible(bool visible) { SiteCoordinatesVisible = visible; }
    // Place and date-time caption: 0 both, 1 none, 2 place only, 3 date-time
    // only, then 0 again; a stored value outside 0..3 starts again at 0.
    void CycleCaptionMode() {
        PlaceTimeMode = PlaceTimeMode >= 0 && PlaceTimeMode < 3 ? PlaceTimeMode + 1 : 0;
    }
};

class Tkage {
public:
    static constexpr int kViewPointCount = 10;

    Tkage();
    Tkage(const Tkage&) = delete;
    Tkage& operator=(const Tkage&) = delete;
    ~Tkage();

    // Called after File New and File Open, before anything is read: clears
    // the loci, their flags and the period lists; keeps the simulation period,
    // the step, the shade settings, the texts, the view points and the model.
    void ResetLocusState();

    // ---- the model ----
    TCadManager& GetCadManager() { return *CadManager; }
    const TCadManager& GetCadManager() const { return *CadManager; }
    // The background CAD data sets, in list order (held by the model part,
    // apart from the object container), and the backup the main window takes
    // before it opens the background dialog and puts back on Cancel.
    std::vector<THaikei>& GetHaikeiList() { return CadManager->GetHaikeiList(); }
    const std::vector<THaikei>& GetHaikeiList() const { return CadManager->GetHaikeiList(); }
    void BackupHaikeiList() { HaikeiBackup = GetHaikeiList(); }
    void RestoreHaikeiList() { CadManager->SetHaikeiList(HaikeiBackup); }
    void SetHaikeiList(std::vector<THaikei> sets) { CadManager->SetHaikeiList(std::move(sets)); }
    void HaikeiListChanged() { CadManager->HaikeiListChanged(); }
    // The set the background data dialog shows first; the dialog writes back
    // the one it was on.
    int GetHaikeiIndex() const { return HaikeiIndex; }
    void SetHaikeiIndex(int index) { HaikeiIndex = index; }
    Tsun& GetSun() { return CadManager->GetSun(); }
    // Picture underlays, kept by the model part; each edit is one undoable step.
    void AddDraftPicture(const TDraftPicture& picture) { CadManager->AddDraftPicture(picture); }
    void DeleteDraftPicture(int index) { CadManager->DeleteDraftPicture(index); }
    void SetDraftPicture(int index, const TDraftPicture& picture) {
        CadManager->SetDraftPicture(index, picture);
    }
    // The placement dialog on a copy of the picture at the index; on OK the
    // edited copy replaces it as one undoable step. Throws std::out_of_range
    // for an index outside the list, before any dialog.
    void EditDraftPicture(unsigned index);
    const std::vector<TDraftPicture*>& GetDraftPictureList() const {
        return CadManager->GetDraftPictures().Elements();
    }
    const Tsetubi& GetSetubi() const { return CadManager->GetSetubi(); }
    void SetSetubi(const Tsetubi& setubi) { CadManager->SetSetubi(setubi); }
    Ttime& GetTime() { return CadManager->GetTime(); }
    const Ttime& GetTime() const { return CadManager->GetTime(); }
    void SetTime(const Ttime& time) { CadManager->SetTime(time); }
    double GetAzimuth() const { return CadManager->GetAzimuth(); }
    void SetAzimuth(double degrees) { CadManager->SetAzimuth(degrees); }
    int32_t GetNextObjectId() const { return CadManager->NextId; }
    bool UpdateTrackingArrays() { return CadManager->UpdateTrackingPanels(); }

    // ---- view window and angles ----
    double GetViewXMin() const { return View().GetXMin(); }
    double GetViewYMin() const { return View().GetYMin(); }
    double GetViewXMax() const { return View().GetXMax(); }
    double GetViewYMax() const { return View().GetYMax(); }
    void SetViewXMin(double v);
    void SetViewYMin(double v);
    void SetViewXMax(double v);
    void SetViewYMax(double v);
    double GetViewAzimuth() const { return View().GetDirection(); }
    double GetViewElevation() const { return View().GetElevation(); }
    void SetViewAzimuth(double degrees) { CadManager->GetView().SetDirection(degrees); }
    void SetViewElevation(double degrees) { CadManager->GetView().SetElevation(degrees); }
    double GetViewWidth() const { return View().GetWidth(); }
    void SetViewSize(double size) { CadManager->GetView().SetSize(size); }
    TViewSetting& GetViewSetting() { return ViewSetting; }

    // ---- display settings ----
    bool IsSunVisible() const { return ViewSetting.SunVisible; }
    void SetSunVisible(bool visible) { ViewSetting.SunVisible = visible; }
    bool IsModuleVisible() const { return ViewSetting.ModulesVisible; }
    void SetModuleVisible(bool visible) { ViewSetting.ModulesVisible = visible; }
    int32_t GetModuleColorMode() const { return ViewSetting.ModuleColorMode; }
    void SetModuleColorMode(int32_t mode) { ViewSetting.ModuleColorMode = mode; }
    double GetSkyRadius() const { return ViewSetting.SkyRadius; }
    void SetSkyRadius(double radius) { ViewSetting.SkyRadius = radius; }

    // ---- objects, each edit one undoable step ----
    // Adds a copy; the caller keeps its object.
    void AddObject(const Tbuttai* object);
    // The object of the source's kind at the index takes the source's contents.
    void SetObject(int index, const Tbuttai* source);
    // The object out of every group and deleted, as one step; nothing when
    // there is no object of the kind at the index.
    void DeleteObject(int kind, int index);
    std::vector<std::string> GetObjectNames() const;
    std::string MakeObjectName(int kind) const;

    // ---- undo history ----
    void Undo(unsigned count);
    void Redo(unsigned count);
    std::vector<std::string> GetUndoNames() const { return ComManager->GetUndoNames(); }
    std::vector<std::string> GetRedoNames() const { return ComManager->GetRedoNames(); }
    std::size_t GetUndoCount() const { return ComManager->GetUndoCount(); }
    // Steps that undo (redo) down to the k-th named step, unnamed ones counted.
    std::size_t GetUndoDepth(std::size_t k) const { return ComManager->GetUndoDepth(k); }
    std::size_t GetRedoDepth(std::size_t k) const { return ComManager->GetRedoDepth(k); }
    std::size_t GetRedoCount() const { return ComManager->GetRedoCount(); }
    void BeginGroup() { ComManager->BeginGroup(); }
    void EndGroup(const std::string& name) { ComManager->EndGroup(name); }
    // A cancelled group is no step: its clears of the wiring are not told.
    void CancelGroup() {
        ComManager->CancelGroup();
        CadManager->TakeWiringClearedNotice();
    }
    void DeselectAllObjects() { CadManager->SelectAll(false); }

    // ---- view points 0..9; other indexes do nothing ----
    void StoreViewPoint(int i);
    // The slot as StoreViewPoint would make it, the slot left as it is.
    TViewInfo ViewPointOfNow(int i) const;
    bool HasViewPoint(int i) const;
    // Slot 0 keeps the view before the jump (when i is not 0).
    void RecallViewPoint(int i);
    void SetViewPoint(const TViewInfo& source, int i);
    void GetViewPoint(TViewInfo& destination, int i) const;
    // Throws std::out_of_range outside 0..9.
    TViewInfo CopyViewPoint(int i) const;
    void NotifyViewPoint(int i);
    void WriteViewPoints(HBINFILE file) const;
    void ReadViewPoints(HBINFILE file);

    // ---- the document's section of the project file ----
    // Writes the sub-sections at the file's position; returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // Reads the sub-sections into this fresh document: PV arrays look their
    // module up in modules; extraModules is refilled with the modules that
    // arrays use and neither list holds. Every sub-section is read within its
    // own length. False when a sub-section was damaged (a count or text beyond
    // its limit, a record that did not fit); what could be read stays.
    bool Read(HBINFILE file, const Tpv& modules, std::vector<Tpvmodule>& extraModules);
    // The format version from the header record of a project file, read from
    // its start; 0 when there is none.
    static int ReadFileVersion(HBINFILE file);
    // A file older than version 5 (16-bit records), from its start.
    bool ReadOld(HBINFILE file, const Tpv& modules);
    // Old houses and buildings carried attached shapes in their records: each
    // becomes an object of its own.
    void SplitOldAttachments();

    // ---- the one-day loci and their companion file ----
    // Every locus, one record after the other (a reader that takes only one
    // record gets the first); nothing for an empty list. Returns the bytes.
    int32_t WriteLocus(HBINFILE file) const;
    // Replaces the list with the records from the file's position to its end
    // (at least one locus, empty when the file holds nothing). False when a
    // record was damaged.
    bool ReadLocus(HBINFILE file);
    // A locus of SimStart..SimEnd by SimStep (ReflectionLoci: reflected
    // light) traced through the drawer on the canvas and rectangle, appended
    // to the list; the list is not cleared. Returns 1 (kagelocus.cpp).
    int AddOneDayLocus(TCanvas& canvas, const TRect& rect,
                       const Cad::Draw::Locus::TLocusProgress& progress,
                       Shadow::TReflectionRecorder* recorder);
    // The locus at the index over a fresh view of the model, through the
    // drawer; nothing for an index outside the list or without a drawer.
    void DrawLocus(TCanvas& canvas, const TRect& rect, int index, bool print = false) const;
    // One page of the locus print: the picture, its time legend and the four
    // header lines; nothing for an index outside the list (locuspage.cpp).
    // A non-empty title line goes above the header; a capacity above 0 (kW)
    // adds the line of the first PV array's module maker and model and the
    // capacity under it.
    void DrawLocusPage(TCanvas& canvas, int left, int top, int right, int bottom, int index,
                       double capacity, const std::string& titleLine) const;

    // ---- edit operations ----
    void SelectAllObjects() { CadManager->SelectAll(true); }
    // Shows a dialog (showModal returns its modal result) as one undo step
    // named name: OK (1) keeps what it executed and deselects all objects,
    // any other result undoes it.
    int RunObjectDialog(const std::function<int()>& showModal, const std::string& name);
    // The module cells of every PV array, for a dialog that may be cancelled.
    using TModuleCellSnapshot = std::vector<std::vector<Tmodule>>;
    void SaveModuleCells(TModuleCellSnapshot& snapshot) const;
    // Cells beyond the snapshot or the array's count are left alone.
    void RestoreModuleCells(const TModuleCellSnapshot& snapshot);
    void SetModuleDatabaseProvider(const TModuleDatabaseCallback& provider);
    const TModuleDatabaseCallback& GetModuleDatabaseProvider() const {
        return ModuleDatabaseProvider;
    }
    // Fired whenever the undo or redo list changes. Before it, a step that
    // cleared the wiring of an array still in the project (a wired array
    // left it, by a delete, an undone add or their redo) says so.
    void SetHistoryChangeHandler(const std::function<void()>& handler);

    // ---- the project's parts beside the document (projectparts.cpp) ----
    // A part of the project that its owner keeps beside the document (the
    // I-V system, the yield settings, the wizard's record) and that the
    // document's dialogs write: its section as a save writes it, and the
    // reader that puts such a section back. The owner installs them with
    // every new document; a bare document has none.
    struct TProjectPart {
        using TReadStep =
            std::function<void(const std::vector<char>& to, const std::vector<char>& from)>;
        TProjectPart(std::function<std::vector<char>()> write,
                     std::function<void(const std::vector<char>&)> read, TReadStep readStep = {})
            : Write(std::move(write)), Read(std::move(read)), ReadStep(std::move(readStep)) {}

        std::function<std::vector<char>()> Write;
        std::function<void(const std::vector<char>&)> Read;
        // Undo and Redo of a step: the section to put back and the step's
        // other image, for a part that leaves what the step itself did not
        // change as it stands; Read when none is given.
        TReadStep ReadStep;
    };
    using TProjectPartImages = std::vector<std::vector<char>>;
    void SetProjectParts(std::vector<TProjectPart> parts) { ProjectParts = std::move(parts); }
    // Every part's section now, the facility record's last.
    TProjectPartImages TakeProjectParts();
    // Inside an open group: the parts whose section differs from the image
    // taken before the edit join the step, which puts those images back on
    // Undo and the sections they hold now on Redo. Nothing when none differs.
    void RecordProjectParts(const TProjectPartImages& before);
    // Inside an open group: the site and weather settings, which an edit
    // wrote beside its commands, join the step: Undo gives back the
    // settings before, Redo those of now.
    void RecordSiteSettings(const Tsetubi& before);

    // ---- one step of every dialog that writes the project ----
    // The history is linear and holds every edit that changes what a save
    // writes: each dialog whose OK changes the project is one step named by
    // its dialog, or lies inside one. A step holds the whole sections of the
    // parts it changed (and the site settings, the facility record), which
    // is sound because no edit outside a step comes between it and its Undo.
    // What the project holds outside the model's commands before a dialog.
    struct TProjectStepStart {
        TProjectPartImages Parts;
        Tsetubi Site;
        std::vector<char> SiteImage;
        TModuleCellSnapshot Cells;
    };
    // Takes the start and opens the step's group; the dialog runs after it
    // and writes nothing before.
    TProjectStepStart BeginProjectStep();
    // OK: what differs from the start joins the group's commands as one step
    // named name; a dialog that changed nothing makes no step.
    void EndProjectStep(const TProjectStepStart& start, const std::string& name);
    // Cancel: the group's commands undone and whatever the dialog wrote
    // beside them put back, the module cells too: the saved bytes are those
    // of the start.
    void CancelProjectStep(const TProjectStepStart& start);
    // The dialog between the two: OK (1) ends the step named by name(),
    // asked once the dialog closed; any other result, or a throw, cancels it.
    int RunProjectStep(const std::function<int()>& show, const std::function<std::string()>& name);

    // ---- dialog entry points (kagedialogs.cpp) ----
    // Each opens its dialog from Dialogs and returns its modal result, 2 when
    // it was not shown. The object dialogs run as one undo step named
    // MakeEditStepName of the kind's text; the kind's edited-object index is
    // set first; a kind without objects asks for the new object's name, and
    // an empty name ends the entry with 2. The PV array, house and building
    // dialogs (and the wizard) give every array its module cells back on
    // Cancel.
    int EditPanel(int index, const TColorSetting* colors, const Tpv* modules);
    int EditHouse(int index, const TColorSetting* colors, const Tpv* modules);
    int EditBuilding(int index, const TColorSetting* colors, const Tpv* modules);
    int EditTower(int index, const TColorSetting* colors);
    int EditFreeShape(int index, const TColorSetting* colors);
    int EditPolyhedron(int index, const TColorSetting* colors);
    int EditTree(int index, const TColorSetting* colors);
    int EditSkyline(int index, const TColorSetting* colors);
    int EditSection(int index, const Tpv* modules, const TRect& mainWindowBounds);
    // The check-area dialog on the gathered areas, area `index` shown first.
    // Unless it was cancelled the list goes back to the hosts as one undo
    // step; after Add the picking mode is on.
    int EditCheckAreas(int index, const TColorSetting* colors);
    int EditSite(int index);
    // The azimuth is set after the dialog closed with OK, as one undo step.
    int EditAzimuth();
    // The group is opened before the wizard is shown; OK writes the
    // row-spacing hour back.
    // built runs after OK inside the step, before what the step records of
    // the parts beside the document.
    int RunCadWizard(const TColorSetting* colors, const Tpv* modules, int flag,
                     TCalcCADWizard* wizard = nullptr, const std::function<void()>& built = {});
    int EditIVParameters(const Tpv* modules);
    // Every array's module grid is assigned inside the step (Cancel gives the
    // cells back); OK copies all 400 cells of
    // every array back from the dialog as one undo step named by the dialog's
    // caption, which also holds what the dialog wrote of the parts beside the
    // document (sizes, system tree, picks, boosters, inverter records).
    int EditCircuitConfiguration(int flag);
    // OK makes the dialog's copy the document's settings, as one step named
    // by the dialog's title with what the dialog wrote of the yield engine.
    int EditSiteAndWeather(int mode);
    int EditPowerSettings(int mode);
    // The facility dialog on copies of the settings and the record (its
    // capacity synced first); OK makes them the document's as one step named
    // by the dialog's title.
    int EditFacilityInformation();
    // The shade judgement and the shadow density (null: none), one step named
    // by the dialog's title.
    int EditShadeJudgement(int* density);
    // Undo/Edit followed directly by the kind text.
    static std::string MakeEditStepName(const std::string& kindText);
    // The index the kind's dialog opened with last; 0 before any.
    int GetEditedIndex(TObjectDialogKind kind) const;
    // The dialog remembers the object it was on.
    void SetEditedIndex(TObjectDialogKind kind, int index);
    // Tpanel::AssignModuleGrid on the array at the index; nothing
    // outside the list.
    void AssignModuleGrid(int index);

    // ---- projection ----
    // The drawer of the CAD view (not owned); null until a view attaches one.
    void SetDrawer(const TDocumentDrawer* drawer) { Drawer = drawer; }
    const TDocumentDrawer* GetDrawer() const { return Drawer; }
    // The client position, not rounded, of a model point (y north) in the
    // document's view through the drawer's scales and origin; not-a-number
    // without a drawer.
    TPoint2 WorldToScreen(const TPoint3& point) const;
    // Whether the client point lies on the direction mark that the drawer puts
    // in the upper right corner of the client rectangle.
    bool HitDirectionMark(double x, double y, const TRect& rect) const;
    // The current view of the whole model rendered into the canvas on the
    // rectangle, for the report and summary-print pictures, through the
    // drawer; the document and its view stay as they are. Nothing without a
    // drawer.
    void DrawView(TCanvas& canvas, const TRect& rect) const {
        if (Drawer) {
            Drawer->DrawDocumentView(*this, canvas, rect);
        }
    }

    // ---- annotation entities (kageentities.cpp); held in memory only ----
    // The first entity under the client point; null when none.
    Zuzi::TEntity* HitEntity(const TPoint2& point) const;
    // The entity's dialog through EntityEditor; 3 for an entity not in the
    // list (Zuzi::TEntityManager::Edit).
    int EditEntity(Zuzi::TEntity* entity) { return Entities->Edit(entity); }
    bool BeginPolyLineInput() { return Entities->BeginPolyLineInput(); }
    bool BeginDimensionInput() { return Entities->BeginDimensionInput(); }
    bool FinishEntityInput() { return Entities->FinishInput(); }
    bool IsEntityInputActive() const { return Entities->IsInputActive(); }
    // A model point (y north) for the input under way; false without one.
    bool AddEntityInputPoint(const TPoint3& point) { return Entities->AddInputPoint(point); }
    // The entities and the input under way, for the CAD view to paint over
    // the model; needs the drawer that WorldToScreen maps through.
    void DrawEntities(TCanvas& canvas) const;

    // ---- fitting ----
    void CalcBounds();
    // Key 38 a plan view, 40 a front view of all objects; view point 0 keeps
    // the previous view. Nothing without objects or for other keys.
    void FitViewToModel(int key);

    // ---- the document's block of the settings file ----
    void WriteSettings(HBINFILE file) const;
    void ReadSettings(HBINFILE file);

    // ---- the group record: objects by kind and position in kind ----
    void WriteGroups(HBINFILE file) const;
    // One undoable step when the record holds the list.
    void ReadGroups(HBINFILE file);

    // ---- object access; the typed getters throw std::out_of_range ----
    unsigned GetObjectCount() const;
    Tbuttai* GetObject(unsigned index) const;
    const Tpanel* GetPanel(unsigned index) const;
    unsigned GetPanelCount() const;
    const Tbuild* GetBuilding(unsigned index) const;
    unsigned GetBuildingCount() const;
    const Ttetto* GetTower(unsigned index) const;
    unsigned GetTowerCount() const;
    const Tpolyhedron* GetPolyhedron(unsigned index) const;
    unsigned GetPolyhedronCount() const;
    const TTree* GetTree(unsigned index) const;
    unsigned GetTreeCount() const;
    const TSkyline* GetSkyline(unsigned index) const;
    unsigned GetSkylineCount() const;
    // Objects of a kind by position in container order (houses and free
    // shapes, which have no typed view); null outside the list.
    Tbuttai* GetObjectOfKindInList(int kind, int index) const;
    unsigned CountOfKind(int kind) const;
    // Null for a kind without a list or an index outside it; kind 11 gives
    // the background set at that position of its list.
    Tbuttai* GetObjectOfKind(unsigned kind, int index) const;
    // Position among the objects of its kind; -1 when absent or kindless.
    int GetIndexInKind(const Tbuttai* object) const;
    // Free shapes count unless they are reflection screens (IsReflectionScreen).
    bool HasShadowObjects() const;

    // ---- check areas (kagecheckareas.cpp) ----
    // Copies of the check areas of every building, then house, tower and
    // polyhedron, each with HostIndex set to its host's index within its kind.
    TCheckAreas GatherCheckAreas() const;
    // Every host of those kinds takes the areas of the list that name it
    // (HostKind, HostIndex within the kind), in list order, through one
    // replacement each (the caller groups them into one undo step); hosts
    // without areas before or after are left alone. Areas naming no host are
    // dropped. Returns the number of areas given to hosts.
    int DistributeCheckAreas(const TCheckAreas& areas);
    // The area the check-area dialog shows first (an index into
    // GatherCheckAreas); the dialog writes back the one it was on.
    int GetCheckAreaIndex() const { return CheckAreaIndex; }
    void SetCheckAreaIndex(int index) { CheckAreaIndex = index; }
    // After the dialog's Add: the next face picked in the CAD view makes a new
    // check area.
    bool IsCheckAreaPicking() const { return CheckAreaPicking; }
    void SetCheckAreaPicking(bool on) { CheckAreaPicking = on; }

    // ---- capacity ----
    double GetSystemCapacity() const;
    double GetSystemCapacityOf(int inverter) const;
    int GetPlacedModuleCount() const;
    double GetModuleArea() const;

    // ---- the facility record (kagefacility.cpp) ----
    // The document's own record, its capacity text first brought up to the
    // designed plant (two decimals) when the record follows it.
    Report::TFacilityInformation& SyncFacilityCapacity();
    // The record as a print or a quotation shows it: the document's own with
    // the capacity text brought up to the designed plant as above, the
    // document's record left as it stands (a print is no edit).
    Report::TFacilityInformation FacilityWithCapacity() const;
    // The record as the payload of the project file's facility section; false
    // when the file refused a byte.
    bool WriteFacilityInformation(HBINFILE file) const;
    // The record's fields that the block from the file's position up to end
    // holds; false when the block was damaged.
    bool ReadFacilityInformation(HBINFILE file, int32_t end);

    // ---- shadow animation and module shade ----
    // False when aborted; clears LociShown first.
    bool RunShadowAnimation(const TShadowAnimationHooks& hooks);
    void CalcModuleShade(TModuleShadeSystem& system, const std::vector<const Tplate*>& pieces);
    void ClearModuleShade(TModuleShadeSystem& system);
    double ShadeToFactor(double percent) const { return ::ShadeToFactor(ShadeCurve, percent); }
    // Replaces the result's contents.
    void GetOrientationGroups(std::vector<TPV_dir_Tcf>& result) const {
        result = Orientation::GetOrientationGroups(PanelList(), RatedPower, TemperatureCoefficient);
    }

    // ---- members ----
    std::unique_ptr<TCadManager> CadManager;
    // Declared after the model so that it is destroyed first.
    std::unique_ptr<Zuzi::TEntityManager> Entities;
    TViewSetting ViewSetting;
    TCadManager::THistoryPtr ComManager;
    std::function<void()> HistoryChangeHandler;
    // Every document owns exactly one, defaults until a file sets its fields.
    std::unique_ptr<Report::TFacilityInformation> FacilityInformation;
    Ttime SimStart;
    Ttime SimEnd;
    int32_t SimStep = 30;
    bool LociShown = false;
    bool ReflectionLoci = false;
    // Set and cleared by the main window around its reflected-light and locus
    // commands.
    std::array<bool, 2> CommandFlags = {false, false};
    std::vector<Ttime> PeriodStarts;
    std::vector<Ttime> PeriodEnds;
    std::vector<int32_t> PeriodSteps;
    int32_t PeriodMode = 0;
    int32_t PeriodAux = 0;
    bool PeriodFlag = false;
    std::vector<Cad::Draw::Locus::TKiseki_1day> Loci;
    int32_t ShadeMode = 1;
    int32_t ShadeOption = 0;
    int32_t ShadeCurveKind = 1;
    TShadeCurve ShadeCurve = ShadeCurves::Default();
    std::array<TShadeCurve, 2> ShadeCurvePresets = {ShadeCurves::FirstPreset(),
                                                    ShadeCurves::SecondPreset()};
    // The summary print's texts and the two report titles.
    std::string PrintTitle;
    std::string PrintAddress;
    std::string FreeTitle;
    std::string FreeWords;
    std::string PowerReportTitle = "様邸の予測発電量";
    std::string ReflectionReportTitle = "様邸の予測反射光";
    // What the summary print shows: installed capacity, circuit
    // configuration, PV modules used, module model.
    std::array<bool, 4> SummaryFlags = {true, true, true, true};
    // The CAD colour scheme (not owned); buildings read from a file and old
    // PV arrays take their default colours from it. May be null.
    const TColorSetting* ColorSetting = nullptr;
    std::vector<THaikei> HaikeiBackup;
    // The next object id the house list was stored with (-1: none read),
    // written back in its place; ids handed out after a read start no lower,
    // so no id of a deleted object comes back.
    int32_t StoredNextId = -1;
    // Records, or parts of them, in a layout older than the current one that
    // cannot be written back in the current format (the attached shapes of
    // old house records, noted by their section's tag alone). The main window
    // warns before it saves a document that holds any.
    std::vector<TCarriedSection> UnconvertedRecords;
    TModelBounds Bounds;
    TLegacyBlock LegacyBlock;
    std::array<TViewInfo, kViewPointCount> ViewPoints;
    std::function<void(const TViewInfo&, int)> OnViewPointStored;
    // The rated maximum power (W) of an array's module: its record's Pmax
    // unless replaced.
    TRatedPower RatedPower;
    // The temperature coefficient of an array's module: its record's TempCoef
    // (-0.45 in a cleared record) unless replaced.
    TTemperatureCoefficient TemperatureCoefficient;
    // The picture placement dialog, installed by the program: shows the
    // working copy modally and returns the modal result. Without one a
    // picture cannot be edited.
    std::function<int(TDraftPicture& working)> PictureEditor;
    // The annotation entities' edit dialog, installed by the program. Without
    // one an entity cannot be edited.
    Zuzi::TEntityEditor EntityEditor;
    // The model-editing dialogs, installed by the program.
    TDocumentDialogs Dialogs;
    // Hours before solar noon of the wizard's reference row spacing; kept for
    // the session, not stored.
    int32_t RowSpacingHours = 3;

private:
    int RunKindDialog(TObjectDialogKind kind, int index, const TColorSetting* colors,
                      const Tpv* modules);
    std::array<int, kObjectDialogKinds> editedIndex_{};
    int CheckAreaIndex = 0;
    int HaikeiIndex = 0;
    bool CheckAreaPicking = false;
    TModuleDatabaseCallback ModuleDatabaseProvider;
    std::vector<TProjectPart> ProjectParts;
    // The owner's parts and the document's own beside the model: the
    // facility record.
    std::vector<TProjectPart> StepParts();
    // The history's change notice: the wiring message, then the handler.
    void HistoryChanged();
    // Empties the model before a read.
    void ClearForRead();
    // After every read: history cleared, ids renumbered, roof links synced.
    void FinishRead();
    // The summary print's texts read from a file: the defaults of the edition
    // that saved it read in the current edition's words.
    void ShowStoredPrintTexts();
    void CollectExtraModules(const Tpv& modules, std::vector<Tpvmodule>& extraModules) const;
    const TViewInfo& View() const { return CadManager->GetView(); }
    const TDocumentDrawer* Drawer = nullptr;
    std::vector<Tpanel*> WritablePanels() const;
    // Sampling storage reused by every module-shade step of the document.
    TModuleShadeContext shadeContext_;
    TPanels PanelList() const;
};
