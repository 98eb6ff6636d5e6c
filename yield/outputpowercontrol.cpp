/*
 * Turns a day's pattern rate into a power limit, keeps the settings both as edited and as applied,
 * and saves and loads them. Limits come from the edited Target and Model, while GetMaxAppliedRate
 * reads the applied model, so an edit has no effect there until it is copied over. Project data
 * and .ocp files share one tagged record. It is read into a copy that replaces the object at the
 * end, so a refused record changes nothing.
 */
#include "yield/outputpowercontrol.h"

#include "core/message.h"
#include "core/recordread.h"
#include "core/sections.h"
#include "core/writereason.h"
#include "localisation/transstring.h"

#include <algorithm>
#include <cerrno>

namespace PowerControl {

namespace {

// Written into records by Write and matched again in ReadRecordInto, so a changed number would no
// longer match records already saved.
enum : int32_t {
    kTagYear = 2,
    kTagModel = 3,
    kTagFlags = 4,
    kTagTargets = 5,
    kTagCapacity = 6,
    kTagAppliedModel = 7,
};

constexpr int32_t kRateSampleSeconds = 1800;

void ShowFileError(const std::string& text) {
    Message::TErrorDialog().Show(text);
}

} // namespace

TOutputPowerControl::TOutputPowerControl() : ReferenceYear(Ttime(Ttime::Now()).GetYear()) {
    Apply();
}

double TOutputPowerControl::GetControlLimit(const Ttime& time, int inverter) const {
    const double capacity = Capacity.GetCapacity(Target, inverter);
    // Pattern 0 leaves the capacity whole. Any other day scales it by per cent: rate 40 on 50 kW
    // gives 40 * 0.01 * 50 = 20 kW.
    if (Model.GetPatternIdOfDay(time) == 0) {
        return capacity;
    }
    return Model.GetRateAt(time) * 0.01 * capacity;
}

double TOutputPowerControl::LimitPower(double output, const Ttime& time, int inverter) const {
    const double limit = GetControlLimit(time, inverter);
    return limit < output ? limit : output;
}

bool TOutputPowerControl::IsTargetAvailable() const {
    return !(Target == TargetInverter && !Capacity.GetHasInverterRatings());
}

bool TOutputPowerControl::IsUserCapacitySet() const {
    return !(Target == TargetUser && !Capacity.HasUserCapacities());
}

void TOutputPowerControl::Apply() {
    AppliedTarget = Target;
    AppliedEnabled = Enabled;
    if (Target == TargetUser && Enabled) {
        Capacity.ApplyUserCapacities();
    }
    // With control off AppliedModelValid may stay true from an earlier Apply; IsApplied still
    // turns false because AppliedEnabled was cleared above.
    if (AppliedEnabled) {
        CopyPatternsToApplied();
        CopyScheduleToApplied();
        AppliedModelValid = true;
    }
}

void TOutputPowerControl::CopyPatternsToApplied() {
    std::vector<TPattern> patterns;
    Model.GetPatterns(patterns);
    AppliedModel.SetPatterns(patterns);
}

void TOutputPowerControl::CopyScheduleToApplied() {
    AppliedModel.SetSchedule(Model.GetSchedule());
}

double TOutputPowerControl::GetMaxAppliedRate(const Ttime& start, const Ttime& end) const {
    double highest = 0.0;
    // The 64-bit counter cannot wrap when the step is added near the top of the int32_t range.
    // From 4:00 to 20:00, the span Twatt asks for, this takes 33 samples, both ends included.
    for (int64_t t = start.GetTotalSeconds(); t <= end.GetTotalSeconds(); t += kRateSampleSeconds) {
        highest = std::max(highest, AppliedModel.GetRateAt(Ttime(static_cast<int32_t>(t))));
    }
    return highest;
}

int32_t TOutputPowerControl::Write(HBINFILE file, bool fileForm) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagYear);
    BinWriteInt(file, ReferenceYear);
    record.Next(kTagModel);
    Model.Write(file);
    if (!fileForm) {
        // The edited value goes before the applied one, in the order ReadRecordInto reads them
        // back.
        record.Next(kTagFlags);
        BinWriteInt(file, Enabled ? 1 : 0);
        BinWriteInt(file, AppliedEnabled ? 1 : 0);
        record.Next(kTagTargets);
        BinWriteInt(file, Target);
        BinWriteInt(file, AppliedTarget);
        record.Next(kTagCapacity);
        Capacity.Write(file);
        record.Next(kTagAppliedModel);
        AppliedModel.Write(file);
    }
    return record.End() - begin;
}

bool TOutputPowerControl::ReadRecordInto(HBINFILE file, TReadMode mode, bool* complete) {
    // The copy also supplies the defaults: a section absent from the record leaves its fields as
    // this object has them now.
    TOutputPowerControl read = *this;
    const TReadResult result =
        ReadSoundRecord(file, [&read, mode](HBINFILE f, int32_t tag, int32_t) {
            if (mode == ReadFileForm && tag != kTagYear && tag != kTagModel) {
                return true;
            }
            switch (tag) {
            case kTagYear:
                read.ReferenceYear = BinReadIntOr(f, read.ReferenceYear);
                return true;
            case kTagModel:
                return read.Model.Read(f);
            case kTagFlags:
                read.Enabled = BinReadIntOr(f, read.Enabled ? 1 : 0) != 0;
                read.AppliedEnabled = BinReadIntOr(f, read.AppliedEnabled ? 1 : 0) != 0;
                return true;
            case kTagTargets:
                read.Target = ToControlTarget(BinReadIntOr(f, read.Target));
                read.AppliedTarget = ToControlTarget(BinReadIntOr(f, read.AppliedTarget));
                return true;
            case kTagCapacity:
                return read.Capacity.Read(f);
            case kTagAppliedModel:
                if (!read.AppliedModel.Read(f)) {
                    return false;
                }
                // A record without this section leaves the flag alone; IsApplied needs it as well
                // as AppliedEnabled from the flags section.
                read.AppliedModelValid = true;
                return true;
            default:
                return true;
            }
        });
    // Set before the early return, so the caller has an answer either way. A result that is
    // neither Ok nor BadLength is still taken over below, and only this flag tells of it.
    if (complete) {
        *complete = result == TReadResult::Ok;
    }
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(read);
    return true;
}

bool TOutputPowerControl::Read(HBINFILE file) {
    return ReadRecordInto(file, ReadAll, nullptr);
}

bool TOutputPowerControl::SaveToFile(const std::string& path) const {
    // errno is cleared before each step and copied right after it, since a successful call need
    // not reset it and a later call may change it.
    errno = 0;
    HBINFILE file = BinCreateForSave(path);
    int error = errno;
    if (file) {
        errno = 0;
        Write(file, true);
        error = errno;
        // The commit closes the file whether or not it succeeds.
        if (BinFailed(file)) {
            BinDiscard(file);
        } else {
            errno = 0;
            if (BinCommit(file)) {
                return true;
            }
            error = errno;
        }
    }
    Message::ShowFileNotWritten(path, error);
    return false;
}

bool TOutputPowerControl::LoadFromFile(const std::string& path) {
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        ShowFileError(Translation::TransString().GetVesmiraIni()->Message.FailToAccess);
        return false;
    }
    TBinFileCloser closer(file);
    // Into a copy that replaces this one only when the whole file was sound.
    TOutputPowerControl read = *this;
    bool complete = false;
    // Stricter than Read: a record cut off before its end returns true but leaves complete false,
    // and is refused here.
    if (!read.ReadRecordInto(file, ReadFileForm, &complete) || !complete) {
        ShowFileError(Translation::TransString().GetVesmiraIni()->Message.FailureRead);
        return false;
    }
    // Only the edited side changes, so AppliedModel still matches the stored results.
    ReferenceYear = read.ReferenceYear;
    Model = std::move(read.Model);
    return true;
}

} // namespace PowerControl
