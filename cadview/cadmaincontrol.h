#pragma once
// What the editing CAD view does, without the window: picking, click and band
// selection, moving and copying the selection by dragging preview copies (one
// undo step per gesture), turning the view, the pointed point with its snaps,
// the hover text, the mouse rotation, the pop-up menu's entries and the edits
// behind them. The frame (cadview/ui/framecadmain.h) forwards its mouse, key
// and paint events here and draws what this reports.
//
// Every edit goes through the document's object container and its undo
// history. The preview copies are the view control's drag copies: they belong
// to it until a copy drag hands them to the container.
//
// Files: cadmaincontrol.cpp (scene, picking, clicks, drags), cadmainpointer.cpp
// (pointed info, hover text, captions, intersection list), cadmainactions.cpp
// (menu, rotation and the menu's edits).

#include "cadview/cadoption.h"
#include "cadview/cadviewcontrol.h"
#include "cadview/pointedinfo.h"
#include "core/mousegesture.h"
#include "core/point.h"
#include "core/rect.h"
#include "model/hanshamoni.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TCadManager;
class TSkyline;
class Tbuttai;
class Tsetubi;
class Ttime;

// A thing the pointer is over that is not an object of the container: a
// background data set (Kind 11, Index into the document's sets) or a check
// area (Kind 8, Index among the gathered areas). Kind -1: none.
struct TPointedOther {
    int Kind = -1;
    int Index = -1;
    std::string Name;
};

// The actions of the frame's pop-up menu, in the order of its action list.
enum class TCadAction {
    Edit,
    Delete,
    Locate,
    DeleteSelected,
    LocateSelected,
    NewArray,
    NewHouse,
    NewBuilding,
    NewPole,
    NewFree,
    NewPoly,
    NewTree,
    NewSkyline,
    NewComment,
    CopyImage,
    AdjustHeightSelected,
    OffsetMoveSelected,
    RotationMouse,
    RotationDialog,
    NewSection,
    Group,
    AddGroup,
    GroupRelease,
    GroupEdit,
    ObjectRelease,
    SelectGroupRelease,
};

// One entry of the pop-up menu: a sub-menu with its caption and actions, or a
// top-level action (empty caption, one action).
struct TCadMenuEntry {
    std::string Caption;
    std::vector<TCadAction> Actions;
    bool IsSubMenu() const { return !Caption.empty(); }
};

struct TCadMenu {
    std::vector<TCadMenuEntry> Entries;
    // Enabled states that depend on the document; every other action is
    // enabled except the new objects of kinds that are not built.
    bool GroupEnabled = true;
    bool AddGroupEnabled = true;
};

// Whether an action is enabled in a menu built by BuildMenu.
bool IsActionEnabled(const TCadMenu& menu, TCadAction action);
// The object kind an ActionNew... creates; -1 for other actions.
int NewObjectKind(TCadAction action);

// Place and date-time captions of the view, client pixels: each as wide as its
// text and as high as the font.
struct TCaptionRects {
    TRect Place;
    TRect Time;
};
// fontHeight is the (negative) caption font height, aveCharWidth the font's
// average character width, the widths those of the two texts.
TCaptionRects LayoutCaptions(const TRect& view, int fontHeight, int aveCharWidth, int placeWidth,
                             int timeWidth);
// 1 in the place caption, 2 in the date-time caption, 0 elsewhere: the right
// column belongs to a caption, its bottom row does not.
int HitCaptionRects(const TCaptionRects& rects, int x, int y);

// The intersecting-object list drawn over the view, bottom up.
struct TIntersectionLine {
    int Y = 0;
    std::string Text;
};
struct TIntersectionList {
    std::vector<TIntersectionLine> Lines;
    int TitleY = 0;
    bool Empty() const { return Lines.empty(); }
};
// Pairs first ("%s : %s"), then single objects; line n (from 1) at
// height - 2 n lineHeight. A line above limitY ends the list.
TIntersectionList
LayoutIntersectionList(const std::vector<std::pair<std::string, std::string>>& pairs,
                       const std::vector<std::string>& singles, int height, int lineHeight,
                       int limitY);

// The rotation angle of the hover text, folded into -180..180 and formatted
// "% 7.2f".
std::string FormatRotationAngle(double degrees);

class TCadMainControl : public TCadViewControl {
public:
    TCadMainControl(TCanvas* canvas, const TRect& rect);
    ~TCadMainControl() override;

    // ---- options; the defaults while none is bound ----
    void SetCadOption(const Cad::TCadOption* option) { option_ = option; }
    const Cad::TCadOption& GetOption() const;

    // Fired after every edit, selection or view change that needs a repaint.
    std::function<void()> OnChanged;
    // The owner's floating module window after a deletion; may be empty.
    std::function<void()> OnModulesChanged;
    // Chooses one of the document's skylines for the height adjustment; null
    // when none is chosen. While empty the menu offers no height adjustment.
    std::function<const TSkyline*(const std::vector<const TSkyline*>&)> ChooseSkyline;

    // The drawer on the client rectangle with the document's view, and the
    // scene's plates turned into it: what picking and snapping need between
    // paints.
    void PrepareView();

    // ---- picking ----
    // The object whose surface under the client point is highest (from
    // -9999.0; the earlier object on a tie); -1 when none. height, when
    // given, takes that surface's height.
    static int PickObjectIndex(const TCadManager& model, const TPoint2& point,
                               const TCadDrawer& drawer, double* height = nullptr);
    int PickObjectIndex(const TPoint2& point);
    // What the pointer is over among the things that are not objects of the
    // container: a background data set whose surface lies above the top
    // object's, or a check area on the top surface (its plate floats just in
    // front of its host's face). Kind -1 when neither.
    TPointedOther PickOther(const TPoint2& point);
    Tbuttai* ObjectAt(const TPoint2& point);

    // ---- left button ----
    void LeftClick(TShiftState shift, int x, int y);
    // (x, y) is the press point.
    void LeftDragBegin(TShiftState shift, int x, int y);
    void LeftDragging(TShiftState shift, int x, int y, int dx, int dy);
    void LeftDragEnd(TShiftState shift, int x, int y);
    // The Ctrl and Alt keys while an object drag runs.
    void KeyDown(int key, TShiftState shift);
    void KeyUp(int key, TShiftState shift);
    static constexpr int kKeyControl = 17;
    static constexpr int kKeyAlt = 18;

    bool IsObjectDragging() const { return !startPositions_.empty(); }
    bool IsCopyMode() const { return copyMode_; }
    // A band in progress; all four -1 when none.
    const TRect& GetSelectionRect() const { return selectionRect_; }
    // From its first pixel column on, as it is drawn.
    bool IsRectInProgress() const { return selectionRect_.left >= 0; }
    const Tbuttai* GetDragAnchor() const { return anchor_; }
    const TPoint3& GetGrabPoint() const { return grabPoint_; }
    const TPoint3& GetGrabOffset() const { return grabOffset_; }

    // ---- pointer ----
    void UpdatePointed(TShiftState shift, int x, int y);
    // The plate and object of a pointed thing picked before the document's
    // plates were built again are dropped (they may be gone); the point stays.
    const TPointedInfo& GetPointed() const;
    // The hover text; empty when hints are off.
    std::string HintText() const;
    // Where the reflected-light plates of the last paint came from: the
    // mirror piece of each and every PV array's plates; empty without
    // reflected light. What the pick, the snaps and the highlight use.
    const TRefTable& GetReflectionSources() const;
    const TRefListTable& GetReflectionLists() const;

    // ---- rotation by mouse: 0 none, 1 axis, 2 reference, 3 angle ----
    int GetRotationMode() const { return rotationMode_; }
    bool IsRotating() const { return rotationMode_ != 0; }
    void CancelRotation();
    // The angle of the current pointed point in mode 3 (degrees, not folded).
    double GetRotationAngle() const { return rotationAngle_; }
    const TPoint3& GetRotationAxis() const { return rotationAxis_; }
    const TPoint3& GetRotationReference() const { return rotationReference_; }
    const TPoint3& GetRotatedReference() const { return rotatedReference_; }
    // Mode 3: the preview turned to the pointed point.
    void UpdateRotationPreview();

    // ---- pop-up menu ----
    // Nothing while a rotation or an object drag runs (returns false). Picks
    // the pointed object at the point and builds the menu.
    bool OpenMenu(const TPoint2& point, TCadMenu& menu);
    // The container object the menu points at; -1 when none, or when it
    // points at a background set or a check area (GetPointedOther).
    int GetPointedIndex() const { return pointedIndex_; }
    const TPointedOther& GetPointedOther() const { return pointedOther_; }
    // The document's check areas in the order its check-area dialog lists
    // them; while empty no check area is pointed at.
    std::function<TCheckAreas()> GatherCheckAreas;
    bool IsSelectionGrouped() const;

    // ---- the menu's edits ----
    void DeletePointed();
    void DeleteSelected();
    void LocatePointed();
    void LocateSelected();
    void StartMouseRotation();
    // rotation: plan x, y of the axis and the angle in degrees.
    void RotateSelected(const TPoint3& rotation);
    void OffsetMoveSelected(const TPoint3& offset);
    void GroupSelected();
    // A new object of the kind on the ground under the client point.
    void NewObject(int kind, const TPoint2& point);
    // Nothing without ChooseSkyline or when it chooses none.
    void AdjustHeightSelected();

protected:
    Cad::Draw::TPlates BuildScenePlates() override;

private:
    bool BeginObjectDrag(TShiftState shift, int x, int y);
    void UpdateObjectDrag(TShiftState shift);
    void EndObjectDrag();
    void MarkPreviewArrays();
    void CopyGroupsWithCopies(const std::vector<Tbuttai*>& added);
    void TurnView(int dx, int dy);
    void ClickRotation();
    void BuildRotationPreview();
    void ClearRotationPreview();
    void Changed();

    const Cad::TCadOption* option_ = nullptr;
    int pointedIndex_ = -1;
    TPointedOther pointedOther_;
    bool copyMode_ = false;
    const Tbuttai* anchor_ = nullptr;
    TPoint3 grabPoint_;
    TPoint3 grabOffset_;
    double lowestBase_ = 0.0;
    std::vector<TPoint3> startPositions_;
    bool constrained_ = false;
    mutable TPointedInfo pointed_;
    uint64_t pointedGeneration_ = 0; // the plate generation it was picked in
    // The pointed plate is a reflected-light plate: it lives while the
    // shadows of a paint hold it.
    mutable bool pointedReflection_ = false;
    TShiftState pointedShift_ = 0;
    TRect selectionRect_{-1, -1, -1, -1};
    int rotationMode_ = 0;
    TPoint3 rotationAxis_;
    TPoint3 rotationReference_;
    TPoint3 rotatedReference_;
    double rotationAngle_ = 0.0;
    std::vector<double> startDirections_;
    std::vector<TPoint3> rotationStartPositions_;
};
