#pragma once
// A roof of a plan (plan-item kind 0): a closed outline on the plan, in
// metres, clockwise, with a roof number (-1 until an outline was accepted),
// and the roof faces that the house or building hands in. The faces are not
// stored: the owner rebuilds them after reading.

#include "core/point.h"
#include "geometry/plate.h"
#include "roofplan/planitem.h"
#include "roofplan/planview.h"
#include "roofplan/yanemen.h"

#include <memory>
#include <string>
#include <vector>

class TDvkCanvas;

class TYane : public TPlanItem {
public:
    int32_t roof_no = -1; // the placement number
    // The name the roof goes by where the plan is not a house's (a site's or
    // a section's outline); empty: the string table's roof name. Not stored.
    std::string display_name;
    // Only its view points are used: the outline's vertices (x, y).
    Tplate outline;

    TYane() { Clear(); }
    TYane(const TYane& other);
    TYane& operator=(const TYane& other);
    ~TYane() override;

    void Clear() override;
    TPlanItem& Assign(const TPlanItem* other) override;
    // Tags 2 (roof number) and 3 (the outline), then 1. The faces are dropped.
    bool Read(HBINFILE file) override;
    int32_t Write(HBINFILE file) const override;
    std::string GetName() const override;
    int GetKind() const override { return kPlanItemYane; }

    const Tplate& GetOutline() const { return outline; }
    // n new faces without plates, numbered 0..n-1, in place of the old ones.
    void SetYanemenCount(int n);
    int GetYanemenCount() const { return static_cast<int>(faces_.size()); }
    // Null when there is no face i.
    TYanemen* GetYanemen(int i);
    const TYanemen* GetYanemen(int i) const;
    // Takes a closed outline (the last point repeats the first): made
    // clockwise, redundant points removed. False, roof number -1 and an empty
    // list when under 4 points, under 3 vertices remain or the outline crosses
    // itself; else roof number 0 and the list rewritten as the stored outline,
    // closed. The faces are not touched.
    bool SetOutline(std::vector<TPoint2>& points);
    // The number of the first face whose outline holds the plan point, or -1.
    int FindYanemenAt(double x, double y) const;
    // The roof on the plan canvas: outline, per-item dimensions, faces, their
    // installable areas and obstacles, and when drawn selected (or selected)
    // the outline's vertices and the house's markers (its centre and those of
    // its sub-roofs, none when not given).
    void Draw(TDvkCanvas& canvas, const TPlanView& view, bool drawSelected,
              const std::vector<TPoint2>* houseMarkers) const;

private:
    void CopyFrom(const TYane& other);

    std::vector<std::unique_ptr<TYanemen>> faces_;
};
