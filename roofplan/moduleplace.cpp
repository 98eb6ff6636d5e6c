/*
 * Judges where each module cell lies on its roof face and sums the modules that are not placeable
 * into one entry per face. SurveyModulePlaces rebuilds the layout areas, walks the placed arrays
 * of the first roof and passes each used cell to ModulePlace. Its result feeds the two text
 * functions, which share PlacesText and differ only in the count they report.
 */
#include "roofplan/moduleplace.h"

#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "roofplan/fpanel.h"
#include "roofplan/fusezu.h"
#include "roofplan/yane.h"
#include "roofplan/yanemen.h"

#include <map>

// The tests run from worst to mildest and the first match wins, so a cell both under an item and
// in a margin is UnderItem. The face plate is compared with the turned outline, the check plate
// with items and areas; the two pairs are in different frames and must not be mixed.
TModulePlace ModulePlace(const TPlanModule& cell, const TPanelFace& face) {
    // The cell outline and the turned face share the face frame (x along the
    // eaves, y the horizontal distance from them).
    if (!cell.face_plate || !cell.check_plate || !face.turned ||
        face.turned->GetPointCount() < 3 || !face.turned->IsInside(*cell.face_plate)) {
        return TModulePlace::OffFace;
    }
    if (face.items) {
        for (const Tplate& item : *face.items) {
            if (item.GetPointCount() >= 3 && item.Meets(*cell.check_plate)) {
                return TModulePlace::UnderItem;
            }
        }
    }
    return face.CanPlace(*cell.check_plate) ? TModulePlace::Placeable : TModulePlace::Margin;
}

std::vector<TFaceModulePlaces> SurveyModulePlaces(TFusezu& plan) {
    std::vector<TFaceModulePlaces> result;
    TYane* roof = plan.GetYane(0);
    if (!roof) {
        return result;
    }
    // Has to come before the GetPanelFace calls below, so that the cells are judged against the
    // rebuilt areas.
    plan.BuildLayoutAreas();
    std::map<int32_t, TFaceModulePlaces> byFace;
    for (const TF_Panel* array : plan.GetPanelList()) {
        if (array->type < 0 || array->maisu < 1 || array->face_index < 0) {
            continue;
        }
        const TYanemen* face = roof->GetYanemen(array->face_index);
        // Arrays whose face the roof lacks share the key -1, which sorts before every real face.
        const int32_t key = face ? array->face_index : -1;
        const int32_t slots = array->type == 0 ? TF_Panel::kMaxModules : 1;
        const TPanelFace on = face ? face->GetPanelFace() : TPanelFace{};
        for (int32_t i = 0; i < slots; ++i) {
            const TPlanModule& cell = array->cells[static_cast<std::size_t>(i)];
            if (!cell.IsUsed()) {
                continue;
            }
            const TModulePlace place = face ? ModulePlace(cell, on) : TModulePlace::OffFace;
            // Skipped before the map is touched, since the lookup below creates an entry; a face
            // with nothing to report therefore gets none.
            if (place == TModulePlace::Placeable) {
                continue;
            }
            // A new entry starts with zero counts. A rack with maisu 8 in a margin adds 8 to
            // margin, while one type 0 cell under a dormer adds 1 to cannotRun.
            TFaceModulePlaces& entry = byFace[key];
            entry.face = key;
            // A rack is one cell of all its modules.
            const int modules = array->type == 0 ? 1 : array->maisu;
            (CanRun(place) ? entry.margin : entry.cannotRun) += modules;
        }
    }
    for (const auto& [face, entry] : byFace) {
        result.push_back(entry);
    }
    return result;
}

namespace {

std::string PlacesText(const std::string& host, const std::vector<TFaceModulePlaces>& places,
                       bool cannotRun) {
    const auto& texts = Translation::Texts().Fusezu;
    std::string text;
    for (const TFaceModulePlaces& entry : places) {
        const int count = cannotRun ? entry.cannotRun : entry.margin;
        // A face with 3 modules in a margin and none that cannot run appears in the margin text
        // only.
        if (count == 0) {
            continue;
        }
        if (!text.empty()) {
            text += "\n";
        }
        text += cannotRun ? Localisation::FormatText(texts.msg_ModulesCannotRun, host,
                                                     entry.face + 1, count)
                          : Localisation::FormatText(texts.msg_ModulesInMargin, host,
                                                     entry.face + 1, count);
    }
    return text;
}

} // namespace

std::string ModulesCannotRunText(const std::string& host,
                                 const std::vector<TFaceModulePlaces>& places) {
    return PlacesText(host, places, true);
}

std::string ModulesInMarginText(const std::string& host,
                                const std::vector<TFaceModulePlaces>& places) {
    return PlacesText(host, places, false);
}
