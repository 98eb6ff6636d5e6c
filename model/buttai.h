#pragma once
// The model object: every building, PV array, tower, tree, polyhedron, sun,
// skyline, section, house, free shape, background-data object and reflection
// monitor is a Tbuttai. The base holds what all kinds share and defines the
// virtual operations through which the rest of the system positions, copies,
// draws, names and stores objects without knowing their kind.
//
// Frames: callers of GetPosition and SetPosition use the user frame (x, y, z).
// The stored reference point and the world points of the plates use the
// internal frame (x, -y, z): Y below holds the user y negated.

#include "core/binfile.h"
#include "core/color.h"
#include "core/point.h"
#include "core/sections.h"
#include "geometry/plate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCanvas;
class TColorSetting;
class TSkyline;

// What the CAD view hands to DrawName: the canvas, the view transform of the
// plates (azimuth, tilt, centre), the screen scale and offset, the label font
// height and colour, and whether the shadow-locus display is on (no names then).
struct TNameLabelView {
    TCanvas* canvas = nullptr;
    double azimuth = 0.0;
    double tilt = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int fontHeight = 0;
    TColor textColor = 0;
    bool shadowLocusMode = false;
};

class Tbuttai {
public:
    // Tags of the base record.
    enum : int32_t {
        kTagPosition = 2,
        kTagOldName = 3,
        kTagGroup = 4,
        kTagOwnColor = 5,
        kTagName = 6,
        kTagReflectionCheck = 7,
        kTagId = 8,
    };
    static constexpr int32_t kOldNameField = 21;
    static constexpr int32_t kNameField = 101;

    Tbuttai();
    // The base part of the source (CopyBase); the height line is not copied.
    Tbuttai(const Tbuttai& other);
    Tbuttai& operator=(const Tbuttai&) = delete;

    // ---- virtual operations, in slot order ----
    virtual int GetCadType() const = 0;
    // Values outside -1000..1000 are ignored; others are folded into (-360, 360).
    virtual void SetDirection(double degrees);
    virtual double& GetDirection();
    virtual ~Tbuttai();
    // The base part of the source; kinds copy everything from their own kind.
    virtual Tbuttai& Assign(const Tbuttai* source);
    // Centre and top of the bounding box (internal frame).
    virtual TPoint3 GetCenter() const;
    virtual double GetTopHeight() const;
    // User frame; a negative z is stored as 0.
    virtual void SetPosition(const TPoint3& p);
    virtual TPoint3 GetPosition() const;
    virtual void Move(const TPoint3& delta);
    // Turns about (pivot.x, pivot.y) by pivot.z degrees.
    virtual void Rotate(const TPoint3& pivot);
    virtual void SetDefaultShape();
    virtual void SetDefaultColor(const TColorSetting* colours);
    // Rebuilds the plates; returns the number made.
    virtual int MakePlates(int index, const TColorSetting* colours);
    virtual void DrawName(const TNameLabelView& view) const;
    virtual std::string GetDefaultName() const;
    virtual bool CanAdjustHeight() const;
    virtual void AdjustHeight(const TSkyline* skyline, const double* setting);
    virtual double GetBaseHeight() const;
    virtual bool GetReflectionCheckEnabled() const;
    // The base ignores it; kinds that can reflect store the flag.
    virtual void SetReflectionCheckEnabled(bool enabled);
    // A free shape marked as reflection screen: it blocks and receives
    // reflected light but takes no part in shadows. False for every kind here.
    virtual bool IsReflectionScreen() const { return false; }

    // ---- non-virtual members ----
    void Reset();
    void CopyBase(const Tbuttai& source);
    void ClearPlates();
    // Plates are reused while the count does not grow; every plate's owner is
    // this object afterwards.
    void SetPlateCount(int n);
    void ClearExtraPlates();
    // Negative heights are ignored.
    void SetBaseHeight(double z);
    // Component-wise minimum and maximum of the world points of all plates;
    // both (0, 0, 0) without plates.
    std::pair<TPoint3, TPoint3> GetBoundingBox() const;

    static bool Intersects(const Tbuttai& a, const Tbuttai& b);

    // The plate whose view polygon holds (x, y) with the highest plane there
    // above height; height is updated. Null when none.
    Tplate* FindTopPlateAt(double x, double y, double& height);
    // The same, skipping plates whose view points all lie below the best found;
    // copies the winner (when copy is given) and reports its index.
    bool PickTopPlateAt(double x, double y, double& height, Tplate* copy, int* index);

    // The vertical line from the position down to the support height, as an
    // extra plate of kind 13; none when the object stands on its support.
    void BuildHeightLine(double supportHeight);

    // Between the user frame and the frame of the object (origin at its
    // position, turned by its direction).
    static TPoint2 WorldToLocal(const Tbuttai& object, const TPoint2& p);
    static TPoint2 LocalToWorld(const Tbuttai& object, const TPoint2& p);

    // The base record; Write returns the bytes written. A damaged record (a
    // length beyond the file) changes nothing and sets the file's error flag.
    TReadResult ReadBaseRecord(HBINFILE file);
    int32_t WriteBaseRecord(HBINFILE file) const;

    // ---- fields, in declaration order ----
    double Z = 0.0;         // base height, never negative
    double Direction = 0.0; // degrees within (-360, 360)
    int32_t Id = -1;        // numbered by the object container
    bool ReflectionCheckEnabled = false;
    double X = 0.0;
    double Y = 0.0; // the user y, negated
    int32_t PlateCount = 0;
    // The faces; only the first PlateCount are in use. Borrowed pointers stay
    // valid until the next MakePlates, ClearPlates or destruction.
    std::vector<Tplate> Plates;
    std::string Name;
    bool NameVisible = false;
    int32_t GroupNo = -1;
    bool IsOwnColor = false;
    bool Selected = false; // not stored
    std::vector<std::unique_ptr<Tplate>> ExtraPlates;
};

// Turns (p.x, p.y) about (pivot.x, pivot.y) by pivot.z degrees; z is kept.
TPoint3 RotatePointAbout(const TPoint3& p, const TPoint3& pivot);

// The reading loop of tagged records: the callback gets every tag but 1 with
// the file at the start of its payload.
using TTaggedRecordCallback = void (*)(void* target, HBINFILE file, int32_t tag);
TReadResult ReadTaggedRecord(HBINFILE file, TTaggedRecordCallback callback, void* target);
