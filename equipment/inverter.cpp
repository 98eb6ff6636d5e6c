#include "equipment/inverter.h"

#include "core/recordread.h"
#include "platform/codec.h"

#include <algorithm>

namespace {

constexpr int32_t kTextField = Tinv::kTextField;

void WriteText(HBINFILE file, const std::string& text) {
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(text, kTextField - 1), kTextField);
}

template <std::size_t N> bool ReadTable(HBINFILE in, int32_t length, std::array<double, N>& table) {
    if (length < 4) {
        return true; // no count: the table stays
    }
    const int32_t count = BinReadLong(in);
    if (count < 0) {
        return false;
    }
    const int32_t n = std::min(count, static_cast<int32_t>(N));
    if (length < 4 + 8 * n) {
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        table[static_cast<std::size_t>(i)] = BinReadDouble(in);
    }
    return true;
}

bool ReadInverterSection(Tinv& v, HBINFILE in, int32_t tag, int32_t length) {
    switch (tag) {
    case Tinv::kTagNames:
        v.Maker = BinReadTerminatedStringOr(in, kTextField, v.Maker);
        v.Model = BinReadTerminatedStringOr(in, kTextField, v.Model);
        break;
    case Tinv::kTagPrice:
        v.Price = BinReadDoubleOr(in, v.Price);
        break;
    case Tinv::kTagDcVoltages:
        v.NominalDcVoltage = BinReadDoubleOr(in, v.NominalDcVoltage);
        v.DcVoltageMin = BinReadDoubleOr(in, v.DcVoltageMin);
        v.DcVoltageMax = BinReadDoubleOr(in, v.DcVoltageMax);
        break;
    case Tinv::kTagAcPowers:
        v.NominalAcPower = BinReadDoubleOr(in, v.NominalAcPower);
        v.MaxAcPower = BinReadDoubleOr(in, v.MaxAcPower);
        break;
    case Tinv::kTagAcVoltages:
        v.NominalAcVoltage = BinReadDoubleOr(in, v.NominalAcVoltage);
        v.AcVoltageMin = BinReadDoubleOr(in, v.AcVoltageMin);
        v.AcVoltageMax = BinReadDoubleOr(in, v.AcVoltageMax);
        break;
    case Tinv::kTagFrequency:
        v.Frequency = BinReadTerminatedStringOr(in, kTextField, v.Frequency);
        break;
    case Tinv::kTagDimensions:
        v.Width = BinReadDoubleOr(in, v.Width);
        v.Height = BinReadDoubleOr(in, v.Height);
        v.Length = BinReadDoubleOr(in, v.Length);
        break;
    case Tinv::kTagEfficiency:
        v.Efficiency = BinReadDoubleOr(in, v.Efficiency);
        break;
    case Tinv::kTagStagePower:
        return ReadTable(in, length, v.StagePower);
    case Tinv::kTagStageEfficiency:
        return ReadTable(in, length, v.StageEfficiency);
    case Tinv::kTagStartStop:
        v.StartVoltage = BinReadDoubleOr(in, v.StartVoltage);
        v.StartCurrent = BinReadDoubleOr(in, v.StartCurrent);
        v.StopVoltage = BinReadDoubleOr(in, v.StopVoltage);
        v.StopCurrent = BinReadDoubleOr(in, v.StopCurrent);
        break;
    case Tinv::kTagMaxDcCurrent:
        v.MaxDcCurrent = BinReadDoubleOr(in, v.MaxDcCurrent);
        break;
    case Tinv::kTagMppt:
        v.MpptVoltageMin = BinReadDoubleOr(in, v.MpptVoltageMin);
        v.MpptVoltageMax = BinReadDoubleOr(in, v.MpptVoltageMax);
        break;
    case Tinv::kTagInputType:
        v.InputType = BinReadIntOr(in, v.InputType);
        break;
    default:
        break; // tags the record does not list are skipped
    }
    return true;
}

// Unset: below 0 or not a number.
bool Unset(double v) {
    return !(v >= 0.0);
}

} // namespace

void Tinv::Init(double efficiency, double nominalAcVoltage) {
    Maker.clear();
    Model.clear();
    Price = -1.0;
    NominalDcVoltage = DcVoltageMin = DcVoltageMax = -1.0;
    NominalAcPower = MaxDcCurrent = -1.0;
    MpptVoltageMin = MpptVoltageMax = -1.0;
    InputType = 0;
    NominalAcVoltage = nominalAcVoltage;
    AcVoltageMin = AcVoltageMax = -1.0;
    Frequency = "---";
    Efficiency = efficiency;
    Width = Height = Length = -1.0;
    StagePower.fill(-1.0);
    StageEfficiency.fill(-1.0);
    MaxAcPower = -1.0;
    StartVoltage = StartCurrent = StopVoltage = StopCurrent = -1.0;
    FromDatabase = false;
    DeriveOutputLimit();
    Running = true;
    Active = true;
}

void Tinv::DeriveOutputLimit() {
    OutputLimit = std::max(MaxAcPower, NominalAcPower);
}

bool Tinv::UpdateRunState(double operatingVoltage, double operatingCurrent, double pvVoltage,
                          bool useModel) {
    if (!useModel) {
        Running = true;
        return true;
    }
    if (DcVoltageMax > kThreshold && pvVoltage > DcVoltageMax) {
        Running = false; // over-voltage: stops, and blocks a start
        return false;
    }
    // Stop limits are exclusive, start limits inclusive; a comparison with a
    // value that is not a number stops the inverter or keeps it stopped.
    if (Running) {
        Running = pvVoltage > StopVoltage && operatingCurrent > StopCurrent &&
                  operatingVoltage >= DcVoltageMin;
    } else {
        Running = pvVoltage >= StartVoltage && operatingCurrent >= StartCurrent &&
                  operatingVoltage >= DcVoltageMin;
    }
    return Running;
}

double Tinv::GetEfficiency(double dcPower) const {
    if (!(dcPower > 0.0) || !Running) {
        return 0.0;
    }
    double result = StageEfficiency[kStageCount];
    for (int i = 0; i < kStageCount; ++i) {
        const double bound = StagePower[static_cast<std::size_t>(i)];
        if (bound < 0.0 || dcPower < bound) {
            result = StageEfficiency[static_cast<std::size_t>(i)];
            break;
        }
    }
    return result < 0.0 ? Efficiency : result;
}

double Tinv::GetOutput(double dcPower) const {
    if (!(dcPower > 0.0)) {
        return 0.0;
    }
    double x = GetEfficiency(dcPower) * dcPower;
    if (OutputLimit >= 0.0 && x > OutputLimit) {
        x = OutputLimit;
    }
    return x;
}

bool Tinv::Validate() {
    if (Maker.empty() || Model.empty() || Unset(Efficiency)) {
        return false;
    }
    for (double* v : {&Price, &NominalDcVoltage, &DcVoltageMin, &DcVoltageMax, &NominalAcPower,
                      &MaxDcCurrent, &MpptVoltageMin, &MpptVoltageMax, &NominalAcVoltage,
                      &AcVoltageMin, &AcVoltageMax, &Width, &Height, &Length}) {
        if (Unset(*v)) {
            *v = -1.0;
        }
    }
    Efficiency = std::min(Efficiency, 1.0);
    for (double& v : StagePower) {
        if (Unset(v)) {
            v = -1.0;
        }
    }
    for (double& v : StageEfficiency) {
        if (Unset(v)) {
            v = -1.0;
        } else if (v > 1.0) {
            v = 1.0;
        }
    }
    // The table ends at its first unset bound; the efficiency above the last
    // bound stays.
    for (int k = 0; k < kStageCount; ++k) {
        if (StagePower[static_cast<std::size_t>(k)] < 0.0) {
            std::fill(StagePower.begin() + k, StagePower.end(), -1.0);
            std::fill(StageEfficiency.begin() + k + 1, StageEfficiency.end(), -1.0);
            break;
        }
    }
    return true;
}

int32_t Tinv::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNames);
    WriteText(file, Maker);
    WriteText(file, Model);
    record.Next(kTagPrice);
    BinWriteDouble(file, Price);
    record.Next(kTagDcVoltages);
    for (double v : {NominalDcVoltage, DcVoltageMin, DcVoltageMax}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagAcPowers);
    BinWriteDouble(file, NominalAcPower);
    BinWriteDouble(file, MaxAcPower);
    record.Next(kTagAcVoltages);
    for (double v : {NominalAcVoltage, AcVoltageMin, AcVoltageMax}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagFrequency);
    WriteText(file, Frequency);
    record.Next(kTagDimensions);
    for (double v : {Width, Height, Length}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagEfficiency);
    BinWriteDouble(file, Efficiency);
    record.Next(kTagStagePower);
    BinWriteLong(file, kStageCount);
    for (double v : StagePower) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagStageEfficiency);
    BinWriteLong(file, kEfficiencyCount);
    for (double v : StageEfficiency) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagStartStop);
    for (double v : {StartVoltage, StartCurrent, StopVoltage, StopCurrent}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagMaxDcCurrent);
    BinWriteDouble(file, MaxDcCurrent);
    record.Next(kTagMppt);
    BinWriteDouble(file, MpptVoltageMin);
    BinWriteDouble(file, MpptVoltageMax);
    record.Next(kTagInputType);
    BinWriteLong(file, InputType);
    return record.End() - start;
}

TReadResult Tinv::Read(HBINFILE file) {
    // Read into a copy: a damaged record changes nothing.
    Tinv read = *this;
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            return ReadInverterSection(read, in, tag, length);
        });
    if (result == TReadResult::BadLength) {
        return result;
    }
    // The cap is not stored: without this a reopened project would lose it.
    read.DeriveOutputLimit();
    *this = std::move(read);
    return result;
}
