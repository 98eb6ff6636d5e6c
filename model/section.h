#pragma once
// A PV installation section (kind 16): a flat area on the ground that holds PV
// arrays, drawn as one ground plate. Its outline is its own point list or, with
// plan input on (the default), the outline of the first roof of its roof plan.
// It is placed by its position and turned counter-clockwise by its direction;
// it always lies at z = 0 and never takes part in the collision test.

#include "core/color.h"
#include "core/point.h"
#include "geometry/plate.h"
#include "model/buttai.h"
#include "model/fusezu.h"

#include <vector>

namespace Cad {

class TSection : public Tbuttai {
public:
    enum : int32_t {
        kTagBase = 2,
        kTagOutline = 3,
        kTagColor = 4,
        kTagPlanInput = 5,
        kTagPlan = 6,
    };

    TSection();
    TSection(const TSection& other);
    TSection& operator=(const TSection& other) {
        CopyFrom(other);
        return *this;
    }
    ~TSection() override;

    void CopyFrom(const TSection& source);

    int GetCadType() const override { return 16; }
    // The full copy from a section, the base part otherwise.
    Tbuttai& Assign(const Tbuttai* source) override;
    // A section always lies on the ground: z is dropped.
    void SetPosition(const TPoint3& p) override;
    // A 10 m square at the origin.
    void SetDefaultShape() override;
    // One plate: the ground plate in the section's colour.
    int MakePlates(int index, const TColorSetting* colours) override;
    void DrawName(const TNameLabelView& view) const override;
    // The program's text Items/Section, without a number.
    std::string GetDefaultName() const override;
    virtual void ClampToGround();

    Tplate GetPlate() const;

    TPoint2 GetPoint(int i) const { return Outline[static_cast<std::size_t>(i)]; }
    void AddPoint(const TPoint2& p) { Outline.push_back(p); }
    void ClearPoints() { Outline.clear(); }
    int GetPointCount() const { return static_cast<int>(Outline.size()); }

    TColor GetColorMain() const { return ColorMain; }
    void SetColorMain(TColor colour) { ColorMain = colour; }
    bool IsPlanInput() const { return PlanInput; }
    void SetPlanInput(bool planInput) { PlanInput = planInput; }
    TFusezu& GetPlan() { return Plan; }
    const TFusezu& GetPlan() const { return Plan; }
    void SetPlan(const TFusezu& plan) { Plan = plan; }

    // The section colour of a freshly constructed colour scheme.
    static TColor DefaultColor();

    // The section record. A damaged record changes nothing and sets the file's
    // error flag.
    int32_t Write(HBINFILE file) const;
    TReadResult Read(HBINFILE file);

    // ---- fields, in declaration order ----
    std::vector<TPoint2> Outline;
    TColor ColorMain;
    bool PlanInput = true;
    TFusezu Plan;

private:
    bool ReadTag(HBINFILE file, int32_t tag, int32_t length);
};

} // namespace Cad
