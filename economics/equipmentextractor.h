#pragma once
// The equipment of the open project as priced entries for the initial-cost
// list: one entry per distinct PV module (maker and model) with the number of
// modules, one per distinct inverter with the number of inverters, each with
// its unit price from the equipment databases. A snapshot taken when the
// extractor is built; later edits of the project do not reach it.

#include "equipment/inverterdatabase.h"

#include <cstdint>
#include <string>
#include <vector>

class Tkage;
class Twatt;

struct TEquipmentInfo {
    std::string ItemName; // the cost row's item name: module or inverter
    std::string Maker;
    std::string ModelNumber;
    double Price = 0.0; // from the database; 0 when not found or unset there
    int32_t Quantity = 0;
    bool InDatabase = false; // maker and model were found, so Price means something
};

class IEquipmentExtractor {
public:
    virtual ~IEquipmentExtractor() = default;
    virtual int GetModuleCount() const = 0;
    // No range check: callers loop from 0 to the count.
    virtual const TEquipmentInfo* GetModule(int index) const = 0;
    virtual int GetInverterCount() const = 0;
    virtual const TEquipmentInfo* GetInverter(int index) const = 0;
};

class TEquipmentExtractor : public IEquipmentExtractor {
public:
    // Loads the inverter database (with the Photon data flag: the Photon file
    // first, then the user's inverters it lacks), then collects the modules of
    // the document's arrays and the inverters of the yield object.
    TEquipmentExtractor(const Tkage* document, const Twatt* watt, bool photonData,
                        const TEquipmentFolders& folders = DefaultEquipmentFolders());

    int GetModuleCount() const override { return static_cast<int>(modules_.size()); }
    const TEquipmentInfo* GetModule(int index) const override {
        return &modules_[static_cast<std::size_t>(index)];
    }
    int GetInverterCount() const override { return static_cast<int>(inverters_.size()); }
    const TEquipmentInfo* GetInverter(int index) const override {
        return &inverters_[static_cast<std::size_t>(index)];
    }

private:
    void LoadInverterDatabase(bool photonData, const TEquipmentFolders& folders);
    void CollectModules();
    void CollectInverters();
    TEquipmentInfo* FindModuleEntry(const std::string& maker, const std::string& model);
    TEquipmentInfo* FindInverterEntry(const std::string& maker, const std::string& model);

    std::vector<TEquipmentInfo> modules_;
    std::vector<TEquipmentInfo> inverters_;
    const Tkage* document_;
    const Twatt* watt_;
    Tinv_DataBase database_;
};
