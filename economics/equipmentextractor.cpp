/*
 * Turns the arrays of a document and the inverters of a yield object into two merged, priced
 * lists. All the work happens during construction: each collecting pass searches its list for the
 * same maker and model, raises the quantity on a match, and asks a database for the price only
 * when the pair is not listed yet. Either source pointer may be null. Each list ends up with at
 * least one entry, because a pass that finds nothing adds a blank one.
 */
#include "economics/equipmentextractor.h"

#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <algorithm>
#include <limits>

namespace {
namespace equipmentextractor_detail {

// Adds in 64 bits and clamps, since signed 32-bit overflow is undefined: 2147483647 + 1 stays
// 2147483647.
int32_t AddCount(int32_t a, int32_t b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int32_t>(std::clamp<long long>(sum, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

// Linear search with exact, case-sensitive comparison. The returned pointer goes into the vector,
// so it must not be kept across a push_back.
TEquipmentInfo* FindEntry(std::vector<TEquipmentInfo>& list, const std::string& maker,
                          const std::string& model) {
    for (TEquipmentInfo& entry : list) {
        if (entry.Maker == maker && entry.ModelNumber == model) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace equipmentextractor_detail
} // namespace

TEquipmentExtractor::TEquipmentExtractor(const Tkage* document, const Twatt* watt, bool photonData,
                                         const TEquipmentFolders& folders)
    : document_(document), watt_(watt) {
    // Has to run before CollectInverters, which looks prices up in database_; the module pass uses
    // a local database of its own.
    LoadInverterDatabase(photonData, folders);
    CollectModules();
    CollectInverters();
}

void TEquipmentExtractor::LoadInverterDatabase(bool photonData, const TEquipmentFolders& folders) {
    if (!photonData) {
        database_.Load(folders);
        return;
    }
    database_.LoadPhoton(folders);
    Tinv_DataBase standard;
    standard.Load(folders);
    database_.AppendMissing(standard);
}

TEquipmentInfo* TEquipmentExtractor::FindModuleEntry(const std::string& maker,
                                                     const std::string& model) {
    return equipmentextractor_detail::FindEntry(modules_, maker, model);
}

TEquipmentInfo* TEquipmentExtractor::FindInverterEntry(const std::string& maker,
                                                       const std::string& model) {
    return equipmentextractor_detail::FindEntry(inverters_, maker, model);
}

void TEquipmentExtractor::CollectModules() {
    const std::string& itemName =
        Translation::TransString().GetVesmiraIni()->EquipmentExtractor.PvModule;
    if (document_) {
        Tpv database;
        if (const TModuleDatabaseCallback& provider = document_->GetModuleDatabaseProvider()) {
            provider(database);
        }
        for (unsigned i = 0; i < document_->GetPanelCount(); ++i) {
            const Tpanel* panel = document_->GetPanel(i);
            // A copy, because the panel is const and the lookup below is handed the object whose
            // Price is read afterwards.
            Tpvmodule module = panel->Module;
            // Every cell of the array's shape counts, excluded cells too.
            const int32_t count = panel->GetModuleCount();
            // Merging comes before the lookup: two arrays of 20 and 15 equal modules give one
            // entry of 35 and a single database search.
            if (TEquipmentInfo* entry = FindModuleEntry(module.Maker, module.Model)) {
                entry->Quantity = equipmentextractor_detail::AddCount(entry->Quantity, count);
                continue;
            }
            const bool found = database.FindModule(module);
            modules_.push_back({itemName, module.Maker, module.Model,
                                found && module.Price >= 0.0 ? module.Price : 0.0, count, found});
        }
    }
    if (modules_.empty()) {
        modules_.push_back({itemName, std::string(), std::string(), 0.0, 0, false});
    }
}

void TEquipmentExtractor::CollectInverters() {
    const std::string& itemName =
        Translation::TransString().GetVesmiraIni()->EquipmentExtractor.Inverter;
    int32_t valueEntered = 0;
    const std::size_t systemInverters = watt_ ? watt_->inverters.size() : 0;
    // Under the simple setting the yield takes no inverter record, whatever
    // the list still holds: every inverter is one entered by its values.
    const bool recordsUsed = watt_ && watt_->useInverterModels;
    for (std::size_t i = 0; i < systemInverters; ++i) {
        Tinv inverter = watt_->inverters[i];
        if (!recordsUsed) {
            // With three inverters listed under the simple setting, all three are counted here and
            // end as one nameless entry of quantity 3.
            ++valueEntered;
        } else if (TEquipmentInfo* entry = FindInverterEntry(inverter.Maker, inverter.Model)) {
            entry->Quantity = equipmentextractor_detail::AddCount(entry->Quantity, 1);
        } else if (inverter.FromDatabase) {
            const bool found = database_.Find(inverter);
            inverters_.push_back({itemName, inverter.Maker, inverter.Model,
                                  found && inverter.Price >= 0.0 ? inverter.Price : 0.0, 1, found});
        } else {
            ++valueEntered;
        }
    }
    // The blank entry is left out only if there are inverters and each went into a named entry; a
    // system without inverters still gets one, with quantity 0.
    if (systemInverters > 0 && valueEntered == 0) {
        return;
    }
    // Appended after the loop, so the searches above never meet this entry.
    inverters_.push_back({itemName, std::string(), std::string(), 0.0, valueEntered, false});
}
