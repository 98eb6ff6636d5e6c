#pragma once
// An observation point on the site with a far-horizon profile of its own (kind
// 15), drawn as a small three-sided funnel standing on its point. Buildings and
// trees can adjust their height to reach its horizon.

#include "core/color.h"
#include "model/buttai.h"
#include "model/horizon.h"
#include "model/skylinetarget.h"

class TSkyline : public Tbuttai {
public:
    enum : int32_t {
        kTagPosition = 2,
        kTagName = 3,
        kTagColor = 4,
        kTagHorizon = 5,
    };
    static constexpr TColor kDefaultColor = 0xFFFFFF;
    static constexpr double kFunnelSize = 2.0;

    TSkyline();
    TSkyline(const TSkyline& other);
    TSkyline& operator=(const TSkyline& other) {
        Assign(other);
        return *this;
    }
    ~TSkyline() override;

    void Assign(const TSkyline& source);
    int GetCadType() const override { return 15; }
    Tbuttai& Assign(const Tbuttai* source) override;
    void SetDefaultShape() override;
    // Three plates, not turned by the direction; only their shade colour is set.
    int MakePlates(int objectIndex, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;

    // The target's height for the skyline's position and horizon.
    double CalcRequiredTop(Skyline::TCalcTarget& target) const;

    // Position, name (at most 20 bytes), colour and horizon; the direction,
    // group, id and reflection flag are not stored. A damaged record changes
    // nothing and sets the file's error flag.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    THorizon Horizon;
    TColor ColorMain = kDefaultColor;
};
