// Racks on a flat face: the whole face filled on the rack grid, or the
// rectangle that the user drags, as a new rack group or continuing one. The
// rack grid is axis-parallel in the frame turned by the rack direction; the
// face's plates are turned into it on copies, and the rack positions turned
// back.

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/layoutscan.h"
#include "roofplan/mdlsetparam.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {
namespace yanemenracks_detail {

// What every rack of one group shares.
struct TRackValues {
    std::string maker;
    std::string kata;
    double mdl_xw = 0.0;
    double mdl_yw = 0.0;
    double pitch_LR = 0.0;
    double pitch_UD = 0.0;
    int32_t mdl_hoko = 1;
    double ksha = 0.0;
    double muki = 0.0;
    double Z0 = 0.0;
    double spacingA = 0.0;
    double spacingB = 0.0;
    int32_t keijo_LR = 0;
    int32_t keijo_UD = 0;

    double Width() const { return keijo_LR * (mdl_xw + pitch_LR); }
    double Depth() const { return LayoutRackDepth(keijo_UD, mdl_yw + pitch_UD, ksha); }
    double Theta() const { return muki * std::numbers::pi / 180.0; }
    // Spacing is origin to origin: a spacing below the rack's own extent
    // (a plan stored before it was checked) becomes that extent, so racks
    // never overlap in a row or between rows.
    void FitSpacing() {
        spacingA = LayoutRackSpacing(spacingA, Width());
        spacingB = LayoutRackSpacing(spacingB, Depth());
    }
};

// The values that the layout parameters and an array name alike; the spacing
// is left to the caller.
template <class Source> TRackValues AlikeValuesOf(const Source& source) {
    TRackValues v;
    v.maker = source.maker;
    v.kata = source.kata;
    v.mdl_xw = source.mdl_xw;
    v.mdl_yw = source.mdl_yw;
    v.pitch_LR = source.pitch_LR;
    v.pitch_UD = source.pitch_UD;
    v.mdl_hoko = source.mdl_hoko;
    v.ksha = source.ksha;
    v.muki = source.muki;
    v.Z0 = source.Z0;
    v.keijo_LR = source.keijo_LR;
    v.keijo_UD = source.keijo_UD;
    return v;
}

TRackValues ValuesOf(const Tmdl_set_param& params) {
    TRackValues v = AlikeValuesOf(params);
    v.spacingA = params.p_pitch_LR;
    v.spacingB = params.p_pitch_UD;
    v.FitSpacing();
    return v;
}

TRackValues ValuesOf(const TF_Panel& rack) {
    TRackValues v = AlikeValuesOf(rack);
    v.spacingA = rack.p_pitch.x;
    v.spacingB = rack.p_pitch.y;
    v.FitSpacing();
    return v;
}

// One above the largest group number of the plan's arrays; 0 without groups.
int32_t NextGroupNumber(const TFusezu& plan) {
    int32_t group = 0;
    for (const TF_Panel* panel : plan.GetPanelList()) {
        if (panel->group_no >= group) {
            group = panel->group_no + 1;
        }
    }
    return group;
}

// Copies of the face's plates turned into the rack frame.
struct TTurnedPlates {
    Tplate bounds;
    std::vector<Tplate> areas;
    std::vector<Tplate> obstacles;

    void Turn(double theta) {
        bounds.RotateViewInPlane(theta, 0.0, 0.0);
        for (Tplate& area : areas) {
            area.RotateViewInPlane(theta, 0.0, 0.0);
        }
        for (Tplate& obstacle : obstacles) {
            obstacle.RotateViewInPlane(theta, 0.0, 0.0);
        }
    }
};

TPoint2 Turned(TPoint2 p, double angle) {
    p.Rotate(angle);
    return p;
}

std::unique_ptr<TF_Panel> NewRack(const TRackValues& v, TPoint2 position, TPoint2 anchor,
                                  int32_t corner, const TPanelFace& face, int32_t group) {
    auto rack = std::make_unique<TF_Panel>(-1);
    rack->maker = v.maker;
    rack->kata = v.kata;
    rack->mdl_xw = v.mdl_xw;
    rack->mdl_yw = v.mdl_yw;
    rack->pitch_LR = v.pitch_LR;
    rack->pitch_UD = v.pitch_UD;
    rack->mdl_hoko = v.mdl_hoko;
    rack->ksha = v.ksha;
    rack->muki = v.muki;
    rack->group_muki = v.muki;
    rack->Z0 = v.Z0;
    rack->p_pitch.Set(v.spacingA, v.spacingB);
    rack->keijo_LR = v.keijo_LR;
    rack->keijo_UD = v.keijo_UD;
    rack->group_origin = anchor;
    rack->group_corner = corner;
    rack->Place(position, 0, 0, face, true, 1, group);
    return rack;
}

// The grid position s + k a next to f from which a fill continues: running
// left the last at or left of f, running right the first at or right of it.
double ContinueGrid(double s, double f, double a, bool runningLeft) {
    // Started next to the answer, so that each loop takes a step or two; an
    // anchor absurdly far away (a damaged record) leaves a start far from
    // the drag, where nothing is filled.
    constexpr int kMaxSteps = 8;
    const double estimate = std::floor((f - s) / a);
    int64_t k =
        std::isfinite(estimate) ? static_cast<int64_t>(std::clamp(estimate, -1e12, 1e12)) : 0;
    const auto at = [&](int64_t i) { return LayoutPosition(s, i, a); };
    int steps = 0;
    if (runningLeft) {
        for (steps = 0; steps < kMaxSteps && at(k) < f - a + kLayoutEps; ++steps) {
            ++k;
        }
        for (steps = 0; steps < kMaxSteps && f + kLayoutEps < at(k); ++steps) {
            --k;
        }
    } else {
        for (steps = 0; steps < kMaxSteps && f + a - kLayoutEps < at(k); ++steps) {
            --k;
        }
        for (steps = 0; steps < kMaxSteps && at(k) < f - kLayoutEps; ++steps) {
            ++k;
        }
    }
    return at(k);
}

} // namespace yanemenracks_detail
} // namespace

std::vector<std::unique_ptr<TF_Panel>> TYanemen::AutoLayoutRacks(const TFusezu& plan,
                                                                 TLayoutSearch search) const {
    using namespace yanemenracks_detail;
    std::vector<std::unique_ptr<TF_Panel>> racks;
    if (!plane_plate) {
        return racks;
    }
    const Tmdl_set_param& params = plan.mdl_set_param;
    const TRackValues values = ValuesOf(params);
    const TLayoutGrid grid = LayoutGridOf(params, true);
    if (grid.c < kLayoutEps || grid.d < kLayoutEps || grid.hx < kLayoutEps ||
        grid.hy < kLayoutEps) {
        return racks;
    }
    const int32_t group = NextGroupNumber(plan);
    const double theta = values.Theta();
    TTurnedPlates turned{*plane_plate, installable_areas, obstacles};
    turned.Turn(theta);
    TLayoutScan scan(turned.bounds, turned.areas, turned.obstacles, search);
    TPoint2 origin(0.0, 0.0);
    if (!scan.FindGridOrigin(origin, grid)) {
        return racks;
    }
    const TPanelFace face = GetPanelFace();
    const double highY = scan.maxY - grid.d + kLayoutEps;
    const double highX = scan.maxX - grid.c + kLayoutEps;
    const double lowX = scan.minX - kLayoutEps;
    TPoint2 anchor(0.0, 0.0);
    for (int64_t i = 0;; ++i) {
        const double y = LayoutPosition(origin.y, i, grid.hy);
        if (!(y <= highY)) {
            break;
        }
        for (int64_t m = 0;; ++m) {
            const double x = LayoutPosition(origin.x, m, grid.hx);
            if (!(x <= highX)) {
                break;
            }
            if (!(x > lowX) || !scan.Accepts(x, y, grid.c, grid.d)) {
                continue;
            }
            if (racks.size() == static_cast<std::size_t>(kLayoutMaxRacks)) {
                return racks;
            }
            const TPoint2 position = Turned(TPoint2(x, y), -theta);
            if (racks.empty()) {
                anchor = position;
            }
            racks.push_back(NewRack(values, position, anchor, 0, face, group));
        }
    }
    return racks;
}

std::vector<std::unique_ptr<TF_Panel>> TYanemen::FillRacks(const TFusezu& plan, TPoint2 from,
                                                           TPoint2 to, int32_t groupNo,
                                                           TLayoutSearch search) const {
    using namespace yanemenracks_detail;
    std::vector<std::unique_ptr<TF_Panel>> racks;
    if (!plane_plate) {
        return racks;
    }
    const std::vector<TF_Panel*> arrays = plan.GetPanelList();
    TRackValues values = ValuesOf(plan.mdl_set_param);
    int32_t corner = -1;
    int32_t group = groupNo;
    TPoint2 anchor = from;
    // The group to continue: its first array gives the values; a number that
    // no array carries starts a group of that number at `from`.
    const TF_Panel* source = nullptr;
    if (groupNo < 0) {
        group = NextGroupNumber(plan);
    } else {
        for (const TF_Panel* panel : arrays) {
            if (panel->group_no == groupNo) {
                source = panel;
                break;
            }
        }
        if (source) {
            values = ValuesOf(*source);
            corner = source->group_corner;
            anchor = source->group_origin;
        }
    }
    const double w = values.Width();
    const double d = values.Depth();
    const double a = values.spacingA;
    const double b = values.spacingB;
    if (w < kLayoutEps || d < kLayoutEps || a < kLayoutEps || b < kLayoutEps) {
        return racks;
    }

    // The placed arrays stand in the way, by their footprints.
    TTurnedPlates turned{*plane_plate, installable_areas, obstacles};
    for (const TF_Panel* panel : arrays) {
        if (panel->type >= 0 && panel->cells[0].check_plate) {
            turned.obstacles.push_back(*panel->cells[0].check_plate);
        }
    }
    const double theta = values.Theta();
    turned.Turn(theta);
    TLayoutScan scan(turned.bounds, turned.areas, turned.obstacles, search);

    const TPoint2 f = Turned(from, theta);
    const TPoint2 t = Turned(to, theta);
    const double lowX = std::min(f.x, t.x) - kLayoutEps;
    const double highX = std::max(f.x, t.x) + kLayoutEps;
    const double lowY = std::min(f.y, t.y) - kLayoutEps;
    const double highY = std::max(f.y, t.y) + kLayoutEps;
    const bool left = t.x <= f.x;
    const bool down = t.y <= f.y;
    const double stepX = left ? -a : a;
    const double stepY = down ? -b : b;
    double x0 = 0.0;
    double y0 = 0.0;
    if (!source) {
        x0 = left ? f.x - w : f.x;
        y0 = down ? f.y - d : f.y;
        corner = left ? 1 : 0;
        if (down) {
            corner = 3 - corner;
        }
    } else {
        // From the anchor to the lower left corner of the group's first rack,
        // then on the group's grid next to the drag's start.
        TPoint2 s = Turned(anchor, theta);
        if (corner == 1 || corner == 2) {
            s.x -= w;
        }
        if (corner == 2 || corner == 3) {
            s.y -= d;
        }
        x0 = ContinueGrid(s.x, f.x, a, left);
        y0 = ContinueGrid(s.y, f.y, b, down);
    }

    const TPanelFace face = GetPanelFace();
    const auto full = [&racks]() {
        return racks.size() >= static_cast<std::size_t>(kLayoutMaxRacks);
    };
    for (int64_t i = 0; !full(); ++i) {
        const double y = LayoutPosition(y0, i, stepY);
        if (!(lowY <= y && y <= highY)) {
            break;
        }
        if (!(y + d <= highY)) {
            continue;
        }
        for (int64_t m = 0; !full(); ++m) {
            const double x = LayoutPosition(x0, m, stepX);
            if (!(lowX <= x && x <= highX)) {
                break;
            }
            if (x + w <= highX && scan.Accepts(x, y, w, d)) {
                racks.push_back(
                    NewRack(values, Turned(TPoint2(x, y), -theta), anchor, corner, face, group));
            }
        }
    }
    return racks;
}
