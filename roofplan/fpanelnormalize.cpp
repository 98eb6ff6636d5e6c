// Normalising a module array before its conversion to a 3D array, and the
// corners of rack groups read from records that did not store them.

#include "roofplan/fpanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace fpanelnormalize_detail {

constexpr double kFine = 4e-9;

bool ComesBefore(const TPlanModule& a, const TPlanModule& b) {
    return a.row < b.row || (a.row == b.row && a.col < b.col);
}

} // namespace fpanelnormalize_detail
} // namespace

bool TF_Panel::NormalizeModules() {
    using namespace fpanelnormalize_detail;
    const bool any = std::any_of(cells.begin(), cells.end(),
                                 [](const TPlanModule& cell) { return cell.IsUsed(); });
    if (!any) {
        return true; // nothing to rebase
    }
    const int32_t a = GetMinCol(TPlanModule::kEmpty);
    const int32_t b = GetMinRow(TPlanModule::kEmpty);
    if (type == 0) {
        origin.x += CellWidth() / 2.0 * a;
        origin.y += CellDepth() * b;
    } else {
        TPoint2 offset(a * p_pitch.x, b * p_pitch.y);
        offset.Rotate(-muki * std::numbers::pi / 180.0);
        origin.x += offset.x;
        origin.y += offset.y;
    }
    plan_origin = TPoint2(origin.x - face_offset.x, origin.y - face_offset.y);
    plan_origin.Rotate(-face_angle);
    for (TPlanModule& cell : cells) {
        if (cell.link != TPlanModule::kEmpty) {
            cell.col -= a;
            cell.row -= b;
        }
    }
    if (type != 0) {
        return true;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].link != TPlanModule::kEmpty) {
            continue;
        }
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            if (cells[j].link != TPlanModule::kEmpty) {
                TPlanModule::Swap(cells[i], cells[j]);
                break;
            }
        }
    }
    const auto count = static_cast<std::size_t>(std::clamp(maisu, 0, kMaxModules));
    std::size_t k = 0;
    while (k < count) {
        bool swapped = false;
        for (std::size_t l = k + 1; l < count; ++l) {
            if (ComesBefore(cells[l], cells[k])) {
                TPlanModule::Swap(cells[k], cells[l]);
                swapped = true;
                break;
            }
        }
        if (!swapped) {
            ++k;
        }
    }
    maisu = static_cast<int32_t>(std::count_if(
        cells.begin(), cells.end(), [](const TPlanModule& cell) { return cell.IsUsed(); }));
    return true;
}

void RestoreGroupCorners(const std::vector<TF_Panel*>& arrays) {
    using namespace fpanelnormalize_detail;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        TF_Panel* first = arrays[i];
        if (!first || first->group_corner >= 0) {
            continue;
        }
        int upperRight = 0;
        int upperLeft = 0;
        int lowerLeft = 0;
        int lowerRight = 0;
        const double g = first->group_muki * std::numbers::pi / 180.0;
        const int32_t group = first->group_no;
        for (std::size_t j = i; j < arrays.size(); ++j) {
            const TF_Panel* other = arrays[j];
            if (!other || other->group_corner >= 0 || other->group_no != group) {
                continue;
            }
            TPoint2 d(other->origin.x - other->group_origin.x,
                      other->origin.y - other->group_origin.y);
            d.Rotate(g);
            const bool right = d.x > -kFine;
            const bool upper = d.y > -kFine;
            if (right && upper) {
                ++upperRight;
            } else if (!right && upper) {
                ++upperLeft;
            } else if (!right) {
                ++lowerLeft;
            } else {
                ++lowerRight;
            }
        }
        // A later test overrides an earlier one.
        int32_t corner = 0;
        if (upperRight < upperLeft) {
            corner = 1;
        }
        if (upperLeft < lowerLeft) {
            corner = 2;
        }
        if (lowerLeft < lowerRight) {
            corner = 3;
        }
        for (std::size_t j = i; j < arrays.size(); ++j) {
            TF_Panel* other = arrays[j];
            if (other && other->group_no == group) {
                other->group_corner = corner;
            }
        }
    }
}
