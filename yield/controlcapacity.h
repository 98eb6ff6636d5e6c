#pragma once
// The controlled capacity of output-power control: per inverter the PV
// capacity, the inverter capacity and the capacities the user typed, from
// which the capacity of each control target is taken, with its tagged record.
// All capacities are kW, one entry per inverter, inverter 0 first.

#include "core/binfile.h"
#include "equipment/inverter.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace PowerControl {

enum TControlTarget : int32_t {
    TargetContract = 0, // the smaller of PV and inverter capacity
    TargetPv = 1,
    TargetInverter = 2,
    TargetUser = 3,
};
// A stored target outside the four kinds reads as the contract capacity.
TControlTarget ToControlTarget(int32_t value);

// As many inverters as the circuit configuration allows.
constexpr int32_t kMaxControlledInverters = 400;
// A user capacity left blank.
constexpr double kUnsetCapacity = -1.0;

// kW of the placed modules wired to an inverter (0-based): the project
// document's system capacity of that inverter.
using TPvCapacityOf = std::function<double(int inverter)>;

class TCapacity {
public:
    bool HasInverterRatings = false;
    int32_t InverterCount = 0;
    std::vector<double> PvCapacities;
    std::vector<double> InverterCapacities;
    std::vector<double> UserCapacities;        // edited; kUnsetCapacity: blank
    std::vector<double> AppliedUserCapacities; // in force

    // InverterCount, the PV capacities and, when useRatings is set, the
    // inverter capacities.
    void Update(const std::vector<Tinv>& inverters, bool useRatings,
                const TPvCapacityOf& pvCapacityOf);
    void SetPvCapacities(int count, const TPvCapacityOf& pvCapacityOf);
    // Each inverter's larger of its rated and maximum operating capacity; an
    // inverter with neither makes every inverter capacity unknown.
    void SetInverterCapacities(const std::vector<Tinv>& inverters, bool useRatings);
    void SetUserCapacities(const std::vector<double>& capacities) { UserCapacities = capacities; }
    void GetUserCapacities(std::vector<double>& capacities) const { capacities = UserCapacities; }
    // The first InverterCount user capacities (all there are when fewer).
    void ApplyUserCapacities();

    // inverter -1: the whole system. An inverter beyond the list asked has 0.
    double GetCapacity(TControlTarget target, int inverter) const;
    double GetTotalCapacity(TControlTarget target) const;
    double GetInverterCapacity(TControlTarget target, int inverter) const;
    double GetContractCapacity(int inverter) const;
    int GetInverterCount() const { return InverterCount; }
    bool GetHasInverterRatings() const { return HasInverterRatings; }
    // A user capacity, not blank, for each of the InverterCount inverters.
    bool HasUserCapacities() const;
    // Every controlled capacity at least 1 kW and at most a tenth of its PV
    // capacity; always true for the PV capacity and while the list is empty.
    bool IsRatioAcceptable(TControlTarget target) const;

    // The record: 2 the flag and the four lists, 3 InverterCount, end.
    int32_t Write(HBINFILE file) const;
    // False, nothing changed, for a damaged record: a bad length, a list
    // longer than its section or than the inverters there can be.
    bool Read(HBINFILE file);

    bool operator==(const TCapacity&) const = default;
};

} // namespace PowerControl
