/*
 * Keeps kW lists that run parallel by inverter index and derives from them the capacity a control
 * target stands for. Update fills the PV and inverter lists from the equipment, while typed values
 * wait in UserCapacities and count in GetCapacity only once ApplyUserCapacities has copied them.
 * For the user target the checks look at the typed list, so they can be asked before that copy is
 * made. Write and Read carry the whole state through one tagged record.
 */
#include "yield/controlcapacity.h"

#include "core/recordread.h"
#include "core/sections.h"

#include <algorithm>

namespace PowerControl {

namespace {

constexpr double kMinControlledCapacity = 1.0; // kW
constexpr double kMaxPvRatio = 10.0;

// An index outside the list gives 0, so lists of different lengths can be asked with the same
// inverter number.
double At(const std::vector<double>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return 0.0;
    }
    return list[static_cast<std::size_t>(index)];
}

double Sum(const std::vector<double>& list) {
    double sum = 0.0;
    for (double v : list) {
        sum += v;
    }
    return sum;
}

void WriteList(HBINFILE file, const std::vector<double>& list) {
    BinWriteInt(file, static_cast<int32_t>(list.size()));
    for (double v : list) {
        BinWriteDouble(file, v);
    }
}

bool ReadList(HBINFILE file, std::vector<double>& list) {
    const int32_t count = BinReadInt(file);
    // The count is checked before the resize, so a damaged one cannot cause a huge allocation. A
    // value takes 8 bytes: with 20 bytes left, 20 / 8 = 2, and a count of 3 is refused.
    if (BinFailed(file) || count < 0 || count > kMaxControlledInverters ||
        count > BinRemaining(file) / 8) {
        return false;
    }
    list.resize(static_cast<std::size_t>(count));
    for (double& v : list) {
        v = BinReadDouble(file);
    }
    return true;
}

} // namespace

TControlTarget ToControlTarget(int32_t value) {
    return value >= TargetContract && value <= TargetUser ? static_cast<TControlTarget>(value)
                                                          : TargetContract;
}

void TCapacity::Update(const std::vector<Tinv>& inverters, bool useRatings,
                       const TPvCapacityOf& pvCapacityOf) {
    // SetPvCapacities runs on this count, so it is set first. The two user lists stay as they are,
    // even when the number of inverters changes.
    InverterCount = static_cast<int32_t>(inverters.size());
    SetPvCapacities(InverterCount, pvCapacityOf);
    SetInverterCapacities(inverters, useRatings);
}

void TCapacity::SetPvCapacities(int count, const TPvCapacityOf& pvCapacityOf) {
    PvCapacities.clear();
    for (int i = 0; i < count; ++i) {
        // Without a callback the entry is 0, which still keeps one entry per inverter.
        PvCapacities.push_back(pvCapacityOf ? pvCapacityOf(i) : 0.0);
    }
}

void TCapacity::SetInverterCapacities(const std::vector<Tinv>& inverters, bool useRatings) {
    HasInverterRatings = useRatings;
    InverterCapacities.clear();
    if (!useRatings) {
        return;
    }
    for (const Tinv& inverter : inverters) {
        const double rated = inverter.NominalAcPower;
        const double maximum = inverter.MaxAcPower;
        // One inverter with neither value drops the entries collected so far. The list is
        // therefore complete or empty, and the contract capacity falls back to PV alone.
        if (rated == kUnsetCapacity && maximum == kUnsetCapacity) {
            HasInverterRatings = false;
            InverterCapacities.clear();
            return;
        }
        // kUnsetCapacity is -1, so a missing value loses to a given one: rated 5.5 and maximum -1
        // give 5.5.
        InverterCapacities.push_back(std::max(rated, maximum));
    }
}

void TCapacity::ApplyUserCapacities() {
    // The clamp to 0 comes before the cast, since a negative count would become a huge unsigned
    // one. Five typed values and three inverters put three in force.
    const std::size_t n =
        std::min(UserCapacities.size(), static_cast<std::size_t>(std::max(InverterCount, 0)));
    AppliedUserCapacities.assign(UserCapacities.begin(),
                                 UserCapacities.begin() + static_cast<std::ptrdiff_t>(n));
}

double TCapacity::GetCapacity(TControlTarget target, int inverter) const {
    return inverter == -1 ? GetTotalCapacity(target) : GetInverterCapacity(target, inverter);
}

double TCapacity::GetTotalCapacity(TControlTarget target) const {
    switch (target) {
    // The smaller value is taken per inverter and then summed. PV 6 and 4 with inverters 5 and 5
    // give 5 + 4 = 9, whereas the smaller of the two totals would be 10.
    case TargetContract: {
        double sum = 0.0;
        for (int i = 0; i < static_cast<int>(PvCapacities.size()); ++i) {
            sum += GetContractCapacity(i);
        }
        return sum;
    }
    case TargetPv:
        return Sum(PvCapacities);
    case TargetInverter:
        return Sum(InverterCapacities);
    case TargetUser:
        return Sum(AppliedUserCapacities);
    }
    return 0.0;
}

double TCapacity::GetInverterCapacity(TControlTarget target, int inverter) const {
    switch (target) {
    case TargetContract:
        return GetContractCapacity(inverter);
    case TargetPv:
        return At(PvCapacities, inverter);
    case TargetInverter:
        return At(InverterCapacities, inverter);
    case TargetUser:
        return At(AppliedUserCapacities, inverter);
    }
    return 0.0;
}

double TCapacity::GetContractCapacity(int inverter) const {
    const double pv = At(PvCapacities, inverter);
    if (!HasInverterRatings || inverter >= static_cast<int>(InverterCapacities.size())) {
        return pv;
    }
    return std::min(pv, At(InverterCapacities, inverter));
}

bool TCapacity::HasUserCapacities() const {
    // An empty list fails even with InverterCount 0, where the loop below would find nothing to
    // reject.
    if (UserCapacities.empty() || static_cast<int32_t>(UserCapacities.size()) < InverterCount) {
        return false;
    }
    for (int32_t i = 0; i < InverterCount; ++i) {
        if (UserCapacities[static_cast<std::size_t>(i)] == kUnsetCapacity) {
            return false;
        }
    }
    return true;
}

bool TCapacity::IsRatioAcceptable(TControlTarget target) const {
    const std::vector<double>* list = nullptr;
    switch (target) {
    case TargetContract:
    case TargetInverter:
        // Both targets are judged by the inverter capacities, not by the smaller value
        // GetContractCapacity returns.
        list = &InverterCapacities;
        break;
    case TargetUser:
        list = &UserCapacities;
        break;
    default:
        return true;
    }
    if (list->empty()) {
        return true;
    }
    for (int32_t i = 0; i < InverterCount; ++i) {
        // An inverter without an entry counts as blank.
        const double c = i < static_cast<int32_t>(list->size()) ? (*list)[static_cast<std::size_t>(i)]
                                                                : kUnsetCapacity;
        // The negated form makes NaN fail as well as the blank -1. Past this test c is at least 1,
        // so the division below cannot meet a zero.
        if (!(c >= kMinControlledCapacity)) {
            return false;
        }
        // PV 50 kW on a capacity of 5 kW gives 10 and passes; on 4 kW it gives 12.5 and fails.
        if (At(PvCapacities, i) / c > kMaxPvRatio) {
            return false;
        }
    }
    return true;
}

int32_t TCapacity::Write(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    // Read takes the flag and the four lists back in this order, so both methods have to change
    // together.
    BinWriteInt(file, HasInverterRatings ? 1 : 0);
    WriteList(file, PvCapacities);
    WriteList(file, InverterCapacities);
    WriteList(file, UserCapacities);
    WriteList(file, AppliedUserCapacities);
    record.Next(3);
    BinWriteInt(file, InverterCount);
    return record.End() - begin;
}

bool TCapacity::Read(HBINFILE file) {
    // The copy starts from the current values, so a section absent from the record keeps what the
    // object had, and a bad length leaves the object untouched.
    TCapacity read = *this;
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE f, int32_t tag, int32_t) {
        switch (tag) {
        case 2:
            read.HasInverterRatings = BinReadInt(f) != 0;
            return ReadList(f, read.PvCapacities) && ReadList(f, read.InverterCapacities) &&
                   ReadList(f, read.UserCapacities) && ReadList(f, read.AppliedUserCapacities);
        case 3: {
            const int32_t count = BinReadIntOr(f, read.InverterCount);
            if (count < 0 || count > kMaxControlledInverters) {
                return false;
            }
            read.InverterCount = count;
            return true;
        }
        default:
            return true;
        }
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(read);
    return true;
}

} // namespace PowerControl
