/*
 * Stores and reads the channel values of one time step, with compile-time tables deciding where
 * each channel lives. kHeld gives a channel's class, and the slot tables turn its number into an
 * index in the site, total or inverter array. With inverter -1 a read goes by class to a shared
 * value, a stored total, a sum over the inverter records or a derived value; other indexes go to a
 * single record. GetValues repeats these lookups for a whole record, so it must stay in step with
 * GetTotalValue and GetInverterValue. Set the inverter count before writing inverter values, or
 * the writes are dropped.
 */
#include "yield/timeseries.h"

#include <algorithm>

namespace {

// How a channel is held (see TDataEachTime); index: channel.
enum class THeld : uint8_t { None, Site, StoredTotal, Summed, NoTotal, Voltage, TotalIrr };

// A channel in none of the lists keeps None, the zero value of THeld, so it reads 0 and takes no
// writes. A channel that changes class needs its slot lists below changed too, because a Site or
// StoredTotal slot is used as an index without a test for -1.
constexpr std::array<THeld, kChannelCount> MakeClasses() {
    std::array<THeld, kChannelCount> classes{};
    for (int c : {2, 10, 14, 15, 23, 38}) {
        classes[c] = THeld::Site;
    }
    for (int c : {0, 3, 4, 9, 11, 12, 13, 16, 39}) {
        classes[c] = THeld::StoredTotal;
    }
    for (int c : {5, 6, 8, 37, 40, 41, 42, 44}) {
        classes[c] = THeld::Summed;
    }
    classes[43] = THeld::NoTotal;
    // Voltage is derived for the whole system only; each inverter stores its own. Channel 1 is
    // derived for both.
    classes[7] = THeld::Voltage;
    classes[1] = THeld::TotalIrr;
    return classes;
}
constexpr std::array<THeld, kChannelCount> kHeld = MakeClasses();

// Slot of a channel in its array, -1 when it has none there.
constexpr std::array<int8_t, kChannelCount> MakeSlots(std::initializer_list<int> channels) {
    std::array<int8_t, kChannelCount> slots{};
    slots.fill(-1);
    int8_t slot = 0;
    // Slots follow the order of the list: channel 14 is third in the site list and gets slot 2.
    for (int c : channels) {
        slots[c] = slot++;
    }
    return slots;
}
constexpr std::array<int8_t, kChannelCount> kSiteSlot = MakeSlots({2, 10, 14, 15, 23, 38});
constexpr std::array<int8_t, kChannelCount> kTotalSlot =
    MakeSlots({0, 3, 4, 9, 11, 12, 13, 16, 39});
// The number of channels here must equal kValueCount, since a slot indexes values_ without a
// bounds check.
constexpr std::array<int8_t, kChannelCount> kInverterSlot =
    MakeSlots({0, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 37, 39, 40, 41, 42, 43, 44});

// An out-of-range number counts as None, so callers can pass a channel on without checking it
// first.
THeld HeldAs(int32_t channel) {
    return IsChannel(channel) ? kHeld[static_cast<std::size_t>(channel)] : THeld::None;
}

} // namespace

int TDataEachInverter::SlotOf(int32_t channel) {
    return IsChannel(channel) ? kInverterSlot[static_cast<std::size_t>(channel)] : -1;
}

// A channel without a slot, such as site channel 2 or derived channel 1, reads 0, just like a
// stored 0.
double TDataEachInverter::Get(int32_t channel) const {
    const int slot = SlotOf(channel);
    return slot < 0 ? 0.0 : values_[static_cast<std::size_t>(slot)];
}

void TDataEachInverter::Set(int32_t channel, double value) {
    const int slot = SlotOf(channel);
    if (slot >= 0) {
        values_[static_cast<std::size_t>(slot)] = value;
    }
}

double TDataEachInverter::GetTotalIrradiation() const {
    return Get(ChDirectIrr) + Get(ChDiffuseIrr) + Get(ChReflectedIrr);
}

// Takes only the item's record, not its names or units.
TDataEachTime::TDataEachTime(const TItemData& item) : TDataEachTime(item.data) {}

// Moves the records between near_ and more_ when the count crosses kNearInverters. Pointers
// obtained from Inverters() before a change of count must not be used after it.
void TDataEachTime::SetInverterCount(int n) {
    n = n < 0 ? 0 : n;
    if (n == count_) {
        return;
    }
    if (n > kNearInverters) {
        if (count_ <= kNearInverters) {
            // From 2 to 4, both near records are copied to more_, near_ is zeroed and the resize
            // adds two zero records.
            more_.assign(near_.begin(), near_.begin() + count_);
            near_.fill(TDataEachInverter());
        }
        more_.resize(static_cast<std::size_t>(n));
    } else {
        if (count_ > kNearInverters) {
            // From 3 to 1, more_[0] goes to near_[0]; near_[1] is already zero, because near_ was
            // cleared when the records moved out.
            std::copy(more_.begin(), more_.begin() + n, near_.begin());
            more_.clear();
        } else {
            // Zeroes the dropped records, so that growing again finds zeros: 2 to 1 clears
            // near_[1], while 1 to 2 has nothing to clear.
            std::fill(near_.begin() + n, near_.end(), TDataEachInverter());
        }
    }
    // Set last, because the branches above need the old count and Inverters() chooses the storage
    // by it.
    count_ = n;
}

// Only exactly -1 means the whole system. An index of -2 goes to GetInverterValue and gives 0
// unless the channel is a site one.
double TDataEachTime::GetValue(int32_t channel, int inverter) const {
    return inverter == -1 ? GetTotalValue(channel) : GetInverterValue(channel, inverter);
}

void TDataEachTime::SetValue(int32_t channel, double value, int inverter) {
    if (inverter == -1) {
        SetTotalValue(channel, value);
    } else {
        SetInverterValue(channel, value, inverter);
    }
}

double TDataEachTime::GetTotalValue(int32_t channel) const {
    switch (HeldAs(channel)) {
    case THeld::Site:
        return site_[static_cast<std::size_t>(kSiteSlot[static_cast<std::size_t>(channel)])];
    case THeld::StoredTotal:
        return totals_[static_cast<std::size_t>(kTotalSlot[static_cast<std::size_t>(channel)])];
    case THeld::Summed: {
        double sum = 0.0;
        const TDataEachInverter* inverters = Inverters();
        for (int i = 0; i < count_; ++i) {
            sum += inverters[i].Get(channel);
        }
        return sum;
    }
    // Worked out from the totals, not averaged over the inverters: energy 6 and current 20 give 6
    // * 1000 / 20 = 300. A current of 0 or less gives 0, which also avoids a division by zero.
    case THeld::Voltage: {
        const double current = GetTotalValue(ChDcCurrent);
        return current > 0.0 ? GetTotalValue(ChDcEnergy) * 1000.0 / current : 0.0;
    }
    case THeld::TotalIrr:
        return GetTotalValue(ChDirectIrr) + GetTotalValue(ChDiffuseIrr) +
               GetTotalValue(ChReflectedIrr);
    case THeld::NoTotal:
    case THeld::None:
        break;
    }
    return 0.0;
}

double TDataEachTime::GetInverterValue(int32_t channel, int inverter) const {
    const THeld held = HeldAs(channel);
    // Tested before the index, because a site value is the same whichever inverter is asked for,
    // even one without a record.
    if (held == THeld::Site) {
        return site_[static_cast<std::size_t>(kSiteSlot[static_cast<std::size_t>(channel)])];
    }
    if (held == THeld::None || inverter < 0 || inverter >= InverterCount()) {
        return 0.0;
    }
    const TDataEachInverter& record = Inverters()[inverter];
    // Total irradiation has no slot, so a plain Get would return 0 for it.
    return held == THeld::TotalIrr ? record.GetTotalIrradiation() : record.Get(channel);
}

// Writes every entry of values, so the caller need not clear the array first.
void TDataEachTime::GetValues(int inverter, std::array<double, kChannelCount>& values) const {
    const TDataEachInverter* inverters = Inverters();
    if (inverter == -1) {
        for (std::size_t c = 0; c < values.size(); ++c) {
            double v = 0.0;
            switch (kHeld[c]) {
            case THeld::Site:
                v = site_[static_cast<std::size_t>(kSiteSlot[c])];
                break;
            case THeld::StoredTotal:
                v = totals_[static_cast<std::size_t>(kTotalSlot[c])];
                break;
            case THeld::Summed: {
                const auto slot = static_cast<std::size_t>(kInverterSlot[c]);
                for (int i = 0; i < count_; ++i) {
                    v += inverters[i].Values()[slot];
                }
                break;
            }
            default: // the derived ones follow from the others
                break;
            }
            values[c] = v;
        }
        // The derived channels wait until the loop is done: channel 1 needs channels 3 and 4,
        // which are filled after it.
        const double current = values[ChDcCurrent];
        values[ChDcVoltage] = current > 0.0 ? values[ChDcEnergy] * 1000.0 / current : 0.0;
        values[ChTotalIrr] = values[ChDirectIrr] + values[ChDiffuseIrr] + values[ChReflectedIrr];
        return;
    }
    // A site channel has no inverter slot, and every channel with one is held.
    static_assert([] {
        // The last loop of this method looks at slots and not at classes. This check keeps its
        // answers equal to those of GetInverterValue, which tests the class first.
        for (std::size_t c = 0; c < kChannelCount; ++c) {
            if ((kSiteSlot[c] >= 0 && kInverterSlot[c] >= 0) ||
                (kInverterSlot[c] >= 0 && kHeld[c] == THeld::None)) {
                return false;
            }
        }
        return true;
    }());
    if (inverter < 0 || inverter >= InverterCount()) {
        for (std::size_t c = 0; c < values.size(); ++c) {
            values[c] = kSiteSlot[c] >= 0 ? site_[static_cast<std::size_t>(kSiteSlot[c])] : 0.0;
        }
        return;
    }
    const std::array<double, TDataEachInverter::kValueCount>& own = inverters[inverter].Values();
    for (std::size_t c = 0; c < values.size(); ++c) {
        const int site = kSiteSlot[c];
        const int slot = kInverterSlot[c];
        values[c] = site >= 0   ? site_[static_cast<std::size_t>(site)]
                    : slot >= 0 ? own[static_cast<std::size_t>(slot)]
                                : 0.0;
    }
    // The loop left 0 here, as this channel has neither a site nor an inverter slot.
    values[ChTotalIrr] = inverters[inverter].GetTotalIrradiation();
}

// Writes to summed and derived channels are ignored: such a total changes only through the values
// it is worked out from.
void TDataEachTime::SetTotalValue(int32_t channel, double value) {
    switch (HeldAs(channel)) {
    case THeld::Site:
        site_[static_cast<std::size_t>(kSiteSlot[static_cast<std::size_t>(channel)])] = value;
        break;
    case THeld::StoredTotal:
        totals_[static_cast<std::size_t>(kTotalSlot[static_cast<std::size_t>(channel)])] = value;
        break;
    default:
        break;
    }
}

// Writing a site channel through an inverter index changes the one value that all inverters share.
// Voltage is accepted here, though SetTotalValue ignores it.
void TDataEachTime::SetInverterValue(int32_t channel, double value, int inverter) {
    const THeld held = HeldAs(channel);
    if (held == THeld::Site) {
        site_[static_cast<std::size_t>(kSiteSlot[static_cast<std::size_t>(channel)])] = value;
        return;
    }
    if (held == THeld::None || held == THeld::TotalIrr || inverter < 0 ||
        inverter >= InverterCount()) {
        return;
    }
    Inverters()[inverter].Set(channel, value);
}

// The inverter count, chCount, time and missing keep their values.
void TDataEachTime::ClearValues() {
    site_.fill(0.0);
    totals_.fill(0.0);
    TDataEachInverter* inverters = Inverters();
    for (int i = 0; i < count_; ++i) {
        inverters[i] = TDataEachInverter();
    }
}

// The counts are compared before the records, so std::equal cannot run past the other record's
// inverters. A held NaN makes a record unequal even to itself.
bool TDataEachTime::operator==(const TDataEachTime& other) const {
    return chCount == other.chCount && time.GetTotalSeconds() == other.time.GetTotalSeconds() &&
           missing == other.missing && site_ == other.site_ && totals_ == other.totals_ &&
           count_ == other.count_ &&
           std::equal(Inverters(), Inverters() + count_, other.Inverters());
}

// Fills in the units only; the names start as empty strings.
TItemData::TItemData() {
    for (int32_t c = 0; c < kChannelCount; ++c) {
        units[static_cast<std::size_t>(c)] = GetItemDataUnit(c);
    }
}

const TIndexChannelNameTable& GetInverterChannelTable() {
    // Built on the first call and shared by later ones, so the reference stays valid. ChTotalIrr
    // is derived: read it through TDataEachTime or GetTotalIrradiation.
    static const TIndexChannelNameTable table = {
        ChDirectIrr,           ChTotalIrr,          ChDiffuseIrr,
        ChReflectedIrr,        ChDcEnergy,          ChAcEnergy,
        ChDcVoltage,           ChDcCurrent,         ChPvTemperature,
        ChPvEfficiency,        ChSpecificDc,        ChSpecificAc,
        ChPerformanceRatio,    ChJisEnergy,         ChOtherInclinedCorrection,
        ChIrrEffectCorrection, ChOtherDcCorrection, ChOtherAcCorrection,
        ChAcBeforeControl,     ChControlCutback};
    return table;
}

const TIndexChannelNameTable& GetTotalChannelTable() {
    // ChTotalIrr and ChDcVoltage are not listed: GetTotalValue derives them and SetTotalValue
    // would ignore them.
    static const TIndexChannelNameTable table = {ChDirectIrr,
                                                 ChHorizontalIrr,
                                                 ChDiffuseIrr,
                                                 ChReflectedIrr,
                                                 ChPvTemperature,
                                                 ChAirTemperature,
                                                 ChPvEfficiency,
                                                 ChSpecificDc,
                                                 ChSpecificAc,
                                                 ChNormalDirectIrr,
                                                 ChDiffuseHorizontalIrr,
                                                 ChPerformanceRatio,
                                                 ChWindSpeed,
                                                 ChYearlyVariationCorrection,
                                                 ChOtherInclinedCorrection};
    return table;
}
