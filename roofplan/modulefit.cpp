// The fit rule of the plan's modules on the faces of the first roof.

#include "roofplan/modulefit.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/moduleplace.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <map>

bool ModuleLiesOnFace(const TF_Panel& array, const TPlanModule& cell, const TYanemen& face) {
    // A module in a margin or under an item passes, because only OffFace fails. An unused cell or
    // an array with a negative type gives false.
    return cell.IsUsed() && array.type >= 0 &&
           ModulePlace(cell, face.GetPanelFace()) != TModulePlace::OffFace;
}

std::vector<TModulesOffFace> DropModulesOffFaces(TFusezu& plan) {
    TYane* roof = plan.GetYane(0);
    if (!roof) {
        return {};
    }
    // The map is ordered by face index, which gives the result its face order.
    std::map<int32_t, int> byFace;
    int gone = 0;
    // The list is held in a local copy, so deleting arrays from the plan does not disturb the
    // loop.
    const std::vector<TF_Panel*> arrays = plan.GetPanelList();
    // From the last array to the first: a deletion moves no array still to
    // be looked at.
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        TF_Panel& array = **it;
        if (array.type < 0 || array.maisu < 1 || array.face_index < 0) {
            continue;
        }
        TYanemen* face = roof->GetYanemen(array.face_index);
        if (!face) {
            // The count is read before the deletion, after which the array must not be touched.
            gone += array.maisu;
            plan.DeleteItem(&array);
            continue;
        }
        std::vector<int32_t> off;
        // An array of type 0 has a cell for each module; any other type has one cell that stands
        // for all its modules.
        const int32_t slots = array.type == 0 ? TF_Panel::kMaxModules : 1;
        for (int32_t i = 0; i < slots; ++i) {
            const TPlanModule& cell = array.cells[static_cast<std::size_t>(i)];
            if (cell.IsUsed() && !ModuleLiesOnFace(array, cell, *face)) {
                off.push_back(i);
            }
        }
        if (off.empty()) {
            continue;
        }
        // A rack goes as a whole: with maisu 6 and its cell off the face, 6 are removed and the
        // array is deleted. A type 0 array of 10 with 3 cells off is trimmed instead.
        const int removed = array.type == 0 ? static_cast<int>(off.size()) : array.maisu;
        byFace[array.face_index] += removed;
        if (removed >= array.maisu) {
            plan.DeleteItem(&array);
            continue;
        }
        // The cells are removed from a copy, and the command puts that copy in place, so the
        // plan's array is not edited behind the history's back.
        TF_Panel trimmed(array);
        for (const int32_t i : off) {
            trimmed.RemoveModule(i);
        }
        plan.com_manager->Execute(NewComSetPlanItem(plan, plan.IndexOfItem(&array), trimmed));
    }
    std::vector<TModulesOffFace> result;
    for (const auto& [face, removed] : byFace) {
        result.push_back(TModulesOffFace{face, removed});
    }
    if (gone > 0) {
        result.push_back(TModulesOffFace{TModulesOffFace::kGone, gone});
    }
    return result;
}

std::string ModulesOffFacesText(const std::vector<TModulesOffFace>& removed) {
    const auto& texts = Translation::Texts().Fusezu;
    std::string text;
    for (const TModulesOffFace& entry : removed) {
        if (!text.empty()) {
            text += "\n";
        }
        // Face indices count from 0, and the text shows them from 1.
        text += entry.face == TModulesOffFace::kGone
                    ? Localisation::FormatText(texts.msg_ModulesFaceGone, entry.removed)
                    : Localisation::FormatText(texts.msg_ModulesOffFace, entry.removed, entry.face + 1);
    }
    return text;
}
