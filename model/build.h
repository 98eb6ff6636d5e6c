#pragma once
// A building (kind 0): a vertical prism over an outline of 3 to 10 vertices,
// with a flat top at Height above the base height, one wall per outline edge
// and, with the parapet on, a parapet wall on every edge whose flag is set.
// Every building owns a roof plan; with the plan flag set its outline comes
// from the plan's first roof instead of the vertex list.
//
// Vertices and the base point are stored as every object stores its points:
// plan coordinates with y negated, absolute (not relative to the base point).

#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"
#include "model/fusezu.h"
#include "model/hanshamoni.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A rooftop block of an old document; the document loader turns each into a
// building of its own (InitRoofBlock).
struct TLegacyRoofBlock {
    std::string name;
    std::array<double, 4> xs{}; // corners relative to vertex 0
    std::array<double, 4> ys{};
    float height = 0.0f;
    bool nameVisible = false;
};

// The antenna of an old document's building; the loader makes a free shape of it.
struct TLegacyAntenna {
    bool present = false;
    float x = 0.0f; // offsets from vertex 0
    float y = 0.0f;
    float size = 0.0f;
    float height = 0.0f;
    float direction = 0.0f; // degrees
    int32_t spare = 0;
};

class Tbuild : public Tbuttai {
public:
    enum : int32_t {
        kTagReserved = 0,
        kTagBase = 2,
        kTagVertices = 3,
        kTagBasePoint = 4,
        kTagParapet = 5,
        kTagIdPlan = 6,
        kTagPlan = 7,
        kTagColors = 8,
        kTagMonitors = 9,
    };
    static constexpr int kMaxVertices = 10;
    static constexpr int kMaxLegacyBlocks = 3;
    // Marks an unused vertex slot and an unset base point.
    static constexpr double kUnset = 30000.0;
    static constexpr double kMinHeight = 0.01;

    Tbuild();
    Tbuild(const Tbuild& other);
    Tbuild& operator=(const Tbuild& other) {
        Assign(other);
        return *this;
    }
    ~Tbuild() override;

    // Everything but the reserved word, the plan-derived plates and the legacy data.
    void Assign(const Tbuild& source);

    int GetCadType() const override { return 0; }
    // The full assignment from a building, the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override;
    // Moves the base point and every used vertex; a negative z becomes 0.
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    // An 8 m square, 20 m high, with its base point at the origin.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    bool CanAdjustHeight() const override { return true; }
    // Raises or lowers the top onto the skyline's horizon; setting is the
    // site azimuth in radians. Throws Skyline::TExceptionUnderHeight, leaving
    // the building as it is, when the height left above the base (and the
    // parapet) is below the least building height; the altitude calculation's
    // own exceptions pass through.
    void AdjustHeight(const TSkyline* skyline, const double* setting) override;
    void SetReflectionCheckEnabled(bool enabled) override { ReflectionCheckEnabled = enabled; }

    // Back to the defaults with the scheme's colours; the group number and the
    // reflection-check flag are kept, the roof plan's items too.
    void Reset(const TColorSetting* colours);

    // False, and the height kept, below kMinHeight.
    bool SetHeight(double h);
    // The outline and the one flat roof face from the plan's first roof
    // (buildplan.cpp); false, nothing changed, without a roof of at least
    // three vertices that does not cross itself.
    bool MakeFromRoofPlan();
    // Negative heights are ignored.
    void SetParapetHeight(double h);

    // The outline as the user sees it (y up): from the plan's first roof in
    // plan mode, else from the vertex list. A vertex outside it is the unset
    // point (kUnset, kUnset).
    int GetOutlineCount() const;
    TPoint2 GetOutlineVertex(int i) const;
    // The height of the top below a given roof top: less the parapet when on.
    double HeightAboveBase(double top) const;

    // ---- records ----
    // The current record; returns the bytes written. Monitors are written in
    // their section when there are any.
    int32_t Write(HBINFILE file) const;
    // Into a building made by the default constructor, with the document's
    // colour scheme. A damaged record changes nothing and sets the file's
    // error flag.
    TReadResult Read(HBINFILE file, const TColorSetting* colours);
    // The untagged record of older documents (16-bit tags, 32-bit floats);
    // documentVersion is the version of the document being read. False when
    // the record is damaged (the file's error flag is set).
    bool ReadOld(HBINFILE file, int documentVersion);

    // Legacy conversion of old documents' verandas, bay windows and rooftop
    // blocks into buildings of their own.
    void InitVeranda(float a, float b, float height, float c, float d, float e, float base,
                     int32_t index);
    void InitBayWindow(float a, float b, float c, float d, float e, float f, float g, float h,
                       float l, int32_t m, int32_t index);
    void InitRoofBlock(const double xs[4], const double ys[4], float height, bool nameVisible,
                       const std::string& name, double level, double z, const TPoint2& origin);

    // ---- fields, in declaration order ----
    double Height = 20.0;
    double ParapetHeight = 1.2;
    std::array<TPoint2, kMaxVertices> Vertices;
    TPoint2 BasePoint{kUnset, kUnset};
    int32_t VertexCount = 0;
    bool ParapetChecked = false;
    std::array<bool, kMaxVertices> EdgeParapet;
    int32_t ParapetPlateCount = 0;
    TColor ColorSub = 0;
    TColor ColorSubShade = 0;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;
    int32_t Reserved = 0;
    TFusezu Plan;
    bool PlanChecked = false;
    int32_t LegacyBlockCount = 0;
    std::array<TLegacyRoofBlock, kMaxLegacyBlocks> LegacyBlocks;
    TLegacyAntenna LegacyAntenna;
    TCheckAreas Monitors;

private:
    // Every vertex slot unset.
    void ClearVertices();
    // Puts an unset base point on the smallest x and y of all vertex slots.
    void RepairBasePoint();
    int MakeOutlinePlates(int index);
    void RotatePlates();
    void ApplyColors(const TColorSetting* colours);
};
