#pragma once
// What the roof-plan editor follows of one interaction with a plan: the
// editor keeps one record for the item being drawn (the input) and one for
// the item pressed on while no input runs (the pick), and its drag outline
// reads and writes both.
//
// Mode codes (not the plan-item kinds of planitem.h): 5 roof, 6 the roof face
// of the single-face editor, 7 module array (a pick: one module cell), 8
// dormer, 9 chimney (a structure in the building editor), 10 no-install area,
// 13 rack rectangle of the building editor, 14 underlay picture; -1 none.
// Input shapes: 1 one click, 3 two opposite corners, 4 a closed outline
// clicked point by point; -1 none (2 is taken like 3 by the click handling).

#include "core/line.h"
#include "core/point.h"

#include <cstdint>

class TDemado;
class TDraftPicture;
class TEntotu;
class TF_Panel;
class TShogai;
class TYane;
class TYanemen;
class Tplate;

class TPlanCommandState {
public:
    enum TMode : int32_t {
        kNone = -1,
        kRoof = 5,
        kRoofFace = 6,
        kModuleArray = 7,
        kDormer = 8,
        kChimney = 9,
        kNoInstallArea = 10,
        kRackRectangle = 13,
        kPicture = 14,
    };
    enum TShape : int32_t { kNoShape = -1, kOneClick = 1, kRectangle = 3, kOutline = 4 };

    bool Active = false;  // an input runs / an item is picked
    int32_t Mode = kNone;
    int32_t ItemIndex = -1; // pick: the item's position in its kind's view, or the cell
    int32_t PartIndex = -1; // pick: vertex or edge of ItemPlate hit; 0 for the inside
    // Input: 1 waiting for the first point, 2 rubber band running; pick: 1
    // picked and waiting, 3 dragging, 0 ended; -1 after Reset.
    int32_t Step = -1;
    bool Orthogonal = false; // the outline's points may be forced horizontal or vertical
    int32_t InputShape = kNoShape;
    int32_t HitPart = -1;  // 1 a vertex, 2 an edge, 4 the inside
    int32_t EditKind = -1; // 3 moved as a box (module, dormer, chimney), 4 as an outline
    TLine2 HitLine;        // the edge the hit test tried last
    bool Preview = false;  // a drag outline follows the cursor
    const Tplate* ItemPlate = nullptr; // the picked item's outline as drawn; not owned
    TPoint2 DragStart;                 // where the current drag started
    int32_t Counter = 0;   // 0 when the command starts
    bool Started = false;  // set when a command starts
    // The picked item of each mode; only the one of Mode means anything.
    TYane* PickedRoof = nullptr;
    TYanemen* PickedFace = nullptr;
    TDemado* PickedDormer = nullptr;
    TEntotu* PickedChimney = nullptr;
    TShogai* PickedArea = nullptr;
    TF_Panel* PickedArray = nullptr;
    TDraftPicture* PickedPicture = nullptr;

    TPlanCommandState() { Reset(); }

    // Inactive, every code -1, no preview, no plate; Orthogonal, HitLine,
    // DragStart and the picked-item pointers keep their values.
    void Reset();
    // Active, counter 0, started, then DeriveShape.
    void Begin();
    // The input shape and flags of the mode: outline and orthogonal for 5,
    // 10, 14; one click with preview for 7; rectangle for 8, 9, 13. Other
    // modes change nothing, and Preview is never cleared here.
    void DeriveShape();
    bool IsPicked(int32_t mode, int32_t index) const {
        return Active && Mode == mode && ItemIndex == index;
    }
};
