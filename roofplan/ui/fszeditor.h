#pragma once
// The roof-plan editor of a house without its widgets: the private copy of the
// house whose plan is edited, the editor's own undo history (which the plan
// shares while the editor lives, so every edit of the plan lands in it), the
// input and pick records, the vertices entered so far, the view window, and
// the operations the editor window and its later input modes run. The window
// (fszinputfrm.h) only forwards its events here and shows Controls().
//
// Two modes, fixed at construction: the whole plan of a house, or one face of
// the plan's first roof (the nested editor a double click on a face opens),
// which edits the items of that face and draws them in the face's frame.
//
// OK leaves the edited copy in House() for the caller; Cancel (or closing the
// window) leaves the caller's house untouched, since it was never edited.
// Neither changes the caller's data: the caller takes the copy after OK.

#include "core/color.h"
#include "core/binfile.h"
#include "core/command.h"
#include "core/dvkcanvas.h"
#include "core/sharedptr.h"
#include "roofplan/dxfreadsettings.h"
#include "roofplan/planconfirm.h"
#include "roofplan/plandrag.h"
#include "roofplan/plansnap.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/planinputinfo.h"
#include "roofplan/planviewport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TCanvas;
class TDXFCanvas;
struct DxfSettings;
class TDraftPicturePainter;
class TF_Panel;
class TFusezu;
class THouse;
class THus_child;
class TPlanItem;
class TYanemen;
class Tbuttai;
class Tplate;
class Tpv;

// What the window shows of the editor, by component name: the enabled,
// visible and checked state of controls and menu items and the texts of
// labels. UpdateControls fills it; names the window does not have are left
// alone there.
struct TFszControls {
    std::string Caption;
    std::map<std::string, bool> Enabled;
    std::map<std::string, bool> Visible;
    std::map<std::string, bool> Checked;
    std::map<std::string, std::string> Texts;
    // Labels that show a roof-shape picture (roofshapebuttons.h), -1 none.
    std::map<std::string, int> Pictures;
    // The item tools' pictures, by image number (fsztoolimages.h).
    std::map<std::string, int> Images;

    // False for a name not set.
    bool IsEnabled(const std::string& name) const;
    bool IsChecked(const std::string& name) const;
    std::string Text(const std::string& name) const;
};

// Where a paint goes: the view's canvas and its size in pixels, the painter
// of picture underlays (none: pictures are left out) and the clipping of the
// surface (a rectangle, or none to lift it).
struct TFszPaintTarget {
    TCanvas& Canvas;
    int Width;
    int Height;
    TDraftPicturePainter* Pictures = nullptr;
    std::function<void(const TRect* clip)> SetClip;
};

class TFszEditor {
public:
    // Limits of one plan in the editor.
    static constexpr int kMaxRoofs = 1;
    static constexpr int kMaxObstacles = 10; // dormers, chimneys, no-install areas each

    // The whole plan of a copy of the house. A plan without settings of its
    // own takes the info's settings and layout parameters.
    TFszEditor(const THouse& house, const Tpv* database, const Cad::Fusezu::TInputInfo& info);
    // One face of the first roof of a copy of the parent's house, with the
    // parent's defaults; the plan's layout parameters become the face's when
    // the plan holds modules. No pictures, no roof-deletion question.
    TFszEditor(const TFszEditor& parent, int faceIndex);
    TFszEditor(const TFszEditor&) = delete;
    TFszEditor& operator=(const TFszEditor&) = delete;
    // Clears the history and unbinds its notification before the house goes,
    // so no command outlives the plan it works on.
    virtual ~TFszEditor();

    // ---- what the window binds ----
    std::function<void()> OnInvalidate;      // repaint the plan view
    std::function<void()> OnControlsChanged; // show Controls() again
    std::function<void()> OnUndoChanged;     // refresh the undo and redo buttons

    THouse& House() { return *house_; }
    const THouse& House() const { return *house_; }
    TFusezu& Plan() { return *fusezu; }
    const TFusezu& Plan() const { return *fusezu; }
    bool IsFaceMode() const { return face_mode; }
    int FaceIndex() const { return yanemen_index; }
    TYanemen* Face() const { return yanemen; }
    const TFszControls& Controls() const { return controls_; }
    const std::vector<const TDraftPicture*>& Pictures() const { return pictures; }
    const TFusezu_info& DefaultInfo() const { return *default_info; }
    const Tmdl_set_param& DefaultParam() const { return *default_param; }
    // What the editor calls the plan's roof in its texts (the roof items'
    // names, the undo entries and questions of roof deletions), for plans
    // whose roof is a site's or a section's outline; empty: the string
    // table's roof name. The string table itself is left alone.
    void SetRoofName(const std::string& name);
    std::string RoofName() const;
    // Replaces the roof-deletion policy (owned from now on; null: none).
    void SetConfirm(const Cad::Fusezu::IConfirm* policy);
    const Cad::Fusezu::IConfirm* GetConfirm() const { return confirm.get(); }

    // ---- window commands ----
    // Ends any input and pick; outside single-face mode the view window goes
    // into the plan settings for the next opening.
    virtual void Ok();
    // Nothing: the copy is discarded with the editor.
    void Cancel() {}
    // Closing by the title bar: input and pick ended; the result is Cancel.
    void CloseQuery();
    // The Delete key: with a pick, asks Msg1 and deletes the picked item on
    // Yes. False when nothing was picked.
    bool DeleteKey();
    // Pixels of the plan view (for the readouts and later pointer input).
    void SetViewSize(int width, int height);

    // ---- the editor's operations; the building variant overrides some ----
    virtual void InitEditor();
    virtual void UpdateControls();
    // Asks Msg2; on Yes clears the plan as one undo step (the building
    // editor's object angle included) and returns true.
    virtual bool DeleteAll();
    virtual void PaintPlan(TFszPaintTarget& target, TColor frameColor);
    virtual void UpdateDisplayMenus();
    // Esc or the right button: drops the last vertex of an outline (false),
    // else the pick (true), else the input (true); false with nothing under way.
    virtual bool CancelInputStep();
    virtual void ResetInput();
    virtual void ClearPick();
    // The undoable deletion of the picked item (a roof only when the policy
    // agrees; a module cell as the array without it).
    virtual void DeletePickedItem();
    virtual Tmdl_set_param GetLayoutParam() const;
    Tmdl_set_param GetFaceLayoutParam(int faceIndex) const;
    // The layout module's size from the database, then items refitted and
    // the installable areas recomputed; a module not found keeps the size.
    virtual void RefreshModuleSize();
    // Of the edited face in single-face mode, else of every face.
    void UpdateInstallableAreas();

    // Placed items (a roof with a roof number, items with a roof reference,
    // arrays with a type, all not negative).
    int GetRoofCount() const;
    int GetModuleCount() const;
    int GetDormerCount() const;
    int GetChimneyCount() const;
    int GetNoInstallAreaCount() const;
    bool CanAddRoof() const { return !face_mode && GetRoofCount() == 0; }
    bool CanAddRoofFace() const { return true; }
    bool CanAddDormer() const { return GetDormerCount() < kMaxObstacles; }
    bool CanAddChimney() const { return GetChimneyCount() < kMaxObstacles; }
    bool CanAddNoInstallArea() const { return GetNoInstallAreaCount() < kMaxObstacles; }
    bool CanAddModuleArray() const { return true; }
    bool HasDxfUnderlay() const;

    // ---- pointer geometry (fszeditoroverlay.cpp) ----
    // Paint-box pixels and plan metres, through the view's mapping.
    TPoint2 ScreenToPlan(int px, int py) const;
    TPoint PlanToScreen(TPoint2 p) const;
    // The pointer's last paint-box pixel and the plan point under it.
    TPoint GetPointerPixel() const { return pointer_pixel; }
    TPoint2 GetPointerPoint() const { return ScreenToPlan(pointer_pixel.x, pointer_pixel.y); }
    // For derived editors: the nearest underlay trace point, and p on the
    // drawing grid, both bound to the last vertex's axes like SnapPoint.
    virtual TPoint2 NearestTracePoint(TPoint2 p) const;
    virtual TPoint2 SnapToGrid(TPoint2 p) const;
    // The raw plan point snapped as the snapping switches say; keeps
    // snap_point. Underlay snapping without an underlay switches itself off.
    virtual TPoint2 SnapPoint(TPoint2 raw);
    // The pointer moved over the paint box: pointer and cursor positions, the
    // drag's current point. Returns the pixels whose drawing changed (the
    // cursor marker and the drag feedback, before and after), empty when
    // nothing did; the window repaints only those.
    TRect PointerMoved(int px, int py);
    // What the drag paints with of the editor's state.
    Tdrag::TPaintContext DragPaintContext() const;

    // ---- pointer input on the plan (fszeditorinput.cpp) ----
    // Buttons of a pointer event, and the buttons held during a move.
    enum TButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
    // A press over the plan: the left button picks or enters a point of the
    // running input, the right one steps the input back (and, held, pans).
    // Qt delivers the second press of a double click as the double click:
    // DoubleClick, then the next press is taken as usual.
    void MouseDown(int button, int px, int py);
    // A move with the buttons held: the pointer, the readouts, the drag, and
    // with the right button alone a pan at the same scale. Returns the pixels
    // to repaint (the whole view after a pan).
    TRect MouseMove(int buttons, int px, int py);
    void MouseUp(int button, int px, int py);
    // A double click on the plan: the picked item's dialog, or the single-face
    // editor for a face of the roof.
    virtual void DoubleClick(int px, int py);
    // The pointer is over the window's margin, not the plan: blank readouts.
    void PointerLeftPlan();

    // The pointer shape over the plan, as the cursor numbers of stored
    // settings and scripts (the grip shapes are TEditCursor's).
    enum TPlanCursor : int {
        kCursorArrow = -2,
        kCursorCross = -3,
        kCursorDrag = -12, // as TEditCursor::Drag
        kCursorHand = -21,
    };
    // Cross during an input, the drag shape while a drag runs; over a grip of
    // the picked item its size or drag shape, over an eaves marker the hand.
    int Cursor() const;

    std::function<void()> OnReadouts; // show the pointer readouts again

    // What the window opens for a double click; the editor opens and closes
    // the undo group around it. The item dialog edits the item on its face
    // and returns whether it closed with OK, with its caption.
    std::function<bool(TPlanItem& item, const TYanemen& face, std::string& caption)> OnEditItem;
    // The single-face editor on face i of the first roof: true on OK, with
    // the plan it edited.
    std::function<bool(int faceIndex, TFusezu& edited)> OnEditFace;

    // ---- item input modes (fszeditoritems.cpp) ----
    // Starts input mode 5 roof, 7 modules, 8 dormer, 9 chimney, 10
    // no-install area; -1 ends the input.
    virtual void SetInputMode(int mode);
    // Each new item is one undo step; false when nothing was added.
    virtual bool AddRoof();
    virtual bool AddDormer(TPoint2 first, TPoint2 second);
    virtual bool AddChimney(TPoint2 first, TPoint2 second);
    virtual bool AddNoInstallArea();
    // 1 placed, 2 not on a face or not fitting, 3 array full, 4 row out of
    // range or place taken.
    virtual int PlaceModuleAt(TPoint2 p);
    // The house built again from the first roof, as a command. When the
    // roof yields no house, the roofs (and all on them) are deleted and that
    // deletion joins the step before (inside an open group: the group); false.
    virtual bool RebuildHouseFromRoof();
    // Whether the first roof would yield a house; nothing changes.
    virtual bool HouseBuildsFromRoof() const;
    // The building variant's racks into a dragged rectangle (none here).
    virtual bool PlaceRacksInRect(TPoint2 /*first*/, TPoint2 /*second*/) { return false; }
    // The turn of the rubber band of rectangle input, degrees.
    virtual double RectangleRotation() const { return 0.0; }
    // After an undo or redo from the window.
    virtual void AfterHistoryStep() {}
    // Picks the item under the pointer outside an input (hit order: module
    // cells, chimneys, dormers, no-install areas, the roof).
    virtual void SelectAtPointer();
    virtual bool HitTestItems(TPoint2 p);
    // The drop of a grip drag (fszeditordrag.cpp): the picked item moved or
    // reshaped to q in one step when it still fits; false when nothing changed.
    virtual bool ApplyDrag(TPoint2 q);

    // ---- automatic module placement (fszeditorlayout.cpp) ----
    // The module panel's command: the installable areas, AutoPlaceModules,
    // then the module display on. Nothing without a roof.
    void AutoPlaceCommand();
    // The arrays of the plan (single-face mode: of the edited face) replaced
    // by one array per face laid from the plan's layout parameters, as one
    // step named "[" + AutoPlaceCaption + "]". False without a roof, or when
    // nothing could be laid: the arrays there were then stay.
    virtual bool AutoPlaceModules();
    // The layout-parameter dialog on the plan's set; on OK the set replaced
    // in one step. The module commands follow the module size either way.
    virtual bool EditLayoutParam();
    // What the window opens for it: the dialog's copy on OK, with its caption.
    std::function<bool(const Tmdl_set_param& current, Tmdl_set_param& edited,
                       std::string& caption)>
        OnEditLayoutParam;
    // The caption of the window's placement button, as translated.
    std::string AutoPlaceCaption = "自動モジュール配置";
    const Tpv* Database() const { return pv_db; }

    // ---- editor commands (fszeditorcommands.cpp) ----
    // The item kind's name: 5 roofs, 6 roof face, 7 modules, 8 dormers,
    // 9 chimneys, 10 no-install areas; empty for any other code.
    virtual std::string GetKindName(int kind) const;
    // The question asked before every item of the kind is deleted ("All
    // roofs will be erased.", one text for each kind, as the kind's name
    // alone does not make the sentence in every language); Msg5 with the
    // kind's name for a roof of another name (a site's outline).
    virtual std::string DeletionQuestion(int kind) const;
    // Every item of the kind (5: everything) deleted in one step, asking
    // DeletionQuestion first when ask is set.
    virtual void DeleteItemsOfKind(int kind, bool ask);
    // The deletion menu's command: asks, and the roofs' deletion ends an
    // input that needs them.
    void DeleteKind(int kind);
    // The underlay pictures and the DXF underlay deleted in one step.
    void DeleteUnderlays();
    enum TDisplay {
        kShowRoofs,
        kShowModules,
        kShowObstacles,
        kShowInstallable,
        kShowDimensions,
        kShowUnderlay,
        kShowMapPictures
    };
    // A display switch as a settings command, so undo switches it back.
    void SetDisplay(TDisplay which, bool on);
    // factor below 1 zooms in, above 1 out, about the centre or a plan
    // point; the limits say so (Msg7, Msg8, Msg9) and keep the view.
    void ZoomAtCentre(double factor);
    void ZoomAt(double factor, TPoint2 at);
    // A wheel delta: |delta| x 0.001 + 1, positive zooming in, about the
    // pointer.
    void WheelZoom(int delta);
    // The roof-shape dialog on the house (with the wings' shape when
    // subRoof), applied in one step with the house rebuilt; false on Cancel.
    bool EditRoofShape(bool subRoof);
    // The eaves dialog on wing i, applied in one step with the house rebuilt.
    bool EditEaves(int index);
    // The markers of the house and its wings, plan points.
    std::vector<TPoint2> HouseMarkers() const;
    // What the window opens for them: the dialog's copy on OK.
    std::function<bool(const THouse& house, bool subRoof, THouse& edited, std::string& caption)>
        OnEditRoofShape;
    std::function<bool(const THus_child& wing, int32_t defaultShape, THus_child& edited,
                       std::string& caption)>
        OnEditEaves;

    // ---- direct vertex input (fszeditordirect.cpp) ----
    // What the vertex table returns.
    struct TDirectInput {
        std::vector<TPoint2> points; // plan metres, 30000 for an empty coordinate
        bool choko = false;
        double muki = 0.0;
    };
    // The vertex table on the input under way: its mode, whether it takes a
    // polygon, the outline the preview shows (may be null) and the points
    // entered so far; true on OK with what the table holds.
    std::function<bool(int mode, bool polygon, const Tplate* outline,
                       const std::vector<TPoint2>& entered, TDirectInput& typed)>
        OnDirectInput;
    // The table's points entered as clicks, with grid, underlay, object snap
    // and the horizontal-vertical constraint off (back afterwards, whatever
    // happens); a polygon closed by its first vertex. False when no input
    // takes points or the table was cancelled.
    bool DirectInput();
    // One typed point as a click of the running input; a point off the view
    // first zooms out to 1.2 times the box of the points.
    void EnterPointDirect(TPoint2 p);
    // The outline the table's preview shows: the edited face, else the first
    // roof's; null without a roof.
    const Tplate* DirectInputOutline() const;

    // ---- history, underlay layers and grid (fszeditorhistory.cpp) ----
    // n steps undone (redone), refused while a shape is under way (a point
    // of it placed, a drag or rubber band) and with nothing to undo; an input
    // tool that stays on between its shapes does not hold the history. Then
    // the areas, the controls and the menus follow.
    virtual bool UndoSteps(int n);
    virtual bool RedoSteps(int n);
    // The history menus: the newest named steps, at most 10, "name(&k)";
    // entry k undoes (redoes) down to its named step, the unnamed ones
    // between counted.
    std::vector<std::string> UndoMenuCaptions() const;
    std::vector<std::string> RedoMenuCaptions() const;
    bool UndoToEntry(int k);
    bool RedoToEntry(int k);
    // Layer i hidden -> shown -> traced -> hidden, one step; the bulk
    // entries (0 hide, 1 show, 2 trace) one step each.
    void CycleLayer(int i);
    void SetAllLayers(int state);
    // The grid unit one step up or down, straight into the settings.
    void GridIncrement();
    void GridDecrement();
    // After the settings dialog: the unit and grid labels and readouts.
    void SettingsChanged();
    // What the window rebuilds its layer menu on (an import, a deletion).
    std::function<void()> OnLayersChanged;
    // A double click on a picked plan picture: its placement, one step.
    std::function<void(int index)> OnEditPicture;

    // ---- DXF exchange (fszeditordxf.cpp) ----
    // The import's read settings of this editor: never stored, so every
    // editor starts with millimetres and white to black.
    DxfReadSettings dxf_read_settings;
    // A DXF drawing under the plan, added to its underlay in one step: the
    // read settings become the program's DXF settings in force, the drawing
    // is converted into a temporary intermediate file and read. False, with
    // the plan unchanged and the reason in error, when the conversion or the
    // read fails; skipped names what the reader did not take (empty: all).
    // A drawing that adds nothing to the underlay makes no step, and skipped
    // says that nothing was added and what the drawing holds.
    bool ImportDxf(const std::string& path, std::string& error, std::string& skipped);
    // The shown plan as a DXF file (a LAYER table of the shown kinds, one
    // block per shown item drawn as on screen, each inserted at the origin),
    // with the DXF settings in force, written beside the path and renamed
    // over it. False with the reason when the drawing unit in force is not
    // above 0 or the file cannot be written.
    bool WriteDxfFile(const std::string& path, std::string& error);
    virtual std::string GetModuleLayerName() const;
    virtual std::string GetChimneyLayerName() const;
    // One block of the export: its name, layer and drawing.
    struct TDxfBlock {
        std::string Name;
        std::string Layer;
        std::function<void(TDvkCanvas& canvas)> Draw;
    };
    // The blocks of the shown items in file order; the building variant
    // gives its own.
    virtual std::vector<TDxfBlock> CollectDxfBlocks();
    // The sections of the file: the LAYER table of the shown kinds, the
    // blocks drawn on the canvas, and one insertion at the origin per block.
    void WriteDxfTables(HBINFILE file, const DxfSettings& settings);
    void WriteDxfBlocks(HBINFILE file, TDXFCanvas& canvas, const std::vector<TDxfBlock>& blocks,
                        const DxfSettings& settings);
    void WriteDxfEntities(HBINFILE file, const std::vector<TDxfBlock>& blocks,
                          const DxfSettings& settings);

    // The plan as it prints into the rectangle of the canvas: the view window
    // widened to the rectangle's proportions about its centre, the items,
    // underlays and map images without highlight, grid or dimensions. The
    // editor's view comes back even when drawing throws; returns the view
    // printed.
    TPlanViewport RenderPlan(TCanvas& canvas, TDraftPicturePainter* pictures, const TRect& rect);

    // ---- state the window and the input modes work on ----
    TPlanViewport view;
    TPlanCommandState input;
    TPlanCommandState pick;
    std::vector<TPoint2> points; // vertices entered by the current input
    bool drag_active = false;    // a drag or rubber band is under way
    int trace_kinds = 7;         // underlay trace-point kinds in use (bits 1, 2, 4)
    bool mouse_down_enabled = false;
    TColor frame_color = 0xFF0000; // blue
    TPoint pointer_pixel{0, 0};
    TPoint2 pointer_point;
    TPoint2 snap_point;
    TPoint cursor_pixel{0, 0};
    TPoint2 cursor_point;
    Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> com_manager;
    Tdrag drag;

protected:
    // For the building variant, which binds its own plan and copies.
    TFszEditor();

    // Parts of the paint, in paint order; the later input modes fill the empty ones.
    virtual void PaintRoofs(TDvkCanvas& canvas);
    virtual void PaintNoInstallAreas(TDvkCanvas& canvas);
    virtual void PaintDormers(TDvkCanvas& canvas);
    virtual void PaintChimneys(TDvkCanvas& canvas);
    virtual void PaintModuleArrays(TDvkCanvas& canvas);
    virtual void DrawGridLines(TDvkCanvas& canvas);
    virtual void DrawGridDots(TDvkCanvas& canvas);
    virtual void DrawDragOutline(TDvkCanvas& canvas);
    virtual void DrawOverallDimensions(TDvkCanvas& canvas);
    virtual void DrawInputPolyline(TDvkCanvas& canvas);
    virtual void DrawSnapMarker(TDvkCanvas& canvas);
    virtual void DrawCursorMarker(TDvkCanvas& canvas);
    // The rack group drawn marked (none here).
    virtual int MarkedGroup() const { return -1; }
    // The angle of a typed rectangle (the building variant takes it).
    virtual void TakeDirectAngle(double /*muki*/) {}
    // The picture of an item tool: idle, or active while its input runs.
    virtual int ToolImage(int mode, bool active) const;
    void UpdateToolImages();
    // The history emptied and unbound from the plan.
    void ReleaseHistory();
    // The cursor marker shows during rectangle and outline input.
    bool ShowsCursorMarker() const;
    virtual void UpdateRoofShapeLabels();
    // Items on faces the first roof no longer has, deleted last to first.
    // True when it deleted an item.
    bool DeleteItemsOnVanishedFaces();
    // A press on the roof-shape or an eaves marker while the roof is
    // picked: its dialog; true when the press was on a marker.
    bool PressOnMarker();
    // A press on a grip of the picked item (vertex, edge or inside, within
    // 5 pixels): the drag starts. False on a miss.
    bool StartGripDrag();
    bool MoveModule(TPoint2 q);
    void UpdateModuleLabels();
    // The left press of MouseDown: the pick, then the point of the input.
    void LeftClick();
    // The position readouts of the snapped point, blank off the plan.
    void ShowReadouts(bool overPlan);
    void UpdateSnapCheckBoxes();
    void UpdateDeleteMenus();
    void Invalidate() {
        if (OnInvalidate) {
            OnInvalidate();
        }
    }
    void UndoChanged();
    // A shape is being entered: a point of it placed, or a drag under way.
    bool ShapeUnderWay() const { return drag_active || drag.active || !points.empty(); }

    TFusezu* fusezu = nullptr;
    std::unique_ptr<THouse> house_;
    TYanemen* yanemen = nullptr;
    const Tpv* pv_db = nullptr;
    TFusezu_info* fsz_info = nullptr;
    Tbuttai* owner_object = nullptr;
    bool face_mode = false;
    // The first rack of the rack group chosen in the building editor; new
    // racks then take its size and grid. Null here.
    const TF_Panel* selected_group = nullptr;
    int yanemen_index = -1;
    std::unique_ptr<TFusezu_info> default_info;
    std::unique_ptr<Tmdl_set_param> default_param;
    TDvkCanvas dvk_canvas;
    std::vector<const TDraftPicture*> pictures;
    std::unique_ptr<const Cad::Fusezu::IConfirm> confirm;
    std::string roof_name_;
    TFszControls controls_;
    int view_width_px_ = 0;
    int view_height_px_ = 0;
    Cad::Fusezu::TPlanSnapper snapper_;
    // The plan point that panning holds under the pointer (per window).
    TPoint2 pan_point_;
    bool pan_point_set_ = false;
    // The outline of one module cell, the preview of module input.
    std::unique_ptr<Tplate> module_cell_;
    // Why the last add of a closed outline refused it, when it says more
    // than that the input is wrong; empty otherwise.
    std::string outline_refusal_;

private:
    void BindHistory();
};
