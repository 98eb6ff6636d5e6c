// The PV arrays of a build: one per chosen side of a house roof, a grid of
// stand arrays on a flat roof, a facade or the ground, or the arrays drawn in
// the roof plans of a house or a flat roof.

#include "wizard/calccadwizard.h"

#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "model/panel.h"
#include "objectdialogs/planarrays.h"
#include "roofplan/fpanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns the wizard's inputs into panels held in arrays. LayOutArrays branches on mountKind: 5 and
// 9 take over arrays drawn in plans, 0 to 4 make one array per usable roof side, and 6 to 8 make a
// grid of standW by standL. New arrays are appended first and then positioned by PlaceArray, which
// finds them through arraySerial, so that serial must match the index of the element just added.
// Along the way the layout leaves the extents, corners and height from which the house or building
// is made. The plan functions at the end copy arrays into plans and release those links again.
constexpr double kDegree = std::numbers::pi / 180.0;

// Directions of the arrays on sides [1] to [4].
constexpr std::array<double, 4> kSideDirections = {0.0, 180.0, -90.0, 90.0};

// The pointers are borrowed: the list keeps ownership, and they are valid only while its elements
// live.
template <class T> std::vector<T*> Raw(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<T*> pointers;
    for (const auto& element : list) {
        pointers.push_back(element.get());
    }
    return pointers;
}

void UnlinkPlanArrays(TFusezu& plan) {
    for (TF_Panel* array : plan.GetPanelList()) {
        array->link_panel = nullptr;
    }
}

} // namespace

// Roof sides are handled in two passes, because PlaceArray needs the largest width and depth over
// all sides before it can position the first array.
void TCalcCADWizard::LayOutArrays() {
    if (mountKind == 5) {
        TakeHousePlanArrays();
        return;
    }
    if (mountKind == 9) {
        TakeBuildingPlanArrays();
        return;
    }
    std::vector<std::string> used = zuzi->GetObjectNames();
    const TColorSetting* colours = zuzi->ColorSetting;
    const double w = CellWidth();
    const double h = CellDepth();

    if (mountKind >= 0 && mountKind <= 4) {
        // The raised tilt stays in the member, so the positions here and the roof slope in
        // MakeHouse use the same angle.
        tilt = std::max(tilt, kMinTiltDegrees);
        // A side to lay out. One with more than 400 modules and none per row
        // could not be divided into rows; it is passed over.
        auto laid = [](const TWizardRoofSide& side) {
            return side.checked && side.total > 0 &&
                   !(side.total > kMaxModulesPerArray && side.horizontal <= 0);
        };
        std::array<double, 4> width{}, depth{};
        for (std::size_t s = 0; s < roofSides.size(); ++s) {
            TWizardRoofSide& side = roofSides[s];
            if (!laid(side)) {
                continue;
            }
            if (side.vertical > kMaxRows) {
                side.vertical = kMaxRows;
                side.total = side.horizontal * kMaxRows;
            }
            // Rows are rounded up so that the capped total still fits. With a limit of 400 and 30
            // per row, (400 + 29) / 30 gives 14 rows. The division cannot hit zero, since laid()
            // refuses such a total without modules per row.
            if (side.total > kMaxModulesPerArray) {
                side.total = kMaxModulesPerArray;
                side.vertical = (kMaxModulesPerArray + side.horizontal - 1) / side.horizontal;
            }
            // Sides passed over keep zero here and so do not influence the maxima below.
            width[s] = side.horizontal * w;
            depth[s] = side.vertical * h;
        }
        // Opposite sides share one size, the larger of the two, so both fit the same roof: [0]
        // with [1], and for kinds 1 and 4 also [2] with [3]. Kind 2 uses one size for all four,
        // kind 3 only the first side.
        switch (mountKind) {
        case 0:
        case 1:
        case 4:
            sideWidth = std::max(width[0], width[1]);
            sideDepth = std::max(depth[0], depth[1]);
            if (mountKind != 0) {
                sideWidth2 = std::max(width[2], width[3]);
                sideDepth2 = std::max(depth[2], depth[3]);
            }
            break;
        case 2:
            sideWidth = *std::max_element(width.begin(), width.end());
            sideDepth = *std::max_element(depth.begin(), depth.end());
            break;
        default:
            sideWidth = width[0];
            sideDepth = depth[0];
            break;
        }
        for (std::size_t s = 0; s < roofSides.size(); ++s) {
            const TWizardRoofSide& side = roofSides[s];
            // Tested again because the limits may have changed the total: a side with 0 per row
            // and too many rows now has total 0 and is skipped.
            if (!laid(side)) {
                continue;
            }
            auto array = std::make_unique<Tpanel>();
            array->Name = NextArrayName(used);
            array->SetModuleNumberHorizontal(side.horizontal);
            array->SetModuleNumberVertical(side.vertical);
            if (side.horizontal * side.vertical == side.total) {
                array->SetArrayShape(PANEL_KUKEI);
            } else {
                array->SetArrayShape(PANEL_NINI);
                array->FreeArrayJustification = PANEL_LEFT;
                array->FreeRowCount = side.vertical;
                array->FreeRowModules.fill(0);
                // The first row takes the remainder and the others are full. For 27 modules, 10
                // per row and 3 rows, row 0 gets 27 - 20 = 7 and rows 1 and 2 get 10 each.
                for (int r = 0; r < side.vertical && r < Tpanel::kMaxRows; ++r) {
                    array->FreeRowModules[static_cast<std::size_t>(r)] =
                        r == 0 ? side.total - side.horizontal * (side.vertical - 1)
                               : side.horizontal;
                }
            }
            // Append before placing: PlaceArray looks the array up by index and silently returns
            // if it is not there. The module counts must be set by then too, as the array's size
            // is computed from them.
            arrays.push_back(std::move(array));
            PlaceArray(arraySerial, static_cast<int>(s), 0, 0);
            Tpanel& placed = *arrays.back();
            placed.SetDirection(kSideDirections[s]);
            placed.SetDefaultColor(colours);
            ++arraySerial;
        }
        return;
    }

    // Stands on a flat roof (6), a facade (7) or the ground (8).
    const double spacingA = fInterval[0];
    const double spacingB = fInterval[1];
    const double margin = mountKind == 8 ? 0.0 : fInterval[2];
    const double c = std::cos(tilt * kDegree);
    // spacingA is a gap between neighbours. Three stands 4 wide with a gap of 0.5 and a margin of
    // 1 need 12 + 2 + 1 = 15.
    const double fieldWidth = buildingSizeAuto
                                  ? modulesW * w * standW + 2.0 * margin + (standW - 1) * spacingA
                                  : buildingSize[0];
    // spacingB is measured from row to row, not as a gap, so only one array's footprint is added.
    // A footprint of 2, a margin of 1 and three rows 4 apart give 2 + 2 + 8 = 12.
    const double fieldDepth = buildingSizeAuto
                                  ? c * modulesL * h + 2.0 * margin + (standL - 1) * spacingB
                                  : buildingSize[1];
    const double arrayDepth = c * modulesL * h;
    // The building starts 0.1 behind the arrays' footprint and is as deep as it is wide. Its
    // automatic height covers the rise of one tilted array, the rows above each other, the margin
    // and standZ.
    if (mountKind == 7) {
        cornerA = TPoint2(originX, originY - 0.1 - arrayDepth);
        cornerB = TPoint2(originX + fieldWidth, originY - 0.1 - (arrayDepth + fieldWidth));
        fieldHeight = buildingSizeAuto ? std::sin(tilt * kDegree) * modulesL * h + margin +
                                             (standL - 1) * spacingB + standZ
                                       : buildingSize[2];
    } else {
        cornerA = TPoint2(originX, originY);
        cornerB = TPoint2(originX + fieldWidth, originY - fieldDepth);
        fieldHeight = buildingSizeAuto ? 1.5 * std::max(fieldWidth, fieldDepth) : buildingSize[2];
    }
    // The corners and height are already set at this point, so the building and site follow the
    // inputs even when there are no stands to lay out.
    if (mountKind < 6 || mountKind > 8 || standW <= 0 || standL <= 0) {
        return;
    }
    // Widened before multiplying, because two large int inputs could overflow. The grid fills row
    // by row: with standW 3, j = 7 is column 1, row 2.
    const long long count = static_cast<long long>(standW) * standL;
    for (long long j = 0; j < count; ++j) {
        const int column = static_cast<int>(j % standW);
        const int row = static_cast<int>(j / standW);
        auto array = std::make_unique<Tpanel>();
        array->Name = NextArrayName(used);
        array->SetDirection(0.0);
        array->SetModuleNumberHorizontal(modulesW);
        array->SetModuleNumberVertical(modulesL);
        array->SetArrayShape(PANEL_KUKEI);
        arrays.push_back(std::move(array));
        PlaceArray(arraySerial, 0, column, row);
        arrays.back()->SetDefaultColor(colours);
        ++arraySerial;
    }
}

// Gives an array its module, size, position and height. The roof extents depend only on the tilt
// and the side maxima, so each call for a build arrives at the same values.
void TCalcCADWizard::PlaceArray(int index, int side, int column, int row) {
    if (mountKind == 5 || mountKind == 9 || index < 0 || index >= static_cast<int>(arrays.size())) {
        return;
    }
    Tpanel& a = *arrays[static_cast<std::size_t>(index)];
    const double w = CellWidth();
    const double h = CellDepth();
    a.Module = mainModule;
    a.SetPitchHorizontal(pitchHorizontal);
    a.SetPitchVertical(pitchVertical);
    // The orientation first: turning an array whose module the database does
    // not know swaps its module sizes, which are set right after.
    a.SetModuleOrientation(landscape == 1 ? YOKO : TATE);
    // The module's sides are scaled by 0.001 to the unit of the layout; landscape puts the long
    // side across.
    a.ModuleWidth = (landscape == 1 ? mainModule.LongSide : mainModule.ShortSide) * 0.001;
    a.ModuleHeight = (landscape == 1 ? mainModule.ShortSide : mainModule.LongSide) * 0.001;
    a.ArrayWidth = a.ModuleNumberHorizontal * w;
    a.ArrayDepth = a.ModuleNumberVertical * h;
    // Array width rounded up to whole hundredths: 4.123 becomes 4.13.
    const double r = std::ceil(a.ArrayWidth * 100.0) * 0.01;

    if (mountKind >= 0 && mountKind <= 4) {
        const double c = std::cos(tilt * kDegree);
        switch (mountKind) {
        case 0:
            extentX = sideWidth;
            // The slope length plus 0.5 to spare is projected by the cosine, once for each of the
            // two slopes. At 60 degrees a depth of 3.5 gives 2 * 0.5 * 4 = 4.
            extentY = 2.0 * c * (sideDepth + 0.5);
            break;
        case 3:
            extentX = sideWidth;
            extentY = c * (sideDepth + 0.5);
            break;
        case 2: {
            // Four sides leaning in at one tilt narrow by the slope's run at both ends, so the
            // array's upper edge decides. A run of 2 and a width of 6 give s = 5 and a square of
            // 10, which still leaves 10 - 4 = 6 at that edge.
            const double s = c * (sideDepth + 0.5) + 0.5 * sideWidth;
            extentX = extentY = 2.0 * s;
            break;
        }
        case 1: {
            const double s =
                std::max(c * (sideDepth2 + 0.5) + 0.5 * sideWidth2, c * (sideDepth + 0.5));
            const double t = std::max(c * (sideDepth + 0.5) + 0.5 * sideWidth, s);
            extentX = 2.0 * t;
            extentY = 2.0 * s;
            // Keeps the roof at least one and a half times as long in x as in y: extents of 12 by
            // 10 become 15 by 10.
            if (1.5 * extentY > extentX) {
                extentX = 1.5 * extentY;
            }
            break;
        }
        default: {
            const double p = std::max(c * (sideDepth2 + 0.5) + 0.5 * sideWidth2 + 1.35,
                                      2.0 * c * (sideDepth2 + 0.5) + 1.35);
            const double s = std::max(p, c * (sideDepth + 0.5));
            const double t = std::max(c * (sideDepth + 0.5) + 0.5 * sideWidth, s);
            extentX = 2.0 * t;
            extentY = 2.0 * s;
            break;
        }
        }
        // Centres the array along its eave. Sides [1] to [3] are turned, so their starting corner
        // moves with them: with extentX 10 and r 6, side [0] starts at originX + 2 and side [1] at
        // originX + 8.
        const double hx = (extentX - r) / 2.0;
        const double hy = (extentY - r) / 2.0;
        switch (side) {
        case 0:
            a.Position = TPoint2(originX + hx, originY);
            break;
        case 1:
            a.Position = TPoint2(originX + extentX - hx, originY - extentY);
            break;
        case 2:
            a.Position = TPoint2(originX + extentX, originY - hy);
            break;
        default:
            a.Position = TPoint2(originX, originY - (extentY - hy));
            break;
        }
        a.SetBaseHeight(kRoofArrayHeight);
    } else {
        if (fInterval[1] < kMinSpacing) {
            fInterval[1] = kMinSpacing;
        }
        const double spacingA = fInterval[0];
        const double spacingB = fInterval[1];
        const double margin = mountKind == 8 ? 0.0 : fInterval[2];
        const double ox = (r + spacingA) * column;
        const double oy = row * spacingB;
        if (mountKind == 6) {
            a.Position = TPoint2(originX + margin + ox, originY - (margin + oy));
            a.SetBaseHeight((buildingSizeAuto ? fieldHeight : buildingSize[2]) + standZ);
        } else if (mountKind == 7) {
            // On a facade the rows climb instead of moving back: y stays put, and row 2 at a
            // spacing of 2 with standZ 0.5 sits at 4.5.
            a.Position = TPoint2(originX + margin + ox, originY);
            a.SetBaseHeight(row * spacingB + standZ);
        } else {
            a.Position = TPoint2(originX + ox, originY - oy);
            a.SetBaseHeight(standZ);
        }
    }
    a.SetTilt(tilt);
    if (a.Name.empty()) {
        a.Name = zuzi->MakeObjectName(CAD_PANEL);
    }
    a.GroupNo = index;
}

// Replaces arrays with panels converted from the house plans. Names and ids are completed before
// the conversion so that it works on identified houses; ids are counted on locally from one
// starting number.
void TCalcCADWizard::TakeHousePlanArrays() {
    int next = zuzi->GetNextObjectId();
    const std::string base = Translation::TransString().GetVesmiraIni()->Items.House;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        THouse& house = *houses[i];
        if (house.Name.empty()) {
            house.Name = base + std::to_string(i + 1);
        }
        if (house.Id < 0) {
            house.Id = next++;
        }
    }
    ObjectDialogs::TPlanArrayConversions conversions;
    ObjectDialogs::ConvertPlanArraysToPanels(conversions, Raw(houses), moduleDatabase,
                                             zuzi->ColorSetting);
    ClearPlanArrays();
    arrays.clear();
    for (auto& conversion : conversions) {
        arrays.push_back(std::move(conversion.Converted));
    }
    arraySerial = 0;
    // Arrays without modules stay in the list but take no number: counts of 12, 0 and 8 give
    // groups 0 and 1 to the first and third, and arraySerial ends at 2, below the list's size.
    for (auto& array : arrays) {
        if (array->GetModuleCount() > 0) {
            array->GroupNo = arraySerial++;
        }
    }
}

// The counterpart of TakeHousePlanArrays for flat roofs, with the same order: identify, convert,
// release the old links, then take ownership of the converted panels.
void TCalcCADWizard::TakeBuildingPlanArrays() {
    int next = zuzi->GetNextObjectId();
    const std::string base = Translation::TransString().GetVesmiraIni()->Items.Building;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        Tbuild& building = *buildings[i];
        if (building.Name.empty()) {
            building.Name = base + std::to_string(i + 1);
        }
        if (building.Id < 0) {
            building.Id = next++;
        }
    }
    ObjectDialogs::TPlanArrayConversions conversions;
    ObjectDialogs::ConvertPlanArraysToPanels(conversions, Raw(buildings), moduleDatabase,
                                             zuzi->ColorSetting);
    ClearPlanArrays();
    arrays.clear();
    for (auto& conversion : conversions) {
        arrays.push_back(std::move(conversion.Converted));
    }
    arraySerial = 0;
    for (auto& array : arrays) {
        if (array->GetModuleCount() > 0) {
            array->GroupNo = arraySerial++;
        }
    }
}

// The plans are synchronised from copies, so arrays can later be changed or cleared without
// affecting what the plans refer to. The copies must live until ClearPlanArrays releases them.
void TCalcCADWizard::StoreArraysInHousePlans() {
    for (const auto& array : arrays) {
        housePlanArrays.push_back(std::make_unique<Tpanel>(*array));
    }
    ObjectDialogs::SyncPlanArraysFromPanels(Raw(housePlanArrays), Raw(houses));
}

void TCalcCADWizard::StoreArraysInBuildingPlans() {
    for (const auto& array : arrays) {
        buildingPlanArrays.push_back(std::make_unique<Tpanel>(*array));
    }
    ObjectDialogs::SyncPlanArraysFromPanels(Raw(buildingPlanArrays), Raw(buildings));
}

// Handles houses and buildings together, whichever kind is being built, so no plan keeps a pointer
// into either list of copies.
void TCalcCADWizard::ClearPlanArrays() {
    // The plan arrays let go of the copies before they go; the next
    // conversion links them again.
    for (auto& house : houses) {
        UnlinkPlanArrays(house->Plan);
    }
    for (auto& building : buildings) {
        UnlinkPlanArrays(building->Plan);
    }
    housePlanArrays.clear();
    buildingPlanArrays.clear();
}
