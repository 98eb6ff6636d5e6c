#pragma once
// A tower (kind 6): a pole, pylon or stack modelled as a regular polygon of 3
// to 10 sides around its position, extruded upwards as a pyramid, a prism or a
// frustum. It has no bottom face.

#include "core/color.h"
#include "model/buttai.h"
#include "model/hanshamoni.h"

#include <cstdint>

enum TTettoShape : int32_t {
    tsSUI = 0, // pyramid (cone)
    tsCHU = 1, // prism (cylinder)
    tsDAI = 2, // frustum
};

class Ttetto : public Tbuttai {
public:
    enum : int32_t {
        kTagBase = 2,
        kTagSize = 3,
        kTagShape = 4,
        kTagColors = 5,
        kTagMonitors = 6,
    };
    static constexpr uint32_t kMinSides = 3;
    static constexpr uint32_t kMaxSides = 10;

    Ttetto();
    Ttetto(const Ttetto& other);
    Ttetto& operator=(const Ttetto& other) {
        Assign(other);
        return *this;
    }
    ~Ttetto() override;

    void Assign(const Ttetto& source);

    int GetCadType() const override { return 6; }
    // The full assignment from a tower, the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    double GetTopHeight() const override { return Z + Height; }
    // A pentagonal prism 10 m high of radius 2 m.
    void SetDefaultShape() override;
    void SetDefaultColor(const TColorSetting* colours) override;
    // No plates for invalid geometry: sides outside 3..10, a radius at or below
    // 0.0004 where it is needed, a frustum whose radii sum to 0.0008 or less, a
    // height not above 0.
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    std::string GetDefaultName() const override;
    void SetReflectionCheckEnabled(bool enabled) override { ReflectionCheckEnabled = enabled; }

    // Out-of-range values are ignored: sides outside 3..10, heights and radii
    // below 0.01, a negative upper radius.
    void SetKakusu(uint32_t n);
    void SetHeight(double h);
    void SetRadius(double r);
    void SetUpperRadius(double r);

    // The current record; returns the bytes written. Monitors are written in
    // their section when there are any.
    int32_t Write(HBINFILE file) const;
    // A damaged record changes nothing and sets the file's error flag.
    TReadResult Read(HBINFILE file);
    // The 16-bit tagged record of documents before version 9. A tag it does
    // not know is left to the caller (the file is put back before it). False
    // when the file ends inside the record (the error flag is set).
    bool ReadOld(HBINFILE file);
    // The untagged record of the oldest documents.
    bool ReadOldest(HBINFILE file);

    // ---- fields, in declaration order ----
    uint32_t Kakusu = 0;
    double Height = 0.0;
    double Radius = 0.0;
    double UpperRadius = 0.0;
    TTettoShape TettoShape = tsCHU;
    TColor ColorMain = 0;
    TColor ColorMainShade = 0;
    TCheckAreas Monitors;
};
