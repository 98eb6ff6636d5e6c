#pragma once
// The record of one time step of a yield run: the site values that all
// inverters share, the stored whole-system totals and one record of 19 values
// per inverter, read and written by channel and inverter index (-1: the whole
// system). A series of these is the result of a run.

#include "core/ttime.h"
#include "yield/channels.h"

#include <array>
#include <string>
#include <vector>

class TDataEachInverter {
public:
    static constexpr int kValueCount = 19;

    // The slot of a per-inverter channel, -1 for any other channel.
    static int SlotOf(int32_t channel);

    double Get(int32_t channel) const;
    void Set(int32_t channel, double value);
    // Channels 0 + 3 + 4.
    double GetTotalIrradiation() const;

    const std::array<double, kValueCount>& Values() const { return values_; }
    bool operator==(const TDataEachInverter&) const = default;

private:
    std::array<double, kValueCount> values_{};
};

struct TItemData;

class TDataEachTime {
public:
    int32_t chCount = 0; // the run sets 46
    Ttime time;
    bool missing = false; // the weather source held no data for the step's hour

    TDataEachTime() = default;
    explicit TDataEachTime(const TItemData& item);

    int InverterCount() const { return count_; }
    // Exactly n inverter records: later ones are removed, new ones are zero.
    void SetInverterCount(int n);

    // inverter -1 is the whole system. A channel outside 0 to 45 reads 0 and
    // writes nothing; so does an inverter index without a record.
    double GetValue(int32_t channel, int inverter) const;
    void SetValue(int32_t channel, double value, int inverter);
    double GetTotalValue(int32_t channel) const;
    double GetInverterValue(int32_t channel, int inverter) const;
    // Every channel as GetValue reads it, for passes over all of a record.
    void GetValues(int inverter, std::array<double, kChannelCount>& values) const;
    void SetTotalValue(int32_t channel, double value);
    void SetInverterValue(int32_t channel, double value, int inverter);

    // Every held value 0; the inverter records stay, zeroed.
    void ClearValues();

    // Equal time (to the second), flag, count, held values and inverters.
    bool operator==(const TDataEachTime& other) const;

private:
    std::array<double, 6> site_{};   // channels 2, 10, 14, 15, 23, 38
    std::array<double, 9> totals_{}; // channels 0, 3, 4, 9, 11, 12, 13, 16, 39
    // The inverter records: up to kNearInverters in the record itself, so
    // that a run's per-step copy of a record allocates nothing; beyond that
    // all of them in more_.
    static constexpr int kNearInverters = 2;
    TDataEachInverter* Inverters() { return count_ <= kNearInverters ? near_.data() : more_.data(); }
    const TDataEachInverter* Inverters() const {
        return count_ <= kNearInverters ? near_.data() : more_.data();
    }

    int count_ = 0;
    std::array<TDataEachInverter, kNearInverters> near_{}; // entries from count_ on are zero
    std::vector<TDataEachInverter> more_;                  // empty unless count_ > kNearInverters
};

// A named result item: 46 names and units with one record; the yield engine's
// current-step item.
struct TItemData {
    std::array<std::string, kChannelCount> names;
    std::array<std::string, kChannelCount> units; // unit table B
    TDataEachTime data;

    TItemData();
};

// The channels a series block stores per inverter (20) and for the whole
// system (15).
const TIndexChannelNameTable& GetInverterChannelTable();
const TIndexChannelNameTable& GetTotalChannelTable();
