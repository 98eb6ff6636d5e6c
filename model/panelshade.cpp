// Shade marks of the module cells: for every shadow piece that lies on an
// array plate, the cells whose centre (mode 0) or whose sample points (modes
// 1 and 3) it covers; and the hand-over of the marks to the I-V system.
//
// This runs for every shadow piece, module and time step of a shaded yield
// run. The sampling works on scratch plates of a context and allocates nothing
// once warm; a module plate's own frame is kept in its cell from step to
// step. Sample points outside the shadow piece's bounding box are
// skipped before the containment test, which refuses them first thing anyway,
// so the marks are the same as those of testing every point.
#include "model/panel.h"
#include "core/angle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Angle::kPi;
using Angle::kDegree;
constexpr int kG = ModuleSampleGridWidth;

// Sample point k of a module row or column about its centre.
inline double SampleCoordinate(double centre, int k, double half) {
    return centre + (2 * k - kG + 1) * half;
}

// The box test that Tplate::Contains starts with, on the same bounds.
struct TShadowBox {
    double minX, maxX, minY, maxY;

    explicit TShadowBox(const Tplate& p)
        : minX(p.GetMinX()), maxX(p.GetMaxX()), minY(p.GetMinY()), maxY(p.GetMaxY()) {}
    // True only when every value of [lo, hi] lies outside the box's x range.
    bool OutsideX(double lo, double hi) const { return hi < minX || lo > maxX; }
    bool OutsideY(double lo, double hi) const { return hi < minY || lo > maxY; }
};

// The sample rows of the modules centred at one cy: their y values and
// which of them the shadow's box lets through, and the grid rows that the
// containment test sorts out once for all these modules.
struct TSampleRows {
    double ys[kG];
    bool yIn[kG];
    bool everyY = true;
    TPointInPlate::TGridRows& grid;

    explicit TSampleRows(TPointInPlate::TGridRows& rows) : grid(rows) {}
    void Take(double cy, double hy, const TShadowBox& box, bool prune) {
        everyY = true;
        for (int k = 0; k < kG; ++k) {
            ys[k] = SampleCoordinate(cy, k, hy);
            yIn[k] = !prune || !box.OutsideY(ys[k], ys[k]);
            everyY = everyY && yIn[k];
        }
        grid.Reset(ys, yIn, kG);
    }
};

// Marks one module centred at (cx, cy) by the shadow's view polygon; rows
// holds the sample rows taken at cy (read in modes 1 and 3 only).
void SampleModule(Tmodule& cell, const TPointInPlate& shadow, const TShadowBox& box, int mode,
                  double cx, double cy, double hx, bool prune, TSampleRows& rows) {
    if (mode == 0) {
        if ((!prune || (!box.OutsideX(cx, cx) && !box.OutsideY(cy, cy))) &&
            shadow.Contains(cx, cy)) {
            cell.Shaded = true;
            // A full shadow, not 0: the module's direct light drops by the
            // shadow density times this rate, so a rate of 0 would flag the
            // module and yet take none of its light.
            cell.ShadeRate = 1.0;
        }
        return;
    }
    int32_t* grid = cell.PrepareSampleGrid();
    // Marks are only ever set: a cell marked at every sample already holds
    // all that a further shadow could give it.
    static constexpr auto kEveryMark = [] {
        std::array<int32_t, kG * kG> marks{};
        marks.fill(1);
        return marks;
    }();
    if (cell.Shaded && cell.GridMarked &&
        std::memcmp(grid, kEveryMark.data(), sizeof kEveryMark) == 0) {
        return;
    }
    double xs[kG];
    bool xIn[kG];
    bool everyX = true;
    for (int c = 0; c < kG; ++c) {
        xs[c] = SampleCoordinate(cx, c, hx);
        xIn[c] = !prune || !box.OutsideX(xs[c], xs[c]);
        everyX = everyX && xIn[c];
    }
    const bool* yIn = rows.yIn;
    const bool everyY = rows.everyY;
    if (prune) {
        const double first = xs[0];
        const double last = xs[kG - 1];
        const double yFirst = rows.ys[0];
        const double yLast = rows.ys[kG - 1];
        if (box.OutsideX(std::min(first, last), std::max(first, last)) ||
            box.OutsideY(std::min(yFirst, yLast), std::max(yFirst, yLast))) {
            return;
        }
    }
    bool inside[kG * kG];
    switch (shadow.ContainsGrid(xs, xIn, kG, rows.grid, inside)) {
    case TPointInPlate::TGridAnswer::None:
        return;
    case TPointInPlate::TGridAnswer::All:
        if (everyX && everyY) {
            std::fill_n(grid, kG * kG, 1);
            cell.Shaded = true;
            cell.GridMarked = true;
            return;
        }
        for (int k = 0; k < kG; ++k) {
            if (!yIn[k]) {
                continue;
            }
            for (int c = 0; c < kG; ++c) {
                grid[c + kG * k] = xIn[c] ? 1 : grid[c + kG * k];
            }
        }
        cell.Shaded = true;
        cell.GridMarked = true;
        return;
    case TPointInPlate::TGridAnswer::Points: {
        // Many answers at a time: most runs of them are all outside.
        static_assert(kG * kG % 4 == 0 && sizeof(bool) == 1);
        bool any = false;
        int k = 0;
#if defined(__SSE2__)
        // Sixteen, and the marks of a run with answers inside set without a
        // branch on each (answers 1 follow no pattern): each mark is 1 where
        // its answer is, as it was elsewhere.
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi32(1);
        for (; k + 16 <= kG * kG; k += 16) {
            const __m128i answers =
                _mm_cmpgt_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(inside + k)), zero);
            if (_mm_movemask_epi8(answers) == 0) {
                continue;
            }
            any = true;
            const __m128i low = _mm_unpacklo_epi8(answers, answers);
            const __m128i high = _mm_unpackhi_epi8(answers, answers);
            const __m128i masks[4] = {_mm_unpacklo_epi16(low, low), _mm_unpackhi_epi16(low, low),
                                      _mm_unpacklo_epi16(high, high),
                                      _mm_unpackhi_epi16(high, high)};
            for (int q = 0; q < 4; ++q) {
                auto* at = reinterpret_cast<__m128i*>(grid + k + 4 * q);
                const __m128i marks = _mm_loadu_si128(at);
                _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(masks[q], marks),
                                                  _mm_and_si128(masks[q], one)));
            }
        }
#endif
        // Four at a time.
        for (; k < kG * kG; k += 4) {
            uint32_t four = 0;
            std::memcpy(&four, inside + k, 4);
            if (four == 0) {
                continue;
            }
            any = true;
            for (int j = k; j < k + 4; ++j) {
                grid[j] = inside[j] ? 1 : grid[j];
            }
        }
        if (any) {
            cell.Shaded = true;
            cell.GridMarked = true;
        }
        return;
    }
    }
}

bool LiesOn(const Tplate& shadow, const Tplate& plate) {
    return shadow.objectIndex == plate.objectIndex && shadow.serial == plate.serial;
}

// What rotating a copy of the module plate into its own plane gave: the turn
// of its plane angles and the centre of its view bounds, in the same
// arithmetic (ProjectPoint3 and the bounds of Tplate::UpdateBounds).
void MakeModuleFrame(const Tplate& plate, TModuleFrame& frame) {
    double azimuth = 0.0;
    double elevation = 0.0;
    plate.GetPlaneAngles(azimuth, elevation);
    frame.turn = TViewTurn(azimuth + kPi, elevation);
    constexpr double largest = std::numeric_limits<double>::max();
    double minX = largest;
    double maxX = -largest;
    double minY = largest;
    double maxY = -largest;
    const int n = plate.GetPointCount();
    for (int i = 0; i < n; ++i) {
        TPoint3 v;
        ProjectPoint3(plate.points[static_cast<std::size_t>(i)], v, frame.turn, 0.0, 0.0);
        minX = v.x < minX ? v.x : minX;
        maxX = v.x > maxX ? v.x : maxX;
        minY = v.y < minY ? v.y : minY;
        maxY = v.y > maxY ? v.y : maxY;
    }
    frame.cx = (minX + maxX) / 2.0;
    frame.cy = (minY + maxY) / 2.0;
}

// The frame of the plate, from the kept one when it was made from the very
// same points (the frame is a function of them alone).
const TModuleFrame& ModuleFrame(const Tplate& plate, std::unique_ptr<TModuleFrame>& frame) {
    if (!frame) {
        frame = std::make_unique<TModuleFrame>();
    }
    TModuleFrame& kept = *frame;
    const int n = plate.GetPointCount();
    if (n > TModuleFrame::kMaxPoints) {
        kept.count = -1;
        MakeModuleFrame(plate, kept);
        return kept;
    }
    const std::size_t bytes = sizeof(TPoint3) * static_cast<std::size_t>(n);
    if (kept.count == n && std::memcmp(kept.points.data(), plate.points.data(), bytes) == 0) {
        return kept;
    }
    MakeModuleFrame(plate, kept);
    std::memcpy(kept.points.data(), plate.points.data(), bytes);
    kept.count = n;
    return kept;
}

} // namespace

void Tmodule::SampleShadow(const Tplate& modulePlate, const Tplate& shadowPlate, int mode,
                           double width, double height, TModuleShadeContext& context) {
    if (mode != 0 && mode != 1 && mode != 3) {
        return;
    }
    const TModuleFrame& frame = ModuleFrame(modulePlate, Frame);
    Tplate& shadowWork = context.sampling;
    shadowWork.CopyFrom(shadowPlate);
    shadowWork.RotateView(frame.turn, 0.0, 0.0);
    context.containment.Set(shadowWork);
    const TShadowBox box(shadowWork);
    TSampleRows rows(context.rows);
    if (mode != 0) {
        rows.Take(frame.cy, height / (2.0 * kG), box, context.pruneByBounds);
    }
    SampleModule(*this, context.containment, box, mode, frame.cx, frame.cy, width / (2.0 * kG),
                 context.pruneByBounds, rows);
}

// Only cells that were ever handed out for writing can hold marks, and only
// grids marked since they were last zeroed can hold a non-zero entry: the
// rest are already what clearing would make them.
void Tpanel::ClearShade() {
    for (int i = 0; i < writableCells_; ++i) {
        Tmodule& cell = cells_[static_cast<std::size_t>(i)];
        cell.Shaded = false;
        cell.ShadeRate = 0.0;
        if (cell.GridMarked) {
            if (cell.SampleGrid) {
                std::memset(cell.SampleGrid.get(), 0, sizeof(int32_t) * ModuleSampleCellCount);
            }
            cell.GridMarked = false;
        }
    }
}

void Tpanel::ApplyShadowPlate(const Tplate& shadow, int mode) {
    thread_local TModuleShadeContext context;
    ApplyShadowPlate(shadow, mode, context);
}

void Tpanel::ApplyShadowPlate(const Tplate& shadow, int mode, TModuleShadeContext& context) {
    if (HasModulePlates()) {
        ApplyShadowToModulePlates(shadow, mode, context);
    } else if (PlateCount > 0 && LiesOn(shadow, Plates[0])) {
        ApplyShadowToOutline(shadow, mode, context);
    }
}

void Tpanel::ApplyShadowToModulePlates(const Tplate& shadow, int mode,
                                       TModuleShadeContext& context) {
    const int count = std::min({GetModuleCount(), PlateCount, kMaxModules});
    for (int i = 0; i < count; ++i) {
        const Tplate& plate = Plates[static_cast<std::size_t>(i)];
        if (LiesOn(shadow, plate)) {
            Cell(i).SampleShadow(plate, shadow, mode, ModuleWidth, ModuleHeight, context);
        }
    }
}

void Tpanel::ApplyShadowToOutline(const Tplate& shadow, int mode, TModuleShadeContext& context) {
    if (mode != 0 && mode != 1 && mode != 3) {
        return;
    }
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    if (mode != 0) {
        for (int i = 0; i < count; ++i) {
            Cell(i).PrepareSampleGrid();
        }
    }
    const Tplate* source = &shadow;
    if (TiltExtension) {
        context.shadow.CopyFrom(shadow);
        UndoTiltExtension(context.shadow);
        source = &context.shadow;
    }

    // Back into array coordinates: the inverse of the world placement.
    Tplate& mapped = context.mapped;
    mapped.CopyFrom(*source);
    const double d = Direction * kDegree;
    const double t = Tilt * kDegree;
    const double cd = std::cos(d);
    const double sd = std::sin(d);
    const double ct = std::cos(t);
    const double st = std::sin(t);
    const bool tracking = UsesTrackingOffset();
    const int n = mapped.GetPointCount();
    TPoint3* view = mapped.EditViewPoints();
    for (int k = 0; k < n; ++k) {
        const TPoint3& p = source->points[static_cast<std::size_t>(k)];
        const double dx = p.x - Position.x;
        const double dy = p.y - Position.y;
        const double dz = p.z - Z;
        const double v = cd * dy - sd * dx;
        double x = cd * dx + sd * dy;
        double y = st * dz - ct * v;
        if (tracking) {
            switch (TrackingSetting) {
            case tsBasic:
                RemoveTrackingOffsetBasic(x, y);
                break;
            case tsMeter:
                RemoveTrackingOffsetMeter(x, y);
                break;
            default:
                RemoveTrackingOffsetLegacy(x);
                break;
            }
        }
        view[k] = TPoint3(x, y, p.z);
    }

    const double cw = CellWidth();
    const double ch = CellDepth();
    const double hx = ModuleWidth / (2.0 * kG);
    const double hy = ModuleHeight / (2.0 * kG);
    const bool prune = context.pruneByBounds;
    const TShadowBox box(mapped);
    context.containment.Set(mapped);
    // Rows (from the bottom) and their modules, cell by cell in cell order.
    int rows = 0;
    int perRow = ModuleNumberHorizontal;
    switch (ArrayShape) {
    case PANEL_KUKEI:
    case PANEL_HISI:
        rows = ModuleNumberVertical;
        break;
    case PANEL_NINI:
        rows = FreeRowCount;
        break;
    default:
        return;
    }
    const double s = ArrayShape == PANEL_HISI ? RhombusShift() : 0.0;
    TSampleRows sampleRows(context.rows);
    int i = 0;
    for (int r = 0; r < rows && i < count; ++r) {
        const int inRow = ArrayShape == PANEL_NINI ? FreeRowFromBottom(r) : perRow;
        if (inRow <= 0) {
            continue;
        }
        const double cy = (r + 0.5) * ch;
        if (prune) {
            // A whole row below or above the shadow: its cells are passed over.
            const double yLo = mode == 0 ? cy : SampleCoordinate(cy, 0, hy);
            const double yHi = mode == 0 ? cy : SampleCoordinate(cy, kG - 1, hy);
            if (box.OutsideY(std::min(yLo, yHi), std::max(yLo, yHi))) {
                i += std::min(inRow, count - i);
                continue;
            }
        }
        if (mode != 0) {
            sampleRows.Take(cy, hy, box, prune);
        }
        for (int j = 0; j < inRow && i < count; ++j, ++i) {
            double cx;
            if (ArrayShape == PANEL_NINI) {
                switch (FreeArrayJustification) {
                case PANEL_LEFT:
                    cx = (j + 0.5) * cw;
                    break;
                case PANEL_RIGHT:
                    cx = (j + 0.5 - inRow) * cw;
                    break;
                default:
                    cx = (j + 0.5 - inRow / 2.0) * cw;
                    break;
                }
            } else {
                cx = (j + 0.5) * cw + r * s;
            }
            SampleModule(Cell(i), context.containment, box, mode, cx, cy, hx, prune, sampleRows);
        }
    }
}

void TivShadeTarget::SetCellShades(const Tmodule* cells, int count, int32_t arrayIndex) {
    for (int i = 0; i < count; ++i) {
        const Tmodule& cell = cells[i];
        if (IsValidIndex(cell.CircuitIndex, cell.StringIndex, cell.StringPosition)) {
            SetModuleShade(cell.CircuitIndex, cell.StringIndex, cell.StringPosition, cell.Shaded,
                           cell.ShadeRate, arrayIndex, i, cell.Row);
        }
    }
}

int Tpanel::PassShadeToIV(TivShadeTarget& system, int32_t arrayIndex) const {
    const int count = std::clamp(GetModuleCount(), 0, kMaxModules);
    if (count > 0) {
        system.SetCellShades(cells_.data(), count, arrayIndex);
    }
    return GetModuleCount();
}
