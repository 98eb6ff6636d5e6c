#pragma once
// A house (kind 4): a rectangular body under a pitched roof of one of five
// shapes, wings (sub-roofs) on the sides of its roof outline and a roof plan
// of its own. Thouse_base holds the parameters that the house and its
// sub-roofs share; THouse is the object of the document; THus_child is one
// wing, which lives inside its house only.
//
// Units: metres and radians (tilts); the user sees degrees or a slope in sun
// (rise per 10 of run). Like every object a house stores its y negated.
//
// Files: house.cpp (parameters, setters, copying), houserecord.cpp (the
// record), houseold.cpp (the legacy records), housechild.cpp (sub-roofs:
// placement, attachment and their plates).

#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"
#include "model/fusezu.h"
#include "model/hanshamoni.h"
#include "model/housesupport.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class THouse;

// TRoofShape: the roof shapes of a house and its sub-roofs; -1 on a sub-roof
// means the plan's sub-roof shape applies.
enum TRoofShape : int32_t {
    HUS_NONE = -1,
    HUS_KIRITUMA = 0,   // gable
    HUS_YOSEMUNE = 1,   // hip
    HUS_HOGYO = 2,      // pyramid
    HUS_KATANAGARE = 3, // shed
    HUS_IRIMOYA = 4,    // hip-and-gable
};

// A section of a house or sub-roof record that this reader does not know:
// kept as stored and written back before the end section.
struct THouseKeptSection {
    int32_t Tag = 0;
    std::vector<char> Payload;
    bool operator==(const THouseKeptSection&) const = default;
};

// One attachment group of an old house record: a flag and its values. The
// document loader turns them into objects of their own (a free shape and two
// buildings).
struct TLegacyHouseAttachment {
    bool present = false;
    std::array<float, 5> values{};
};

class Thouse_base : public Tbuttai {
public:
    // Tags of the parameter block.
    enum : int32_t {
        kTagParamPosition = 2,
        kTagParamShape = 3,
        kTagParamSize = 4,
        kTagParamOutline = 5,
        kTagParamOverhangs = 6,
        kTagParamHeights = 7,
        kTagParamTilts = 8,
        kTagParamColors = 9,
    };
    static constexpr double kMinTilt = 0.0004;
    static constexpr double kMaxTilt = 1.5703963267948966; // pi/2 - 0.0004
    static constexpr double kMinEaveHeight = 0.01;
    static constexpr double kMinExtent = 0.0004;

    Thouse_base();
    Thouse_base(const Thouse_base& other);
    Thouse_base& operator=(const Thouse_base& other) {
        CopyFrom(other);
        return *this;
    }
    ~Thouse_base() override;

    int GetCadType() const override { return 4; }
    // From a house kind: the base part and every parameter; else the base part.
    Tbuttai& Assign(const Tbuttai* source) override;
    // The base default, then a 12 x 9 gable roof at the origin with 0.6 m
    // overhangs and 6 m eaves; tilts and colours stay.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;

    // ---- the eleven operations the house kinds add ----
    // Each setter ignores the values listed with it.
    virtual void SetEaveHeight(double h); // below kMinEaveHeight
    virtual void SetEaveWidth1(double w); // negative
    virtual void SetEaveWidth2(double w); // negative
    // Negative tilts are ignored; others are clamped to kMinTilt..kMaxTilt.
    virtual void SetRoofTilt(double tilt);
    virtual void SetRoofTiltLeft(double tilt);
    virtual void SetRoofTiltRight(double tilt);
    // A slope in sun: tilt = atan2(value, 10), then clamped (a negative slope
    // ends at kMinTilt).
    virtual void SetRoofTiltSun(double sun);
    virtual void SetRoofTiltLeftSun(double sun);
    virtual void SetRoofTiltRightSun(double sun);
    virtual int32_t GetRoofShape() const;
    virtual void SetRoofShape(int32_t shape);

    // ---- non-virtual ----
    // The parameters to their defaults; the base part is not touched.
    void Reset(const TColorSetting* colours);
    // The base part (plates included) and every parameter.
    void CopyFrom(const Thouse_base& source);

    double GetRoofTiltSun() const;
    double GetRoofTiltLeftSun() const;
    double GetRoofTiltRightSun() const;

    // The tilt guard of the body build: below 0.0002 becomes kMinTilt, above
    // the limit kMaxTilt (end tilts like the main tilt).
    void GuardTilts();

    // The parameter block; ReadParams reads into this object as it goes
    // (sections it does not know are passed over by their length) and then
    // sets the outline centre and replaces an unknown roof shape by 0 (a
    // house) or -1 (a sub-roof).
    int32_t WriteParams(HBINFILE file) const;
    TReadResult ReadParams(HBINFILE file, bool subRoof);

    // The legacy house records of older documents: the untagged one (document
    // section 266) and the one with 16-bit tags without lengths (old section
    // 270). False when the file ends inside the record (the error flag set).
    bool ReadOldRecord(HBINFILE file);
    bool ReadOldTaggedRecord(HBINFILE file);

    // ---- fields, in declaration order ----
    double EaveHeight = 6.0;
    double EaveWidth1 = 0.6; // overhang of the two sides parallel to x
    double EaveWidth2 = 0.6; // overhang of the two ends parallel to y
    double RoofTilt = 0.5235987755982988;
    double RoofTiltLeft = 0.5235987755982988;
    double RoofTiltRight = 0.5235987755982988;
    int32_t RoofShape = HUS_NONE;
    // The body corner with the smallest x and y (Y stored negated). These
    // hide the base part's reference point, which the base record keeps as
    // stored.
    double X = 0.0;
    double Y = 0.0;
    double RoofWidth = 0.0; // extents of the roof outline, overhangs included
    double RoofDepth = 0.0;
    double TopHeight = 0.0;
    TColor ColorSub = 0; // roof faces
    TColor ColorSubShade = 0;
    TColor ColorMain = 0; // walls
    TColor ColorMainShade = 0;
    TPoint2 OutlineMin{0.0, 0.0};
    TPoint2 OutlineMax{0.0, 0.0};
    TPoint2 OutlineCentre{0.0, 0.0};
    double RidgeHeight = 0.0;
    double EaveEdgeHeight = 0.0;
    int32_t RoofFaceCount = 0;
    int32_t WallCount = 0;

    // Old records only: the three attachment groups and the end reference
    // length; never written.
    std::array<TLegacyHouseAttachment, 3> LegacyAttachments{};
    float LegacyEndLength = 0.0f;
};

// One wing of a house, built in its own frame: its joint with the house on
// x = OutlineMin.x, RoofWidth away from the house along +x and RoofDepth
// along the joint; turned onto its side afterwards.
class THus_child : public Thouse_base {
public:
    enum : int32_t {
        kTagChildParams = 2,
        kTagChildPlacement = 3,
    };

    explicit THus_child(THouse* parent = nullptr);
    // Every member, the same Parent.
    THus_child(const THus_child& other);
    THus_child& operator=(const THus_child& other);
    ~THus_child() override;

    // Side, Offset, RoofWidth and RoofDepth from a rectangle of the split
    // roof outline, whose closing edge (last view point to first) is its joint
    // with the main rectangle; houseMin is the house's OutlineMin.
    void PlaceOnPiece(const Tplate& piece, const TPoint2& houseMin);
    // Parent, outline, join data and, unless OwnEaves, overhangs and tilts
    // from the house, whose body must have been built.
    void AttachTo(THouse* house);
    // The wing's walls and roof faces into its plates; defaultShape is the
    // plan's sub-roof shape, used while its own is negative.
    void MakeRoofPlates(int index, bool viewFlag, int32_t defaultShape);
    // Every plate point turned by Side x 90 degrees about OutlineMin.
    void TurnToSide();

    // The sub-roof block; a damaged block changes nothing.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    bool OwnEaves = false;
    int32_t Side = 0; // 0 high-x end, 1 low-y side, 2 low-x end, 3 high-y side
    double Offset = 0.0;
    THouse* Parent = nullptr; // not owned
    double ParentEaveWidth = 0.0;
    double JoinTilt = 0.0;
    double HasJoinFace = 0.0; // 0 or 1
    std::vector<THouseKeptSection> KeptSections;
};

class THouse : public Thouse_base, public THouseSupport {
public:
    // Tags of the house record.
    enum : int32_t {
        kTagFormat = 0,
        kTagBase = 2,
        kTagParams = 3,
        kTagIdPlan = 4,
        kTagSubRoofs = 5,
        kTagPlan = 6,
        kTagMonitor = 7,
    };

    THouse();
    THouse(const THouse& other);
    THouse& operator=(const THouse& other);
    ~THouse() override;

    // From a house: CopyFrom; else the base part only.
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override;
    // The body corner at (p.x, p.y); the base height at least p.z and at
    // least what keeps the eaves edge above the ground.
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    // Walls, then roof faces (then the chimney and dormer plates of the plan
    // in plan mode), placed by the position and direction and coloured.
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    void SetReflectionCheckEnabled(bool enabled) override { ReflectionCheckEnabled = enabled; }

    // ---- THouseSupport ----
    double GetWallHeight() const override { return EaveHeight; }
    double GetEavesOverhang() const override { return EaveWidth1; }
    double GetMainRoofSlope() const override { return RoofTilt; }
    const Tplate* FindRoofPlateAt(double x, double y) const override;
    bool GetRoofModuleArray(int32_t item, int32_t& moduleCount,
                            std::vector<const Tplate*>& modulePlates,
                            int32_t& roofFace) const override;

    // The parameter setters mark NeedsRebuild (on the values they take).
    void SetEaveHeight(double h) override;
    // Outside plan mode the roof grows with the overhang, so the body keeps
    // its size.
    void SetEaveWidth1(double w) override;
    void SetEaveWidth2(double w) override;
    void SetRoofTilt(double tilt) override;
    void SetRoofTiltLeft(double tilt) override;
    void SetRoofTiltRight(double tilt) override;
    void SetRoofTiltSun(double sun) override;
    void SetRoofTiltLeftSun(double sun) override;
    void SetRoofTiltRightSun(double sun) override;
    // In plan mode the plan's roof shape.
    int32_t GetRoofShape() const override;
    void SetRoofShape(int32_t shape) override;

    // The body without overhangs; the setters ignore values of 0 or less.
    double GetHouseWidth() const;
    void SetHouseWidth(double w);
    double GetHouseDepth() const;
    void SetHouseDepth(double d);

    // ---- roof geometry (housegeometry.cpp) ----
    // The body's walls and roof faces into the plates: in plan mode from the
    // outline box, else from the position and sizes; with the view flag the
    // world points stay in the internal frame (y negated) and the view points
    // take y back, without it the world points are in plan orientation.
    void MakeBodyPlates(int index, bool planMode, bool viewFlag);
    // The corners of the body's box in the build's frame.
    void BodyExtents(bool planMode, double& x1, double& y1, double& x2, double& y2) const;
    // Whether a hip or hip-and-gable roof's end faces, at their tilts, stay
    // within the length of the body's box (every other shape: true); where
    // they do not, the build makes them steeper until they meet.
    bool EndFacesFitTheOutline() const;
    // Body and sub-roofs rebuilt for the plan, merged, the plan's roofs refitted.
    void RebuildFromParameters();
    // The body and sub-roofs from the first roof of the plan, split into
    // rectangles; false, nothing changed, without a roof or with an outline
    // that cannot be split.
    bool MakeFromRoofPlan();
    // The index of the first roof-face plate whose top view holds (x, y), else -1.
    int FindRoofFaceAt(double x, double y);
    void CollectRoofFaces(bool clockwise);
    void MergeRoofFaces(std::vector<Tplate>& plates, bool clockwise);
    void CollectWalls();
    void RefitPlanRoofs();
    void CollectChimneyPlates();
    void CollectDormerPlates();
    void SetOutlineFromPlate(const Tplate& plate);
    // Turned by the direction about the reference point, moved to the body
    // corner and lifted by the base height.
    void TransformPlates(const TPoint2& reference);
    void ApplyColours(const TColorSetting* colours);

    // The parameters, id -1, the plan, the sub-roofs, the plate caches and the
    // monitors cleared; NeedsRebuild and FormatWord stay.
    void Reset(const TColorSetting* colours);
    // Everything of the source; the copied sub-roofs belong to this house.
    void CopyFrom(const THouse& source);

    // The house record; returns the bytes written. The monitors are written
    // whatever the view shows.
    int32_t Write(HBINFILE file) const;
    // Into this house, which then rebuilds its roof from the parameters in
    // plan mode; a damaged record (a length or count beyond its section)
    // changes nothing and sets the file's error flag.
    TReadResult Read(HBINFILE file);
    // The legacy records of older documents (sections 266 and 270) into this
    // new house, whose roof is then built as after Read; false when the file
    // ends inside the record.
    bool ReadOldest(HBINFILE file);
    bool ReadOld(HBINFILE file);
    // A legacy record carried attached shapes, which are not converted.
    bool HasLegacyAttachments() const;

    // ---- fields, in declaration order ----
    bool NeedsRebuild = false;
    mutable int32_t FormatWord = -1; // written, and so set, as 0
    TFusezu Plan;
    std::vector<THus_child> SubRoofs;
    bool IsPlanMode = false;
    int32_t ChimneyPlateCount = 0;
    int32_t DormerPlateCount = 0;
    int32_t ModulePlateCount = 0;
    std::vector<Tplate> RoofFaceCache;
    std::vector<Tplate> WallCache;
    std::vector<Tplate*> ChimneyPlates; // owned by the plan's chimneys
    std::vector<Tplate*> DormerPlates;  // owned by the plan's dormers
    TCheckAreas Monitors;
    std::vector<THouseKeptSection> KeptSections;

private:
    // The plan's roof shape, the sub-roofs' host and the roof rebuilt from the
    // parameters, as every reader leaves a house.
    void FinishRead();
    // The same for a legacy record, whose roof shape also becomes the plan's.
    void FinishOldRead();
    void RepointSubRoofs();
    void TransformPlanModulePlates(const TPoint2& reference);
};
