/*
 * Builds the plate list of a model in three passes that share one running serial, and clones
 * single objects through the kind factory. The first pass rebuilds and numbers the ordinary
 * objects, notes the houses and sets arrays on house roofs aside. The second looks up each such
 * array's house and makes its plates from the roof plan, which is why the houses must be built
 * first. The third adds height lines for selected objects.
 */
#include "model/makeplates.h"

#include "core/colorsetting.h"
#include "geometry/plate.h"
#include "model/buttai.h"
#include "model/cadtype.h"
#include "model/factory.h"
#include "model/housesupport.h"
#include "model/panel.h"
#include "model/placement.h"

#include <cstdint>

namespace {

// The plate kind a building gives its parapet faces.
constexpr int32_t kParapetPlateKind = 5;

// Each push onto result goes with one increment of serial, here and for the height lines, so a
// plate's serial stays its index in the list.
struct TPlateNumbering {
    std::vector<Tplate*>& result;
    int32_t serial = 0;

    // Appends the object's plates with their numbers; the parapet faces of a
    // building keep their own kind.
    void AddObject(Tbuttai& object, int32_t objectIndex, int32_t kind) {
        for (int k = 0; k < object.PlateCount; ++k) {
            Tplate& plate = object.Plates[static_cast<std::size_t>(k)];
            plate.serial = serial++;
            plate.objectIndex = objectIndex;
            plate.plateIndex = k;
            // Reads the kind that MakePlates left on the plate, so it must run before the next
            // line overwrites it.
            const bool parapet = kind == CAD_BUILDING && plate.kind == kParapetPlateKind;
            plate.kind = parapet ? kParapetPlateKind : kind;
            plate.objectKind = plate.kind;
            result.push_back(&plate);
        }
    }
};

// The list position is kept because these arrays are numbered late: for the list {array, house}
// the house's plates come first with objectIndex 1, then the array's with objectIndex 0.
struct TRoofArray {
    Tpanel* panel;
    int32_t listIndex;
};

// The house pointer is null when the object has the house kind but not the interface.
struct THouseEntry {
    const Tbuttai* object;
    const THouseSupport* house;
};

// The object as a PV array that lies on a house roof; null otherwise.
Tpanel* AsHouseRoofArray(Tbuttai* object) {
    auto* panel = object->GetCadType() == CAD_PANEL ? dynamic_cast<Tpanel*>(object) : nullptr;
    return panel && panel->HostKind == CAD_HOUSE ? panel : nullptr;
}

} // namespace

std::vector<Tplate*> MakeObjectPlates(const std::vector<Tbuttai*>& objects,
                                      const TColorSetting& colours) {
    // Every object gets the same copy of the scheme.
    const TColorSetting scheme = colours;
    std::vector<Tplate*> result;
    TPlateNumbering numbering{result};
    std::vector<TRoofArray> roofArrays;
    std::vector<THouseEntry> houses;

    for (std::size_t i = 0; i < objects.size(); ++i) {
        Tbuttai* object = objects[i];
        if (!object) {
            continue;
        }
        const int32_t index = static_cast<int32_t>(i);
        const int32_t kind = object->GetCadType();
        if (Tpanel* panel = AsHouseRoofArray(object)) {
            roofArrays.push_back({panel, index});
            continue;
        }
        object->MakePlates(index, &scheme);
        numbering.AddObject(*object, index, kind);
        if (kind == CAD_HOUSE) {
            houses.push_back({object, AsHouseSupport(object)});
        }
    }

    for (std::size_t r = 0; r < roofArrays.size(); ++r) {
        Tpanel& panel = *roofArrays[r].panel;
        // Done before the lookup, so an array whose house or roof plan is not found does not keep
        // plates from an earlier build.
        panel.ClearPlates();
        const THouseSupport* host = nullptr;
        for (const THouseEntry& entry : houses) {
            // The first house with the id decides; if its interface is null, the array counts as
            // not found.
            if (entry.object->Id == panel.HostId) {
                host = entry.house;
                break;
            }
        }
        int32_t moduleCount = 0;
        int32_t roofFace = -1;
        std::vector<const Tplate*> modulePlates;
        const bool found =
            host && host->GetRoofModuleArray(panel.HostItem, moduleCount, modulePlates, roofFace);
        panel.ScatteredModuleCount = found ? moduleCount : 0;
        if (!found) {
            continue;
        }
        if (panel.GetModuleCount() > 0) {
            // The array is passed its rank among the roof arrays here, not its position in the
            // object list.
            panel.MakeRoofPlanPlates(static_cast<int>(r), &scheme, modulePlates, roofFace);
        }
        numbering.AddObject(panel, roofArrays[r].listIndex, CAD_PANEL);
    }

    // Comes last so that supports are searched and their heights read after the other plates have
    // been rebuilt.
    for (Tbuttai* object : objects) {
        if (!object || !object->Selected) {
            continue;
        }
        const Tbuttai* support = FindSupportingObject(objects, *object);
        object->BuildHeightLine(support ? support->GetTopHeight() : 0.0);
        for (const auto& line : object->ExtraPlates) {
            line->serial = numbering.serial++;
            result.push_back(line.get());
        }
    }
    return result;
}

Tbuttai* CloneButtai(const Tbuttai* source) {
    if (!source) {
        return nullptr;
    }
    Tbuttai* copy = Cad::Object::CreateButtai(source->GetCadType());
    if (copy) {
        copy->Assign(source);
    }
    return copy;
}

Tbuttai* CloneButtaiCopy(const Tbuttai* source) {
    return CloneButtai(source);
}
