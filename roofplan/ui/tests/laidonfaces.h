#pragma once
// What a layout laid on a plan, item by item: how many racks and modules,
// and a failure for every footprint that does not lie wholly on the face of
// the first roof it was laid on, or that stands over another rack's.

#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/modulefit.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <gtest/gtest.h>

#include <vector>

namespace FszTest {

struct TLaid {
    int racks = 0;
    int modules = 0;
};

inline TPoint2 Middle(const Tplate& plate) {
    TPoint2 sum(0.0, 0.0);
    for (int i = 0; i < plate.GetPointCount(); ++i) {
        sum.x += plate.GetViewPoint(i).x;
        sum.y += plate.GetViewPoint(i).y;
    }
    const double n = plate.GetPointCount() > 0 ? plate.GetPointCount() : 1;
    return TPoint2(sum.x / n, sum.y / n);
}

inline TLaid ExpectLaidOnFaces(const TFusezu& plan) {
    TLaid laid;
    const TYane* roof = plan.GetYane(0);
    if (!roof) {
        ADD_FAILURE() << "no roof";
        return laid;
    }
    std::vector<const Tplate*> rackFootprints;
    for (const TF_Panel* array : plan.GetPanelList()) {
        if (array->type < 0) {
            continue;
        }
        const TYanemen* face = roof->GetYanemen(array->face_index);
        if (!face) {
            ADD_FAILURE() << "an array on face " << array->face_index << ", which the roof lacks";
            continue;
        }
        const int places = array->type == 0 ? TF_Panel::kMaxModules : 1;
        int used = 0;
        for (int i = 0; i < places; ++i) {
            const TPlanModule& cell = array->cells[static_cast<std::size_t>(i)];
            if (!cell.IsUsed()) {
                continue;
            }
            ++used;
            EXPECT_TRUE(ModuleLiesOnFace(*array, cell, *face))
                << "cell " << i << " of an array on face " << array->face_index;
            if (array->type == 1 && cell.face_plate) {
                // Racks may abut; none stands over another's middle.
                const Tplate& footprint = *cell.face_plate;
                for (const Tplate* other : rackFootprints) {
                    EXPECT_LT(other->ContainsWithMargin(Middle(footprint)), 0)
                        << "rack " << laid.racks;
                    EXPECT_LT(footprint.ContainsWithMargin(Middle(*other)), 0)
                        << "rack " << laid.racks;
                }
                rackFootprints.push_back(&footprint);
            }
        }
        if (array->type == 1) {
            EXPECT_EQ(used, 1) << "a rack's footprint";
            ++laid.racks;
        } else {
            EXPECT_EQ(used, array->maisu) << "the used cells of a roof array";
        }
        laid.modules += array->maisu;
    }
    return laid;
}

} // namespace FszTest
