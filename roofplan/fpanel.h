#pragma once
// The module array of a roof plan (plan-item kind 5): modules laid one by one
// on a roof face (type 0) on a grid of half-module columns and whole-module
// rows in the face frame, or one rack block on a flat roof (type 1) of
// keijo_LR x keijo_UD modules, tilted by ksha, turned by muki and belonging to
// a rack group. Up to 400 cells; each used cell keeps its outlines in the face
// frame, on the plan and in the frame of the face's placement test.
//
// Files: fpanel.cpp (state, placing and editing), fpanelrecord.cpp (record),
// fpanelplates.cpp (cell and 3D plates), fpanelnormalize.cpp (normalising and
// rack-group corners), fpaneldraw.cpp (drawing).

#include "core/moduleorientation.h"
#include "core/point.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/panelface.h"
#include "roofplan/planitem.h"
#include "roofplan/planmodule.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TColorSetting;
class TDvkCanvas;
class Tpanel;

class TF_Panel : public TPlanItem {
public:
    static constexpr int kMaxModules = 400;
    // Racks stand at most this steep in their footprint, degrees.
    static constexpr double kMaxFootprintTilt = 85.0;
    // Raise of the 3D module plates above the face, metres.
    static constexpr double kModelLift = 0.0004;

    int32_t type;         // -1 none, 0 modules on a roof face, 1 rack block
    TPoint2 origin;       // type 0: corner of cell (0, 0); type 1: rack position; face frame
    double mdl_xw;        // module extent left-right as laid
    double mdl_yw;        // module extent up-down (along the slope) as laid
    double pitch_LR;      // gaps between modules
    double pitch_UD;
    int32_t maisu;        // used cells
    std::array<TPlanModule, kMaxModules> cells;
    double ksha;          // rack tilt, degrees
    double muki;          // rack direction, degrees
    double Z0;            // rack base height above the roof
    int32_t keijo_LR;     // modules per rack
    int32_t keijo_UD;
    int32_t group_no;     // rack group, -1 none
    TPoint2 group_origin; // reference point of the group's layout, face frame
    TPoint2 p_pitch;      // rack spacing in the group
    double group_muki;    // direction of the group's layout frame, degrees
    int32_t group_corner; // corner 0..3 the group was laid out from, -1 none
    int32_t array_no;
    // The face frame, from SetFaceGeometry.
    TPoint2 face_offset;
    TPoint2 face_plate_offset;
    double face_xw;
    double face_yw;
    double face_slope; // radians
    double face_angle; // radians
    // Derived by UpdateExtents.
    TPoint2 plan_origin;
    double xw;
    double yw;
    double xl1; // from the left end of the face
    double xl2; // from the right end
    double yl1; // from the eaves
    double yl2; // from the ridge
    // Not stored: from the layout parameters, the dialogs or the 3D array.
    std::string maker;
    std::string kata;
    int32_t mdl_hoko; // TModuleOrientation: YOKO, any other value TATE
    bool own_color;
    int32_t color;
    int32_t shade_color;
    int32_t line_color;
    bool reflect_visible;
    Tpanel* link_panel; // 3D array of the last conversion; not owned
    bool is_new;        // not yet converted to a 3D array
    // Tells this array apart from every other one made in this run: copies,
    // plan copies and the states undo brings back keep it, a new array gets
    // its own. Not stored.
    int64_t plan_id = NewPlanId();
    TPoint2 slope_origin; // origin with y along the slope
    double face_z0;

    explicit TF_Panel(int32_t arrayNo);
    TF_Panel(const TF_Panel& other);
    TF_Panel& operator=(const TF_Panel& other);
    ~TF_Panel() override;

    // TPlanItem, in its order.
    TPlanItem& Assign(const TPlanItem* other) override;
    bool Read(HBINFILE file) override;
    int32_t Write(HBINFILE file) const override;
    // The record with arrayNo as its number in tag 9: the plan numbers its
    // arrays by position, which reading gives them back.
    int32_t WriteNumbered(HBINFILE file, int32_t arrayNo) const;
    std::string GetName() const override;
    // A placed array re-attached to the face: its frame, extents and plan plates.
    void SetFace(TYanemen* face) override;
    int GetKind() const override { return kPlanItemPanel; }

    // Every member to its default, every cell empty; array_no = arrayNo.
    void Reset(int32_t arrayNo);
    void CopyFrom(const TF_Panel& other);

    // Starts the array on the face: type 0 one module at (col, row), type 1
    // the whole rack grid (keijo_LR and keijo_UD set first). pos is a plan
    // point unless inFaceFrame.
    void Place(TPoint2 pos, int32_t col, int32_t row, const TPanelFace& face, bool inFaceFrame,
               int32_t placeType, int32_t groupNo);
    // index -1 adds a module in the first free slot (nothing when none is
    // free); index >= 0 moves that module (a rack only rebuilds its plates);
    // remove removes it.
    void SetModule(int32_t index, int32_t col, int32_t row, bool remove);
    // Removing the last module of a roof array, or a rack, resets the array.
    void RemoveModule(int32_t index);
    // Copies the face frame; then UpdateExtents for a placed array.
    void SetFaceGeometry(const TPanelFace& face);
    // SetFaceGeometry and the plan plates: what re-attaching to a face does.
    void AttachToFace(const TPanelFace& face);
    void UpdateExtents();
    void BuildModulePlates(int32_t index);
    // planOnly: the cell plates of every visited slot, returns the slots
    // visited. Otherwise the 3D module plates of the used cells, coloured from
    // the colour source's panel colours unless own_color is set or there is
    // none; returns the cells done.
    int32_t BuildPlates(int32_t ownerKey, const TColorSetting* colourSource, bool planOnly);
    // Over the used cells whose link is not excludedLink: 9999, 9999, -9999
    // when there are none.
    int32_t GetMinCol(int32_t excludedLink) const;
    int32_t GetMinRow(int32_t excludedLink) const;
    int32_t GetMaxRow(int32_t excludedLink) const;
    // Rebases the cells to column and row 0 (moving the origin to match),
    // compacts and sorts a roof array's cells; before a conversion to 3D.
    bool NormalizeModules();
    // On a canvas mapping plan (faceView: face-frame) metres; scale in pixels
    // per metre. face supplies the placement test.
    void Draw(TDvkCanvas& canvas, double scale, bool highlight, int32_t highlightIndex,
              const TPanelFace& face, bool faceView, int32_t highlightGroup) const;
    void SetLayoutParams(const Tmdl_set_param& params);
    Tmdl_set_param GetLayoutParams() const;

    // The cell pitch of the type 0 grid: across (one module and its gap) and
    // up the face in plan (horizontal) distance.
    double CellWidth() const { return mdl_xw + pitch_LR; }
    double CellDepth() const;

    // A number no array of this run had before.
    static int64_t NewPlanId();

private:
    // The corners of the type 0 cell rectangle of a slot, lower-left first.
    void CellRect(const TPlanModule& cell, double& x1, double& y1, double& x2, double& y2) const;
    double FaceHeightAt(double y) const;
};

// Gives every array of a rack group without a recorded corner the corner from
// which the group was laid out, judged by where its racks lie from the group
// origin (records written before the corner was stored).
void RestoreGroupCorners(const std::vector<TF_Panel*>& arrays);
