/*
 * Brings the loaded module database up to date: known corrections first, then, if the user agrees,
 * an optimiser run over the modules. The corrections change the modules in memory even when the
 * run is declined. The display callbacks only show progress, and an empty set of them works.
 */
#include "app/moduleconversion.h"

#include "app/applicationcore.h"
#include "core/message.h"
#include "core/textutil.h"
#include "equipment/modulecorrections.h"
#include "equipment/moduledatabase.h"
#include "equipment/moduleoptimiser.h"
#include "iv/singlediode.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <string>

namespace App {

namespace {

const auto& ConversionTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

} // namespace

std::string ModuleConversionCaption(const Tpvmodule& module) {
    return module.Maker + " : " + module.Model + ConversionTexts().ModuleDB.CnvMdlMsg2;
}

// With 3 of 10 converted the label is "3 / 10"; failures add a bracketed count after it.
std::string ModuleConversionLabel(int converted, int toConvert, int failed) {
    std::string label = std::to_string(converted) + " / " + std::to_string(toConvert);
    if (failed > 0) {
        label += " (" + ConversionTexts().ModuleDB.CnvMdlMsg3 + " : " + std::to_string(failed) + " )";
    }
    return label;
}

int TApplicationCore::ConvertModuleData(const TModuleConversionDisplay& display) {
    std::string notice = UnescapeNewlines(ConversionTexts().Message.ModuleDataUpdateNotice);
    bool noticeHasLines = false;
    for (Tpvmodule& module : ModuleDatabase.Modules) {
        // A module with a PhotonIndex of 0 or more gets no correction, but is still counted below
        // when it is not Adjusted.
        if (module.PhotonIndex >= 0) {
            continue;
        }
        ModuleCorrections::CorrectKnownModuleData(module);
        if (ModuleCorrections::MarkOutdatedDiodeIndex(module)) {
            notice += "\n" + module.Maker + " ( " + module.Model + " ) ";
            noticeHasLines = true;
        }
    }
    const int toConvert = static_cast<int>(
        std::count_if(ModuleDatabase.Modules.begin(), ModuleDatabase.Modules.end(),
                      [](const Tpvmodule& module) { return !module.Adjusted; }));
    // Nothing to convert also means no notice, even if the loop gathered lines for it.
    if (toConvert == 0) {
        return 0;
    }
    if (noticeHasLines) {
        Message::TInfoDialog().Show(notice);
    }
    // A run without a window has nobody to wait two minutes for.
    if (options_.BatchMode ||
        Message::TConfirmDialog().Show(UnescapeNewlines(ConversionTexts().ModuleDB.CnvMdlMsg4)) !=
            Message::mrYes) {
        return 0;
    }
    TModuleOptimiserProgress progress;
    progress.Open = display.Open;
    progress.Close = display.Close;
    if (display.Step) {
        // Captures by reference are enough because progress and everything it uses live until this
        // method returns.
        progress.Step = [&](const Tpvmodule& module, int converted, int failed) {
            display.Step(ModuleConversionCaption(module),
                         ModuleConversionLabel(converted, toConvert, failed), failed > 0);
        };
    }
    TPVmdl_SetParameters optimiser(ComputeModuleMaxPower);
    const int tuned = OptimiseModuleDatabase(ModuleDatabase, optimiser, progress);
    // The reload happens only after at least one module was tuned; otherwise the database in
    // memory stays as the steps above left it.
    if (tuned > 0) {
        // The database as it was stored (its 32-bit values), which batch mode
        // and every later start read: one project, one yield.
        ModuleDatabase::LoadFromFile(ModuleDatabase, false);
    }
    return tuned;
}

} // namespace App
