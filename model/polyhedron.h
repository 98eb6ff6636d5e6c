#pragma once
// A regular solid standing on the site as a shading obstacle (kind 9): one of
// seven shapes, sized by the radius of its circumscribed sphere, resting with
// its bottom vertex or face on its base height. The bottom face is never made
// into a plate. The sun is drawn as one of these solids.

#include "core/color.h"
#include "model/buttai.h"
#include "model/hanshamoni.h"

#include <cstdint>

enum TPolyPattern : int32_t {
    PTN_4 = 0,      // tetrahedron
    PTN_6 = 1,      // cube
    PTN_8 = 2,      // octahedron
    PTN_12 = 3,     // dodecahedron
    PTN_20 = 4,     // icosahedron
    PTN_SOCCER = 5, // truncated icosahedron
    PTN_GLOBE = 6,  // latitude-longitude sphere
};

// A stored pattern number as a pattern: a damaged record's value outside the
// seven shapes becomes the nearest one, so the object keeps its faces and its
// dialog a chosen shape.
TPolyPattern ClampedPolyPattern(int32_t stored);

class Tpolyhedron : public Tbuttai {
public:
    enum : int32_t {
        kTagBase = 2,
        kTagRadius = 3,
        kTagPattern = 4,
        kTagColors = 5,
        kTagMonitors = 6,
    };

    Tpolyhedron();
    Tpolyhedron(const Tpolyhedron& other);
    Tpolyhedron& operator=(const Tpolyhedron& other) {
        Assign(other);
        return *this;
    }
    ~Tpolyhedron() override;

    // The whole object.
    void Assign(const Tpolyhedron& source);

    int GetCadType() const override { return 9; }
    // The full assignment from a polyhedron (or a sun), the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override;
    void SetPosition(const TPoint3& p) override;
    TPoint3 GetPosition() const override;
    // Radius 5 m, truncated icosahedron.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    int MakePlates(int objectIndex, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    void SetReflectionCheckEnabled(bool enabled) override;

    // Height of the centre above the base for the current pattern and radius.
    double GetCenterOffset() const;
    double GetCenterHeight() const;
    // Ignored for h <= 0; moves the base, which never goes below 0.
    void SetCenterHeight(double h);
    // Ignored below 0.01 m. Keeps the base with BaseFixChecked, else the centre
    // while the new centre offset allows it.
    void SetRadius(double r);

    int32_t Write(HBINFILE file) const;
    // A damaged record (a length beyond the file) changes nothing and sets the
    // file's error flag.
    TReadResult Read(HBINFILE file);
    // The untagged record of older documents. False when the file ends inside
    // a field (the file's error flag is set; what was read stays).
    bool ReadOld(HBINFILE file);

    double Radius = 0.0;
    TPolyPattern PolyPattern = PTN_4;
    bool BaseFixChecked = true;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;
    // The reflection monitors on the object, in order; the document keeps them
    // only here, so they are written in their section when there are any.
    TCheckAreas Monitors;

private:
    void MakeTetrahedron(double c, double r);
    void MakeCube(double c, double r);
    void MakeOctahedron(double c, double r);
    void MakeDodecahedron(double c, double r);
    void MakeIcosahedron(double c, double r, bool truncate);
    void MakeTruncatedIcosahedron(double c, double r);
    void MakeGlobe(double c, double r);

    // Plate i gets n points.
    Tplate& PreparePlate(int i, int n);
    // rho at theta, h.
    TPoint3 Around(double rho, double theta, double h) const;
};
