#pragma once
// The PV array (kind 1): a block of identical PV modules of one module type,
// laid out as a rectangle, as free rows of different lengths, as a rhombus
// (each row shifted by a fixed offset) or as scattered single modules. It
// stands free or sits on a house roof, has a tilt and a direction and may use
// one special mounting: tilt extension, an arch, roof material or sun
// tracking. It owns 400 module cells that carry wiring and shade.
//
// Array coordinates: x along the rows from left to right, y up the slope from
// the lower edge of the lowest row. The plan position keeps its y negated, as
// every model object stores its y.
//
// Files: panel.cpp (fields, setters, orientation), panelcells.cpp (cell
// numbering), panelgeometry.cpp (plates), panelshade.cpp (shade marks),
// panelrecord.cpp (document record), paneldraw.cpp (drawing).

#include "core/color.h"
#include "core/moduleorientation.h"
#include "core/point.h"
#include "geometry/pointinplate.h"
#include "model/buttai.h"
#include "model/panelcell.h"
#include "model/pvmodule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TCanvas;
class TColorSetting;
class Tplate;

enum TArrayShape : int32_t {
    PANEL_KUKEI = 0, // rectangle
    PANEL_NINI = 1,  // free rows
    PANEL_HISI = 2,  // rhombus
    PANEL_BARA = 3,  // scattered
};

enum TRhombusDirection : int32_t { rdLeft = 0, rdRight = 1 };

enum TModuleOrder : int32_t { moTop = 0, moBottom = 1 };

enum TFreeJustification : int32_t { PANEL_LEFT = 0, PANEL_CENTER = 1, PANEL_RIGHT = 2 };

enum TTrackingType : int32_t {
    PANEL_TUIBI_NASI = 0, // none
    PANEL_TUIBI_HOI = 1,  // azimuth tracking
    PANEL_TUIBI_BOTH = 2, // two-axis
    PANEL_TUIBI_KSYA = 3, // tilt tracking
};

enum TTrackingSetting : int32_t { tsBasic = 0, tsMeter = 1, tsLegacy = 2 };

enum TTrackingPosition : int32_t {
    tpLeftTop = 0,
    tpLeftCenter = 1,
    tpLeftBottom = 2,
    tpCenterTop = 3,
    tpCenter = 4,
    tpCenterBottom = 5,
    tpRightTop = 6,
    tpRightCenter = 7,
    tpRightBottom = 8,
};

// Bits of Tpanel::GetEnabledOptions.
enum : int32_t {
    kOptionTiltExtension = 1,
    kOptionReflectedLight = 2,
    kOptionTracking = 4,
    kOptionArch = 8,
    kOptionRoofMaterial = 16,
};

// The stored tracking parameters; no model operation reads them.
struct TTrackingLimits {
    int32_t First = 0;
    double Second = 0.0;
    double Third = -3.141592653589793;
    double Fourth = 3.141592653589793;
    double Fifth = -3.141592653589793 / 2.0;
    double Sixth = -3.141592653589793 / 2.0;

    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);
};

// The module positions of the I-V system, as the PV array hands its shade on.
class TivShadeTarget {
public:
    virtual ~TivShadeTarget() = default;
    virtual bool IsValidIndex(int inverter, int string, int module) const = 0;
    virtual void SetModuleShade(int inverter, int string, int module, bool shaded, double shadeRate,
                                int32_t arrayIndex, int32_t cellIndex, int32_t row) = 0;
    // SetModuleShade, in cell order, for each of an array's count cells whose
    // wiring is a valid index.
    virtual void SetCellShades(const Tmodule* cells, int count, int32_t arrayIndex);
};

// Working storage of the shade sampling: reused from call to call, so the
// sampling of a time step allocates nothing once it has run. One per thread.
struct TModuleShadeContext {
    Tplate shadow;   // the shadow piece with the tilt extension undone
    Tplate mapped;   // its view points in array coordinates
    Tplate sampling; // the shadow piece in the module's plane
    // Sample points against the shadow piece, with the angle sum only near
    // its edges.
    TPointInPlate containment;
    // The sample rows of a row of modules, sorted out once against the
    // shadow piece for all its modules.
    TPointInPlate::TGridRows rows;
    // Skips sample points outside the shadow piece's bounding box before the
    // containment test (which would refuse them first thing). Off only to
    // compare with the unpruned sampling.
    bool pruneByBounds = true;
    // The shade factor of each count of shaded samples, under the shade
    // curve (its 101 points, 0 to 100 %) that they were worked out for: a
    // run's curve stays the same from step to step.
    std::array<int32_t, 101> factorCurve{};
    bool factorCurveHeld = false;
    std::array<double, ModuleSampleCellCount + 1> factors{};
    std::array<bool, ModuleSampleCellCount + 1> factorKnown{};
};

// What the preview needs of the project document: the module plates of a
// house's roof-plan module array.
class TPanelHostLookup {
public:
    virtual ~TPanelHostLookup() = default;
    // The module plates (one per used cell, in cell order) and the roof-face
    // index of module array item of the house with the object id; false when
    // there is no such house or item.
    virtual bool GetHostModulePlates(int32_t houseId, int32_t item, std::vector<Tplate>& plates,
                                     int32_t& roofFace) const = 0;
};

class Tpanel : public Tbuttai {
public:
    static constexpr int kMaxModules = 400;
    static constexpr int kMaxRows = 40;

    enum : int32_t {
        kTagBase = 2,
        kTagPlacement = 3,
        kTagModuleType = 4,
        kTagShape = 5,
        kTagCells = 6,
        kTagCounts = 7,
        kTagFreeRows = 8,
        kTagTransmittance = 9,
        kTagReflectedLight = 10,
        kTagTracking = 11,
        kTagArch = 12,
        kTagRoofMaterial = 13,
        kTagColors = 14,
        kTagOldHost = 15,
        kTagPitches = 16,
        kTagModuleRecord = 17,
        kTagHost = 19,
        kTagModuleOrder = 20,
        kTagTrackingSetting = 21,
        kTagTrackingPosX = 22,
        kTagTrackingPosY = 23,
        kTagTrackingBasicPos = 24,
        kTagFreeModuleSum = 25,
        kTagReflectedLightColor = 26,
        kTagTiltExtension = 27,
        kTagRelativeDirection = 28,
        kTagRelativeTilt = 29,
    };

    Tpanel();
    Tpanel(const Tpanel& other);
    Tpanel& operator=(const Tpanel& other) {
        Assign(other);
        return *this;
    }
    ~Tpanel() override;

    // Everything but ModuleCellsVisible, the closures and the cells included.
    void Assign(const Tpanel& source);
    // Defaults; the azimuth-offset closure stays, the database closure is cleared.
    void SetDefault(const TColorSetting* colours);

    // ---- Tbuttai operations ----
    int GetCadType() const override { return 1; }
    // Also ends the wait for the site azimuth after a read (see SetAzimuthOffsetCallback).
    void SetDirection(double degrees) override;
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override;
    // Ignored for an array on a house (the house places it).
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    void Rotate(const TPoint3& pivot) override;
    // 8 x 6 modules of the module "sample_1" of maker "sample", or the
    // database's first module when that one is not in the database.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    int MakePlates(int objectIndex, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    // The pivot height for a tracking array.
    double GetBaseHeight() const override;

    // ---- setters; values outside the accepted range are ignored ----
    // Any finite value, folded into [0, 360].
    void SetTilt(double degrees);
    void SetTiltPitch(double pitch);
    void SetTiltExtension(bool on) { TiltExtension = on; }
    void SetRelativeDirection(double degrees);
    void SetRelativeTilt(double degrees);
    void SetRelativeTiltPitch(double pitch);
    void SetLightTransmittance(double value);
    void SetArrayShape(TArrayShape shape);
    void SetModuleNumberHorizontal(int n);
    void SetModuleNumberVertical(int n);
    void SetRhombusDifference(int d);
    void SetPitchHorizontal(double x);
    void SetPitchVertical(double x);
    void SetRoofMaterialInterval(double x);
    void SetRoofMaterialTilt(double x);
    void SetArchRadius(double r);
    void SetArchTiltStart(double degrees);
    void SetArchTiltEnd(double degrees);
    void SetTrackingType(TTrackingType type);
    void SetTrackingSetting(TTrackingSetting setting);
    void SetTrackingBasicPos(TTrackingPosition position);
    void SetTrackingDetailPosY(double y);
    void SetPlanAzimuth(double degrees);
    // Portrait or landscape; the sizes follow (from the database, else by
    // exchanging width and height).
    void SetModuleOrientation(TModuleOrientation orientation);
    void SetModuleMaker(const std::string& maker);
    void SetModuleModelNumber(const std::string& model);
    // The module of the array's maker and model texts from the database, with
    // its sizes; false (nothing changed) when the database does not have it.
    bool SetModule(const Tpv& database);
    // Installs the site-azimuth closure. A direction read from a record as a
    // plan azimuth is re-derived with the new offset, so that the plan azimuth
    // stays what the record held whichever closure was in place at reading.
    void SetAzimuthOffsetCallback(std::function<double()> callback);

    // ---- queries ----
    int GetModuleCount() const;
    int GetFreeModuleCount() const;
    double GetAzimuthOffset() const;
    double GetPlanAzimuth() const;
    // Surface azimuth, (-180, 180], 0 south, positive west.
    double GetAzimuth() const;
    // Surface tilt, 0..180.
    double GetSurfaceTilt() const;
    bool GetTiltExtension() const { return TiltExtension; }
    double GetRelativeDirection() const { return RelativeDirection; }
    double GetRelativeTilt() const { return RelativeTilt; }
    double GetTiltPitch() const;
    double GetRelativeTiltPitch() const;
    double GetArchRadius() const;
    int32_t GetEnabledOptions() const;
    const std::string& GetModuleMaker() const { return Module.Maker; }
    const std::string& GetModuleModelNumber() const { return Module.Model; }
    double GetTrackingClearance() const;
    bool NeedsTrackingClearance() const;
    double GetCircuitArea(int circuit) const;
    double GetCircuitRowArea(int circuit, int row) const;
    // The relative direction and tilt that give the wanted surface azimuth and tilt.
    std::pair<double, double> GetRelativeAnglesFor(double azimuth, double tilt) const;
    // Surface azimuth and tilt of a tilt extension with these relative angles.
    std::pair<double, double> ComputeExtendedOrientation(double relativeDirection,
                                                         double relativeTilt) const;
    // z at the stored-frame point (x, y) of the plane of the plate's first three
    // world points.
    static double GetPlaneZ(double x, double y, const Tplate& plate);

    // ---- other operations ----
    // Direction + angle; the plan position turned about the centre by -angle.
    void RotateAbout(const TPoint2& centre, double angle);
    void SetOrientationFromPlate(const Tplate& plate);
    void UpdateArraySize();
    void UpdateTrackingHeight();

    // ---- module cells (panelcells.cpp) ----
    using TCells = std::array<Tmodule, kMaxModules>;
    // A cell handed out for writing may come to hold shade marks: see
    // ClearShade.
    Tmodule& Cell(int i) {
        if (i >= writableCells_) {
            writableCells_ = i + 1;
        }
        return cells_[static_cast<std::size_t>(i)];
    }
    const Tmodule& Cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }
    TCells& Cells() {
        writableCells_ = kMaxModules;
        return cells_;
    }
    const TCells& Cells() const { return cells_; }
    // Every cell from first on to its cleared value; cleared cells hold no
    // marks, so they do not count as handed out.
    void ClearCellsFrom(int first);
    void AssignModuleGrid();
    // Wiring from cells stored in the old top-row-first order.
    void ImportWiring(const TCells& cells);
    // Half-module positions of a scattered layout into counts, rows and grid
    // places; false when the modules lie in more than 40 rows.
    bool NormalizeScatteredGrid();
    int ClearWiring();
    int CountWiredModules() const;
    bool HasWiredModules() const { return CountWiredModules() != 0; }

    // ---- plates (panelgeometry.cpp) ----
    int MakePlatesNoColors(int objectIndex) { return MakePlates(objectIndex, nullptr); }
    // One plate per source plate (the module plates of the host's roof plan).
    int MakeRoofPlanPlates(int objectIndex, const TColorSetting* colours,
                           const std::vector<const Tplate*>& sources, int32_t roofFace);
    void MakeOutlinePlate(int objectIndex);
    void MakeRoofMaterialPlates(int objectIndex);
    void MakeArchPlates(int objectIndex);
    void ApplyTiltExtension(Tplate* plates, int count) const;
    void UndoTiltExtension(Tplate& plate) const;
    // The tracking offsets of the outline: from array coordinates (x, u, h)
    // and back, for a point of the un-tilted plane relative to the pivot.
    void ApplyTrackingOffsetBasic(double& x, double y, double& u, double& h) const;
    void ApplyTrackingOffsetMeter(double& x, double y, double& u, double& h) const;
    void ApplyTrackingOffsetLegacy(double& x) const;
    void RemoveTrackingOffsetBasic(double& x, double& y) const;
    void RemoveTrackingOffsetMeter(double& x, double& y) const;
    void RemoveTrackingOffsetLegacy(double& x) const;
    // Array coordinates (x, y) to a world point in the stored frame.
    TPoint3 PlacePoint(double x, double u, double h) const;
    // The plates are one per module (roof material, arch, scattered, or copied
    // from a roof plan), not the outline of the whole array.
    bool HasModulePlates() const;

    // ---- shade (panelshade.cpp) ----
    void ClearShade();
    // Marks the cells the shadow plate covers in mode 0 (centre point), 1 or 3
    // (sample grid); other modes mark nothing.
    void ApplyShadowPlate(const Tplate& shadow, int mode);
    void ApplyShadowPlate(const Tplate& shadow, int mode, TModuleShadeContext& context);
    void ApplyShadowToModulePlates(const Tplate& shadow, int mode, TModuleShadeContext& context);
    void ApplyShadowToOutline(const Tplate& shadow, int mode, TModuleShadeContext& context);
    // Returns the module count.
    int PassShadeToIV(TivShadeTarget& system, int32_t arrayIndex) const;

    // ---- record (panelrecord.cpp) ----
    int32_t Write(HBINFILE file) const;
    // A damaged record (a length beyond the file, counts beyond 40 rows or 400
    // modules) changes nothing and sets the file's error flag.
    TReadResult Read(HBINFILE file, const Tpv& database);
    // The untagged record of early documents. False, nothing changed and the
    // file's error flag set, for a damaged record.
    bool ReadOldRecord(HBINFILE file, const Tpv& database,
                       const TOldModuleListReader& oldLists = {});
    void SetModuleFromOldIndex(int makerIndex, int modelIndex,
                               const TOldModuleListReader& oldLists);

    // ---- drawing (paneldraw.cpp) ----
    void DrawModuleFrames(TCanvas& canvas, double sx, double ox, double sy, double oy,
                          const TColorSetting* colours) const;
    void DrawModuleColors(TCanvas& canvas, double sx, double ox, double sy, double oy,
                          bool byCircuit) const;
    void DrawPreview(TCanvas& canvas, int left, int top, int right, int bottom,
                     const TColorSetting& colours, const TPanelHostLookup* document,
                     bool stretch) const;

    // ---- fields, in declaration order ----
    TArrayShape ArrayShape = PANEL_KUKEI;
    double ArchRadius = 0.0;
    double ArchTiltStart = 0.0;
    double ArchTiltEnd = 90.0;
    double Tilt = 0.0;
    bool TiltExtension = false;
    double RelativeDirection = 0.0;
    double RelativeTilt = 0.0;
    double LightTransmittance = 1.0;
    int32_t ModuleNumberHorizontal = 0;
    int32_t ModuleNumberVertical = 0;
    TModuleOrientation ModuleOrientation = YOKO;
    double PitchHorizontal = 0.0;
    double PitchVertical = 0.0;
    int32_t RhombusDifference = 0;
    double RoofMaterialInterval = 0.1;
    double RoofMaterialTilt = 0.0;
    TTrackingType TrackingType = PANEL_TUIBI_NASI;
    TTrackingSetting TrackingSetting = tsBasic;
    TTrackingPosition TrackingBasicPos = tpCenter;
    double TrackingDetailPosY = 0.0;
    int32_t ScatteredModuleCount = 0;
    // Not owned: they point into the object container that installed them.
    std::function<double()> AzimuthOffsetCallback;
    TModuleDatabaseCallback ModuleDatabaseCallback;
    TPoint2 Position{0.0, 0.0}; // y stored negated
    double ArrayWidth = 0.0;
    double ArrayDepth = 0.0;
    Tpvmodule Module;

private:
    TCells cells_;
    // One past the last cell ever handed out for writing (or copied from
    // another array's such cells): the cells above it hold no shade marks.
    int writableCells_ = 0;

public:
    double ModuleWidth = 0.0;  // along a row
    double ModuleHeight = 0.0; // up the slope
    int32_t FreeRowCount = 0;
    // Entry 0 is the top row.
    std::array<int32_t, kMaxRows> FreeRowModules{};
    TFreeJustification FreeArrayJustification = PANEL_CENTER;
    TModuleOrder FreeArrayModuleOrder = moTop;
    TRhombusDirection RhombusDirection = rdLeft;
    TTrackingLimits TrackingLimits;
    double TrackingDetailPosX = 0.0;
    bool ReflectedLightVisible = false;
    bool ArchChecked = false;
    bool RoofMaterialChecked = false;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;
    TColor ColorOfFrame = 0;
    TColor ColorReflectedLight = 0x00FFFF;
    int32_t HostKind = -1; // 4 = house
    int32_t HostId = -1;   // -1 = free-standing
    int32_t HostItem = -1;
    bool ModuleCellsVisible = true;

    // ---- working values of the electrical calculation ----
    // Written by every calculation that needs them (the plane-of-array
    // irradiance of the moment, the module temperatures) and read by the
    // operating-point solvers. Never stored and not copied by Assign.
    // Irradiance as a ratio of 1 kW/m2, temperatures in degC.
    // Arched arrays get their irradiance row by row.
    bool PerRowIrradiance() const { return ArchChecked; }
    double PlaneGlobal = 0.0;
    double PlaneDirect = 0.0;
    double PlaneDiffuse = 0.0;
    double PlaneReflected = 0.0;
    // One entry per arch row.
    std::vector<double> RowGlobal;
    std::vector<double> RowDirect;
    std::vector<double> RowDiffuse;
    std::vector<double> RowReflected;
    double ModuleTemperature = 25.0;
    std::vector<double> RowTemperatures;

private:
    // Layout quantities of the geometry and the shade mapping.
    double CellWidth() const { return ModuleWidth + PitchHorizontal; }
    double CellDepth() const { return ModuleHeight + PitchVertical; }
    double RhombusShift() const;
    // Modules of row r counted from the bottom of the free-row shape.
    int FreeRowFromBottom(int r) const;
    int LongestFreeRow() const;
    // Width, depth and left edge of the layout's bounding rectangle.
    void GetLayoutBounds(double& width, double& depth, double& left) const;
    // The tracking offset of the outline applies (forward and inverse alike).
    bool UsesTrackingOffset() const;
    // The tracking shift of the per-module plates along the rows.
    double ModulePlateTrackingShift(bool arch) const;
    void ColourPlates(const TColorSetting* colours);
    void FinishPlates(const TColorSetting* colours);

    // Set while the direction is the one a record's plan azimuth gave.
    bool planAzimuthPending_ = false;
    double storedPlanAzimuth_ = 0.0;
};

// The preview scales (sx, sy) that fit an extent into two thirds of the
// rectangle's width; one scale for both axes unless stretched. y is flipped.
std::pair<double, double> FitPreviewScale(double maxX, double minX, double maxY, double minY,
                                          bool stretch, int left, int top, int right, int bottom);
