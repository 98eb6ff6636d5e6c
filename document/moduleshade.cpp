#include "document/moduleshade.h"

#include "geometry/plate.h"
#include "model/sun.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ModuleShade {

namespace {

int UsedCells(const Tpanel& panel) {
    return std::clamp(panel.GetModuleCount(), 0, Tpanel::kMaxModules);
}

void SetAll(Tpanel& panel, bool shaded, double factor) {
    const int used = UsedCells(panel);
    for (int i = 0; i < used; ++i) {
        panel.Cell(i).Shaded = shaded;
        panel.Cell(i).ShadeRate = factor;
    }
}

Tpanel* FindOwner(const std::vector<Tpanel*>& panels, const Tplate& piece) {
    const auto it = std::find(panels.begin(), panels.end(), piece.owner);
    return it == panels.end() ? nullptr : *it;
}

// FindOwner with the last answer kept: the same pointer is the same answer.
class TOwnerLookup {
public:
    explicit TOwnerLookup(const std::vector<Tpanel*>& panels) : panels_(panels) {}
    Tpanel* Find(const Tplate& piece) {
        if (!found_ || piece.owner != lastKey_) {
            lastKey_ = piece.owner;
            last_ = FindOwner(panels_, piece);
            found_ = true;
        }
        return last_;
    }

private:
    const std::vector<Tpanel*>& panels_;
    const Tbuttai* lastKey_ = nullptr;
    Tpanel* last_ = nullptr;
    bool found_ = false;
};

// The sum of a cell's sample marks, in 64 bits (exact whatever they hold):
// four at a time where SSE2 is there, each widened with its sign.
int64_t SumOfMarks(const int32_t* marks) {
    int k = 0;
    int64_t sum = 0;
#if defined(__SSE2__)
    __m128i pairs = _mm_setzero_si128();
    for (; k + 4 <= ModuleSampleCellCount; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + k));
        const __m128i signs = _mm_srai_epi32(four, 31);
        pairs = _mm_add_epi64(pairs, _mm_unpacklo_epi32(four, signs));
        pairs = _mm_add_epi64(pairs, _mm_unpackhi_epi32(four, signs));
    }
    int64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), pairs);
    sum = lanes[0] + lanes[1];
#endif
    for (; k < ModuleSampleCellCount; ++k) {
        sum += marks[k];
    }
    return sum;
}

bool IsArrayPieceInShadow(const Tplate& piece) {
    return piece.kind == Tplate::kKindModule && piece.inShadow;
}

} // namespace

bool HasOwnModulePlates(const Tpanel& panel) {
    return panel.ArchChecked || panel.RoofMaterialChecked || panel.ArrayShape == PANEL_BARA;
}

void PassToSystem(const std::vector<Tpanel*>& panels, TModuleShadeSystem& system) {
    system.ResetModuleEntries();
    for (std::size_t j = 0; j < panels.size(); ++j) {
        panels[j]->PassShadeToIV(system, static_cast<int32_t>(j));
    }
}

void CalcModuleShade(const std::vector<Tpanel*>& panels, const Tsun& sun,
                     const std::vector<const Tplate*>& pieces, int shadeMode,
                     const TShadeCurve& curve, TModuleShadeSystem& system) {
    TModuleShadeContext context;
    CalcModuleShade(panels, sun, pieces, shadeMode, curve, system, context);
}

void CalcModuleShade(const std::vector<Tpanel*>& panels, const Tsun& sun,
                     const std::vector<const Tplate*>& pieces, int shadeMode,
                     const TShadeCurve& curve, TModuleShadeSystem& system,
                     TModuleShadeContext& context) {
    if (!sun.IsAboveHorizon(true)) {
        for (Tpanel* p : panels) {
            SetAll(*p, true, 1.0);
        }
        PassToSystem(panels, system);
        return;
    }
    for (Tpanel* p : panels) {
        p->ClearShade();
    }
    // Pieces come grouped by their array: the last owner found answers most.
    TOwnerLookup owners(panels);
    for (const Tplate* piece : pieces) {
        if (piece && IsArrayPieceInShadow(*piece) && !piece->backFacing) {
            if (Tpanel* owner = owners.Find(*piece)) {
                owner->ApplyShadowPlate(*piece, shadeMode, context);
            }
        }
    }
    if (shadeMode == 1 || shadeMode == 3) {
        // The factor of each count of shaded samples, worked out once for
        // the curve (sums of whole numbers are exact in a double, so the sum
        // in integers is the same value).
        static_assert(std::is_same_v<TShadeCurve, decltype(context.factorCurve)>);
        if (!context.factorCurveHeld || context.factorCurve != curve) {
            context.factorCurve = curve;
            context.factorCurveHeld = true;
            context.factorKnown.fill(false);
        }
        auto& factors = context.factors;
        auto& known = context.factorKnown;
        for (Tpanel* p : panels) {
            const int used = UsedCells(*p);
            for (int i = 0; i < used; ++i) {
                Tmodule& cell = p->Cell(i);
                // The grids were zeroed above and these modes mark a cell
                // whenever they set one of its samples: an unmarked cell's
                // grid sums to 0.
                if (!cell.Shaded) {
                    cell.ShadeRate = 0.0;
                    continue;
                }
                cell.Shaded = false;
                cell.ShadeRate = 0.0;
                const int64_t sum = cell.SampleGrid ? SumOfMarks(cell.SampleGrid.get()) : 0;
                if (sum > 0) {
                    const auto s = static_cast<double>(sum);
                    if (sum <= ModuleSampleCellCount) {
                        const auto at = static_cast<std::size_t>(sum);
                        if (!known[at]) {
                            factors[at] = ShadeToFactor(curve, s / ModuleSampleCellCount * 100);
                            known[at] = true;
                        }
                        cell.ShadeRate = factors[at];
                    } else {
                        cell.ShadeRate = ShadeToFactor(curve, s / ModuleSampleCellCount * 100);
                    }
                    cell.Shaded = true;
                }
            }
        }
    }
    for (const Tplate* piece : pieces) {
        if (!piece || !IsArrayPieceInShadow(*piece) || !piece->backFacing) {
            continue;
        }
        Tpanel* owner = owners.Find(*piece);
        if (!owner) {
            continue;
        }
        if (HasOwnModulePlates(*owner)) {
            // the piece lies on the module plate of the same index
            if (piece->plateIndex >= 0 && piece->plateIndex < UsedCells(*owner)) {
                owner->Cell(piece->plateIndex).Shaded = true;
                owner->Cell(piece->plateIndex).ShadeRate = 0.0;
            }
        } else {
            SetAll(*owner, true, 0.0);
        }
    }
    PassToSystem(panels, system);
}

void ClearModuleShade(const std::vector<Tpanel*>& panels, TModuleShadeSystem& system) {
    for (Tpanel* p : panels) {
        p->ClearShade();
    }
    PassToSystem(panels, system);
}

} // namespace ModuleShade
