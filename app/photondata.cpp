// The outside publisher's module data ("Photonデータ使用"): a second module
// database, read only, that joins the user's when the switch is on.

#include "app/applicationcore.h"

#include "core/programstate.h"
#include "equipment/moduledatabase.h"

#include <filesystem>
#include <system_error>

namespace App {

std::string TApplicationCore::PhotonModuleFile() {
    return EquipmentFilePath(ProgramFolder(), ModuleDatabase::kPhotonFileName);
}

bool TApplicationCore::HasPhotonModuleFile() {
    std::error_code error;
    return std::filesystem::is_regular_file(PhotonModuleFile(), error);
}

void TApplicationCore::LoadPhotonModules() {
    if (!PhotonData || photonModulesLoaded_) {
        return;
    }
    // A file that cannot be read has said so; the list stays empty.
    photonModulesLoaded_ = true;
    ModuleDatabase::LoadFromFile(PhotonModules, true);
}

void TApplicationCore::SetPhotonData(bool on) {
    PhotonData = on;
    LoadPhotonModules();
    WriteSettingFile();
}

} // namespace App
