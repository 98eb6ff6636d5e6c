#pragma once
// The roof plan that every house, building, site and section owns: its items
// (roofs with their faces, dormers, chimneys and roof-top structures,
// no-install areas and module arrays), its undo history, its roof shapes, its
// automatic-layout parameters and its settings. Every change a user makes to
// the item list runs as an undoable command on the plan's history: a history
// of its own keeps nothing (each command runs and is deleted at once); the
// roof-plan editor lets the plan share its history while it is open.
//
// Under the plan lies its DXF underlay (dxfunderlay.h), an imported CAD
// drawing to trace and snap to, stored as the payload of the plan record's
// tag 10.
//
// Files: fusezu.cpp (plan, views, roofs), fusezurecord.cpp (record), fusezuobstacles.cpp (the 3D
// plates of chimneys and dormers, their collisions, the faces' layout areas), fusezucommands.cpp
// (edit commands), fusezudxf.cpp (the underlay's operations and commands), facefollow.cpp (items
// that follow their face when the faces are made anew).

#include "core/command.h"
#include "core/sections.h"
#include "core/sharedptr.h"
#include "roofplan/demado.h"
#include "roofplan/draftpicture.h"
#include "roofplan/dxfunderlay.h"
#include "roofplan/entotu.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/planitem.h"
#include "roofplan/shogai.h"
#include "roofplan/yane.h"

#include <memory>
#include <string>
#include <vector>

class TDvkCanvas;

class TFusezu {
public:
    using TDxf = TDxfUnderlay;

    int32_t version = 0; // of the record read; not copied
    // The items in insertion order; owned. Roof faces belong to their roofs.
    std::vector<TPlanItem*> items;
    // The underlay pictures in insertion order; owned.
    std::vector<TDraftPicture*> pictures;
    Dvk::Ptr::dk_shared_ptr<Dvk::Command::TComManager> com_manager;
    int32_t roof_shape = 0;     // main roof of the owning house in plan mode
    int32_t sub_roof_shape = 0; // the house's sub-roofs
    Tmdl_set_param mdl_set_param;
    TFusezu_info info;
    bool info_set = false; // the plan has settings of its own
    TDxf dxf;              // the DXF underlay; its first layer is "0"

    TFusezu();
    TFusezu(const TFusezu& other);
    TFusezu& operator=(const TFusezu& other);
    ~TFusezu();

    // The underlay emptied to its default layer, layout parameters to their
    // defaults, the tag-20 angle of the settings 0, both roof shapes 0, the
    // settings flag cleared; items and pictures stay.
    void Reset();
    void CopyFrom(const TFusezu& other);
    // A copy of a roof, dormer, chimney, no-install area or module array, by
    // kind; null for any other item (a roof face).
    static TPlanItem* CloneItem(const TPlanItem* item);

    // The plan's record: its own tagged sections ending with the end section,
    // nested as the payload of one section of the owner's record. Write
    // returns the bytes written. Read starts at that payload, from Reset with
    // the main roof shape -1, and appends the items and pictures it reads
    // (unplaced items and arrays without modules are dropped; every list ends
    // with its section); a damaged record changes nothing and sets the file's
    // error flag.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // Typed views, in item order, built at every call.
    std::vector<TYane*> GetYaneList() const;
    std::vector<TDemado*> GetDemadoList() const;
    std::vector<TEntotu*> GetEntotuList() const;
    std::vector<TShogai*> GetShogaiList() const;
    std::vector<TF_Panel*> GetPanelList() const;
    int GetYaneCount() const { return static_cast<int>(GetYaneList().size()); }
    int GetDemadoCount() const { return static_cast<int>(GetDemadoList().size()); }
    int GetEntotuCount() const { return static_cast<int>(GetEntotuList().size()); }
    int GetShogaiCount() const { return static_cast<int>(GetShogaiList().size()); }
    int GetPanelCount() const { return static_cast<int>(GetPanelList().size()); }
    // Null when there is no item i of the kind.
    TYane* GetYane(int i) const;
    TDemado* GetDemado(int i) const;
    TEntotu* GetEntotu(int i) const;
    TShogai* GetShogai(int i) const;
    TF_Panel* GetPanel(int i) const;
    std::vector<const TPlanItem*> GetItems() const;
    std::vector<const TDraftPicture*> GetDraftPictures() const;
    int IndexOfItem(const TPlanItem* item) const;
    // The face itself when it belongs to one of the plan's roofs, else null.
    TYanemen* FindFace(const TYanemen* face) const;
    void DeselectAllItems();

    // Every item but roofs whose face index names a face of the first roof is
    // attached to that face again; items on other roofs never are.
    void RefitItemsToRoof();
    // Where a face of the first roof lay, so that the items on it can follow
    // it when the faces are made anew and numbered again (facefollow.cpp).
    struct TFaceSpot {
        double tilt = 0.0;
        double azimuth = 0.0;
        Tplate outline; // on the plan
        TPoint2 inside{0, 0};
    };
    // The first roof's faces, one spot each; empty when the plan has no roof
    // or a face has no outline yet (faces not yet built, as after reading).
    std::vector<TFaceSpot> FirstRoofFaceSpots() const;
    // After the first roof's faces were made anew: every item but roofs on
    // face k of `before` takes the number of the face that lies where face k
    // lay: it looks the same way (its slope may differ) and holds face k's
    // inner point or face k holds its own; face k itself first, then the
    // others in order. An item whose face has no such face now (a piece of a
    // slope that another shape turns another way) is put past the last face,
    // where nothing is built for it and the editor deletes it. Items past
    // the faces of `before` are left alone.
    void FollowFaces(const std::vector<TFaceSpot>& before);
    // A copy of every item but roofs, in list order (none in a roof's place):
    // what a rebuild of the roof changes of them, their faces first.
    using TItemCopies = std::vector<std::shared_ptr<TPlanItem>>;
    TItemCopies CopyItemsOnFaces() const;
    // Each item takes its copy back (the copy at its position, of its kind;
    // the objects stay), then the items are fitted to the first roof again.
    void GiveBackItemsOnFaces(const TItemCopies& copies);
    void CleanRoofOutline(int i);
    // Roof i takes n new faces with the given outlines.
    void SetRoofFaces(int i, const Tplate* plates, int n);
    // Every placed module array on a face of the first roof is fitted to it
    // and builds its 3D module plates with the owner's key; returns the
    // plates made (0 without a roof).
    int MakePanelPlates(int ownerKey, const TColorSetting* colourSource);
    // The same for the placed chimneys and dormers: their 3D plates carry
    // the owner's index.
    int MakeChimneyPlates(int ownerIndex);
    int MakeDormerPlates(int ownerIndex);

    // Collisions of the 3D bodies of chimneys and dormers (some plate of one
    // cuts a plate of the other). Each test first rebuilds their plates, the
    // chimneys numbered by their position, the dormers after them.
    // The chimney meets another chimney or any dormer.
    bool ChimneyCollides(const TEntotu* chimney);
    // The dormer meets another dormer or any chimney.
    bool DormerCollides(const TDemado* dormer);
    // Whether a dormer of this shape may stand on the face in place of the
    // replaced dormer of the plan (null: as a new one): its footprint lies on
    // the face (it does not reach over the ridge or an edge), and it meets no
    // chimney and no other dormer. Pointer input and the dormer dialog both
    // keep to it.
    bool DormerShapeAllowed(const TDemado& shape, const TDemado* replaced, const TYanemen& face);
    bool AnyChimneysCollide();
    // Two chimneys, a chimney and a dormer, or two dormers meet.
    bool AnyObstaclesCollide();

    // The installable areas and obstacles of every face of every placed roof,
    // or of one face of the plan (nothing for a face of no roof of it).
    void BuildLayoutAreas();
    void BuildFaceLayoutAreas(TYanemen* face);

    // The pictures of a draw order (TDraftPicture::kBackground before the
    // plan, kForeground after it), in list order, through the plan mapping.
    void DrawPicturesBehind(TCanvas& canvas, TDraftPicturePainter& painter,
                            const TDrawInfo& view) const;
    void DrawPicturesInFront(TCanvas& canvas, TDraftPicturePainter& painter,
                             const TDrawInfo& view) const;

    // Edit commands, each run on the plan's history.
    void AddItem(std::unique_ptr<TPlanItem> item);
    void AddItemCopy(const TPlanItem& item);
    void DeleteItem(const TPlanItem* item);
    // An index outside the list runs nothing.
    void DeleteItemAt(int index);
    void DeleteAllItems();
    void DeleteAllPanels();
    void SetInfo(const TFusezu_info& settings, const std::string& name);
    void SetSubRoofShape(int32_t shape);
    void AddPicture(const TDraftPicture& picture);
    // Indexes outside the list run nothing, as do pictures not in the plan.
    void DeletePictureAt(int index);
    void DeletePicture(const TDraftPicture* picture);
    void DeleteAllPictures();
    // The picture object at the index stays; its content becomes the copy's.
    void SetPicture(int index, const TDraftPicture& picture);
    void MovePicture(TDraftPicture* picture, TPoint2 offset);
    // Every item, every picture and the underlay, as one step.
    void ClearAll();

    // The underlay (dxfunderlay.h). ReadDxf adds the sections from the
    // current position to the underlay (tag 0 gives the record version);
    // WriteDxf writes its record and returns the bytes written.
    TReadResult ReadDxf(HBINFILE file);
    int32_t WriteDxf(HBINFILE file) const;
    bool HasDxfGeometry() const { return dxf.HasGeometry(); }
    void DrawDxf(TCanvas& canvas, TDvkCanvas& dvkCanvas, const TDrawInfo& view);
    // Adds the drawing of an intermediate geometry file (from its current
    // position) to the underlay as one step; a damaged file changes nothing
    // and gives BadLength. A drawing that brings no text, line, circle or
    // insert of its own changes nothing and makes no step (added false).
    TReadResult ImportDxf(HBINFILE file, bool* added = nullptr);
    // The underlay emptied to its default layer, as one step.
    void ClearDxf();
    // Layer i traced (visible and snapped to), visible only, or hidden, as
    // one step each; an index outside the list runs nothing. The exploded
    // lists are the caller's to rebuild.
    void SetLayerTraced(int i);
    void SetLayerVisible(int i);
    void SetLayerHidden(int i);
    // Every layer so, as one step, then the exploded lists rebuilt.
    void TraceAllLayers();
    void ShowAllLayers();
    void HideAllLayers();

private:
    struct TObstacleBody {
        const TPlanItem* item;
        std::vector<const Tplate*> plates;
    };
    // The 3D bodies of the chimneys and dormers on the first roof, the
    // chimneys first, with distinct owner indices.
    std::vector<TObstacleBody> BuildObstacleBodies(std::size_t& chimneyCount);

    void ClearItems();
    void ClearPictures();
    void DrawPictures(TCanvas& canvas, TDraftPicturePainter& painter, const TDrawInfo& view,
                      int order) const;
    void Execute(Dvk::Command::TCommand* command);
    void SetLayerFlags(int i, int32_t visible, int32_t snap);
    void SetAllLayerFlags(void (TFusezu::*set)(int));
};

// The undoable replacement of the plan item at an index by a copy of the
// given item (the dialogs and the editor run it on the plan's history). Null,
// which the history runs as nothing, when the index lies outside the list or
// the item cannot be copied.
Dvk::Command::TCommand* NewComSetPlanItem(TFusezu& plan, int index, const TPlanItem& item);
