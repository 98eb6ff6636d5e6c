#pragma once
// A free shape (kind 5): one flat outline standing on the site, turned to an
// azimuth and tilted up from the ground: a custom polygon of up to 30 points,
// a disc (the parabola antenna), a rectangle, or one of the two preset
// silhouettes of older documents. With ThreeD the outline is doubled into a
// cross of two perpendicular faces. A reflection screen casts no shadow and
// shows its main colour on both sides.
//
// Position and angles are the fields below, not the base part's: OriginY is
// the user y negated, DirectionAngle the azimuth negated and TiltAngle 90
// minus the tilt, so the constructor's 0 stands upright.

#include "core/color.h"
#include "core/point.h"
#include "model/buttai.h"

#include <array>
#include <cstdint>

enum TFreeShapeType : int32_t {
    FREE_CUSTOM = 0,
    FREE_PARABOLA = 1,
    FREE_PRESET7 = 2,  // older documents only
    FREE_PRESET17 = 3, // older documents only
    FREE_RECTANGLE = 4,
};

class Tfree : public Tbuttai {
public:
    // Tags of the current record.
    enum : int32_t {
        kTagBase = 2,
        kTagOrigin = 3,
        kTagAngles = 4,
        kTagOutline = 5,
        kTagThreeD = 6,
        kTagShape = 7,
        kTagColors = 8,
        kTagPreset = 9,
        kTagRefScreen = 10,
        kTagSpare = 11,
        kTagSize = 12,
    };
    static constexpr int kMaxPoints = 30;
    // An outline entry not in use.
    static constexpr double kUnset = 30000.0;
    static constexpr float kMinRadius = 0.2f;
    static constexpr float kMaxRadius = 5000.0f;

    Tfree();
    Tfree(const Tfree& other);
    Tfree& operator=(const Tfree& other) {
        Assign(other);
        return *this;
    }
    ~Tfree() override;

    // The whole object: the base part (plates included), then every field.
    void Assign(const Tfree& source);

    int GetCadType() const override { return 5; }
    // Values outside -1000..1000 are ignored; DirectionAngle becomes the value
    // folded into (-360, 360).
    void SetDirection(double degrees) override;
    // DirectionAngle, the stored form.
    double& GetDirection() override { return DirectionAngle; }
    Tbuttai& Assign(const Tbuttai* source) override;
    // The base height plus the shape's height cut to whole metres.
    double GetTopHeight() const override;
    // User frame; a negative z is stored as 0.
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    // An 11-point silhouette, three-dimensional; the shape kind, origin and
    // angles stay.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    // None for a degenerate shape; else 1 plate, or 3 with ThreeD.
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    void SetReflectionCheckEnabled(bool enabled) override { ReflectionCheckEnabled = enabled; }
    bool IsReflectionScreen() const override { return RefScreen; }

    // The azimuth shown (-DirectionAngle); SetAzimuth folds it into [-360, 360].
    double GetAzimuth() const { return -DirectionAngle; }
    void SetAzimuth(double azimuth);
    // The tilt shown (90 - TiltAngle); SetTilt folds it into [-180, 180].
    double GetTilt() const { return 90.0 - TiltAngle; }
    void SetTilt(double tilt);
    // Taken within 0.2..5000; afterwards a radius below 0.2 or still unset
    // becomes 0.2.
    void SetRadius(float radius);
    float GetRadius() const { return Radius; }
    double GetWidth() const { return Width; }
    void SetWidth(double width) { Width = width; }
    double GetLength() const { return Length; }
    void SetLength(double length) { Length = length; }
    int32_t GetShapeType() const { return ShapeType; }
    void SetShapeType(int32_t type) { ShapeType = type; }
    bool GetRefScreenChecked() const { return RefScreen; }
    void SetRefScreenChecked(bool checked) { RefScreen = checked; }
    // False for a reflection screen.
    bool CastsShadow() const { return !RefScreen; }

    // The shape's outline in its own plane (x across, y up the face): what
    // plate 0 is made of.
    std::vector<TPoint3> LocalOutline() const;
    // A local point placed into the world (stored y).
    TPoint3 PlaceLocalPoint(const TPoint3& local) const;

    // The antenna of an old house or building as a free shape; the sums are
    // taken in single precision as the old records held them.
    void InitLegacyAntenna(bool parabola, float x1, float y1, float x2, float y2, float z1,
                           float radius, float z2, float z3, float azimuth, int index);

    // ---- records (freerecord.cpp) ----
    // The current record; returns the bytes written.
    int32_t Write(HBINFILE file) const;
    // The current record; sections are passed over by their lengths. A damaged
    // record (a length beyond the file) changes nothing and sets the file's
    // error flag.
    TReadResult Read(HBINFILE file);
    // The code layout of documents before version 9; documentVersion is the
    // version of the document being read (it decides what code 11 holds). The
    // first code it does not know ends the record. False when the file ends
    // inside an item (the error flag is set; what was read stays).
    bool ReadOld(HBINFILE file, int documentVersion);

    // ---- fields, in declaration order ----
    double DirectionAngle = 0.0;
    double TiltAngle = 0.0;
    float Radius = 0.5f;
    double Width = 10.0;
    double Length = 10.0;
    int32_t ShapeType = FREE_CUSTOM;
    bool RefScreen = false;
    std::array<TPoint2, kMaxPoints> Outline;
    int32_t PointCount = 0;
    double OriginX = 0.0;
    double OriginY = 0.0;
    bool ThreeD = false;
    double PresetHeight = 10.0;
    double PresetCrownBase = 2.5;
    double PresetHalfWidth = 2.5;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;

private:
    // Every outline entry from the index on unset.
    void ClearOutlineFrom(int first);
    // Plate i with the local points placed into the world.
    void PlacePlate(int i, const std::vector<TPoint3>& local);
};
